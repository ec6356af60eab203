#pragma once

#include <string>
#include <vector>

#include "platform/machine/display.h"

namespace korvik {

// What --dump writes: on the graphics screen the picture file of the buffer,
// exactly as a save writes it; on a text screen a JSON document of its cells.
std::vector<std::uint8_t> screenDump(const Display& display);
std::string textScreenJson(const Display& display);

}  // namespace korvik
