#include <string>

#include "chart/chart_text.h"

namespace korvik {
namespace {

std::string quoted(const std::string& text) {
  return "'" + text + "'";
}

std::string symbolWords(const Chart& chart, int index) {
  const ChartSymbol& symbol = chart.symbols[static_cast<std::size_t>(index)];
  std::string words = symbolKindName(symbol.kind);
  const std::string text = symbolText(chart, symbol);
  if (!text.empty()) words += " " + quoted(text);
  return words + " (row " + std::to_string(symbol.cell.row + 1) + ", column " +
         std::to_string(symbol.cell.column + 1) + ")";
}

std::string count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string textCell(const ChartLabel& label) {
  return "text row " + std::to_string(label.row) + ", column " + std::to_string(label.column);
}

}  // namespace

std::string describeChart(const Chart& chart) {
  std::string out = "Chart: " + count(chart.symbols.size(), "symbol", "symbols") + ", " +
                    count(chart.connections.size(), "connection", "connections") + ", " +
                    count(chart.labels.size(), "label", "labels") + ".\n";
  if (chart.gridOverlay) out += "The grid overlay is shown.\n";
  for (std::size_t s = 0; s < chart.symbols.size(); ++s) {
    out += "Symbol " + symbolWords(chart, static_cast<int>(s)) + ".\n";
  }
  for (const ChartConnection& connection : chart.connections) {
    const char* arrow = connection.direction == Direction::Forward    ? " -> "
                        : connection.direction == Direction::BothWays ? " <-> "
                                                                      : " -- ";
    out +=
        "Line " + symbolWords(chart, connection.from) + arrow + symbolWords(chart, connection.to);
    if (connection.label) {
      out += ", labelled " + quoted(chart.labels[static_cast<std::size_t>(*connection.label)].text);
    }
    if (connection.direction == Direction::None) out += ", no direction shown";
    out += ".\n";
  }
  for (const ChartLabel& label : chart.labels) {
    if (label.placement == LabelPlacement::BesideSymbol) {
      out += "Label " + quoted(label.text) + " beside " + symbolWords(chart, *label.symbol) + ".\n";
    } else if (label.placement == LabelPlacement::Free) {
      out += "Label " + quoted(label.text) + " at " + textCell(label) + ".\n";
    }
  }
  for (const FreeLine& line : chart.freeLines) {
    out += "Free line from (" + std::to_string(line.from.x) + ", " + std::to_string(line.from.y) +
           ") to (" + std::to_string(line.to.x) + ", " + std::to_string(line.to.y) + ").\n";
  }
  for (const OtherMark& mark : chart.others) {
    out += std::string(mark.area == OtherArea::SideStrip ? "Side strip" : "Other mark") + ": " +
           count(static_cast<std::size_t>(mark.pixels), "pixel", "pixels") + " in x " +
           std::to_string(mark.left) + " to " + std::to_string(mark.right) + ", y " +
           std::to_string(mark.top) + " to " + std::to_string(mark.bottom) + ".\n";
  }
  return out;
}

}  // namespace korvik
