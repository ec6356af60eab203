// Draws the side picture KORVSIDE.PIC delivered with the program. Its columns
// 298 to 360 hold the panel that the print view shows beside the chart: the
// program's name, a small flowchart emblem and a title block with ruled fields
// for the chart's title, author, date, checker and sheet.
//
// Usage: make_side_picture OUTPUT_PATH

#include <cstdio>
#include <fstream>
#include <string_view>

#include "picture/picture_file.h"
#include "platform/raster/drawing.h"
#include "platform/raster/font.h"
#include "platform/raster/graphics_screen.h"

namespace {

using korvik::Colour;
using korvik::GraphicsScreen;

constexpr int kLeft = 298;
constexpr int kRight = 360;
constexpr int kTop = 0;
constexpr int kBottom = 199;
constexpr int kWidth = kRight - kLeft + 1;

constexpr int kFieldTop = 62;
constexpr int kFieldHeight = 27;

void drawGlyph(GraphicsScreen& screen, int x, int y, unsigned char code) {
  const korvik::Glyph& glyph = korvik::glyphFor(code);
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      if ((glyph[static_cast<std::size_t>(row)] >> (7 - column)) & 1) {
        screen.setPixel(x + column, y + row, Colour::Foreground);
      }
    }
  }
}

void drawText(GraphicsScreen& screen, int x, int y, std::string_view text) {
  for (char c : text) {
    drawGlyph(screen, x, y, static_cast<unsigned char>(c));
    x += 8;
  }
}

int centredX(std::string_view text, int extraWidth = 0) {
  return kLeft + (kWidth - static_cast<int>(text.size()) * 8 - extraWidth) / 2;
}

// The name in heavy letters: each glyph twice, one pixel apart.
void drawName(GraphicsScreen& screen) {
  constexpr std::string_view name = "KORVIK";
  const int x = centredX(name, 1);
  drawText(screen, x, 7, name);
  drawText(screen, x + 1, 7, name);
  korvik::drawLine(screen, kLeft + 6, 18, kRight - 6, 18);
}

// A process box leading into a decision: what the program is for.
void drawEmblem(GraphicsScreen& screen) {
  constexpr int centre = kLeft + kWidth / 2;
  korvik::drawBox(screen, centre - 14, 23, centre + 14, 31);
  korvik::drawLine(screen, centre, 32, centre, 38);
  korvik::drawLine(screen, centre - 2, 36, centre, 38);
  korvik::drawLine(screen, centre + 2, 36, centre, 38);
  korvik::drawLine(screen, centre, 39, centre + 16, 47);
  korvik::drawLine(screen, centre + 16, 47, centre, 55);
  korvik::drawLine(screen, centre, 55, centre - 16, 47);
  korvik::drawLine(screen, centre - 16, 47, centre, 39);
}

// A labelled field with a dotted line to write on.
void drawField(GraphicsScreen& screen, int top, std::string_view label) {
  korvik::drawLine(screen, kLeft + 2, top, kRight - 2, top);
  drawText(screen, kLeft + 5, top + 4, label);
  const int writingLine = top + kFieldHeight - 6;
  for (int x = kLeft + 6; x <= kRight - 6; x += 2) {
    screen.setPixel(x, writingLine, Colour::Foreground);
  }
}

void drawPanel(GraphicsScreen& screen) {
  korvik::drawBox(screen, kLeft, kTop, kRight, kBottom);
  korvik::drawBox(screen, kLeft + 2, kTop + 2, kRight - 2, kBottom - 2);
  drawName(screen);
  drawEmblem(screen);
  constexpr std::string_view labels[] = {"TITLE:", "DRAWN:", "DATE:", "CHECK:", "SHEET:"};
  int top = kFieldTop;
  for (std::string_view label : labels) {
    drawField(screen, top, label);
    top += kFieldHeight;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_PATH\n", argv[0]);
    return 2;
  }
  GraphicsScreen screen;
  drawPanel(screen);
  const std::vector<std::uint8_t> file = korvik::encodePictureFile(screen.buffer);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
