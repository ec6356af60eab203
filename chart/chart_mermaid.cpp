/*
 * Writes a chart as a Mermaid flowchart. Each symbol becomes a node whose bracket pair depends on
 * its kind, and each connection an edge with an optional quoted label between bars. Free labels,
 * beside-symbol labels and free lines follow as %% comment lines, which the flowchart itself does
 * not draw; other marks are not written. Node ids come from chartNodeId, so edges refer to nodes
 * by cell.
 */
#include <string>

#include "chart/chart_forms.h"
#include "chart/text_joining.h"

namespace korvik {
namespace {

// The brackets written around a node's text: TERM's pair gives n11(["START"]).
struct Shape {
  const char* open;
  const char* close;
};

Shape mermaidShape(SymbolKind kind) {
  switch (kind) {
    case SymbolKind::PROC:
      return {"[", "]"};
    case SymbolKind::DESC:
      return {"{", "}"};
    case SymbolKind::TERM:
      return {"([", "])"};
    case SymbolKind::IPOP:
      return {"[/", "/]"};
    case SymbolKind::DISK:
      return {"[(", ")]"};
    case SymbolKind::DOC:
      return {">", "]"};
    case SymbolKind::AUX:
      return {"[[", "]]"};
    case SymbolKind::PREP:
      return {"{{", "}}"};
    case SymbolKind::TAPE:
      return {"((", "))"};
    // CLEAR, like any kind not listed, gets PROC's square brackets.
    case SymbolKind::CLEAR:
      break;
  }
  return {"[", "]"};
}

// Mermaid text in double quotes; a double quote inside is its entity.
std::string quoted(const std::string& text) {
  // Only the double quote is replaced; backslashes stay as they are, so a"b becomes "a#quot;b".
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') {
      out += "#quot;";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::string chartToMermaid(const Chart& chart) {
  std::string out = "flowchart TD\n";
  for (const ChartSymbol& symbol : chart.symbols) {
    const Shape shape = mermaidShape(symbol.kind);
    out += joined({"  ", chartNodeId(symbol), shape.open, quoted(symbolText(chart, symbol)),
                   shape.close, "\n"});
  }
  for (const ChartConnection& connection : chart.connections) {
    // Any direction other than Forward and BothWays, None included, becomes the plain --- link.
    const char* edge = connection.direction == ArrowDirection::Forward    ? " -->"
                       : connection.direction == ArrowDirection::BothWays ? " <-->"
                                                                          : " ---";
    out +=
        joined({"  ", chartNodeId(chart.symbols[static_cast<std::size_t>(connection.from)]), edge});
    // The label sits between bars right after the arrow, as in n11 -->|"YES"| n12.
    if (connection.label) {
      out += joined(
          {"|", quoted(chart.labels[static_cast<std::size_t>(*connection.label)].text), "|"});
    }
    out += joined({" ", chartNodeId(chart.symbols[static_cast<std::size_t>(connection.to)]), "\n"});
  }
  for (const ChartLabel& label : chart.labels) {
    if (label.placement == LabelRole::Free) {
      // The free label's row and column are printed as stored, with no 1 added.
      out += joined({"  %% label ", quoted(label.text), " at row ", std::to_string(label.row),
                     ", column ", std::to_string(label.column), "\n"});
    } else if (label.placement == LabelRole::BesideSymbol) {
      out += joined({"  %% label ", quoted(label.text), " beside ",
                     chartNodeId(chart.symbols[static_cast<std::size_t>(*label.symbol)]), "\n"});
    }
  }
  for (const FreeLine& line : chart.freeLines) {
    out += joined({"  %% line from ", std::to_string(line.from.x), ",", std::to_string(line.from.y),
                   " to ", std::to_string(line.to.x), ",", std::to_string(line.to.y), "\n"});
  }
  return out;
}

}  // namespace korvik
