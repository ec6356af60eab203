#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/graphics_screen.h"

namespace korvik::pic {

// A Mermaid flowchart made into a screen: read, laid out in the placement
// grid and drawn, or refused with the reason.
struct MermaidPicture {
  GraphicsScreen screen;
  // What was read and left out, one message each.
  std::vector<std::string> warnings;
  std::string refusal;
  bool ok() const { return refusal.empty(); }
};

MermaidPicture pictureOfMermaid(std::string_view text);

}  // namespace korvik::pic
