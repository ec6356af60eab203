#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvik::testing {

struct RunOptions {
  // Where the program runs; a fresh temporary directory when empty.
  std::filesystem::path directory;
  bool noColourAdapter = false;
  // The binary to run; the test build's korvik when empty.
  std::filesystem::path binary;
  // Run as the unprivileged user nobody when the tests run as root, so that
  // file permissions hold as they do for a user (root writes into read-only
  // directories). The directory must be open to that user.
  bool unprivileged = false;
  // Further command-line arguments, after the headless options.
  std::vector<std::string> arguments;
};

struct KorvikRun {
  int status = -1;
  std::vector<std::uint8_t> dump;
  std::vector<std::string> trace;
  std::string stderrText;
  std::filesystem::path directory;  // where it ran

  bool hasTrace(std::string_view line) const;
  // How many trace lines equal `line`.
  int countTrace(std::string_view line) const;
};

// Runs korvik headless with the key script (the syntax of --keys) and collects
// its dump, trace, standard error and exit status.
KorvikRun runKorvik(std::string_view keyScript, const RunOptions& options = {});

// A fresh, empty temporary directory, removed when the object goes.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace korvik::testing
