#include "platform/files/picture_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/file_name.h"
#include "platform/files/host_files.h"
#include "platform/files/short_names.h"
#include "platform/raster/service_error.h"

namespace korvik {
namespace {

namespace fs = std::filesystem;
using host_files::raiseHostFailure;

// The name under which the directory holds the file: the name itself, or else
// an entry that differs from it only in the case of its letters, as the disks
// of that era matched names. Empty when there is none.
std::optional<std::string> findEntry(const fs::path& directory, const std::string& hostName,
                                     DiskFaults& faults) {
  struct stat status {};
  if (::lstat((directory / hostName).c_str(), &status) == 0) return hostName;
  if (errno != ENOENT) raiseHostFailure(errno);
  std::vector<std::string> names;
  try {
    names = host_files::readDirectoryNames(directory, faults);
  } catch (const ServiceError& failure) {
    // A directory that may be searched and written but not listed: the name
    // as typed is all there is to go by. A directory that is gone, or a disk
    // that fails, is reported as before.
    if (failure.number != error::WriteProtected) throw;
    return std::nullopt;
  }
  for (const std::string& name : names) {
    if (equalsIgnoringCase(name, hostName)) return name;
  }
  return std::nullopt;
}

FileName fileNameOrRaise(std::string_view cp437Name) {
  const FileName name = parseFileName(cp437Name);
  // A device is refused before anything is transferred.
  if (const int number = fileNameErrorNumber(name.kind)) throw ServiceError(number);
  return name;
}

bool isRegularFile(const fs::path& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

}  // namespace

void PictureStore::write(std::string_view cp437Name, const std::vector<std::uint8_t>& bytes) {
  const FileName name = fileNameOrRaise(cp437Name);
  const std::string hostName = hostFileName(name);
  // Replacing a file whose name differs only in case keeps its stored name.
  const fs::path target = directory / findEntry(directory, hostName, faults).value_or(hostName);

  mode_t mode = host_files::modeForNewFile();
  struct stat oldStatus {};
  if (::stat(target.c_str(), &oldStatus) == 0 && S_ISREG(oldStatus.st_mode)) {
    // A picture nobody may write to was marked so that it stays as it is,
    // even though the directory would let a new file take its name.
    if ((oldStatus.st_mode & 0222) == 0) throw ServiceError(error::WriteProtected);
    mode = oldStatus.st_mode & 07777;
  }

  host_files::removeStaleTemporaryFiles(directory);
  host_files::TemporaryFile file(directory, faults);
  host_files::writeAll(file.fd(), bytes, faults);
  // The permission bits are a courtesy; a host that refuses them still has the picture.
  (void)::fchmod(file.fd(), mode);
  if (::fsync(file.fd()) != 0) raiseHostFailure(errno);
  file.moveOver(target, faults);
  // The picture is complete and in place already; a host that cannot make the
  // new name last through a power cut costs nothing but that.
  host_files::syncDirectory(directory);
}

std::optional<std::vector<std::uint8_t>> PictureStore::read(const fs::path& from,
                                                            std::string_view cp437Name,
                                                            std::size_t limit) {
  const FileName name = fileNameOrRaise(cp437Name);
  const std::optional<std::string> stored = findEntry(from, hostFileName(name), faults);
  if (!stored) return std::nullopt;
  if (const int fault = faults.take(DiskOperation::Open)) raiseHostFailure(fault);
  // Non-blocking, so that a pipe of that name cannot stall the editor.
  const int fd = ::open((from / *stored).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    raiseHostFailure(errno);
  }
  host_files::FileDescriptor file(fd);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) raiseHostFailure(errno);
  // A directory or device under that name is not a file to load.
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  return host_files::readUpTo(file.get(), limit, faults);
}

bool PictureStore::exists(std::string_view cp437Name) {
  const FileName name = parseFileName(cp437Name);
  if (name.kind != FileNameKind::File) return false;
  try {
    const std::optional<std::string> stored = findEntry(directory, hostFileName(name), faults);
    return stored && isRegularFile(directory / *stored);
  } catch (const ServiceError&) {
    // The save that follows meets the same failure and reports it.
    return false;
  }
}

std::vector<std::string> PictureStore::list(std::string_view pattern) {
  // No pattern lists every file, as "*.*" would.
  const FileName wanted = parseFileName(pattern.empty() ? "*.*" : pattern, Wildcards::Allowed);
  if (const int number = fileNameErrorNumber(wanted.kind)) throw ServiceError(number);
  const ShortNamePattern matcher(wanted);

  std::vector<ShortName> matches;
  for (const std::string& hostName : host_files::readDirectoryNames(directory, faults)) {
    const std::optional<ShortName> name = asShortName(hostName);
    if (!name || !matcher.matches(*name)) continue;
    if (isRegularFile(directory / hostName)) matches.push_back(*name);
  }
  if (matches.empty()) throw ServiceError(error::FileNotFound);
  std::sort(matches.begin(), matches.end(), listedBefore);

  std::vector<std::string> entries;
  for (const ShortName& name : matches) entries.push_back(listingEntry(name));
  return entries;
}

}  // namespace korvik
