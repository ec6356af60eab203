#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/files/file_system.h"

namespace korvik {

// The files of the program in a web page. The picture folder is served from
// the page's IndexedDB records (site/pictures.js), one record a picture,
// read at the moment it is asked for, so that a picture saved in another tab
// is seen at once. A new file is kept in memory until it is put in place,
// which is one transaction: the picture counts as written only once that
// transaction has completed, and one that fails leaves the old record whole.
// Every other folder (the side picture built into the page) is the
// browser's in-memory file system. Each call waits for the page with the
// engine suspended, so keys and drawing go on meanwhile; every wait ends.
class RecordFileSystem final : public FileSystem {
 public:
  explicit RecordFileSystem(std::filesystem::path pictureFolder)
      : pictureFolder_(std::move(pictureFolder)) {}

  std::vector<std::string> names(const std::filesystem::path& folder) override;
  std::optional<Entry> lookUp(const std::filesystem::path& folder,
                              const std::string& name) override;
  std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& folder,
                                                const std::string& name,
                                                std::size_t limit) override;
  std::unique_ptr<NewFile> create(const std::filesystem::path& folder,
                                  std::optional<unsigned> permissions) override;
  // A record is on the disk when its transaction completes: nothing to sync.
  void syncNames(const std::filesystem::path& folder) override;
  // A record exists only once complete: nothing is ever left over.
  void removeLeftovers(const std::filesystem::path& folder) override;

 private:
  bool isPictureFolder(const std::filesystem::path& folder) const;

  std::filesystem::path pictureFolder_;
};

}  // namespace korvik
