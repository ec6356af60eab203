// Connectors dragged from one symbol to another and labels written by a
// double click, through the headless runner. A connector's screen is the
// same run without the connector, with the expected segments and arrowhead
// drawn on it: positions worked out by hand from the placement cells (a
// symbol's frame is 97 x 33 from its snap position, its middle 48 right and
// 16 down) and the strokes of the symbols.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "chart/symbol_shapes.h"
#include "e2e/editor_script.h"
#include "platform/raster/drawing.h"

namespace korvik::e2e {
namespace {

std::string difference(const KorvikRun& a, const KorvikRun& b) {
  return testing::describeDifference(ScreenPicture(a.dump).screen(),
                                     ScreenPicture(b.dump).screen());
}

std::string at(int x, int y) {
  return std::to_string(x) + "," + std::to_string(y);
}

// A palette cell's symbol dragged into the cell around (x, y).
std::string dragSymbol(Place cell, int x, int y) {
  return "<DRAG:" + at(cell.x, cell.y) + "," + at(x, y) + ">";
}

std::string drag(int x1, int y1, int x2, int y2) {
  return "<DRAG:" + at(x1, y1) + "," + at(x2, y2) + ">";
}

constexpr Place kDocCell{16, 28};
constexpr Place kPrepCell{48, 28};
constexpr Place kTapeCell{48, 44};

// The arrow out of the way, in the strip: it is not part of the drawing.
constexpr std::string_view kPark = "<MOVE:16,172>";

enum class Head { Up, Down, Left, Right };

// The arrowhead as the chart's connectors draw it: pointing down, rows of
// 1, 3, 5 and 7 pixels up from the tip; pointing right, the tip's row for
// 11 columns, the rows above and below it for the 8 columns behind the
// first 3, and the rows two above and below for the last 4.
void drawHead(GraphicsScreen& screen, int x, int y, Head head) {
  switch (head) {
    case Head::Down:
    case Head::Up: {
      const int away = head == Head::Down ? -1 : 1;
      for (int row = 0; row < 4; ++row)
        drawLine(screen, x - row, y + away * row, x + row, y + away * row);
      return;
    }
    case Head::Right:
    case Head::Left: {
      const int away = head == Head::Right ? -1 : 1;
      drawLine(screen, x, y, x + away * 10, y);
      drawLine(screen, x + away * 3, y - 1, x + away * 10, y - 1);
      drawLine(screen, x + away * 3, y + 1, x + away * 10, y + 1);
      drawLine(screen, x + away * 7, y - 2, x + away * 10, y - 2);
      drawLine(screen, x + away * 7, y + 2, x + away * 10, y + 2);
      return;
    }
  }
}

struct ConnectorCase {
  const char* name;
  std::string symbols;  // drags from the palette
  std::string connector;
  std::vector<Place> corners;
  Head head;
};

void PrintTo(const ConnectorCase& c, std::ostream* out) {
  *out << c.name;
}

class ConnectorDrag : public ::testing::TestWithParam<ConnectorCase> {};

TEST_P(ConnectorDrag, DrawsTheRouteAndItsArrowhead) {
  const ConnectorCase& c = GetParam();
  const std::string start = Script().keys() + c.symbols;
  const KorvikRun before = runKorvik(start + std::string(kPark));
  const KorvikRun after = runKorvik(start + c.connector + std::string(kPark));
  ASSERT_EQ(after.status, 0) << after.stderrText;
  auto expected = std::make_unique<GraphicsScreen>(ScreenPicture(before.dump).screen());
  for (std::size_t i = 1; i < c.corners.size(); ++i) {
    drawLine(*expected, c.corners[i - 1].x, c.corners[i - 1].y, c.corners[i].x, c.corners[i].y);
  }
  drawHead(*expected, c.corners.back().x, c.corners.back().y, c.head);
  EXPECT_EQ(testing::describeDifference(*expected, ScreenPicture(after.dump).screen()),
            "identical");
  // No tones, no box: a connector is drawn at once.
  EXPECT_EQ(after.trace, before.trace);
}

std::string symbolsAt(std::initializer_list<std::pair<Place, Place>> symbols) {
  std::string keys;
  for (const auto& [cell, where] : symbols) keys += dragSymbol(cell, where.x, where.y);
  return keys;
}

INSTANTIATE_TEST_SUITE_P(
    Connectors, ConnectorDrag,
    ::testing::Values(
        // Row 1 to row 2 of column 1 (snap y 4 and 44): bottom edge y 36 to
        // top edge y 44 at x 144.
        ConnectorCase{"down",
                      symbolsAt({{kProcCell, {144, 20}}, {kProcCell, {144, 60}}}),
                      drag(144, 20, 144, 60),
                      {{144, 36}, {144, 44}},
                      Head::Down},
        // Row 3 (middle y 100): column 1 ends at x 192, column 2 begins at 208.
        ConnectorCase{"right",
                      symbolsAt({{kProcCell, {144, 100}}, {kProcCell, {256, 100}}}),
                      drag(144, 100, 256, 100),
                      {{192, 100}, {208, 100}},
                      Head::Right},
        ConnectorCase{"left",
                      symbolsAt({{kProcCell, {144, 100}}, {kProcCell, {256, 100}}}),
                      drag(256, 100, 144, 100),
                      {{208, 100}, {192, 100}},
                      Head::Left},
        // Up and right: out of the right side on the middle row, up into the
        // bottom edge at the target's middle column.
        ConnectorCase{"up_and_right",
                      symbolsAt({{kProcCell, {144, 60}}, {kProcCell, {256, 20}}}),
                      drag(144, 60, 256, 20),
                      {{192, 60}, {256, 60}, {256, 36}},
                      Head::Up},
        // The loop back: DESC in row 3 of column 3 back to PROC above it,
        // from DESC's right point (416,100) along the gap at x 427 into
        // PROC's right side.
        ConnectorCase{"loop_back",
                      symbolsAt({{kProcCell, {368, 60}}, {kDescCell, {368, 100}}}),
                      drag(368, 100, 368, 60),
                      {{416, 100}, {427, 100}, {427, 60}, {416, 60}},
                      Head::Left},
        // TERM's sloped top (16,12)-(112,4) stands at y 8 at its middle x 64:
        // with the snap (208,44), (256,48).
        ConnectorCase{"term_sloped_top",
                      symbolsAt({{kProcCell, {256, 20}}, {kTermCell, {256, 60}}}),
                      drag(256, 20, 256, 60),
                      {{256, 36}, {256, 48}},
                      Head::Down},
        // DOC's bottom slants from (80,28) to (48,36): y 32 at x 64; with the
        // snap (208,44), (256,72). Reached from below and to the right.
        ConnectorCase{"doc_slanted_bottom",
                      symbolsAt({{kDocCell, {256, 60}}, {kProcCell, {368, 100}}}),
                      drag(368, 100, 256, 60),
                      {{320, 100}, {256, 100}, {256, 72}},
                      Head::Up},
        // DISK's left half-ellipse has its leftmost point at x 17: (209,100).
        ConnectorCase{"disk_curved_side",
                      symbolsAt({{kProcCell, {144, 100}}, {kDiskCell, {256, 100}}}),
                      drag(144, 100, 256, 100),
                      {{192, 100}, {209, 100}},
                      Head::Right},
        // TAPE's ellipse: leftmost at x 25, (217,100).
        ConnectorCase{"tape_curved_side",
                      symbolsAt({{kProcCell, {144, 100}}, {kTapeCell, {256, 100}}}),
                      drag(144, 100, 256, 100),
                      {{192, 100}, {217, 100}},
                      Head::Right},
        // IPOP's left side (30,4)-(16,36) stands at x 23 on its row 20:
        // (215,100).
        ConnectorCase{"ipop_sloped_side",
                      symbolsAt({{kProcCell, {144, 100}}, {kIpopCell, {256, 100}}}),
                      drag(144, 100, 256, 100),
                      {{192, 100}, {215, 100}},
                      Head::Right},
        // Leaving by PREP's right point (112,20) and DESC's: (304,100) both.
        ConnectorCase{"prep_to_desc",
                      symbolsAt({{kPrepCell, {256, 100}}, {kDescCell, {368, 100}}}),
                      drag(256, 100, 368, 100),
                      {{304, 100}, {320, 100}},
                      Head::Right}),
    [](const ::testing::TestParamInfo<ConnectorCase>& info) {
      return std::string(info.param.name);
    });

TEST(ConnectorDrag, NeedsTwoDifferentSymbols) {
  const std::string start =
      Script().keys() + symbolsAt({{kProcCell, {144, 20}}, {kProcCell, {144, 60}}});
  const KorvikRun before = runKorvik(start + std::string(kPark));
  for (const std::string& gesture : {
           drag(144, 20, 256, 20),  // to an empty cell
           drag(256, 60, 144, 60),  // from an empty cell
           drag(120, 12, 176, 28),  // within one symbol's cell
           drag(144, 20, 200, 60),  // to a place between the cells
       }) {
    const KorvikRun after = runKorvik(start + gesture + std::string(kPark));
    EXPECT_EQ(difference(before, after), "identical") << gesture;
    EXPECT_EQ(after.trace, before.trace) << gesture;
  }
}

struct LabelCase {
  const char* name;
  Place cell;
  SymbolKind kind;
  std::string label;
  int column;  // of its first character on text row 8 (y 56..63)
  // What the cells show ('?' for a cell that holds a piece of the outline
  // beside a blank), when not the label itself.
  std::string shows = label;
};

void PrintTo(const LabelCase& c, std::ostream* out) {
  *out << c.name;
}

class SymbolLabel : public ::testing::TestWithParam<LabelCase> {};

// Each symbol in row 2, column 2 (snap 208,44; middle 256,60): the label on
// text row 8, centred on x 256 (half a cell to the left for an odd length).
TEST_P(SymbolLabel, CentredInsideTheOutline) {
  const LabelCase& c = GetParam();
  const std::string start = Script().keys() + dragSymbol(c.cell, 256, 60);
  const KorvikRun before = runKorvik(start + std::string(kPark));
  const KorvikRun after =
      runKorvik(start + "<DCLICK:256,60>" + c.label + "<ENTER>" + std::string(kPark));
  ASSERT_EQ(after.status, 0) << after.stderrText;
  const ScreenPicture screen(after.dump);
  EXPECT_EQ(screen.textAt(8, c.column, static_cast<int>(c.label.size())), c.shows);
  // Nothing changed outside the label's cells...
  const ScreenPicture old(before.dump);
  const int labelLeft = 8 * (c.column - 1);
  const int labelRight = labelLeft + 8 * static_cast<int>(c.label.size()) - 1;
  EXPECT_TRUE(sameArea(screen, old, 0, 0, 639, 55));
  EXPECT_TRUE(sameArea(screen, old, 0, 64, 639, 199));
  EXPECT_TRUE(sameArea(screen, old, 0, 56, labelLeft - 1, 63));
  EXPECT_TRUE(sameArea(screen, old, labelRight + 1, 56, 639, 63));
  // ...and within them the outline is whole: a blank at either end of the
  // label lies over the sloped and curved sides and leaves them.
  const StampImage& image = symbolImage(c.kind);
  int cut = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.pixel(x, y) && !screen.pixel(208 + x, 44 + y)) ++cut;
    }
  }
  EXPECT_EQ(cut, 0);
  // The drag selected the symbol, so the double click's first click stamped
  // it once more: that is taken back, and no tone sounds.
  EXPECT_EQ(after.trace, before.trace);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, SymbolLabel,
    ::testing::Values(
        // The longest label each one takes (the unit tests work them out).
        LabelCase{"proc", kProcCell, SymbolKind::PROC, "ELEVEN CHAR", 28},  // x 216..303
        LabelCase{"doc", kDocCell, SymbolKind::DOC, "ELEVEN CHAR", 28},
        LabelCase{"term", kTermCell, SymbolKind::TERM, "ELEVEN CHAR", 28},
        // DESC's slopes pass through the first and last cells; PREP's points
        // lie outside them.
        LabelCase{"desc", kDescCell, SymbolKind::DESC, " TEN CHAR ", 28, "?TEN CHAR?"},
        LabelCase{"prep", kPrepCell, SymbolKind::PREP, " TEN CHAR ", 28},
        LabelCase{"disk", kDiskCell, SymbolKind::DISK, " NINE-CH ", 28},  // x 216..287
        // IPOP's slopes leave nine cells from x 224.
        LabelCase{"ipop", kIpopCell, SymbolKind::IPOP, " NINE-CH ", 29},  // x 224..295
        LabelCase{"aux", kAuxCell, SymbolKind::AUX, "EIGHTCHR", 29},      // x 224..287
        LabelCase{"tape", kTapeCell, SymbolKind::TAPE, " EIGHT  ", 29},
        // Three characters are half a cell off the middle: to the left.
        LabelCase{"tape_short", kTapeCell, SymbolKind::TAPE, "ABC", 31}),  // x 240..263
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST(SymbolLabel, TooLongIsRefusedAndKeptToBeShortened) {
  // AUX takes eight: the ninth character is refused with the three tones,
  // the field keeps what was typed, Backspace shortens it.
  const std::string start = Script().keys() + dragSymbol(kAuxCell, 256, 60);
  const KorvikRun run =
      runKorvik(start + "<DCLICK:256,60>ABCDEFGHI<ENTER><BS><ENTER>" + std::string(kPark));
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.countTrace("tone 3000 1"), 2);
  EXPECT_EQ(run.countTrace("tone 3500 1"), 1);
  EXPECT_EQ(ScreenPicture(run.dump).textAt(8, 29, 8), "ABCDEFGH");
}

TEST(ConnectorLabel, BesideTheConnectorsMiddle) {
  // The loop from DESC (row 3, column 3) back to PROC above: x 427 from
  // y 100 to 60, its middle (427, 80). A double click at (424, 84), three
  // pixels from it, labels it; "NO" goes left of the lane, x 408..423 on
  // rows 80..87 (text row 11, column 52), where nothing lies.
  const std::string start = Script().keys() +
                            symbolsAt({{kProcCell, {368, 60}}, {kDescCell, {368, 100}}}) +
                            drag(368, 100, 368, 60);
  const KorvikRun before = runKorvik(start + std::string(kPark));
  const KorvikRun after = runKorvik(start + "<DCLICK:424,84>NO<ENTER>" + std::string(kPark));
  ASSERT_EQ(after.status, 0) << after.stderrText;
  const ScreenPicture screen(after.dump);
  EXPECT_EQ(screen.textAt(11, 52, 2), "NO");
  const ScreenPicture old(before.dump);
  EXPECT_EQ(old.countSet(408, 80, 423, 87), 0);
  EXPECT_TRUE(sameArea(screen, old, 0, 0, 639, 79));
  EXPECT_TRUE(sameArea(screen, old, 0, 88, 639, 199));
  EXPECT_TRUE(sameArea(screen, old, 0, 80, 407, 87));
  EXPECT_TRUE(sameArea(screen, old, 424, 80, 639, 87));
}

TEST(DoubleClick, OnNothingDoesNothing) {
  // An empty cell with PROC selected: the first click stamps it, the double
  // click takes that back and finds nothing to label.
  const std::string start = Script().keys() + dragSymbol(kProcCell, 144, 20);
  const KorvikRun before = runKorvik(start + std::string(kPark));
  const KorvikRun after = runKorvik(start + "<DCLICK:256,100>" + std::string(kPark));
  EXPECT_EQ(difference(before, after), "identical");
}

struct UndoCase {
  const char* name;
  std::string before;
  std::string gesture;
};

void PrintTo(const UndoCase& c, std::ostream* out) {
  *out << c.name;
}

class GestureStep : public ::testing::TestWithParam<UndoCase> {};

TEST_P(GestureStep, UndoAndRedoAreByteExact) {
  const UndoCase& c = GetParam();
  const std::string park(kPark);
  const KorvikRun before = runKorvik(c.before + park);
  const KorvikRun after = runKorvik(c.before + c.gesture + park);
  const KorvikRun undone = runKorvik(c.before + c.gesture + "<UNDO>" + park);
  const KorvikRun redone = runKorvik(c.before + c.gesture + "<UNDO><REDO>" + park);
  ASSERT_EQ(redone.status, 0) << redone.stderrText;
  ASSERT_NE(difference(before, after), "identical");
  EXPECT_EQ(difference(before, undone), "identical");
  EXPECT_EQ(difference(after, redone), "identical");
  EXPECT_EQ(before.dump, undone.dump);
  EXPECT_EQ(after.dump, redone.dump);
}

std::string twoSymbols() {
  return Script().keys() + symbolsAt({{kProcCell, {368, 60}}, {kDescCell, {368, 100}}});
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, GestureStep,
    ::testing::Values(UndoCase{"connector", twoSymbols(), drag(368, 60, 368, 100)},
                      UndoCase{"loop_back", twoSymbols(), drag(368, 100, 368, 60)},
                      UndoCase{"symbol_label", twoSymbols(), "<DCLICK:368,100>HOT?<ENTER>"},
                      UndoCase{"connector_label", twoSymbols() + drag(368, 100, 368, 60),
                               "<DCLICK:424,84>NO<ENTER>"},
                      UndoCase{"connector_with_grid",
                               Script().clickAt(kGridWord).keys() +
                                   symbolsAt({{kProcCell, {368, 60}}, {kDescCell, {368, 100}}}),
                               drag(368, 60, 368, 100)}),
    [](const ::testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvik::e2e
