#include "host/window/window_runner.h"

#include "host/window/window_host.h"
#include "platform/machine.h"

// Under LeakSanitizer (the sanitizer builds of the tests): the desktop bus
// library that SDL's video subsystem brings in keeps a buffer past its own
// shutdown. It is not ours to free, and it would fail every run in a window.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace korvik {

std::optional<ScaleMode> parseScaleMode(std::string_view word) {
  if (word == "aspect") return ScaleMode::Aspect43;
  if (word == "even") return ScaleMode::EvenRows;
  return std::nullopt;
}

int runInWindow(const WindowOptions& options, const std::function<void(Machine&)>& program) {
  WindowHost host(options);
  Machine machine(host);
  try {
    program(machine);
  } catch (const ProgramEnded& ended) {
    return static_cast<int>(ended.status);
  }
  return static_cast<int>(ExitStatus::Success);
}

}  // namespace korvik
