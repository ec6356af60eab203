#pragma once

// The steps of reading a chart back from a picture, in the order they run:
// the grid overlay, the labels, the symbols, then the lines and what is left.
// Each step takes what the earlier ones found. Only chart_reading uses these.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "chart/chart.h"
#include "platform/raster/graphics_screen.h"

namespace korvik::reading {

inline constexpr int kTextRows = 25;
inline constexpr int kTextColumns = 80;
// Columns 0 to 80 are the side strip; text cells from column 11 (x 80) on
// can hold labels of the drawing.
inline constexpr int kStripRight = 80;
inline constexpr int kFirstLabelColumn = 10;  // 0-based

// The screen's pixels one byte each, and which of them a finding explains.
struct PixelMap {
  std::vector<std::uint8_t> lit;
  std::vector<std::uint8_t> explained;
  explicit PixelMap(const GraphicsScreen& screen);

  static int index(int x, int y) { return y * kScreenWidth + x; }
  bool at(int x, int y) const {
    return GraphicsScreen::onScreen(x, y) && lit[static_cast<std::size_t>(index(x, y))] != 0;
  }
  bool isExplained(int x, int y) const {
    return explained[static_cast<std::size_t>(index(x, y))] != 0;
  }
  void explain(int x, int y) { explained[static_cast<std::size_t>(index(x, y))] = 1; }
};

// Which text cells (0-based row * 80 + column) a found label covers.
using LabelCells = std::array<bool, kTextRows * kTextColumns>;

inline bool inLabelCell(const LabelCells& cells, int x, int y) {
  return cells[static_cast<std::size_t>((y / 8) * kTextColumns + x / 8)];
}

// A symbol's frame on the screen, edges included.
struct Frame {
  int left, top, right, bottom;
};
Frame symbolFrame(const ChartSymbol& symbol);

// How near a line must come to a symbol's frame to join it.
inline constexpr int kTouchMargin = 2;

inline bool within(const Frame& frame, int margin, int x, int y) {
  return frame.left - margin <= x && x <= frame.right + margin && frame.top - margin <= y &&
         y <= frame.bottom + margin;
}

// Whether (x, y) lies where the grid overlay draws its lines.
bool onGridLine(int x, int y);
// Whether the picture shows the grid overlay: nearly all of its line pixels
// lit, and the pixels beside the lines mostly dark.
bool showsGridOverlay(const PixelMap& map);

// Runs of characters in the text cells; marks their cells.
void readLabels(const PixelMap& map, bool grid, Chart& chart, LabelCells& cells);
// The symbol in each placement cell, if any; marks its pixels explained.
void findSymbols(PixelMap& map, const LabelCells& cells, Chart& chart);
// Connections, free lines and the other marks, and where each label belongs.
void traceLines(PixelMap& map, bool grid, const LabelCells& cells, Chart& chart);

// A filled wedge found at a line's end: how many slices from the tip it
// starts, and the rectangle it spans on the screen.
struct Wedge {
  int start = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
};
bool sameWedge(const Wedge& a, const Wedge& b);
// The wedge that the line whose pixels (screen indices) `owner` marks with
// `id` ends in on the frame, if any.
std::optional<Wedge> arrowheadAt(std::span<const int> pixels, const std::vector<int>& owner, int id,
                                 const Frame& frame);

// The middle point along the line whose pixels `owner` marks with `id`,
// half way from where it meets one frame to where it meets the other.
std::optional<PixelPoint> lineMiddle(std::span<const int> pixels, const std::vector<int>& owner,
                                     int id, const Frame& from, const Frame& to);

// Where each label belongs on the picture `map` shows; `owner` names each
// pixel's line (or -1),
// `lineConnections` each line's connections, and `connectionMiddle` the
// middle point of a connection that is a line of its own (asked only for
// labels outside every symbol).
void placeLabels(Chart& chart, const PixelMap& map, const std::vector<int>& owner,
                 const std::vector<std::vector<int>>& lineConnections,
                 const std::function<std::optional<PixelPoint>(int)>& connectionMiddle);

}  // namespace korvik::reading
