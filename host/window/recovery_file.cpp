#include "host/window/recovery_file.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "host/output/output_file.h"

namespace korvik {

namespace fs = std::filesystem;

std::optional<fs::path> recoveryDirectory() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative XDG path is to be ignored, as if it were not set.
  if (state != nullptr && *state == '/') return fs::path(state) / "korvik";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home == '/') return fs::path(home) / ".local" / "state" / "korvik";
  return std::nullopt;
}

std::optional<fs::path> writeRecoveryPicture(const fs::path& directory, const PictureBuffer& screen,
                                             std::time_t when, std::string& problem) {
  std::error_code error;
  fs::create_directories(directory, error);
  if (error) {
    problem = error.message();
    return std::nullopt;
  }
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  // Two ends within one second keep both drawings.
  fs::path target;
  for (int copy = 0; copy < 100; ++copy) {
    const std::string suffix = copy == 0 ? "" : "-" + std::to_string(copy);
    target = directory / ("korvik-" + std::string(stamp) + suffix + ".PIC");
    if (!fs::exists(target, error)) break;
  }
  if (!writeOutputFile(target, encodePictureFile(screen), problem)) return std::nullopt;
  return target;
}

}  // namespace korvik
