#pragma once

#include <unistd.h>

#include <cerrno>

namespace korvik::posix_files {

// Closes the descriptor on every way out, so that no failure leaves a file
// open. A negative descriptor is none.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { close(); }

  int get() const { return fd_; }
  // Closes now and reports the host's errno, 0 when the close went well (or
  // nothing was open).
  int close() {
    const int fd = fd_;
    fd_ = -1;
    if (fd < 0) return 0;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

}  // namespace korvik::posix_files
