#pragma once

namespace korvik {

void toggleLinesMode();
void setLineStart();
void drawConnectingLine();
// Prints the "*" marks beside LINES again while the mode is on, for commands
// that redraw the left strip. The caller has the arrow off.
void redrawLinesModeMark();

}  // namespace korvik
