#include "editor/connecting_lines.h"

#include "editor/dialog.h"
#include "editor/drawing_mode.h"
#include "editor/editor.h"
#include "editor/grid_overlay.h"
#include "editor/stamp_library.h"

namespace korvik {

namespace {

constexpr std::string_view kStartNotice = "MOVE CURSOR TO START OF LINE";

}  // namespace

void toggleLinesMode(Editor& editor) {
  toggleDrawingMode(editor, DrawingMode::Lines, kStartNotice);
}

void setLineStart(Editor& editor, Point at) {
  editor.state.lineStart = at;
  editor.door.beep();
  // Nothing marks the start point; the box saves and restores the arrow with
  // whatever else lies under it.
  showNotice(editor, "MOVE CURSOR TO END OF LINE");
}

void drawConnectingLine(Editor& editor, Point from, Point to) {
  // The line sets pixels; with the arrow on, stamping it back would invert the
  // line where the two meet.
  toggleCursorAtPointer(editor);
  drawBesideGrid(
      editor, [&] { editor.door.drawLine(CallSite::ConnectingLine, from.x, from.y, to.x, to.y); });
  toggleCursorAtPointer(editor);
  editor.state.lineStart.reset();
  showNotice(editor, kStartNotice);
}

}  // namespace korvik
