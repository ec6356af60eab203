#include "app/pic/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace korvik::pic {
namespace {

std::string systemMessage(int number) {
  return std::strerror(number);
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports whether the close went well: a full disk can show
  // only here.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FileBytes readFileStart(const std::filesystem::path& path, std::size_t limit) {
  FileBytes result;
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    result.problem = systemMessage(errno);
    return result;
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) {
    result.problem = systemMessage(errno);
    return result;
  }
  if (S_ISDIR(status.st_mode)) {
    result.problem = systemMessage(EISDIR);
    return result;
  }
  result.size = S_ISREG(status.st_mode) ? static_cast<std::uintmax_t>(status.st_size) : 0;
  result.bytes.resize(limit);
  std::size_t got = 0;
  while (got < limit) {
    const ssize_t n = ::read(file.get(), result.bytes.data() + got, limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.problem = systemMessage(errno);
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  result.bytes.resize(got);
  // A pipe or device has no size of its own; what was read stands for it.
  if (!S_ISREG(status.st_mode)) result.size = got;
  return result;
}

std::string writeFileAtomically(const std::filesystem::path& path,
                                const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path directory =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::string pattern = (directory / ("." + path.filename().string() + ".XXXXXX")).string();
  Descriptor file(::mkstemp(pattern.data()));
  if (file.get() < 0) return systemMessage(errno);
  const auto fail = [&](int number) {
    ::unlink(pattern.c_str());
    return systemMessage(number);
  };
  // A new file gets the permissions a plain create would give it.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(file.get(), 0666 & ~mask) != 0) return fail(errno);
  if (!writeAll(file.get(), bytes)) return fail(errno == 0 ? ENOSPC : errno);
  if (::fsync(file.get()) != 0) return fail(errno);
  if (!file.close()) return fail(errno);
  if (::rename(pattern.c_str(), path.c_str()) != 0) return fail(errno);
  return {};
}

}  // namespace korvik::pic
