#pragma once

#include "editor/editor_state.h"

namespace korvik {

struct Editor;

// Switches what an Enter in the drawing area does and marks it in the menu:
// the new mode's word gets its marks, the old one's lose theirs. Leaving LINES
// forgets a start point already chosen.
void setDrawingMode(Editor& editor, DrawingMode mode);

}  // namespace korvik
