#pragma once

#include <string>
#include <string_view>

#include "platform/raster/graphics_screen.h"

namespace korvik {

struct Machine;

// Tells the host which picture file the drawing belongs to (code page 437, as
// typed; empty for none) and whether it has changed since that file was last
// written or read.
void showPictureStatus(Machine& machine, std::string_view fileName, bool unsaved);

// Hands the host the drawing as SAVE would write it, to keep.
void keepDrawing(Machine& machine, const GraphicsScreen& drawing);

// The title a host shows for that status: "KORVIK", "KORVIK *",
// "KORVIK - TEA.PIC *". Plain ASCII around the name: a window system may not
// take other characters from a program whose C library runs in the default
// locale.
std::string pictureTitle(std::string_view name, bool unsaved);

}  // namespace korvik
