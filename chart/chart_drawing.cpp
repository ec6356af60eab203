#include "chart/chart_drawing.h"

#include "chart/connector_route.h"
#include "chart/symbol_shapes.h"
#include "platform/raster/stamp_image.h"

namespace korvik {

ChartDrawing drawChart(GraphicsScreen& screen, const FlowChart& chart, const ChartLayout& layout) {
  ChartDrawing drawing;
  GraphicsScreen drawn = screen;
  std::vector<PlacedSymbol> symbols;
  for (std::size_t i = 0; i < chart.nodes.size(); ++i) {
    symbols.push_back(PlacedSymbol{chart.nodes[i].kind, layout.cells[i]});
    const CellPosition cell = layout.cells[i];
    stampImage(drawn, cellSnapX(cell), cellSnapY(cell), symbolImage(chart.nodes[i].kind));
  }
  // Connectors set pixels after the symbols are stamped, as LINES draws over
  // placed symbols: a connector ends on an outline without taking it away.
  for (const ChartEdge& edge : chart.edges) {
    const std::optional<ConnectorRoute> route =
        routeConnector(symbols[edge.from], symbols[edge.to], symbols);
    if (!route) {
      drawing.warnings.push_back("edge " + chart.nodes[edge.from].id + " --> " +
                                 chart.nodes[edge.to].id +
                                 " not drawn: a symbol has no connector to itself");
      continue;
    }
    drawConnector(drawn, *route);
  }
  screen = drawn;
  return drawing;
}

}  // namespace korvik
