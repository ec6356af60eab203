#include "chart/chart_layout.h"

#include <algorithm>
#include <cstddef>

namespace korvik {
namespace {

enum class Visit { NotYet, OnPath, Done };

// Marks the edges that lead back to a node on the current path of a depth
// first walk: without them the edges form no cycle.
void markBackEdges(const FlowChart& chart, std::size_t node, std::vector<Visit>& visits,
                   std::vector<bool>& backEdges) {
  visits[node] = Visit::OnPath;
  for (std::size_t e = 0; e < chart.edges.size(); ++e) {
    const ChartEdge& edge = chart.edges[e];
    if (edge.from != node) continue;
    if (visits[edge.to] == Visit::OnPath) {
      backEdges[e] = true;
    } else if (visits[edge.to] == Visit::NotYet) {
      markBackEdges(chart, edge.to, visits, backEdges);
    }
  }
  visits[node] = Visit::Done;
}

}  // namespace

std::vector<int> rankNodes(const FlowChart& chart) {
  const std::size_t count = chart.nodes.size();
  // The walk starts from the nodes nothing else leads to, in their order, so
  // that in a loop back to the start the edge into the start is the one left
  // out; then from what no start reaches (a chart that is all cycle).
  std::vector<bool> entered(count, false);
  for (const ChartEdge& edge : chart.edges) {
    if (edge.from != edge.to) entered[edge.to] = true;
  }
  std::vector<Visit> visits(count, Visit::NotYet);
  std::vector<bool> backEdges(chart.edges.size(), false);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t node = 0; node < count; ++node) {
      if (visits[node] == Visit::NotYet && (pass == 1 || !entered[node])) {
        markBackEdges(chart, node, visits, backEdges);
      }
    }
  }
  // Longest paths over what is left, relaxed until nothing changes: at most
  // one round per node, since the remaining edges form no cycle.
  std::vector<int> ranks(count, 0);
  for (std::size_t round = 0; round < count; ++round) {
    bool changed = false;
    for (std::size_t e = 0; e < chart.edges.size(); ++e) {
      const ChartEdge& edge = chart.edges[e];
      if (backEdges[e] || ranks[edge.to] >= ranks[edge.from] + 1) continue;
      ranks[edge.to] = ranks[edge.from] + 1;
      changed = true;
    }
    if (!changed) break;
  }
  return ranks;
}

ChartLayout layOutChart(const FlowChart& chart) {
  ChartLayout layout;
  const std::vector<int> ranks = rankNodes(chart);
  const int rankCount = ranks.empty() ? 0 : *std::max_element(ranks.begin(), ranks.end()) + 1;
  if (rankCount > kMostRanks) {
    layout.refusal = "more than " + std::to_string(kMostRanks) + " ranks: the longest path has " +
                     std::to_string(rankCount) + " nodes, and a chart has " +
                     std::to_string(kMostRanks) +
                     (chart.direction == ChartDirection::TopDown ? " rows" : " columns");
    return layout;
  }
  std::vector<int> inRank(static_cast<std::size_t>(rankCount), 0);
  for (int rank : ranks) ++inRank[static_cast<std::size_t>(rank)];
  for (int rank = 0; rank < rankCount; ++rank) {
    const int count = inRank[static_cast<std::size_t>(rank)];
    if (count > kMostNodesInRank) {
      layout.refusal = "more than " + std::to_string(kMostNodesInRank) + " nodes in rank " +
                       std::to_string(rank + 1) + ": it has " + std::to_string(count);
      return layout;
    }
  }
  std::vector<int> placed(static_cast<std::size_t>(rankCount), 0);
  for (int rank : ranks) {
    const auto r = static_cast<std::size_t>(rank);
    const int across = (kPlacementCells - inRank[r]) / 2 + placed[r]++;
    layout.cells.push_back(chart.direction == ChartDirection::TopDown ? CellPosition{rank, across}
                                                                      : CellPosition{across, rank});
  }
  return layout;
}

}  // namespace korvik
