/*
 * Builds what the page shows for a chart. The chart is read from the kept drawing, or from a blank
 * screen when there is none. Only a chart with symbols gets Mermaid text and a counted copy
 * message.
 */
#include "host/web/page_chart.h"

#include "chart/chart_forms.h"
#include "chart/chart_reading.h"

namespace korvik {
namespace {

// The singular only for exactly one: 1 gives "1 symbol", 0 gives "0 lines".
std::string count(std::size_t n, const char* one, const char* many) {
  std::string words = std::to_string(n);
  words.append(" ").append(n == 1 ? one : many);
  return words;
}

}  // namespace

PageChart readPageChart(const std::optional<GraphicsScreen>& drawing) {
  const Chart chart = readChart(drawing ? *drawing : GraphicsScreen{});
  PageChart page;
  page.description = describeChart(chart);
  if (chart.symbols.empty()) {
    page.copyMessage = "Nothing copied: the drawing has no symbols.";
    return page;
  }
  page.mermaid = chartToMermaid(chart);
  // Appended piece by piece: GCC's -O3 warns wrongly on long + chains.
  page.copyMessage = "Copied as Mermaid: ";
  page.copyMessage.append(count(chart.symbols.size(), "symbol", "symbols"))
      .append(", ")
      .append(count(chart.connections.size(), "line", "lines"))
      .append(".");
  return page;
}

}  // namespace korvik
