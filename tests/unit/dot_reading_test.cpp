/*
 * Feeds DOT text to readDot and checks the chart it builds: each node's symbol kind and label, the
 * edges in the order written and whether they have arrowheads, and the drawing direction. It also
 * checks that subgraphs are flattened with a warning, and that a refusal explains its reason and
 * leaves the chart without nodes.
 */
#include "app/pic/dot_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvik::pic {
namespace {

struct ShapeCase {
  // The node statement that is placed inside a digraph body.
  const char* node;
  SymbolKind kind;
  const char* label;
};

// Without a label, a node is labelled with its own id. An escaped \n in a label becomes a space
// and \N becomes the id. style=rounded turns only a box into a terminal.
TEST(DotReading, ShapesGiveTheirSymbolsAndLabels) {
  const ShapeCase cases[] = {
      {"a [shape=box, label=\"Mix\"]", SymbolKind::PROC, "Mix"},
      {"a [shape=rect]", SymbolKind::PROC, "a"},
      {"a [shape=rectangle]", SymbolKind::PROC, "a"},
      {"a [shape=note, label=\"Report\"]", SymbolKind::DOC, "Report"},
      {"a [shape=diamond, label=\"Hot?\"]", SymbolKind::DESC, "Hot?"},
      {"a [shape=box3d]", SymbolKind::AUX, "a"},
      {"a [shape=cylinder]", SymbolKind::DISK, "a"},
      {"a [shape=parallelogram]", SymbolKind::IPOP, "a"},
      {"a [shape=hexagon]", SymbolKind::PREP, "a"},
      {"a [shape=circle]", SymbolKind::TAPE, "a"},
      {"a [shape=oval]", SymbolKind::TERM, "a"},
      // A box with rounded corners is a terminal, as to-dot writes one.
      {"a [shape=box, style=rounded]", SymbolKind::TERM, "a"},
      {"a [shape=box, style=\"rounded,filled\"]", SymbolKind::TERM, "a"},
      {"a [shape=box, style=filled]", SymbolKind::PROC, "a"},
      {"a [shape=diamond, style=rounded]", SymbolKind::DESC, "a"},
      // Graphviz's own default shape is the ellipse.
      {"a", SymbolKind::TERM, "a"},
      {"a [label=\"Boil\\nwater\"]", SymbolKind::TERM, "Boil water"},
      {"a [label=\"node \\N\"]", SymbolKind::TERM, "node a"},
      {"node [shape=box]; a", SymbolKind::PROC, "a"},
  };
  for (const ShapeCase& c : cases) {
    // Each case is wrapped as the whole body of an anonymous digraph.
    const DotReading reading = readDot(std::string("digraph {") + c.node + "}");
    ASSERT_TRUE(reading.ok()) << c.node << ": " << reading.refusal;
    ASSERT_EQ(reading.chart.nodes.size(), 1u) << c.node;
    EXPECT_EQ(reading.chart.nodes[0].kind, c.kind) << c.node;
    EXPECT_EQ(reading.chart.nodes[0].label, c.label) << c.node;
  }
}

TEST(DotReading, EdgesInTheOrderWrittenWithTheirLabels) {
  const DotReading reading =
      readDot("digraph g { rankdir=LR; a -> b -> c; c -> a [label=\"again\"]; b -> d; a -> d }");
  ASSERT_TRUE(reading.ok()) << reading.refusal;
  EXPECT_EQ(reading.chart.direction, ChartDirection::LeftRight);
  std::vector<std::string> edges;
  for (const ChartEdge& edge : reading.chart.edges) {
    // Edges are rendered as from>to, plus :label when there is one, so order and labels are
    // compared in a single step.
    edges.push_back(reading.chart.nodes[edge.from].id + ">" + reading.chart.nodes[edge.to].id +
                    (edge.label.empty() ? "" : ":" + edge.label));
  }
  EXPECT_EQ(edges, (std::vector<std::string>{"a>b", "b>c", "c>a:again", "b>d", "a>d"}));
  // Every edge here lacks dir=none, so all of them have arrowheads.
  for (const ChartEdge& edge : reading.chart.edges) EXPECT_TRUE(edge.arrowhead);
  // dir=none, as to-dot writes a line without arrowheads.
  const DotReading plain = readDot("digraph { a -> b [dir=none]; b -> c [dir=forward] }");
  ASSERT_TRUE(plain.ok()) << plain.refusal;
  ASSERT_EQ(plain.chart.edges.size(), 2u);
  EXPECT_FALSE(plain.chart.edges[0].arrowhead);
  EXPECT_TRUE(plain.chart.edges[1].arrowhead);
  EXPECT_EQ(readDot("digraph { rankdir=TB; a }").chart.direction, ChartDirection::TopDown);
  // Without rankdir, the direction defaults to top-down, the same as an explicit TB.
  EXPECT_EQ(readDot("digraph { a }").chart.direction, ChartDirection::TopDown);
}

TEST(DotReading, SubgraphsAreDroppedKeepingTheirNodes) {
  const DotReading reading = readDot("digraph { subgraph cluster_x { a -> b } c }");
  ASSERT_TRUE(reading.ok()) << reading.refusal;
  EXPECT_EQ(reading.chart.nodes.size(), 3u);
  EXPECT_EQ(reading.chart.edges.size(), 1u);
  ASSERT_EQ(reading.warnings.size(), 1u);
  // The subgraph's a -> b edge and its two nodes stay, together with c, giving 3 nodes and 1 edge.
  EXPECT_EQ(reading.warnings[0], "subgraph cluster_x dropped: its nodes and edges are kept");
}

TEST(DotReading, RefusalsNameWhat) {
  struct RefusalCase {
    std::string text;
    const char* words;
  };
  std::string tooMany = "digraph {";
  // Adds n0 to n25, 26 nodes, one more than the limit the refusal names.
  for (int i = 0; i < 26; ++i) tooMany += " n" + std::to_string(i);
  // Each case checks that a phrase occurs in the refusal text, not that the text matches exactly.
  // The length-14 string keeps its trailing NUL byte.
  const RefusalCase cases[] = {
      {"graph { a -- b }", "not a digraph"},
      {"digraph { rankdir=BT; a }", "rankdir BT is not supported"},
      {"digraph { a [shape=star] }", "node a: the shape star has no KORVIK symbol"},
      {"digraph { a -> }", "not DOT: "},
      {"", "no DOT graph in the text"},
      {std::string("digraph { a }\0", 14), "not DOT text: it holds a NUL byte"},
      {"digraph { a [label=\"\xE2\x82\xAC\"] }",
       "node a: the label has a character the screen's font lacks (U+20AC)"},
      {tooMany + " }", "more than 25 nodes"},
  };
  for (const RefusalCase& c : cases) {
    const DotReading reading = readDot(c.text);
    EXPECT_FALSE(reading.ok()) << c.text;
    EXPECT_NE(reading.refusal.find(c.words), std::string::npos)
        << c.text << "\n  refusal: " << reading.refusal;
    // A refused reading carries no nodes, not even those parsed before the fault.
    EXPECT_TRUE(reading.chart.nodes.empty()) << c.text;
  }
}

}  // namespace
}  // namespace korvik::pic
