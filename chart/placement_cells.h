#pragma once

#include <array>
#include <optional>

namespace korvik {

// The 5 x 5 placement grid of the drawing area, in screen pixels. A symbol's
// image (97 x 33) is stamped with its top-left pixel at its cell's snap
// position.
inline constexpr int kPlacementCells = 5;
inline constexpr int kSymbolWidth = 97;
inline constexpr int kSymbolHeight = 33;

// One column or row of the placement grid: a point is inside it when
// strictly between the two bounds; a symbol goes to the snap position.
struct CellBand {
  int above;
  int below;
  int snap;
};

// The last column snaps to 543, not 544, so that a 97-pixel symbol ends on
// the screen's last column, x 639.
inline constexpr std::array<CellBand, kPlacementCells> kCellColumns = {{
    {88, 200, 96},
    {200, 312, 208},
    {312, 424, 320},
    {424, 536, 432},
    {536, 639, 543},
}};

inline constexpr std::array<CellBand, kPlacementCells> kCellRows = {{
    {1, 40, 4},
    {40, 80, 44},
    {80, 120, 84},
    {120, 160, 124},
    {160, 199, 164},
}};

// A cell by its row and column, both 0 to 4 from the top left.
struct CellPosition {
  int row = 0;
  int column = 0;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

// The index of the band a value lies strictly inside, if any.
std::optional<int> bandIndex(const std::array<CellBand, kPlacementCells>& bands, int value);
// The cell a screen pixel lies in, if any.
std::optional<CellPosition> cellAt(int x, int y);
// Where a symbol in the cell has its image's top-left pixel.
inline constexpr int cellSnapX(CellPosition cell) {
  return kCellColumns[cell.column].snap;
}
inline constexpr int cellSnapY(CellPosition cell) {
  return kCellRows[cell.row].snap;
}

}  // namespace korvik
