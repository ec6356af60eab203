#pragma once

#include <string>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/flow_chart.h"
#include "platform/raster/graphics_screen.h"

namespace korvik {

// Draws a laid-out chart onto the screen as the editor would have drawn it:
// each node's symbol stamped at its cell's snap position, then the edges as
// the editor's connectors, then the labels. A refusal (a label that does not
// fit, naming the node) leaves the screen as it was.
struct ChartDrawing {
  // What was not drawn, one message each (a loop from a node to itself).
  std::vector<std::string> warnings;
  std::string refusal;
  bool ok() const { return refusal.empty(); }
};

ChartDrawing drawChart(GraphicsScreen& screen, const FlowChart& chart, const ChartLayout& layout);

}  // namespace korvik
