/*
 * Answers whether a colour display is there by asking the host.
 */
#include "platform/machine/adapter.h"

#include "platform/machine/machine.h"

namespace korvik {

bool colourAdapterPresent(Machine& machine) {
  return machine.host.hasColourDisplay();
}

}  // namespace korvik
