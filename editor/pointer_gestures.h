#pragma once

#include "editor/editor_state.h"
#include "platform/machine/pointer_event.h"

namespace korvik {

struct Editor;

// The main loop's answer to the pointer: a move takes the arrow along (to
// the nearest place the arrow keys can take it); a press and a release at
// the same arrow place are a click, Enter there; a press and a release apart
// are a drag (a symbol from the palette into the drawing, a connector from
// one symbol to another, a line of LINES); a double click on a symbol asks
// for its label. Each gesture is one step of the undo history.
void handleMainLoopPointer(Editor& editor, const PointerEvent& event);

// A notice box waits for any key: a click on the box only closes it, a click
// outside closes it and then acts there as in the main loop. True when the
// event ends the wait.
bool pointerClosesNotice(Editor& editor, const PointerEvent& event, Point boxTopLeft,
                         Point boxBottomRight);

}  // namespace korvik
