#include "platform/machine/input_wait.h"

#include <algorithm>
#include <cmath>

#include "platform/machine/machine.h"

namespace korvik {

namespace {

// The place on one axis: `from` plus whole steps, nearest to `target`, within
// the bounds.
int nearestOnAxis(int from, int step, int target, int low, int high) {
  if (step <= 0) return from;
  long steps = std::lround(static_cast<double>(target - from) / step);
  // Every step on the way must stay within the bounds, or the key is undone.
  const long mostDown = (from - low) / step;
  const long mostUp = (high - from) / step;
  steps = std::clamp(steps, -mostDown, mostUp);
  return from + static_cast<int>(steps) * step;
}

}  // namespace

ArrowPlace nearestArrowPlace(const InputWait& wait, int x, int y) {
  return {nearestOnAxis(wait.arrowX, wait.step, x, kArrowLeft, kArrowRight),
          nearestOnAxis(wait.arrowY, wait.step, y, kArrowTop, kArrowBottom)};
}

void announceInputWait(Machine& machine, const InputWait& wait) {
  machine.host.expectInput(wait);
}

}  // namespace korvik
