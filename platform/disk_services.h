#pragma once

#include <string_view>

namespace korvik {

// Picture files in the current directory (the machine's `directory`). Names
// are code page 437 strings as the user typed them.

// Writes the whole screen buffer as a picture file. The file is written under
// a temporary name and renamed over an old one only when complete.
void saveScreenImage(std::string_view fileName);
// Reads a picture file into the screen buffer from byte 0.
void loadScreenImage(std::string_view fileName);
// Prints the names that match the pattern at the text position, six to a row.
void listFiles(std::string_view pattern);

}  // namespace korvik

namespace korvik {

// Loads a picture file delivered with the program: from the current directory
// when it is there, otherwise from the directory of the executable. Raises
// what loadScreenImage raises (53 when it is in neither place).
void loadProgramPicture(std::string_view fileName);

}  // namespace korvik
