#pragma once

#include <optional>

#include "editor/editor_state.h"
#include "editor/undo_history.h"
#include "platform/machine/pointer_event.h"

namespace korvik {

// What the editor keeps of the pointer between its events: the hosts report
// the button and the motion at screen pixels, and the editor makes clicks,
// drags and double clicks of them.
struct PointerGesture {
  // Where the button went down on the work screen (the arrow's place
  // nearest the pixel, where the press took the arrow), while it is held.
  std::optional<Point> pressedAt;
  // Where the arrow stood before the press: the release's place is found
  // from there too, since a pixel half a step between two places is nearest
  // to the one away from where the arrow stands, and a click must come up
  // where it went down.
  Point pressOrigin;
  // The work screen as the press found it: a drag is one step of undo back
  // to there.
  WorkSnapshot beforePress;
  // A press that closed a notice outside its box: the main loop takes it
  // next as its own, so the click acts where it was made.
  std::optional<PointerEvent> replay;
  // The press held is the second of a double click.
  bool secondOfDouble = false;
  // The last click in the drawing area with no mode on, and whether it made
  // a step of the history: a double click there takes that step back first,
  // since its first click was no click of its own.
  struct Click {
    Point at;
    bool madeStep = false;
  };
  std::optional<Click> lastClick;
};

}  // namespace korvik
