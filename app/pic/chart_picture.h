#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/flow_chart.h"
#include "platform/raster/graphics_screen.h"

namespace korvik::pic {

// A chart described in text made into a screen: read, laid out in the
// placement grid and drawn, or refused with the reason.
struct ChartPicture {
  GraphicsScreen screen;
  // What was read and left out, one message each.
  std::vector<std::string> warnings;
  std::string refusal;
  bool ok() const { return refusal.empty(); }
};

// A chart already read (its warnings so far in `picture`) laid out and drawn.
void drawChartPicture(const FlowChart& chart, ChartPicture& picture);

ChartPicture pictureOfMermaid(std::string_view text);
ChartPicture pictureOfDot(std::string_view text);

}  // namespace korvik::pic
