#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/files/posix_file_system.h"

namespace korvik::testing {

// Failures of the host file system made to order, so that a full or
// write-protected disk can be shown without one.

enum class DiskOperation {
  Create,    // making the new file of a save
  Nameless,  // the host's answer when asked for a nameless new file
  Write,     // writing its bytes
  Sync,      // making them last through a power cut
  Rename,    // putting the finished file in place
  Read,      // reading a file
  List,      // reading the folder's names
};

struct DiskFault {
  DiskOperation operation = DiskOperation::Write;
  int hostError = 0;  // an errno value
  // For Write: how many bytes of the save get through before it strikes.
  std::size_t bytesBefore = 0;
};

// The host's own file system with the faults that are waiting, consulted at
// each call. A fault strikes once, at the first call of its operation, as the
// host would fail with its errno, and is then gone.
class FaultyFiles final : public FileSystem {
 public:
  void inject(const DiskFault& fault) { pending_.push_back(fault); }

  // The folder's names at the moment the last new file was synced, before it
  // was put in place.
  std::vector<std::string> namesWhileSaving;

  std::vector<std::string> names(const std::filesystem::path& folder) override;
  std::optional<Entry> lookUp(const std::filesystem::path& folder,
                              const std::string& name) override;
  std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& folder,
                                                const std::string& name,
                                                std::size_t limit) override;
  std::unique_ptr<NewFile> create(const std::filesystem::path& folder,
                                  std::optional<unsigned> permissions) override;
  void syncNames(const std::filesystem::path& folder) override;
  void removeLeftovers(const std::filesystem::path& folder) override;

  // The errno the operation fails with now (the fault is then gone), or 0.
  int take(DiskOperation operation);
  // For a write of `size` bytes: how many go through before the fault
  // strikes with the errno it returns, or all of them and 0.
  std::size_t allowWrite(std::size_t size, int& hostError);
  // The file system under the faults.
  posix_files::PosixFileSystem& host() { return host_; }

 private:
  // The first fault of the operation waiting, or end().
  std::vector<DiskFault>::iterator pending(DiskOperation operation);

  posix_files::PosixFileSystem host_;
  std::vector<DiskFault> pending_;
};

}  // namespace korvik::testing
