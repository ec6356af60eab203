#pragma once

#include <vector>

#include "platform/machine/host.h"
#include "platform/machine/input_wait.h"

namespace korvik {

// The keys that mean what the pointer does, for what the program waits for:
// on the work screen, the arrow keys that take the arrow from where it is to
// the reachable position nearest the pointer, and Enter for a click; in a wait
// for any key, a click is Enter; in an entry field or a yes/no answer the
// pointer means nothing.
std::vector<KeyString> pointerKeys(const InputWait& wait, int x, int y, bool click);

}  // namespace korvik
