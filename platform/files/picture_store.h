#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/disk_faults.h"

namespace korvik {

// Picture files by the names the user types: the name rules of the disks of
// that era, the host file system under them, and the faults tests inject. It
// moves bytes and names and knows nothing of screens. Names are code page 437
// strings as typed. Every failure is a ServiceError with its number.
class PictureStore {
 public:
  // Where picture files are written, read and listed: the current directory.
  std::filesystem::path directory = ".";
  // Where the program's own files lie (the directory of the executable);
  // empty while it is not known.
  std::filesystem::path programDirectory;
  DiskFaults faults;

  // Writes the bytes as the named file, complete or not at all: under a
  // temporary name first, renamed over an old file only when whole.
  void write(std::string_view cp437Name, const std::vector<std::uint8_t>& bytes);

  // Up to `limit` bytes of the named file in the directory; nothing when there
  // is no file of that name there.
  std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& from,
                                                std::string_view cp437Name, std::size_t limit);

  // Whether a regular file of that name is in the directory; false for a name
  // that is no file name or a directory that cannot be read.
  bool exists(std::string_view cp437Name);
  // The listing entries ("NAME    .PIC") of the files that match the pattern,
  // in listing order. Error 53 when none does.
  std::vector<std::string> list(std::string_view pattern);
};

}  // namespace korvik
