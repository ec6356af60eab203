#include "platform/machine/input_wait.h"

#include "platform/machine/machine.h"

namespace korvik {

void announceInputWait(Machine& machine, const InputWait& wait) {
  machine.host.expectInput(wait);
}

}  // namespace korvik
