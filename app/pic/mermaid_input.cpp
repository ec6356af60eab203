/*
 * Turns Mermaid text into a screen in three steps: read, lay out, draw, stopping at the first
 * refusal. Warnings from reading are kept even when layout or drawing refuses, and drawing's
 * warnings come after them.
 */
#include "app/pic/mermaid_input.h"

#include "chart/chart_drawing.h"
#include "chart/chart_layout.h"
#include "chart/mermaid_reading.h"

namespace korvik::pic {

MermaidPicture pictureOfMermaid(std::string_view text) {
  MermaidPicture picture;
  MermaidReading reading = readMermaid(text);
  picture.warnings = std::move(reading.warnings);
  if (!reading.ok()) {
    picture.refusal = std::move(reading.refusal);
    return picture;
  }
  const ChartLayout layout = layOutChart(reading.chart);
  if (!layout.ok()) {
    picture.refusal = layout.refusal;
    return picture;
  }
  ChartDrawing drawing = drawChart(picture.screen, reading.chart, layout);
  for (std::string& warning : drawing.warnings) picture.warnings.push_back(std::move(warning));
  picture.refusal = std::move(drawing.refusal);
  return picture;
}

}  // namespace korvik::pic
