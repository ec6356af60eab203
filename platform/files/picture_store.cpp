#include "platform/files/picture_store.h"

#include <algorithm>

#include "platform/files/file_name.h"
#include "platform/files/short_names.h"
#include "platform/raster/service_error.h"

namespace korvik {
namespace {

namespace fs = std::filesystem;

// A name the folder holds, and what stands under it.
struct Found {
  std::string name;
  Entry entry;
};

// What the folder holds under the name: the name itself, or else an entry
// that differs from it only in the case of its letters, as the disks of that
// era matched names. Nothing when there is none.
std::optional<Found> findEntry(FileSystem& files, const fs::path& folder,
                               const std::string& hostName) {
  if (const std::optional<Entry> entry = files.lookUp(folder, hostName)) {
    return Found{hostName, *entry};
  }
  std::vector<std::string> names;
  try {
    names = files.names(folder);
  } catch (const ServiceError& failure) {
    // A folder that may be searched and written but not listed: the name as
    // typed is all there is to go by. A folder that is gone, or a disk that
    // fails, is reported as before.
    if (failure.number != error::WriteProtected) throw;
    return std::nullopt;
  }
  for (const std::string& name : names) {
    if (!equalsIgnoringCase(name, hostName)) continue;
    if (const std::optional<Entry> entry = files.lookUp(folder, name)) return Found{name, *entry};
  }
  return std::nullopt;
}

FileName fileNameOrRaise(std::string_view cp437Name) {
  const FileName name = parseFileName(cp437Name);
  // A device is refused before anything is transferred.
  if (const int number = fileNameErrorNumber(name.kind)) throw ServiceError(number);
  return name;
}

// A name from outside must stand for one entry of the folder, never a path.
void raiseUnlessEntryName(const std::string& hostName) {
  if (hostName.empty() || hostName == "." || hostName == ".." ||
      hostName.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
    throw ServiceError(error::BadFileName);
  }
}

// Whether a listing shows the name: a regular file stands under it.
bool listedFile(FileSystem& files, const fs::path& folder, const std::string& hostName) {
  try {
    const std::optional<Entry> entry = files.lookUp(folder, hostName);
    return entry && entry->regularFile;
  } catch (const ServiceError&) {
    return false;  // what cannot be looked at is not listed
  }
}

}  // namespace

void PictureStore::write(std::string_view cp437Name, const std::vector<std::uint8_t>& bytes) {
  const std::string typed = hostFileName(fileNameOrRaise(cp437Name));
  // Replacing a file whose name differs only in case keeps its stored name.
  const std::optional<Found> old = findEntry(files_, directory, typed);
  if (old) {
    writeAs(old->name, old->entry, bytes);
  } else {
    writeAs(typed, std::nullopt, bytes);
  }
}

void PictureStore::writeHostFile(const std::string& hostName,
                                 const std::vector<std::uint8_t>& bytes) {
  raiseUnlessEntryName(hostName);
  writeAs(hostName, files_.lookUp(directory, hostName), bytes);
}

void PictureStore::writeAs(const std::string& hostName, const std::optional<Entry>& old,
                           const std::vector<std::uint8_t>& bytes) {
  std::optional<unsigned> permissions;
  if (old && old->regularFile) {
    // A picture nobody may write to was marked so that it stays as it is,
    // even though the directory would let a new file take its name.
    if ((old->permissions & 0222) == 0) throw ServiceError(error::WriteProtected);
    permissions = old->permissions;
  }

  files_.removeLeftovers(directory);
  const std::unique_ptr<NewFile> file = files_.create(directory, permissions);
  file->write(bytes);
  // The old picture is replaced only by one that is on the disk whole.
  file->sync();
  file->putInPlace(hostName);
  // The picture is complete and in place already; a host that cannot make the
  // new name last through a power cut costs nothing but that.
  files_.syncNames(directory);
}

std::optional<std::vector<std::uint8_t>> PictureStore::read(const fs::path& from,
                                                            std::string_view cp437Name,
                                                            std::size_t limit) {
  const std::optional<Found> found =
      findEntry(files_, from, hostFileName(fileNameOrRaise(cp437Name)));
  if (!found) return std::nullopt;
  return files_.read(from, found->name, limit);
}

std::optional<std::vector<std::uint8_t>> PictureStore::readHostFile(const std::string& hostName,
                                                                    std::size_t limit) {
  raiseUnlessEntryName(hostName);
  return files_.read(directory, hostName, limit);
}

bool PictureStore::exists(std::string_view cp437Name) {
  const FileName name = parseFileName(cp437Name);
  if (name.kind != FileNameKind::File) return false;
  try {
    const std::optional<Found> found = findEntry(files_, directory, hostFileName(name));
    return found && found->entry.regularFile;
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

  files_.removeLeftovers(directory);
  std::vector<ShortName> matches;
  for (const std::string& hostName : files_.names(directory)) {
    const std::optional<ShortName> name = asShortName(hostName);
    if (!name || !matcher.matches(*name)) continue;
    if (listedFile(files_, directory, hostName)) matches.push_back(*name);
  }
  if (matches.empty()) throw ServiceError(error::FileNotFound);
  std::sort(matches.begin(), matches.end(), listedBefore);

  std::vector<std::string> entries;
  for (const ShortName& name : matches) entries.push_back(listingEntry(name));
  return entries;
}

void PictureStore::removeLeftovers() {
  files_.removeLeftovers(directory);
}

}  // namespace korvik
