#include "editor/dispatch.h"

#include <array>

#include "editor/connecting_lines.h"
#include "editor/editor.h"
#include "editor/file_listing.h"
#include "editor/grid_overlay.h"
#include "editor/placement_grid.h"
#include "editor/save_load.h"
#include "editor/screen_commands.h"
#include "editor/stamp_library.h"
#include "editor/text_labels.h"

namespace korvik {

namespace {

using Action = void (*)(Editor&);

// A menu word is hit on the one reachable cursor row inside its text row, from
// text column 2 to 10 of the framed menu.
constexpr int kMenuLeft = 1;
constexpr int kMenuRight = 73;

// Whether what a command did can be taken back: FILES, PRINT, SAVE and QUIT
// leave the drawing as it was (SAVE redraws only the strip), so they are no
// steps of the undo history.
enum class Undo { Step, NoStep };

struct MenuHit {
  int cursorY;
  Action action;
  Undo undo;
};

// Tests 1 to 8, in the order they are made.
constexpr std::array<MenuHit, 8> kMenuHits = {{
    {148, toggleGridOverlay, Undo::Step},
    {156, toggleLinesMode, Undo::Step},
    {116, saveDrawing, Undo::NoStep},
    {124, loadDrawing, Undo::Step},
    {164, listPictureFiles, Undo::NoStep},
    {180, clearDrawing, Undo::Step},
    {132, showPrintView, Undo::NoStep},
    {188, quitProgram, Undo::NoStep},
}};

// Every bound is strict: the cell's borders themselves hit nothing.
struct PaletteHit {
  int yAbove;
  int yBelow;
  int xAbove;
  int xBelow;
  SymbolKind kind;
};

// Tests 9 to 18, in the order they are made.
constexpr std::array<PaletteHit, 10> kPaletteHits = {{
    {1, 20, 1, 38, SymbolKind::PROC},
    {20, 40, 1, 38, SymbolKind::DOC},
    {80, 100, 1, 40, SymbolKind::DISK},
    {1, 20, 40, 84, SymbolKind::IPOP},
    {20, 40, 40, 84, SymbolKind::PREP},
    {40, 60, 1, 40, SymbolKind::DESC},
    {40, 60, 40, 84, SymbolKind::TAPE},
    {60, 80, 1, 40, SymbolKind::AUX},
    {60, 80, 40, 84, SymbolKind::TERM},
    {80, 99, 40, 84, SymbolKind::CLEAR},
}};

constexpr int kTextWordY = 140;

// The marker of each palette cell: the stretch of its column's outer edge from
// the cell's top border to its bottom border. Indexed by SymbolKind.
struct Marker {
  int x;
  int top;
  int bottom;
};

constexpr std::array<Marker, 10> kMarkers = {{
    {0, 0, 20},     // PROC
    {0, 20, 40},    // DOC
    {0, 40, 60},    // DESC
    {0, 60, 80},    // AUX
    {0, 80, 100},   // DISK
    {80, 0, 20},    // IPOP
    {80, 20, 40},   // PREP
    {80, 40, 60},   // TAPE
    {80, 60, 80},   // TERM
    {80, 80, 100},  // CLEAR
}};

bool between(int low, int value, int high) {
  return low < value && value < high;
}

}  // namespace

bool dispatchPointer(Editor& editor, Point at) {
  const int x = at.x;
  const int y = at.y;

  for (const MenuHit& hit : kMenuHits) {
    if (y == hit.cursorY && between(kMenuLeft, x, kMenuRight)) {
      hit.action(editor);
      return hit.undo == Undo::Step;
    }
  }
  for (const PaletteHit& hit : kPaletteHits) {
    if (between(hit.yAbove, y, hit.yBelow) && between(hit.xAbove, x, hit.xBelow)) {
      selectPaletteEntry(editor, hit.kind);
      return true;
    }
  }
  // The modes are consulted only after every menu word and palette cell.
  const EditorState& state = editor.state;
  if (y == kTextWordY && between(kMenuLeft, x, kMenuRight)) {
    toggleTextMode(editor);
  } else if (state.drawingMode == DrawingMode::Text) {
    placeTextLabel(editor, at);
  } else if (state.drawingMode == DrawingMode::Lines) {
    if (state.lineStart) {
      drawConnectingLine(editor, *state.lineStart, at);
    } else {
      setLineStart(editor, at);
    }
  } else {
    placeInGrid(editor, at);
  }
  return true;
}

std::optional<SymbolKind> paletteEntryAt(Point at) {
  if (onMenuWord(at)) return std::nullopt;
  for (const PaletteHit& hit : kPaletteHits) {
    if (between(hit.yAbove, at.y, hit.yBelow) && between(hit.xAbove, at.x, hit.xBelow)) {
      return hit.kind;
    }
  }
  return std::nullopt;
}

bool onMenuWord(Point at) {
  if (!between(kMenuLeft, at.x, kMenuRight)) return false;
  if (at.y == kTextWordY) return true;
  for (const MenuHit& hit : kMenuHits) {
    if (at.y == hit.cursorY) return true;
  }
  return false;
}

void clearPaletteMarkers(Editor& editor) {
  editor.door.drawLine(CallSite::LeftMarkerClear, 0, 0, 0, 100, Colour::Background);
  editor.door.drawLine(CallSite::RightMarkerClear, 80, 0, 80, 100, Colour::Background);
}

void selectPaletteEntry(Editor& editor, SymbolKind kind) {
  // The arrow reaches the marker column x 80 when it stands at x 72 or 80; it
  // is lifted so that its next move does not invert the new marker.
  toggleCursorAtPointer(editor);
  clearPaletteMarkers(editor);
  const Marker& marker = kMarkers[static_cast<std::size_t>(kind)];
  editor.door.drawLine(CallSite::MarkerDraw, marker.x, marker.top, marker.x, marker.bottom,
                       Colour::Foreground);
  toggleCursorAtPointer(editor);
  editor.state.selectedSymbol = kind;
}

}  // namespace korvik
