#include "editor/main_loop.h"

#include <array>
#include <utility>

#include "editor/dialog.h"
#include "editor/dispatch.h"
#include "editor/editor.h"
#include "editor/error_reporting.h"
#include "editor/pointer_gestures.h"
#include "editor/save_load.h"
#include "editor/saved_drawing.h"
#include "editor/stamp_library.h"
#include "editor/status_report.h"
#include "editor/title_screen.h"
#include "editor/undo_history.h"
#include "editor/work_screen.h"
#include "platform/machine/input_wait.h"
#include "platform/machine/key_codes.h"

namespace korvik {

namespace {

enum class Axis { X, Y };
// Which side of the bound a coordinate must not pass.
enum class Bound { NotAbove, NotBelow };

// How far a key moves: the cursor keys by the cursor step, the digits by a
// fixed 16 pixels.
enum class Distance { CursorStep, Digit };
constexpr int kDigitDistance = 16;

// One row of the key table: the undo is the same move backwards.
struct KeyMove {
  int code;
  Axis axis;
  int direction;
  Distance distance;
  Bound bound;
  int limit;
};

// Tested in this order on the last character of the key, so that the arrows
// (0 and their scan code) and the capitals H, K, M and P move alike.
constexpr std::array<KeyMove, 8> kKeyMoves = {{
    {key::RightScanCode, Axis::X, +1, Distance::CursorStep, Bound::NotAbove, kArrowRight},  // "M"
    {key::LeftScanCode, Axis::X, -1, Distance::CursorStep, Bound::NotBelow, kArrowLeft},    // "K"
    {key::UpScanCode, Axis::Y, -1, Distance::CursorStep, Bound::NotBelow, kArrowTop},       // "H"
    {key::DownScanCode, Axis::Y, +1, Distance::CursorStep, Bound::NotAbove, kArrowBottom},  // "P"
    {'6', Axis::X, +1, Distance::Digit, Bound::NotAbove, kArrowRight},
    {'4', Axis::X, -1, Distance::Digit, Bound::NotBelow, kArrowLeft},
    {'2', Axis::Y, +1, Distance::Digit, Bound::NotAbove, kArrowBottom},
    {'8', Axis::Y, -1, Distance::Digit, Bound::NotBelow, kArrowTop},
}};

int moveAmount(const KeyMove& move, int cursorStep) {
  return move.direction * (move.distance == Distance::CursorStep ? cursorStep : kDigitDistance);
}

bool outOfBounds(const KeyMove& move, int value) {
  return move.bound == Bound::NotAbove ? value > move.limit : value < move.limit;
}

void drawCursor(Editor& editor) {
  toggleCursorAtPointer(editor);
  editor.state.previousCursor = editor.state.cursor;
}

void eraseCursorAtPrevious(Editor& editor) {
  const Point& previous = editor.state.previousCursor;
  editor.door.stampImage(CallSite::CursorMoveOff, previous.x, previous.y,
                         editor.stamps.cursorImage);
}

int codeOf(char c) {
  return static_cast<unsigned char>(c);
}

// Moves the cursor by the key's row of the table, found by the key's last
// character. False when no row matched or the move was undone at a bound: the
// key is then not a move.
bool moveCursor(EditorState& state, int lastCode) {
  for (const KeyMove& move : kKeyMoves) {
    if (lastCode != move.code) continue;
    int& coordinate = move.axis == Axis::X ? state.cursor.x : state.cursor.y;
    const int amount = moveAmount(move, state.cursorStep);
    coordinate += amount;
    if (outOfBounds(move, coordinate)) {
      coordinate -= amount;
      return false;
    }
    return true;
  }
  return false;
}

}  // namespace

void handleMainLoopKey(Editor& editor, const KeyString& key) {
  if (key.empty()) return;
  if (key.size() == 1 && (key[0] == key::CtrlZ || key[0] == key::CtrlY)) {
    if (key[0] == key::CtrlZ) {
      undoLastAction(editor);
    } else {
      redoLastUndone(editor);
    }
    return;
  }
  // Like SAVE, no step of the undo history.
  if (key.size() == 1 && key[0] == key::CtrlS) {
    saveDrawingAgain(editor);
    updatePictureStatus(editor);
    return;
  }
  if (moveCursor(editor.state, codeOf(key.back()))) {
    eraseCursorAtPrevious(editor);
    drawCursor(editor);
    return;
  }
  // Enter is recognised on the first character alone, so an extended key
  // never acts. The arrow stays on the screen through the action.
  if (key.front() == key::Enter) {
    actAsOneStep(editor, [&] { return dispatchPointer(editor, editor.state.cursor); });
  }
}

InputWait mainLoopWait(const EditorState& state) {
  return InputWait{.kind = WaitKind::MainLoop,
                   .arrowX = state.cursor.x,
                   .arrowY = state.cursor.y,
                   .step = state.cursorStep,
                   .pointerEvents = true};
}

void moveArrow(Editor& editor, Point to) {
  if (to == editor.state.cursor) return;
  editor.state.cursor = to;
  eraseCursorAtPrevious(editor);
  drawCursor(editor);
}

[[noreturn]] void runMainLoop(Editor& editor) {
  drawCursor(editor);
  // The empty drawing area counts as saved: closing now loses nothing.
  rememberDrawingAsSaved(editor, editor.saved.fileName, editor.saved.nameForm);
  // A picture named when the program started opens as LOAD opens one.
  if (editor.startPicture) openStartPicture(editor, *editor.startPicture);
  for (;;) {
    // A click that closed a notice acts before anything newer.
    if (const std::optional<PointerEvent> replay = std::exchange(editor.pointer.replay, {})) {
      handleMainLoopPointer(editor, *replay);
      continue;
    }
    // Every action of the loop ends here: the host learns what it changed
    // of the selection, the modes or the palette cell under the arrow.
    reportEditorStatus(editor);
    const InputEvent input = waitForInput(editor, mainLoopWait(editor.state));
    if (input.pointer) {
      handleMainLoopPointer(editor, *input.pointer);
    } else {
      handleMainLoopKey(editor, input.key);
    }
  }
}

[[noreturn]] void runEditor(Editor& editor) {
  // The failure handler is armed from here on: every service call that can
  // fail hands its failure to it, with the number of its own call site.
  armErrorReport(editor);
  checkColourAdapter(editor);
  showTitleScreen(editor);

  editor.door.hideFunctionKeyLine();
  editor.door.setGraphicsMode(CallSite::WorkScreenMode);
  editor.door.clearScreen(CallSite::WorkScreenClear);
  buildStampLibrary(editor);
  drawWorkScreen(editor);
  runMainLoop(editor);
}

}  // namespace korvik
