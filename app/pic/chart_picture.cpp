/*
 * Makes a screen from a chart given as Mermaid or DOT text by reading, laying out and drawing it.
 * Warnings from reading, then drawing, are gathered in that order, and the first refusal met ends
 * the work.
 */
#include "app/pic/chart_picture.h"

#include "app/pic/dot_reading.h"
#include "chart/chart_drawing.h"
#include "chart/chart_layout.h"
#include "chart/mermaid_reading.h"

namespace korvik::pic {

void drawChartPicture(const FlowChart& chart, ChartPicture& picture) {
  const ChartLayout layout = layOutChart(chart);
  // A layout refusal stops before anything is drawn, leaving the screen untouched.
  if (!layout.ok()) {
    picture.refusal = layout.refusal;
    return;
  }
  ChartDrawing drawing = drawChart(picture.screen, chart, layout);
  for (std::string& warning : drawing.warnings) picture.warnings.push_back(std::move(warning));
  picture.refusal = std::move(drawing.refusal);
}

namespace {

// A chart read from a text, drawn unless the text was refused.
ChartPicture pictureOf(ChartTextReading reading) {
  ChartPicture picture;
  // Reading's warnings are kept even when the text is then refused.
  picture.warnings = std::move(reading.warnings);
  if (!reading.ok()) {
    picture.refusal = std::move(reading.refusal);
    return picture;
  }
  drawChartPicture(reading.chart, picture);
  return picture;
}

}  // namespace

ChartPicture pictureOfMermaid(std::string_view text) {
  return pictureOf(readMermaid(text));
}

ChartPicture pictureOfDot(std::string_view text) {
  return pictureOf(readDot(text));
}

}  // namespace korvik::pic
