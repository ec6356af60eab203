#include "platform/machine/keyboard.h"

#include "platform/machine/machine.h"

namespace korvik {

KeyString pollKey(Machine& m) {
  KeyString key = m.host.pollKey(m.display);
  if (key == "\x03") {
    // Ctrl+Break silences a tone that is sounding.
    m.toneEndsAt = m.host.clockSeconds();
    m.host.stopTone();
  }
  return key;
}

}  // namespace korvik
