/*
 * Reads the chart a drawing shows, puts it on SDL's clipboard as Mermaid text, and builds the
 * notice the window shows: counts of symbols and lines, or why nothing was copied.
 */
#include "host/window/chart_clipboard.h"

#include <SDL.h>

#include "chart/chart_forms.h"
#include "chart/chart_reading.h"

namespace korvik {

std::string chartCopyNotice(const Chart& chart) {
  if (chart.symbols.empty()) return "NO SYMBOLS TO COPY";
  // Appended piece by piece: GCC's -O3 warns wrongly on long + chains.
  std::string notice = "COPIED AS MERMAID: ";
  // Appends the count and the singular or plural word, so one symbol and no connections give
  // "COPIED AS MERMAID: 1 SYMBOL, 0 LINES".
  const auto count = [&](std::size_t n, const char* one, const char* many) {
    notice.append(std::to_string(n)).append(" ").append(n == 1 ? one : many);
  };
  count(chart.symbols.size(), "SYMBOL", "SYMBOLS");
  notice.append(", ");
  count(chart.connections.size(), "LINE", "LINES");
  return notice;
}

std::string copyChartToClipboard(const GraphicsScreen& drawing) {
  const Chart chart = readChart(drawing);
  if (chart.symbols.empty()) return chartCopyNotice(chart);
  // A nonzero result from SDL means the text was not set; the notice then says so instead of
  // giving the counts.
  if (SDL_SetClipboardText(chartToMermaid(chart).c_str()) != 0) return "THE CLIPBOARD TOOK NOTHING";
  return chartCopyNotice(chart);
}

}  // namespace korvik
