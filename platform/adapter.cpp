/*
 * Asks the machine's host whether a colour display is attached.
 */
#include "platform/adapter.h"

#include "platform/machine.h"

namespace korvik {

bool colourAdapterPresent(Machine& machine) {
  return machine.host.hasColourDisplay();
}

}  // namespace korvik
