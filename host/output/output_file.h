#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvik {

// A file the runner or korvik-pic writes (dump, trace, snapshot, image) the
// way SAVE writes a picture: into a new file beside the target, which takes
// the target's name, and an old file's permissions, only once it is complete.
// A file marked read-only (no write permission for anyone) is not replaced. A
// terminal or character device (/dev/null) is written as it goes, and so is
// a pipe that a program reads from; one that nobody reads, a socket or a disk
// is refused at once. A file that cannot be written leaves the target as it
// was and says why.
class OutputFile {
 public:
  explicit OutputFile(std::filesystem::path target);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(std::string_view bytes);
  // Puts the complete file in place; false (and problem() says why) when
  // anything on the way failed.
  bool commit();
  const std::string& problem() const { return problem_; }

 private:
  // For a target that is no regular file: written where it stands.
  void openInPlace();
  void fail(const std::string& what, int hostError);

  std::filesystem::path target_;
  std::string temporary_;
  int fd_ = -1;
  std::string problem_;
};

// Writes the whole of `bytes` to `target` through an OutputFile.
bool writeOutputFile(const std::filesystem::path& target, std::string_view bytes,
                     std::string& problem);
bool writeOutputFile(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                     std::string& problem);

}  // namespace korvik
