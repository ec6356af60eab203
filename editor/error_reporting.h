#pragma once

#include <source_location>

#include "platform/service_error.h"

namespace korvik {

// The call sites of the disk services, numbered by hand: the error handler
// recognises the side picture's load by its number. Every other call site of
// a service that can fail numbers itself (callSiteNumber).
enum class CallSite : int {
  SidePictureLoad = 1,
  SaveTransfer = 2,
  LoadTransfer = 3,
  FileListing = 4,
};

// The number of a call site in the editor's own source: the unit's number
// (its place among the editor's units, start-up and main loop first) times
// 1000 plus the line of the call. It is what the fatal report prints after
// "LINE:", so a failure can be traced to the one statement that raised it.
int callSiteNumber(const std::source_location& where);
// A disk call site's number is its own.
constexpr int callSiteNumber(CallSite site) {
  return static_cast<int>(site);
}

// Shows the message for a disk or device failure and returns, passes over a
// missing side picture, or ends the program with the fatal report.
void reportError(const ServiceError& failure);

// Runs one service call; when it fails, the handler gets the failure with the
// number of the call site (worked out only then: most calls never fail) and,
// if it returns, so does this: the command goes on with its next step.
template <class Site, class Call>
void attempt(const Site& site, Call&& call) {
  try {
    call();
  } catch (ServiceError& failure) {
    failure.location = callSiteNumber(site);
    reportError(failure);
  }
}

}  // namespace korvik
