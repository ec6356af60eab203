#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvik {

// The picture store's door to wherever files are kept: named byte strings in
// folders. The host's own file system (posix_file_system.h) is one; a store of
// records in a browser could be another. A name is one entry of a folder in
// the host's own bytes, never a path. Every failure is raised as the
// ServiceError that the disks of that era would have given for it.

// What stands under a name.
struct Entry {
  // A regular file; a symbolic link counts as what it points to.
  bool regularFile = false;
  // The file's permission bits as POSIX writes them (0644).
  unsigned permissions = 0;
};

// A file being written whole before it takes a name. Until it is put in
// place no listing shows it, and dropping it leaves nothing behind.
class NewFile {
 public:
  virtual ~NewFile() = default;

  // Appends all of the bytes.
  virtual void write(const std::vector<std::uint8_t>& bytes) = 0;
  // Makes the bytes written last through a power cut.
  virtual void sync() = 0;
  // Gives the complete file the name, replacing whatever stood under it in
  // one step: a reader sees the old file or the new one, never a part.
  virtual void putInPlace(const std::string& name) = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The names of the folder's entries, sorted by their bytes.
  virtual std::vector<std::string> names(const std::filesystem::path& folder) = 0;
  // What stands under the name; nothing when nothing does (a symbolic link
  // that points nowhere is something).
  virtual std::optional<Entry> lookUp(const std::filesystem::path& folder,
                                      const std::string& name) = 0;
  // Up to `limit` bytes of the regular file under the name, fewer when it is
  // shorter; nothing when no regular file is there. Never waits on a pipe.
  virtual std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& folder,
                                                        const std::string& name,
                                                        std::size_t limit) = 0;
  // A new file in the folder, with these permission bits once in place, or
  // those a new file gets by default.
  virtual std::unique_ptr<NewFile> create(const std::filesystem::path& folder,
                                          std::optional<unsigned> permissions) = 0;
  // Makes the folder's names last through a power cut where the host can;
  // never fails, since the files themselves are complete already.
  virtual void syncNames(const std::filesystem::path& folder) = 0;
  // Removes what new files that were never put in place left in the folder
  // (a killed program's), never one still being written; never fails.
  virtual void removeLeftovers(const std::filesystem::path& folder) = 0;
};

}  // namespace korvik
