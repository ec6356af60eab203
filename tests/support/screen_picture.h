#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/graphics_screen.h"

namespace korvik::testing {

// The graphics screen read back from a 16,512-byte dump (a picture file).
class ScreenPicture {
 public:
  explicit ScreenPicture(const std::vector<std::uint8_t>& dump);
  explicit ScreenPicture(const GraphicsScreen& screen) : screen_(screen) {}

  bool valid() const { return valid_; }
  bool pixel(int x, int y) const { return screen_.pixel(x, y); }
  const GraphicsScreen& screen() const { return screen_; }

  // The rectangle as rows of '#' (colour 1) and '.' (colour 0), each row
  // ending in a newline, to compare with a picture written in the test.
  std::string rows(int x1, int y1, int x2, int y2) const;
  // Whether the 8 x 8 cell at text row and column shows the glyph of `code`.
  bool cellShows(int row, int column, std::uint8_t code) const;
  // The text of a row of cells, '?' where a cell shows no glyph of 32-126.
  std::string textAt(int row, int column, int length) const;
  // How many pixels of the rectangle are colour 1.
  int countSet(int x1, int y1, int x2, int y2) const;

 private:
  GraphicsScreen screen_;
  bool valid_ = true;
};

// Where two screens differ: "identical", or the first differing pixels.
std::string describeDifference(const GraphicsScreen& expected, const GraphicsScreen& actual);

}  // namespace korvik::testing
