#pragma once

#include "editor/editor_state.h"

namespace korvik {

struct Editor;

// Stamps the selected symbol into the placement cell around the point, or
// refuses with the three tones when the point is in no cell.
void placeInGrid(Editor& editor, Point at);
// Stamps the selected symbol (or wipes the cell, for the eraser) at the cell's
// snap position.
void stampSelectedSymbol(Editor& editor, Point snap);
void playRefusalTones(Editor& editor);

}  // namespace korvik
