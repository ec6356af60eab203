#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "picture/picture_file.h"

namespace korvik {

struct Machine;

// The screen to and from picture files of the machine's picture store, and
// the listing printed as text. Names are code page 437 strings as the user
// typed them.

// Writes the whole screen buffer as a picture file, complete or not at all.
void saveScreenImage(Machine& machine, std::string_view fileName);
// A picture file read and checked whole, ready to be placed on the screen.
struct CheckedPicture {
  // The file's data, decoded once: bytes 0 to placed - 1 go to the screen.
  PictureBuffer data{};
  std::size_t placed = 0;
};
// Reads the named picture file and checks all of it; raises what the load
// raises (53, 54, 62, the name and disk errors) without touching the screen.
CheckedPicture readScreenImage(Machine& machine, std::string_view fileName);
// Puts a checked picture into the screen buffer from byte 0.
void placeScreenImage(Machine& machine, const CheckedPicture& picture);
// The same two for a file of the picture directory named as the host file
// system names it (UTF-8, any length: a picture opened from outside), with
// no name rules of that era; the trace shows the name as it is.
void saveScreenImageToHostFile(Machine& machine, const std::string& hostName);
CheckedPicture readScreenImageFromHostFile(Machine& machine, const std::string& hostName);
// Whether a file of that name is there, by the rules that loading and saving
// match names with; false for anything that is not a file name.
bool pictureFileExists(Machine& machine, std::string_view fileName);
// Prints the names that match the pattern at the text position, six to a row.
void listFiles(Machine& machine, std::string_view pattern);

// Loads a picture file delivered with the program: from the current directory
// when it is there, otherwise from the directory of the executable. Raises
// what readScreenImage raises (53 when it is in neither place).
void loadProgramPicture(Machine& machine, std::string_view fileName);

}  // namespace korvik
