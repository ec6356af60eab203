#pragma once

#include <string_view>

#include "editor/editor_state.h"

namespace korvik {

struct Editor;

// The palette and the command menu in the left strip (x 0 to 80), with the
// marks of the drawing mode that is on.
void drawWorkScreen(Editor& editor);
// Prints the mark ("*", or " " to take it away) on both sides of the menu word
// of TEXT or LINES. The caller has the arrow off.
void printModeMarks(Editor& editor, DrawingMode mode, std::string_view mark);

}  // namespace korvik
