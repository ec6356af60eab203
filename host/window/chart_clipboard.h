#pragma once

#include <string>

#include "chart/chart.h"
#include "platform/raster/graphics_screen.h"

namespace korvik {

// The notice the window shows once the chart is on the clipboard:
// "COPIED AS MERMAID: 5 SYMBOLS, 6 LINES", or that there was nothing to copy.
std::string chartCopyNotice(const Chart& chart);

// Reads the chart the drawing shows and puts it on the desktop's clipboard
// as a Mermaid flowchart; the notice to show, or why it could not.
std::string copyChartToClipboard(const GraphicsScreen& drawing);

}  // namespace korvik
