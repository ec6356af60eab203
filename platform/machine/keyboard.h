#pragma once

#include "platform/machine/host.h"

namespace korvik {

// Returns at once: the oldest waiting key, or the empty string. Ctrl+Break
// (code 3) also silences a tone that is sounding.
struct Machine;

KeyString pollKey(Machine& machine);
// The same for a key or a pointer event.
InputEvent pollInput(Machine& machine);

}  // namespace korvik
