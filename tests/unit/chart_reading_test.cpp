// Reading a chart back from pictures drawn here with the chart's own rules:
// symbol images at snap positions, glyphs in text cells, lines by the line
// rule. Pictures the editor itself makes are read in tests/e2e.

#include "chart/chart_reading.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "chart/label_placement.h"
#include "chart/symbol_shapes.h"
#include "platform/raster/drawing.h"
#include "platform/raster/font.h"

namespace korvik {
namespace {

std::unique_ptr<GraphicsScreen> blankScreen() {
  return std::make_unique<GraphicsScreen>();
}

void stamp(GraphicsScreen& screen, SymbolKind kind, int row, int column) {
  const CellPosition cell{row, column};
  stampImage(screen, cellSnapX(cell), cellSnapY(cell), symbolImage(kind));
}

// Text as the editor prints it: each character replaces its whole cell.
// Row and column 1-based.
void print(GraphicsScreen& screen, int row, int column, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph& glyph = glyphFor(static_cast<std::uint8_t>(text[i]));
    const int left = (column - 1 + static_cast<int>(i)) * 8;
    const int top = (row - 1) * 8;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool lit = (glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1;
        screen.setPixel(left + x, top + y, lit ? Colour::Foreground : Colour::Background);
      }
    }
  }
}

TEST(ChartReading, EmptyPictureIsAnEmptyChart) {
  const Chart chart = readChart(*blankScreen());
  EXPECT_FALSE(chart.gridOverlay);
  EXPECT_TRUE(chart.symbols.empty());
  EXPECT_TRUE(chart.labels.empty());
  EXPECT_TRUE(chart.connections.empty());
  EXPECT_TRUE(chart.freeLines.empty());
  EXPECT_TRUE(chart.others.empty());
}

TEST(ChartReading, EachSymbolIsReadAsItselfAndNoOther) {
  for (int i = 0; i < kDrawableSymbolCount; ++i) {
    auto screen = blankScreen();
    stamp(*screen, SymbolKind(i), 2, 3);
    const Chart chart = readChart(*screen);
    ASSERT_EQ(chart.symbols.size(), 1u) << symbolKindName(SymbolKind(i));
    EXPECT_EQ(chart.symbols[0].kind, SymbolKind(i));
    EXPECT_EQ(chart.symbols[0].cell, (CellPosition{2, 3}));
    EXPECT_TRUE(chart.others.empty()) << symbolKindName(SymbolKind(i));
    EXPECT_TRUE(chart.freeLines.empty()) << symbolKindName(SymbolKind(i));
  }
}

TEST(ChartReading, TwoSymbolsStampedIntoOneCellAreNoThirdAndLeaveMarks) {
  // Exclusive-or: where both have a pixel, neither has one. A diamond inside
  // a box takes only its four corners' pixels from the box, so the box still
  // shows and the diamond is a mark of its own; most pairs show neither.
  int neither = 0;
  for (int i = 0; i < kDrawableSymbolCount; ++i) {
    for (int j = 0; j < kDrawableSymbolCount; ++j) {
      if (i == j) continue;
      auto screen = blankScreen();
      stamp(*screen, SymbolKind(i), 0, 0);
      stamp(*screen, SymbolKind(j), 0, 0);
      const Chart chart = readChart(*screen);
      const std::string pair =
          std::string(symbolKindName(SymbolKind(i))) + " + " + symbolKindName(SymbolKind(j));
      ASSERT_LE(chart.symbols.size(), 1u) << pair;
      if (chart.symbols.empty()) {
        ++neither;
      } else {
        const SymbolKind read = chart.symbols[0].kind;
        EXPECT_TRUE(read == SymbolKind(i) || read == SymbolKind(j)) << pair;
      }
      EXPECT_FALSE(chart.others.empty() && chart.freeLines.empty()) << pair;
    }
  }
  EXPECT_GE(neither, 50);
}

TEST(ChartReading, LabelsAreReadFromTheirCells) {
  auto screen = blankScreen();
  print(*screen, 20, 40, "MAKE TEA");
  print(*screen, 5, 12, "A  B");  // two blanks: two labels
  print(*screen, 7, 60, "?!?");   // no letter or digit: no label
  const Chart chart = readChart(*screen);
  ASSERT_EQ(chart.labels.size(), 3u);
  EXPECT_EQ(chart.labels[0].text, "A");
  EXPECT_EQ(chart.labels[0].row, 5);
  EXPECT_EQ(chart.labels[0].column, 12);
  EXPECT_EQ(chart.labels[1].text, "B");
  EXPECT_EQ(chart.labels[1].column, 15);
  EXPECT_EQ(chart.labels[2].text, "MAKE TEA");
  EXPECT_EQ(chart.labels[2].row, 20);
  EXPECT_EQ(chart.labels[2].column, 40);
  EXPECT_EQ(chart.labels[2].placement, LabelRole::Free);
  EXPECT_FALSE(chart.others.empty());  // the question and exclamation marks
}

TEST(ChartReading, SymbolWithALabelOverItsOutline) {
  // PROC at (208, 44): its top edge y 44 lies in text row 6 (y 40 to 47).
  // A 12-character label from x 208 on cuts 96 of its 97 top pixels.
  auto screen = blankScreen();
  stamp(*screen, SymbolKind::PROC, 1, 1);
  print(*screen, 6, 27, "BOIL WATER!!");
  const Chart chart = readChart(*screen);
  ASSERT_EQ(chart.symbols.size(), 1u);
  EXPECT_EQ(chart.symbols[0].kind, SymbolKind::PROC);
  ASSERT_EQ(chart.labels.size(), 1u);
  EXPECT_EQ(chart.labels[0].text, "BOIL WATER!!");
  EXPECT_EQ(chart.labels[0].placement, LabelRole::InsideSymbol);
  EXPECT_TRUE(chart.others.empty());
}

TEST(ChartReading, LabelsClippedToTheirSymbolsAreReadWhole) {
  // Each symbol's longest label, written clipped to its inside as the editor
  // writes it, starting and ending with every printable character in turn:
  // the diamond's, the hexagon's and the reel's slopes cut the corners off
  // the end cells, whose pixels inside must still give the character. Where
  // the slope leaves too little of it to tell from another (a "," from a
  // ".", an "l" from an "I" in the diamond), the text read must at least
  // write the very same picture; capitals, digits and "?" come back as
  // written.
  // The 94 characters in two halves: the first starts a label and the one
  // 47 on ends it.
  for (char first = '!'; first < '!' + 47; ++first) {
    const char last = static_cast<char>(first + 47);
    auto screen = blankScreen();
    std::vector<std::string> written;
    for (int i = 0; i < kDrawableSymbolCount; ++i) {
      const PlacedSymbol symbol{SymbolKind(i), {i / 5, i % 5}};
      stamp(*screen, symbol.kind, symbol.cell.row, symbol.cell.column);
      int length = 2;
      while (symbolLabelPlacement(symbol, length + 1)) ++length;
      std::string text(static_cast<std::size_t>(length), 'M');
      text.front() = first;
      text.back() = last;
      ASSERT_TRUE(drawSymbolLabel(*screen, symbol, text)) << symbolKindName(symbol.kind);
      written.push_back(text);
    }
    const Chart chart = readChart(*screen);
    ASSERT_EQ(chart.symbols.size(), 9u) << first;
    for (const ChartSymbol& symbol : chart.symbols) {
      const std::size_t i = static_cast<std::size_t>(symbol.kind);
      ASSERT_EQ(symbol.labels.size(), 1u) << symbolKindName(symbol.kind) << " " << first;
      const ChartLabel& label = chart.labels[static_cast<std::size_t>(symbol.labels[0])];
      EXPECT_EQ(label.placement, LabelRole::InsideSymbol) << symbolKindName(symbol.kind);
      if (label.text == written[i]) continue;
      for (std::size_t k = 0; k < label.text.size(); ++k) {
        const auto c = static_cast<unsigned char>(written[i][k]);
        if (std::isupper(c) || std::isdigit(c) || c == '?') {
          EXPECT_EQ(label.text[k], written[i][k]) << symbolKindName(symbol.kind);
        }
      }
      const PlacedSymbol placed{symbol.kind, symbol.cell};
      auto asWritten = blankScreen();
      auto asRead = blankScreen();
      ASSERT_EQ(label.text.size(), written[i].size());
      drawSymbolLabel(*asWritten, placed, written[i]);
      drawSymbolLabel(*asRead, placed, label.text);
      EXPECT_EQ(asWritten->buffer, asRead->buffer)
          << symbolKindName(symbol.kind) << " " << written[i] << " read as " << label.text;
    }
    EXPECT_TRUE(chart.others.empty()) << first;
  }
}

TEST(ChartReading, ALabelInsideTheFrameButOutsideTheOutlineIsNotTheSymbolsText) {
  // DESC at (96, 4): its slopes leave the frame's corners empty. "NO" at
  // x 176 to 191, y 0 to 7 (its middle 1 pixel above the frame) covers no
  // outline pixel: it stands beside the diamond. "K" at x 184 to 191,
  // y 24 to 31 in the lower right corner likewise.
  auto screen = blankScreen();
  stamp(*screen, SymbolKind::DESC, 0, 0);
  print(*screen, 1, 23, "NO");
  print(*screen, 4, 24, "K");
  const Chart chart = readChart(*screen);
  ASSERT_EQ(chart.symbols.size(), 1u);
  ASSERT_EQ(chart.labels.size(), 2u);
  for (const ChartLabel& label : chart.labels) {
    EXPECT_EQ(label.placement, LabelRole::BesideSymbol) << label.text;
    EXPECT_EQ(label.symbol, 0) << label.text;
  }
  EXPECT_TRUE(chart.symbols[0].labels.empty());
  EXPECT_TRUE(chart.others.empty());
}

TEST(ChartReading, PlainLineJoinsTwoSymbolsWithoutDirection) {
  auto screen = blankScreen();
  stamp(*screen, SymbolKind::PROC, 0, 0);
  stamp(*screen, SymbolKind::DESC, 2, 2);
  drawLine(*screen, 192, 20, 320, 100);  // right edge of one into the other
  const Chart chart = readChart(*screen);
  ASSERT_EQ(chart.symbols.size(), 2u);
  ASSERT_EQ(chart.connections.size(), 1u);
  EXPECT_EQ(chart.connections[0].from, 0);
  EXPECT_EQ(chart.connections[0].to, 1);
  EXPECT_EQ(chart.connections[0].direction, ArrowDirection::None);
  EXPECT_TRUE(chart.others.empty());
}

// Connectors as the editor draws them, with the tip of the arrowhead on the
// target's outline pixel. Down from the bottom middle of (0,1) to the top
// middle of (1,1), x 256, tip (256, 44): rows 43, 42, 41 are 3, 5 and 7
// pixels wide.
void connectorDown(GraphicsScreen& screen, bool arrowhead) {
  drawLine(screen, 256, 37, 256, 44);
  if (!arrowhead) return;
  for (int k = 1; k <= 3; ++k) drawLine(screen, 256 - k, 44 - k, 256 + k, 44 - k);
}

// Right from the right middle of (2,0) (x 192, y 100) to the left middle of
// (2,1), tip (208, 100): one row tall for the three columns at the tip,
// three for the four behind them (x 202 to 205), five for the last four
// (x 198 to 201).
void connectorRight(GraphicsScreen& screen, bool arrowhead) {
  drawLine(screen, 193, 100, 208, 100);
  if (!arrowhead) return;
  drawLine(screen, 198, 99, 205, 99);
  drawLine(screen, 198, 101, 205, 101);
  drawLine(screen, 198, 98, 201, 98);
  drawLine(screen, 198, 102, 201, 102);
}

// A loop back up: out of the right side of (1,1) at (304, 60), up the gap
// at x 315 and into the right side of (0,1), tip (304, 20), the arrowhead
// pointing left with the bend right behind its widest part (x 311 to 314).
void loopBackLeft(GraphicsScreen& screen, bool arrowhead) {
  drawLine(screen, 305, 60, 315, 60);
  drawLine(screen, 315, 60, 315, 20);
  drawLine(screen, 315, 20, 304, 20);
  if (!arrowhead) return;
  drawLine(screen, 307, 19, 314, 19);
  drawLine(screen, 307, 21, 314, 21);
  drawLine(screen, 311, 18, 314, 18);
  drawLine(screen, 311, 22, 314, 22);
}

// The same wedges the other way round, widest on the outline.
void wideEndDown(GraphicsScreen& screen, bool arrowhead) {
  drawLine(screen, 256, 37, 256, 43);
  if (!arrowhead) return;
  for (int k = 0; k < 4; ++k) drawLine(screen, 256 - k, 40 + k, 256 + k, 40 + k);
}

void wideEndRight(GraphicsScreen& screen, bool arrowhead) {
  drawLine(screen, 193, 100, 207, 100);
  if (!arrowhead) return;
  drawLine(screen, 203, 99, 207, 99);
  drawLine(screen, 203, 101, 207, 101);
}

TEST(ChartReading, ArrowheadGivesTheDirection) {
  struct Case {
    const char* name;
    void (*draw)(GraphicsScreen&, bool);
    CellPosition from, to;
  };
  const Case cases[] = {
      {"down", connectorDown, {0, 1}, {1, 1}},
      {"right", connectorRight, {2, 0}, {2, 1}},
      {"loop back, left", loopBackLeft, {1, 1}, {0, 1}},
      {"down, widest at the end", wideEndDown, {0, 1}, {1, 1}},
      {"right, widest at the end", wideEndRight, {2, 0}, {2, 1}},
  };
  for (const Case& c : cases) {
    for (bool arrowhead : {false, true}) {
      auto screen = blankScreen();
      stamp(*screen, SymbolKind::PROC, c.from.row, c.from.column);
      stamp(*screen, SymbolKind::PROC, c.to.row, c.to.column);
      c.draw(*screen, arrowhead);
      const Chart chart = readChart(*screen);
      ASSERT_EQ(chart.connections.size(), 1u) << c.name;
      const ChartConnection& connection = chart.connections[0];
      EXPECT_EQ(connection.direction, arrowhead ? ArrowDirection::Forward : ArrowDirection::None)
          << c.name << (arrowhead ? " with" : " without") << " arrowhead";
      // Without an arrowhead the two stand in the chart's order, row by row.
      const bool fromFirst = c.from.row * 5 + c.from.column < c.to.row * 5 + c.to.column;
      const bool swapped = !arrowhead && !fromFirst;
      EXPECT_EQ(chart.symbols[static_cast<std::size_t>(connection.from)].cell,
                swapped ? c.to : c.from)
          << c.name;
      EXPECT_EQ(chart.symbols[static_cast<std::size_t>(connection.to)].cell,
                swapped ? c.from : c.to)
          << c.name;
      EXPECT_TRUE(chart.others.empty()) << c.name;
    }
  }
}

TEST(ChartReading, SidewaysArrowheadsAtBothEndsPointBothWays) {
  // The editor's connector along row 3 from (2,0) past the empty (2,1) to
  // (2,2), and the same arrowhead drawn pointing left at its start: two
  // stepped triangles, with 26 pixels of five or more neighbours each.
  auto screen = blankScreen();
  const PlacedSymbol from{SymbolKind::PROC, {2, 0}};
  const PlacedSymbol to{SymbolKind::PROC, {2, 2}};
  stamp(*screen, from.kind, 2, 0);
  stamp(*screen, to.kind, 2, 2);
  const PlacedSymbol both[] = {from, to};
  std::optional<ConnectorRoute> route = routeConnector(from, to, both);
  ASSERT_TRUE(route);
  for (const LineSegment& line : arrowheadLines(route->lines.front().from, Heading::Left)) {
    route->arrowhead.push_back(line);
  }
  drawConnector(*screen, *route);
  const Chart chart = readChart(*screen);
  ASSERT_EQ(chart.connections.size(), 1u);
  EXPECT_EQ(chart.connections[0].direction, ArrowDirection::BothWays);
  EXPECT_TRUE(chart.others.empty());
}

TEST(ChartReading, LabelBesideALineBelongsToItsConnection) {
  // A line along row 1 from the right edge of (0,0) to the left edge of
  // (0,2), past the empty cell between, and "YES" 5 pixels above its middle.
  auto screen = blankScreen();
  stamp(*screen, SymbolKind::DESC, 0, 0);
  stamp(*screen, SymbolKind::PROC, 0, 2);
  drawLine(*screen, 192, 20, 320, 20);
  print(*screen, 2, 31, "YES");  // x 240 to 263, y 8 to 15
  print(*screen, 3, 14, "NO");   // inside the DESC
  const Chart chart = readChart(*screen);
  ASSERT_EQ(chart.connections.size(), 1u);
  ASSERT_EQ(chart.labels.size(), 2u);
  EXPECT_EQ(chart.labels[0].text, "YES");
  EXPECT_EQ(chart.labels[0].placement, LabelRole::OnConnection);
  EXPECT_EQ(chart.labels[0].connection, 0);
  EXPECT_EQ(chart.connections[0].label, 0);
  EXPECT_EQ(chart.labels[1].placement, LabelRole::InsideSymbol);
  EXPECT_EQ(chart.labels[1].symbol, 0);
}

TEST(ChartReading, FreeLineHasItsEnds) {
  auto screen = blankScreen();
  drawLine(*screen, 100, 150, 300, 190);
  const Chart chart = readChart(*screen);
  ASSERT_EQ(chart.freeLines.size(), 1u);
  EXPECT_EQ(chart.freeLines[0].from, (PixelPoint{100, 150}));
  EXPECT_EQ(chart.freeLines[0].to, (PixelPoint{300, 190}));
  EXPECT_TRUE(chart.others.empty());
}

TEST(ChartReading, SideStripIsAnOtherMark) {
  auto screen = blankScreen();
  fillBox(*screen, 4, 4, 36, 16, Colour::Foreground);
  print(*screen, 15, 3, "SAVE");
  const Chart chart = readChart(*screen);
  EXPECT_TRUE(chart.labels.empty());
  ASSERT_EQ(chart.others.size(), 1u);
  EXPECT_EQ(chart.others[0].area, OtherArea::SideStrip);
  EXPECT_EQ(chart.others[0].left, 4);
  EXPECT_EQ(chart.others[0].top, 4);
  EXPECT_EQ(chart.others[0].right, 46);    // "E": letters leave their last column dark
  EXPECT_EQ(chart.others[0].bottom, 118);  // capitals leave their cell's last row dark
}

TEST(ChartReading, NoiseIsNoChart) {
  std::mt19937 random(20261213);
  for (int density : {5, 20, 50, 80, 95}) {
    auto screen = blankScreen();
    std::uniform_int_distribution<int> percent(0, 99);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (percent(random) < density) screen->setPixel(x, y, Colour::Foreground);
      }
    }
    const Chart chart = readChart(*screen);
    EXPECT_TRUE(chart.symbols.empty()) << density << "%";
    EXPECT_TRUE(chart.labels.empty()) << density << "%";
    EXPECT_TRUE(chart.connections.empty()) << density << "%";
    EXPECT_TRUE(chart.freeLines.empty())
        << density << "%"
        << " from " << chart.freeLines[0].from.x << "," << chart.freeLines[0].from.y << " to "
        << chart.freeLines[0].to.x << "," << chart.freeLines[0].to.y;
    EXPECT_FALSE(chart.others.empty()) << density << "%";
  }
}

TEST(ChartReading, ShortPictureDataLeavesTheRestDark) {
  const std::vector<std::uint8_t> none;
  EXPECT_TRUE(readChart(std::span<const std::uint8_t>(none)).others.empty());
  const std::vector<std::uint8_t> full(20000, 0xFF);
  EXPECT_FALSE(readChart(std::span<const std::uint8_t>(full)).others.empty());
}

}  // namespace
}  // namespace korvik
