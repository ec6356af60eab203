// The grid overlay never becomes part of the drawing: what a line, a label,
// an erase or a loaded picture put on a grid line stays when the grid goes,
// and the grid's own pixels go without a trace, as if it had never been shown.

#include <gtest/gtest.h>

#include <string>

#include "e2e/editor_script.h"

namespace korvik::e2e {
namespace {

using testing::describeDifference;

// A line from (192, 20) to (208, 20), across the vertical grid line at x 199.
Script& drawLineAcrossGrid(Script& script) {
  return script.enterAt(kLinesWord).type("x").enterAt(192, 20).type("x").enterAt(208, 20).type("x");
}

// "YES" in text row 5, columns 30 to 32: the cells' bottom pixel row is the
// horizontal grid line at y 39.
Script& writeLabelOnGrid(Script& script) {
  return script.enterAt(kTextWord).type("x").enterAt(232, 36).type("YES<ENTER>");
}

ScreenPicture screenAfter(Script script) {
  const KorvikRun run = runKorvik(script.to(kParking).keys());
  EXPECT_EQ(run.status, 0) << run.stderrText;
  return ScreenPicture(run.dump);
}

TEST(GridKeepsDrawing, ALineAcrossAGridLineKeepsItsPixelWhenTheGridGoes) {
  Script withGrid;
  withGrid.enterAt(kGridWord);
  drawLineAcrossGrid(withGrid);
  const ScreenPicture shown = screenAfter(withGrid.branch());
  // While shown, the grid line shows over the line; the crossing stays lit.
  EXPECT_EQ(shown.rows(196, 19, 202, 21),
            "...#...\n"
            "#######\n"
            "...#...\n");
  withGrid.enterAt(kGridWord);
  const ScreenPicture hidden = screenAfter(withGrid);
  EXPECT_EQ(hidden.rows(190, 19, 210, 21),
            ".....................\n"
            "..#################..\n"
            ".....................\n");
  Script never;
  drawLineAcrossGrid(never);
  EXPECT_EQ(describeDifference(screenAfter(never).screen(), hidden.screen()), "identical");
}

TEST(GridKeepsDrawing, ALabelOnAGridLineLeavesNoBarWhenTheGridGoes) {
  Script withGrid;
  withGrid.enterAt(kGridWord);
  writeLabelOnGrid(withGrid).enterAt(kGridWord);
  const ScreenPicture hidden = screenAfter(withGrid);
  // The glyphs' bottom rows are blank: no underline left by the grid.
  EXPECT_EQ(hidden.rows(232, 39, 255, 39), plainRows(24, 1));
  EXPECT_EQ(hidden.textAt(5, 30, 3), "YES");
  Script never;
  writeLabelOnGrid(never);
  EXPECT_EQ(describeDifference(screenAfter(never).screen(), hidden.screen()), "identical");
}

TEST(GridKeepsDrawing, TheEraserWithTheGridShownLeavesWhatTheGridCrossed) {
  // The line crosses x 199 in the first row; the erased cell is elsewhere.
  auto eraseCell = [](Script& script) -> Script& {
    return script.enterAt(kEraserCell).enterAt(360, 100);
  };
  Script withGrid;
  withGrid.enterAt(kGridWord);
  drawLineAcrossGrid(withGrid).enterAt(kLinesWord);
  eraseCell(withGrid).enterAt(kGridWord);
  Script never;
  drawLineAcrossGrid(never).enterAt(kLinesWord);
  eraseCell(never);
  EXPECT_EQ(describeDifference(screenAfter(never).screen(), screenAfter(withGrid).screen()),
            "identical");
}

TEST(GridKeepsDrawing, UndoAndRedoKeepWhatBelongsToTheGrid) {
  Script withGrid;
  withGrid.enterAt(kGridWord);
  drawLineAcrossGrid(withGrid).type("<UNDO><UNDO><REDO><REDO>").enterAt(kGridWord);
  Script never;
  drawLineAcrossGrid(never);
  EXPECT_EQ(describeDifference(screenAfter(never).screen(), screenAfter(withGrid).screen()),
            "identical");
}

TEST(GridKeepsDrawing, APictureSavedWithTheGridKeepsItsLinesAfterLoad) {
  const TemporaryDirectory directory;
  const RunOptions options{.directory = directory.path()};
  Script save;
  save.enterAt(kGridWord).enterAt(kSaveWord).type("GRIDDED<ENTER>");
  ASSERT_EQ(runKorvik(save.to(kParking).keys(), options).status, 0);

  Script load;
  load.enterAt(kLoadWord).type("GRIDDED<ENTER>");
  const KorvikRun loaded = runKorvik(load.branch().to(kParking).keys(), options);
  const KorvikRun shown = runKorvik(load.branch().enterAt(kGridWord).to(kParking).keys(), options);
  const KorvikRun twice =
      runKorvik(load.enterAt(kGridWord).enterAt(kGridWord).to(kParking).keys(), options);
  // The loaded lines are the drawing's: GRID shows over them and takes
  // nothing of them away.
  for (const int x : {199, 311, 423, 535}) {
    EXPECT_EQ(ScreenPicture(loaded.dump).countSet(x, 0, x, 199), 196) << x;
    EXPECT_EQ(ScreenPicture(shown.dump).countSet(x, 0, x, 199), 196) << x;
  }
  EXPECT_EQ(
      describeDifference(ScreenPicture(loaded.dump).screen(), ScreenPicture(twice.dump).screen()),
      "identical");
}

TEST(GridKeepsDrawing, ClearWithTheGridShownThenGridOffLeavesNothing) {
  Script script;
  script.enterAt(kGridWord);
  drawLineAcrossGrid(script).enterAt(kClearWord).type("y<ENTER>").enterAt(kGridWord);
  EXPECT_EQ(screenAfter(script).countSet(81, 0, 639, 199), 0);
}

}  // namespace
}  // namespace korvik::e2e
