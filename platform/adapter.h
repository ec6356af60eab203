#pragma once

namespace korvik {

// Whether a colour graphics display is there (the host answers).
bool colourAdapterPresent();

}  // namespace korvik
