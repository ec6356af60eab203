#pragma once

#include <deque>
#include <optional>
#include <variant>

#include "platform/machine/host.h"

namespace korvik {

// What a host has received and the program has not taken yet: keys, and
// pointer events. While the program takes the pointer's own events
// (InputWait::pointerEvents) they go to it as they are; otherwise they become
// keys only when their turn comes, from where the arrow then stands. The
// program may be many keys behind the pointer, so no host works out the keys
// ahead of time.
class InputQueue {
 public:
  void pushKey(KeyString key) { items_.push_back(std::move(key)); }
  // A move right after a move replaces it: only where the pointer ended up
  // matters.
  void pushPointer(const PointerEvent& event);
  // A move, or a click: the button pressed and released at one place.
  void pushPointer(int x, int y, bool click);
  // What the program waits for from now on (the host hears it through
  // Host::expectInput).
  void expect(const InputWait& wait) { wait_ = wait; }
  const InputWait& waitingFor() const { return wait_; }

  bool empty() const { return items_.empty(); }
  // The next key or pointer event; pointer events that the program does not
  // take turn into their keys first. Nothing when the queue is empty or its
  // pointer events meant no key.
  std::optional<InputEvent> nextInput();
  // The next key, for a program that waits for keys only.
  std::optional<KeyString> next();

 private:
  std::deque<std::variant<KeyString, PointerEvent>> items_;
  InputWait wait_;
};

}  // namespace korvik
