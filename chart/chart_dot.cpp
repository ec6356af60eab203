#include <string>

#include "chart/chart_forms.h"
#include "chart/text_joining.h"

namespace korvik {
namespace {

const char* dotShape(SymbolKind kind) {
  switch (kind) {
    case SymbolKind::PROC:
      return "shape=box";
    case SymbolKind::DOC:
      return "shape=note";
    case SymbolKind::DESC:
      return "shape=diamond";
    case SymbolKind::AUX:
      return "shape=box3d";
    case SymbolKind::DISK:
      return "shape=cylinder";
    case SymbolKind::IPOP:
      return "shape=parallelogram";
    case SymbolKind::PREP:
      return "shape=hexagon";
    case SymbolKind::TAPE:
      return "shape=circle";
    case SymbolKind::TERM:
      return "shape=box, style=rounded";
    // CLEAR, like any kind not listed, leaves the switch and gets the plain box below.
    case SymbolKind::CLEAR:
      break;
  }
  return "shape=box";
}

// A double quote or a backslash gets a backslash before it, so say "hi" becomes "say \"hi\"".
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string chartToDot(const Chart& chart) {
  std::string out = "digraph chart {\n";
  for (const ChartSymbol& symbol : chart.symbols) {
    out += joined({"  ", chartNodeId(symbol), " [", dotShape(symbol.kind),
                   ", label=", quoted(symbolText(chart, symbol)), "];\n"});
  }
  for (const ChartConnection& connection : chart.connections) {
    // Forward sets no attribute, because digraph edges already point forward. None and BothWays
    // set dir, and the label is put after a comma only when dir is already there.
    std::string attributes;
    if (connection.direction == ArrowDirection::None) attributes = "dir=none";
    if (connection.direction == ArrowDirection::BothWays) attributes = "dir=both";
    if (connection.label) {
      if (!attributes.empty()) attributes += ", ";
      attributes += joined(
          {"label=", quoted(chart.labels[static_cast<std::size_t>(*connection.label)].text)});
    }
    out += joined({"  ", chartNodeId(chart.symbols[static_cast<std::size_t>(connection.from)]),
                   " -> ", chartNodeId(chart.symbols[static_cast<std::size_t>(connection.to)])});
    if (!attributes.empty()) out += joined({" [", attributes, "]"});
    out += ";\n";
  }
  out += "}\n";
  return out;
}

}  // namespace korvik
