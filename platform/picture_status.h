#pragma once

#include <string_view>

namespace korvik {

struct Machine;

// Tells the host which picture file the drawing belongs to (code page 437, as
// typed; empty for none) and whether it has changed since that file was last
// written or read.
void showPictureStatus(Machine& machine, std::string_view fileName, bool unsaved);

}  // namespace korvik
