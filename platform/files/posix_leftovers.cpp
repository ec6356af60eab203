#include "platform/files/posix_leftovers.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <string_view>

namespace korvik::posix_files {
namespace {

constexpr std::string_view kTemporaryPrefix = ".korvik-save-";
// A save takes a fraction of a second; a temporary file last written longer
// ago than this is no save in progress, whoever carries its number now.
constexpr std::chrono::seconds kNoSaveTakesThisLong{10 * 60};

bool processGone(long pid) {
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// The process number a temporary name carries after the prefix; 0 when the
// name carries none.
long ownerOf(std::string_view rest) {
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return 0;
  long pid = 0;
  const auto [end, problem] = std::from_chars(rest.data(), rest.data() + dash, pid);
  return problem == std::errc{} && end == rest.data() + dash ? pid : 0;
}

bool olderThanAnySave(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return false;
  const auto written = std::chrono::system_clock::from_time_t(status.st_mtime);
  return std::chrono::system_clock::now() - written > kNoSaveTakesThisLong;
}

}  // namespace

std::string temporaryNamePattern() {
  return std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-XXXXXX";
}

bool isLeftover(const std::filesystem::path& folder, const std::string& name) {
  if (name.rfind(kTemporaryPrefix, 0) != 0) return false;
  return processGone(ownerOf(std::string_view(name).substr(kTemporaryPrefix.size()))) ||
         olderThanAnySave(folder / name);
}

}  // namespace korvik::posix_files
