/*
 * Raises a numbered service error after recording it in the host's trace.
 */
#include "platform/machine.h"

#include <string>

#include "platform/service_error.h"

namespace korvik {

void raiseServiceError(Machine& machine, int number) {
  machine.host.trace("error " + std::to_string(number));
  throw ServiceError(number);
}

}  // namespace korvik
