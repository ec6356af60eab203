#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvik::pic {

// The first `limit` bytes of a regular file (all of a shorter one), or the
// reason it cannot be read in `problem`. A pipe, socket or device is refused
// at once, without waiting for anything to come through it.
struct FileBytes {
  std::vector<std::uint8_t> bytes;
  // The whole file's size, which may be more than was read.
  std::uintmax_t size = 0;
  std::string problem;
  bool ok() const { return problem.empty(); }
};
FileBytes readFileStart(const std::filesystem::path& path, std::size_t limit);

}  // namespace korvik::pic
