#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chart/symbol_kind.h"

namespace korvik {

// A flowchart as a text describes it, before it is laid out: nodes with a
// symbol and a label, and edges between them, each drawn with an arrowhead
// at its target or as a plain line.
enum class ChartDirection { TopDown, LeftRight };

struct ChartNode {
  std::string id;
  // As written, in UTF-8; every character is one the screen's font has.
  std::string label;
  SymbolKind kind = SymbolKind::PROC;
};

struct ChartEdge {
  // Indexes into the chart's nodes.
  std::size_t from = 0;
  std::size_t to = 0;
  std::string label;
  // False for a line drawn without an arrowhead (Mermaid's ---).
  bool arrowhead = true;
};

struct FlowChart {
  ChartDirection direction = ChartDirection::TopDown;
  std::vector<ChartNode> nodes;
  std::vector<ChartEdge> edges;
};

// A chart read from a text (Mermaid, DOT), or why the text is refused.
struct ChartTextReading {
  FlowChart chart;
  // What was read but left out, one message each ("line 7: style dropped: ...").
  std::vector<std::string> warnings;
  // Why the text is refused, naming what is wrong; empty when read.
  std::string refusal;
  bool ok() const { return refusal.empty(); }
};

}  // namespace korvik
