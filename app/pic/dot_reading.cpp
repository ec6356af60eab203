/*
 * Turns DOT text into a chart by handing it to Graphviz's in-memory reader and then walking the
 * graph it builds. readDot screens the text for size and NUL bytes, swaps in an error handler that
 * gathers Graphviz's messages in a file-level string for the length of the parse, and gives the
 * graph to a DotReader. DotReader checks the graph as a whole (direction, rankdir, node and edge
 * counts), then appends nodes and edges to the shared reading. The first refusal stops it, and
 * readDot then empties the chart, so a refused reading carries only the refusal and warnings.
 */
#include "app/pic/dot_reading.h"

#include <graphviz/cgraph.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "chart/chart_text.h"
#include "chart/mermaid_reading.h"

namespace korvik::pic {
namespace {

// Graphviz reports a syntax error through a function it is given, as text;
// it is kept here for the refusal instead of going to standard error.
std::string graphvizErrors;

// Appends rather than replaces, so every message of one parse is kept; readDot later shows only
// the first line.
int keepGraphvizError(char* message) {
  graphvizErrors += message;
  return 0;
}

// Lets a unique_ptr close the parsed graph on every return path of readDot.
struct GraphClose {
  void operator()(Agraph_t* graph) const { agclose(graph); }
};

// An attribute's value, empty when the graph declares no such attribute.
std::string attribute(void* object, const char* name) {
  // agget takes a non-const name, hence the cast; a null result becomes the empty string.
  const char* value = agget(object, const_cast<char*>(name));
  return value ? std::string(value) : std::string();
}

// A DOT label: "\N" is the node's name, and the line breaks "\n", "\l" and
// "\r" become spaces, the chart's labels being one line.
std::string labelText(const std::string& label, const std::string& name) {
  std::string text;
  for (std::size_t i = 0; i < label.size(); ++i) {
    // Example: the label "a\lb\l" becomes "a b " and then "a b" once the trailing space is
    // trimmed. A backslash as the last character has nothing after it and is kept as it is. Any
    // other escaped character, such as \", keeps only the character.
    if (label[i] == '\\' && i + 1 < label.size()) {
      const char next = label[++i];
      if (next == 'N') {
        text += name;
      } else if (next == 'n' || next == 'l' || next == 'r') {
        text += ' ';
      } else {
        text += next;
      }
    } else {
      text += label[i];
    }
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string firstLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  const std::size_t end = text.find('\n');
  return end == std::string::npos ? text : text.substr(0, end);
}

class DotReader {
 public:
  explicit DotReader(DotReading& reading) : reading_(reading) {}

  // False with the refusal set.
  bool read(Agraph_t* graph) {
    // The whole-graph checks run before any node is read, so a refusal here leaves no nodes or
    // edges behind.
    if (!agisdirected(graph)) return refuse("not a digraph: edges need a direction (->)");
    const std::string rankdir = attribute(graph, "rankdir");
    if (rankdir.empty() || rankdir == "TB") {
      reading_.chart.direction = ChartDirection::TopDown;
    } else if (rankdir == "LR") {
      reading_.chart.direction = ChartDirection::LeftRight;
    } else {
      return refuse("rankdir " + rankdir + " is not supported: use TB or LR");
    }
    // Only the root's own subgraphs are listed. Their nodes and edges also belong to the root, so
    // the loops below still read them.
    for (Agraph_t* sub = agfstsubg(graph); sub; sub = agnxtsubg(sub)) {
      reading_.warnings.push_back("subgraph " + std::string(agnameof(sub)) +
                                  " dropped: its nodes and edges are kept");
    }
    // Counts are checked before reading, so an oversized graph is refused without building
    // anything.
    if (agnnodes(graph) > static_cast<int>(kMostChartNodes)) {
      return refuse("more than " + std::to_string(kMostChartNodes) +
                    " nodes: a KORVIK chart holds " + std::to_string(kMostChartNodes) + " symbols");
    }
    if (agnedges(graph) > static_cast<int>(kMostChartEdges)) {
      return refuse("more than " + std::to_string(kMostChartEdges) + " edges");
    }
    // Each node is pushed here and, in readNode, into chart.nodes in the same step. A node's
    // position in this vector is therefore its index in the chart, which readEdge relies on.
    std::vector<Agnode_t*> nodes;
    for (Agnode_t* node = agfstnode(graph); node; node = agnxtnode(graph, node)) {
      nodes.push_back(node);
      if (!readNode(node)) return false;
    }
    // Gathering each node's out-edges visits every edge exactly once, from its tail.
    std::vector<Agedge_t*> edges;
    for (Agnode_t* node : nodes) {
      for (Agedge_t* edge = agfstout(graph, node); edge; edge = agnxtout(graph, edge)) {
        edges.push_back(edge);
      }
    }
    // In the order written, as Graphviz numbers them.
    std::sort(edges.begin(), edges.end(),
              [](Agedge_t* a, Agedge_t* b) { return AGSEQ(a) < AGSEQ(b); });
    for (Agedge_t* edge : edges) {
      if (!readEdge(nodes, edge)) return false;
    }
    return true;
  }

 private:
  bool refuse(std::string why) {
    reading_.refusal = std::move(why);
    return false;
  }

  // A node without a shape is read as an ellipse, which the table maps to TERM.
  bool readNode(Agnode_t* node) {
    const std::string name = agnameof(node);
    std::string shape = attribute(node, "shape");
    if (shape.empty()) shape = "ellipse";
    const auto& shapes = dotShapes();
    const auto match = std::find_if(shapes.begin(), shapes.end(),
                                    [&](const DotShape& s) { return s.shape == shape; });
    if (match == shapes.end()) {
      return refuse("node " + name + ": the shape " + shape + " has no KORVIK symbol");
    }
    // A box with rounded corners is the terminal's stadium, as to-dot
    // writes a TERM.
    SymbolKind kind = match->kind;
    // Only the box, rect and rectangle shapes give PROC, so only they can become TERM. For
    // example, shape=box with style="rounded,filled" gives TERM.
    if (kind == SymbolKind::PROC && attribute(node, "style").find("rounded") != std::string::npos) {
      kind = SymbolKind::TERM;
    }
    std::string label = attribute(node, "label");
    // An empty label is read as "\N", so an unlabelled node named start gets the label "start".
    label = labelText(label.empty() ? "\\N" : label, name);
    const std::string problem = unprintableInText(label);
    if (!problem.empty()) return refuse("node " + name + ": the label " + problem);
    reading_.chart.nodes.push_back(ChartNode{name, std::move(label), kind});
    return true;
  }

  bool readEdge(const std::vector<Agnode_t*>& nodes, Agedge_t* edge) {
    // A linear search, so this step costs one pass over the nodes per edge. Every tail and head
    // comes from the same graph, so it is found.
    const auto indexOf = [&](Agnode_t* node) {
      return static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), node) - nodes.begin());
    };
    const std::size_t from = indexOf(agtail(edge));
    const std::size_t to = indexOf(aghead(edge));
    const std::string label = labelText(attribute(edge, "label"), "");
    const std::string problem = unprintableInText(label);
    if (!problem.empty()) {
      return refuse("edge " + reading_.chart.nodes[from].id + " -> " + reading_.chart.nodes[to].id +
                    ": the label " + problem);
    }
    // dir=none, as to-dot writes a line without arrowheads, draws none.
    reading_.chart.edges.push_back(ChartEdge{from, to, label, attribute(edge, "dir") != "none"});
    return true;
  }

  DotReading& reading_;
};

}  // namespace

// Built once, on the first call. Any shape not listed here, such as point, makes readNode refuse
// the node.
const std::vector<DotShape>& dotShapes() {
  static const std::vector<DotShape> shapes = {
      {"box", SymbolKind::PROC},       {"rect", SymbolKind::PROC},
      {"rectangle", SymbolKind::PROC}, {"note", SymbolKind::DOC},
      {"diamond", SymbolKind::DESC},   {"box3d", SymbolKind::AUX},
      {"cylinder", SymbolKind::DISK},  {"parallelogram", SymbolKind::IPOP},
      {"hexagon", SymbolKind::PREP},   {"circle", SymbolKind::TAPE},
      {"ellipse", SymbolKind::TERM},   {"oval", SymbolKind::TERM},
  };
  return shapes;
}

DotReading readDot(std::string_view text) {
  DotReading reading;
  // The size check comes first, so an oversized text is refused before it is copied into `source`.
  reading.refusal = refusalOfOversizedText(text);
  if (!reading.ok()) return reading;
  // agmemread takes a C string, which a NUL would end early, so such a text is refused rather than
  // read in part.
  if (text.find('\0') != std::string_view::npos) {
    reading.refusal = "not DOT text: it holds a NUL byte";
    return reading;
  }
  graphvizErrors.clear();
  // The earlier handler is put back right after the parse, so Graphviz errors outside readDot go
  // where they went before.
  const agusererrf previous = agseterrf(keepGraphvizError);
  const std::string source(text);
  const std::unique_ptr<Agraph_t, GraphClose> graph(agmemread(source.c_str()));
  agseterrf(previous);
  // With no graph and no message, for example on an empty text, the refusal says no graph was
  // found.
  if (!graph) {
    reading.refusal = graphvizErrors.empty() ? "no DOT graph in the text"
                                             : "not DOT: " + firstLine(graphvizErrors);
    return reading;
  }
  DotReader reader(reading);
  // After a refusal the partly built chart is cleared, leaving the refusal and the warnings.
  if (!reader.read(graph.get())) reading.chart = {};
  return reading;
}

}  // namespace korvik::pic
