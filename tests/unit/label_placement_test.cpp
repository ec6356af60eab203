// Where labels go: centred in a symbol's middle text row, inside its
// outline, and beside a connector where they cover nothing. The symbols are
// stamped as the editor stamps them; positions are worked out from the
// strokes (the frame is the screen rectangle 16..112 x 4..36, stamped with
// its top-left pixel at the cell's snap position).

#include "chart/label_placement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chart/symbol_shapes.h"
#include "platform/raster/stamp_image.h"
#include "support/screen_picture.h"

namespace korvik {
namespace {

using testing::ScreenPicture;

std::unique_ptr<GraphicsScreen> stamped(std::initializer_list<PlacedSymbol> symbols) {
  auto screen = std::make_unique<GraphicsScreen>();
  for (const PlacedSymbol& symbol : symbols) {
    stampImage(*screen, cellSnapX(symbol.cell), cellSnapY(symbol.cell), symbolImage(symbol.kind));
  }
  return screen;
}

struct Capacity {
  SymbolKind kind;
  int most;  // characters
};

// Whole cells inside the outline on the frame's rows 18 to 22, from the
// strokes: PROC, DOC and TERM keep x 17..111 (11 cells, frame 24..111 on the
// screen's 8-column cells when stamped at x 96); DESC's slopes stand at about
// x 22 and 106 there (10 cells), PREP's at 19 and 109 (10); AUX's box 26..100
// leaves 8; DISK runs from the left arc (x 17) to the right end's inner arc
// (x 96), 9; IPOP's slopes reach x 24 on row 18 and 104 on row 22, 9 cells
// from frame x 32; TAPE's ellipse stands at about 25 and 103, 8.
const Capacity kCapacities[] = {
    {SymbolKind::PROC, 11}, {SymbolKind::DOC, 11}, {SymbolKind::DESC, 10},
    {SymbolKind::AUX, 8},   {SymbolKind::DISK, 9}, {SymbolKind::IPOP, 9},
    {SymbolKind::PREP, 10}, {SymbolKind::TAPE, 8}, {SymbolKind::TERM, 11},
};

TEST(LabelPlacement, ALabelFitsUpToTheSymbolsWidthAndNoFurther) {
  for (const Capacity& c : kCapacities) {
    const PlacedSymbol symbol{c.kind, CellPosition{0, 0}};
    EXPECT_TRUE(symbolLabelPlacement(symbol, c.most)) << static_cast<int>(c.kind);
    EXPECT_FALSE(symbolLabelPlacement(symbol, c.most + 1)) << static_cast<int>(c.kind);
  }
  EXPECT_FALSE(symbolLabelPlacement({SymbolKind::PROC, CellPosition{0, 0}}, 0));
}

TEST(LabelPlacement, CentredOnTheMiddleTextRow) {
  const struct {
    PlacedSymbol symbol;
    int length;
    ChartPoint topLeft;
  } cases[] = {
      // Row 1, column 1: middle x 144, middle row 16..23 (text row 3).
      {{SymbolKind::PROC, {0, 0}}, 4, {128, 16}},
      // Odd lengths are half a cell off: to the left.
      {{SymbolKind::PROC, {0, 0}}, 5, {120, 16}},
      {{SymbolKind::PROC, {0, 0}}, 11, {104, 16}},
      // Row 3, column 3: middle (368, 100), text row 96..103.
      {{SymbolKind::DESC, {2, 2}}, 10, {328, 96}},
      // IPOP's nine cells start at frame x 32, not the nearer 24.
      {{SymbolKind::IPOP, {0, 0}}, 9, {112, 16}},
      // Column 5 snaps to x 543: middle 591; its cells start at 544.
      {{SymbolKind::PROC, {4, 4}}, 11, {544, 176}},
      {{SymbolKind::PROC, {4, 4}}, 2, {584, 176}},
  };
  for (const auto& c : cases) {
    const std::optional<LabelPlacement> placement = symbolLabelPlacement(c.symbol, c.length);
    ASSERT_TRUE(placement) << c.length;
    EXPECT_EQ(placement->topLeft, c.topLeft)
        << "kind " << static_cast<int>(c.symbol.kind) << " length " << c.length << ": ("
        << placement->topLeft.x << "," << placement->topLeft.y << ")";
    EXPECT_EQ(placement->length, c.length);
  }
}

TEST(LabelPlacement, NeverTouchesTheOutlineNorAnythingOutside) {
  // The longest label of W (a wide glyph) in each kind: every pixel of the
  // image stays set, nothing outside the symbol's inside changes, and the
  // label shows.
  for (const Capacity& c : kCapacities) {
    const PlacedSymbol symbol{c.kind, CellPosition{1, 2}};
    auto screen = stamped({symbol});
    // Everything but the symbol's inside lit, so that a pixel outside that
    // changed shows.
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (!insideSymbol(symbol, x, y)) screen->setPixel(x, y, Colour::Foreground);
      }
    }
    const GraphicsScreen before = *screen;
    ASSERT_TRUE(
        drawSymbolLabel(*screen, symbol, std::string(static_cast<std::size_t>(c.most), 'W')));
    int changed = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (screen->pixel(x, y) == before.pixel(x, y)) continue;
        ++changed;
        EXPECT_TRUE(insideSymbol(symbol, x, y))
            << "kind " << static_cast<int>(c.kind) << " (" << x << "," << y << ")";
      }
    }
    EXPECT_GT(changed, 0) << static_cast<int>(c.kind);
    const StampImage& image = symbolImage(c.kind);
    const int left = cellSnapX(symbol.cell);
    const int top = cellSnapY(symbol.cell);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (image.pixel(x, y)) {
          EXPECT_TRUE(screen->pixel(left + x, top + y))
              << "kind " << static_cast<int>(c.kind) << " outline (" << x << "," << y << ")";
        }
      }
    }
  }
}

TEST(LabelPlacement, TooLongIsRefusedAndDrawsNothing) {
  const PlacedSymbol symbol{SymbolKind::AUX, CellPosition{0, 0}};
  auto screen = stamped({symbol});
  const GraphicsScreen before = *screen;
  EXPECT_FALSE(drawSymbolLabel(*screen, symbol, "NINE CHAR"));
  EXPECT_EQ(testing::describeDifference(before, *screen), "identical");
}

TEST(LabelPlacement, DrawsTheGlyphsInWholeCells) {
  // "I" in PROC at row 1, column 1: one cell at (136,16), the glyph's rows.
  auto screen = stamped({{SymbolKind::PROC, {0, 0}}});
  ASSERT_TRUE(drawSymbolLabel(*screen, {SymbolKind::PROC, {0, 0}}, "I"));
  EXPECT_EQ(ScreenPicture(*screen).textAt(3, 18, 1), "I");
  EXPECT_EQ(ScreenPicture(*screen).countSet(97, 5, 191, 35),
            ScreenPicture(*screen).countSet(136, 16, 143, 23));
}

TEST(LabelPlacement, BesideAConnectorWhereItCoversNothing) {
  const PlacedSymbol boil{SymbolKind::PROC, {1, 2}};
  const PlacedSymbol hot{SymbolKind::DESC, {2, 2}};
  const PlacedSymbol top{SymbolKind::PROC, {0, 0}};
  const PlacedSymbol below{SymbolKind::PROC, {1, 0}};
  const struct {
    const char* name;
    PlacedSymbol from, to;
    int length;
    ChartPoint topLeft;
  } cases[] = {
      // x 144 from y 36 to 44, middle (144, 40). The text rows 32..39 and
      // 40..47 meet an outline from x 96 to 192, rows 24..31 and 48..55 are
      // inside the symbols: the nearest clear cells start at x 200, on the
      // row whose centre is nearer (40..47: 3.5 rows against 4.5).
      {"between two in a column", top, below, 2, {200, 40}},
      // The loop from DESC (row 3, column 3) back to PROC above: x 427 from
      // y 100 up to 60, middle (427, 80). Left of the lane, x 408..423 on
      // rows 80..87, is clear and nearer than the right, 432..447.
      {"the loop back", hot, boil, 2, {408, 80}},
  };
  for (const auto& c : cases) {
    const PlacedSymbol chart[] = {c.from, c.to};
    const std::optional<ConnectorRoute> route = routeConnector(c.from, c.to, chart);
    ASSERT_TRUE(route) << c.name;
    auto screen = stamped({c.from, c.to});
    drawConnector(*screen, *route);
    const LabelPlacement placement = connectorLabelPlacement(*route, c.length, *screen, chart);
    EXPECT_EQ(placement.topLeft, c.topLeft)
        << c.name << ": (" << placement.topLeft.x << "," << placement.topLeft.y << ")";
  }
}

TEST(LabelPlacement, BesideAConnectorEvenWhereNothingIsClear) {
  // A screen lit everywhere: the cells just right of the middle (144, 40).
  auto screen = std::make_unique<GraphicsScreen>();
  screen->buffer.fill(0xFF);
  const ConnectorRoute route{{{{144, 36}, {144, 44}}}, {}};
  EXPECT_EQ(connectorLabelPlacement(route, 3, *screen, {}).topLeft, (ChartPoint{152, 40}));
}

}  // namespace
}  // namespace korvik
