// The pointer and undo through the headless runner: a click is the Enter the
// arrow keys would bring to the same place, and Ctrl+Z (<UNDO>) and Ctrl+Y
// (<REDO>) give back the screens before and after an action, byte for byte.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "e2e/editor_script.h"
#include "picture/picture_file.h"
#include "platform/raster/graphics_screen.h"

namespace korvik::e2e {
namespace {

std::string difference(const KorvikRun& a, const KorvikRun& b) {
  return testing::describeDifference(ScreenPicture(a.dump).screen(),
                                     ScreenPicture(b.dump).screen());
}

struct ClickCase {
  const char* name;
  Place place;
};

void PrintTo(const ClickCase& c, std::ostream* out) {
  *out << c.name;
}

class ClickIsEnter : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickIsEnter, AtEveryPaletteCellAndMenuWord) {
  const ClickCase& c = GetParam();
  // Something drawn first, so that CLEAR, SAVE and the modes have work.
  Script base;
  base.enterAt(kProcCell).enterAt(208, 44);
  const KorvikRun byKeys = runKorvik(base.branch().enterAt(c.place).keys());
  const KorvikRun byClick = runKorvik(base.branch().clickAt(c.place).keys());
  ASSERT_EQ(byKeys.status, byClick.status);
  EXPECT_EQ(difference(byKeys, byClick), "identical");
  EXPECT_EQ(byKeys.trace, byClick.trace);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ClickIsEnter,
    ::testing::Values(ClickCase{"proc", kProcCell}, ClickCase{"desc", kDescCell},
                      ClickCase{"aux", kAuxCell}, ClickCase{"disk", kDiskCell},
                      ClickCase{"ipop", kIpopCell}, ClickCase{"term", kTermCell},
                      ClickCase{"eraser", kEraserCell}, ClickCase{"save", kSaveWord},
                      ClickCase{"load", kLoadWord}, ClickCase{"print", kPrintWord},
                      ClickCase{"text", kTextWord}, ClickCase{"grid", kGridWord},
                      ClickCase{"lines", kLinesWord}, ClickCase{"files", kFilesWord},
                      ClickCase{"clear", kClearWord}, ClickCase{"quit", kQuitWord}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST(Pointer, AClickInTheDrawingStampsIntoTheCellUnderIt) {
  // Anywhere in the cell: the arrow goes to the nearest place it can stand.
  const KorvikRun run =
      runKorvik(Script().clickAt(kProcCell).type("<CLICK:451,139>").to(kParking).keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(ScreenPicture(run.dump).countSet(432, 124, 528, 124), 97);
}

TEST(Pointer, AClickOnTheTitleIsAKeyAndInAFieldIsNothing) {
  Script typed;
  typed.enterAt(kTextWord).type("x").enterAt(320, 100).type("<CLICK:100,20><CLICK:500,180>AB");
  // The key that ends the title screen becomes a click.
  std::string clicked = typed.keys();
  clicked.replace(0, Script().keys().size(), "<CLICK:300,100>");
  Script plain;
  plain.enterAt(kTextWord).type("x").enterAt(320, 100).type("AB");
  const KorvikRun withClicks = runKorvik(clicked);
  const KorvikRun withoutClicks = runKorvik(plain.keys());
  ASSERT_EQ(withClicks.status, 0) << withClicks.stderrText;
  EXPECT_EQ(ScreenPicture(withClicks.dump).textAt(12, 36, 2), "AB");
  EXPECT_EQ(difference(withClicks, withoutClicks), "identical");
}

struct UndoCase {
  const char* name;
  // Keys before the action, then the action itself.
  std::string before;
  std::string action;
};

void PrintTo(const UndoCase& c, std::ostream* out) {
  *out << c.name;
}

class UndoRedo : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoRedo, GiveBackTheScreensBeforeAndAfter) {
  const UndoCase& c = GetParam();
  // Each run in a fresh directory of its own.
  const KorvikRun before = runKorvik(c.before);
  const KorvikRun after = runKorvik(c.before + c.action);
  const KorvikRun undone = runKorvik(c.before + c.action + "<UNDO>");
  const KorvikRun redone = runKorvik(c.before + c.action + "<UNDO><REDO>");
  ASSERT_EQ(redone.status, 0) << redone.stderrText;
  ASSERT_NE(difference(before, after), "identical");
  EXPECT_EQ(difference(before, undone), "identical");
  EXPECT_EQ(difference(after, redone), "identical");
  // Undo never touches files.
  EXPECT_EQ(undone.countTrace("save PIC1.PIC"), after.countTrace("save PIC1.PIC"));
}

Script drawnChart() {
  Script script;
  script.enterAt(kProcCell).enterAt(208, 44).enterAt(kIpopCell).enterAt(320, 124);
  return script;
}

// Each case: the keys up to the action, the arrow already where it acts (undo
// takes the arrow back there too), and the Enter that acts with whatever the
// action then asks.
UndoCase stampCase() {
  Script start = drawnChart();
  start.enterAt(kTermCell).to(432, 84);
  return {"stamp", start.keys(), "<ENTER>"};
}

UndoCase lineCase() {
  Script start = drawnChart();
  start.enterAt(kLinesWord).type("x").enterAt(256, 76).type("x").to(368, 124);
  // The line, and the key that closes the box asking for the next start.
  return {"line", start.keys(), "<ENTER>x"};
}

UndoCase labelCase() {
  Script start = drawnChart();
  start.enterAt(kTextWord).type("x").to(224, 60);
  return {"label", start.keys(), "<ENTER>HELLO<ENTER>"};
}

UndoCase clearCase() {
  Script start = drawnChart();
  start.to(kClearWord);
  return {"clear", start.keys(), "<ENTER>y<ENTER>"};
}

UndoCase loadCase() {
  Script start;
  start.enterAt(kProcCell).enterAt(432, 164).enterAt(kSaveWord).type("PIC1<ENTER>");
  start.enterAt(kEraserCell).enterAt(432, 164);
  start.enterAt(kIpopCell).enterAt(208, 44).to(kLoadWord);
  return {"load", start.keys(), "<ENTER>PIC1<ENTER>"};
}

INSTANTIATE_TEST_SUITE_P(Actions, UndoRedo,
                         ::testing::Values(stampCase(), lineCase(), labelCase(), clearCase(),
                                           loadCase()),
                         [](const ::testing::TestParamInfo<UndoCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(UndoRedo, AHundredStepsBackAndForward) {
  Script start;
  start.enterAt(kProcCell);
  std::string stamps;
  for (int i = 0; i < 100; ++i) {
    // Twenty cells, each stamped five times over: every stamp changes the
    // screen.
    const int x = 96 + 112 * (i % 4);
    const int y = 4 + 40 * ((i / 4) % 5);
    stamps += "<CLICK:" + std::to_string(x) + "," + std::to_string(y) + ">";
  }
  // The first action's Enter comes with the arrow at (96,4).
  const KorvikRun before = runKorvik(start.keys() + "<MOVE:96,4>");
  const KorvikRun after = runKorvik(start.keys() + stamps);
  std::string undos, redos;
  for (int i = 0; i < 100; ++i) {
    undos += "<UNDO>";
    redos += "<REDO>";
  }
  const KorvikRun undone = runKorvik(start.keys() + stamps + undos);
  const KorvikRun redone = runKorvik(start.keys() + stamps + undos + redos);
  ASSERT_EQ(redone.status, 0) << redone.stderrText;
  ASSERT_NE(difference(before, after), "identical");
  EXPECT_EQ(difference(before, undone), "identical");
  EXPECT_EQ(difference(after, redone), "identical");
  // One more undo than there are steps changes nothing.
  const KorvikRun beyond = runKorvik(start.keys() + stamps + undos + "<UNDO>");
  EXPECT_EQ(difference(before, beyond), "identical");
}

TEST(UndoRedo, AnEnterThatChangesNothingIsNoStep) {
  // GRID on, then an Enter in the drawing area with no symbol chosen, which
  // is refused with tones and changes nothing: the undo takes GRID back, and
  // the arrow to the GRID word where that Enter was.
  Script script;
  script.enterAt(kGridWord).enterAt(432, 164);
  const KorvikRun run = runKorvik(script.type("<UNDO>").keys());
  const KorvikRun untouched = runKorvik(Script().to(kGridWord).keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(difference(run, untouched), "identical");
}

TEST(UndoRedo, AnEnterThatChangesOnlyTheLastPixelRowIsAStep) {
  // A picture lit only in pixel row 199, under the grid cell at column 3 of
  // the bottom row: the eraser's Enter there wipes nothing but that row.
  TemporaryDirectory work;
  GraphicsScreen lowest;
  for (int x = 330; x <= 400; ++x) lowest.setPixel(x, 199, Colour::Foreground);
  testing::writeFileBytes(work.path() / "ROW.PIC", encodePictureFile(lowest.buffer));
  Script start;
  start.enterAt(kLoadWord).type("ROW<ENTER>").enterAt(kEraserCell).to(320, 164);
  const RunOptions here{.directory = work.path()};
  const KorvikRun before = runKorvik(start.keys(), here);
  const KorvikRun erased = runKorvik(start.keys() + "<ENTER>", here);
  const KorvikRun undone = runKorvik(start.keys() + "<ENTER><UNDO>", here);
  ASSERT_EQ(undone.status, 0) << undone.stderrText;
  const ScreenPicture loaded(before.dump);
  ASSERT_EQ(loaded.countSet(81, 199, 639, 199), 71);
  ASSERT_EQ(ScreenPicture(erased.dump).countSet(81, 199, 639, 199), 0);
  EXPECT_TRUE(sameArea(loaded, ScreenPicture(erased.dump), 0, 0, 639, 198));
  EXPECT_EQ(difference(before, undone), "identical");
}

TEST(UndoRedo, ANewActionDropsWhatWasUndone) {
  Script script;
  script.enterAt(kProcCell).enterAt(208, 44).type("<UNDO>").enterAt(kIpopCell).to(kParking);
  const KorvikRun run = runKorvik(script.branch().type("<REDO>").keys());
  const KorvikRun without = runKorvik(script.keys());
  EXPECT_EQ(difference(run, without), "identical");
  EXPECT_EQ(ScreenPicture(run.dump).countSet(208, 44, 304, 44), 0);
}

}  // namespace
}  // namespace korvik::e2e
