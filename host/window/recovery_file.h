#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "picture/picture_file.h"

namespace korvik {

// Where a drawing goes when the program is ended from outside (a logout, a
// kill) with unsaved changes: $XDG_STATE_HOME/korvik, or ~/.local/state/korvik
// when that is not set. Nothing when neither can be worked out.
std::optional<std::filesystem::path> recoveryDirectory();

// Writes the screen as a picture file named for the time, complete or not at
// all; returns its path, or nothing with the reason in `problem`.
std::optional<std::filesystem::path> writeRecoveryPicture(const std::filesystem::path& directory,
                                                          const PictureBuffer& screen,
                                                          std::time_t when, std::string& problem);

}  // namespace korvik
