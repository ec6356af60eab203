// The placement grid: where a symbol lands for each cursor position, the
// refusal tones outside every cell, exclusive-or stamping, and the eraser's
// rectangle with and without the grid overlay.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/editor_script.h"
#include "e2e/spine_script.h"

namespace korvik::spine {
namespace {

using testing::KorvikRun;
using testing::runKorvik;
using testing::ScreenPicture;

using e2e::kAuxCell;
using e2e::kDescCell;
using e2e::kEraserCell;
using e2e::kGridWord;
using e2e::kParking;
using e2e::kProcCell;
using e2e::kTextWord;
using e2e::Place;
using e2e::Script;

// The PROC image is the outline of the whole 97 x 33 frame.
constexpr int kProcOutlinePixels = 2 * 97 + 2 * 31;

struct SnapCase {
  std::string name;
  Place cursor;
  std::optional<Place> snap;  // none: refused
};

class Placement : public ::testing::TestWithParam<SnapCase> {};

TEST_P(Placement, StampsAtTheCellsSnapPositionOrRefuses) {
  const SnapCase& test = GetParam();
  const KorvikRun run =
      runKorvik(Script().enterAt(kProcCell).enterAt(test.cursor).to(kParking).keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScreenPicture screen(run.dump);

  if (!test.snap) {
    EXPECT_EQ(tonesOf(run), kRefusalTones);
    EXPECT_EQ(screen.countSet(81, 0, 639, 199), 0);
    return;
  }
  EXPECT_TRUE(tonesOf(run).empty());
  const Place snap = *test.snap;
  EXPECT_EQ(screen.rows(snap.x, snap.y, snap.x + 96, snap.y + 32), joinRows(boxOutline(97, 33)));
  // Nothing else in the drawing area.
  EXPECT_EQ(screen.countSet(81, 0, 639, 199), kProcOutlinePixels);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, Placement,
    ::testing::Values(SnapCase{"FirstCellTopLeft", {96, 4}, Place{96, 4}},
                      SnapCase{"FirstCellBottomRight", {192, 36}, Place{96, 4}},
                      SnapCase{"SecondColumnSecondRow", {248, 60}, Place{208, 44}},
                      SnapCase{"MiddleCell", {328, 84}, Place{320, 84}},
                      SnapCase{"FourthColumnFourthRow", {528, 156}, Place{432, 124}},
                      // The last column snaps to 543 so that the image ends at x 639.
                      SnapCase{"LastCellFirstPosition", {544, 164}, Place{543, 164}},
                      SnapCase{"LastCellLastPosition", {616, 188}, Place{543, 164}},
                      SnapCase{"LastColumnFirstRow", {600, 4}, Place{543, 4}},
                      SnapCase{"OnColumnBound88", {88, 20}, std::nullopt},
                      SnapCase{"OnColumnBound200", {200, 20}, std::nullopt},
                      SnapCase{"OnColumnBound312", {312, 100}, std::nullopt},
                      SnapCase{"OnColumnBound424", {424, 100}, std::nullopt},
                      SnapCase{"OnColumnBound536", {536, 100}, std::nullopt},
                      SnapCase{"LeftOfTheGrid", {80, 60}, std::nullopt}),
    [](const ::testing::TestParamInfo<SnapCase>& info) { return info.param.name; });

TEST(Placement, NothingSelectedRefusesOnceAndDrawsNothing) {
  const KorvikRun run = runKorvik(Script().enterAt(248, 60).to(kParking).keys());
  EXPECT_EQ(tonesOf(run), kRefusalTones);
  EXPECT_EQ(ScreenPicture(run.dump).countSet(81, 0, 639, 199), 0);
}

TEST(Placement, SameSymbolTwiceEmptiesTheCell) {
  const KorvikRun run =
      runKorvik(Script().enterAt(kDescCell).enterAt(248, 60).type("<ENTER>").to(kParking).keys());
  EXPECT_TRUE(tonesOf(run).empty());
  EXPECT_EQ(ScreenPicture(run.dump).countSet(81, 0, 639, 199), 0);
}

TEST(Placement, DifferentSymbolsMixByExclusiveOr) {
  Script script;
  script.enterAt(kProcCell).enterAt(248, 60);
  script.enterAt(kAuxCell).enterAt(248, 60);
  const ScreenPicture screen(runKorvik(script.to(kParking).keys()).dump);
  // PROC's top edge runs over x 208 to 304, AUX's over x 218 to 292: where
  // both are set the pixels turn to 0.
  EXPECT_EQ(screen.rows(206, 44, 306, 44),
            ".." + std::string(10, '#') + std::string(75, '.') + std::string(12, '#') + "..\n");
}

// With the overlay shown, the eraser lifts the grid lines, wipes the cell and
// puts them back: the screen is exactly the overlay alone.
TEST(Eraser, WithTheOverlayShownLeavesEveryGridLineWhole) {
  Script script;
  script.enterAt(kDescCell).enterAt(248, 60).enterAt(360, 100);
  script.enterAt(kGridWord);
  script.enterAt(kEraserCell).enterAt(248, 60).enterAt(360, 100);
  const KorvikRun erased = runKorvik(script.branch().to(kParking).keys());

  const KorvikRun overlay =
      runKorvik(Script().enterAt(kGridWord).enterAt(kEraserCell).to(kParking).keys());

  EXPECT_TRUE(tonesOf(erased).empty());
  EXPECT_EQ(testing::describeDifference(ScreenPicture(overlay.dump).screen(),
                                        ScreenPicture(erased.dump).screen()),
            "identical");

  // The overlay is still on: GRID now takes the lines away.
  const KorvikRun hidden = runKorvik(script.enterAt(kGridWord).to(kParking).keys());
  EXPECT_EQ(ScreenPicture(hidden.dump).countSet(81, 0, 639, 199), 0);
}

// Full-block labels across a cell's edges show exactly which pixels the eraser
// wipes: the labels are 24 cells of character 219 at the given text rows.
struct EraseCase {
  std::string name;
  std::vector<Place> labels;       // cursor positions; a label starts at its tip
  Place cell;                      // where Enter is pressed with the eraser
  std::vector<std::string> bands;  // rows(x1, y, x2, y) of each band checked
  int bandLeft;
  int bandRight;
  std::vector<int> bandRows;
};

class EraserRectangle : public ::testing::TestWithParam<EraseCase> {};

TEST_P(EraserRectangle, ReachesTheGridLinesAroundTheCell) {
  const EraseCase& test = GetParam();
  Script script;
  script.enterAt(kTextWord).type("x");
  for (const Place& label : test.labels) {
    script.enterAt(label).type(times(24, "<CHR:219>")).type("<ENTER>");
  }
  script.enterAt(kTextWord);
  script.enterAt(kEraserCell).enterAt(test.cell);
  const KorvikRun run = runKorvik(script.to(kParking).keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScreenPicture screen(run.dump);
  for (std::size_t i = 0; i < test.bandRows.size(); ++i) {
    const int y = test.bandRows[i];
    EXPECT_EQ(screen.rows(test.bandLeft, y, test.bandRight, y), test.bands[i] + "\n")
        << "pixel row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, EraserRectangle,
    ::testing::Values(
        // Labels at x 80 to 271 on pixel rows 112-119, 152-159 and 160-167
        // (left of x 84 the palette would take the Enter); the cell in
        // column 1, row 4 is wiped from x 87 to 199 and from y 119 to 159.
        EraseCase{"FirstColumn",
                  {{80, 116}, {80, 156}, {80, 164}},
                  {152, 140},
                  {std::string(192, '#'),
                   std::string(7, '#') + std::string(113, '.') + std::string(72, '#'),
                   std::string(7, '#') + std::string(113, '.') + std::string(72, '#'),
                   std::string(192, '#')},
                  80,
                  271,
                  {118, 119, 159, 160}},
        // Labels at x 448 to 639 on pixel rows 152-159 and 176-183 (row 24
        // is left alone: a label ending in its last column may scroll); the
        // last cell is wiped from x 535 to the right edge and from y 159 down.
        EraseCase{"LastCell",
                  {{448, 156}, {448, 180}},
                  {600, 172},
                  {std::string(192, '#'), std::string(87, '#') + std::string(105, '.'),
                   std::string(87, '#') + std::string(105, '.')},
                  448,
                  639,
                  {158, 159, 183}}),
    [](const ::testing::TestParamInfo<EraseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace korvik::spine
