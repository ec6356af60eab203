// SAVE and LOAD through the headless runner: what a saved file holds and what
// loading it brings back.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "e2e/editor_script.h"

namespace korvik::e2e {
namespace {

namespace fs = std::filesystem;

// Two PROC symbols under the place of the box, the grid shown, a label on
// row 23 and TEXT mode left on.
Script drawing() {
  Script script;
  script.enterAt(kProcCell).enterAt(208, 84).enterAt(320, 84);
  script.enterAt(kGridWord);
  script.enterAt(kTextWord).type("x").enterAt(104, 180).type("SAVED<ENTER>");
  return script;
}

bool loadedSomething(const KorvikRun& run) {
  return std::any_of(run.trace.begin(), run.trace.end(), [](const std::string& line) {
    return line.rfind("load ", 0) == 0 && line != "load KORVSIDE.PIC";
  });
}

TEST(SaveLoad, SavedFileHoldsTheDrawingWithABlackStrip) {
  TemporaryDirectory directory;
  const KorvikRun run =
      runKorvik(drawing().enterAt(kSaveWord).type("PIC1<ENTER>").to(kParking).keys(),
                RunOptions{.directory = directory.path()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.hasTrace("save PIC1.PIC"));

  const std::vector<std::uint8_t> bytes = testing::readFileBytes(directory.path() / "PIC1.PIC");
  ASSERT_EQ(bytes.size(), 16512u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 7),
            (std::vector<std::uint8_t>{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}));
  EXPECT_EQ(bytes[16391], 0x1A);

  const ScreenPicture saved(bytes);
  const ScreenPicture screen(run.dump);
  // No palette, menu, marks or arrow: the strip is black.
  EXPECT_EQ(saved.countSet(0, 0, 80, 199), 0);
  // No box: its corners are blank.
  EXPECT_FALSE(saved.pixel(232, 80));
  EXPECT_FALSE(saved.pixel(488, 104));
  // The drawing as it stands, grid and label included.
  EXPECT_TRUE(sameArea(saved, screen, 81, 0, 639, 199));
  EXPECT_EQ(saved.countSet(208, 84, 304, 84), 97);
  EXPECT_EQ(saved.countSet(199, 0, 199, 199), 196);
  EXPECT_EQ(saved.textAt(23, 14, 5), "SAVED");
  // The editor's own screen has its strip back.
  EXPECT_EQ(screen.textAt(15, 3, 4), "SAVE");
  EXPECT_EQ(screen.textAt(18, 2, 6), "*TEXT*");
}

TEST(SaveLoad, LoadBringsBackTheScreenAsItWasAfterSave) {
  TemporaryDirectory directory;
  const RunOptions options{.directory = directory.path()};
  Script script = drawing();
  script.enterAt(kSaveWord).type("PIC1<ENTER>");
  const KorvikRun afterSave = runKorvik(script.branch().to(kLoadWord).keys(), options);
  script.enterAt(kClearWord).type("y<ENTER>");
  script.enterAt(kLoadWord).type("PIC1<ENTER>");
  const KorvikRun afterLoad = runKorvik(script.keys(), options);
  ASSERT_EQ(afterLoad.status, 0) << afterLoad.stderrText;
  EXPECT_TRUE(afterLoad.hasTrace("load PIC1.PIC"));
  EXPECT_EQ(testing::describeDifference(ScreenPicture(afterSave.dump).screen(),
                                        ScreenPicture(afterLoad.dump).screen()),
            "identical");
}

TEST(SaveLoad, SaveWithNoNameWritesNothingAndKeepsTheSelection) {
  TemporaryDirectory directory;
  Script script;
  script.enterAt(kProcCell).enterAt(kLinesWord).type("x");
  script.enterAt(kSaveWord).type("<ENTER>");
  const KorvikRun saved =
      runKorvik(script.branch().to(kParking).keys(), RunOptions{.directory = directory.path()});
  ASSERT_EQ(saved.status, 0) << saved.stderrText;
  EXPECT_TRUE(fs::is_empty(directory.path()));
  const ScreenPicture screen(saved.dump);
  // The strip is freshly drawn: no palette mark, but the LINES marks.
  EXPECT_EQ(screen.countSet(0, 1, 0, 100), 0);
  EXPECT_EQ(screen.textAt(20, 2, 7), "*LINES*");

  // PROC is still the selection once line mode is off.
  script.enterAt(kLinesWord).enterAt(440, 132).to(kParking);
  const KorvikRun placed = runKorvik(script.keys());
  EXPECT_EQ(ScreenPicture(placed.dump).countSet(432, 124, 528, 124), 97);
}

TEST(SaveLoad, LoadWithNoNameLeavesOnlyTheStrip) {
  Script script;
  script.enterAt(kProcCell).enterAt(208, 84);
  script.enterAt(kTextWord).type("x");
  script.enterAt(kLoadWord).type("<ENTER>");
  const KorvikRun run = runKorvik(script.keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_FALSE(loadedSomething(run));
  const ScreenPicture screen(run.dump);
  EXPECT_EQ(screen.countSet(81, 0, 639, 199), 0);
  EXPECT_EQ(screen.textAt(15, 3, 4), "SAVE");
  EXPECT_EQ(screen.textAt(18, 2, 6), "*TEXT*");
  EXPECT_EQ(screen.countSet(0, 1, 0, 100), 0);
}

TEST(SaveLoad, LoadTakesTheGridOverlayOff) {
  Script script;
  script.enterAt(kGridWord);
  script.enterAt(kLoadWord).type("<ENTER>");
  // The eraser in a cell lifts and restores the overlay only while it is on.
  script.enterAt(kEraserCell).enterAt(256, 60);
  const KorvikRun erased = runKorvik(script.branch().to(kParking).keys());
  ASSERT_EQ(erased.status, 0) << erased.stderrText;
  EXPECT_EQ(ScreenPicture(erased.dump).countSet(81, 0, 639, 199), 0);

  // GRID then shows the lines again.
  const KorvikRun shown = runKorvik(script.enterAt(kGridWord).keys());
  EXPECT_EQ(ScreenPicture(shown.dump).countSet(199, 0, 199, 199), 196);
}

}  // namespace
}  // namespace korvik::e2e
