// The disk as a careless user or an unkind machine leaves it: a directory that
// may be written but not listed, and saves killed at any moment.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "e2e/editor_script.h"

namespace korvik::e2e {
namespace {

namespace fs = std::filesystem;

TEST(HostileDisk, ADirectoryThatCannotBeListedStillSavesAndFindsTheSidePicture) {
  // Mode 333: everyone may write and search it, nobody may list it.
  TemporaryDirectory directory;
  fs::permissions(directory.path(), fs::perms::owner_write | fs::perms::owner_exec |
                                        fs::perms::group_write | fs::perms::group_exec |
                                        fs::perms::others_write | fs::perms::others_exec);
  const RunOptions options{.directory = directory.path(), .unprivileged = true};
  Script script;
  script.enterAt(kProcCell).enterAt(208, 44).enterAt(kSaveWord).type("tea<ENTER>");
  const KorvikRun saved = runKorvik(script.branch().enterAt(kPrintWord).keys(), options);
  ASSERT_EQ(saved.status, 0) << saved.stderrText;
  for (const std::string& line : saved.trace)
    EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
  EXPECT_TRUE(saved.hasTrace("save tea.PIC"));
  fs::permissions(directory.path(), fs::perms::owner_all);
  EXPECT_EQ(testing::readFileBytes(directory.path() / "tea.PIC").size(), 16512u);
  // The print view shows the side picture found beside the program.
  EXPECT_GT(ScreenPicture(saved.dump).countSet(0, 0, 62, 199), 0);
}

// Starts korvik on the keys in a directory; returns its process id.
pid_t startKorvik(const fs::path& directory, const fs::path& keys) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(directory.c_str()) != 0) ::_exit(99);
    ::execl(KORVIK_BINARY, KORVIK_BINARY, "--headless", "--keys", keys.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(98);
  }
  return child;
}

// Starts korvik saving the same picture over and over and kills it after a
// random moment, many times: once korvik has started in it again, the
// directory holds the picture, whole (the old one or a new one), and nothing
// else, however often it happens. (A kill in the instant the finished file
// has a temporary name leaves that file until then.)
TEST(HostileDisk, SavesKilledAtAnyMomentLeaveNoDebris) {
  TemporaryDirectory directory;
  // Keys that stamp a symbol and save the screen `saves` times, in a file
  // beside the directory.
  const auto writeKeys = [&](int saves) {
    Script script;
    script.enterAt(kProcCell).enterAt(208, 44);
    for (int i = 0; i < saves; ++i) script.enterAt(kSaveWord).type("CHART<ENTER>");
    const fs::path keys = directory.path() / ".." /
                          (directory.path().filename().string() + std::to_string(saves) + ".keys");
    const std::string text = script.keys();
    testing::writeFileBytes(keys, std::vector<std::uint8_t>(text.begin(), text.end()));
    return keys;
  };
  const fs::path keys = writeKeys(40);
  // The kills fall within 60 ms after the moment a first save ends on this
  // machine now: a run with one save is timed first, in a directory of its
  // own. On a busy machine the program starts slowly, and moments fixed in
  // advance could all fall before its first save.
  using Clock = std::chrono::steady_clock;
  int firstSaveDone = 0;
  {
    TemporaryDirectory timing;
    const fs::path oneSave = writeKeys(1);
    const Clock::time_point start = Clock::now();
    const pid_t child = startKorvik(timing.path(), oneSave);
    ASSERT_GE(child, 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    firstSaveDone = static_cast<int>(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
    fs::remove(oneSave);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  // One save first, so that there is a picture however early the kills come.
  Script once;
  once.enterAt(kProcCell).enterAt(208, 44).enterAt(kSaveWord).type("CHART<ENTER>");
  ASSERT_EQ(runKorvik(once.keys(), {.directory = directory.path()}).status, 0);
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayMicroseconds(0, firstSaveDone + 60000);
  for (int run = 0; run < 40; ++run) {
    const pid_t child = startKorvik(directory.path(), keys);
    ASSERT_GE(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  ASSERT_EQ(runKorvik("", {.directory = directory.path()}).status, 0);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory.path())) {
    names.push_back(entry.path().filename().string());
  }
  fs::remove(keys);
  ASSERT_EQ(names, std::vector<std::string>{"CHART.PIC"});
  EXPECT_EQ(testing::readFileBytes(directory.path() / "CHART.PIC").size(), 16512u);
}

// The number of a process that has ended: it names no running process.
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Where korvik starts, and the folder it tidies: the current directory, or
// the folder of the picture it is asked to open.
struct StartUp {
  std::string label;
  std::string subfolder;  // of the run's directory, "" for itself
  std::vector<std::string> arguments;
};

class StartUpTest : public ::testing::TestWithParam<StartUp> {};

TEST_P(StartUpTest, RemovesLeftoversOfSavesWhoseProcessIsGone) {
  const StartUp& c = GetParam();
  TemporaryDirectory directory;
  const fs::path folder = directory.path() / c.subfolder;
  fs::create_directories(folder);
  const std::string gone = ".korvik-save-" + std::to_string(endedProcess()) + "-a1b2c3";
  // This test's own process runs on: a save of its could still be under way.
  const std::string running = ".korvik-save-" + std::to_string(::getpid()) + "-d4e5f6";
  testing::writeFileBytes(folder / gone, std::vector<std::uint8_t>(100, 1));
  testing::writeFileBytes(folder / running, std::vector<std::uint8_t>(100, 2));

  const KorvikRun run = runKorvik("", {.directory = directory.path(), .arguments = c.arguments});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_FALSE(fs::exists(folder / gone));
  EXPECT_TRUE(fs::exists(folder / running));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, StartUpTest,
    ::testing::Values(StartUp{"CurrentDirectory", "", {}},
                      StartUp{"OpenedPicturesFolder", "charts", {"charts/TEA.PIC"}}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace korvik::e2e
