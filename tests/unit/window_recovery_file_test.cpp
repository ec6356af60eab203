/*
 * Tests where the window stores a recovery picture and how it writes one. recoveryDirectory is
 * derived from XDG_STATE_HOME or HOME, which ScopedVariable sets for a single case and then puts
 * back. writeRecoveryPicture takes the first free RECOVnnn.PIC number, leaves existing files
 * untouched and creates missing folders. It also keeps separate files when twelve forked processes
 * write at once. shellQuoted makes a path safe to paste into a shell.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/window/recovery_file.h"
#include "picture/picture_file.h"
#include "support/korvik_run.h"

namespace korvik {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or removes it, for nothing) for one test.
class ScopedVariable {
 public:
  // The old value is copied into a std::string before setenv or unsetenv runs, because either may
  // invalidate the pointer that getenv returned.
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Restores the value that was there before, or removes the variable if it was unset, so cases do
  // not leak into each other.
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // Copying is deleted because two copies would each restore the variable in their destructors.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A whole screen with every byte equal to value, so a written file can be traced back to its
// writer.
PictureBuffer screenFilledWith(std::uint8_t value) {
  PictureBuffer screen{};
  screen.fill(value);
  return screen;
}

struct FolderCase {
  std::optional<std::string> stateHome;
  std::optional<std::string> home;
  std::optional<std::string> expected;
};

// An absolute XDG_STATE_HOME gets /korvik appended. Otherwise an absolute HOME gives
// HOME/.local/state/korvik, and if neither is usable there is no folder.
TEST(RecoveryDirectory, FollowsXdgStateHomeThenHome) {
  const std::vector<FolderCase> cases = {
      {"/state", "/home/ann", "/state/korvik"},
      {std::nullopt, "/home/ann", "/home/ann/.local/state/korvik"},
      // A relative XDG path counts as not set.
      {"state", "/home/ann", "/home/ann/.local/state/korvik"},
      {"", "/home/ann", "/home/ann/.local/state/korvik"},
      {"state", std::nullopt, std::nullopt},
      {std::nullopt, "relative/home", std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt},
  };
  for (const FolderCase& c : cases) {
    // Both variables are set or removed for each case, so an unset in the table really means
    // unset, not left over from the previous case.
    const ScopedVariable state("XDG_STATE_HOME", c.stateHome);
    const ScopedVariable home("HOME", c.home);
    const std::optional<fs::path> directory = recoveryDirectory();
    const std::optional<std::string> got =
        directory ? std::optional<std::string>(directory->string()) : std::nullopt;
    EXPECT_EQ(got, c.expected) << "XDG_STATE_HOME=" << c.stateHome.value_or("(unset)")
                               << " HOME=" << c.home.value_or("(unset)");
  }
}

TEST(RecoveryPicture, TakesTheFirstFreeNumberAndLeavesOthersAlone) {
  const testing::TemporaryDirectory temporary;
  const fs::path directory = temporary.path() / "korvik";
  fs::create_directories(directory);
  // The existing RECOV001.PIC must be skipped and must keep its contents.
  std::ofstream(directory / "RECOV001.PIC") << "someone else's";
  std::string problem;
  const auto written = writeRecoveryPicture(directory, screenFilledWith(0x55), problem);
  ASSERT_TRUE(written.has_value()) << problem;
  EXPECT_EQ(written->filename(), "RECOV002.PIC");
  EXPECT_EQ(testing::readFileBytes(*written), encodePictureFile(screenFilledWith(0x55)));
  std::ifstream first(directory / "RECOV001.PIC");
  std::string kept;
  std::getline(first, kept);
  EXPECT_EQ(kept, "someone else's");
  // Nothing else is left in the folder: no hidden file of the writing.
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 2);
}

TEST(RecoveryPicture, ProgramsEndingTogetherEachKeepTheirOwn) {
  const testing::TemporaryDirectory temporary;
  // This folder does not exist yet, so each child must also create it while the others do the
  // same.
  const fs::path directory = temporary.path() / "state" / "korvik";
  constexpr int kPrograms = 12;
  std::vector<pid_t> children;
  for (int i = 0; i < kPrograms; ++i) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string problem;
      const auto written =
          writeRecoveryPicture(directory, screenFilledWith(static_cast<std::uint8_t>(i)), problem);
      ::_exit(written ? 0 : 1);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<std::uint8_t> drawings;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(directory)) {
    ++files;
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.rfind("RECOV", 0), 0u) << name;
    const auto bytes = testing::readFileBytes(entry.path());
    ASSERT_EQ(bytes.size(), 16512u) << name;
    // Each child filled its screen with a different value. Twelve distinct values at byte 7 across
    // twelve files show that no child's file was overwritten by another.
    drawings.insert(bytes[7]);
  }
  EXPECT_EQ(files, kPrograms);
  EXPECT_EQ(drawings.size(), static_cast<std::size_t>(kPrograms));
}

TEST(RecoveryPicture, AFolderThatCannotBeMadeIsAProblem) {
  const testing::TemporaryDirectory temporary;
  std::ofstream(temporary.path() / "file") << "not a folder";
  std::string problem;
  EXPECT_FALSE(
      writeRecoveryPicture(temporary.path() / "file" / "korvik", screenFilledWith(0), problem));
  EXPECT_FALSE(problem.empty());
}

// Paths with no characters a shell would split are left bare. Otherwise the path is wrapped in
// single quotes, and each embedded quote becomes the four characters '\''.
TEST(ShellQuoted, QuotesWhatAShellWouldSplit) {
  EXPECT_EQ(shellQuoted("/home/ann/.local/state/korvik/RECOV001.PIC"),
            "/home/ann/.local/state/korvik/RECOV001.PIC");
  EXPECT_EQ(shellQuoted("/home/my files/RECOV001.PIC"), "'/home/my files/RECOV001.PIC'");
  EXPECT_EQ(shellQuoted("/home/ann's/RECOV001.PIC"), "'/home/ann'\\''s/RECOV001.PIC'");
}

}  // namespace
}  // namespace korvik
