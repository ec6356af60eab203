#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "chart/flow_chart.h"

namespace korvik {

// Reads the part of Mermaid's flowchart language that a KORVIK chart can
// show: `flowchart` or `graph` with TD, TB or LR; nodes with one of the nine
// symbols' shapes; `-->` edges, with or without a label, in chains; `%%`
// comments; `;` or a line break between statements. What has no place in a
// one-colour 5 x 5 chart is refused (subgraphs, other shapes, other links,
// other directions) or, when leaving it out loses nothing of the chart's
// structure (styles, classes, clicks), dropped with a warning.

// Anything larger is no chart of 25 symbols.
inline constexpr std::size_t kLargestMermaidBytes = 64 * 1024;
// The placement grid holds 5 x 5 symbols.
inline constexpr std::size_t kMostChartNodes = 25;
inline constexpr std::size_t kMostChartEdges = 100;
inline constexpr std::size_t kLongestNodeId = 64;

struct MermaidReading {
  FlowChart chart;
  // What was read but left out, one message each ("line 7: style dropped: ...").
  std::vector<std::string> warnings;
  // Why the text is refused, naming the line and what is wrong; empty when read.
  std::string refusal;
  bool ok() const { return refusal.empty(); }
};

MermaidReading readMermaid(std::string_view text);

// The Mermaid brackets of each symbol ("([", "])" for TERM), the one table
// the reader goes by.
struct MermaidShape {
  std::string_view open;
  std::string_view close;
  SymbolKind kind;
  std::string_view name;
};
const std::vector<MermaidShape>& mermaidShapes();

}  // namespace korvik
