#pragma once

#include <vector>

#include "platform/host.h"

namespace korvik {

// Where the arrow can stand: its tip moves by whole arrow-key steps and stays
// within these bounds, so only those positions exist.
constexpr int kArrowLeft = 4;
constexpr int kArrowRight = 623;
constexpr int kArrowTop = 4;
constexpr int kArrowBottom = 191;

struct ArrowPlace {
  int x = 0;
  int y = 0;
  friend bool operator==(const ArrowPlace&, const ArrowPlace&) = default;
};

// The reachable position nearest to the screen pixel, from where the arrow is.
ArrowPlace nearestArrowPlace(const InputWait& wait, int x, int y);

// The keys that mean what the pointer does, for what the program waits for:
// on the work screen, the arrow keys that take the arrow from `from` to the
// reachable position nearest the pointer, and Enter for a click; in a wait
// for any key, a click is Enter; in an entry field or a yes/no answer the
// pointer means nothing.
std::vector<KeyString> pointerKeys(const InputWait& wait, ArrowPlace from, int x, int y,
                                   bool click);

}  // namespace korvik
