#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "picture/picture_file.h"

namespace korvik {

// Where a drawing goes when the program is ended from outside (a logout, a
// kill) with unsaved changes: $XDG_STATE_HOME/korvik, or ~/.local/state/korvik
// when that is not set (a relative path in either counts as not set). Nothing
// when neither can be worked out.
std::optional<std::filesystem::path> recoveryDirectory();

// Writes the drawing as a picture file under the first free name of
// RECOV001.PIC to RECOV999.PIC, names that LOAD and `korvik PATH` can open.
// The file is written whole first and then given the name only if no other
// file has it, so any number of programs ending at once each keep their own.
// Returns its path, or nothing with the reason in `problem`.
std::optional<std::filesystem::path> writeRecoveryPicture(const std::filesystem::path& directory,
                                                          const PictureBuffer& screen,
                                                          std::string& problem);

// The path as one word for a POSIX shell, to be pasted into a command line.
std::string shellQuoted(const std::string& path);

}  // namespace korvik
