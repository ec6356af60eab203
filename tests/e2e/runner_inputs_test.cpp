// The headless runner's own inputs and outputs handled as SAVE handles a
// picture: key scripts of any size or kind read as a stream, and dumps,
// traces and snapshots written whole or not at all, with a status that says so.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/korvik_run.h"

namespace korvik::e2e {
namespace {

namespace fs = std::filesystem;
using testing::readFileBytes;
using testing::TemporaryDirectory;

struct Outcome {
  int status = -1;
  std::string errors;
};

// Runs the service driver with the shell words given after it; `timeout` ends
// a run that hangs, as the faults this guards against did.
Outcome runWith(const std::string& arguments, const fs::path& work, int timeoutSeconds = 60) {
  const std::string command = "cd '" + work.string() + "' && timeout " +
                              std::to_string(timeoutSeconds) +
                              " '" KORVIK_SERVICE_DRIVER "' --headless " + arguments + " 2>'" +
                              (work / "stderr").string() + "'";
  const int raw = std::system(command.c_str());
  Outcome outcome;
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream errors(work / "stderr");
  outcome.errors.assign(std::istreambuf_iterator<char>(errors), {});
  return outcome;
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(RunnerInputs, ALongLineOfNamedKeysIsReadInOnePass) {
  // Half a million named keys on one line, then a fault at its very end: the
  // whole line is checked before anything runs, in about a second. Read from
  // every '<' to the end of the line, as it once was, it took half a minute.
  TemporaryDirectory work;
  std::string script;
  for (int i = 0; i < 500000; ++i) script += "<UP>";
  script += "<WHAT>";
  writeText(work.path() / "keys", script);
  const Outcome outcome = runWith("--keys keys --dump dump", work.path(), 15);
  EXPECT_EQ(outcome.status, 2) << outcome.errors;
  EXPECT_NE(outcome.errors.find("keys:1:2000001: unknown key name <WHAT>"), std::string::npos)
      << outcome.errors;
  EXPECT_FALSE(fs::exists(work.path() / "dump"));
}

struct BadScript {
  const char* name;
  const char* keysArgument;
  const char* message;
};

void PrintTo(const BadScript& c, std::ostream* out) {
  *out << c.name;
}

class UnreadableScript : public ::testing::TestWithParam<BadScript> {};

TEST_P(UnreadableScript, IsStatusTwoWithAMessage) {
  const BadScript& c = GetParam();
  TemporaryDirectory work;
  fs::create_directory(work.path() / "adir");
  const Outcome outcome =
      runWith(std::string("--keys ") + c.keysArgument + " --dump dump --trace trace", work.path());
  EXPECT_EQ(outcome.status, 2) << outcome.errors;
  EXPECT_NE(outcome.errors.find(c.message), std::string::npos) << outcome.errors;
  EXPECT_FALSE(fs::exists(work.path() / "dump"));
  EXPECT_FALSE(fs::exists(work.path() / "trace"));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, UnreadableScript,
    ::testing::Values(BadScript{"directory", "adir", "cannot read the key script adir"},
                      BadScript{"missing", "nothere", "cannot read the key script nothere"},
                      // An endless stream of NUL bytes: the first one is no key.
                      BadScript{"endless_zeros", "/dev/zero", "/dev/zero:1:1: character U+0000"}),
    [](const ::testing::TestParamInfo<BadScript>& info) { return std::string(info.param.name); });

TEST(RunnerInputs, AStreamIsPlayedAsItComesAndStopsAtItsFault) {
  // From a pipe there is no reading ahead: the keys before the fault are
  // played, then the run stops with status 2 and writes nothing.
  TemporaryDirectory work;
  const std::string command = "cd '" + work.path().string() +
                              "' && printf 'gAB\\n<NOPE>' | timeout 60 '" KORVIK_SERVICE_DRIVER
                              "' --headless --keys - --dump dump --trace trace 2>stderr";
  const int raw = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
  std::ifstream errors(work.path() / "stderr");
  const std::string text(std::istreambuf_iterator<char>(errors), {});
  EXPECT_NE(text.find("-:2:1: unknown key name <NOPE>"), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(work.path() / "dump"));
  EXPECT_FALSE(fs::exists(work.path() / "trace"));
}

struct BadOutput {
  const char* name;
  const char* arguments;
  const char* message;
};

void PrintTo(const BadOutput& c, std::ostream* out) {
  *out << c.name;
}

class UnwritableOutput : public ::testing::TestWithParam<BadOutput> {};

TEST_P(UnwritableOutput, IsStatusThreeAndTheOtherOutputsAreStillWritten) {
  const BadOutput& c = GetParam();
  TemporaryDirectory work;
  writeText(work.path() / "keys", "g<SNAP:snap>x");
  writeText(work.path() / "keys2", "g<SNAP:gone/snap>x");
  const Outcome outcome = runWith(c.arguments, work.path());
  EXPECT_EQ(outcome.status, 3) << outcome.errors;
  EXPECT_NE(outcome.errors.find(c.message), std::string::npos) << outcome.errors;
  // Whatever could be written is there and whole; nothing half-written.
  for (const auto& entry : fs::directory_iterator(work.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".korvik-"), std::string::npos) << name;
    // The snapshot of the graphics screen; the dump is of the text screen
    // that "x" switches to.
    if (name == "snap") {
      EXPECT_EQ(fs::file_size(entry.path()), 16512u);
    }
    if (name == "dump" || name == "trace") {
      EXPECT_GT(fs::file_size(entry.path()), 0u) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, UnwritableOutput,
    ::testing::Values(
        BadOutput{"dump_in_missing_directory", "--keys keys --dump gone/dump --trace trace",
                  "cannot write the dump gone/dump"},
        BadOutput{"dump_on_full_disk", "--keys keys --dump /dev/full --trace trace",
                  "cannot write the dump /dev/full"},
        BadOutput{"trace_in_missing_directory", "--keys keys --dump dump --trace gone/trace",
                  "cannot write the trace gone/trace"},
        BadOutput{"snapshot_in_missing_directory", "--keys keys2 --dump dump --trace trace",
                  "cannot write the snapshot gone/snap"}),
    [](const ::testing::TestParamInfo<BadOutput>& info) { return std::string(info.param.name); });

struct RefusedTarget {
  const char* name;
  const char* arguments;
  const char* message;
};

void PrintTo(const RefusedTarget& c, std::ostream* out) {
  *out << c.name;
}

class RefusedOutput : public ::testing::TestWithParam<RefusedTarget> {};

TEST_P(RefusedOutput, IsStatusThreeAtOnceAndLeavesTheTargetAsItWas) {
  // "fifo" is a named pipe that nobody reads from: opening it to write would
  // wait for a reader for ever. "locked" is a file nobody may write to.
  const RefusedTarget& c = GetParam();
  TemporaryDirectory work;
  writeText(work.path() / "keys", "gx");
  writeText(work.path() / "keys1", "g<SNAP:fifo>x");
  writeText(work.path() / "keys2", "g<SNAP:locked>x");
  ASSERT_EQ(::mkfifo((work.path() / "fifo").c_str(), 0644), 0);
  // "socket" is a socket that a program listens on.
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (work.path() / "socket").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  writeText(work.path() / "locked", "old");
  fs::permissions(work.path() / "locked",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // A run that waits on the pipe is ended after a few seconds (status 124).
  const Outcome outcome = runWith(c.arguments, work.path(), 3);
  EXPECT_EQ(outcome.status, 3) << outcome.errors;
  EXPECT_NE(outcome.errors.find(c.message), std::string::npos) << outcome.errors;
  EXPECT_TRUE(fs::is_fifo(work.path() / "fifo"));
  EXPECT_EQ(readFileBytes(work.path() / "locked"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(fs::status(work.path() / "locked").permissions(),
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(fs::is_socket(work.path() / "socket"));
  ::close(listening);
  // The other outputs are written all the same.
  EXPECT_GT(fs::file_size(work.path() / "other"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, RefusedOutput,
    ::testing::Values(
        RefusedTarget{
            "dump_into_a_pipe", "--keys keys --dump fifo --trace other",
            "cannot write the dump fifo: cannot write fifo: no program reads from the pipe"},
        RefusedTarget{
            "trace_into_a_pipe", "--keys keys --dump other --trace fifo",
            "cannot write the trace fifo: cannot write fifo: no program reads from the pipe"},
        RefusedTarget{
            "snapshot_into_a_pipe", "--keys keys1 --dump other",
            "cannot write the snapshot fifo: cannot write fifo: no program reads from the pipe"},
        RefusedTarget{"dump_onto_a_socket", "--keys keys --dump socket --trace other",
                      "cannot write the dump socket: cannot write socket: it is not a file, a "
                      "terminal or a pipe"},
        RefusedTarget{"dump_over_a_read_only_file", "--keys keys --dump locked --trace other",
                      "cannot write the dump locked: cannot replace locked, which is read-only"},
        RefusedTarget{"trace_over_a_read_only_file", "--keys keys --dump other --trace locked",
                      "cannot write the trace locked: cannot replace locked, which is read-only"},
        RefusedTarget{
            "snapshot_over_a_read_only_file", "--keys keys2 --dump other",
            "cannot write the snapshot locked: cannot replace locked, which is read-only"}),
    [](const ::testing::TestParamInfo<RefusedTarget>& info) {
      return std::string(info.param.name);
    });

TEST(RunnerInputs, AReplacedOutputKeepsItsPermissions) {
  // A dump that takes the place of a file keeps the file's permissions, as
  // SAVE does; a new one gets what the umask leaves of rw-rw-rw-.
  TemporaryDirectory work;
  writeText(work.path() / "keys", "g");
  writeText(work.path() / "private", "old");
  const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
  fs::permissions(work.path() / "private", ownerOnly);
  const Outcome outcome = runWith("--keys keys --dump private --trace fresh", work.path());
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  EXPECT_EQ(fs::file_size(work.path() / "private"), 16512u);
  EXPECT_EQ(fs::status(work.path() / "private").permissions(), ownerOnly);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(static_cast<unsigned>(fs::status(work.path() / "fresh").permissions()),
            0666u & ~static_cast<unsigned>(mask));
}

TEST(RunnerInputs, ADumpReplacesAFileOnlyWhenComplete) {
  // The dump on the text screen is a JSON document: it replaces the old
  // picture whole, never a part of it.
  TemporaryDirectory work;
  writeText(work.path() / "keys", "t");
  std::vector<std::uint8_t> picture(16512, 0x55);
  testing::writeFileBytes(work.path() / "X.PIC", picture);
  const Outcome outcome = runWith("--keys keys --dump X.PIC --trace T.PIC", work.path());
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  const std::vector<std::uint8_t> dump = readFileBytes(work.path() / "X.PIC");
  const std::string json(dump.begin(), dump.end());
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(json.substr(json.size() - 2), "}\n");
  const std::vector<std::uint8_t> trace = readFileBytes(work.path() / "T.PIC");
  EXPECT_EQ(std::string(trace.begin(), trace.end()), "mode text40\n");
}

}  // namespace
}  // namespace korvik::e2e
