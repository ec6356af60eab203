#pragma once

#include <filesystem>

namespace korvik {

// What the environment says about the user's folders; a null pointer for a
// variable that is not set.
struct FolderEnvironment {
  const char* picturesDir = nullptr;  // XDG_PICTURES_DIR
  const char* home = nullptr;         // HOME
  const char* configHome = nullptr;   // XDG_CONFIG_HOME
};

// The folder F12 writes screenshots into: the user's pictures folder, as
// XDG_PICTURES_DIR names it in the environment or in the desktop's
// user-dirs.dirs ($XDG_CONFIG_HOME, else ~/.config), when that is an existing
// folder; else the home folder; else the current directory.
std::filesystem::path picturesFolder(const FolderEnvironment& environment);
// The same for this process's environment.
std::filesystem::path picturesFolder();

}  // namespace korvik
