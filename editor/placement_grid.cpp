#include "editor/placement_grid.h"

#include <array>
#include <optional>

#include "editor/editor_state.h"
#include "editor/grid_overlay.h"
#include "editor/guarded_services.h"
#include "editor/stamp_library.h"
#include "platform/screen_services.h"
#include "platform/sound.h"

namespace korvik {

namespace {

// One column or row of the placement grid: the cursor is inside it when
// strictly between the two bounds; a symbol goes to the snap position.
struct GridBand {
  int above;
  int below;
  int snap;
};

// The last column snaps to 543, not 544, so that a 97-pixel symbol ends on
// the screen's last column, x 639.
constexpr std::array<GridBand, 5> kColumns = {{
    {88, 200, 96},
    {200, 312, 208},
    {312, 424, 320},
    {424, 536, 432},
    {536, 639, 543},
}};

constexpr std::array<GridBand, 5> kRows = {{
    {1, 40, 4},
    {40, 80, 44},
    {80, 120, 84},
    {120, 160, 124},
    {160, 199, 164},
}};

constexpr int kLastColumnSnapX = 536;

std::optional<int> bandSnap(const std::array<GridBand, 5>& bands, int value) {
  for (const GridBand& band : bands) {
    if (band.above < value && value < band.below) return band.snap;
  }
  return std::nullopt;
}

void eraseCell() {
  EditorState& state = editorState();
  toggleCursorAtPointer();
  // The overlay is lifted for the fill and stamped back afterwards, so every
  // grid line stays whole across the wiped cell.
  if (state.gridMode) {
    toggleGridOverlay();
    state.gridSuspended = true;
  }
  // The rectangle reaches up to the grid lines around the cell; corners off
  // the screen are moved onto its edge.
  if (state.snapX < kLastColumnSnapX) {
    guarded::fillBox(state.snapX - 9, state.snapY - 5, state.snapX + 103, state.snapY + 35,
                     Colour::Background);
  } else {
    guarded::fillBox(state.snapX - 8, state.snapY - 5, state.snapX + 102, state.snapY + 35,
                     Colour::Background);
  }
  toggleCursorAtPointer();
  if (state.gridSuspended) {
    state.gridSuspended = false;
    toggleGridOverlay();
  }
}

}  // namespace

void placeInGrid() {
  EditorState& state = editorState();
  // Rows and columns are independent bands, so the first matching row and the
  // first matching column name the same cell as a row-by-row search would.
  const std::optional<int> snapY = bandSnap(kRows, state.cursorY);
  const std::optional<int> snapX = bandSnap(kColumns, state.cursorX);
  if (!snapX || !snapY) {
    playRefusalTones();
    return;
  }
  state.snapX = *snapX;
  state.snapY = *snapY;
  stampSelectedSymbol();
}

void stampSelectedSymbol() {
  const EditorState& state = editorState();
  if (!state.selectedSymbol) {
    playRefusalTones();
  } else if (*state.selectedSymbol == SymbolKind::CLEAR) {
    eraseCell();
  } else {
    // Both are exclusive-or stamps: the cursor can still be lifted later, and
    // the same symbol stamped again takes this one away.
    guarded::stampImage(state.snapX, state.snapY, stampLibrary().symbol(*state.selectedSymbol));
  }
}

void playRefusalTones() {
  guarded::playTone(3000, 1);
  guarded::playTone(3500, 1);
  guarded::playTone(3000, 1);
}

}  // namespace korvik
