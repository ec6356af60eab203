#include "chart/chart_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/mermaid_reading.h"

namespace korvik {
namespace {

// A cell written as row and column, both 0 to 4, for each node in the order
// the nodes first appear.
struct LayoutCase {
  const char* text;
  std::vector<CellPosition> cells;
};

TEST(ChartLayout, RanksAlongTheEdgesAndCentresEachRank) {
  const LayoutCase cases[] = {
      // One node a rank: the middle column, rank by rank downwards.
      {"flowchart TD\na --> b --> c", {{0, 2}, {1, 2}, {2, 2}}},
      // Left to right the rank is the column and the middle is row 2.
      {"flowchart LR\na --> b --> c", {{2, 0}, {2, 1}, {2, 2}}},
      // Two in a rank take the 2nd and 3rd cells; the join is one rank lower.
      {"flowchart TD\na --> b\na --> c\nb --> d\nc --> d", {{0, 2}, {1, 1}, {1, 2}, {2, 2}}},
      {"flowchart LR\na --> b\na --> c\nb --> d\nc --> d", {{2, 0}, {1, 1}, {2, 1}, {2, 2}}},
      // The longest path decides: c is two edges from a, not one.
      {"flowchart TD\na --> b --> c\na --> c", {{0, 2}, {1, 2}, {2, 2}}},
      // The edge back to the start closes a loop and is left out of the ranks.
      {"flowchart TD\na --> b --> c --> a", {{0, 2}, {1, 2}, {2, 2}}},
      {"flowchart TD\na --> b --> c --> b", {{0, 2}, {1, 2}, {2, 2}}},
      // All cycle: the first node written starts it.
      {"flowchart TD\nb --> c\nc --> b", {{0, 2}, {1, 2}}},
      // A loop on one node changes nothing.
      {"flowchart TD\na --> a\na --> b", {{0, 2}, {1, 2}}},
      // Nodes without edges are all in the first rank, in their order.
      {"flowchart TD\na\nb\nc", {{0, 1}, {0, 2}, {0, 3}}},
      {"flowchart TD\na\nb\nc\nd\ne", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
      {"flowchart TD\na --> b\nc\nd --> e --> f\nf --> b",
       {{0, 1}, {3, 2}, {0, 2}, {0, 3}, {1, 2}, {2, 2}}},
      // Five ranks fill the grid's height.
      {"flowchart TD\na --> b --> c --> d --> e", {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
  };
  for (const LayoutCase& c : cases) {
    const MermaidReading reading = readMermaid(c.text);
    ASSERT_TRUE(reading.ok()) << c.text << ": " << reading.refusal;
    const ChartLayout layout = layOutChart(reading.chart);
    ASSERT_TRUE(layout.ok()) << c.text << ": " << layout.refusal;
    ASSERT_EQ(layout.cells.size(), c.cells.size()) << c.text;
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      EXPECT_EQ(layout.cells[i], c.cells[i])
          << c.text << "\n  node " << reading.chart.nodes[i].id << " at row " << layout.cells[i].row
          << " column " << layout.cells[i].column;
    }
  }
}

TEST(ChartLayout, ChartsThatDoNotFitAreRefusedNamingTheLimit) {
  struct RefusalCase {
    const char* text;
    const char* refusal;
  };
  const RefusalCase cases[] = {
      {"flowchart TD\na --> b --> c --> d --> e --> f",
       "more than 5 ranks: the longest path has 6 nodes, and a chart has 5 rows"},
      {"flowchart LR\na --> b --> c --> d --> e --> f --> g",
       "more than 5 ranks: the longest path has 7 nodes, and a chart has 5 columns"},
      {"flowchart TD\na\nb\nc\nd\ne\nf", "more than 5 nodes in rank 1: it has 6"},
      {"flowchart TD\na --> b --> c\nc --> d1\nc --> d2\nc --> d3\nc --> d4\nc --> d5\nc --> d6",
       "more than 5 nodes in rank 4: it has 6"},
  };
  for (const RefusalCase& c : cases) {
    const MermaidReading reading = readMermaid(c.text);
    ASSERT_TRUE(reading.ok()) << c.text << ": " << reading.refusal;
    EXPECT_EQ(layOutChart(reading.chart).refusal, c.refusal) << c.text;
  }
}

}  // namespace
}  // namespace korvik
