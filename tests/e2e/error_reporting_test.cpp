// Disk failures produced for real and reported in the box, with the command
// going on afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/editor_script.h"

namespace korvik::e2e {
namespace {

namespace fs = std::filesystem;

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct LoadFailure {
  const char* name;
  const char* typed;
  // What the run directory holds under that name, if anything.
  std::vector<std::uint8_t> content;
  bool fileThere;
  int number;
  const char* message;
};

void PrintTo(const LoadFailure& c, std::ostream* out) {
  *out << c.name;
}

class LoadFailureReported : public ::testing::TestWithParam<LoadFailure> {};

// A drawing worth keeping: a PROC under the place of the box, the grid, the
// PROC cell marked in the palette.
Script drawingBeforeLoad() {
  Script script;
  script.enterAt(kProcCell).enterAt(320, 84).enterAt(kGridWord);
  return script;
}

TEST_P(LoadFailureReported, OverTheDrawingWhichComesBackWhole) {
  const LoadFailure& c = GetParam();
  TemporaryDirectory directory;
  if (c.fileThere)
    testing::writeFileBytes(directory.path() / (std::string(c.typed) + ".PIC"), c.content);
  const RunOptions options{.directory = directory.path()};
  Script script = drawingBeforeLoad();
  const KorvikRun before = runKorvik(script.branch().to(kLoadWord).keys(), options);
  script.enterAt(kLoadWord).type(c.typed).type("<ENTER>");

  const KorvikRun report = runKorvik(script.keys(), options);
  ASSERT_EQ(report.status, 0) << report.stderrText;
  EXPECT_TRUE(report.hasTrace("error " + std::to_string(c.number)));
  const ScreenPicture box(report.dump);
  const std::string message = c.message;
  EXPECT_EQ(box.textAt(12, 31, static_cast<int>(message.size())), message);
  // The FILE NAME box is gone; the palette and the drawing are still there.
  EXPECT_TRUE(sameArea(box, ScreenPicture(before.dump), 0, 0, 80, 79));
  EXPECT_TRUE(sameArea(box, ScreenPicture(before.dump), 81, 110, 639, 199));

  // After a key the screen is exactly as it was before LOAD was chosen, and
  // the editor goes on with the next command.
  script.type("<ENTER>");
  const KorvikRun after = runKorvik(script.branch().to(kLoadWord).keys(), options);
  ASSERT_EQ(after.status, 0) << after.stderrText;
  EXPECT_EQ(testing::describeDifference(ScreenPicture(before.dump).screen(),
                                        ScreenPicture(after.dump).screen()),
            "identical");
  const KorvikRun next = runKorvik(script.enterAt(440, 132).keys(), options);
  EXPECT_EQ(ScreenPicture(next.dump).countSet(432, 124, 528, 124), 97);
}

INSTANTIATE_TEST_SUITE_P(
    Load, LoadFailureReported,
    ::testing::Values(
        LoadFailure{"missing", "NOSUCH", {}, false, 53, "FILE NOT FOUND"},
        LoadFailure{
            "not_a_picture", "JUNK", {'h', 'e', 'l', 'l', 'o'}, true, 54, "NOT A PICTURE FILE"},
        LoadFailure{"empty_file", "EMPTY", {}, true, 54, "NOT A PICTURE FILE"},
        LoadFailure{"cut_short", "CUT", cutShortPicture(), true, 62, "PICTURE FILE CUT SHORT"},
        LoadFailure{"escape_typed", "<ESC>", {}, false, 52, "BAD FILE NAME"},
        LoadFailure{"device_name", "LPT1:X", {}, false, 64, "BAD FILE NAME"},
        LoadFailure{"serial_port", "COM1:X", {}, false, 68, "DEVICE UNAVAILABLE"}),
    [](const ::testing::TestParamInfo<LoadFailure>& info) { return std::string(info.param.name); });

TEST(ErrorReporting, NameWithTwoDotsIsReportedAndNothingIsWritten) {
  TemporaryDirectory directory;
  const RunOptions options{.directory = directory.path()};
  Script script;
  script.enterAt(kSaveWord).type("A.B<ENTER>");
  const KorvikRun report = runKorvik(script.keys(), options);
  ASSERT_EQ(report.status, 0) << report.stderrText;
  EXPECT_TRUE(report.hasTrace("error 52"));
  const ScreenPicture box(report.dump);
  EXPECT_EQ(box.textAt(12, 31, 13), "BAD FILE NAME");
  // SAVE had cleared the strip before the transfer.
  EXPECT_EQ(box.countSet(0, 0, 80, 199), 0);

  // The drawing survives and the next SAVE works.
  const KorvikRun after =
      runKorvik(script.type("x").enterAt(kSaveWord).type("GOOD<ENTER>").keys(), options);
  ASSERT_EQ(after.status, 0) << after.stderrText;
  EXPECT_TRUE(fs::exists(directory.path() / "GOOD.PIC"));
  EXPECT_FALSE(fs::exists(directory.path() / "A.B.PIC"));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory.path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST(ErrorReporting, SaveIntoReadOnlyDirectoryReportsWriteProtect) {
  // A directory nobody may write into; run as root, the program runs as an
  // ordinary user, for whom the permissions hold.
  TemporaryDirectory directory;
  fs::permissions(directory.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
  const RunOptions options{.directory = directory.path(), .unprivileged = true};
  // A PROC symbol, then SAVE.
  Script script;
  script.enterAt(kProcCell).enterAt(208, 44).enterAt(kSaveWord).type("RO<ENTER>");
  const KorvikRun report = runKorvik(script.keys(), options);
  ASSERT_EQ(report.status, 0) << report.stderrText;
  EXPECT_EQ(ScreenPicture(report.dump).textAt(12, 31, 18), "DISK WRITE PROTECT");
  const KorvikRun after = runKorvik(script.type("x").keys(), options);
  const ScreenPicture screen(after.dump);
  // The menu is back (the arrow covers SAVE and LOAD, so PRINT is read).
  EXPECT_EQ(screen.textAt(17, 3, 5), "PRINT");
  EXPECT_EQ(screen.countSet(208, 44, 304, 44), 97);  // the drawing is unchanged
}

TEST(ErrorReporting, SaveOverADirectoryReportsDiskError) {
  // Something that is not a file stands under the name: the transfer fails
  // whoever runs it.
  TemporaryDirectory directory;
  fs::create_directory(directory.path() / "HELD.PIC");
  writeText(directory.path() / "HELD.PIC" / "inside", "x");
  const RunOptions options{.directory = directory.path()};
  Script script;
  script.enterAt(kSaveWord).type("HELD<ENTER>");
  const KorvikRun report = runKorvik(script.keys(), options);
  ASSERT_EQ(report.status, 0) << report.stderrText;
  const ScreenPicture box(report.dump);
  EXPECT_TRUE(report.hasTrace("error 72"));
  EXPECT_EQ(box.textAt(12, 31, 10), "DISK ERROR");
  const KorvikRun after = runKorvik(script.type("x").enterAt(kGridWord).keys(), options);
  ASSERT_EQ(after.status, 0) << after.stderrText;
  EXPECT_EQ(ScreenPicture(after.dump).textAt(15, 3, 4), "SAVE");
  EXPECT_TRUE(fs::is_directory(directory.path() / "HELD.PIC"));
}

TEST(ErrorReporting, TwoFailuresInARowAreEachReported) {
  TemporaryDirectory directory;
  const RunOptions options{.directory = directory.path()};
  const KorvikRun second = runKorvik(
      Script().enterAt(kLoadWord).type("NONE<ENTER>x").enterAt(kFilesWord).keys(), options);
  ASSERT_EQ(second.status, 0) << second.stderrText;
  EXPECT_EQ(second.countTrace("error 53"), 2);
  EXPECT_EQ(ScreenPicture(second.dump).textAt(12, 31, 14), "FILE NOT FOUND");
}

TEST(ErrorReporting, SidePictureThatIsNoPictureIsReportedAtStartUp) {
  TemporaryDirectory directory;
  writeText(directory.path() / "KORVSIDE.PIC", "not a picture");
  const RunOptions options{.directory = directory.path()};
  const KorvikRun report = runKorvik(Script().keys(), options);
  ASSERT_EQ(report.status, 0) << report.stderrText;
  const ScreenPicture box(report.dump);
  EXPECT_EQ(box.textAt(12, 31, 18), "NOT A PICTURE FILE");
  EXPECT_EQ(box.countSet(0, 0, 80, 199), 0);

  // After a key start-up goes on, with an empty side strip for the print view.
  const KorvikRun printView = runKorvik(Script().type("x").enterAt(kPrintWord).keys(), options);
  ASSERT_EQ(printView.status, 0) << printView.stderrText;
  EXPECT_EQ(ScreenPicture(printView.dump).countSet(0, 0, 80, 199), 0);
}

}  // namespace
}  // namespace korvik::e2e
