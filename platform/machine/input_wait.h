#pragma once

#include <string>

namespace korvik {

struct Machine;

// What the program waits for when it next asks for a key, so that a host can
// turn a pointer into the keys that mean the same there.
enum class WaitKind {
  AnyKey,      // any key goes on: the title, a listing, a message box
  MainLoop,    // the work screen: the arrow keys move the arrow, Enter acts
  EntryField,  // characters typed into a field, Enter ends it
  YesNo,       // a one-character answer to a question
};

// Where the arrow's tip can stand on the work screen: it moves by whole
// arrow-key steps and stays within these bounds, so only those positions
// exist.
constexpr int kArrowLeft = 4;
constexpr int kArrowRight = 623;
constexpr int kArrowTop = 4;
constexpr int kArrowBottom = 191;

struct InputWait {
  WaitKind kind = WaitKind::AnyKey;
  // For the main loop: the arrow's tip and how far an arrow key moves it.
  int arrowX = 0;
  int arrowY = 0;
  int step = 0;
  // Whether the program takes the pointer's own events (press, move,
  // release, double click) from the next polls on. Otherwise a host turns
  // them into the keys that mean the same there.
  bool pointerEvents = false;
  // For an entry field or a yes/no question: the words of its box ("FILE
  // NAME:", "REPLACE FILE ?") and how many characters the field takes, so
  // that a host without a keyboard of its own can offer a text field of its
  // own to type into (a phone's on-screen keyboard), labelled as the box is.
  std::string prompt;
  int fieldLength = 0;
};

// A place the arrow's tip can stand on the work screen.
struct ArrowPlace {
  int x = 0;
  int y = 0;
  friend bool operator==(const ArrowPlace&, const ArrowPlace&) = default;
};

// The reachable position nearest to the screen pixel, from where the arrow of
// the main loop's wait is.
ArrowPlace nearestArrowPlace(const InputWait& wait, int x, int y);

// Tells the host what the next polls are for.
void announceInputWait(Machine& machine, const InputWait& wait);

}  // namespace korvik
