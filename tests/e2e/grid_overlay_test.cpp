// The grid overlay: four full-height and four horizontal lines from x 96 to
// the right edge, gaps at the crossings, and a toggle that undoes itself.

#include <gtest/gtest.h>

#include <string>

#include "e2e/editor_script.h"
#include "e2e/spine_script.h"

namespace korvik::spine {
namespace {

using testing::KorvikRun;
using testing::runKorvik;
using testing::ScreenPicture;

using e2e::kGridWord;
using e2e::Script;

std::string gridTimes(int count) {
  return Script().to(kGridWord).type(times(count, "<ENTER>")).keys();
}

TEST(GridOverlay, ShowsTheCellBordersWithGapsAtTheCrossings) {
  const KorvikRun run = runKorvik(gridTimes(1));
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScreenPicture screen(run.dump);

  for (const int x : {199, 311, 423, 535}) {
    EXPECT_EQ(screen.countSet(x, 0, x, 199), 196) << "vertical line at x " << x;
  }
  for (const int y : {39, 79, 119, 159}) {
    EXPECT_EQ(screen.countSet(96, y, 639, y), 544 - 4) << "horizontal line at y " << y;
    EXPECT_FALSE(screen.pixel(95, y));
  }
  // A crossing, and the right end of a horizontal line.
  EXPECT_EQ(screen.rows(197, 37, 201, 41),
            "..#..\n"
            "..#..\n"
            "##.##\n"
            "..#..\n"
            "..#..\n");
  EXPECT_EQ(screen.rows(636, 78, 639, 80),
            "....\n"
            "####\n"
            "....\n");
  // Nothing else: four vertical and four horizontal lines, less the gaps.
  EXPECT_EQ(screen.countSet(81, 0, 639, 199), 4 * 196 + 4 * 540);
}

TEST(GridOverlay, TwoTogglesLeaveTheScreenAsBefore) {
  const ScreenPicture before(runKorvik(gridTimes(0)).dump);
  const ScreenPicture after(runKorvik(gridTimes(2)).dump);
  EXPECT_EQ(testing::describeDifference(before.screen(), after.screen()), "identical");
}

TEST(GridOverlay, SymbolsStampedWithTheOverlayTouchNoGridPixel) {
  Script script;
  script.enterAt(kGridWord);
  script.enterAt(16, 4);  // PROC: the outline of the whole frame
  for (const auto& [x, y] : {std::pair{96, 4}, {248, 60}, {600, 188}}) script.enterAt(x, y);
  script.to(8, 188);
  const ScreenPicture screen(runKorvik(script.keys()).dump);
  for (const int x : {199, 311, 423, 535}) {
    EXPECT_EQ(screen.countSet(x, 0, x, 199), 196) << "vertical line at x " << x;
  }
  for (const int y : {39, 79, 119, 159}) {
    EXPECT_EQ(screen.countSet(96, y, 639, y), 540) << "horizontal line at y " << y;
  }
  // The three outlines stand one pixel inside the lines around their cells.
  EXPECT_EQ(screen.countSet(81, 0, 639, 199), 4 * 196 + 4 * 540 + 3 * (2 * 97 + 2 * 31));
}

}  // namespace
}  // namespace korvik::spine
