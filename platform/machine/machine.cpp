/*
 * Traces the error number through the machine's host, then throws it as a ServiceError.
 */
#include "platform/machine/machine.h"

#include <string>

#include "platform/raster/service_error.h"

namespace korvik {

void raiseServiceError(Machine& machine, int number) {
  machine.host.trace("error " + std::to_string(number));
  throw ServiceError(number);
}

}  // namespace korvik
