#include "editor/undo_history.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "editor/editor.h"
#include "editor/saved_drawing.h"

namespace korvik {

namespace {

void restore(Editor& editor, const WorkSnapshot& snapshot) {
  editor.door.clearScreen(CallSite::UndoClear);
  editor.door.stampImage(CallSite::UndoRestoreScreen, 0, 0, snapshot.screen);
  editor.state = snapshot.state;
  updatePictureStatus(editor);
}

// Moves the newest snapshot of `from` onto the screen, and how things stood
// until now onto `to`.
bool step(Editor& editor, std::deque<WorkSnapshot>& from, std::deque<WorkSnapshot>& to) {
  if (from.empty()) return false;
  WorkSnapshot now = takeSnapshot(editor);
  if (now.screen.pixels.empty()) return false;  // the screen could not be taken
  restore(editor, from.back());
  from.pop_back();
  to.push_back(std::move(now));
  return true;
}

}  // namespace

void UndoHistory::record(WorkSnapshot before) {
  undone_.clear();
  ++recordedCount_;
  done_.push_back(std::move(before));
  while (done_.size() > kMostSteps) done_.pop_front();
}

WorkSnapshot takeSnapshot(Editor& editor) {
  return WorkSnapshot{
      editor.door.captureImage(CallSite::UndoSnapshot, 0, 0, 639, 199, kWholeScreenImageBytes),
      editor.state};
}

bool screenAsInSnapshot(const Editor& editor, const WorkSnapshot& snapshot) {
  // The capture holds the rows top to bottom, whole, one after the other.
  const StampImage& image = snapshot.screen;
  if (image.width != kScreenWidth || image.height != kScreenHeight) return false;
  const GraphicsScreen& screen = editor.door.screen();
  for (int y = 0; y < kScreenHeight; ++y) {
    if (!std::equal(screen.row(y), screen.row(y) + kRowBytes,
                    image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * kRowBytes)) {
      return false;
    }
  }
  return true;
}

bool undoLastAction(Editor& editor) {
  return step(editor, editor.history.done(), editor.history.undone());
}

bool redoLastUndone(Editor& editor) {
  return step(editor, editor.history.undone(), editor.history.done());
}

void forgetLastAction(Editor& editor) {
  std::deque<WorkSnapshot>& done = editor.history.done();
  if (done.empty()) return;
  restore(editor, done.back());
  done.pop_back();
}

}  // namespace korvik

namespace korvik {

void actAsOneStep(Editor& editor, const std::function<bool()>& action) {
  actAsOneStep(editor, takeSnapshot(editor), action);
}

void actAsOneStep(Editor& editor, WorkSnapshot before, const std::function<bool()>& action) {
  const bool undoable = action();
  // A refused action is no step. The message of a failure shown in the
  // meantime is no change.
  EditorState after = editor.state;
  after.errorMessage = before.state.errorMessage;
  if (undoable && !before.screen.pixels.empty() &&
      (before.state != after || !screenAsInSnapshot(editor, before))) {
    editor.history.record(std::move(before));
  }
  updatePictureStatus(editor);
}

}  // namespace korvik
