/*
 * Builds a plain-English account of a read chart, one sentence a line. It writes a head line
 * counting symbols, connections and labels, then the grid overlay if shown, each symbol, each
 * connection with its arrow, the free and beside-symbol labels, free lines and other marks, in
 * that order. Wherever a connection or label refers to a symbol by index, symbolWords gives that
 * symbol its kind name, quoted text and 1-based cell.
 */
#include <string>

#include "chart/chart_forms.h"
#include "chart/text_joining.h"

namespace korvik {
namespace {

std::string quoted(const std::string& text) {
  return joined({"'", text, "'"});
}

std::string number(int n) {
  return std::to_string(n);
}

// Cells are stored from 0 and printed from 1: a symbol at stored row 1, column 2 reads "(row 2,
// column 3)". A symbol with no text gets only its kind name, as in "PROC (row 1, column 1)".
std::string symbolWords(const Chart& chart, int index) {
  const ChartSymbol& symbol = chart.symbols[static_cast<std::size_t>(index)];
  std::string words = symbolKindName(symbol.kind);
  const std::string text = symbolText(chart, symbol);
  if (!text.empty()) words += joined({" ", quoted(text)});
  return joined({words, " (row ", number(symbol.cell.row + 1), ", column ",
                 number(symbol.cell.column + 1), ")"});
}

// Only n == 1 takes the singular, so an empty chart reads "0 symbols".
std::string count(std::size_t n, const char* one, const char* many) {
  return joined({std::to_string(n), " ", n == 1 ? one : many});
}

// Unlike symbolWords, the label's row and column are printed as stored, with no 1 added.
std::string textCell(const ChartLabel& label) {
  return joined({"text row ", number(label.row), ", column ", number(label.column)});
}

std::string point(PixelPoint p) {
  return joined({"(", number(p.x), ", ", number(p.y), ")"});
}

}  // namespace

std::string describeChart(const Chart& chart) {
  std::string out = joined({"Chart: ", count(chart.symbols.size(), "symbol", "symbols"), ", ",
                            count(chart.connections.size(), "connection", "connections"), ", ",
                            count(chart.labels.size(), "label", "labels"), ".\n"});
  if (chart.gridOverlay) out += "The grid overlay is shown.\n";
  for (std::size_t s = 0; s < chart.symbols.size(); ++s) {
    out += joined({"Symbol ", symbolWords(chart, static_cast<int>(s)), ".\n"});
  }
  for (const ChartConnection& connection : chart.connections) {
    // Forward prints ->, BothWays <->, and any other direction --.
    const char* arrow = connection.direction == ArrowDirection::Forward    ? " -> "
                        : connection.direction == ArrowDirection::BothWays ? " <-> "
                                                                           : " -- ";
    out += joined(
        {"Line ", symbolWords(chart, connection.from), arrow, symbolWords(chart, connection.to)});
    if (connection.label) {
      out += joined(
          {", labelled ", quoted(chart.labels[static_cast<std::size_t>(*connection.label)].text)});
    }
    // The words are added only for None, so the plain -- arrow always comes with them in that
    // case.
    if (connection.direction == ArrowDirection::None) out += ", no direction shown";
    out += ".\n";
  }
  for (const ChartLabel& label : chart.labels) {
    // Labels of any other placement add no line here.
    if (label.placement == LabelRole::BesideSymbol) {
      out += joined(
          {"Label ", quoted(label.text), " beside ", symbolWords(chart, *label.symbol), ".\n"});
    } else if (label.placement == LabelRole::Free) {
      out += joined({"Label ", quoted(label.text), " at ", textCell(label), ".\n"});
    }
  }
  for (const FreeLine& line : chart.freeLines) {
    out += joined({"Free line from ", point(line.from), " to ", point(line.to), ".\n"});
  }
  for (const OtherMark& mark : chart.others) {
    out += joined({mark.area == OtherArea::SideStrip ? "Side strip" : "Other mark", ": ",
                   count(static_cast<std::size_t>(mark.pixels), "pixel", "pixels"), " in x ",
                   number(mark.left), " to ", number(mark.right), ", y ", number(mark.top), " to ",
                   number(mark.bottom), ".\n"});
  }
  return out;
}

}  // namespace korvik
