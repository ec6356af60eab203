/*
 * Draws a laid-out FlowChart onto a GraphicsScreen after one check. It pairs each node with its
 * layout cell and refuses before setting any pixel if a label is too long. It then stamps every
 * symbol image, routes and draws each edge's connector, and writes the node labels and finally the
 * edge labels. Routes are kept in edge order, so each edge label can be placed along its own
 * route. An edge that got no route produces a warning and no label.
 */
#include "chart/chart_drawing.h"

#include <array>
#include <optional>
#include <string_view>

#include "chart/chart_text.h"
#include "chart/connector_route.h"
#include "chart/label_placement.h"
#include "chart/symbol_shapes.h"
#include "platform/raster/stamp_image.h"

namespace korvik {
namespace {

// As many characters as TEXT takes for a label.
constexpr int kLongestEdgeLabel = 24;

// This table is indexed by the SymbolKind value, so its order has to match the enum's order of
// drawable kinds.
constexpr std::array<std::string_view, kDrawableSymbolCount> kSymbolNames = {
    "PROC", "DOC", "DESC", "AUX", "DISK", "IPOP", "PREP", "TAPE", "TERM"};

// Names an edge by its end node ids, as "edge a --> b".
std::string edgeName(const FlowChart& chart, const ChartEdge& edge) {
  return "edge " + chart.nodes[edge.from].id + " --> " + chart.nodes[edge.to].id;
}

// Why a label cannot be drawn, checked before anything is.
std::string labelRefusal(const FlowChart& chart, const std::vector<PlacedSymbol>& symbols) {
  // Node labels are checked in node order, and only the first that does not fit is reported.
  // Length counts screen characters after UTF-8 conversion.
  for (std::size_t i = 0; i < chart.nodes.size(); ++i) {
    const int length = static_cast<int>(screenText(chart.nodes[i].label).size());
    if (length == 0 || symbolLabelPlacement(symbols[i], length)) continue;
    // Counts down from one shorter until a length fits, to say what this symbol does hold. A
    // 12-character label whose longest fit is 10 reports "holds 10"; it reports 0 when nothing
    // fits.
    int holds = length - 1;
    while (holds > 0 && !symbolLabelPlacement(symbols[i], holds)) --holds;
    return "node " + chart.nodes[i].id + ": the label \"" + chart.nodes[i].label + "\" has " +
           std::to_string(length) + " characters; a " +
           std::string(kSymbolNames[static_cast<std::size_t>(symbols[i].kind)]) + " holds " +
           std::to_string(holds);
  }
  for (const ChartEdge& edge : chart.edges) {
    const int length = static_cast<int>(screenText(edge.label).size());
    // Edge labels are checked only against the fixed maximum; where they go is decided once the
    // picture is drawn.
    if (length <= kLongestEdgeLabel) continue;
    return edgeName(chart, edge) + ": the label has " + std::to_string(length) +
           " characters; an edge's label holds " + std::to_string(kLongestEdgeLabel);
  }
  return {};
}

}  // namespace

ChartDrawing drawChart(GraphicsScreen& screen, const FlowChart& chart, const ChartLayout& layout) {
  ChartDrawing drawing;
  std::vector<PlacedSymbol> symbols;
  for (std::size_t i = 0; i < chart.nodes.size(); ++i) {
    // layout.cells is in node order, so it needs a cell for every node.
    symbols.push_back(PlacedSymbol{chart.nodes[i].kind, layout.cells[i]});
  }
  drawing.refusal = labelRefusal(chart, symbols);
  if (!drawing.ok()) return drawing;

  for (const PlacedSymbol& symbol : symbols) {
    stampImage(screen, cellSnapX(symbol.cell), cellSnapY(symbol.cell), symbolImage(symbol.kind));
  }
  // Connectors set pixels after the symbols are stamped, as LINES draws over
  // placed symbols: a connector ends on an outline without taking it away.
  std::vector<std::optional<ConnectorRoute>> routes;
  for (const ChartEdge& edge : chart.edges) {
    routes.push_back(routeConnector(symbols[edge.from], symbols[edge.to], symbols));
    // An edge without an arrowhead keeps its route but drops the arrowhead's lines.
    if (routes.back() && !edge.arrowhead) routes.back()->arrowhead.clear();
    if (routes.back()) {
      drawConnector(screen, *routes.back());
    } else {
      // The empty entry stays in routes, so routes[e] still matches chart.edges[e] in the label
      // pass.
      drawing.warnings.push_back(edgeName(chart, edge) +
                                 " not drawn: a symbol has no connector to itself");
    }
  }
  // Labels last: each goes where the picture so far leaves room for it.
  for (std::size_t i = 0; i < chart.nodes.size(); ++i) {
    const std::string text = screenText(chart.nodes[i].label);
    if (!text.empty()) drawSymbolLabel(screen, symbols[i], text);
  }
  for (std::size_t e = 0; e < chart.edges.size(); ++e) {
    const std::string text = screenText(chart.edges[e].label);
    // An edge with no route has nowhere to put its label, so it is skipped.
    if (text.empty() || !routes[e]) continue;
    drawLabel(screen,
              connectorLabelPlacement(*routes[e], static_cast<int>(text.size()), screen, symbols),
              text);
  }
  return drawing;
}

}  // namespace korvik
