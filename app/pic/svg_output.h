#pragma once

#include <string>

#include "app/pic/picture_view.h"

namespace korvik::pic {

// The picture as an SVG document: a background rectangle and one path of
// rectangles, one for each run of lit pixels in a row, so it stays sharp at
// any zoom. The document's own size is the 4:3 shape a person sees; its
// coordinates are screen pixels. Only `paper` and `strip` of the options
// count.
std::string makeSvg(const GraphicsScreen& screen, const ViewOptions& options);

}  // namespace korvik::pic
