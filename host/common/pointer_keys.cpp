#include "host/common/pointer_keys.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/machine/key_codes.h"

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

void repeat(std::vector<KeyString>& keys, int scanCode, int times) {
  for (int i = 0; i < times; ++i) keys.push_back(extendedKey(scanCode));
}

}  // namespace

ArrowPlace nearestArrowPlace(const InputWait& wait, int x, int y) {
  return {nearestOnAxis(wait.arrowX, wait.step, x, kArrowLeft, kArrowRight),
          nearestOnAxis(wait.arrowY, wait.step, y, kArrowTop, kArrowBottom)};
}

std::vector<KeyString> pointerKeys(const InputWait& wait, int x, int y, bool click) {
  std::vector<KeyString> keys;
  switch (wait.kind) {
    case WaitKind::MainLoop: {
      const ArrowPlace to = nearestArrowPlace(wait, x, y);
      const int across = wait.step > 0 ? (to.x - wait.arrowX) / wait.step : 0;
      const int down = wait.step > 0 ? (to.y - wait.arrowY) / wait.step : 0;
      repeat(keys, across > 0 ? key::RightScanCode : key::LeftScanCode, std::abs(across));
      repeat(keys, down > 0 ? key::DownScanCode : key::UpScanCode, std::abs(down));
      if (click) keys.push_back(KeyString(1, key::Enter));
      break;
    }
    case WaitKind::AnyKey:
      if (click) keys.push_back(KeyString(1, key::Enter));
      break;
    case WaitKind::EntryField:
    case WaitKind::YesNo:
      break;
  }
  return keys;
}

}  // namespace korvik
