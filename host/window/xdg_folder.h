#pragma once

#include <filesystem>
#include <optional>

namespace korvik {

// A base folder of the desktop's conventions (XDG_STATE_HOME,
// XDG_CONFIG_HOME, ...): the variable's value when it is an absolute path (a
// relative one counts as not set), else `underHome` inside an absolute HOME;
// nothing when neither is there.
inline std::optional<std::filesystem::path> xdgBaseFolder(const char* value, const char* home,
                                                          const std::filesystem::path& underHome) {
  if (value != nullptr && *value == '/') return std::filesystem::path(value);
  if (home != nullptr && *home == '/') return std::filesystem::path(home) / underHome;
  return std::nullopt;
}

}  // namespace korvik
