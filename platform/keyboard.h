#pragma once

#include "platform/host.h"

namespace korvik {

// Returns at once: the oldest waiting key, or the empty string. Ctrl+Break
// (code 3) also silences a tone that is sounding.
KeyString pollKey();

}  // namespace korvik
