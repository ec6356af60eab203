/*
 * Turns a screen picture into a Chart. It copies the screen's pixels into a PixelMap and decides
 * whether the grid overlay is shown. It then runs the reading steps in a fixed order, labels, then
 * symbols, then lines, each adding to the same Chart and using the label cells found first. The
 * grid helpers give the overlay's fixed pixel columns and rows, so the steps can tell overlay
 * pixels apart. The byte overload copies picture data into a new screen and reads that.
 */
#include "chart/chart_reading.h"

#include <algorithm>
#include <memory>

#include "chart/reading_steps.h"
#include "chart/symbol_shapes.h"

namespace korvik {

namespace reading {

namespace {

// Grid columns run the whole screen height, while grid rows start at kGridRowLeft (see
// onGridLine).
constexpr std::array<int, 4> kGridColumns = {199, 311, 423, 535};
constexpr std::array<int, 4> kGridRows = {39, 79, 119, 159};
// The horizontal lines start at the first column's symbols.
constexpr int kGridRowLeft = 96;

bool isGridColumn(int x) {
  return std::find(kGridColumns.begin(), kGridColumns.end(), x) != kGridColumns.end();
}
bool isGridRow(int y) {
  return std::find(kGridRows.begin(), kGridRows.end(), y) != kGridRows.end();
}

}  // namespace

PixelMap::PixelMap(const GraphicsScreen& screen)
    : lit(static_cast<std::size_t>(kScreenWidth * kScreenHeight)),
      explained(static_cast<std::size_t>(kScreenWidth * kScreenHeight)) {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // One byte a pixel, 1 lit and 0 dark, indexed by index(x, y). explained is sized the same
      // for the later steps.
      lit[static_cast<std::size_t>(index(x, y))] = screen.pixel(x, y) ? 1 : 0;
    }
  }
}

bool onGridLine(int x, int y) {
  return isGridColumn(x) || (x >= kGridRowLeft && isGridRow(y));
}

// The overlay counts as shown when at least 90 % of line pixels are lit and fewer than half of the
// pixels beside the lines are. A filled area lying over the lines therefore does not pass. With
// 1000 line pixels, 900 must be lit.
bool showsGridOverlay(const PixelMap& map) {
  // The crossings are left out: the overlay of old stamped them twice.
  int linePixels = 0;
  int litOnLines = 0;
  int besidePixels = 0;
  int litBeside = 0;
  for (int x : kGridColumns) {
    for (int y = 0; y < kScreenHeight; ++y) {
      if (isGridRow(y)) continue;
      ++linePixels;
      litOnLines += map.at(x, y);
      besidePixels += 2;
      litBeside += map.at(x - 1, y) + map.at(x + 1, y);
    }
  }
  for (int y : kGridRows) {
    for (int x = kGridRowLeft; x < kScreenWidth; ++x) {
      if (isGridColumn(x)) continue;
      ++linePixels;
      litOnLines += map.at(x, y);
      besidePixels += 2;
      litBeside += map.at(x, y - 1) + map.at(x, y + 1);
    }
  }
  // Both ratios are checked in integers by cross-multiplying, so no division is done.
  return litOnLines * 10 >= linePixels * 9 && litBeside * 2 < besidePixels;
}

// The frame is inclusive: right is left + kSymbolWidth - 1.
Frame symbolFrame(const ChartSymbol& symbol) {
  const int left = cellSnapX(symbol.cell);
  const int top = cellSnapY(symbol.cell);
  return {left, top, left + kSymbolWidth - 1, top + kSymbolHeight - 1};
}

}  // namespace reading

const char* symbolKindName(SymbolKind kind) {
  switch (kind) {
    case SymbolKind::PROC:
      return "PROC";
    case SymbolKind::DOC:
      return "DOC";
    case SymbolKind::DESC:
      return "DESC";
    case SymbolKind::AUX:
      return "AUX";
    case SymbolKind::DISK:
      return "DISK";
    case SymbolKind::IPOP:
      return "IPOP";
    case SymbolKind::PREP:
      return "PREP";
    case SymbolKind::TAPE:
      return "TAPE";
    case SymbolKind::TERM:
      return "TERM";
    case SymbolKind::CLEAR:
      break;
  }
  return "CLEAR";
}

Chart readChart(const GraphicsScreen& screen) {
  using namespace reading;
  Chart chart;
  PixelMap map(screen);
  chart.gridOverlay = showsGridOverlay(map);
  LabelCells cells{};
  // Labels come first, because findSymbols leaves out label cells; traceLines then needs both the
  // cells and the symbols.
  readLabels(map, chart.gridOverlay, chart, cells);
  findSymbols(map, cells, chart);
  traceLines(map, chart.gridOverlay, cells, chart);
  return chart;
}

Chart readChart(std::span<const std::uint8_t> pictureData) {
  auto screen = std::make_unique<GraphicsScreen>();
  // At most the buffer's size is copied, and bytes past it are not read.
  const std::size_t count = std::min(pictureData.size(), screen->buffer.size());
  std::copy_n(pictureData.begin(), count, screen->buffer.begin());
  return readChart(*screen);
}

}  // namespace korvik
