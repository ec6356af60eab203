#pragma once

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
};

// Tells the host what the next polls are for.
void announceInputWait(Machine& machine, const InputWait& wait);

}  // namespace korvik
