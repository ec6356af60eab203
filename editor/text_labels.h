#pragma once

namespace korvik {

void toggleTextMode();
void placeTextLabel();
// Prints the "*" marks beside TEXT again while the mode is on, for commands
// that redraw the left strip. The caller has the arrow off.
void redrawTextModeMark();

}  // namespace korvik
