#include "platform/adapter.h"

#include "platform/machine.h"

namespace korvik {

bool colourAdapterPresent() {
  return host().hasColourDisplay();
}

}  // namespace korvik
