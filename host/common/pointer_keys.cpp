/*
 * Turns what the pointer did into the keys the program would take for the same thing, chosen by
 * the kind of input the program waits for. On the main loop it gives arrow steps and then Enter
 * for a click.
 */
#include "host/common/pointer_keys.h"

#include <cstdlib>

#include "platform/machine/key_codes.h"

namespace korvik {

namespace {

void repeat(std::vector<KeyString>& keys, int scanCode, int times) {
  for (int i = 0; i < times; ++i) keys.push_back(extendedKey(scanCode));
}

}  // namespace

std::vector<KeyString> pointerKeys(const InputWait& wait, int x, int y, bool click) {
  std::vector<KeyString> keys;
  switch (wait.kind) {
    case WaitKind::MainLoop: {
      const ArrowPlace to = nearestArrowPlace(wait, x, y);
      // Whole arrow steps, truncated toward zero: with step 8 and the target 24 pixels right of
      // the arrow, across is 3, so three Right keys. A step of 0 moves nothing.
      const int across = wait.step > 0 ? (to.x - wait.arrowX) / wait.step : 0;
      const int down = wait.step > 0 ? (to.y - wait.arrowY) / wait.step : 0;
      // All horizontal steps go out before the vertical ones.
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
