#pragma once

#include <string>
#include <vector>

#include "chart/flow_chart.h"
#include "chart/placement_cells.h"

namespace korvik {

// Where each node of a chart goes in the 5 x 5 placement grid. Nodes are
// ranked along the edges: a node's rank is the longest path to it from a
// node nothing leads to, counted in edges, with the edges that close a cycle
// left out of the count. Top-down, a rank is a row; left-right, a column.
// Within its rank the nodes keep the order they first appear in and stand
// side by side in the middle of the rank (3 nodes: the 2nd to 4th cells).
inline constexpr int kMostRanks = kPlacementCells;
inline constexpr int kMostNodesInRank = kPlacementCells;

struct ChartLayout {
  // One cell per node, in the chart's node order.
  std::vector<CellPosition> cells;
  // Why the chart does not fit ("more than 5 ranks ..."); empty when it does.
  std::string refusal;
  bool ok() const { return refusal.empty(); }
};

ChartLayout layOutChart(const FlowChart& chart);

// The rank of each node, 0 for the first (the rule above).
std::vector<int> rankNodes(const FlowChart& chart);

}  // namespace korvik
