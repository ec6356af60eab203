#pragma once

#include <string>
#include <vector>

#include "chart/symbol_kind.h"

namespace korvik::testing {

// Mermaid charts that korvik-pic from-mermaid draws, each with the symbols
// it must give, worked out by the layout's rules: the cell (row and column,
// 0 to 4), the symbol and its label. Written to be reused by any test that
// goes from Mermaid to a picture and back.
struct ExpectedSymbol {
  int row = 0;
  int column = 0;
  SymbolKind kind = SymbolKind::PROC;
  std::string label;
};

struct ExpectedEdge {
  // Indexes into the symbols.
  int from = 0;
  int to = 0;
  std::string label;
  // False for a plain line (---), which reads back with the two ends in the
  // chart's order, row by row.
  bool arrowhead = true;
};

struct MermaidChartCase {
  std::string name;
  std::string text;
  std::vector<ExpectedSymbol> symbols;
  std::vector<ExpectedEdge> edges;
};

const std::vector<MermaidChartCase>& mermaidChartCases();

}  // namespace korvik::testing
