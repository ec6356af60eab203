/*
 * Wraps the POSIX file and directory calls behind the picture store, turning host errno values
 * into the platform's error numbers and throwing them as ServiceError. Before each real create,
 * read, list or write call, DiskFaults is consulted and may supply a host error to raise instead;
 * for writes it may first allow some bytes through. Injected errors therefore take the same path
 * as real ones. Interrupted reads and writes are retried.
 */
#include "platform/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>

#include "platform/service_error.h"

namespace korvik::host_files {

// Space and quota exhaustion both become disk full. Read-only, access and permission failures all
// become write protected. Any errno not listed falls to the general disk error.
int errorForHostFailure(int hostError) {
  switch (hostError) {
    case ENOSPC:
    case EDQUOT:
      return error::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
      return error::WriteProtected;
    case EMFILE:
    case ENFILE:
      return error::TooManyFiles;
    // Callers see ENOENT here only for the directory itself: a missing file is
    // told apart before.
    case ENOENT:
    case ENOTDIR:
      return error::DiskNotReady;
    case EIO:
      return error::DeviceIoError;
    default:
      return error::DiskError;
  }
}

void raiseHostFailure(int hostError) {
  throw ServiceError(errorForHostFailure(hostError));
}

// fd_ is set to -1 before the close, so a second call does nothing and returns 0. A failing close
// returns its errno.
int FileDescriptor::close() {
  const int fd = fd_;
  fd_ = -1;
  if (fd < 0) return 0;
  return ::close(fd) == 0 ? 0 : errno;
}

TemporaryFile::TemporaryFile(const std::filesystem::path& directory, DiskFaults& faults) {
  if (const int fault = faults.take(DiskOperation::Create)) raiseHostFailure(fault);
  // mkostemp rewrites the six X's in place, so path_ is taken from the rewritten string.
  std::string pattern = (directory / ".korvik-save-XXXXXX").string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) raiseHostFailure(errno);
  path_ = pattern;
  fd_.reset(fd);
}

TemporaryFile::~TemporaryFile() {
  fd_.close();
  // The file is removed whenever path_ still holds a name.
  if (!path_.empty()) ::unlink(path_.c_str());
}

void writeAll(int fd, const std::vector<std::uint8_t>& bytes, DiskFaults& faults) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // Example: 100 bytes with an allowance of 40 bytes and ENOSPC writes 40 bytes and then raises
    // DiskFull. If only 30 bytes get written, the loop asks again before any fault is raised.
    const WriteAllowance allowance = faults.allowWrite(bytes.size() - done);
    if (allowance.bytes > 0) {
      const ssize_t written = ::write(fd, bytes.data() + done, allowance.bytes);
      if (written < 0) {
        if (errno == EINTR) continue;
        raiseHostFailure(errno);
      }
      done += static_cast<std::size_t>(written);
      // A short write of an allowance: go round again before the fault.
      if (static_cast<std::size_t>(written) < allowance.bytes) continue;
    }
    if (allowance.hostError != 0) raiseHostFailure(allowance.hostError);
  }
}

std::vector<std::uint8_t> readUpTo(int fd, std::size_t limit, DiskFaults& faults) {
  // Each pass consults the faults before reading. The loop ends at end of file, and the buffer
  // shrinks to the bytes actually read; a limit of 0 reads nothing.
  std::vector<std::uint8_t> bytes(limit);
  std::size_t done = 0;
  while (done < limit) {
    if (const int fault = faults.take(DiskOperation::Read)) raiseHostFailure(fault);
    const ssize_t got = ::read(fd, bytes.data() + done, limit - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      raiseHostFailure(errno);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

std::vector<std::string> readDirectoryNames(const std::filesystem::path& directory,
                                            DiskFaults& faults) {
  if (const int fault = faults.take(DiskOperation::List)) raiseHostFailure(fault);
  DIR* stream = ::opendir(directory.c_str());
  if (stream == nullptr) raiseHostFailure(errno);
  // closedir runs on every exit, including a raised failure.
  const std::unique_ptr<DIR, int (*)(DIR*)> closer(stream, ::closedir);
  std::vector<std::string> names;
  for (;;) {
    // readdir returns null both at the end and on error; only errno, cleared before each call,
    // tells the two apart.
    errno = 0;
    const dirent* entry = ::readdir(stream);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  if (errno != 0) raiseHostFailure(errno);
  // Byte order, so the result does not depend on the directory's own order.
  std::sort(names.begin(), names.end());
  return names;
}

void syncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // If the directory cannot be opened, nothing is synced and no error is raised.
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

unsigned modeForNewFile() {
  // umask can only be read by setting it, so it is restored at once. A mask of 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<unsigned>(0666 & ~mask);
}

}  // namespace korvik::host_files
