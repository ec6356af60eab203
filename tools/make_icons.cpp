// Draws the program's icon: the process box, an arrow and the decision
// diamond, as the palette shows them, white on black. The emblem is drawn on
// the screen's own non-square pixels and written as square PNG icons of the
// sizes the desktop asks for.
//
// Usage: make_icons OUTPUT_DIRECTORY SIZE...   (writes SIZE/korvik.png)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/output/output_file.h"
#include "host/output/png_encoding.h"
#include "platform/raster/drawing.h"
#include "platform/raster/graphics_screen.h"

namespace {

using korvik::GraphicsScreen;

// 96 columns by 40 rows: on a 4:3 monitor a row is 2.4 columns high, so the
// area looks square.
constexpr int kColumns = 96;
constexpr int kRows = 40;

void drawEmblem(GraphicsScreen& screen) {
  constexpr int centre = kColumns / 2;
  korvik::drawBox(screen, centre - 26, 3, centre + 26, 11);
  korvik::drawLine(screen, centre, 12, centre, 16);
  korvik::drawLine(screen, centre - 3, 14, centre, 16);
  korvik::drawLine(screen, centre + 3, 14, centre, 16);
  korvik::drawLine(screen, centre, 17, centre + 28, 27);
  korvik::drawLine(screen, centre + 28, 27, centre, 37);
  korvik::drawLine(screen, centre, 37, centre - 28, 27);
  korvik::drawLine(screen, centre - 28, 27, centre, 17);
}

// The icon's rows, one bit a pixel with the leftmost in the most significant
// bit, as a one-bit grey PNG packs them. Each icon pixel is lit when any
// screen pixel it covers is, so that thin lines survive at the smallest sizes.
std::vector<std::uint8_t> iconOfSize(const GraphicsScreen& screen, int size) {
  const int rowBytes = (size + 7) / 8;
  std::vector<std::uint8_t> packed(static_cast<std::size_t>(rowBytes) * size, 0);
  for (int y = 0; y < size; ++y) {
    const int top = y * kRows / size;
    const int bottom = std::max(top + 1, (y + 1) * kRows / size);
    for (int x = 0; x < size; ++x) {
      const int left = x * kColumns / size;
      const int right = std::max(left + 1, (x + 1) * kColumns / size);
      bool lit = false;
      for (int row = top; row < bottom && !lit; ++row) {
        for (int column = left; column < right && !lit; ++column) lit = screen.pixel(column, row);
      }
      if (lit) packed[static_cast<std::size_t>(y) * rowBytes + (x >> 3)] |= 0x80 >> (x & 7);
    }
  }
  return packed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icons OUTPUT_DIRECTORY SIZE...\n");
    return 2;
  }
  GraphicsScreen screen;
  drawEmblem(screen);
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1) return 2;
    const std::vector<std::uint8_t> packed = iconOfSize(screen, size);
    std::vector<const std::uint8_t*> rows;
    for (int y = 0; y < size; ++y) rows.push_back(packed.data() + y * ((size + 7) / 8));
    const auto png = korvik::encodePng(size, size, korvik::PngPixels::Grey1, rows);
    const std::filesystem::path directory = std::filesystem::path(argv[1]) / argv[i];
    std::filesystem::create_directories(directory);
    std::string problem = "the PNG could not be made";
    if (!png || !korvik::writeOutputFile(directory / "korvik.png", *png, problem)) {
      std::fprintf(stderr, "make_icons: %s\n", problem.c_str());
      return 1;
    }
  }
  return 0;
}
