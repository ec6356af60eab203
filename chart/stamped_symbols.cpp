/*
 * Decides which symbol each placement cell shows by laying each drawable symbol's image at the
 * cell's snap position and requiring every set image pixel to be lit on the screen. Among the
 * kinds that pass, the one with the most set pixels wins. stampedSymbols repeats this for all 25
 * cells in row order and keeps only the cells that matched.
 */
#include "chart/stamped_symbols.h"

#include "chart/symbol_shapes.h"

namespace korvik {

namespace {

// How many of the image's pixels are set, or none when one of them is not
// set on the screen.
std::optional<int> pixelsShown(const GraphicsScreen& screen, CellPosition cell,
                               const StampImage& image) {
  const int left = cellSnapX(cell);
  const int top = cellSnapY(cell);
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!image.pixel(x, y)) continue;
      // A single unlit pixel rules this kind out, however many others match.
      if (!screen.pixel(left + x, top + y)) return std::nullopt;
      ++count;
    }
  }
  return count;
}

}  // namespace

std::optional<SymbolKind> stampedSymbolIn(const GraphicsScreen& screen, CellPosition cell) {
  std::optional<SymbolKind> found;
  int most = 0;
  for (int i = 0; i < kDrawableSymbolCount; ++i) {
    const auto kind = static_cast<SymbolKind>(i);
    const std::optional<int> shown = pixelsShown(screen, cell, symbolImage(kind));
    // Strict comparison: on equal counts the lower-numbered kind stays, and a count of zero never
    // wins.
    if (shown && *shown > most) {
      found = kind;
      most = *shown;
    }
  }
  return found;
}

std::vector<PlacedSymbol> stampedSymbols(const GraphicsScreen& screen) {
  std::vector<PlacedSymbol> symbols;
  for (int row = 0; row < kPlacementCells; ++row) {
    for (int column = 0; column < kPlacementCells; ++column) {
      const CellPosition cell{row, column};
      if (const std::optional<SymbolKind> kind = stampedSymbolIn(screen, cell)) {
        symbols.push_back({*kind, cell});
      }
    }
  }
  return symbols;
}

}  // namespace korvik
