#pragma once

#include <array>
#include <cstdint>

#include "platform/raster/graphics_screen.h"

namespace korvik {

enum class DisplayMode { Text40, Text80, Graphics };

constexpr int kTextRows = 25;
constexpr int kMaxTextColumns = 80;

// One cell of a text screen: a code page 437 character and its colour (0-15,
// 16-31 the same colours blinking) on black.
struct TextCell {
  std::uint8_t code = ' ';
  std::uint8_t colour = 7;
};

// Everything a host needs to show the screen. `version` changes whenever
// anything visible may have changed, so a host presents only new frames.
struct Display {
  DisplayMode mode = DisplayMode::Text80;
  GraphicsScreen graphics;
  // Row-major, 80 cells a row whatever the width; a 40-column screen uses the
  // first 40 of each row.
  std::array<TextCell, kTextRows * kMaxTextColumns> cells{};
  int cursorRow = 1;
  int cursorColumn = 1;
  bool cursorVisible = true;
  // Until the program first switches the display, it shows the terminal the
  // program was started from, and text printed goes there too.
  bool switched = false;
  std::uint64_t version = 0;

  int columns() const { return mode == DisplayMode::Text40 ? 40 : 80; }
  TextCell& cell(int row, int column) { return cells[(row - 1) * kMaxTextColumns + (column - 1)]; }
  const TextCell& cell(int row, int column) const {
    return cells[(row - 1) * kMaxTextColumns + (column - 1)];
  }
};

}  // namespace korvik
