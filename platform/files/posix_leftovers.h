#pragma once

#include <filesystem>
#include <string>

// The hidden temporary files of saves, by name: who wrote them, and when
// one is a leftover rather than a save in progress (see posix_file_system.h).
namespace korvik::posix_files {

// The mkostemp pattern of a temporary file of this process:
// ".korvik-save-PID-XXXXXX".
std::string temporaryNamePattern();

// Whether the entry of the folder is a temporary file that no save is
// writing: its process is gone, or it is older than any save takes.
bool isLeftover(const std::filesystem::path& folder, const std::string& name);

}  // namespace korvik::posix_files
