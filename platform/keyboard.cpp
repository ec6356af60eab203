#include "platform/keyboard.h"

#include "platform/machine.h"

namespace korvik {

KeyString pollKey() {
  Machine& m = machine();
  KeyString key = host().pollKey(m.display);
  if (key == "\x03") {
    // Ctrl+Break silences a tone that is sounding.
    m.toneEndsAt = host().clockSeconds();
    host().stopTone();
  }
  return key;
}

}  // namespace korvik
