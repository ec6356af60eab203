// The pointer's gestures through the headless runner: a notice box closed by
// a click that then acts where it was made, a symbol dragged from the palette
// into the drawing, a line of LINES dragged from its start to its end. Each
// gesture is checked against the clicks and keys that give the same picture,
// and undo and redo give the screens before and after it, byte for byte.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "e2e/editor_script.h"

namespace korvik::e2e {
namespace {

std::string difference(const KorvikRun& a, const KorvikRun& b) {
  return testing::describeDifference(ScreenPicture(a.dump).screen(),
                                     ScreenPicture(b.dump).screen());
}

struct SameCase {
  const char* name;
  // The gestures, and the keys and clicks that mean the same.
  std::string gestures;
  std::string reference;
};

void PrintTo(const SameCase& c, std::ostream* out) {
  *out << c.name;
}

class GestureMeans : public ::testing::TestWithParam<SameCase> {};

TEST_P(GestureMeans, WhatItsKeysAndClicksDo) {
  const SameCase& c = GetParam();
  const KorvikRun byGesture = runKorvik(c.gestures);
  const KorvikRun byReference = runKorvik(c.reference);
  ASSERT_EQ(byGesture.status, 0) << byGesture.stderrText;
  ASSERT_EQ(byReference.status, 0) << byReference.stderrText;
  // Something was drawn or shown, so that the comparison says something.
  EXPECT_NE(difference(byGesture, runKorvik(Script().keys())), "identical");
  EXPECT_EQ(difference(byGesture, byReference), "identical");
  EXPECT_EQ(byGesture.trace, byReference.trace);
}

SameCase lineClickedThroughNotices() {
  // LINES, then a click at each end: the box after LINES and the one after
  // the start close at the next click, which marks the start and draws the
  // line where it is made.
  Script clicks;
  clicks.clickAt(kLinesWord).clickAt(104, 44).clickAt(200, 44);
  Script keys;
  keys.enterAt(kLinesWord).type("x").enterAt(104, 44).type("x").enterAt(200, 44);
  return {"line_through_notices", clicks.keys(), keys.keys()};
}

SameCase labelClickedThroughNotice() {
  Script clicks;
  clicks.clickAt(kTextWord).clickAt(296, 60).type("FLOW<ENTER>");
  Script keys;
  keys.enterAt(kTextWord).type("x").enterAt(296, 60).type("FLOW<ENTER>");
  return {"label_through_notice", clicks.keys(), keys.keys()};
}

SameCase clickOnTheBoxOnlyClosesIt() {
  // The box covers (232,80)-(488,104): a click on it starts no line.
  Script clicks;
  clicks.clickAt(kLinesWord).clickAt(240, 84).clickAt(400, 100);
  Script keys;
  keys.enterAt(kLinesWord).type("x").enterAt(400, 100);
  return {"click_on_box", clicks.keys(), keys.keys()};
}

SameCase listingKeepsClickAsKey() {
  // The file listing is no notice on the work screen: a click is a key there.
  Script clicks;
  clicks.clickAt(kFilesWord).clickAt(208, 44);
  Script keys;
  keys.enterAt(kFilesWord).type("x");
  return {"listing_click_is_key", clicks.keys(), keys.keys()};
}

SameCase printViewKeepsClickAsKey() {
  Script clicks;
  clicks.clickAt(kProcCell).clickAt(kPrintWord).clickAt(208, 44);
  Script keys;
  keys.enterAt(kProcCell).enterAt(kPrintWord).type("x");
  return {"print_view_click_is_key", clicks.keys(), keys.keys()};
}

SameCase dragFromPalette(const char* name, Place cell, int x, int y) {
  Script drag;
  drag.type("<DRAG:" + std::to_string(cell.x) + "," + std::to_string(cell.y) + "," +
            std::to_string(x) + "," + std::to_string(y) + ">");
  Script clicks;
  clicks.clickAt(cell).clickAt(x, y);
  return {name, drag.keys(), clicks.keys()};
}

SameCase lineDragged() {
  Script drag;
  drag.clickAt(kLinesWord).type("<DRAG:104,44,200,60>");
  Script clicks;
  clicks.clickAt(kLinesWord).clickAt(104, 44).clickAt(200, 60);
  return {"line_dragged", drag.keys(), clicks.keys()};
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, GestureMeans,
    ::testing::Values(lineClickedThroughNotices(), labelClickedThroughNotice(),
                      clickOnTheBoxOnlyClosesIt(), listingKeepsClickAsKey(),
                      printViewKeepsClickAsKey(), dragFromPalette("drag_proc", kProcCell, 220, 10),
                      dragFromPalette("drag_desc", kDescCell, 451, 139),
                      dragFromPalette("drag_term_last_cell", kTermCell, 600, 180),
                      dragFromPalette("drag_eraser", kEraserCell, 220, 10), lineDragged()),
    [](const ::testing::TestParamInfo<SameCase>& info) { return std::string(info.param.name); });

TEST(PaletteDrag, StampsTheSymbolWhereTheButtonComesUp) {
  const KorvikRun run = runKorvik(Script().type("<DRAG:16,4,451,139>").to(kParking).keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScreenPicture screen(run.dump);
  // PROC's top edge in the cell of row 4, column 4, and its palette marker.
  EXPECT_EQ(screen.countSet(432, 124, 528, 124), 97);
  EXPECT_EQ(screen.countSet(0, 1, 0, 19), 19);
}

TEST(Drag, FromNoSymbolWithLinesOffDoesNothing) {
  Script start;
  start.clickAt(kProcCell).clickAt(208, 44);
  const KorvikRun before = runKorvik(start.branch().to(304, 164).keys());
  const KorvikRun dragged = runKorvik(start.branch().type("<DRAG:304,4,304,164>").keys());
  EXPECT_EQ(difference(before, dragged), "identical");
}

struct UndoCase {
  const char* name;
  std::string before;
  std::string gesture;
};

void PrintTo(const UndoCase& c, std::ostream* out) {
  *out << c.name;
}

class GestureUndo : public ::testing::TestWithParam<UndoCase> {};

TEST_P(GestureUndo, IsOneStepByteExact) {
  const UndoCase& c = GetParam();
  const KorvikRun before = runKorvik(c.before);
  const KorvikRun after = runKorvik(c.before + c.gesture);
  const KorvikRun undone = runKorvik(c.before + c.gesture + "<UNDO>");
  const KorvikRun redone = runKorvik(c.before + c.gesture + "<UNDO><REDO>");
  ASSERT_EQ(redone.status, 0) << redone.stderrText;
  ASSERT_NE(difference(before, after), "identical");
  EXPECT_EQ(difference(before, undone), "identical");
  EXPECT_EQ(difference(after, redone), "identical");
}

Script drawnChart() {
  Script script;
  script.clickAt(kIpopCell).clickAt(208, 44).clickAt(kProcCell).clickAt(320, 124);
  return script;
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, GestureUndo,
    ::testing::Values(UndoCase{"palette_drag", drawnChart().keys(), "<DRAG:48,68,440,100>"},
                      UndoCase{"line_drag", drawnChart().clickAt(kLinesWord).type("x").keys(),
                               // The box asking for the next start closes.
                               "<DRAG:256,76,368,124>x"}),
    [](const ::testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvik::e2e
