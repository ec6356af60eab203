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

using MermaidReading = ChartTextReading;

// The refusal of a text larger than any chart's (kLargestMermaidBytes), for
// every reader of charts in text; empty when the size is fine.
std::string refusalOfOversizedText(std::string_view text);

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
