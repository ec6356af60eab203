/*
 * Shared naming for the chart forms: a node id built from the symbol's 1-based cell, and a
 * symbol's text made of its label texts in index order, one space between.
 */
#include "chart/chart_forms.h"

#include "chart/text_joining.h"

namespace korvik {

std::string chartNodeId(const ChartSymbol& symbol) {
  return joined({"n", std::to_string(symbol.cell.row + 1), std::to_string(symbol.cell.column + 1)});
}

std::string symbolText(const Chart& chart, const ChartSymbol& symbol) {
  std::string text;
  for (int l : symbol.labels) {
    if (!text.empty()) text += ' ';
    text += chart.labels[static_cast<std::size_t>(l)].text;
  }
  return text;
}

}  // namespace korvik
