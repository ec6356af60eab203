#pragma once

#include <string>
#include <string_view>

#include "platform/raster/graphics_screen.h"

namespace korvik {

struct Machine;

// How the name of a picture file is held: as the user typed it (code page
// 437, by the name rules of that era), or as the host file system names the
// file (UTF-8, any length: a picture opened from outside).
enum class PictureNameForm { Typed, HostFile };

// Tells the host which picture file the drawing belongs to (empty for none)
// and whether it has changed since that file was last written or read.
void showPictureStatus(Machine& machine, std::string_view fileName, PictureNameForm form,
                       bool unsaved);

// Hands the host the drawing as SAVE would write it, to keep.
void keepDrawing(Machine& machine, const GraphicsScreen& drawing);

// The title a host shows for that status: "KORVIK", "KORVIK *",
// "KORVIK - TEA.PIC *". Plain ASCII around the name: a window system may not
// take other characters from a program whose C library runs in the default
// locale.
std::string pictureTitle(std::string_view name, bool unsaved);

}  // namespace korvik
