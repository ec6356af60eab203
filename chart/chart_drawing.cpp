#include "chart/chart_drawing.h"

#include "chart/symbol_shapes.h"
#include "platform/raster/stamp_image.h"

namespace korvik {

std::string drawChart(GraphicsScreen& screen, const FlowChart& chart, const ChartLayout& layout) {
  GraphicsScreen drawn = screen;
  for (std::size_t i = 0; i < chart.nodes.size(); ++i) {
    const CellPosition cell = layout.cells[i];
    stampImage(drawn, cellSnapX(cell), cellSnapY(cell), symbolImage(chart.nodes[i].kind));
  }
  screen = drawn;
  return {};
}

}  // namespace korvik
