#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/files/file_system.h"

// The host's own file system through POSIX calls, each failure raised as the
// service error that the disks of that era would have given.
//
// A new file is made without a name (O_TMPFILE) where the file system allows,
// so that a program killed while writing it leaves nothing behind. Elsewhere,
// and for the instant between giving the finished file a name and renaming it
// over the target, it is a hidden file named ".korvik-save-PID-XXXXXX" after
// the writing process. removeLeftovers removes such a file once that process
// is no longer running, or once it was last written more than ten minutes ago
// (a save takes a fraction of a second, so it is then no save in progress,
// even when another process has come to carry the number).
namespace korvik::posix_files {

// Raises the service error for an errno value.
[[noreturn]] void raiseHostFailure(int hostError);

// What a save does when the host refused it a nameless file with
// `hostError`: it goes on with a named temporary file where the refusal
// says only that the file system has no nameless files, and raises the
// failure otherwise.
std::unique_ptr<NewFile> createNamedInstead(const std::filesystem::path& folder,
                                            std::optional<unsigned> permissions, int hostError);

class PosixFileSystem final : public FileSystem {
 public:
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
};

}  // namespace korvik::posix_files

namespace korvik {

// The host's file system, shared by every machine that is given no other.
FileSystem& posixFileSystem();

}  // namespace korvik
