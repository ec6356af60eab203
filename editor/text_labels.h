#pragma once

#include "editor/editor_state.h"

namespace korvik {

struct Editor;

// TEXT: switches label placing on (LINES goes off) or off again.
void toggleTextMode(Editor& editor);
// Asks for a label and prints it in the text cell under the point.
void placeTextLabel(Editor& editor, Point at);

}  // namespace korvik
