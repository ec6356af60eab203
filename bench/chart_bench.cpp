// Reading a chart back from a busy picture: a symbol in every cell, a label
// in each, lines between neighbours, and the grid overlay shown.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "chart/chart_reading.h"
#include "chart/symbol_shapes.h"
#include "platform/raster/drawing.h"
#include "platform/raster/font.h"

namespace korvik {
namespace {

void print(GraphicsScreen& screen, int x, int y, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph& glyph = glyphFor(static_cast<std::uint8_t>(text[i]));
    for (int row = 0; row < 8; ++row) {
      for (int dot = 0; dot < 8; ++dot) {
        const bool lit = (glyph[static_cast<std::size_t>(row)] >> (7 - dot)) & 1;
        // Each character takes 8 pixels across, and unlit dots are set to Background, so the text
        // clears whatever lay under its cells.
        screen.setPixel(x + static_cast<int>(i) * 8 + dot, y + row,
                        lit ? Colour::Foreground : Colour::Background);
      }
    }
  }
}

// Fills every placement cell with a symbol, a "STEP" label and a short line down to the next row,
// then draws the grid overlay lines over all of it.
std::unique_ptr<GraphicsScreen> busyPicture() {
  auto screen = std::make_unique<GraphicsScreen>();
  for (int row = 0; row < kPlacementCells; ++row) {
    for (int column = 0; column < kPlacementCells; ++column) {
      const CellPosition cell{row, column};
      // The kinds go 0 to 8 in turn, counted row by row across the cells.
      const auto kind = static_cast<SymbolKind>((row * kPlacementCells + column) % 9);
      stampImage(*screen, cellSnapX(cell), cellSnapY(cell), symbolImage(kind));
      // Subtracting cellSnapX % 8 puts the label on an 8-pixel boundary, so it starts a text cell:
      // a cellSnapX of 100 gives 124 - 4 = 120.
      print(*screen, cellSnapX(cell) + 24 - cellSnapX(cell) % 8, cellSnapY(cell) + 12, "STEP");
      const int middleX = cellSnapX(cell) + 48;
      const int bottom = cellSnapY(cell) + 32;
      // The last row has no row below to join, so it draws no line.
      if (row + 1 < kPlacementCells) drawLine(*screen, middleX, bottom + 1, middleX, bottom + 7);
    }
  }
  for (int x : {199, 311, 423, 535}) drawLine(*screen, x, 0, x, 199);
  for (int y : {39, 79, 119, 159}) drawLine(*screen, 96, y, 639, y);
  return screen;
}

void BM_ReadBusyChart(benchmark::State& state) {
  const auto screen = busyPicture();
  for (auto _ : state) {
    Chart chart = readChart(*screen);
    benchmark::DoNotOptimize(chart);
  }
  // The chart is read once more outside the timed loop, so its counts appear beside the time.
  const Chart chart = readChart(*screen);
  state.counters["symbols"] = static_cast<double>(chart.symbols.size());
  state.counters["labels"] = static_cast<double>(chart.labels.size());
  state.counters["connections"] = static_cast<double>(chart.connections.size());
}
BENCHMARK(BM_ReadBusyChart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvik
