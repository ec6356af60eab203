/*
 * Maps a screen pixel to its placement cell, looking up row and column separately in their band
 * tables.
 */
#include "chart/placement_cells.h"

namespace korvik {

std::optional<int> bandIndex(const std::array<CellBand, kPlacementCells>& bands, int value) {
  for (int i = 0; i < kPlacementCells; ++i) {
    // Bounds are exclusive, so x 200 or y 40 falls in no cell.
    if (bands[i].above < value && value < bands[i].below) return i;
  }
  return std::nullopt;
}

std::optional<CellPosition> cellAt(int x, int y) {
  const std::optional<int> row = bandIndex(kCellRows, y);
  const std::optional<int> column = bandIndex(kCellColumns, x);
  if (!row || !column) return std::nullopt;
  return CellPosition{*row, *column};
}

}  // namespace korvik
