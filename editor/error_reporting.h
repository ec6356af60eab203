#pragma once

#include "platform/service_error.h"

namespace korvik {

// The call sites of services that can fail. The error handler recognises the
// side picture's load by its number and prints the number in its fatal report.
enum class CallSite : int {
  SidePictureLoad = 1,
  SaveTransfer = 2,
  LoadTransfer = 3,
  FileListing = 4,
  // Services that never fail in practice (drawing, text, sound) are not
  // guarded one by one: a failure there is fatal, and the report names the
  // start-up step or the menu action during which it happened.
  StartUp = 10,
  MainLoop = 11,
  ActionBase = 100,  // + the dispatcher's test number
};

// Shows the message for a disk or device failure and returns, passes over a
// missing side picture, or ends the program with the fatal report.
void reportError(const ServiceError& failure);

// Runs one service call; when it fails, the handler gets the failure with this
// call site's number and, if it returns, so does this: the command goes on
// with its next step.
template <class Call>
void attempt(CallSite site, Call&& call) {
  try {
    call();
  } catch (ServiceError& failure) {
    failure.location = static_cast<int>(site);
    reportError(failure);
  }
}

}  // namespace korvik
