#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/disk_faults.h"

// The host file system as the picture store uses it: POSIX calls, each failure
// raised as the service error that the disks of that era would have given,
// and the injected faults consulted at each call.
namespace korvik::host_files {

// Raises the service error for an errno value.
[[noreturn]] void raiseHostFailure(int hostError);

// Closes the descriptor on every way out, so that no failure leaves a file open.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { close(); }
  int get() const { return fd_; }
  void reset(int fd) {
    close();
    fd_ = fd;
  }
  // Closes now and reports the host's errno, 0 when the close went well (or
  // nothing was open).
  int close();

 private:
  int fd_;
};

// A new file in the directory that a save writes whole before it takes the
// picture's name. Where the host allows, it has no name at all until then, so
// a save killed half-way leaves nothing behind; elsewhere it has a name that
// carries the process's number, and the next save in the directory removes
// those of processes that are gone.
class TemporaryFile {
 public:
  TemporaryFile(const std::filesystem::path& directory, DiskFaults& faults);
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  int fd() const { return fd_.get(); }
  // Closes the complete file and gives it the target's name, replacing a
  // file there in one step; raises the host's failure (a failed close too:
  // some file systems report a lost write only then).
  void moveOver(const std::filesystem::path& target, DiskFaults& faults);

 private:
  std::filesystem::path directory_;
  std::string path_;      // empty while the file has no name
  std::string procPath_;  // how the nameless file is reached to name it
  FileDescriptor fd_{-1};
};

// The leftovers of saves whose process no longer runs: hidden files of the
// temporary-file pattern. Files of running processes are never touched.
void removeStaleTemporaryFiles(const std::filesystem::path& directory);

void writeAll(int fd, const std::vector<std::uint8_t>& bytes, DiskFaults& faults);
// Up to `limit` bytes from the descriptor, fewer at the end of the file.
std::vector<std::uint8_t> readUpTo(int fd, std::size_t limit, DiskFaults& faults);

// The entries of the directory but "." and "..", sorted by their bytes.
std::vector<std::string> readDirectoryNames(const std::filesystem::path& directory,
                                            DiskFaults& faults);

// Makes a new name last through a power cut, where the host can.
void syncDirectory(const std::filesystem::path& directory);

// The permission bits a new file gets under the process's umask.
unsigned modeForNewFile();

}  // namespace korvik::host_files
