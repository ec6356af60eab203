// SAVE and LOAD through the headless runner: what a saved file holds and what
// loading it brings back.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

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
  Script script = drawing();
  script.enterAt(kSaveWord).type("PIC1<ENTER>");
  TemporaryDirectory saveOnly;
  const KorvikRun afterSave =
      runKorvik(script.branch().to(kLoadWord).keys(), RunOptions{.directory = saveOnly.path()});
  script.enterAt(kClearWord).type("y<ENTER>");
  script.enterAt(kLoadWord).type("PIC1<ENTER>");
  TemporaryDirectory saveAndLoad;
  const KorvikRun afterLoad = runKorvik(script.keys(), RunOptions{.directory = saveAndLoad.path()});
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

TEST(SaveLoad, LoadWithNoNameChangesNothing) {
  Script script;
  script.enterAt(kProcCell).enterAt(208, 84).enterAt(kGridWord);
  script.enterAt(kTextWord).type("x");
  const KorvikRun before = runKorvik(script.branch().to(kLoadWord).keys());
  script.enterAt(kLoadWord).type("<ENTER>");
  const KorvikRun run = runKorvik(script.keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_FALSE(loadedSomething(run));
  // Drawing, grid, palette mark, TEXT marks and arrow: all as before.
  EXPECT_EQ(testing::describeDifference(ScreenPicture(before.dump).screen(),
                                        ScreenPicture(run.dump).screen()),
            "identical");
  // TEXT mode is still on: the next Enter in the drawing asks for a label.
  const KorvikRun label = runKorvik(script.enterAt(440, 132).keys());
  EXPECT_EQ(ScreenPicture(label.dump).textAt(12, 31, 5), "TEXT:");
}

TEST(SaveLoad, LoadTakesTheGridOverlayOff) {
  TemporaryDirectory directory;
  const RunOptions options{.directory = directory.path()};
  Script script;
  script.enterAt(kSaveWord).type("EMPTY<ENTER>");
  script.enterAt(kGridWord);
  script.enterAt(kLoadWord).type("EMPTY<ENTER>");
  // The eraser in a cell lifts and restores the overlay only while it is on.
  script.enterAt(kEraserCell).enterAt(256, 60);
  const KorvikRun erased = runKorvik(script.branch().to(kParking).keys(), options);
  ASSERT_EQ(erased.status, 0) << erased.stderrText;
  EXPECT_EQ(ScreenPicture(erased.dump).countSet(81, 0, 639, 199), 0);

  // GRID then shows the lines again (in a fresh directory, where the SAVE
  // replaces nothing).
  TemporaryDirectory again;
  const KorvikRun shown =
      runKorvik(script.enterAt(kGridWord).keys(), RunOptions{.directory = again.path()});
  EXPECT_EQ(ScreenPicture(shown.dump).countSet(199, 0, 199, 199), 196);
}

// A picture that is not this drawing's: one PROC at the top left cell.
void writeOtherPicture(const fs::path& directory, const std::string& name) {
  TemporaryDirectory scratch;
  const KorvikRun run = runKorvik(
      Script().enterAt(kProcCell).enterAt(96, 4).enterAt(kSaveWord).type("OTHER<ENTER>").keys(),
      RunOptions{.directory = scratch.path()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  fs::copy_file(scratch.path() / "OTHER.PIC", directory / name);
}

struct ReplaceCase {
  const char* name;
  const char* answer;
  bool replaced;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) {
  *out << c.name;
}

class ReplaceQuestion : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceQuestion, SaveOverAnotherPictureAsksFirst) {
  const ReplaceCase& c = GetParam();
  TemporaryDirectory directory;
  writeOtherPicture(directory.path(), "TEA.PIC");
  const std::vector<std::uint8_t> other = testing::readFileBytes(directory.path() / "TEA.PIC");
  const RunOptions options{.directory = directory.path()};

  Script script;
  script.enterAt(kProcCell).enterAt(320, 132);
  script.enterAt(kSaveWord).type("tea<ENTER>");
  const KorvikRun asked = runKorvik(script.keys(), options);
  ASSERT_EQ(asked.status, 0) << asked.stderrText;
  const ScreenPicture box(asked.dump);
  EXPECT_EQ(box.textAt(12, 31, 14), "REPLACE FILE ?");
  // Asked before the strip is cleared, with nothing written yet.
  EXPECT_EQ(box.textAt(17, 3, 5), "PRINT");
  EXPECT_FALSE(asked.hasTrace("save tea.PIC"));

  script.type(c.answer).type("<ENTER>");
  const KorvikRun answered = runKorvik(script.keys(), options);
  ASSERT_EQ(answered.status, 0) << answered.stderrText;
  EXPECT_EQ(answered.hasTrace("save tea.PIC"), c.replaced);
  const std::vector<std::uint8_t> now = testing::readFileBytes(directory.path() / "TEA.PIC");
  if (c.replaced) {
    const ScreenPicture saved(now);
    EXPECT_EQ(saved.countSet(320, 124, 416, 124), 97);
    EXPECT_EQ(saved.countSet(96, 4, 192, 4), 0);
  } else {
    EXPECT_EQ(now, other);
  }
  // Either way the strip is redrawn as after any SAVE, with the box gone.
  const ScreenPicture screen(answered.dump);
  EXPECT_EQ(screen.textAt(17, 3, 5), "PRINT");
  EXPECT_EQ(screen.countSet(0, 1, 0, 100), 0);
  EXPECT_FALSE(screen.pixel(232, 80));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReplaceQuestion,
    ::testing::Values(ReplaceCase{"capital_y", "Y", true}, ReplaceCase{"small_y", "y", true},
                      ReplaceCase{"n", "n", false}, ReplaceCase{"enter_alone", "", false}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

TEST(SaveLoad, SavingAgainUnderTheLastNameAsksNothing) {
  TemporaryDirectory directory;
  writeOtherPicture(directory.path(), "TEA.PIC");
  const RunOptions options{.directory = directory.path()};
  Script script;
  // Loaded as typed in another case, then saved twice more.
  script.enterAt(kLoadWord).type("Tea<ENTER>");
  script.enterAt(kProcCell).enterAt(320, 132);
  script.enterAt(kSaveWord).type("TEA<ENTER>");
  script.enterAt(kEraserCell).enterAt(96, 4);
  script.enterAt(kSaveWord).type("tea<ENTER>");
  const KorvikRun run = runKorvik(script.branch().to(kParking).keys(), options);
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.hasTrace("save TEA.PIC"));
  EXPECT_TRUE(run.hasTrace("save tea.PIC"));
  const ScreenPicture saved(testing::readFileBytes(directory.path() / "TEA.PIC"));
  EXPECT_EQ(saved.countSet(320, 124, 416, 124), 97);
  EXPECT_EQ(saved.countSet(96, 4, 192, 4), 0);
  // A name never saved or loaded in this run asks again.
  writeOtherPicture(directory.path(), "MILK.PIC");
  const KorvikRun asked = runKorvik(script.enterAt(kSaveWord).type("MILK<ENTER>").keys(), options);
  EXPECT_EQ(ScreenPicture(asked.dump).textAt(12, 31, 14), "REPLACE FILE ?");
}

}  // namespace
}  // namespace korvik::e2e
