#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvik {

// A directory entry of that era: up to 8 characters of name, 3 of extension.
constexpr std::size_t kNameChars = 8;
constexpr std::size_t kExtensionChars = 3;

// What a name typed for a picture file designates.
enum class FileNameKind {
  File,             // a file in the current directory
  InstalledDevice,  // KYBD, SCRN, LPT1: refused with error 64
  MissingDevice,    // COM1, COM2, CAS1, LPT2, LPT3: error 68
  Unreadable,       // error 52
};

// Whether * and ? may stand in a name: a save or load names one file, a
// listing matches many.
enum class Wildcards { Refused, Allowed };

struct FileName {
  FileNameKind kind = FileNameKind::Unreadable;
  // The drive letter as typed; every drive is the current directory.
  std::optional<char> drive;
  // For a device, its name as typed; for a file, empty.
  std::string device;
  // The 8 + 3 parts as code page 437, cut to 8 and 3 characters, in the case
  // typed. `hasDot` tells a typed dot apart from a missing one.
  std::string namePart;
  std::string extension;
  bool hasDot = false;
};

// Letters compared as the disks of that era compared them: a to z as A to Z,
// every other byte as itself.
char asciiUpper(char c);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Reads a code page 437 name by the rules of the disks of that era: an optional
// drive letter or device before a colon, then a name of up to 8 characters and
// an optional dot and extension of up to 3.
FileName parseFileName(std::string_view cp437Name, Wildcards wildcards = Wildcards::Refused);

// The name of a File as it goes to the host file system: UTF-8 of its code page
// 437 characters, "NAME.EXT", or "NAME" when there is no extension.
std::string hostFileName(const FileName& name);

// Whether two typed names are one file: both file names whose host names
// differ at most in the case of their letters.
bool sameFileName(std::string_view cp437A, std::string_view cp437B);
// The error number for a name that is not a file: 52, 64 or 68; 0 for a file.
int fileNameErrorNumber(FileNameKind kind);

}  // namespace korvik
