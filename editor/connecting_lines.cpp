#include "editor/connecting_lines.h"

#include "editor/dialog.h"
#include "editor/editor_state.h"
#include "editor/guarded_services.h"
#include "editor/stamp_library.h"
#include "editor/text_labels.h"
#include "editor/work_screen.h"
#include "platform/sound.h"

namespace korvik {

void toggleLinesMode() {
  EditorState& state = editorState();
  state.linesMode = !state.linesMode;
  toggleCursorAtPointer();
  printModeMarks(ModeWord::Lines, state.linesMode ? "*" : " ");
  toggleCursorAtPointer();
  if (!state.linesMode) {
    // A start point already chosen is forgotten; no box is shown.
    state.lineStartSet = false;
    return;
  }
  if (state.textMode) toggleTextMode();
  showNotice("MOVE CURSOR TO START OF LINE");
}

void setLineStart() {
  EditorState& state = editorState();
  state.lineStartX = state.cursorX;
  state.lineStartY = state.cursorY;
  beep();
  state.lineStartSet = true;
  // Nothing marks the start point; the box saves and restores the arrow with
  // whatever else lies under it.
  showNotice("MOVE CURSOR TO END OF LINE");
}

void drawConnectingLine() {
  EditorState& state = editorState();
  // The line sets pixels; with the arrow on, stamping it back would invert the
  // line where the two meet.
  toggleCursorAtPointer();
  guarded::drawLine(state.lineStartX, state.lineStartY, state.cursorX, state.cursorY);
  toggleCursorAtPointer();
  state.lineStartSet = false;
  showNotice("MOVE CURSOR TO START OF LINE");
}

}  // namespace korvik
