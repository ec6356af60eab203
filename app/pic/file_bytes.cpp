#include "app/pic/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

 private:
  int fd_;
};

// Reads up to `count` bytes, fewer only at the end of the file; false with
// the reason in `problem` when reading fails.
bool readInto(int fd, std::uint8_t* data, std::size_t count, std::size_t& got,
              std::string& problem) {
  got = 0;
  while (got < count) {
    const ssize_t n = ::read(fd, data + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = systemMessage(errno);
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FileBytes readFileStart(const std::filesystem::path& path, std::size_t limit) {
  FileBytes result;
  // Non-blocking, so that a pipe of that name cannot stall the tool: it is
  // refused below without waiting for a writer.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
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
  if (!S_ISREG(status.st_mode)) {
    result.problem = "it is not a regular file (a pipe, socket or device)";
    return result;
  }
  result.size = static_cast<std::uintmax_t>(status.st_size);
  // Room for what the file holds, not for the most that would be taken.
  result.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(limit, result.size)));
  std::size_t got = 0;
  if (!readInto(file.get(), result.bytes.data(), result.bytes.size(), got, result.problem)) {
    result.bytes.clear();
    return result;
  }
  result.bytes.resize(got);
  // A file that grew since its size was taken is read on, a piece at a time.
  while (got == result.bytes.size() && got < limit) {
    std::uint8_t piece[64 * 1024];
    std::size_t more = 0;
    if (!readInto(file.get(), piece, std::min(sizeof piece, limit - got), more, result.problem)) {
      result.bytes.clear();
      return result;
    }
    if (more == 0) break;
    result.bytes.insert(result.bytes.end(), piece, piece + more);
    got += more;
  }
  return result;
}

}  // namespace korvik::pic
