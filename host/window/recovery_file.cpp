/*
 * Saves a drawing so that programs ending together never take the same name. The picture is
 * written whole and synced into a hidden temporary file, then hard-linked to the first free
 * RECOV001.PIC to RECOV999.PIC, and the temporary name is removed. recoveryDirectory gives the
 * folder under the XDG state home, and shellQuoted makes a path pasteable into a POSIX shell.
 */
#include "host/window/recovery_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "host/window/xdg_folder.h"

namespace korvik {

namespace fs = std::filesystem;

namespace {

constexpr int kLastNumber = 999;

std::string numberedName(int number) {
  char name[16];
  // %03d pads to three digits, so number 1 gives "RECOV001.PIC".
  std::snprintf(name, sizeof name, "RECOV%03d.PIC", number);
  return name;
}

bool writeWhole(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write is retried, and partial writes loop for the rest.
    if (written < 0 && errno == EINTR) continue;
    // Zero bytes written counts as failure so the loop cannot spin.
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  // The data is synced before the file is given its visible name.
  return ::fsync(fd) == 0;
}

// The picture in a file of its own under a hidden name, complete and on the
// disk; its path, or nothing with `problem` set.
std::optional<fs::path> writeHidden(const fs::path& directory, const PictureBuffer& screen,
                                    std::string& problem) {
  std::string pattern = (directory / ".korvik-rescue-XXXXXX").string();
  // mkostemp replaces the X's in place, so pattern then holds the real path.
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    problem = std::strerror(errno);
    return std::nullopt;
  }
  const bool written = writeWhole(fd, encodePictureFile(screen));
  // An errno of 0 becomes EIO, so a failed write always leaves a reason.
  if (!written) problem = std::strerror(errno == 0 ? EIO : errno);
  // A close error is reported only when the write succeeded, so the first error is the one kept.
  if (::close(fd) != 0 && written) problem = std::strerror(errno);
  if (!written || !problem.empty()) {
    ::unlink(pattern.c_str());
    return std::nullopt;
  }
  return fs::path(pattern);
}

}  // namespace

std::optional<fs::path> recoveryDirectory() {
  const std::optional<fs::path> state =
      xdgBaseFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"), ".local/state");
  if (!state) return std::nullopt;
  return *state / "korvik";
}

std::optional<fs::path> writeRecoveryPicture(const fs::path& directory, const PictureBuffer& screen,
                                             std::string& problem) {
  std::error_code error;
  fs::create_directories(directory, error);
  if (error) {
    problem = error.message();
    return std::nullopt;
  }
  const std::optional<fs::path> hidden = writeHidden(directory, screen, problem);
  if (!hidden) return std::nullopt;
  // A hard link takes a name only when nothing has it: the test and the
  // taking are one step, so two programs never get the same name.
  std::optional<fs::path> kept;
  for (int number = 1; number <= kLastNumber && !kept; ++number) {
    const fs::path target = directory / numberedName(number);
    // EEXIST means the name is taken and the next number is tried. Any other error stops the
    // search.
    if (::link(hidden->c_str(), target.c_str()) == 0) {
      kept = target;
    } else if (errno != EEXIST) {
      problem = std::strerror(errno);
      break;
    }
  }
  if (!kept && problem.empty()) problem = "RECOV001.PIC to RECOV999.PIC are all taken";
  ::unlink(hidden->c_str());
  return kept;
}

std::string shellQuoted(const std::string& path) {
  // A string made only of these characters is returned as it is, and an empty string becomes ''.
  const bool plain = !path.empty() && path.find_first_not_of(
                                          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789/._-+") == std::string::npos;
  if (plain) return path;
  std::string quoted = "'";
  for (const char c : path) {
    if (c == '\'') {
      // A single quote closes the quoting, adds an escaped quote and reopens it, so it's becomes
      // 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  quoted += '\'';
  return quoted;
}

}  // namespace korvik
