// The chart reader on any screen. An input whose first byte is even is the
// picture data itself (fewer than 16,384 bytes leave the rest dark); an odd
// one draws a chart from five-byte steps (a symbol stamped into a cell, a
// line, a character in a text cell, a pixel inverted), so that short inputs
// reach symbols, labels and lines too. Whatever the reader finds must hang
// together: every index names something the chart holds, every symbol has a
// cell of its own, and every text form can be made.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "chart/chart_forms.h"
#include "chart/chart_reading.h"
#include "chart/symbol_shapes.h"
#include "platform/raster/drawing.h"
#include "platform/raster/font.h"

namespace {

bool validIndex(int index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) < size;
}

void check(bool holds) {
  if (!holds) std::abort();
}

int across(std::uint8_t value) {
  return value * (korvik::kScreenWidth - 1) / 255;
}
int down(std::uint8_t value) {
  return value * (korvik::kScreenHeight - 1) / 255;
}

void drawSteps(korvik::GraphicsScreen& screen, const std::uint8_t* data, std::size_t size) {
  for (std::size_t at = 0; at + 5 <= size; at += 5) {
    const std::uint8_t* step = data + at;
    switch (step[0] % 4) {
      case 0: {
        const korvik::CellPosition cell{step[1] % 5, step[2] % 5};
        korvik::stampImage(screen, korvik::cellSnapX(cell), korvik::cellSnapY(cell),
                           korvik::symbolImage(korvik::SymbolKind(step[3] % 9)));
        break;
      }
      case 1:
        korvik::drawLine(screen, across(step[1]), down(step[2]), across(step[3]), down(step[4]));
        break;
      case 2: {
        const korvik::Glyph& glyph = korvik::glyphFor(static_cast<std::uint8_t>(32 + step[1] % 95));
        const int left = (step[2] % 80) * 8;
        const int top = (step[3] % 25) * 8;
        for (int y = 0; y < 8; ++y) {
          for (int x = 0; x < 8; ++x) {
            const bool lit = (glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1;
            screen.setPixel(left + x, top + y,
                            lit ? korvik::Colour::Foreground : korvik::Colour::Background);
          }
        }
        break;
      }
      default: {
        const int x = across(step[1]);
        const int y = down(step[2]);
        screen.setPixel(
            x, y, screen.pixel(x, y) ? korvik::Colour::Background : korvik::Colour::Foreground);
        break;
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  korvik::Chart chart;
  if (data[0] % 2 == 0) {
    chart = korvik::readChart(std::span<const std::uint8_t>(data + 1, size - 1));
  } else {
    static korvik::GraphicsScreen screen;
    screen.clear();
    drawSteps(screen, data + 1, size - 1);
    chart = korvik::readChart(screen);
  }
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
