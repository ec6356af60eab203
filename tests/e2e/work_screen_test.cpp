// The work screen after start-up: the palette with its icons and free marker
// columns, the framed command menu, and an empty drawing area.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/spine_script.h"

namespace korvik::spine {
namespace {

using testing::KorvikRun;
using testing::runKorvik;
using testing::ScreenPicture;

// The start screen with the arrow taken off again, so that only what the
// work screen draws is left.
class WorkScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    start_ = new KorvikRun(runKorvik(kPastTitle));
    GraphicsScreen screen = ScreenPicture(start_->dump).screen();
    stampArrow(screen, 64, 84);
    picture_ = new ScreenPicture(screen);
  }
  static void TearDownTestSuite() {
    delete picture_;
    delete start_;
  }
  static const ScreenPicture& screen() { return *picture_; }
  static const KorvikRun& start() { return *start_; }

 private:
  static inline KorvikRun* start_ = nullptr;
  static inline ScreenPicture* picture_ = nullptr;
};

TEST_F(WorkScreen, StartsAfterTheTitleInThisOrder) {
  ASSERT_EQ(start().status, 0) << start().stderrText;
  EXPECT_EQ(start().trace,
            (std::vector<std::string>{"mode text40", "mode graphics", "load KORVSIDE.PIC"}));
}

TEST_F(WorkScreen, DrawingAreaIsEmpty) {
  EXPECT_EQ(screen().countSet(81, 0, 639, 199), 0);
}

TEST_F(WorkScreen, PaletteGridLeavesTheMarkerColumnsFree) {
  EXPECT_EQ(screen().countSet(0, 1, 0, 100), 0);
  EXPECT_EQ(screen().countSet(80, 1, 80, 100), 0);
  EXPECT_TRUE(screen().pixel(0, 0));
  EXPECT_TRUE(screen().pixel(80, 0));
  EXPECT_EQ(screen().countSet(0, 0, 80, 0), 81);
  EXPECT_EQ(screen().countSet(40, 0, 40, 100), 101);
  for (int y = 20; y <= 100; y += 20) {
    EXPECT_EQ(screen().countSet(1, y, 79, y), 79) << "row border at y " << y;
  }
  // Nothing between the palette and the menu frame.
  EXPECT_EQ(screen().countSet(0, 101, 80, 103), 0);
}

TEST_F(WorkScreen, MenuFrameRunsRoundTheStrip) {
  EXPECT_EQ(screen().countSet(0, 104, 80, 104), 81);
  EXPECT_EQ(screen().countSet(0, 199, 80, 199), 81);
  EXPECT_EQ(screen().countSet(0, 104, 0, 199), 96);
  EXPECT_EQ(screen().countSet(80, 104, 80, 199), 96);
}

TEST_F(WorkScreen, IconsAreSolidAndTheEraserCellEmpty) {
  // PROC and AUX are filled rectangles and nothing else in their cells.
  EXPECT_EQ(screen().countSet(4, 4, 36, 16), 33 * 13);
  EXPECT_EQ(screen().countSet(1, 1, 39, 19), 33 * 13);
  EXPECT_EQ(screen().countSet(12, 66, 34, 74), 23 * 9);
  EXPECT_EQ(screen().countSet(1, 61, 39, 79), 23 * 9);
  // The fills reached the seeds' outlines.
  for (const auto& [x, y] :
       {std::pair{60, 10}, {16, 28}, {60, 30}, {16, 50}, {60, 50}, {64, 68}, {16, 88}}) {
    EXPECT_TRUE(screen().pixel(x, y)) << "inside the icon at (" << x << "," << y << ")";
  }
  // Each icon keeps a margin of at least 4 pixels inside its cell.
  for (int top = 1; top < 100; top += 20) {
    const int bottom = top + 18;
    EXPECT_EQ(screen().countSet(1, top, 3, bottom), 0) << "cell row from y " << top;
    EXPECT_EQ(screen().countSet(37, top, 39, bottom), 0) << "cell row from y " << top;
    EXPECT_EQ(screen().countSet(41, top, 43, bottom), 0) << "cell row from y " << top;
    EXPECT_EQ(screen().countSet(77, top, 79, bottom), 0) << "cell row from y " << top;
    for (const int left : {1, 41}) {
      EXPECT_EQ(screen().countSet(left, top, left + 38, top + 2), 0) << "cell from y " << top;
      EXPECT_EQ(screen().countSet(left, bottom - 2, left + 38, bottom), 0) << "cell from y " << top;
    }
  }
  EXPECT_EQ(screen().countSet(41, 81, 79, 99), 0);
}

struct MenuWordCase {
  int row;
  std::string text;
};

TEST_F(WorkScreen, MenuWordsStandAtColumnThree) {
  // Text columns 2 to 10, inside the frame.
  const std::vector<MenuWordCase> words = {
      {15, " SAVE    "}, {16, " LOAD    "}, {17, " PRINT   "}, {18, " TEXT    "}, {19, " GRID    "},
      {20, " LINES   "}, {21, " FILES   "}, {22, "         "}, {23, " CLEAR   "}, {24, " QUIT    "},
  };
  for (const MenuWordCase& word : words) {
    EXPECT_EQ(screen().textAt(word.row, 2, 9), word.text) << "menu row " << word.row;
  }
  // The blank of "TEXT " is printed: column 7 of row 18 is a written cell.
  EXPECT_EQ(screen().countSet(48, 136, 55, 143), 0);
  // Row 22 holds nothing inside the frame.
  EXPECT_EQ(screen().countSet(1, 168, 79, 175), 0);
}

}  // namespace
}  // namespace korvik::spine
