/*
 * Checks that readMermaid turns flowchart text into a chart of nodes, edges and a direction, or
 * into a refusal that names the line and the fault. Each test builds the text in place, often from
 * a header plus one case, and compares against small expected tables. Most tests check `ok()`
 * first and print `refusal` so that a failing case shows why it was turned down. Nodes are
 * compared by id, kind and label. Edges are mapped back from node indices to ids before they are
 * compared. Warnings and refusals are checked by searching for phrases, so the rest of each
 * message is free to change.
 */
#include "chart/mermaid_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvik {
namespace {

// One node written alone on a line, with the symbol kind and the label it must give.
struct ShapeCase {
  const char* node;
  SymbolKind kind;
  const char* label;
};

// A quoted label may hold brackets and braces. Spaces around an unquoted label are trimmed. A bare
// id becomes a PROC labelled with its own id. UTF-8 text passes through byte for byte.
TEST(MermaidReading, EachShapeGivesItsSymbolAndLabel) {
  const ShapeCase cases[] = {
      {"a[Mix]", SymbolKind::PROC, "Mix"},
      {"a[\"Mix it\"]", SymbolKind::PROC, "Mix it"},
      {"a{Hot?}", SymbolKind::DESC, "Hot?"},
      {"a([Start])", SymbolKind::TERM, "Start"},
      {"a[/Read/]", SymbolKind::IPOP, "Read"},
      {"a[(Store)]", SymbolKind::DISK, "Store"},
      {"a{{Set up}}", SymbolKind::PREP, "Set up"},
      {"a[[Call]]", SymbolKind::AUX, "Call"},
      {"a>Report]", SymbolKind::DOC, "Report"},
      {"a((Reel))", SymbolKind::TAPE, "Reel"},
      {"a[ spaced ]", SymbolKind::PROC, "spaced"},
      {"a[\"[odd] {text}\"]", SymbolKind::PROC, "[odd] {text}"},
      {"a", SymbolKind::PROC, "a"},
      {"a[\"caf\xC3\xA9\"]", SymbolKind::PROC, "caf\xC3\xA9"},
  };
  for (const ShapeCase& c : cases) {
    const MermaidReading reading = readMermaid(std::string("flowchart TD\n") + c.node + "\n");
    ASSERT_TRUE(reading.ok()) << c.node << ": " << reading.refusal;
    ASSERT_EQ(reading.chart.nodes.size(), 1u) << c.node;
    EXPECT_EQ(reading.chart.nodes[0].id, "a") << c.node;
    EXPECT_EQ(reading.chart.nodes[0].kind, c.kind) << c.node;
    EXPECT_EQ(reading.chart.nodes[0].label, c.label) << c.node;
    // A supported shape yields no warning. Only dropped extras, as in the style test, add
    // warnings.
    EXPECT_TRUE(reading.warnings.empty()) << c.node;
  }
}

// The test's view of an edge, with node ids in place of indices. arrowhead defaults to true, so
// the cases mark only plain `---` lines with false. The defaulted == compares all four fields.
struct Edge {
  std::string from;
  std::string to;
  std::string label;
  bool arrowhead = true;
  friend bool operator==(const Edge&, const Edge&) = default;
};

// ChartEdge holds from and to as indices into chart.nodes. They are turned back into ids so that
// the cases can be written in the same terms as the source text.
std::vector<Edge> edgesOf(const MermaidReading& reading) {
  std::vector<Edge> edges;
  for (const ChartEdge& edge : reading.chart.edges) {
    edges.push_back({reading.chart.nodes[edge.from].id, reading.chart.nodes[edge.to].id, edge.label,
                     edge.arrowhead});
  }
  return edges;
}

struct EdgeCase {
  const char* text;
  std::vector<Edge> edges;
};

// Each hop of a chain becomes its own edge and takes the label written on that hop. ";" ends a
// statement, "%%" starts a comment line, and a self-loop is kept.
TEST(MermaidReading, EdgesLabelsAndChains) {
  const EdgeCase cases[] = {
      {"a --> b", {{"a", "b", ""}}},
      {"a-->b", {{"a", "b", ""}}},
      {"a -->|yes| b", {{"a", "b", "yes"}}},
      {"a-->|\"no way\"|b", {{"a", "b", "no way"}}},
      {"a -- too hot --> b", {{"a", "b", "too hot"}}},
      {"a--hot-->b", {{"a", "b", "hot"}}},
      {"a -- \"in quotes\" --> b", {{"a", "b", "in quotes"}}},
      {"a --> b --> c", {{"a", "b", ""}, {"b", "c", ""}}},
      {"a[One] -->|x| b{Two} -- y --> c([Three])", {{"a", "b", "x"}, {"b", "c", "y"}}},
      {"a --> b; b --> a", {{"a", "b", ""}, {"b", "a", ""}}},
      {"a --> b;\n%% a comment --> nothing\n  b --> c;", {{"a", "b", ""}, {"b", "c", ""}}},
      {"a --> a", {{"a", "a", ""}}},
      // A plain line, without an arrowhead.
      {"a --- b", {{"a", "b", "", false}}},
      {"a---|\"no\"|b", {{"a", "b", "no", false}}},
      {"a -- side --- b --> c", {{"a", "b", "side", false}, {"b", "c", ""}}},
      {"a -- first --> b -- second --- c", {{"a", "b", "first"}, {"b", "c", "second", false}}},
  };
  for (const EdgeCase& c : cases) {
    // No newline follows the case text, so the last line must be read even though nothing ends it.
    const MermaidReading reading = readMermaid(std::string("graph LR\n") + c.text);
    ASSERT_TRUE(reading.ok()) << c.text << ": " << reading.refusal;
    EXPECT_EQ(edgesOf(reading), c.edges) << c.text;
  }
}

// Order is by first mention: "c --> a" puts c at 0 and a at 1, and b follows at 2. The later
// "a[Later label]" sets a's label without moving it.
TEST(MermaidReading, NodesKeepTheOrderTheyFirstAppearIn) {
  const MermaidReading reading = readMermaid("flowchart TD\nc --> a\nb\na[Later label]\n");
  ASSERT_TRUE(reading.ok()) << reading.refusal;
  ASSERT_EQ(reading.chart.nodes.size(), 3u);
  EXPECT_EQ(reading.chart.nodes[0].id, "c");
  EXPECT_EQ(reading.chart.nodes[1].id, "a");
  EXPECT_EQ(reading.chart.nodes[1].label, "Later label");
  EXPECT_EQ(reading.chart.nodes[2].id, "b");
}

// TB reads as TD. A bare "graph" defaults to top-down. A trailing ";" or "\r" is tolerated, and
// comment and blank lines before the header are skipped.
TEST(MermaidReading, Headers) {
  struct HeaderCase {
    const char* header;
    ChartDirection direction;
  };
  const HeaderCase cases[] = {
      {"flowchart TD", ChartDirection::TopDown},
      {"flowchart TB", ChartDirection::TopDown},
      {"graph LR", ChartDirection::LeftRight},
      {"graph", ChartDirection::TopDown},
      {"graph TD;", ChartDirection::TopDown},
      {"%% first\n\n  flowchart LR", ChartDirection::LeftRight},
      {"flowchart LR\r", ChartDirection::LeftRight},
  };
  for (const HeaderCase& c : cases) {
    const MermaidReading reading = readMermaid(std::string(c.header) + "\na --> b\n");
    ASSERT_TRUE(reading.ok()) << c.header << ": " << reading.refusal;
    EXPECT_EQ(reading.chart.direction, c.direction) << c.header;
  }
}

TEST(MermaidReading, StylesAreDroppedWithAWarningNamingThem) {
  const MermaidReading reading = readMermaid(
      "flowchart TD\na --> b\nstyle a fill:#f9f\nclassDef hot fill:#f00\nclick a call go()\n"
      "b:::hot --> c\n");
  ASSERT_TRUE(reading.ok()) << reading.refusal;
  EXPECT_EQ(reading.chart.nodes.size(), 3u);
  EXPECT_EQ(reading.chart.edges.size(), 2u);
  ASSERT_EQ(reading.warnings.size(), 4u);
  EXPECT_NE(reading.warnings[0].find("line 3: style dropped"), std::string::npos);
  EXPECT_NE(reading.warnings[1].find("line 4: classDef dropped"), std::string::npos);
  EXPECT_NE(reading.warnings[2].find("line 5: click dropped"), std::string::npos);
  EXPECT_NE(reading.warnings[3].find("line 6: class of node b dropped"), std::string::npos);
}

struct RefusalCase {
  std::string text;
  const char* words;
};

TEST(MermaidReading, RefusalsNameWhatAndWhere) {
  std::string tooMany = "flowchart TD\n";
  for (int i = 0; i < 26; ++i) tooMany += "n" + std::to_string(i) + "\n";
  std::string tooManyEdges = "flowchart TD\n";
  for (int i = 0; i < 101; ++i) tooManyEdges += "a --> b\n";
  const RefusalCase cases[] = {
      {"", "not a flowchart"},
      {"%% only a comment\n", "not a flowchart"},
      {"sequenceDiagram\na->>b: hi", "line 1: not a flowchart"},
      {"flowchart BT\na --> b", "line 1: direction BT is not supported"},
      {"flowchart RL", "direction RL"},
      {"flowchart TD\nsubgraph one\na\nend", "line 2: subgraph is not supported"},
      {"flowchart TD\na(Round)", "line 2: node a: the shape (.. (rounded rectangle)"},
      {"flowchart TD\na(((Twice)))", "double circle"},
      {"flowchart TD\na[\\Lean\\]", "node a: the shape [\\"},
      {"flowchart TD\na[/Trap\\]", "node a: the label is not closed with /]"},
      {"flowchart TD\na[Open", "line 2: node a: the label is not closed with ]"},
      {"flowchart TD\na[\"Open]", "node a: the quoted label is not closed"},
      {"flowchart TD\na ---> b", "line 2: the link '--->' is not supported"},
      {"flowchart TD\na -.-> b", "the link '-.->' is not supported"},
      {"flowchart TD\na ==> b", "the link '==>' is not supported"},
      {"flowchart TD\na --o b", "the link '--o' is not supported"},
      {"flowchart TD\na <--> b", "the link '<-->' is not supported"},
      {"flowchart TD\na -- label b", "not closed with --> or ---"},
      {"flowchart TD\na --> b & c", "'&' (several nodes at once)"},
      {"flowchart TD\na -->", "line 2: a node is missing"},
      {"flowchart TD\na --> #b", "line 2: cannot read '#b'"},
      {"flowchart TD\na b", "line 2: cannot read 'b': --> expected between nodes"},
      {"flowchart TD\na[\"\x01\"]",
       "node a: the label has a character the screen's font lacks (U+0001)"},
      {"flowchart TD\na -->|\xE2\x82\xAC| b",
       "edge label: the label has a character the screen's font lacks (U+20AC)"},
      {"flowchart TD\na[\"\xC3\"]", "node a: the label is not UTF-8"},
      {tooMany, "line 27: more than 25 nodes"},
      {tooManyEdges, "line 102: more than 100 edges"},
      {"flowchart TD\n" + std::string(65, 'x'), "is longer than 64 characters"},
      {"flowchart TD\n%%" + std::string(kLargestMermaidBytes, ' '), "larger than 65536 bytes"},
  };
  for (const RefusalCase& c : cases) {
    const MermaidReading reading = readMermaid(c.text);
    EXPECT_FALSE(reading.ok()) << c.text;
    EXPECT_NE(reading.refusal.find(c.words), std::string::npos)
        << c.text.substr(0, 40) << "\n  refusal: " << reading.refusal
        << "\n  expected: " << c.words;
    // A refused reading carries no partial chart, even when the fault comes after nodes have
    // already been read.
    EXPECT_TRUE(reading.chart.nodes.empty());
  }
}

}  // namespace
}  // namespace korvik
