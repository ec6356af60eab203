#include "editor/placement_grid.h"

#include <array>
#include <optional>

#include "editor/editor.h"
#include "editor/grid_overlay.h"
#include "editor/stamp_library.h"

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

// Wipes the cell whose symbol sits at the snap position.
void eraseCell(Editor& editor, Point snap) {
  toggleCursorAtPointer(editor);
  // The overlay is lifted for the fill and stamped back afterwards, so every
  // grid line stays whole across the wiped cell.
  const bool gridLifted = editor.state.gridMode;
  if (gridLifted) toggleGridOverlay(editor);
  // The rectangle reaches up to the grid lines around the cell; corners off
  // the screen are moved onto its edge.
  if (snap.x < kLastColumnSnapX) {
    editor.door.fillBox(CallSite::CellWipe, snap.x - 9, snap.y - 5, snap.x + 103, snap.y + 35,
                        Colour::Background);
  } else {
    editor.door.fillBox(CallSite::LastColumnCellWipe, snap.x - 8, snap.y - 5, snap.x + 102,
                        snap.y + 35, Colour::Background);
  }
  toggleCursorAtPointer(editor);
  if (gridLifted) toggleGridOverlay(editor);
}

}  // namespace

void placeInGrid(Editor& editor, Point at) {
  // Rows and columns are independent bands, so the first matching row and the
  // first matching column name the same cell as a row-by-row search would.
  const std::optional<int> snapY = bandSnap(kRows, at.y);
  const std::optional<int> snapX = bandSnap(kColumns, at.x);
  if (!snapX || !snapY) {
    playRefusalTones(editor);
    return;
  }
  stampSelectedSymbol(editor, Point{*snapX, *snapY});
}

void stampSelectedSymbol(Editor& editor, Point snap) {
  const std::optional<SymbolKind> selected = editor.state.selectedSymbol;
  if (!selected) {
    playRefusalTones(editor);
  } else if (*selected == SymbolKind::CLEAR) {
    eraseCell(editor, snap);
  } else {
    // Both are exclusive-or stamps: the cursor can still be lifted later, and
    // the same symbol stamped again takes this one away.
    editor.door.stampImage(CallSite::SymbolStamp, snap.x, snap.y, editor.stamps.symbol(*selected));
  }
}

void playRefusalTones(Editor& editor) {
  editor.door.playTone(CallSite::RefusalFirstTone, 3000, 1);
  editor.door.playTone(CallSite::RefusalSecondTone, 3500, 1);
  editor.door.playTone(CallSite::RefusalThirdTone, 3000, 1);
}

}  // namespace korvik
