/*
 * Switches what an Enter in the drawing area does and keeps the menu marks in step, lifting the
 * arrow while the marks are reprinted; toggleDrawingMode turns a mode on with its notice, or back
 * to symbols.
 */
#include "editor/drawing_mode.h"

#include "editor/dialog.h"
#include "editor/editor.h"
#include "editor/stamp_library.h"
#include "editor/work_screen.h"

namespace korvik {

void setDrawingMode(Editor& editor, DrawingMode mode) {
  EditorState& state = editor.state;
  const DrawingMode previous = state.drawingMode;
  // A repeat of the current mode returns here, so its marks are not reprinted.
  if (previous == mode) return;
  state.drawingMode = mode;
  if (mode != DrawingMode::Lines) state.lineStart.reset();
  // The marks are text and replace whole cells; the arrow may stand on them.
  toggleCursorAtPointer(editor);
  // The symbols mode has no menu marks to print or erase.
  if (mode != DrawingMode::Symbols) printModeMarks(editor, mode, "*");
  if (previous != DrawingMode::Symbols) printModeMarks(editor, previous, " ");
  toggleCursorAtPointer(editor);
}

void toggleDrawingMode(Editor& editor, DrawingMode mode, std::string_view notice) {
  // Asking for TEXT while LINES is on switches straight to TEXT and shows its notice.
  const bool on = editor.state.drawingMode != mode;
  setDrawingMode(editor, on ? mode : DrawingMode::Symbols);
  if (on) showNotice(editor, notice);
}

}  // namespace korvik
