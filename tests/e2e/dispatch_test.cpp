// Pointer dispatch: which Enter selects a palette entry, toggles the grid,
// reaches a mode command or ends in the placement grid's refusal, and the one
// marker that a selection leaves at the palette's edge.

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

enum class Outcome { Selects, TogglesGrid, TogglesTextMode, TogglesLinesMode, Refuses };

using e2e::Place;
using e2e::Script;

// The marker a selection draws: x of the column's outer edge, first and last y.
struct Marker {
  int x;
  int top;
  int bottom;
};

struct DispatchCase {
  std::string name;
  std::vector<Place> enters;  // the outcome is that of the last one
  Outcome outcome;
  std::optional<Marker> marker;  // the marker shown afterwards, if any
};

// The marker column at x from y 0 to 100, one character a pixel. Before any
// selection only the palette's top edge (y 0) is set there.
std::string markerColumn(int x, const std::optional<Marker>& marker) {
  std::string column;
  for (int y = 0; y <= 100; ++y) {
    const bool set = marker ? marker->x == x && marker->top <= y && y <= marker->bottom : y == 0;
    column += set ? "#\n" : ".\n";
  }
  return column;
}

class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, RunsTheOneActionOfThePosition) {
  const DispatchCase& test = GetParam();
  Script script;
  for (const Place& point : test.enters) script.enterAt(point);
  // Away from the strip, so that the arrow covers no marker pixel in the dump.
  script.to(304, test.enters.back().y);
  const KorvikRun run = runKorvik(script.keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScreenPicture screen(run.dump);

  EXPECT_EQ(screen.rows(0, 0, 0, 100), markerColumn(0, test.marker));
  EXPECT_EQ(screen.rows(80, 0, 80, 100), markerColumn(80, test.marker));

  const bool gridShown = test.outcome == Outcome::TogglesGrid;
  // A full-height grid line with its four crossings left as gaps.
  EXPECT_EQ(screen.countSet(199, 0, 199, 199), gridShown ? 196 : 0);

  const bool refused = test.outcome == Outcome::Refuses;
  EXPECT_EQ(tonesOf(run), refused ? kRefusalTones : std::vector<std::string>{});

  // The mode marks: "*" beside TEXT (row 18, columns 2 and 7) and beside
  // LINES (row 20, columns 2 and 8).
  EXPECT_EQ(screen.cellShows(18, 2, '*'), test.outcome == Outcome::TogglesTextMode);
  EXPECT_EQ(screen.cellShows(20, 2, '*'), test.outcome == Outcome::TogglesLinesMode);
}

constexpr Marker kProc{0, 0, 20};
constexpr Marker kDoc{0, 20, 40};
constexpr Marker kDesc{0, 40, 60};
constexpr Marker kAux{0, 60, 80};
constexpr Marker kDisk{0, 80, 100};
constexpr Marker kIpop{80, 0, 20};
constexpr Marker kPrep{80, 20, 40};
constexpr Marker kTape{80, 40, 60};
constexpr Marker kTerm{80, 60, 80};
constexpr Marker kEraser{80, 80, 100};

INSTANTIATE_TEST_SUITE_P(
    Positions, Dispatch,
    ::testing::Values(
        DispatchCase{"StartPositionSelectsTheEraser", {{64, 84}}, Outcome::Selects, kEraser},
        DispatchCase{"Proc", {{16, 4}}, Outcome::Selects, kProc},
        DispatchCase{"ProcFarCorner", {{32, 12}}, Outcome::Selects, kProc},
        DispatchCase{"Doc", {{8, 36}}, Outcome::Selects, kDoc},
        DispatchCase{"Desc", {{32, 44}}, Outcome::Selects, kDesc},
        DispatchCase{"Aux", {{8, 76}}, Outcome::Selects, kAux},
        DispatchCase{"Disk", {{32, 92}}, Outcome::Selects, kDisk},
        // With the arrow at x 72 or 80 it covers the marker column itself.
        DispatchCase{"IpopUnderTheArrow", {{72, 4}}, Outcome::Selects, kIpop},
        DispatchCase{"Prep", {{48, 28}}, Outcome::Selects, kPrep},
        DispatchCase{"TapeUnderTheArrow", {{80, 52}}, Outcome::Selects, kTape},
        DispatchCase{"Term", {{56, 68}}, Outcome::Selects, kTerm},
        DispatchCase{"EraserUnderTheArrow", {{80, 92}}, Outcome::Selects, kEraser},
        DispatchCase{"OnlyTheLastMarkerStays", {{32, 44}, {80, 76}}, Outcome::Selects, kTerm},
        DispatchCase{"SameEntryTwiceKeepsItsMarker", {{16, 4}, {16, 12}}, Outcome::Selects, kProc},
        DispatchCase{"ColumnBorder", {{40, 4}}, Outcome::Refuses, std::nullopt},
        DispatchCase{"RowBorder20", {{16, 20}}, Outcome::Refuses, std::nullopt},
        DispatchCase{"RowBorder60", {{48, 60}}, Outcome::Refuses, std::nullopt},
        DispatchCase{"RowBorder100", {{72, 100}}, Outcome::Refuses, std::nullopt},
        DispatchCase{"GridWordFirstColumn", {{8, 148}}, Outcome::TogglesGrid, std::nullopt},
        DispatchCase{"GridWordLastColumn", {{72, 148}}, Outcome::TogglesGrid, std::nullopt},
        DispatchCase{"GridRowOnTheFrame", {{80, 148}}, Outcome::Refuses, std::nullopt},
        DispatchCase{"EmptyMenuRow22", {{16, 172}}, Outcome::Refuses, std::nullopt},
        DispatchCase{"BetweenPaletteAndMenu", {{16, 108}}, Outcome::Refuses, std::nullopt},
        DispatchCase{"DrawingAreaOnAColumnBound", {{200, 20}}, Outcome::Refuses, std::nullopt},
        DispatchCase{"TextWord", {{16, 140}}, Outcome::TogglesTextMode, std::nullopt},
        DispatchCase{"LinesWord", {{48, 156}}, Outcome::TogglesLinesMode, std::nullopt},
        // The grid is toggled twice; the tones come from the last Enter.
        DispatchCase{
            "GridTwiceThenRow22", {{8, 148}, {8, 148}, {8, 172}}, Outcome::Refuses, std::nullopt}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return info.param.name; });

// The modes are consulted only after every menu word and palette cell. Turning
// a mode on shows a hint that waits for a key ("x" here).
TEST(DispatchWithTextMode, PaletteCellStillSelects) {
  const KorvikRun run =
      runKorvik(Script().enterAt(16, 140).type("x").enterAt(16, 4).to(304, 4).keys());
  const ScreenPicture screen(run.dump);
  EXPECT_EQ(screen.rows(0, 0, 0, 100), markerColumn(0, kProc));
  EXPECT_TRUE(screen.cellShows(18, 2, '*'));
}

// PROC is selected, then a mode word is pressed (or not), then Enter inside
// the first cell. Only without a mode does the PROC outline appear there.
struct ModeCase {
  std::string name;
  std::optional<Place> modeWord;
  bool placesSymbol;
};

class DispatchInTheDrawingArea : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DispatchInTheDrawingArea, PlacesOnlyWithoutAMode) {
  const ModeCase& test = GetParam();
  Script script;
  script.enterAt(16, 4);
  if (test.modeWord) script.enterAt(*test.modeWord).type("x");
  script.enterAt(104, 12);
  const KorvikRun run = runKorvik(script.keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScreenPicture screen(run.dump);
  EXPECT_TRUE(tonesOf(run).empty());
  // The top edge of a PROC outline stamped at the cell's snap position (96, 4).
  EXPECT_EQ(screen.countSet(96, 4, 192, 4), test.placesSymbol ? 97 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DispatchInTheDrawingArea,
    ::testing::Values(ModeCase{"NoMode", std::nullopt, true},
                      ModeCase{"TextModeAsksForALabel", e2e::kTextWord, false},
                      ModeCase{"LinesModePicksALineStart", e2e::kLinesWord, false}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace korvik::spine
