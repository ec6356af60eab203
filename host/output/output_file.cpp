#include "host/output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvik {

OutputFile::OutputFile(std::filesystem::path target) : target_(std::move(target)) {
  struct stat status {};
  const bool exists = ::stat(target_.c_str(), &status) == 0;
  if (exists && (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode))) {
    openInPlace();
    return;
  }
  if (exists && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
    // A disk or a socket is no place for a file.
    problem_ = "cannot write " + target_.string() + ": it is not a file, a terminal or a pipe";
    return;
  }
  mode_t mode = 0666;
  if (exists && S_ISREG(status.st_mode)) {
    // A file nobody may write to was marked so that it stays as it is, even
    // though the directory would let a new file take its name.
    if ((status.st_mode & 0222) == 0) {
      fail("cannot replace " + target_.string() + ", which is read-only", EACCES);
      return;
    }
    mode = status.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  const std::filesystem::path directory =
      target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
  // The hidden name built piece by piece: GCC 12's release build warns
  // (wrongly) of overlapping copies in a chain of + that starts on a literal.
  std::string hidden = ".";
  hidden += target_.filename().string();
  hidden += ".korvik-XXXXXX";
  std::string pattern = (directory / hidden).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    fail("cannot create a file in " + directory.string(), errno);
    return;
  }
  fd_ = fd;
  temporary_ = pattern;
  // The permission bits are a courtesy; a file system that refuses them
  // still gets the file.
  (void)::fchmod(fd_, mode);
}

void OutputFile::openInPlace() {
  // Opened without waiting: a pipe that nobody reads from is refused at once
  // (ENXIO) rather than waited on for ever.
  const int fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENXIO) {
      problem_ = "cannot write " + target_.string() + ": no program reads from the pipe";
    } else {
      fail("cannot open " + target_.string(), errno);
    }
    return;
  }
  fd_ = fd;
  struct stat status {};
  if (::fstat(fd_, &status) != 0) {
    fail("cannot open " + target_.string(), errno);
    return;
  }
  // A terminal, /dev/null and the like, and a pipe that a program reads
  // from: nothing to replace, written as it goes. Anything else that took
  // the name meanwhile is left alone.
  if (!S_ISCHR(status.st_mode) && !S_ISFIFO(status.st_mode)) {
    problem_ = "cannot write " + target_.string() + ": it is not a file, a terminal or a pipe";
    return;
  }
  // From here on the writes wait for the reader as any program's output does.
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    fail("cannot write " + target_.string(), errno);
  }
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputFile::fail(const std::string& what, int hostError) {
  if (problem_.empty()) problem_ = what + ": " + std::strerror(hostError);
}

void OutputFile::write(std::string_view bytes) {
  while (fd_ >= 0 && problem_.empty() && !bytes.empty()) {
    const ssize_t done = ::write(fd_, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      fail("cannot write " + target_.string(), errno);
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
}

bool OutputFile::commit() {
  if (fd_ < 0 || !problem_.empty()) return false;
  const int fd = fd_;
  fd_ = -1;
  if (temporary_.empty()) return ::close(fd) == 0;
  if (::fsync(fd) != 0 && errno != EINVAL) {
    fail("cannot write " + target_.string(), errno);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    fail("cannot write " + target_.string(), errno);
    return false;
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    fail("cannot put " + target_.string() + " in place", errno);
    return false;
  }
  temporary_.clear();
  return true;
}

bool writeOutputFile(const std::filesystem::path& target, std::string_view bytes,
                     std::string& problem) {
  OutputFile file(target);
  file.write(bytes);
  const bool written = file.commit();
  problem = file.problem();
  return written;
}

bool writeOutputFile(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                     std::string& problem) {
  return writeOutputFile(
      target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), problem);
}

}  // namespace korvik
