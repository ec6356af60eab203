/*
 * Passes each key or input event from the host through unchanged. After Ctrl+Break (code 3), any
 * tone is stopped and its end time is set to the host clock's present time.
 */
#include "platform/machine/keyboard.h"

#include "platform/machine/machine.h"

namespace korvik {

namespace {

void silenceOnBreak(Machine& m, const KeyString& key) {
  if (key == "\x03") {
    // Ctrl+Break silences a tone that is sounding.
    m.toneEndsAt = m.host.clockSeconds();
    m.host.stopTone();
  }
}

}  // namespace

KeyString pollKey(Machine& m) {
  KeyString key = m.host.pollKey(m.display);
  silenceOnBreak(m, key);
  return key;
}

InputEvent pollInput(Machine& m) {
  InputEvent input = m.host.pollInput(m.display);
  silenceOnBreak(m, input.key);
  return input;
}

}  // namespace korvik
