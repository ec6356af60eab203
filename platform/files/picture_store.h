#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"

namespace korvik {

// Picture files by the names the user types: the name rules of the disks of
// that era over the file system it is given. It moves bytes and names and
// knows nothing of screens. Names are code page 437 strings as typed. Every
// failure is a ServiceError with its number.
class PictureStore {
 public:
  explicit PictureStore(FileSystem& files) : files_(files) {}

  // Where picture files are written, read and listed: the current directory.
  std::filesystem::path directory = ".";
  // Where the program's own files lie (the directory of the executable);
  // empty while it is not known.
  std::filesystem::path programDirectory;

  // Writes the bytes as the named file, complete or not at all: into a new
  // file first, put in place of an old one only when whole and on the disk.
  void write(std::string_view cp437Name, const std::vector<std::uint8_t>& bytes);

  // The same for a file of the directory named as the host file system names
  // it, whatever its length, case or dots ("my chart.pic", as a file manager
  // hands it over): the name is taken as it is, with no rules of that era and
  // no other case. Error 52 for what is no name of a folder's entry (empty,
  // "." or "..", a slash or a NUL in it).
  void writeHostFile(const std::string& hostName, const std::vector<std::uint8_t>& bytes);

  // Up to `limit` bytes of the named file in the directory; nothing when there
  // is no file of that name there.
  std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& from,
                                                std::string_view cp437Name, std::size_t limit);

  // Up to `limit` bytes of the directory's file of that host name (see
  // writeHostFile); nothing when there is none.
  std::optional<std::vector<std::uint8_t>> readHostFile(const std::string& hostName,
                                                        std::size_t limit);

  // Whether a regular file of that name is in the directory; false for a name
  // that is no file name or a directory that cannot be read.
  bool exists(std::string_view cp437Name);
  // The listing entries ("NAME    .PIC") of the files that match the pattern,
  // in listing order. Error 53 when none does.
  std::vector<std::string> list(std::string_view pattern);

  // Removes from the directory what saves that never finished left behind
  // (at start-up; SAVE and FILES do it too).
  void removeLeftovers();

 private:
  // Writes the bytes under the host name; `old` is what stands under it now.
  void writeAs(const std::string& hostName, const std::optional<Entry>& old,
               const std::vector<std::uint8_t>& bytes);

  FileSystem& files_;
};

}  // namespace korvik
