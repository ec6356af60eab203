#pragma once

namespace korvik {

// Whether a colour graphics display is there (the host answers).
struct Machine;

bool colourAdapterPresent(Machine& machine);

}  // namespace korvik
