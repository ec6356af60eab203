/*
 * Carries out the host side of the picture store with POSIX calls, turning each errno into a
 * ServiceError. A save goes through TemporaryFile: it is created without a name where the host
 * allows, or else under a prefixed temporary name, filled by writeAll, and renamed over its target
 * by moveOver; its destructor removes whatever was never put in place. The DiskFaults passed in
 * are consulted before the matching host calls. removeStaleTemporaryFiles clears temporary files
 * left by processes that no longer run.
 */
#include "platform/files/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <memory>
#include <string_view>

#include "platform/raster/service_error.h"

namespace korvik::host_files {

namespace {

// The service error number for an errno value.
int errorForHostFailure(int hostError) {
  // Unlisted errno values all become the general disk error.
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

}  // namespace

void raiseHostFailure(int hostError) {
  throw ServiceError(errorForHostFailure(hostError));
}

// fd_ is cleared before closing, so a second call, as from the destructor after moveOver, does
// nothing and returns 0.
int FileDescriptor::close() {
  const int fd = fd_;
  fd_ = -1;
  if (fd < 0) return 0;
  // A failed close returns its errno, because write errors may only show up there.
  return ::close(fd) == 0 ? 0 : errno;
}

namespace {

constexpr std::string_view kTemporaryPrefix = ".korvik-save-";
// Names of the form the saves before the process's number was in them.
constexpr std::size_t kOldStyleSuffixLength = 6;
// A save never takes this long; an old-style leftover older than that is debris.
constexpr std::chrono::minutes kOldStyleStaleAfter{10};

// The process number lets a later cleanup tell whether the writer still runs; mkostemp replaces
// the six X's.
std::string temporaryName() {
  return std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-XXXXXX";
}

bool processGone(long pid) {
  // kill with signal 0 only probes the process. ESRCH means no such process, while EPERM means one
  // exists, so that leftover is kept.
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Whether the leftover whose name after the prefix is `rest` may go.
bool stale(const std::filesystem::path& directory, std::string_view rest) {
  // From ".korvik-save-1234-a1b2c3" the rest is "1234-a1b2c3", and 1234 is the process checked;
  // the text before the dash must be all digits.
  const std::size_t dash = rest.find('-');
  if (dash != std::string_view::npos) {
    long pid = 0;
    const auto [end, problem] = std::from_chars(rest.data(), rest.data() + dash, pid);
    return problem == std::errc{} && end == rest.data() + dash && processGone(pid);
  }
  // An old-style rest is exactly the six characters mkostemp filled in, for example "a1b2c3".
  if (rest.size() != kOldStyleSuffixLength) return false;
  std::error_code error;
  const auto written = std::filesystem::last_write_time(
      directory / (std::string(kTemporaryPrefix) + std::string(rest)), error);
  // A file whose time cannot be read is kept.
  return !error && std::filesystem::file_time_type::clock::now() - written > kOldStyleStaleAfter;
}

}  // namespace

void removeStaleTemporaryFiles(const std::filesystem::path& directory) {
  // A fresh DiskFaults has nothing pending, so no injected fault is spent on this cleanup.
  DiskFaults none;
  std::vector<std::string> names;
  try {
    names = readDirectoryNames(directory, none);
  } catch (const ServiceError&) {
    return;  // a directory that cannot be listed keeps what it has
  }
  for (const std::string& name : names) {
    // This keeps only names that start with the prefix.
    if (name.rfind(kTemporaryPrefix, 0) != 0) continue;
    if (stale(directory, std::string_view(name).substr(kTemporaryPrefix.size()))) {
      ::unlink((directory / name).c_str());
    }
  }
}

TemporaryFile::TemporaryFile(const std::filesystem::path& directory, DiskFaults& faults)
    : directory_(directory) {
  // The Create fault strikes before any file exists, so there is nothing to remove.
  if (const int fault = faults.take(DiskOperation::Create)) raiseHostFailure(fault);
#if defined(O_TMPFILE) && !defined(__EMSCRIPTEN__)
  // The file has no name until moveOver links it; procPath_ is how it is reached then.
  const int unnamed = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (unnamed >= 0) {
    fd_.reset(unnamed);
    procPath_ = "/proc/self/fd/" + std::to_string(unnamed);
    return;
  }
  // These errors mean the host or this file system lacks nameless files, so the named form is
  // tried; any other error is raised.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) raiseHostFailure(errno);
#endif
  // Hosts without nameless files (the browser's file system among them): a
  // name of its own.
  std::string pattern = (directory / temporaryName()).string();
  // mkostemp fills the X's in place, so pattern then holds the real name that the destructor
  // removes.
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) raiseHostFailure(errno);
  path_ = pattern;
  fd_.reset(fd);
}

void TemporaryFile::moveOver(const std::filesystem::path& target, DiskFaults& faults) {
  // An empty path_ means the file is still nameless and must first get a name in the same
  // directory for rename.
  if (path_.empty()) {
    // The name exists only for the moment between these two calls.
    std::string named = (directory_ / temporaryName()).string();
    const int reserve = ::mkostemp(named.data(), O_CLOEXEC);
    if (reserve < 0) raiseHostFailure(errno);
    ::close(reserve);
    ::unlink(named.c_str());
    // AT_SYMLINK_FOLLOW makes the /proc entry link the open file itself rather than the symbolic
    // link.
    if (::linkat(AT_FDCWD, procPath_.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      raiseHostFailure(errno);
    }
    // From here on the destructor removes this name if anything below fails.
    path_ = named;
  }
  // The descriptor is closed before the rename, so a failing close stops the old file from being
  // replaced.
  if (const int closeError = fd_.close()) raiseHostFailure(closeError);
  if (const int fault = faults.take(DiskOperation::Rename)) raiseHostFailure(fault);
  // rename swaps the target in one step, as NewFile::putInPlace requires.
  if (::rename(path_.c_str(), target.c_str()) != 0) raiseHostFailure(errno);
  // The name now belongs to the target; clearing it keeps the destructor from unlinking it.
  path_.clear();
}

TemporaryFile::~TemporaryFile() {
  fd_.close();
  // A nameless file vanishes on close; only a named one needs unlinking.
  if (!path_.empty()) ::unlink(path_.c_str());
}

void writeAll(int fd, const std::vector<std::uint8_t>& bytes, DiskFaults& faults) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // The allowance is asked for the whole remainder each round, and EINTR retries the same range.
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
    // Reached after the allowed bytes are fully written; a zero allowance raises straight away.
    if (allowance.hostError != 0) raiseHostFailure(allowance.hostError);
  }
}

std::vector<std::uint8_t> readUpTo(int fd, std::size_t limit, DiskFaults& faults) {
  // The vector starts at full size and is cut to the bytes read, which is fewer when end of file
  // comes first.
  std::vector<std::uint8_t> bytes(limit);
  std::size_t done = 0;
  while (done < limit) {
    // A Read fault is checked before each read call, so it strikes even partway through a file.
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
  // The unique_ptr closes the directory stream on every exit, including the throws below.
  const std::unique_ptr<DIR, int (*)(DIR*)> closer(stream, ::closedir);
  std::vector<std::string> names;
  for (;;) {
    // readdir returns null both at the end and on failure; a cleared errno tells the two apart.
    errno = 0;
    const dirent* entry = ::readdir(stream);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  if (errno != 0) raiseHostFailure(errno);
  // std::string orders its bytes as unsigned char, giving the byte order that FileSystem::names
  // promises.
  std::sort(names.begin(), names.end());
  return names;
}

void syncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A directory that cannot be opened, or whose fsync fails, is passed over.
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

unsigned modeForNewFile() {
  // umask can only be read by setting it, so it is set to 0 and restored at once; a mask of 022
  // gives 0666 & ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<unsigned>(0666 & ~mask);
}

}  // namespace korvik::host_files
