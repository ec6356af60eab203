#pragma once

#include <string_view>

#include "editor/editor_state.h"

namespace korvik {

struct Editor;

// Switches what an Enter in the drawing area does and marks it in the menu:
// the new mode's word gets its marks, the old one's lose theirs. Leaving LINES
// forgets a start point already chosen.
void setDrawingMode(Editor& editor, DrawingMode mode);
// TEXT and LINES: switches the mode on, with its notice in the box, or back
// off to symbols (which shows no box).
void toggleDrawingMode(Editor& editor, DrawingMode mode, std::string_view notice);

}  // namespace korvik
