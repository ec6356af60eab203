#pragma once

#include "platform/machine/host.h"

namespace korvik {

// Outputs a newline and ends the process through the host. Does not return.
struct Machine;

[[noreturn]] void endProgram(Machine& machine, ExitStatus status = ExitStatus::Success);

}  // namespace korvik
