#include "host/web/record_file_system.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/files/posix_file_system.h"
#include "platform/raster/service_error.h"

// The page's picture records (window.korvikPictures). Each call gives back
// 0 or the number of the disk error that stopped it.
// Without the page's store (71) the disk is not ready.
namespace {

// The names of the records, '\n' after each, into a buffer of malloc's.
EM_ASYNC_JS(int, korvik_records_names, (char** text, int* length), {
  try {
    const names = await window.korvikPictures.names();
    const joined = names.map(function(name) { return name + "\n"; }).join("");
    const size = lengthBytesUTF8(joined);
    const at = _malloc(size + 1);
    stringToUTF8(joined, at, size + 1);
    HEAP32[text >> 2] = at;
    HEAP32[length >> 2] = size;
    return 0;
  } catch (error) {
    return window.korvikPictures ? window.korvikPictures.errorNumber(error) : 71;
  }
});

EM_ASYNC_JS(int, korvik_records_has, (const char* name, int* found), {
  try {
    HEAP32[found >> 2] = (await window.korvikPictures.has(UTF8ToString(name))) ? 1 : 0;
    return 0;
  } catch (error) {
    return window.korvikPictures ? window.korvikPictures.errorNumber(error) : 71;
  }
});

// Up to `limit` bytes of the record into a buffer of malloc's; -1 as the
// length when there is no such record.
EM_ASYNC_JS(int, korvik_records_read,
            (const char* name, int limit, unsigned char** bytes, int* length), {
              try {
                const data = await window.korvikPictures.get(UTF8ToString(name));
                if (!data) {
                  HEAP32[length >> 2] = -1;
                  return 0;
                }
                const size = Math.min(data.length, limit);
                const at = _malloc(Math.max(size, 1));
                HEAPU8.set(data.subarray(0, size), at);
                HEAP32[bytes >> 2] = at;
                HEAP32[length >> 2] = size;
                return 0;
              } catch (error) {
                return window.korvikPictures ? window.korvikPictures.errorNumber(error) : 71;
              }
            });

EM_ASYNC_JS(int, korvik_records_put, (const char* name, const unsigned char* bytes, int length), {
  try {
    await window.korvikPictures.put(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length));
    return 0;
  } catch (error) {
    return window.korvikPictures ? window.korvikPictures.errorNumber(error) : 71;
  }
});

}  // namespace

namespace korvik {
namespace {

void raiseIfFailed(int status) {
  if (status != 0) throw ServiceError(status);
}

// A picture being written: its bytes in memory until they become a record.
class NewRecord final : public NewFile {
 public:
  void write(const std::vector<std::uint8_t>& bytes) override {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  // The record's transaction writes it to the disk before it completes.
  void sync() override {}
  void putInPlace(const std::string& name) override {
    raiseIfFailed(korvik_records_put(name.c_str(), bytes_.data(), static_cast<int>(bytes_.size())));
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

bool RecordFileSystem::isPictureFolder(const std::filesystem::path& folder) const {
  return folder.lexically_normal() == pictureFolder_.lexically_normal();
}

std::vector<std::string> RecordFileSystem::names(const std::filesystem::path& folder) {
  if (!isPictureFolder(folder)) return posixFileSystem().names(folder);
  char* text = nullptr;
  int length = 0;
  raiseIfFailed(korvik_records_names(&text, &length));
  std::vector<std::string> names;
  const std::string_view all(text, static_cast<std::size_t>(length));
  for (std::size_t start = 0; start < all.size();) {
    const std::size_t end = all.find('\n', start);
    names.emplace_back(all.substr(start, end - start));
    start = end + 1;
  }
  std::free(text);
  // Sorted by their bytes, as every file system of the port gives them.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<Entry> RecordFileSystem::lookUp(const std::filesystem::path& folder,
                                              const std::string& name) {
  if (!isPictureFolder(folder)) return posixFileSystem().lookUp(folder, name);
  int found = 0;
  raiseIfFailed(korvik_records_has(name.c_str(), &found));
  if (!found) return std::nullopt;
  return Entry{.regularFile = true, .permissions = 0644};
}

std::optional<std::vector<std::uint8_t>> RecordFileSystem::read(const std::filesystem::path& folder,
                                                                const std::string& name,
                                                                std::size_t limit) {
  if (!isPictureFolder(folder)) return posixFileSystem().read(folder, name, limit);
  unsigned char* bytes = nullptr;
  int length = 0;
  const int largest = 1 << 30;
  raiseIfFailed(korvik_records_read(
      name.c_str(), limit < static_cast<std::size_t>(largest) ? static_cast<int>(limit) : largest,
      &bytes, &length));
  if (length < 0) return std::nullopt;
  std::vector<std::uint8_t> read(bytes, bytes + length);
  std::free(bytes);
  return read;
}

std::unique_ptr<NewFile> RecordFileSystem::create(const std::filesystem::path& folder,
                                                  std::optional<unsigned> permissions) {
  if (!isPictureFolder(folder)) return posixFileSystem().create(folder, permissions);
  return std::make_unique<NewRecord>();
}

void RecordFileSystem::syncNames(const std::filesystem::path& folder) {
  if (!isPictureFolder(folder)) posixFileSystem().syncNames(folder);
}

void RecordFileSystem::removeLeftovers(const std::filesystem::path& folder) {
  if (!isPictureFolder(folder)) posixFileSystem().removeLeftovers(folder);
}

}  // namespace korvik
