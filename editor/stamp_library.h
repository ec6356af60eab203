#pragma once

#include <array>
#include <vector>

#include "chart/symbol_kind.h"
#include "editor/editor_state.h"
#include "platform/raster/stamp_image.h"

namespace korvik {

struct Editor;

// The thirteen images drawn once at start-up and from then on only stamped.
struct StampLibrary {
  std::array<StampImage, kDrawableSymbolCount> symbolImage;  // indexed by SymbolKind
  StampImage cursorImage;
  StampImage sideImage;
  StampImage gridVLineImage;
  StampImage gridHLineImage;
  // Every pixel of the grid's lines, row by row: worked out from the two
  // line images on the overlay's first use (grid_overlay), then kept.
  std::vector<Point> gridPixels;

  const StampImage& symbol(SymbolKind kind) const { return symbolImage[static_cast<int>(kind)]; }
};

// Draws and captures every image on the cleared graphics screen, loading the
// side picture on the way; leaves the screen cleared.
void buildStampLibrary(Editor& editor);
// Stamps the arrow at the cursor: takes it off the screen, or puts it back.
void toggleCursorAtPointer(Editor& editor);

}  // namespace korvik
