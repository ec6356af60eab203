#include "editor/placement_grid.h"

#include <array>
#include <optional>

#include "chart/placement_cells.h"
#include "editor/editor.h"
#include "editor/grid_overlay.h"
#include "editor/stamp_library.h"

namespace korvik {

namespace {

constexpr int kLastColumnSnapX = 536;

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
  const std::optional<CellPosition> cell = cellAt(at.x, at.y);
  if (!cell) {
    playRefusalTones(editor);
    return;
  }
  stampSelectedSymbol(editor, Point{cellSnapX(*cell), cellSnapY(*cell)});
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
