#pragma once

#include <string_view>

namespace korvik {

struct Machine;

// The screen to and from picture files of the machine's picture store, and
// the listing printed as text. Names are code page 437 strings as the user
// typed them.

// Writes the whole screen buffer as a picture file, complete or not at all.
void saveScreenImage(Machine& machine, std::string_view fileName);
// Reads a picture file into the screen buffer from byte 0.
void loadScreenImage(Machine& machine, std::string_view fileName);
// Prints the names that match the pattern at the text position, six to a row.
void listFiles(Machine& machine, std::string_view pattern);

// Loads a picture file delivered with the program: from the current directory
// when it is there, otherwise from the directory of the executable. Raises
// what loadScreenImage raises (53 when it is in neither place).
void loadProgramPicture(Machine& machine, std::string_view fileName);

}  // namespace korvik
