// The headless runner, driven by a small program of its own that uses the
// platform services (tests/support/service_driver.cpp): keys in, screen dump
// and trace out.

#include <gtest/gtest.h>

#include "support/korvik_run.h"
#include "support/screen_picture.h"

namespace korvik::e2e {
namespace {

using testing::KorvikRun;
using testing::runKorvik;
using testing::RunOptions;
using testing::ScreenPicture;
using testing::TemporaryDirectory;

// Runs the service driver instead of the editor, through the same runKorvik, so the runner's key
// parsing, dump and trace are checked on a known program.
KorvikRun drive(std::string_view keys, const std::filesystem::path& directory = {}) {
  RunOptions options;
  options.binary = KORVIK_SERVICE_DRIVER;
  options.directory = directory;
  return runKorvik(keys, options);
}

// Text-mode dumps are JSON text, so the bytes are taken as a string and searched for fragments.
std::string dumpText(const KorvikRun& run) {
  return std::string(run.dump.begin(), run.dump.end());
}

TEST(HeadlessRunner, KeysArriveInOrderAndTheDumpShowsTheTextScreen) {
  // Each key is shown as its code, with extended keys as 0 and then the scan code: <UP> gives "0
  // 72", <F1> "0 59", and <EXT:50> gives 50 as it stands.
  const KorvikRun run = drive("x<UP>A<EXT:50><F1>");
  EXPECT_EQ(run.status, 0);
  const std::string json = dumpText(run);
  EXPECT_NE(json.find("\"mode\": \"text80\""), std::string::npos);
  EXPECT_NE(json.find("\"0 72 "), std::string::npos);
  EXPECT_NE(json.find("\"65 "), std::string::npos);
  EXPECT_NE(json.find("\"0 50 "), std::string::npos);
  EXPECT_NE(json.find("\"0 59 "), std::string::npos);
  EXPECT_NE(json.find("\"cursor\": [5, 1]"), std::string::npos);
  // Keys ran out: no end line.
  EXPECT_EQ(run.trace, (std::vector<std::string>{"mode text80"}));
}

TEST(HeadlessRunner, FortyColumnDumpHasFortyCellsAndColours) {
  const KorvikRun run = drive("t<CHR:1>");
  const std::string json = dumpText(run);
  EXPECT_NE(json.find("\"mode\": \"text40\""), std::string::npos);
  // "1 " printed in colour 7, then 38 blanks; the row is 40 characters.
  EXPECT_NE(json.find("\"1" + std::string(39, ' ') + "\""), std::string::npos);
  EXPECT_NE(json.find("[7, 7, 7"), std::string::npos);
}

TEST(HeadlessRunner, GraphicsDumpIsThePictureFile) {
  const KorvikRun run = drive("gA");
  // A graphics dump is 16512 bytes. Byte 16391 comes after the 7 header bytes and 16384 more.
  ASSERT_EQ(run.dump.size(), 16512u) << run.stderrText;
  EXPECT_EQ(std::vector<std::uint8_t>(run.dump.begin(), run.dump.begin() + 7),
            (std::vector<std::uint8_t>{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}));
  EXPECT_EQ(run.dump[16391], 0x1A);
  EXPECT_EQ(ScreenPicture(run.dump).textAt(1, 1, 3), "65 ");
}

TEST(HeadlessRunner, TraceRecordsToneBeepSaveLoadListAndErrors) {
  TemporaryDirectory directory;
  const KorvikRun run = drive("gnbslfe<ENTER>q", directory.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.trace, (std::vector<std::string>{
                           "mode graphics", "tone 3000 1", "tone 3500 1", "tone 3000 1", "beep",
                           "save DRIVER.PIC", "load DRIVER.PIC", "list *.PIC", "error 5", "end"}));
  EXPECT_TRUE(std::filesystem::exists(directory.path() / "DRIVER.PIC"));
}

TEST(HeadlessRunner, FailingServiceIsTracedWithItsNumber) {
  TemporaryDirectory directory;
  // The empty directory has no DRIVER.PIC, so the load fails with 53. The keys then run out, so no
  // "end" follows.
  const KorvikRun run = drive("gl", directory.path());
  EXPECT_EQ(run.trace, (std::vector<std::string>{"mode graphics", "load DRIVER.PIC", "error 53"}));
}

TEST(HeadlessRunner, ExitStatusIsTheProgramsOwn) {
  EXPECT_EQ(drive("q").status, 0);
  // The driver ends with status 1 on 'w', and the runner still writes the dump and the final trace
  // line.
  const KorvikRun failed = drive("gw");
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.trace.back(), "end");
  EXPECT_EQ(failed.dump.size(), 16512u);  // the screen as it was when the program ended
}

TEST(HeadlessRunner, SnapshotIsWrittenAtTheNextPoll) {
  TemporaryDirectory directory;
  const auto snap = directory.path() / "snap.json";
  // The snapshot is taken when the driver next polls for a key, after A was handled and before B.
  const KorvikRun run = drive("xA<SNAP:" + snap.string() + ">B", directory.path());
  const auto bytes = testing::readFileBytes(snap);
  const std::string json(bytes.begin(), bytes.end());
  EXPECT_NE(json.find("\"65 "), std::string::npos);
  EXPECT_EQ(json.find("\"66 "), std::string::npos);
  EXPECT_NE(dumpText(run).find("\"66 "), std::string::npos);
}

TEST(HeadlessRunner, IdleIsOnePollWithNoKey) {
  // The driver waits for a key in a loop: an idle poll is simply passed over.
  const KorvikRun run = drive("x<IDLE><IDLE>A");
  EXPECT_NE(dumpText(run).find("\"65 "), std::string::npos);
}

TEST(HeadlessRunner, UnknownKeyNameStopsBeforeTheProgramStarts) {
  const KorvikRun run = drive("x\nab<WHAT>");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.stderrText.find(":2:3:"), std::string::npos) << run.stderrText;
  EXPECT_TRUE(run.trace.empty());
  EXPECT_TRUE(run.dump.empty());
}

}  // namespace
}  // namespace korvik::e2e
