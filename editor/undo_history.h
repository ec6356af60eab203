#pragma once

#include <cstddef>
#include <deque>
#include <functional>

#include "editor/editor_state.h"
#include "platform/raster/stamp_image.h"

namespace korvik {

struct Editor;

// The work screen and the editor's state as they were at one moment of the
// main loop, the arrow on the screen.
struct WorkSnapshot {
  StampImage screen;
  EditorState state;
};

// The actions of the main loop that can be taken back, newest last, and those
// taken back that can be done again. 100 steps of a 16 KB screen each stay
// under 2 MiB.
class UndoHistory {
 public:
  static constexpr std::size_t kMostSteps = 100;

  // A new action: `before` is how things were; whatever was undone is gone.
  void record(WorkSnapshot before);
  std::deque<WorkSnapshot>& done() { return done_; }
  std::deque<WorkSnapshot>& undone() { return undone_; }
  // How many steps were ever recorded: whether an action made one.
  std::size_t recordedCount() const { return recordedCount_; }

 private:
  std::deque<WorkSnapshot> done_;
  std::deque<WorkSnapshot> undone_;
  std::size_t recordedCount_ = 0;
};

// How things stand now: the whole screen and the state.
WorkSnapshot takeSnapshot(Editor& editor);
// Whether the screen is still the one the snapshot holds.
bool screenAsInSnapshot(const Editor& editor, const WorkSnapshot& snapshot);
// Ctrl+Z and Ctrl+Y on the work screen: back to before the last action, or on
// to after the last one undone. False when there is nothing to undo or redo.
bool undoLastAction(Editor& editor);
// Runs one action of the main loop as one step of the history: a step only
// when the action is one undo takes back (it returns true) and it changed the
// screen or the state. The picture's status is told to the host afterwards.
void actAsOneStep(Editor& editor, const std::function<bool()>& action);
// The same, the step going back to `before` (a gesture that began earlier).
void actAsOneStep(Editor& editor, WorkSnapshot before, const std::function<bool()>& action);
bool redoLastUndone(Editor& editor);
// Takes the last action back and forgets it, as if it had never been done:
// nothing to redo (the first click of a double click).
void forgetLastAction(Editor& editor);

}  // namespace korvik
