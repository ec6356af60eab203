// The Mermaid reader, the layout and the drawing on any text: each either
// refuses with a message or gives a chart that keeps the limits, and a chart
// that is laid out is drawn onto the screen without a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "chart/chart_drawing.h"
#include "chart/chart_layout.h"
#include "chart/mermaid_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const korvik::MermaidReading reading = korvik::readMermaid(input);
  if (!reading.ok()) {
    if (reading.refusal.empty() || !reading.chart.nodes.empty()) std::abort();
    return 0;
  }
  const korvik::FlowChart& chart = reading.chart;
  if (chart.nodes.size() > korvik::kMostChartNodes) std::abort();
  if (chart.edges.size() > korvik::kMostChartEdges) std::abort();
  for (const korvik::ChartEdge& edge : chart.edges) {
    if (edge.from >= chart.nodes.size() || edge.to >= chart.nodes.size()) std::abort();
  }
  const korvik::ChartLayout layout = korvik::layOutChart(chart);
  if (!layout.ok()) return 0;
  if (layout.cells.size() != chart.nodes.size()) std::abort();
  // No two nodes share a cell, and every cell is in the grid.
  bool taken[korvik::kPlacementCells][korvik::kPlacementCells] = {};
  for (const korvik::CellPosition cell : layout.cells) {
    if (cell.row < 0 || cell.row >= korvik::kPlacementCells || cell.column < 0 ||
        cell.column >= korvik::kPlacementCells || taken[cell.row][cell.column]) {
      std::abort();
    }
    taken[cell.row][cell.column] = true;
  }
  korvik::GraphicsScreen screen;
  korvik::drawChart(screen, chart, layout);
  return 0;
}
