// A symbol is stamped at its cell's snap position by exclusive-or, so on a
// drawing that holds nothing else there it shows its image exactly. Labels
// may have replaced cells of its outline, lines may end on it or cross it,
// and an arrowhead may touch it: the match looks only at the image's pixels
// outside label cells and at a one-pixel ring around the outline, and asks
// for nearly all of the one lit and nearly all of the other dark. Two
// symbols stamped into one cell cancel where they meet and match neither.

#include <cstddef>
#include <vector>

#include "chart/reading_steps.h"
#include "chart/symbol_shapes.h"

namespace korvik::reading {
namespace {

struct Offset {
  int dx, dy;
};

struct SymbolPattern {
  std::vector<Offset> outline;
  std::vector<Offset> ring;
};

SymbolPattern patternOf(SymbolKind kind) {
  const StampImage& image = symbolImage(kind);
  const int width = image.width;
  const int height = image.height;
  auto inImage = [&](int x, int y) {
    return x >= 0 && x < width && y >= 0 && y < height && image.pixel(x, y);
  };
  SymbolPattern pattern;
  for (int y = -1; y <= height; ++y) {
    for (int x = -1; x <= width; ++x) {
      if (inImage(x, y)) {
        pattern.outline.push_back({x, y});
        continue;
      }
      bool beside = false;
      for (int ny = y - 1; ny <= y + 1 && !beside; ++ny) {
        for (int nx = x - 1; nx <= x + 1 && !beside; ++nx) beside = inImage(nx, ny);
      }
      if (beside) pattern.ring.push_back({x, y});
    }
  }
  return pattern;
}

const std::vector<SymbolPattern>& patterns() {
  static const std::vector<SymbolPattern> all = [] {
    std::vector<SymbolPattern> made;
    for (int i = 0; i < kDrawableSymbolCount; ++i) made.push_back(patternOf(SymbolKind(i)));
    return made;
  }();
  return all;
}

struct Count {
  int looked = 0;
  int lit = 0;
};

Count countAt(const PixelMap& map, const LabelCells& cells, const std::vector<Offset>& offsets,
              int left, int top) {
  Count count;
  for (const Offset& offset : offsets) {
    const int x = left + offset.dx;
    const int y = top + offset.dy;
    if (!GraphicsScreen::onScreen(x, y) || inLabelCell(cells, x, y)) continue;
    ++count.looked;
    count.lit += map.at(x, y);
  }
  return count;
}

// How well the pattern fits at the position, or a negative number when it
// does not fit at all.
double fitOf(const PixelMap& map, const LabelCells& cells, const SymbolPattern& pattern, int left,
             int top) {
  const Count outline = countAt(map, cells, pattern.outline, left, top);
  const auto total = static_cast<int>(pattern.outline.size());
  if (outline.looked * 2 < total || outline.lit * 10 < outline.looked * 9) return -1;
  const Count ring = countAt(map, cells, pattern.ring, left, top);
  if (ring.lit * 10 > ring.looked) return -1;
  const double ringShare = ring.looked == 0 ? 0.0 : double(ring.lit) / ring.looked;
  return double(outline.lit) / outline.looked - ringShare;
}

}  // namespace

void findSymbols(PixelMap& map, const LabelCells& cells, Chart& chart) {
  for (int row = 0; row < kPlacementCells; ++row) {
    for (int column = 0; column < kPlacementCells; ++column) {
      const CellPosition cell{row, column};
      const int left = cellSnapX(cell);
      const int top = cellSnapY(cell);
      int best = -1;
      double bestFit = -1;
      for (int i = 0; i < kDrawableSymbolCount; ++i) {
        const double fit = fitOf(map, cells, patterns()[static_cast<std::size_t>(i)], left, top);
        if (fit > bestFit) {
          bestFit = fit;
          best = i;
        }
      }
      if (bestFit < 0) continue;
      chart.symbols.push_back({SymbolKind(best), cell, {}});
      for (const Offset& offset : patterns()[static_cast<std::size_t>(best)].outline) {
        if (map.at(left + offset.dx, top + offset.dy))
          map.explain(left + offset.dx, top + offset.dy);
      }
    }
  }
}

}  // namespace korvik::reading
