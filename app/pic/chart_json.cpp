/*
 * Writes a Chart as one JSON document. It holds a format name and version and the grid overlay
 * flag, then arrays of symbols, labels, connections, free lines and other marks. Each array is
 * built by its own helper from the chart's vectors in their stored order. Labels and connections
 * refer to symbols by chartNodeId rather than by index, so each such reference matches an "id" in
 * the symbols array.
 */
#include "app/pic/chart_json.h"

#include <nlohmann/json.hpp>

#include "chart/chart_forms.h"

namespace korvik::pic {
namespace {

using Json = nlohmann::ordered_json;

// The version goes up only when a field changes its meaning or goes away;
// new fields may come without it.
constexpr int kFormatVersion = 1;

// Free, and any value outside the three named cases, falls out of the switch and becomes "free".
const char* roleName(LabelRole placement) {
  switch (placement) {
    case LabelRole::InsideSymbol:
      return "inside";
    case LabelRole::BesideSymbol:
      return "beside";
    case LabelRole::OnConnection:
      return "connection";
    case LabelRole::Free:
      break;
  }
  return "free";
}

// None, and any unnamed value, falls out of the switch and becomes "none".
const char* directionName(ArrowDirection direction) {
  switch (direction) {
    case ArrowDirection::Forward:
      return "forward";
    case ArrowDirection::BothWays:
      return "both";
    case ArrowDirection::None:
      break;
  }
  return "none";
}

// An absent index is written as JSON null, so the key is present either way.
Json indexOrNull(const std::optional<int>& index) {
  return index ? Json(*index) : Json(nullptr);
}

Json point(const PixelPoint& p) {
  return Json{{"x", p.x}, {"y", p.y}};
}

Json symbolsOf(const Chart& chart) {
  Json symbols = Json::array();
  for (const ChartSymbol& symbol : chart.symbols) {
    // Row and column are written one-based, so a symbol in cell row 0, column 2 shows as row 1,
    // column 3; x and y are the cell's snap point.
    symbols.push_back(Json{{"id", chartNodeId(symbol)},
                           {"kind", symbolKindName(symbol.kind)},
                           {"row", symbol.cell.row + 1},
                           {"column", symbol.cell.column + 1},
                           {"x", cellSnapX(symbol.cell)},
                           {"y", cellSnapY(symbol.cell)},
                           {"text", symbolText(chart, symbol)},
                           {"labels", symbol.labels}});
  }
  return symbols;
}

Json labelsOf(const Chart& chart) {
  Json labels = Json::array();
  for (const ChartLabel& label : chart.labels) {
    // Unlike a symbol's, a label's row and column are written as stored, with nothing added.
    labels.push_back(Json{
        {"text", label.text},
        {"row", label.row},
        {"column", label.column},
        {"placement", roleName(label.placement)},
        {"symbol", label.symbol
                       ? Json(chartNodeId(chart.symbols[static_cast<std::size_t>(*label.symbol)]))
                       : Json(nullptr)},
        {"connection", indexOrNull(label.connection)}});
  }
  return labels;
}

Json connectionsOf(const Chart& chart) {
  Json connections = Json::array();
  for (const ChartConnection& connection : chart.connections) {
    // Both ends are indexes into chart.symbols, written as those symbols' ids; the label index
    // stays a plain number.
    connections.push_back(
        Json{{"from", chartNodeId(chart.symbols[static_cast<std::size_t>(connection.from)])},
             {"to", chartNodeId(chart.symbols[static_cast<std::size_t>(connection.to)])},
             {"direction", directionName(connection.direction)},
             {"label", indexOrNull(connection.label)}});
  }
  return connections;
}

Json freeLinesOf(const Chart& chart) {
  Json lines = Json::array();
  for (const FreeLine& line : chart.freeLines) {
    lines.push_back(Json{{"from", point(line.from)}, {"to", point(line.to)}});
  }
  return lines;
}

Json othersOf(const Chart& chart) {
  Json others = Json::array();
  for (const OtherMark& mark : chart.others) {
    // Only SideStrip is named; every other area is written as "drawing".
    others.push_back(Json{{"area", mark.area == OtherArea::SideStrip ? "strip" : "drawing"},
                          {"left", mark.left},
                          {"top", mark.top},
                          {"right", mark.right},
                          {"bottom", mark.bottom},
                          {"pixels", mark.pixels}});
  }
  return others;
}

}  // namespace

std::string chartToJson(const Chart& chart) {
  // ordered_json keeps the keys in the order listed here, so the output's field order is fixed.
  const Json document{{"format", "korvik-chart"},         {"version", kFormatVersion},
                      {"gridOverlay", chart.gridOverlay}, {"symbols", symbolsOf(chart)},
                      {"labels", labelsOf(chart)},        {"connections", connectionsOf(chart)},
                      {"freeLines", freeLinesOf(chart)},  {"others", othersOf(chart)}};
  // dump(2) indents by two spaces; the newline is appended because dump ends without one.
  return document.dump(2) + "\n";
}

}  // namespace korvik::pic
