// Text in character cells. The text position is the display's cursor row and
// column. Rows 1 to 24 scroll; row 25 never moves, and a newline from row 24
// or 25 scrolls rows 1 to 24 up by one row and stays on row 24.

#include "platform/machine/text_services.h"

#include <cstring>
#include <string>

#include "platform/machine/machine.h"
#include "platform/machine/screen_services.h"
#include "platform/machine/sound.h"
#include "platform/raster/font.h"
#include "platform/raster/service_error.h"

namespace korvik {
namespace {

constexpr int kScrollRows = 24;
constexpr int kCellPixels = 8;

void scrollUp(Display& d) {
  if (d.mode == DisplayMode::Graphics) {
    // Pixel rows 8..191 move to 0..183; rows 184..191 (text row 24) clear.
    for (int y = 0; y < (kScrollRows - 1) * kCellPixels; ++y) {
      std::memcpy(d.graphics.row(y), d.graphics.row(y + kCellPixels), kRowBytes);
    }
    for (int y = (kScrollRows - 1) * kCellPixels; y < kScrollRows * kCellPixels; ++y) {
      std::memset(d.graphics.row(y), 0, kRowBytes);
    }
    return;
  }
  for (int row = 1; row < kScrollRows; ++row) {
    for (int column = 1; column <= kMaxTextColumns; ++column) {
      d.cell(row, column) = d.cell(row + 1, column);
    }
  }
  for (int column = 1; column <= kMaxTextColumns; ++column)
    d.cell(kScrollRows, column) = TextCell{};
}

void newline(Display& d) {
  d.cursorColumn = 1;
  if (d.cursorRow >= kScrollRows) {
    scrollUp(d);
    d.cursorRow = kScrollRows;
  } else {
    ++d.cursorRow;
  }
}

void drawGlyph(Machine& m, std::uint8_t code) {
  Display& d = m.display;
  if (d.mode == DisplayMode::Graphics) {
    // Cells are byte-aligned: each glyph row replaces exactly one byte.
    const Glyph& glyph = glyphFor(code);
    const int top = (d.cursorRow - 1) * kCellPixels;
    for (int y = 0; y < kCellPixels; ++y) d.graphics.row(top + y)[d.cursorColumn - 1] = glyph[y];
  } else {
    d.cell(d.cursorRow, d.cursorColumn) = TextCell{code, static_cast<std::uint8_t>(m.textColour)};
  }
}

bool isControl(std::uint8_t code) {
  return code < 32 &&
         (code == 7 || code == 10 || code == 12 || code == 13 || code == 28 || code == 29);
}

// The eight cells of a group as numbers: word k holds byte lane y of each of
// four cells. Lanes are numbered by shifts, not by the order of bytes in
// memory, so the code means the same on any processor; compilers still turn
// the byte-wise reads and writes into single word loads and stores.
using Lanes = std::uint64_t;

Lanes packRows(const Glyph& glyph) {
  return Lanes{glyph[0]} | Lanes{glyph[1]} << 8 | Lanes{glyph[2]} << 16 | Lanes{glyph[3]} << 24 |
         Lanes{glyph[4]} << 32 | Lanes{glyph[5]} << 40 | Lanes{glyph[6]} << 48 |
         Lanes{glyph[7]} << 56;
}

void storeLanes(std::uint8_t* out, Lanes lanes) {
  for (int k = 0; k < 8; ++k) out[k] = static_cast<std::uint8_t>(lanes >> (8 * k));
}

// One step of the 8 x 8 byte transpose: between words a and b, the blocks of
// `width` bytes that sit at odd block places of a swap with those at even
// places of b.
void swapBlocks(Lanes& a, Lanes& b, int width, Lanes evenBlocks) {
  const int shift = 8 * width;
  const Lanes newA = (a & evenBlocks) | ((b << shift) & ~evenBlocks);
  const Lanes newB = ((a >> shift) & evenBlocks) | (b & ~evenBlocks);
  a = newA;
  b = newB;
}

// Eight glyphs, one a word with its rows as lanes, turned so that word y
// holds pixel row y of the eight cells, cell k in lane k: three steps of block
// swaps, halves, then quarters, then single bytes.
void transpose(Lanes (&words)[8]) {
  for (int k = 0; k < 4; ++k) swapBlocks(words[k], words[k + 4], 4, 0x00000000FFFFFFFF);
  for (int k : {0, 1, 4, 5}) swapBlocks(words[k], words[k + 2], 2, 0x0000FFFF0000FFFF);
  for (int k : {0, 2, 4, 6}) swapBlocks(words[k], words[k + 1], 1, 0x00FF00FF00FF00FF);
}

// Draws a run of ordinary characters on the graphics screen, all in the
// current row. Returns how many it drew.
std::size_t drawGlyphRun(Display& d, std::string_view text) {
  const int room = d.columns() - d.cursorColumn + 1;
  std::size_t count = 0;
  while (count < text.size() && static_cast<int>(count) < room &&
         !isControl(static_cast<std::uint8_t>(text[count]))) {
    ++count;
  }
  const int top = (d.cursorRow - 1) * kCellPixels;
  const Glyph* glyphs = &glyphFor(0);  // the table of all 256, in code order
  const auto* codes = reinterpret_cast<const std::uint8_t*>(text.data());
  std::uint8_t* rows[kCellPixels];
  for (int y = 0; y < kCellPixels; ++y) rows[y] = d.graphics.row(top + y) + (d.cursorColumn - 1);
  // Eight cells at a time: their glyphs are an 8 x 8 block of bytes, turned
  // so that each pixel row of the eight cells is one eight-byte store rather
  // than eight single bytes.
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    Lanes words[8];
    for (int k = 0; k < 8; ++k) words[k] = packRows(glyphs[codes[i + k]]);
    transpose(words);
    for (int y = 0; y < kCellPixels; ++y) storeLanes(rows[y] + i, words[y]);
  }
  for (; i < count; ++i) {
    const Glyph& glyph = glyphs[codes[i]];
    for (int y = 0; y < kCellPixels; ++y) rows[y][i] = glyph[y];
  }
  d.cursorColumn += static_cast<int>(count);
  if (d.cursorColumn > d.columns()) newline(d);
  return count;
}

void printCharacter(Machine& m, std::uint8_t code) {
  Display& d = m.display;
  const int width = d.columns();
  switch (code) {
    case 7:
      beep(m);
      return;
    case 28:
      if (++d.cursorColumn > width) newline(d);
      return;
    case 29:
      if (d.cursorColumn > 1) {
        --d.cursorColumn;
      } else if (d.cursorRow > 1) {
        --d.cursorRow;
        d.cursorColumn = width;
      }
      return;
    case 10:
    case 13:
      newline(d);
      return;
    case 12:
      clearScreen(m);
      return;
    default:
      drawGlyph(m, code);
      if (++d.cursorColumn > width) newline(d);
  }
}

}  // namespace

void locateText(Machine& m, std::optional<int> row, std::optional<int> column,
                std::optional<CursorVisibility> cursor) {
  const int lastRow = m.functionKeyLineShown ? kScrollRows : kTextRows;
  const int newRow = row.value_or(m.display.cursorRow);
  const int newColumn = column.value_or(m.display.cursorColumn);
  if (newRow < 1 || newRow > lastRow || newColumn < 1 || newColumn > m.display.columns()) {
    raiseServiceError(m, error::InvalidArgument);
  }
  m.display.cursorRow = newRow;
  m.display.cursorColumn = newColumn;
  if (cursor) m.display.cursorVisible = *cursor == CursorVisibility::Shown;
  m.touchDisplay();
}

void printText(Machine& m, std::string_view text, LineEnd end) {
  if (!m.display.switched) {
    m.host.writeConsole(text);
    if (end == LineEnd::Newline) m.host.writeConsole("\n");
  }
  Display& d = m.display;
  const int columnsLeft = d.columns() - d.cursorColumn + 1;
  if (d.cursorColumn != 1 && static_cast<int>(text.size()) > columnsLeft) newline(d);
  while (!text.empty()) {
    const auto code = static_cast<std::uint8_t>(text.front());
    if (d.mode == DisplayMode::Graphics && !isControl(code)) {
      text.remove_prefix(drawGlyphRun(d, text));
    } else {
      printCharacter(m, code);
      text.remove_prefix(1);
    }
  }
  if (end == LineEnd::Newline) newline(d);
  m.touchDisplay();
}

void printNumber(Machine& machine, long number, LineEnd end) {
  // The digits come from the number's own text, so that even the most
  // negative number has a sign position and its digits.
  const std::string digits = std::to_string(number);
  std::string text = number < 0 ? digits : " " + digits;
  text += ' ';
  printText(machine, text, end);
}

void setTextColour(Machine& m, int colour) {
  if (m.display.mode == DisplayMode::Graphics || colour < 0 || colour > 31) {
    raiseServiceError(m, error::InvalidArgument);
  }
  m.textColour = colour;
}

void hideFunctionKeyLine(Machine& m) {
  m.functionKeyLineShown = false;
  if (m.display.mode == DisplayMode::Graphics) {
    for (int y = kScrollRows * kCellPixels; y < kScreenHeight; ++y) {
      std::memset(m.display.graphics.row(y), 0, kRowBytes);
    }
  } else {
    for (int column = 1; column <= kMaxTextColumns; ++column) {
      m.display.cell(kTextRows, column) = TextCell{};
    }
  }
  m.touchDisplay();
}

}  // namespace korvik
