#pragma once

#include <functional>
#include <string>

#include "editor/editor_state.h"

namespace korvik {

struct Editor;

// TEXT: switches label placing on (LINES goes off) or off again.
void toggleTextMode(Editor& editor);
// Asks for a label and prints it in the text cell under the point.
void placeTextLabel(Editor& editor, Point at);
// Asks "TEXT:" for a label in the box, as TEXT does, until what is typed
// fits (or is empty); a label that does not fit is refused with the three
// tones and stays in the field to be mended. The box is closed again.
std::string readLabel(Editor& editor, const std::function<bool(const std::string&)>& fits);

}  // namespace korvik
