#include "platform/disk_services.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "picture/picture_file.h"
#include "platform/cp437.h"
#include "platform/disk_faults.h"
#include "platform/file_name.h"
#include "platform/machine.h"
#include "platform/service_error.h"
#include "platform/text_services.h"

namespace korvik {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Host failures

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

[[noreturn]] void raiseHostFailure(int hostError) {
  raiseServiceError(errorForHostFailure(hostError));
}

// Closes the descriptor on every way out, so that no failure leaves a file open.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  void reset(int fd) {
    close();
    fd_ = fd;
  }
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

// ---------------------------------------------------------------------------
// Names in the directory

std::vector<std::string> readDirectoryNames(const fs::path& directory) {
  if (const int fault = takeDiskFault(DiskOperation::List)) raiseHostFailure(fault);
  DIR* stream = ::opendir(directory.c_str());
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

// The name under which the directory holds the file: the name itself, or else
// an entry that differs from it only in the case of its letters, as the disks
// of that era matched names. Empty when there is none.
std::optional<std::string> findEntry(const fs::path& directory, const std::string& hostName) {
  struct stat status {};
  if (::lstat((directory / hostName).c_str(), &status) == 0) return hostName;
  if (errno != ENOENT) raiseHostFailure(errno);
  for (const std::string& name : readDirectoryNames(directory)) {
    if (equalsIgnoringCase(name, hostName)) return name;
  }
  return std::nullopt;
}

FileName fileNameOrRaise(std::string_view cp437Name) {
  const FileName name = parseFileName(cp437Name);
  // A device is refused before anything is transferred.
  if (const int number = fileNameErrorNumber(name.kind)) raiseServiceError(number);
  return name;
}

// ---------------------------------------------------------------------------
// Saving

// The new picture is written under a name of its own beside the old one and
// takes the old one's place only when complete, so a save that fails halfway
// leaves the old picture as it was and nothing else behind.
class TemporaryFile {
 public:
  explicit TemporaryFile(const fs::path& directory) : fd_(-1) {
    if (const int fault = takeDiskFault(DiskOperation::Create)) raiseHostFailure(fault);
    std::string pattern = (directory / ".korvik-save-XXXXXX").string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) raiseHostFailure(errno);
    path_ = pattern;
    fd_.reset(fd);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    fd_.close();
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  int fd() const { return fd_.get(); }
  const std::string& path() const { return path_; }
  int close() { return fd_.close(); }
  // The file now has its real name; nothing to clean up.
  void keep() { path_.clear(); }

 private:
  std::string path_;
  FileDescriptor fd_;
};

void writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const WriteAllowance allowance = allowDiskWrite(bytes.size() - done);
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

// Makes the new name last through a power cut. The picture is complete and in
// place already, so a host that cannot do this costs nothing but that.
void syncDirectory(const fs::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

mode_t modeForNewFile() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// ---------------------------------------------------------------------------
// Loading

std::vector<std::uint8_t> readUpTo(int fd, std::size_t limit) {
  std::vector<std::uint8_t> bytes(limit);
  std::size_t done = 0;
  while (done < limit) {
    if (const int fault = takeDiskFault(DiskOperation::Read)) raiseHostFailure(fault);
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

// Loads the file from the directory into the screen. False when it is not
// there; the picture errors and host failures are raised.
bool loadFromDirectory(const fs::path& directory, const FileName& name) {
  const std::optional<std::string> stored = findEntry(directory, hostFileName(name));
  if (!stored) return false;
  if (const int fault = takeDiskFault(DiskOperation::Open)) raiseHostFailure(fault);
  // Non-blocking, so that a pipe of that name cannot stall the editor.
  const int fd = ::open((directory / *stored).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    raiseHostFailure(errno);
  }
  FileDescriptor file(fd);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) raiseHostFailure(errno);
  // A directory or device under that name is not a file to load.
  if (!S_ISREG(status.st_mode)) return false;

  // Nothing past the first 129 records can reach the screen.
  const std::vector<std::uint8_t> bytes = readUpTo(file.get(), kPictureFileBytes);
  file.close();

  const PictureReadResult result = readPictureFile(bytes, machine().display.graphics.buffer);
  if (result.bytesPlaced > 0) touchDisplay();
  switch (result.outcome) {
    case PictureReadOutcome::NotAPicture:
      raiseServiceError(error::NotAPictureFile);
    case PictureReadOutcome::CutShort:
      raiseServiceError(error::PictureCutShort);
    case PictureReadOutcome::Ok:
      break;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Listing

// A name in the 8 + 3 form of the directory entries of that era, code page 437,
// each part padded with blanks.
struct ShortName {
  std::string stored;  // as the directory holds it, code page 437
  std::array<char, kNameChars> name{};
  std::array<char, kExtensionChars> extension{};
};

template <std::size_t N>
std::array<char, N> padded(std::string_view part) {
  std::array<char, N> field{};
  field.fill(' ');
  std::copy_n(part.begin(), std::min(part.size(), N), field.begin());
  return field;
}

// Host names that do not fit 8 + 3 characters of code page 437 are not shown:
// the era's directory could not have held them. They follow the rules of a
// typed name, but nothing may be cut and no colon names a drive or device.
std::optional<ShortName> asShortName(std::string_view hostName) {
  std::string cp437;
  std::size_t position = 0;
  while (position < hostName.size()) {
    const std::optional<char32_t> character = decodeUtf8(hostName, position);
    if (!character) return std::nullopt;
    const std::optional<std::uint8_t> code = unicodeToCp437(*character);
    if (!code) return std::nullopt;
    cp437.push_back(static_cast<char>(*code));
  }
  if (cp437.find(':') != std::string::npos) return std::nullopt;
  const FileName parsed = parseFileName(cp437);
  if (parsed.kind != FileNameKind::File) return std::nullopt;
  const std::size_t kept =
      parsed.namePart.size() + (parsed.hasDot ? 1 + parsed.extension.size() : 0);
  if (kept != cp437.size()) return std::nullopt;
  ShortName result;
  result.stored = cp437;
  result.name = padded<kNameChars>(parsed.namePart);
  result.extension = padded<kExtensionChars>(parsed.extension);
  return result;
}

// A pattern part as the era kept it: `*` fills the rest of its part with `?`.
template <std::size_t N>
std::array<char, N> patternField(std::string_view part) {
  std::array<char, N> field{};
  field.fill(' ');
  for (std::size_t i = 0; i < N && i < part.size(); ++i) {
    if (part[i] == '*') {
      std::fill(field.begin() + static_cast<std::ptrdiff_t>(i), field.end(), '?');
      break;
    }
    field[i] = part[i];
  }
  return field;
}

template <std::size_t N>
bool fieldMatches(const std::array<char, N>& pattern, const std::array<char, N>& name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (pattern[i] != '?' && asciiUpper(pattern[i]) != asciiUpper(name[i])) return false;
  }
  return true;
}

std::string upperCased(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), asciiUpper);
  return result;
}

// Ordered by name, then extension, without regard to case.
bool listedBefore(const ShortName& a, const ShortName& b) {
  const auto key = [](const ShortName& n) {
    return std::make_tuple(upperCased({n.name.data(), n.name.size()}),
                           upperCased({n.extension.data(), n.extension.size()}), n.stored);
  };
  return key(a) < key(b);
}

std::string listingEntry(const ShortName& name) {
  std::string entry(name.name.begin(), name.name.end());
  entry += name.extension[0] != ' ' ? '.' : ' ';
  entry.append(name.extension.begin(), name.extension.end());
  return entry;
}

bool isRegularFile(const fs::path& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

}  // namespace

void saveScreenImage(std::string_view fileName) {
  host().trace("save " + cp437ToUtf8(fileName));
  const FileName name = fileNameOrRaise(fileName);
  const fs::path& directory = machine().directory;
  const std::string hostName = hostFileName(name);
  // Replacing a file whose name differs only in case keeps its stored name.
  const fs::path target = directory / findEntry(directory, hostName).value_or(hostName);

  mode_t mode = modeForNewFile();
  struct stat oldStatus {};
  if (::stat(target.c_str(), &oldStatus) == 0 && S_ISREG(oldStatus.st_mode)) {
    mode = oldStatus.st_mode & 07777;
  }

  const std::vector<std::uint8_t> bytes = encodePictureFile(machine().display.graphics.buffer);
  TemporaryFile file(directory);
  writeAll(file.fd(), bytes);
  // The permission bits are a courtesy; a host that refuses them still has the picture.
  (void)::fchmod(file.fd(), mode);
  if (::fsync(file.fd()) != 0) raiseHostFailure(errno);
  if (const int closeError = file.close()) raiseHostFailure(closeError);
  if (const int fault = takeDiskFault(DiskOperation::Rename)) raiseHostFailure(fault);
  if (::rename(file.path().c_str(), target.c_str()) != 0) raiseHostFailure(errno);
  file.keep();
  syncDirectory(directory);
}

void loadScreenImage(std::string_view fileName) {
  host().trace("load " + cp437ToUtf8(fileName));
  const FileName name = fileNameOrRaise(fileName);
  if (!loadFromDirectory(machine().directory, name)) raiseServiceError(error::FileNotFound);
}

void loadProgramPicture(std::string_view fileName) {
  host().trace("load " + cp437ToUtf8(fileName));
  const FileName name = fileNameOrRaise(fileName);
  if (loadFromDirectory(machine().directory, name)) return;
  const fs::path& programDirectory = machine().programDirectory;
  if (!programDirectory.empty() && loadFromDirectory(programDirectory, name)) return;
  raiseServiceError(error::FileNotFound);
}

void listFiles(std::string_view pattern) {
  host().trace("list " + cp437ToUtf8(pattern));
  // No pattern lists every file, as "*.*" would.
  const FileName wanted = parseFileName(pattern.empty() ? "*.*" : pattern, Wildcards::Allowed);
  if (const int number = fileNameErrorNumber(wanted.kind)) raiseServiceError(number);
  const auto namePattern = patternField<kNameChars>(wanted.namePart);
  const auto extensionPattern = patternField<kExtensionChars>(wanted.extension);

  const fs::path& directory = machine().directory;
  std::vector<ShortName> matches;
  for (const std::string& hostName : readDirectoryNames(directory)) {
    const std::optional<ShortName> name = asShortName(hostName);
    if (!name || !fieldMatches(namePattern, name->name) ||
        !fieldMatches(extensionPattern, name->extension)) {
      continue;
    }
    if (isRegularFile(directory / hostName)) matches.push_back(*name);
  }
  if (matches.empty()) raiseServiceError(error::FileNotFound);
  std::sort(matches.begin(), matches.end(), listedBefore);

  const Display& display = machine().display;
  for (const ShortName& name : matches) {
    printText(listingEntry(name));
    const int column = display.cursorColumn - 1;
    if (column + 13 >= display.columns()) {
      printText("", LineEnd::Newline);
    } else {
      printText(" ");
    }
  }
  if (display.cursorColumn != 1) printText("", LineEnd::Newline);
}

}  // namespace korvik
