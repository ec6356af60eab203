#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/flow_chart.h"

namespace korvik::pic {

// Reads a Graphviz DOT digraph, through Graphviz's own reader (cgraph), into
// a chart: each node's `shape` gives its symbol and its `label` (its name
// when it has none) the symbol's label; each edge, with its `label`, in the
// order written; `rankdir` TB or LR. What cannot be shown is refused naming
// it (an undirected graph, other shapes, other directions); subgraphs are
// dropped with a warning, their nodes and edges kept.
using DotReading = ChartTextReading;

DotReading readDot(std::string_view text);

// The DOT shapes that give a symbol, as "box", SymbolKind::PROC.
struct DotShape {
  std::string_view shape;
  SymbolKind kind;
};
const std::vector<DotShape>& dotShapes();

}  // namespace korvik::pic
