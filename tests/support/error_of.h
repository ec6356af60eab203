#pragma once

#include <functional>

#include "platform/raster/service_error.h"

namespace korvik::testing {

// The error number a call raises, 0 when it raises none.
inline int errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const ServiceError& failure) {
    return failure.number;
  }
  return 0;
}

}  // namespace korvik::testing
