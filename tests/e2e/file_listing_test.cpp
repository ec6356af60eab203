// FILES: the listing of the picture files and the screen put back after it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/editor_script.h"

namespace korvik::e2e {
namespace {

// One-letter picture files A.PIC, B.PIC, ... and a file that is no picture
// file by its name.
void makeFiles(const std::filesystem::path& directory, int count) {
  // Letters count up from 'A', so a count of 7 gives A.PIC to G.PIC. Each file holds the single
  // byte "x", so a file shows in the listing by its name alone, and NOTES.TXT, which does not
  // match *.PIC, must stay out of it.
  for (int i = 0; i < count; ++i) {
    std::ofstream(directory / (std::string(1, static_cast<char>('A' + i)) + ".PIC")) << "x";
  }
  std::ofstream(directory / "NOTES.TXT") << "x";
}

std::string entry(char letter) {
  // An entry is the name padded to eight characters, then the extension, 12 columns in all: 'A'
  // gives "A" plus 7 blanks plus ".PIC".
  return std::string(1, letter) + "       .PIC";
}

TEST(FileListing, SevenFilesTakeTwoRows) {
  TemporaryDirectory directory;
  makeFiles(directory.path(), 7);
  const KorvikRun run =
      runKorvik(Script().enterAt(kFilesWord).keys(), RunOptions{.directory = directory.path()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.hasTrace("list *.PIC"));
  const ScreenPicture screen(run.dump);
  // Six entries of 12 columns with five single blanks between them take 6*12+5 = 77 columns, so 3
  // blanks pad the 80-column row. The seventh entry wraps to row 2, padded by 80-12 = 68.
  const std::string firstRow = entry('A') + " " + entry('B') + " " + entry('C') + " " + entry('D') +
                               " " + entry('E') + " " + entry('F');
  EXPECT_EQ(screen.textAt(1, 1, 80), firstRow + std::string(80 - firstRow.size(), ' '));
  EXPECT_EQ(screen.textAt(2, 1, 80), entry('G') + std::string(68, ' '));
  // Text row r covers pixel rows 8(r-1) to 8r-1, so y 16 to 23 is row 3. It stays blank between
  // the last entry and the prompt.
  EXPECT_EQ(screen.countSet(0, 16, 639, 23), 0);  // row 3 blank
  EXPECT_EQ(screen.textAt(4, 1, 24), "PRESS A KEY TO CONTINUE ");
  EXPECT_EQ(screen.countSet(0, 32, 639, 199), 0);
}

TEST(FileListing, SixFilesFillOneRow) {
  TemporaryDirectory directory;
  makeFiles(directory.path(), 6);
  const KorvikRun run =
      runKorvik(Script().enterAt(kFilesWord).keys(), RunOptions{.directory = directory.path()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScreenPicture screen(run.dump);
  // F is the sixth entry and starts at column 1+5*13 = 66, each entry with its blank taking 13
  // columns.
  EXPECT_EQ(screen.textAt(1, 66, 12), entry('F'));
  // With a single full row, row 2 is the blank one and the prompt moves up to row 3.
  EXPECT_EQ(screen.countSet(0, 8, 639, 15), 0);  // row 2 blank
  EXPECT_EQ(screen.textAt(3, 1, 23), "PRESS A KEY TO CONTINUE");
}

// Symbols, grid, a label, a line and a palette mark, then FILES.
Script busyScreen() {
  // Symbols, the grid, a line and a label together, so that the restore check covers the overlay,
  // lines and text as well as stamped symbols.
  Script script;
  script.enterAt(kDescCell).enterAt(208, 44).enterAt(432, 164);
  script.enterAt(kGridWord);
  script.enterAt(kLinesWord).type("x").enterAt(256, 76).type("x").enterAt(480, 164).type("x");
  script.enterAt(kTextWord).type("x").enterAt(104, 180).type("FILES<ENTER>");
  return script;
}

TEST(FileListing, ScreenComesBackPixelForPixel) {
  TemporaryDirectory directory;
  makeFiles(directory.path(), 3);
  const RunOptions options{.directory = directory.path()};
  const Script drawing = busyScreen();
  // This run stops with the arrow over FILES without pressing Enter. Both runs then end with the
  // arrow at the same place, and any difference left comes from the listing.
  const KorvikRun before = runKorvik(drawing.branch().to(kFilesWord).keys(), options);
  // The key that ends the listing is Enter: it must not act on the drawing.
  const KorvikRun after =
      runKorvik(drawing.branch().enterAt(kFilesWord).type("<ENTER>").keys(), options);
  ASSERT_EQ(after.status, 0) << after.stderrText;
  EXPECT_EQ(testing::describeDifference(ScreenPicture(before.dump).screen(),
                                        ScreenPicture(after.dump).screen()),
            "identical");
}

TEST(FileListing, NoPictureFilesIsReportedThenThePromptFollowsOnRow13) {
  TemporaryDirectory directory;
  const RunOptions options{.directory = directory.path()};
  const Script drawing = busyScreen();
  // The directory is empty, so no name matches *.PIC. The failure is error 53, shown on the screen
  // already cleared for the listing.
  const KorvikRun report = runKorvik(drawing.branch().enterAt(kFilesWord).keys(), options);
  ASSERT_EQ(report.status, 0) << report.stderrText;
  EXPECT_TRUE(report.hasTrace("error 53"));
  const ScreenPicture box(report.dump);
  EXPECT_EQ(box.textAt(12, 31, 14), "FILE NOT FOUND");
  EXPECT_EQ(box.countSet(0, 0, 639, 79), 0);  // on the cleared screen

  // Once the box is dismissed, the prompt stands on row 13 (y 96 to 103). Its 23 characters span x
  // 0 to 183, which is why the blank check on the right starts at x 184.
  const KorvikRun prompt =
      runKorvik(drawing.branch().enterAt(kFilesWord).type("x").keys(), options);
  const ScreenPicture listing(prompt.dump);
  EXPECT_EQ(listing.textAt(13, 1, 23), "PRESS A KEY TO CONTINUE");
  EXPECT_EQ(listing.countSet(0, 0, 639, 95), 0);  // the box has gone
  EXPECT_EQ(listing.countSet(184, 96, 639, 199), 0);

  // The key after "x" ends the prompt. <UP> is used here because the screen must match a run that
  // never moved the arrow, so this key must not move it.
  const KorvikRun before = runKorvik(drawing.branch().to(kFilesWord).keys(), options);
  const KorvikRun after =
      runKorvik(drawing.branch().enterAt(kFilesWord).type("x<UP>").keys(), options);
  EXPECT_EQ(testing::describeDifference(ScreenPicture(before.dump).screen(),
                                        ScreenPicture(after.dump).screen()),
            "identical");
}

}  // namespace
}  // namespace korvik::e2e
