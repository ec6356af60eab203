#include "host/window/window_runner.h"

#include "host/window/window_host.h"
#include "platform/machine.h"

namespace korvik {

std::optional<ScaleMode> parseScaleMode(std::string_view word) {
  if (word == "aspect") return ScaleMode::Aspect43;
  if (word == "even") return ScaleMode::EvenRows;
  return std::nullopt;
}

int runInWindow(const WindowOptions& options, const std::function<void()>& program) {
  WindowHost host(options);
  attachHost(host);
  try {
    program();
  } catch (const ProgramEnded& ended) {
    return static_cast<int>(ended.status);
  }
  return static_cast<int>(ExitStatus::Success);
}

}  // namespace korvik
