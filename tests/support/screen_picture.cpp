/*
 * Reads a graphics screen from a picture-file dump, or takes one given directly, and answers a
 * test's questions about it: a rectangle of pixels as text, a count of lit pixels, or which
 * printable character a text cell shows. A dump counts only if its first byte is 0xFD and it holds
 * the screen buffer after 7 leading bytes. Text is read cell by cell by trying every code from 32
 * to 126 against the font's glyphs. describeDifference compares two screens pixel by pixel for a
 * failure message.
 */
#include "support/screen_picture.h"

#include <algorithm>
#include <sstream>

#include "platform/raster/font.h"

namespace korvik::testing {

ScreenPicture::ScreenPicture(const std::vector<std::uint8_t>& dump) {
  // A short dump or a different first byte leaves valid_ false and screen_ with its default
  // buffer, since nothing is copied.
  valid_ = dump.size() >= 7 + static_cast<std::size_t>(kBufferBytes) && dump[0] == 0xFD;
  if (valid_) std::copy_n(dump.begin() + 7, kBufferBytes, screen_.buffer.begin());
}

std::string ScreenPicture::rows(int x1, int y1, int x2, int y2) const {
  std::string out;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) out += pixel(x, y) ? '#' : '.';
    out += '\n';
  }
  return out;
}

bool ScreenPicture::cellShows(int row, int column, std::uint8_t code) const {
  const Glyph& glyph = glyphFor(code);
  for (int y = 0; y < 8; ++y) {
    // Row and column are 1-based: row 2, column 3 compares screen rows 8 to 15, byte 2 of each,
    // with the glyph's eight rows.
    if (screen_.row((row - 1) * 8 + y)[column - 1] != glyph[y]) return false;
  }
  return true;
}

std::string ScreenPicture::textAt(int row, int column, int length) const {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    char shown = '?';
    // The lowest matching code wins, so codes sharing one glyph all read as the first of them.
    for (int code = 32; code < 127; ++code) {
      if (cellShows(row, c, static_cast<std::uint8_t>(code))) {
        shown = static_cast<char>(code);
        break;
      }
    }
    text += shown;
  }
  return text;
}

int ScreenPicture::countSet(int x1, int y1, int x2, int y2) const {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += pixel(x, y) ? 1 : 0;
  }
  return count;
}

std::string describeDifference(const GraphicsScreen& expected, const GraphicsScreen& actual) {
  std::ostringstream out;
  int shown = 0;
  int total = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (expected.pixel(x, y) == actual.pixel(x, y)) continue;
      ++total;
      // Every differing pixel is counted, but only the first 10 in row order are listed.
      if (shown < 10) {
        out << "(" << x << "," << y << ") expected " << expected.pixel(x, y) << " got "
            << actual.pixel(x, y) << "\n";
        ++shown;
      }
    }
  }
  if (expected.buffer != actual.buffer && total == 0)
    out << "only the bytes outside the rows differ\n";
  // "identical" needs both no differing pixel and equal buffers; equal pixels with unequal buffers
  // give the note above and "0 pixels differ".
  if (total == 0 && expected.buffer == actual.buffer) return "identical";
  out << total << " pixels differ";
  return out.str();
}

}  // namespace korvik::testing
