#pragma once

#include <optional>
#include <string>

#include "platform/raster/graphics_screen.h"

namespace korvik {

// What the page's Describe and Copy as Mermaid show: the chart read from
// the drawing as SAVE would write it, the one the editor last handed over.
struct PageChart {
  // The chart in plain English, one line a finding.
  std::string description;
  // The chart as a Mermaid flowchart; empty when it has no symbol, and so
  // nothing worth copying.
  std::string mermaid;
  // What copying it gives, in a sentence for the page's status line:
  // "Copied as Mermaid: 5 symbols, 6 lines.", or that there is nothing to
  // copy.
  std::string copyMessage;
};

// Before the work screen there is no drawing: the chart is an empty one.
PageChart readPageChart(const std::optional<GraphicsScreen>& drawing);

}  // namespace korvik
