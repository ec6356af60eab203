// Text in character cells. The text position is the display's cursor row and
// column. Rows 1 to 24 scroll; row 25 never moves, and a newline from row 24
// or 25 scrolls rows 1 to 24 up by one row and stays on row 24.

#include "platform/text_services.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>

#include "platform/font.h"
#include "platform/machine.h"
#include "platform/screen_services.h"
#include "platform/service_error.h"
#include "platform/sound.h"

namespace korvik {
namespace {

constexpr int kScrollRows = 24;
constexpr int kCellPixels = 8;

Display& display() {
  return machine().display;
}

void scrollUp() {
  Display& d = display();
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

void newline() {
  Display& d = display();
  d.cursorColumn = 1;
  if (d.cursorRow >= kScrollRows) {
    scrollUp();
    d.cursorRow = kScrollRows;
  } else {
    ++d.cursorRow;
  }
}

void drawGlyph(std::uint8_t code) {
  Display& d = display();
  if (d.mode == DisplayMode::Graphics) {
    // Cells are byte-aligned: each glyph row replaces exactly one byte.
    const Glyph& glyph = glyphFor(code);
    const int top = (d.cursorRow - 1) * kCellPixels;
    for (int y = 0; y < kCellPixels; ++y) d.graphics.row(top + y)[d.cursorColumn - 1] = glyph[y];
  } else {
    d.cell(d.cursorRow, d.cursorColumn) =
        TextCell{code, static_cast<std::uint8_t>(machine().textColour)};
  }
}

bool isControl(std::uint8_t code) {
  return code < 32 &&
         (code == 7 || code == 10 || code == 12 || code == 13 || code == 28 || code == 29);
}

// Draws a run of ordinary characters on the graphics screen, all in the
// current row, a pixel row at a time. Returns how many it drew.
std::size_t drawGlyphRun(std::string_view text) {
  Display& d = display();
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
  std::size_t i = 0;
#if defined(__SSE2__)
  // Eight cells at a time: their eight glyphs, eight bytes each, are an 8 x 8
  // block of bytes, turned so that each pixel row of the eight cells becomes
  // one eight-byte store.
  for (; i + 8 <= count; i += 8) {
    __m128i g[8];
    for (int k = 0; k < 8; ++k)
      g[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&glyphs[codes[i + k]]));
    const __m128i a0 = _mm_unpacklo_epi8(g[0], g[1]);
    const __m128i a1 = _mm_unpacklo_epi8(g[2], g[3]);
    const __m128i a2 = _mm_unpacklo_epi8(g[4], g[5]);
    const __m128i a3 = _mm_unpacklo_epi8(g[6], g[7]);
    const __m128i b0 = _mm_unpacklo_epi16(a0, a1);
    const __m128i b1 = _mm_unpackhi_epi16(a0, a1);
    const __m128i b2 = _mm_unpacklo_epi16(a2, a3);
    const __m128i b3 = _mm_unpackhi_epi16(a2, a3);
    const __m128i pairs[4] = {_mm_unpacklo_epi32(b0, b2), _mm_unpackhi_epi32(b0, b2),
                              _mm_unpacklo_epi32(b1, b3), _mm_unpackhi_epi32(b1, b3)};
    for (int k = 0; k < 4; ++k) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(rows[2 * k] + i), pairs[k]);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(rows[2 * k + 1] + i),
                       _mm_srli_si128(pairs[k], 8));
    }
  }
#endif
  for (; i < count; ++i) {
    for (int y = 0; y < kCellPixels; ++y) rows[y][i] = glyphs[codes[i]][y];
  }
  d.cursorColumn += static_cast<int>(count);
  if (d.cursorColumn > d.columns()) newline();
  return count;
}

void printCharacter(std::uint8_t code) {
  Display& d = display();
  const int width = d.columns();
  switch (code) {
    case 7:
      beep();
      return;
    case 28:
      if (++d.cursorColumn > width) newline();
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
      newline();
      return;
    case 12:
      clearScreen();
      return;
    default:
      drawGlyph(code);
      if (++d.cursorColumn > width) newline();
  }
}

}  // namespace

void locateText(std::optional<int> row, std::optional<int> column,
                std::optional<CursorVisibility> cursor) {
  Machine& m = machine();
  const int lastRow = m.functionKeyLineShown ? kScrollRows : kTextRows;
  const int newRow = row.value_or(m.display.cursorRow);
  const int newColumn = column.value_or(m.display.cursorColumn);
  if (newRow < 1 || newRow > lastRow || newColumn < 1 || newColumn > m.display.columns()) {
    raiseServiceError(error::InvalidArgument);
  }
  m.display.cursorRow = newRow;
  m.display.cursorColumn = newColumn;
  if (cursor) m.display.cursorVisible = *cursor == CursorVisibility::Shown;
  touchDisplay();
}

void printText(std::string_view text, LineEnd end) {
  Machine& m = machine();
  if (!m.displaySwitched) {
    host().writeConsole(text);
    if (end == LineEnd::Newline) host().writeConsole("\n");
  }
  Display& d = m.display;
  const int columnsLeft = d.columns() - d.cursorColumn + 1;
  if (d.cursorColumn != 1 && static_cast<int>(text.size()) > columnsLeft) newline();
  while (!text.empty()) {
    const auto code = static_cast<std::uint8_t>(text.front());
    if (d.mode == DisplayMode::Graphics && !isControl(code)) {
      text.remove_prefix(drawGlyphRun(text));
    } else {
      printCharacter(code);
      text.remove_prefix(1);
    }
  }
  if (end == LineEnd::Newline) newline();
  touchDisplay();
}

void printNumber(long number, LineEnd end) {
  // The digits come from the number's own text, so that even the most
  // negative number has a sign position and its digits.
  const std::string digits = std::to_string(number);
  std::string text = number < 0 ? digits : " " + digits;
  text += ' ';
  printText(text, end);
}

void setTextColour(int colour) {
  Machine& m = machine();
  if (m.display.mode == DisplayMode::Graphics || colour < 0 || colour > 31) {
    raiseServiceError(error::InvalidArgument);
  }
  m.textColour = colour;
}

void hideFunctionKeyLine() {
  Machine& m = machine();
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
  touchDisplay();
}

}  // namespace korvik
