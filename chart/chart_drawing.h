#pragma once

#include <string>

#include "chart/chart_layout.h"
#include "chart/flow_chart.h"
#include "platform/raster/graphics_screen.h"

namespace korvik {

// Draws a laid-out chart onto the screen as the editor would have drawn it:
// each node's symbol stamped at its cell's snap position, its label inside
// it, and the edges as the editor's connectors with their labels beside
// them. Returns why the chart cannot be drawn (a label that does not fit,
// naming the node), or nothing; the screen is then left as it was.
std::string drawChart(GraphicsScreen& screen, const FlowChart& chart, const ChartLayout& layout);

}  // namespace korvik
