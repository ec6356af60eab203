// Mermaid to a picture and back: what from-mermaid draws, the chart reader
// reads and to-mermaid writes again gives the same nodes (in the cells the
// layout chose), shapes, labels and edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/pic/chart_picture.h"
#include "app/pic/dot_reading.h"
#include "chart/chart_forms.h"
#include "chart/chart_reading.h"
#include "chart/mermaid_reading.h"
#include "support/mermaid_charts.h"

namespace korvik {
namespace {

using testing::MermaidChartCase;
using testing::mermaidChartCases;

// to-mermaid names a node by its cell, rows and columns from 1.
std::string cellId(int row, int column) {
  return "n" + std::to_string(row + 1) + std::to_string(column + 1);
}

using EdgeText = std::tuple<std::string, std::string, std::string, bool>;

std::vector<EdgeText> edgesOf(const FlowChart& chart) {
  std::vector<EdgeText> edges;
  for (const ChartEdge& edge : chart.edges) {
    edges.emplace_back(chart.nodes[edge.from].id, chart.nodes[edge.to].id, edge.label,
                       edge.arrowhead);
  }
  std::sort(edges.begin(), edges.end());
  return edges;
}

std::vector<EdgeText> expectedEdges(const MermaidChartCase& chart) {
  std::vector<EdgeText> edges;
  for (const auto& edge : chart.edges) {
    const auto& from = chart.symbols[static_cast<std::size_t>(edge.from)];
    const auto& to = chart.symbols[static_cast<std::size_t>(edge.to)];
    edges.emplace_back(cellId(from.row, from.column), cellId(to.row, to.column), edge.label,
                       edge.arrowhead);
  }
  std::sort(edges.begin(), edges.end());
  return edges;
}

// The chart read back holds the case's symbols in their cells, with their
// shapes and labels, and its edges.
void expectTheChart(const FlowChart& back, const MermaidChartCase& chart) {
  ASSERT_EQ(back.nodes.size(), chart.symbols.size());
  for (const auto& symbol : chart.symbols) {
    const std::string id = cellId(symbol.row, symbol.column);
    const auto node = std::find_if(back.nodes.begin(), back.nodes.end(),
                                   [&](const ChartNode& n) { return n.id == id; });
    ASSERT_NE(node, back.nodes.end()) << id;
    EXPECT_EQ(node->kind, symbol.kind) << id;
    EXPECT_EQ(node->label, symbol.label) << id;
  }
  EXPECT_EQ(edgesOf(back), expectedEdges(chart));
}

TEST(ChartRoundTrip, FromMermaidThenToMermaidGivesTheChartBack) {
  for (const MermaidChartCase& chart : mermaidChartCases()) {
    SCOPED_TRACE(chart.name);
    const pic::ChartPicture picture = pic::pictureOfMermaid(chart.text);
    ASSERT_TRUE(picture.ok()) << picture.refusal;
    const std::string written = chartToMermaid(readChart(picture.screen));
    SCOPED_TRACE(written);
    const MermaidReading back = readMermaid(written);
    ASSERT_TRUE(back.ok()) << back.refusal;

    expectTheChart(back.chart, chart);
  }
}

// The same through Graphviz: what to-dot writes for the picture, from-dot
// reads as the chart drawn (a TERM as a rounded box, a plain line as
// dir=none).
TEST(ChartRoundTrip, ToDotThenFromDotGivesTheChartBack) {
  for (const MermaidChartCase& chart : mermaidChartCases()) {
    SCOPED_TRACE(chart.name);
    const pic::ChartPicture picture = pic::pictureOfMermaid(chart.text);
    ASSERT_TRUE(picture.ok()) << picture.refusal;
    const std::string written = chartToDot(readChart(picture.screen));
    SCOPED_TRACE(written);
    const pic::DotReading back = pic::readDot(written);
    ASSERT_TRUE(back.ok()) << back.refusal;
    expectTheChart(back.chart, chart);
  }
}

}  // namespace
}  // namespace korvik
