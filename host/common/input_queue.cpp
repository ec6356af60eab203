#include "host/common/input_queue.h"

#include <vector>

#include "host/common/pointer_keys.h"

namespace korvik {

void InputQueue::pushPointer(int x, int y, bool click) {
  if (!click && !items_.empty()) {
    if (auto* last = std::get_if<Pointer>(&items_.back()); last != nullptr && !last->click) {
      *last = Pointer{x, y, false};
      return;
    }
  }
  items_.push_back(Pointer{x, y, click});
}

std::optional<KeyString> InputQueue::next() {
  while (!items_.empty()) {
    auto item = std::move(items_.front());
    items_.pop_front();
    if (auto* key = std::get_if<KeyString>(&item)) return std::move(*key);
    const Pointer& pointer = std::get<Pointer>(item);
    const std::vector<KeyString> keys = pointerKeys(wait_, pointer.x, pointer.y, pointer.click);
    items_.insert(items_.begin(), keys.begin(), keys.end());
  }
  return std::nullopt;
}

}  // namespace korvik
