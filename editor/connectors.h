#pragma once

#include "editor/editor_state.h"

namespace korvik {

struct Editor;

// Connectors and their labels, drawn with the pointer. Which symbol a cell
// holds is read from the screen itself (chart/stamped_symbols), so undo,
// redo, LOAD, CLEAR and the eraser never leave a record that disagrees with
// the picture.

// A drag from one stamped symbol to another: the connector between them,
// round the other symbols. True when it was drawn; false (nothing drawn) when
// the two points are not on two different symbols.
bool connectSymbols(Editor& editor, Point from, Point to);

// A double click's label: beside the connector that passes within four
// pixels of the point, or else in the symbol of the point's cell. Asks
// "TEXT:" as the text mode does; a label too long for its symbol is refused
// with the three tones and stays in the field to be shortened. False when
// there is nothing there to label.
bool labelAtPointer(Editor& editor, Point at);

}  // namespace korvik
