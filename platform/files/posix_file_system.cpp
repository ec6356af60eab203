#include "platform/files/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/posix_descriptor.h"
#include "platform/files/posix_leftovers.h"
#include "platform/raster/service_error.h"

namespace korvik::posix_files {
namespace {

// The service error number for an errno value.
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
    // Callers see ENOENT here only for the folder itself: a missing file is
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

// The permission bits a new file gets under the process's umask.
unsigned permissionsForNewFile() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<unsigned>(0666 & ~mask);
}

// A new file of a save: nameless, or a hidden temporary of the writing
// process (see the header).
class PosixNewFile final : public NewFile {
 public:
  // Takes the open descriptor; `path` is the file's name in the folder while
  // it has one, empty while it is nameless.
  PosixNewFile(std::filesystem::path folder, int fd, std::string path, unsigned permissions)
      : folder_(std::move(folder)), path_(std::move(path)), fd_(fd) {
    // The permission bits are a courtesy; a host that refuses them still has
    // the picture.
    (void)::fchmod(fd_.get(), permissions);
  }
  ~PosixNewFile() override {
    fd_.close();
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  void write(const std::vector<std::uint8_t>& bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t written = ::write(fd_.get(), bytes.data() + done, bytes.size() - done);
      if (written < 0) {
        if (errno == EINTR) continue;
        raiseHostFailure(errno);
      }
      done += static_cast<std::size_t>(written);
    }
  }

  void sync() override {
    if (::fsync(fd_.get()) != 0) raiseHostFailure(errno);
  }

  void putInPlace(const std::string& name) override {
    if (path_.empty()) {
      // A nameless file is renamed through a name of its own, which exists
      // only for the moment between these calls.
      std::string named = (folder_ / temporaryNamePattern()).string();
      const int reserve = ::mkostemp(named.data(), O_CLOEXEC);
      if (reserve < 0) raiseHostFailure(errno);
      ::close(reserve);
      ::unlink(named.c_str());
      const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        raiseHostFailure(errno);
      }
      path_ = named;
    }
    // Some file systems report a lost write only when the file is closed.
    if (const int closeError = fd_.close()) raiseHostFailure(closeError);
    if (::rename(path_.c_str(), (folder_ / name).c_str()) != 0) raiseHostFailure(errno);
    path_.clear();
  }

 private:
  std::filesystem::path folder_;
  std::string path_;
  FileDescriptor fd_;
};

}  // namespace

void raiseHostFailure(int hostError) {
  throw ServiceError(errorForHostFailure(hostError));
}

std::unique_ptr<NewFile> createNamedInstead(const std::filesystem::path& folder,
                                            std::optional<unsigned> permissions, int hostError) {
  // Refusals that mean "no nameless files here": the kernel or the file
  // system lacks them, or takes the flag for a plain directory open.
  if (hostError != EOPNOTSUPP && hostError != EISDIR && hostError != EINVAL) {
    raiseHostFailure(hostError);
  }
  std::string pattern = (folder / temporaryNamePattern()).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) raiseHostFailure(errno);
  return std::make_unique<PosixNewFile>(folder, fd, pattern,
                                        permissions.value_or(permissionsForNewFile()));
}

std::vector<std::string> PosixFileSystem::names(const std::filesystem::path& folder) {
  DIR* stream = ::opendir(folder.c_str());
  if (stream == nullptr) raiseHostFailure(errno);
  const std::unique_ptr<DIR, int (*)(DIR*)> closer(stream, ::closedir);
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(stream);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  if (errno != 0) raiseHostFailure(errno);
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<Entry> PosixFileSystem::lookUp(const std::filesystem::path& folder,
                                             const std::string& name) {
  const std::filesystem::path path = folder / name;
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    raiseHostFailure(errno);
  }
  // A link is what it points to; one that points nowhere is no file.
  if (S_ISLNK(status.st_mode) && ::stat(path.c_str(), &status) != 0) return Entry{};
  return Entry{S_ISREG(status.st_mode), static_cast<unsigned>(status.st_mode & 07777)};
}

std::optional<std::vector<std::uint8_t>> PosixFileSystem::read(const std::filesystem::path& folder,
                                                               const std::string& name,
                                                               std::size_t limit) {
  // Non-blocking, so that a pipe of that name cannot stall the program.
  FileDescriptor file(::open((folder / name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    raiseHostFailure(errno);
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) raiseHostFailure(errno);
  // A folder or device under that name is not a file to read.
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  std::vector<std::uint8_t> bytes(limit);
  std::size_t done = 0;
  while (done < limit) {
    const ssize_t got = ::read(file.get(), bytes.data() + done, limit - done);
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

std::unique_ptr<NewFile> PosixFileSystem::create(const std::filesystem::path& folder,
                                                 std::optional<unsigned> permissions) {
#if defined(O_TMPFILE) && !defined(__EMSCRIPTEN__)
  const int nameless = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (nameless >= 0) {
    return std::make_unique<PosixNewFile>(folder, nameless, std::string{},
                                          permissions.value_or(permissionsForNewFile()));
  }
  return createNamedInstead(folder, permissions, errno);
#else
  // Hosts without nameless files (the browser's file system among them).
  return createNamedInstead(folder, permissions, EOPNOTSUPP);
#endif
}

void PosixFileSystem::syncNames(const std::filesystem::path& folder) {
  FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) (void)::fsync(directory.get());
}

void PosixFileSystem::removeLeftovers(const std::filesystem::path& folder) {
  std::vector<std::string> entries;
  try {
    entries = names(folder);
  } catch (const ServiceError&) {
    return;  // a folder that cannot be listed keeps what it has
  }
  for (const std::string& name : entries) {
    if (isLeftover(folder, name)) ::unlink((folder / name).c_str());
  }
}

}  // namespace korvik::posix_files

namespace korvik {

FileSystem& posixFileSystem() {
  static posix_files::PosixFileSystem files;
  return files;
}

}  // namespace korvik
