#include "editor/main_loop.h"

#include <array>

#include "editor/dialog.h"
#include "editor/dispatch.h"
#include "editor/editor_state.h"
#include "editor/guarded_services.h"
#include "editor/stamp_library.h"
#include "editor/title_screen.h"
#include "editor/work_screen.h"
#include "platform/screen_services.h"
#include "platform/text_services.h"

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

constexpr int kRightLimit = 623;
constexpr int kLeftLimit = 4;
constexpr int kTopLimit = 4;
constexpr int kBottomLimit = 191;

// Tested in this order on the last character of the key, so that the arrows
// (0 and their scan code) and the capitals H, K, M and P move alike.
constexpr std::array<KeyMove, 8> kKeyMoves = {{
    {77, Axis::X, +1, Distance::CursorStep, Bound::NotAbove, kRightLimit},   // Right, "M"
    {75, Axis::X, -1, Distance::CursorStep, Bound::NotBelow, kLeftLimit},    // Left, "K"
    {72, Axis::Y, -1, Distance::CursorStep, Bound::NotBelow, kTopLimit},     // Up, "H"
    {80, Axis::Y, +1, Distance::CursorStep, Bound::NotAbove, kBottomLimit},  // Down, "P"
    {54, Axis::X, +1, Distance::Digit, Bound::NotAbove, kRightLimit},        // "6"
    {52, Axis::X, -1, Distance::Digit, Bound::NotBelow, kLeftLimit},         // "4"
    {50, Axis::Y, +1, Distance::Digit, Bound::NotAbove, kBottomLimit},       // "2"
    {56, Axis::Y, -1, Distance::Digit, Bound::NotBelow, kTopLimit},          // "8"
}};

constexpr int kEnterCode = 13;

int moveAmount(const KeyMove& move, int cursorStep) {
  return move.direction * (move.distance == Distance::CursorStep ? cursorStep : kDigitDistance);
}

bool outOfBounds(const KeyMove& move, int value) {
  return move.bound == Bound::NotAbove ? value > move.limit : value < move.limit;
}

void drawCursor() {
  EditorState& state = editorState();
  toggleCursorAtPointer();
  state.prevCursorX = state.cursorX;
  state.prevCursorY = state.cursorY;
}

void eraseCursorAtPrevious() {
  const EditorState& state = editorState();
  guarded::stampImage(state.prevCursorX, state.prevCursorY, stampLibrary().cursorImage);
}

int codeOf(char c) {
  return static_cast<unsigned char>(c);
}

// Moves the cursor by the key's row of the table. False when no row matched or
// the move was undone at a bound: the key is then not a move.
bool moveCursor(EditorState& state) {
  for (const KeyMove& move : kKeyMoves) {
    if (state.keyLastCode != move.code) continue;
    int& coordinate = move.axis == Axis::X ? state.cursorX : state.cursorY;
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

[[noreturn]] void runMainLoop() {
  EditorState& state = editorState();
  drawCursor();
  for (;;) {
    waitForKey();
    state.keyFirstCode = codeOf(state.lastKey.front());
    state.keyLastCode = codeOf(state.lastKey.back());

    if (moveCursor(state)) {
      eraseCursorAtPrevious();
      drawCursor();
      continue;
    }
    // Enter is recognised on the first character alone, so an extended key
    // never acts. The arrow stays on the screen through the action.
    if (state.keyFirstCode == kEnterCode) dispatchPointer();
  }
}

[[noreturn]] void runEditor() {
  // The error handler is armed from here on: every service call that can
  // fail hands its failure to it, with the number of its own call site.
  checkColourAdapter();
  showTitleScreen();

  EditorState& state = editorState();
  state.linesMode = false;
  state.textMode = false;
  state.gridMode = false;
  state.cursorX = 64;
  state.cursorY = 84;
  state.cursorStep = 8;

  hideFunctionKeyLine();
  guarded::setGraphicsMode();
  guarded::clearScreen();
  buildStampLibrary();
  drawWorkScreen();
  runMainLoop();
}

}  // namespace korvik
