/*
 * Places chart labels in the screen's 8 x 8 text cells and draws them. insideRun finds a symbol
 * image's clear run around its middle column. insideSpan turns that run into screen columns, and
 * both symbolLabelPlacement and the clear test for connector labels rely on it.
 * symbolLabelPlacement intersects these runs over five rows and picks the cell-aligned start
 * nearest the centre. connectorLabelPlacement scans cells near the route's middle, weighting
 * distance by pixel shape, and keeps the nearest one that covers neither lit pixels nor any
 * symbol's inside. forEachLabelRun turns glyph bits into same-colour runs, which both draw
 * functions paint pixel by pixel.
 */
#include "chart/label_placement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "chart/symbol_shapes.h"
#include "platform/raster/font.h"

namespace korvik {

namespace {

constexpr int kCell = 8;
// A label's cells begin right of the palette strip's marker column.
constexpr int kDrawingLeft = 88;
constexpr int kSearchColumns = 80;
// A label fits when its cells are inside on the symbol's middle row and the
// two rows above and below it.
constexpr int kBodyRows = 2;
// Together with kSearchColumns, this bounds the connector label search: the window reaches this
// far above and below the middle point, before rounding down to a cell.
constexpr int kSearchRows = 32;
// Screen pixels are about 2.4 times taller than wide: 12 to 5.
constexpr std::int64_t kWidthWeight = 5;
// Both weights are squared in the distance, so one pixel of height counts 12/5 = 2.4 times one
// pixel of width.
constexpr std::int64_t kHeightWeight = 12;

// The run of clear image pixels around the middle column on the image's
// row, as [left, right] in image columns; none where the middle is lit.
std::optional<std::pair<int, int>> insideRun(SymbolKind kind, int imageRow) {
  const StampImage& image = symbolImage(kind);
  if (imageRow < 0 || imageRow >= image.height) return std::nullopt;
  const int middle = kSymbolWidth / 2;
  // A lit middle pixel means the row crosses the outline or a line inside the shape, so the row
  // has no single inside run.
  if (image.pixel(middle, imageRow)) return std::nullopt;
  int left = middle;
  while (left > 0 && !image.pixel(left - 1, imageRow)) --left;
  int right = middle;
  while (right < image.width - 1 && !image.pixel(right + 1, imageRow)) ++right;
  // A run that reaches the frame's edge is open: the row is outside.
  if (left == 0 || right == image.width - 1) return std::nullopt;
  return std::pair{left, right};
}

int roundDownToCell(int x) {
  // Rounds toward minus infinity, not toward zero: 13 gives 8, and -3 gives -8.
  return x >= 0 ? x / kCell * kCell : -((-x + kCell - 1) / kCell * kCell);
}

// Finds the point half the route's total length along its segments, with that half rounded down.
// With segments 10 and 30 long, 20 is left; the first segment uses 10 of it, and the point lies 10
// pixels into the second.
ChartPoint middlePoint(const ConnectorRoute& route) {
  int total = 0;
  for (const LineSegment& line : route.lines) {
    total += std::abs(line.to.x - line.from.x) + std::abs(line.to.y - line.from.y);
  }
  int left = total / 2;
  for (const LineSegment& line : route.lines) {
    const int length = std::abs(line.to.x - line.from.x) + std::abs(line.to.y - line.from.y);
    if (left <= length) {
      const int dx = line.to.x > line.from.x ? 1 : (line.to.x < line.from.x ? -1 : 0);
      const int dy = line.to.y > line.from.y ? 1 : (line.to.y < line.from.y ? -1 : 0);
      return {line.from.x + dx * left, line.from.y + dy * left};
    }
    left -= length;
  }
  // Once there is a line, the loop always returns, so this gives (0, 0) for an empty route.
  return route.lines.empty() ? ChartPoint{} : route.lines.back().to;
}

// The rectangle is one text row high. It fails on any lit screen pixel, and on any row where a
// symbol's inside span overlaps columns x through x + width - 1.
bool rectangleClear(const GraphicsScreen& screen, std::span<const PlacedSymbol> symbols,
                    ChartPoint topLeft, int width) {
  for (int y = topLeft.y; y < topLeft.y + kCell; ++y) {
    for (int x = topLeft.x; x < topLeft.x + width; ++x) {
      if (screen.pixel(x, y)) return false;
    }
    for (const PlacedSymbol& symbol : symbols) {
      const std::optional<InsideSpan> inside = insideSpan(symbol, y);
      if (inside && inside->first < topLeft.x + width && topLeft.x <= inside->last) return false;
    }
  }
  return true;
}

}  // namespace

std::optional<InsideSpan> insideSpan(const PlacedSymbol& symbol, int y) {
  // The eraser has no image or inside, so no label pixel ever counts as inside it.
  if (symbol.kind == SymbolKind::CLEAR) return std::nullopt;
  const int left = cellSnapX(symbol.cell);
  const auto run = insideRun(symbol.kind, y - cellSnapY(symbol.cell));
  if (!run) return std::nullopt;
  return InsideSpan{left + run->first, left + run->second};
}

bool insideSymbol(const PlacedSymbol& symbol, int x, int y) {
  const auto span = insideSpan(symbol, y);
  return span && span->first <= x && x <= span->last;
}

std::optional<LabelPlacement> symbolLabelPlacement(const PlacedSymbol& symbol, int length) {
  if (length <= 0 || symbol.kind == SymbolKind::CLEAR) return std::nullopt;
  const int left = cellSnapX(symbol.cell);
  const int top = cellSnapY(symbol.cell);
  const int middleRow = kSymbolHeight / 2;
  // Cells wholly inside on every row where the glyphs' bodies lie.
  int firstInside = 0;
  int lastInside = kSymbolWidth - 1;
  // A label fits only if every one of the five rows has an inside run. Each row narrows the common
  // span to the tightest left and right edges.
  for (int row = middleRow - kBodyRows; row <= middleRow + kBodyRows; ++row) {
    const auto run = insideRun(symbol.kind, row);
    if (!run) return std::nullopt;
    firstInside = std::max(firstInside, run->first);
    lastInside = std::min(lastInside, run->second);
  }
  // Rounds up to a multiple of 8, so the first cell starts at or after the first inside column: 91
  // + 7 = 98 rounds down to 96.
  const int firstCell = roundDownToCell(left + firstInside + kCell - 1);
  const int width = kCell * length;
  const int middle = left + kSymbolWidth / 2;
  std::optional<int> best;
  for (int x = firstCell; x + width - 1 <= left + lastInside; x += kCell) {
    // This is twice the gap between the label's centre and the symbol's middle column. The strict
    // less-than keeps the earlier, leftmost start on a tie.
    const int off = std::abs(2 * x + width - 2 * middle);
    if (!best || off < std::abs(2 * *best + width - 2 * middle)) best = x;
  }
  if (!best) return std::nullopt;
  return LabelPlacement{{*best, top + middleRow - kCell / 2}, length};
}

LabelPlacement connectorLabelPlacement(const ConnectorRoute& route, int length,
                                       const GraphicsScreen& screen,
                                       std::span<const PlacedSymbol> symbols) {
  return connectorLabelPlacement(middlePoint(route), length, screen, symbols);
}

LabelPlacement connectorLabelPlacement(ChartPoint middle, int length, const GraphicsScreen& screen,
                                       std::span<const PlacedSymbol> symbols) {
  const int width = kCell * length;
  std::optional<LabelPlacement> best;
  std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
  // The window's top and left are floored to cells and clamped to row 0 and the drawing area. The
  // loops then stop at the screen's edge or past the window.
  const int top = std::max(0, roundDownToCell(middle.y - kSearchRows));
  const int left = std::max(kDrawingLeft, roundDownToCell(middle.x - kSearchColumns));
  for (int y = top; y + kCell - 1 < kScreenHeight && y <= middle.y + kSearchRows; y += kCell) {
    for (int x = left; x + width - 1 < kScreenWidth && x <= middle.x + kSearchColumns; x += kCell) {
      // Distances doubled, from the cells' centre.
      const std::int64_t dx = 2 * x + width - 1 - 2 * middle.x;
      const std::int64_t dy = 2 * y + kCell - 1 - 2 * middle.y;
      const std::int64_t distance =
          kWidthWeight * kWidthWeight * dx * dx + kHeightWeight * kHeightWeight * dy * dy;
      // Scanning top to bottom, a later one wins a tie only when it lies to
      // the right on the same row.
      const bool better =
          distance < bestDistance || (distance == bestDistance && best && best->topLeft.y == y);
      // The pixel and symbol test runs only for a candidate that would win. This keeps far cells
      // cheap.
      if (better && rectangleClear(screen, symbols, {x, y}, width)) {
        best = LabelPlacement{{x, y}, length};
        bestDistance = distance;
      }
    }
  }
  if (best) return *best;
  // When nothing is clear, the label goes one cell right of the middle's cell, clamped between the
  // drawing area's left and the last start where the label still fits. Its row is the middle's
  // row, clamped to the bottom row.
  int x = roundDownToCell(middle.x) + kCell;
  x = std::max(kDrawingLeft, std::min(x, roundDownToCell(kScreenWidth - width)));
  const int y = std::min(roundDownToCell(middle.y), kScreenHeight - kCell);
  return {{x, y}, length};
}

void forEachLabelRun(const LabelPlacement& placement, std::string_view text,
                     const PixelFilter& mayChange, const LabelRunSink& paint) {
  // A placement longer than the text draws only the text's characters, and longer text is cut at
  // the placement's length.
  const int count = std::min<int>(placement.length, static_cast<int>(text.size()));
  for (int row = 0; row < kCell; ++row) {
    const int y = placement.topLeft.y + row;
    std::optional<int> runStart;
    Colour runColour = Colour::Background;
    auto flush = [&](int end) {
      if (runStart) paint(*runStart, end, y, runColour);
      runStart.reset();
    };
    for (int i = 0; i < count * kCell; ++i) {
      const int x = placement.topLeft.x + i;
      const Glyph& glyph =
          glyphFor(static_cast<std::uint8_t>(text[static_cast<std::size_t>(i / kCell)]));
      // Each glyph byte holds one pixel row with its leftmost pixel in the top bit, so column i %
      // 8 reads bit 7 - i % 8.
      const bool lit = (glyph[static_cast<std::size_t>(row)] >> (7 - i % kCell)) & 1;
      const Colour colour = lit ? Colour::Foreground : Colour::Background;
      // A pixel that is off screen or refused by mayChange closes the open run and is skipped. It
      // leaves a gap, so a run never spans it.
      if (!GraphicsScreen::onScreen(x, y) || !mayChange(x, y)) {
        flush(x - 1);
        continue;
      }
      if (runStart && colour != runColour) flush(x - 1);
      if (!runStart) {
        runStart = x;
        runColour = colour;
      }
    }
    // Closes the run still open at the label's last column. A run that ended at a refused pixel
    // was already flushed and reset.
    flush(placement.topLeft.x + count * kCell - 1);
  }
}

bool drawSymbolLabel(GraphicsScreen& screen, const PlacedSymbol& symbol, std::string_view text) {
  // The length is the text's byte count, so each byte takes one cell and one glyph.
  const std::optional<LabelPlacement> placement =
      symbolLabelPlacement(symbol, static_cast<int>(text.size()));
  if (!placement) return false;
  forEachLabelRun(
      *placement, text, [&](int x, int y) { return insideSymbol(symbol, x, y); },
      [&](int x1, int x2, int y, Colour colour) {
        for (int x = x1; x <= x2; ++x) screen.setPixel(x, y, colour);
      });
  return true;
}

void drawLabel(GraphicsScreen& screen, const LabelPlacement& placement, std::string_view text) {
  forEachLabelRun(
      placement, text, [](int, int) { return true; },
      [&](int x1, int x2, int y, Colour colour) {
        for (int x = x1; x <= x2; ++x) screen.setPixel(x, y, colour);
      });
}

}  // namespace korvik
