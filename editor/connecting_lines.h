#pragma once

#include "editor/editor_state.h"

namespace korvik {

struct Editor;

// LINES: switches line drawing on (TEXT goes off) or off again.
void toggleLinesMode(Editor& editor);
// Remembers the point where the next line starts.
void setLineStart(Editor& editor, Point at);
// Draws the line between the two points and waits for the next start.
void drawConnectingLine(Editor& editor, Point from, Point to);

}  // namespace korvik
