#pragma once

namespace korvik {

// What a pointer's button and motion did, at a pixel of the 640 x 200
// screen. A host reports its own pointer's events in these words; what a
// gesture means is the program's business.
enum class PointerAction {
  Press,        // the button went down
  Move,         // the pointer moved (with the button down or not)
  Release,      // the button came up
  DoubleClick,  // the button went down the second time of a double click
};

struct PointerEvent {
  PointerAction action = PointerAction::Move;
  int x = 0;
  int y = 0;
  friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

}  // namespace korvik
