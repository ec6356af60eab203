#include "host/common/input_queue.h"

#include <vector>

#include "host/common/pointer_keys.h"

namespace korvik {

void InputQueue::pushPointer(const PointerEvent& event) {
  if (event.action == PointerAction::Move && !items_.empty()) {
    if (auto* last = std::get_if<PointerEvent>(&items_.back());
        last != nullptr && last->action == PointerAction::Move) {
      *last = event;
      return;
    }
  }
  items_.push_back(event);
}

void InputQueue::pushPointer(int x, int y, bool click) {
  if (!click) {
    pushPointer(PointerEvent{PointerAction::Move, x, y});
    return;
  }
  pushPointer(PointerEvent{PointerAction::Press, x, y});
  pushPointer(PointerEvent{PointerAction::Release, x, y});
}

std::optional<InputEvent> InputQueue::nextInput() {
  while (!items_.empty()) {
    auto item = std::move(items_.front());
    items_.pop_front();
    if (auto* key = std::get_if<KeyString>(&item)) return InputEvent{std::move(*key), {}};
    const PointerEvent& pointer = std::get<PointerEvent>(item);
    if (wait_.pointerEvents) return InputEvent{{}, pointer};
    // As keys: a press (the first or the second of a double click) is the
    // click; a release means nothing more.
    if (pointer.action == PointerAction::Release) continue;
    const bool click = pointer.action != PointerAction::Move;
    const std::vector<KeyString> keys = pointerKeys(wait_, pointer.x, pointer.y, click);
    items_.insert(items_.begin(), keys.begin(), keys.end());
  }
  return std::nullopt;
}

std::optional<KeyString> InputQueue::next() {
  // Only a program that takes pointer events is given one, by nextInput.
  std::optional<InputEvent> input = nextInput();
  if (!input) return std::nullopt;
  return std::move(input->key);
}

}  // namespace korvik
