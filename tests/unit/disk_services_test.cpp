/*
 * Tests the picture-file services against a real temporary directory: saving the graphics screen,
 * loading it back, checking whether a file exists, loading a program picture, and listing names
 * that match a pattern. Each test gets a fresh directory that the machine is pointed at, a
 * graphics screen and an empty trace. A fault-injecting file layer makes host calls fail with
 * chosen errno values, and errorOf reports the number a call raised, or 0 when it raised none. The
 * tests check the raised number, the screen, the directory contents and the trace.
 */
#include "platform/machine/disk_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/machine/host.h"
#include "platform/machine/machine.h"
#include "platform/machine/screen_services.h"
#include "platform/raster/service_error.h"
#include "support/error_of.h"
#include "support/faulty_files.h"
#include "support/screen_picture.h"

namespace korvik {
namespace {

namespace fs = std::filesystem;
using testing::DiskOperation;

// Keeps the trace; nothing else of a host matters to the disk services.
class RecordingHost : public Host {
 public:
  // Holds every event the services report, in order: a request such as "save X.PIC", followed by
  // "error N" when it fails.
  std::vector<std::string> traces;

  KeyString pollKey(const Display&) override { return {}; }
  double clockSeconds() override { return now_; }
  // Sleeping just moves the clock forward, so clockSeconds afterwards returns the time that was
  // asked for, without waiting.
  void sleepUntil(const Display&, double seconds) override { now_ = seconds; }
  void startTone(int, double) override {}
  void stopTone() override {}
  bool hasColourDisplay() override { return true; }
  void trace(std::string_view event) override { traces.emplace_back(event); }
  // Throws rather than exiting, so an ended program unwinds back into the test.
  [[noreturn]] void endProgram(const Display&, ExitStatus status) override {
    throw ProgramEnded{status};
  }

 private:
  double now_ = 0;
};

using Bytes = std::vector<std::uint8_t>;

std::uint8_t screenByte(std::size_t i) {
  // Always below 253, so it fits a byte. Since gcd(13, 253) = 1, the values repeat only every 253
  // positions: i = 0 gives 5, i = 1 gives 18, i = 20 gives 265 % 253 = 12. A copy that is shifted
  // or cut short therefore fails the byte-by-byte checks.
  return static_cast<std::uint8_t>((i * 13 + 5) % 253);
}

Bytes readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A picture file built by hand: the header, `dataBytes` bytes of screenByte,
// nothing after them.
Bytes handMadePicture(std::size_t dataBytes) {
  // The same seven header bytes that a save writes, as SaveWritesTheWholeScreenAsAPictureFile
  // checks.
  Bytes file = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40};
  for (std::size_t i = 0; i < dataBytes; ++i) file.push_back(screenByte(i));
  return file;
}

// What LOAD does: the picture read and checked whole, then placed.
void loadScreenImage(Machine& machine, std::string_view fileName) {
  // Nothing is placed unless readScreenImage returns, so a refused file leaves the screen
  // untouched, which LoadOfAFileThatFailsLeavesTheScreenAsItWas relies on.
  placeScreenImage(machine, readScreenImage(machine, fileName));
}

using testing::errorOf;

class DiskServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "korvik-disk-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer itself, so pattern ends up holding the created
    // path. If it fails, the ASSERT ends SetUp before dir_ is set.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    setGraphicsMode(machine());
    machine().pictures.directory = dir_;
    host_.traces.clear();
  }

  void TearDown() override {
    // Some tests strip write permission from the directory, and remove_all could not delete its
    // entries without it.
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }

  std::array<std::uint8_t, kBufferBytes>& screen() { return machine().display.graphics.buffer; }

  void fillScreenWithPattern() {
    for (std::size_t i = 0; i < screen().size(); ++i) screen()[i] = screenByte(i);
  }

  // Sorted so that tests can compare whole lists regardless of the order the directory hands back.
  std::vector<std::string> directoryNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string textRow(int row) const {
    // Reads columns 1 to 80 of a text row as drawn on the graphics screen, so the listing tests
    // see what was actually rendered.
    return testing::ScreenPicture(machine().display.graphics).textAt(row, 1, 80);
  }

  Machine& machine() { return machine_; }
  const Machine& machine() const { return machine_; }

  // Declared before machine_ because members are built in declaration order, and machine_ is given
  // references to host_ and files_ when it is built.
  RecordingHost host_;
  testing::FaultyFiles files_;
  Machine machine_{host_, files_};
  fs::path dir_;
};

TEST_F(DiskServicesTest, SaveWritesTheWholeScreenAsAPictureFile) {
  fillScreenWithPattern();
  saveScreenImage(machine(), "CHART.PIC");

  const Bytes file = readBytes(dir_ / "CHART.PIC");
  // 7 header bytes plus 16384 screen bytes end at offset 16390, so 16391 is the first byte after
  // the data, and 121 more bytes bring the file to 16512.
  ASSERT_EQ(file.size(), 16512u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 7),
            (Bytes{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}));
  for (std::size_t i = 0; i < 16384; ++i) ASSERT_EQ(file[7 + i], screenByte(i)) << i;
  EXPECT_EQ(file[16391], 0x1A);
  EXPECT_EQ(directoryNames(), std::vector<std::string>{"CHART.PIC"});
  EXPECT_EQ(host_.traces, std::vector<std::string>{"save CHART.PIC"});
}

TEST_F(DiskServicesTest, SaveReplacesALongerFileCompletelyAndKeepsItsPermissions) {
  // Starts from 20000 bytes, longer than a save writes, so an exact 16512 afterwards shows that no
  // old tail survived.
  writeBytes(dir_ / "CHART.PIC", Bytes(20000, 0x77));
  fs::permissions(dir_ / "CHART.PIC",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fillScreenWithPattern();
  saveScreenImage(machine(), "CHART.PIC");

  const Bytes file = readBytes(dir_ / "CHART.PIC");
  ASSERT_EQ(file.size(), 16512u);
  EXPECT_EQ(file[7], screenByte(0));
  // Masked with perms::all so only the permission bits are compared.
  EXPECT_EQ(fs::status(dir_ / "CHART.PIC").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(DiskServicesTest, SaveReplacesAFileNamedInAnotherCaseKeepingItsStoredName) {
  writeBytes(dir_ / "CHART.PIC", Bytes(300, 0x77));
  fillScreenWithPattern();
  // Only the case differs from the stored CHART.PIC. A single entry afterwards shows the existing
  // file was overwritten under its stored name, not joined by a second one.
  saveScreenImage(machine(), "chart.PIC");

  EXPECT_EQ(directoryNames(), std::vector<std::string>{"CHART.PIC"});
  EXPECT_EQ(readBytes(dir_ / "CHART.PIC").size(), 16512u);
}

TEST_F(DiskServicesTest, LoadFindsAFileNamedInAnotherCase) {
  writeBytes(dir_ / "CHART.PIC", handMadePicture(16384));
  screen().fill(0);
  loadScreenImage(machine(), "chart.PIC");

  for (std::size_t i = 0; i < 16384; ++i) ASSERT_EQ(screen()[i], screenByte(i)) << i;
  EXPECT_EQ(machine().display.mode, DisplayMode::Graphics);
  // The trace keeps the name as typed, not the stored name that was found.
  EXPECT_EQ(host_.traces, std::vector<std::string>{"load chart.PIC"});
}

TEST_F(DiskServicesTest, SaveThenLoadGivesBackEveryByte) {
  fillScreenWithPattern();
  saveScreenImage(machine(), "ROUND.PIC");
  screen().fill(0);
  loadScreenImage(machine(), "ROUND.PIC");
  for (std::size_t i = 0; i < 16384; ++i) ASSERT_EQ(screen()[i], screenByte(i)) << i;
}

TEST_F(DiskServicesTest, LoadOfAMissingFileIs53) {
  EXPECT_EQ(errorOf([this] { loadScreenImage(machine(), "NOPE.PIC"); }), 53);
  // A failed request logs the request first and then the number.
  EXPECT_EQ(host_.traces, (std::vector<std::string>{"load NOPE.PIC", "error 53"}));
}

TEST_F(DiskServicesTest, LoadOfADirectoryIsNotFound) {
  fs::create_directory(dir_ / "SUB.PIC");
  EXPECT_EQ(errorOf([this] { loadScreenImage(machine(), "SUB.PIC"); }), 53);
}

TEST_F(DiskServicesTest, LoadOfANonPictureLeavesTheScreenAlone) {
  writeBytes(dir_ / "TEXT.PIC", Bytes{'H', 'E', 'L', 'L', 'O'});
  screen().fill(0x81);
  EXPECT_EQ(errorOf([this] { loadScreenImage(machine(), "TEXT.PIC"); }), 54);
  // The five-byte file is refused with 54 and the fill value survives everywhere.
  EXPECT_TRUE(std::all_of(screen().begin(), screen().end(), [](auto b) { return b == 0x81; }));
}

TEST_F(DiskServicesTest, LoadOfAFileThatFailsLeavesTheScreenAsItWas) {
  // 7 + 1000 bytes: cut short; five bytes: no picture at all.
  writeBytes(dir_ / "CUT.PIC", handMadePicture(1000));
  writeBytes(dir_ / "JUNK.PIC", Bytes{'h', 'e', 'l', 'l', 'o'});
  fillScreenWithPattern();
  const auto before = screen();
  // A header followed by only 1000 of the 16384 data bytes is refused with 62, which differs from
  // the 54 for a file with no valid header.
  EXPECT_EQ(errorOf([this] { loadScreenImage(machine(), "CUT.PIC"); }), 62);
  EXPECT_EQ(screen(), before);
  EXPECT_EQ(errorOf([this] { loadScreenImage(machine(), "JUNK.PIC"); }), 54);
  EXPECT_EQ(screen(), before);
  EXPECT_EQ(errorOf([this] { loadScreenImage(machine(), "NONE.PIC"); }), 53);
  EXPECT_EQ(screen(), before);
}

TEST_F(DiskServicesTest, ExistsFollowsTheNameRulesOfLoading) {
  writeBytes(dir_ / "TEA.PIC", handMadePicture(16384));
  fs::create_directory(dir_ / "DIR.PIC");
  // Matching ignores case, accepts an A: prefix, and rejects a directory, a device prefix and a
  // name with two dots.
  EXPECT_TRUE(pictureFileExists(machine(), "TEA.PIC"));
  EXPECT_TRUE(pictureFileExists(machine(), "tea.pic"));
  EXPECT_TRUE(pictureFileExists(machine(), "A:Tea.PIC"));
  EXPECT_FALSE(pictureFileExists(machine(), "MILK.PIC"));
  EXPECT_FALSE(pictureFileExists(machine(), "DIR.PIC"));
  EXPECT_FALSE(pictureFileExists(machine(), "LPT1:X.PIC"));
  EXPECT_FALSE(pictureFileExists(machine(), "A.B.PIC"));
}

struct RefusedName {
  // Becomes the test-name suffix through the name generator in the instantiation.
  std::string label;
  std::string name;
  // Expected error number for both save and load.
  int error;
  // The name in the trace, UTF-8; the typed name when empty.
  std::string traced = "";
};

class RefusedNameTest : public DiskServicesTest,
                        public ::testing::WithParamInterface<RefusedName> {};

TEST_P(RefusedNameTest, NothingIsReadOrWritten) {
  const RefusedName& c = GetParam();
  writeBytes(dir_ / "X.PIC", handMadePicture(16384));
  screen().fill(0x81);

  // Save and load must each refuse the name before touching the disk.
  EXPECT_EQ(errorOf([&] { saveScreenImage(machine(), c.name); }), c.error);
  EXPECT_EQ(errorOf([&] { loadScreenImage(machine(), c.name); }), c.error);

  EXPECT_EQ(directoryNames(), std::vector<std::string>{"X.PIC"});
  EXPECT_EQ(readBytes(dir_ / "X.PIC"), handMadePicture(16384));
  EXPECT_TRUE(std::all_of(screen().begin(), screen().end(), [](auto b) { return b == 0x81; }));
  // Two traces per refused call: the request and its error number. Only the first pair is compared
  // exactly.
  ASSERT_EQ(host_.traces.size(), 4u);
  // The ESC character in the Escape case is traced as U+2190, given in traced.
  EXPECT_EQ(host_.traces[0], "save " + (c.traced.empty() ? c.name : c.traced));
  EXPECT_EQ(host_.traces[1], "error " + std::to_string(c.error));
}

// Device prefixes get 64 or 68, and malformed names get 52, whether they have an extra extension,
// a wildcard, a slash or a control character.
INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
                         ::testing::Values(RefusedName{"PrinterPort", "LPT1:X.PIC", 64},
                                           RefusedName{"Screen", "scrn:X.PIC", 64},
                                           RefusedName{"SerialPort", "COM1:X.PIC", 68},
                                           RefusedName{"Cassette", "CAS1:X.PIC", 68},
                                           RefusedName{"TypedExtension", "X.PIC.PIC", 52},
                                           RefusedName{"Wildcard", "*.PIC", 52},
                                           RefusedName{"Subdirectory", "SUB/X.PIC", 52},
                                           RefusedName{"Escape", "\x1B.PIC", 52, "\u2190.PIC"}),
                         [](const ::testing::TestParamInfo<RefusedName>& info) {
                           return info.param.label;
                         });

// A failed save: the old picture is as it was, and no stray file is left.
class FailedSaveTest : public DiskServicesTest {
 protected:
  void SetUp() override {
    DiskServicesTest::SetUp();
    writeBytes(dir_ / "CHART.PIC", oldPicture());
    fillScreenWithPattern();
  }

  // Same size as a fresh save but filled with 0x42, so only a content comparison can tell whether
  // it was overwritten.
  static Bytes oldPicture() {
    Bytes file = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40};
    file.resize(16512, 0x42);
    return file;
  }

  void expectOldPictureIntact() {
    // Checks that no other entry appears in the directory, so a half-written save file left beside
    // the picture would also fail the test.
    EXPECT_EQ(directoryNames(), std::vector<std::string>{"CHART.PIC"});
    EXPECT_EQ(readBytes(dir_ / "CHART.PIC"), oldPicture());
  }
};

TEST_F(FailedSaveTest, FullDiskIs61) {
  // Fails a write partway with ENOSPC. The number is 61 and the old file must come through
  // unchanged.
  files_.inject({DiskOperation::Write, ENOSPC, 5000});
  EXPECT_EQ(errorOf([this] { saveScreenImage(machine(), "CHART.PIC"); }), 61);
  expectOldPictureIntact();
}

TEST_F(FailedSaveTest, FullDiskOnANewNameLeavesNothing) {
  // The target name is new here, so the old CHART.PIC is never touched, and the check is that
  // nothing else remains in the directory.
  files_.inject({DiskOperation::Write, ENOSPC, 128});
  EXPECT_EQ(errorOf([this] { saveScreenImage(machine(), "NEW.PIC"); }), 61);
  expectOldPictureIntact();
}

TEST_F(FailedSaveTest, ReadOnlyPictureIs70AndStaysAsItIs) {
  // Marked so by its owner; the directory itself would take a new file.
  fs::permissions(dir_ / "CHART.PIC",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The file is matched case-blind as CHART.PIC and refused with 70 even though the directory is
  // writable.
  EXPECT_EQ(errorOf([this] { saveScreenImage(machine(), "chart.pic"); }), 70);
  fs::permissions(dir_ / "CHART.PIC", fs::perms::owner_read | fs::perms::owner_write);
  expectOldPictureIntact();
}

TEST_F(FailedSaveTest, ADirectoryThatCannotBeListedTakesTheNameAsTyped) {
  // The case-blind match needs a listing; without one the typed name is used.
  files_.inject({DiskOperation::List, EACCES, 0});
  // With the listing failing, the name is used exactly as typed, so the file is created as
  // new.PIC.
  EXPECT_EQ(errorOf([this] { saveScreenImage(machine(), "new.PIC"); }), 0);
  EXPECT_EQ(readBytes(dir_ / "new.PIC").size(), 16512u);
  files_.inject({DiskOperation::List, EACCES, 0});
  EXPECT_EQ(errorOf([this] { loadScreenImage(machine(), "new.PIC"); }), 0);
  files_.inject({DiskOperation::List, EACCES, 0});
  // Found only under the typed case, NEW.PIC is not matched once listing fails, so this load gets
  // 53.
  EXPECT_EQ(errorOf([this] { loadScreenImage(machine(), "NEW.PIC"); }), 53);
}

TEST_F(FailedSaveTest, LeftoversOfSavesWhoseProcessIsGoneAreRemoved) {
  // A process that has ended: its number names no running process.
  const pid_t child = ::fork();
  // The child exits at once, and waitpid reaps it, so its process number no longer names a running
  // process.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const std::string gone = ".korvik-save-" + std::to_string(child) + "-a1b2c3";
  const std::string running = ".korvik-save-" + std::to_string(::getpid()) + "-d4e5f6";
  writeBytes(dir_ / gone, Bytes(100, 1));
  writeBytes(dir_ / running, Bytes(100, 2));
  // Lacks the .korvik-save-<pid>-<suffix> shape, so it must be left in place.
  writeBytes(dir_ / ".korvik-saver", Bytes(3, 3));  // not of the pattern
  EXPECT_EQ(errorOf([this] { saveScreenImage(machine(), "CHART.PIC"); }), 0);
  const std::vector<std::string> names = directoryNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), gone), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), running), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), ".korvik-saver"), 1);
  // CHART.PIC, the running process's leftover and .korvik-saver are all that remain. The save's
  // own work file is also gone.
  EXPECT_EQ(names.size(), 3u);
}

TEST_F(FailedSaveTest, ReadOnlyDirectoryIs70) {
  // Read and execute bits stay so the directory can still be listed and the old file read back.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  // Root writes into a read-only directory regardless; the host then refuses
  // by an injected fault instead.
  if (::geteuid() == 0) files_.inject({DiskOperation::Create, EACCES, 0});
  EXPECT_EQ(errorOf([this] { saveScreenImage(machine(), "CHART.PIC"); }), 70);
  expectOldPictureIntact();
}

struct HostFailure {
  std::string label;
  // The host call that is made to fail, the errno it fails with, and the number the save must
  // raise.
  DiskOperation operation;
  int hostError;
  int error;
};

class HostFailureTest : public FailedSaveTest, public ::testing::WithParamInterface<HostFailure> {};

TEST_P(HostFailureTest, SaveRaisesTheMatchingNumber) {
  const HostFailure& c = GetParam();
  files_.inject({c.operation, c.hostError, 1000});
  EXPECT_EQ(errorOf([this] { saveScreenImage(machine(), "CHART.PIC"); }), c.error);
  expectOldPictureIntact();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, HostFailureTest,
    ::testing::Values(HostFailure{"NoSpace", DiskOperation::Create, ENOSPC, 61},
                      HostFailure{"Quota", DiskOperation::Write, EDQUOT, 61},
                      HostFailure{"ReadOnlyFileSystem", DiskOperation::Create, EROFS, 70},
                      HostFailure{"NoPermission", DiskOperation::Create, EACCES, 70},
                      HostFailure{"NotPermitted", DiskOperation::Rename, EPERM, 70},
                      HostFailure{"TooManyOpen", DiskOperation::Create, EMFILE, 67},
                      HostFailure{"TooManyInSystem", DiskOperation::Create, ENFILE, 67},
                      HostFailure{"NotADirectory", DiskOperation::Create, ENOTDIR, 71},
                      HostFailure{"InputOutput", DiskOperation::Write, EIO, 57},
                      HostFailure{"CrossDevice", DiskOperation::Rename, EXDEV, 72},
                      HostFailure{"Other", DiskOperation::Create, EINVAL, 72}),
    [](const ::testing::TestParamInfo<HostFailure>& info) { return info.param.label; });

TEST_F(DiskServicesTest, LoadAndListMapHostFailures) {
  writeBytes(dir_ / "X.PIC", handMadePicture(16384));
  files_.inject({DiskOperation::Read, EIO, 0});
  // Read faults map like save faults do: EIO to 57 and EACCES to 70.
  EXPECT_EQ(errorOf([this] { loadScreenImage(machine(), "X.PIC"); }), 57);
  files_.inject({DiskOperation::Read, EACCES, 0});
  EXPECT_EQ(errorOf([this] { loadScreenImage(machine(), "X.PIC"); }), 70);
  files_.inject({DiskOperation::List, EMFILE, 0});
  // Listing maps EMFILE to 67, the same number a failed create gets.
  EXPECT_EQ(errorOf([this] { listFiles(machine(), "*.PIC"); }), 67);
}

TEST_F(DiskServicesTest, MissingDirectoryIsDiskNotReady) {
  machine().pictures.directory = dir_ / "gone";
  // Save, load and list all give 71 when the configured directory does not exist.
  EXPECT_EQ(errorOf([this] { saveScreenImage(machine(), "X.PIC"); }), 71);
  EXPECT_EQ(errorOf([this] { loadScreenImage(machine(), "X.PIC"); }), 71);
  EXPECT_EQ(errorOf([this] { listFiles(machine(), "*.PIC"); }), 71);
}

TEST_F(DiskServicesTest, ProgramPictureComesFromTheProgramDirectoryWhenNotInTheCurrentOne) {
  const fs::path programDir = dir_ / "bin";
  fs::create_directory(programDir);
  machine().pictures.programDirectory = programDir;
  writeBytes(programDir / "KORVSIDE.PIC", handMadePicture(16384));
  screen().fill(0);

  // Nothing named KORVSIDE.PIC is in the current directory yet, so the copy in programDirectory is
  // used.
  loadProgramPicture(machine(), "KORVSIDE.PIC");
  for (std::size_t i = 0; i < 16384; ++i) ASSERT_EQ(screen()[i], screenByte(i)) << i;
  EXPECT_EQ(host_.traces, std::vector<std::string>{"load KORVSIDE.PIC"});

  // One in the current directory comes first.
  Bytes own = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x01, 0x00, 0x99};
  writeBytes(dir_ / "KORVSIDE.PIC", own);
  loadProgramPicture(machine(), "KORVSIDE.PIC");
  EXPECT_EQ(screen()[0], 0x99);
  // Only the first byte changed; the second still holds the earlier load's value, so the current
  // directory's file was the one read.
  EXPECT_EQ(screen()[1], screenByte(1));
}

TEST_F(DiskServicesTest, ProgramPictureMissingEverywhereIs53) {
  machine().pictures.programDirectory = dir_ / "bin";
  fs::create_directory(dir_ / "bin");
  EXPECT_EQ(errorOf([this] { loadProgramPicture(machine(), "KORVSIDE.PIC"); }), 53);
  // Both directories are searched, yet the trace shows a single load and its error.
  EXPECT_EQ(host_.traces, (std::vector<std::string>{"load KORVSIDE.PIC", "error 53"}));
}

// The directory for the listings: picture files, and names a listing of
// "*.PIC" must leave out.
class ListingTest : public DiskServicesTest {
 protected:
  void SetUp() override {
    DiskServicesTest::SetUp();
    // Six names of up to eight characters with a .PIC extension, in mixed case.
    for (const char* name : {"EEEEEEEE.PIC", "bb.PIC", "F.PIC", "A.PIC", "D1.PIC", "CHART.PIC"}) {
      writeBytes(dir_ / name, Bytes{0xFD});
    }
    // None of these may appear: a different extension, a leading dot, a name over eight
    // characters, a four-letter extension, two dots, bytes outside ASCII, and a byte that is not
    // valid UTF-8.
    for (const char* name : {"notes.txt", ".hidden.PIC", "LONGNAME1.PIC", "X.PICT", "A.B.PIC",
                             "\xE2\x82\xAC.PIC", "\xFF.PIC"}) {
      writeBytes(dir_ / name, Bytes{0xFD});
    }
    fs::create_directory(dir_ / "DIR.PIC");
  }
};

TEST_F(ListingTest, SixNamesFillOneRow) {
  listFiles(machine(), "*.PIC");
  // Each entry is the name padded to 8, a dot, and a 3-character extension, 12 characters in all,
  // followed by a space. Five entries take 65 columns and the sixth 12, leaving 3 of the 80. Order
  // ignores case: bb sorts between A and CHART.
  EXPECT_EQ(textRow(1),
            "A       .PIC bb      .PIC CHART   .PIC D1      .PIC EEEEEEEE.PIC F       .PIC   ");
  EXPECT_EQ(textRow(2), std::string(80, ' '));
  // After the listing the cursor sits at the start of the next row.
  EXPECT_EQ(machine().display.cursorRow, 2);
  EXPECT_EQ(machine().display.cursorColumn, 1);
  EXPECT_EQ(host_.traces, std::vector<std::string>{"list *.PIC"});
}

TEST_F(ListingTest, SeventhNameStartsTheSecondRow) {
  // A lower-case extension still matches *.PIC, and the name is shown as stored.
  writeBytes(dir_ / "g.pic", Bytes{0xFD});
  listFiles(machine(), "*.PIC");
  EXPECT_EQ(textRow(1),
            "A       .PIC bb      .PIC CHART   .PIC D1      .PIC EEEEEEEE.PIC F       .PIC   ");
  // A seventh entry would need 91 columns, so it starts row 2. Its 12 characters plus 68 spaces
  // fill 80.
  EXPECT_EQ(textRow(2), "g       .pic" + std::string(68, ' '));
  EXPECT_EQ(machine().display.cursorRow, 3);
  EXPECT_EQ(machine().display.cursorColumn, 1);
}

TEST_F(ListingTest, QuestionMarkStandsForOneCharacterOrNone) {
  listFiles(machine(), "?.PIC");
  // Only the one-letter names A and F match. Two entries take 25 columns, leaving 55.
  EXPECT_EQ(textRow(1), "A       .PIC F       .PIC" + std::string(55, ' '));
  EXPECT_EQ(machine().display.cursorRow, 2);
}

TEST_F(ListingTest, NamesWithoutExtensionShowABlankForTheDot) {
  writeBytes(dir_ / "README", Bytes{});
  // No .PIC file appears in row 1, so a bare * matches only names without an extension.
  listFiles(machine(), "*");
  // The dot position and the three extension places are blanks, still making 12 columns.
  EXPECT_EQ(textRow(1), "README      " + std::string(68, ' '));
}

TEST_F(ListingTest, FortyColumnScreenTakesThreeNamesARow) {
  setTextMode40(machine());
  listFiles(machine(), "*.PIC");
  const auto cellText = [this](int row) {
    std::string text;
    for (int column = 1; column <= 40; ++column) {
      // Reads the text cells directly, since this mode is a 40-column text screen.
      text += static_cast<char>(machine().display.cell(row, column).code);
    }
    return text;
  };
  // 3 × 13 = 39 columns fits and a fourth entry would not, so six names take two rows.
  EXPECT_EQ(cellText(1), "A       .PIC bb      .PIC CHART   .PIC  ");
  EXPECT_EQ(cellText(2), "D1      .PIC EEEEEEEE.PIC F       .PIC  ");
  EXPECT_EQ(machine().display.cursorRow, 3);
  EXPECT_EQ(machine().display.cursorColumn, 1);
}

TEST_F(ListingTest, NoMatchIs53AndPrintsNothing) {
  EXPECT_EQ(errorOf([this] { listFiles(machine(), "*.XYZ"); }), 53);
  // With no match, nothing is drawn and the cursor stays at row 1, column 1.
  EXPECT_TRUE(std::all_of(screen().begin(), screen().end(), [](auto b) { return b == 0; }));
  EXPECT_EQ(machine().display.cursorRow, 1);
  EXPECT_EQ(machine().display.cursorColumn, 1);
  EXPECT_EQ(host_.traces, (std::vector<std::string>{"list *.XYZ", "error 53"}));
}

}  // namespace
}  // namespace korvik
