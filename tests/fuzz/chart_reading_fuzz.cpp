// The chart reader on any screen: the input's bytes are the picture data
// (fewer than 16,384 leave the rest dark). Whatever it finds must hang
// together: every index names something the chart holds, every symbol has a
// cell of its own, and every text form can be made.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "chart/chart_reading.h"
#include "chart/chart_text.h"

namespace {

bool validIndex(int index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) < size;
}

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const korvik::Chart chart = korvik::readChart(std::span<const std::uint8_t>(data, size));
  check(chart.symbols.size() <= 25);
  for (std::size_t i = 0; i < chart.symbols.size(); ++i) {
    for (std::size_t j = i + 1; j < chart.symbols.size(); ++j) {
      check(!(chart.symbols[i].cell == chart.symbols[j].cell));
    }
    for (int label : chart.symbols[i].labels) check(validIndex(label, chart.labels.size()));
  }
  for (const korvik::ChartLabel& label : chart.labels) {
    check(!label.text.empty() && label.text.size() <= 70);
    check(label.row >= 1 && label.row <= 25 && label.column >= 11 && label.column <= 80);
    if (label.symbol) check(validIndex(*label.symbol, chart.symbols.size()));
    if (label.connection) check(validIndex(*label.connection, chart.connections.size()));
  }
  for (const korvik::ChartConnection& connection : chart.connections) {
    check(validIndex(connection.from, chart.symbols.size()));
    check(validIndex(connection.to, chart.symbols.size()));
    check(connection.from != connection.to);
    if (connection.label) check(validIndex(*connection.label, chart.labels.size()));
  }
  for (const korvik::OtherMark& mark : chart.others) {
    check(mark.pixels > 0 && mark.left <= mark.right && mark.top <= mark.bottom);
  }
  check(!korvik::describeChart(chart).empty());
  check(!korvik::chartToMermaid(chart).empty());
  check(!korvik::chartToDot(chart).empty());
  return 0;
}
