#include "platform/machine.h"

#include <string>

#include "platform/service_error.h"

namespace korvik {
namespace {

Machine& theMachine() {
  static Machine instance;
  return instance;
}

}  // namespace

Machine& machine() {
  return theMachine();
}

Host& host() {
  return *theMachine().host;
}

void attachHost(Host& newHost) {
  theMachine() = Machine{};
  theMachine().host = &newHost;
}

void raiseServiceError(int number) {
  if (theMachine().host != nullptr) host().trace("error " + std::to_string(number));
  throw ServiceError(number);
}

}  // namespace korvik

namespace korvik {

Host::~Host() {
  if (theMachine().host == this) theMachine().host = nullptr;
}

}  // namespace korvik
