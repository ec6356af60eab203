/*
 * Picks the folder for screenshots by trying, in turn, the XDG_PICTURES_DIR variable, the
 * XDG_PICTURES_DIR line of user-dirs.dirs in the XDG config folder, the home folder, and finally
 * the current directory. Each candidate except the last must be an absolute path to an existing
 * directory. The overload without arguments fills a FolderEnvironment from this process's
 * environment and goes the same way.
 */
#include "host/window/pictures_folder.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "host/window/xdg_folder.h"

namespace korvik {
namespace {

namespace fs = std::filesystem;

bool usableFolder(const fs::path& path) {
  std::error_code problem;
  // The error_code overload makes an unreadable path count as no folder instead of throwing.
  // Relative paths never count.
  return path.is_absolute() && fs::is_directory(path, problem);
}

// The pictures folder that user-dirs.dirs names: a line
// XDG_PICTURES_DIR="$HOME/Pictures" or with an absolute path, as the desktop
// writes it (shell quoting, $HOME the only variable).
std::optional<fs::path> fromUserDirs(const fs::path& file, const char* home) {
  // A file that cannot be opened reads no lines, so nothing is found.
  std::ifstream in(file);
  std::string line;
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  std::optional<fs::path> found;
  while (std::getline(in, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    // Leading blanks are allowed, and comments and other keys are skipped.
    if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) continue;
    const std::size_t from = start + kKey.size();
    const std::size_t end = line.find('"', from);
    // A value with no closing quote skips the line.
    if (end == std::string::npos) continue;
    std::string value = line.substr(from, end - from);
    constexpr std::string_view kHome = "$HOME";
    // $HOME is expanded only at the start: "$HOME/Pictures" with home /home/u becomes
    // /home/u/Pictures.
    if (value.compare(0, kHome.size(), kHome) == 0) {
      // Without HOME such a line is ignored, and any earlier setting stays.
      if (home == nullptr) continue;
      std::string expanded = home;
      expanded += value.substr(kHome.size());
      value = expanded;
    }
    // The last line that sets it counts, as in the shell.
    found = fs::path(value);
  }
  return found;
}

}  // namespace

fs::path picturesFolder(const FolderEnvironment& environment) {
  if (environment.picturesDir != nullptr && usableFolder(environment.picturesDir)) {
    return environment.picturesDir;
  }
  const std::optional<fs::path> config =
      xdgBaseFolder(environment.configHome, environment.home, ".config");
  if (config) {
    const std::optional<fs::path> named =
        fromUserDirs(*config / "user-dirs.dirs", environment.home);
    // A named folder that does not exist falls through to the home folder.
    if (named && usableFolder(*named)) return *named;
  }
  if (environment.home != nullptr && usableFolder(environment.home)) return environment.home;
  return ".";
}

fs::path picturesFolder() {
  return picturesFolder(FolderEnvironment{.picturesDir = std::getenv("XDG_PICTURES_DIR"),
                                          .home = std::getenv("HOME"),
                                          .configHome = std::getenv("XDG_CONFIG_HOME")});
}

}  // namespace korvik
