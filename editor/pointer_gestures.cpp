#include "editor/pointer_gestures.h"

#include <optional>
#include <utility>

#include "editor/connecting_lines.h"
#include "editor/connectors.h"
#include "editor/dispatch.h"
#include "editor/editor.h"
#include "editor/main_loop.h"
#include "editor/undo_history.h"
#include "platform/machine/input_wait.h"
#include "platform/machine/key_codes.h"

namespace korvik {

namespace {

// The drawing area begins right of the palette's second column (whose cells
// an Enter hits up to x 83).
constexpr int kDrawingLeft = 84;

// The arrow's place nearest the pixel, counted from where the arrow stands
// at `origin`.
Point arrowPlaceNear(const Editor& editor, Point origin, int x, int y) {
  EditorState from = editor.state;
  from.cursor = origin;
  const ArrowPlace place = nearestArrowPlace(mainLoopWait(from), x, y);
  return Point{place.x, place.y};
}

bool inDrawingArea(Point at) {
  return at.x > kDrawingLeft;
}

// A symbol dragged from the palette: selected, and placed where the button
// came up as a click there would place it.
void dropFromPalette(Editor& editor, SymbolKind kind, Point to) {
  actAsOneStep(editor, std::move(editor.pointer.beforePress), [&] {
    selectPaletteEntry(editor, kind);
    if (inDrawingArea(to)) dispatchPointer(editor, to);
    return true;
  });
}

// With LINES on: one line from the press to the release, as the two clicks
// would draw it, without the box asking for the end between them.
void dragLine(Editor& editor, Point from, Point to) {
  actAsOneStep(editor, std::move(editor.pointer.beforePress), [&] {
    editor.state.lineStart = from;
    editor.door.beep();
    drawConnectingLine(editor, from, to);
    return true;
  });
}

void handleDrag(Editor& editor, Point from, Point to) {
  if (const std::optional<SymbolKind> kind = paletteEntryAt(from)) {
    dropFromPalette(editor, *kind, to);
    return;
  }
  // Menu words and palette cells are for clicks.
  const bool command = [](Point at) { return onMenuWord(at) || paletteEntryAt(at); }(from) ||
                       onMenuWord(to) || paletteEntryAt(to);
  if (command) return;
  switch (editor.state.drawingMode) {
    case DrawingMode::Lines:
      dragLine(editor, from, to);
      return;
    case DrawingMode::Symbols:
      // From one symbol to another: a connector.
      actAsOneStep(editor, std::move(editor.pointer.beforePress),
                   [&] { return connectSymbols(editor, from, to); });
      return;
    case DrawingMode::Text:
      return;
  }
}

// A click: Enter where the arrow now stands. One in the drawing area with no
// mode on is remembered, for a double click to take back.
void click(Editor& editor, Point at) {
  const bool remember = inDrawingArea(at) && editor.state.drawingMode == DrawingMode::Symbols;
  const std::size_t stepsBefore = editor.history.recordedCount();
  handleMainLoopKey(editor, KeyString(1, key::Enter));
  editor.pointer.lastClick.reset();
  if (remember) {
    editor.pointer.lastClick =
        PointerGesture::Click{at, editor.history.recordedCount() != stepsBefore};
  }
}

// A double click in the drawing area with no mode on labels the symbol or
// connector there. Its first click was taken as a click (a stamp, a wipe,
// the tones): what it did is taken back first, and is not there to redo.
bool doubleClick(Editor& editor, Point at) {
  const std::optional<PointerGesture::Click> first = std::exchange(editor.pointer.lastClick, {});
  if (!first || first->at != at || editor.state.drawingMode != DrawingMode::Symbols) return false;
  if (first->madeStep) forgetLastAction(editor);
  actAsOneStep(editor, [&] { return labelAtPointer(editor, at); });
  return true;
}

}  // namespace

void handleMainLoopPointer(Editor& editor, const PointerEvent& event) {
  PointerGesture& pointer = editor.pointer;
  const Point origin = pointer.pressedAt ? pointer.pressOrigin : editor.state.cursor;
  const Point place = arrowPlaceNear(editor, origin, event.x, event.y);
  switch (event.action) {
    case PointerAction::Move:
      moveArrow(editor, place);
      return;
    case PointerAction::Press:
    case PointerAction::DoubleClick:
      pointer.secondOfDouble = event.action == PointerAction::DoubleClick;
      pointer.pressOrigin = editor.state.cursor;
      pointer.beforePress = takeSnapshot(editor);
      moveArrow(editor, place);
      pointer.pressedAt = place;
      return;
    case PointerAction::Release:
      break;
  }
  // A release without its press (the press closed a box, or was a key where
  // the pointer means one) means nothing.
  const std::optional<Point> from = std::exchange(pointer.pressedAt, {});
  if (!from) return;
  moveArrow(editor, place);
  if (*from == place) {
    if (std::exchange(pointer.secondOfDouble, false) && doubleClick(editor, place)) return;
    click(editor, place);
    return;
  }
  pointer.lastClick.reset();
  handleDrag(editor, *from, place);
}

bool pointerClosesNotice(Editor& editor, const PointerEvent& event, Point boxTopLeft,
                         Point boxBottomRight) {
  if (event.action != PointerAction::Press && event.action != PointerAction::DoubleClick) {
    return false;
  }
  editor.pointer.pressedAt.reset();
  const bool onBox = boxTopLeft.x <= event.x && event.x <= boxBottomRight.x &&
                     boxTopLeft.y <= event.y && event.y <= boxBottomRight.y;
  if (!onBox) editor.pointer.replay = PointerEvent{PointerAction::Press, event.x, event.y};
  return true;
}

}  // namespace korvik
