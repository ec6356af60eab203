/*
 * Turns a Display into 640 x 200 pixels of 0xRRGGBB. Graphics mode puts each raster bit out as
 * white or black, and text mode draws each cell's glyph in its colour, with the cursor and
 * blinking characters following a BlinkPhase taken from elapsed seconds. renderFrame draws the
 * whole frame on every call. FrameRenderer keeps copies of the raster bytes, the text cells, and
 * each text row's cursor column and blink state, so it redraws only rows that differ and reports
 * them as a bitset of frame rows. A change of mode, or forget(), makes its next render draw every
 * row.
 */
#include "host/common/frame_render.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/raster/font.h"

namespace korvik {
namespace {

// Indexed by the low four bits of a colour: adapterColour and the text cells mask with 15.
constexpr std::array<std::uint32_t, 16> kAdapterColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// At 60 frames a second, 0.2 s is frame 12: 12 / 8 = 1 is odd, so the cursor is off, while 12 / 16
// = 0 is even, so blinking text shows.
constexpr int kCursorBlinkFrames = 8;
constexpr int kTextBlinkFrames = 16;
// The adapter's standard cursor: the two bottom lines of the cell.
constexpr int kCursorFirstLine = 6;

// The most significant bit is the leftmost pixel; each byte fills eight pixels from `out` on.
void renderGraphicsRow(const std::uint8_t* row, std::uint32_t* out) {
  const std::uint32_t on = kAdapterColours[15];
  const std::uint32_t off = kAdapterColours[0];
  for (int byte = 0; byte < kRowBytes; ++byte) {
    const std::uint8_t bits = row[byte];
    for (int bit = 0; bit < 8; ++bit) *out++ = (bits & (0x80 >> bit)) ? on : off;
  }
}

// The column of the text cursor as row `row` shows it in this phase, 0 when
// it is not there.
int cursorColumnIn(const Display& display, BlinkPhase phase, int row) {
  // 0 can stand for no cursor because text columns count from 1.
  const bool shown = display.cursorVisible && phase.cursorOn && row == display.cursorRow;
  return shown ? display.cursorColumn : 0;
}

// Text row `row` (1 to 25) into its eight frame rows.
void renderTextRow(const Display& display, BlinkPhase phase, int row, std::uint32_t* pixels) {
  const int columns = display.columns();
  // 640 / (80 * 8) = 1 pixel per glyph pixel; 640 / (40 * 8) = 2, which doubles each one across.
  const int pixelWidth = kFrameWidth / (columns * 8);
  const int cursorColumn = cursorColumnIn(display, phase, row);
  for (int column = 1; column <= columns; ++column) {
    const TextCell& cell = display.cell(row, column);
    // A colour of 16 or more blinks; only its low four bits choose the foreground, and the
    // background is always index 0.
    const bool blinking = cell.colour >= 16;
    const std::uint32_t foreground = kAdapterColours[cell.colour & 15];
    const bool hidden = blinking && !phase.blinkingTextOn;
    const bool cursorHere = column == cursorColumn;
    const Glyph& glyph = glyphFor(cell.code);
    for (int line = 0; line < 8; ++line) {
      std::uint8_t bits = hidden ? 0 : glyph[line];
      // The cursor's lines are set even on a hidden blinking cell.
      if (cursorHere && line >= kCursorFirstLine) bits = 0xFF;
      std::uint32_t* out =
          pixels + ((row - 1) * 8 + line) * kFrameWidth + (column - 1) * 8 * pixelWidth;
      for (int bit = 0; bit < 8; ++bit) {
        const std::uint32_t colour = (bits & (0x80 >> bit)) ? foreground : kAdapterColours[0];
        for (int repeat = 0; repeat < pixelWidth; ++repeat) *out++ = colour;
      }
    }
  }
}

// Lets a change of blink phase alone skip rows that have nothing blinking.
bool rowBlinks(const Display& display, int row) {
  const int columns = display.columns();
  for (int column = 1; column <= columns; ++column) {
    if (display.cell(row, column).colour >= 16) return true;
  }
  return false;
}

void markTextRow(FrameRows& rows, int row) {
  for (int line = 0; line < 8; ++line) rows.set(static_cast<std::size_t>((row - 1) * 8 + line));
}

long frameNumberAt(double seconds) {
  return static_cast<long>(std::floor(seconds * kBlinkFrameRate));
}

}  // namespace

BlinkPhase blinkPhaseAt(double seconds) {
  const long frame = frameNumberAt(seconds);
  // An even half-period means shown, so at 0 s both the cursor and blinking text are on.
  return BlinkPhase{(frame / kCursorBlinkFrames) % 2 == 0, (frame / kTextBlinkFrames) % 2 == 0};
}

double nextBlinkChangeAfter(double seconds) {
  // The cursor period divides the text period, so the next cursor step is the
  // next change of either.
  const long frame = frameNumberAt(seconds);
  // From 0.2 s (frame 12) the next step is frame 16, which is about 0.267 s.
  const long next = (frame / kCursorBlinkFrames + 1) * kCursorBlinkFrames;
  return static_cast<double>(next) / kBlinkFrameRate;
}

std::uint32_t adapterColour(int index) {
  return kAdapterColours[index & 15];
}

bool displayBlinks(const Display& display) {
  // The cursor counts as blinking because it comes and goes by itself.
  if (display.mode == DisplayMode::Graphics) return false;
  if (display.cursorVisible) return true;
  const int columns = display.columns();
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      if (display.cell(row, column).colour >= 16) return true;
    }
  }
  return false;
}

void renderFrame(const Display& display, BlinkPhase phase, std::span<std::uint32_t> pixels) {
  // A buffer that is too small gets nothing written.
  if (pixels.size() < static_cast<std::size_t>(kFramePixels)) return;
  if (display.mode == DisplayMode::Graphics) {
    for (int y = 0; y < kScreenHeight; ++y) {
      renderGraphicsRow(display.graphics.row(y), pixels.data() + y * kFrameWidth);
    }
  } else {
    for (int row = 1; row <= kTextRows; ++row) renderTextRow(display, phase, row, pixels.data());
  }
}

FrameRenderer::FrameRenderer() : pixels_(kFramePixels, 0) {}

FrameRows FrameRenderer::render(const Display& display, BlinkPhase phase) {
  // The stored copies describe the other mode's content, so they cannot be compared.
  if (display.mode != mode_) drawn_ = false;
  mode_ = display.mode;
  const FrameRows rows = display.mode == DisplayMode::Graphics ? renderGraphicsRows(display)
                                                               : renderTextRows(display, phase);
  drawn_ = true;
  return rows;
}

FrameRows FrameRenderer::renderGraphicsRows(const Display& display) {
  FrameRows rows;
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* row = display.graphics.row(y);
    std::uint8_t* shown = raster_.data() + y * kRowBytes;
    // Comparison is used only after a first full draw, so the first call marks all 200 rows.
    if (drawn_ && std::equal(row, row + kRowBytes, shown)) continue;
    std::copy(row, row + kRowBytes, shown);
    renderGraphicsRow(row, pixels_.data() + y * kFrameWidth);
    rows.set(static_cast<std::size_t>(y));
  }
  return rows;
}

FrameRows FrameRenderer::renderTextRows(const Display& display, BlinkPhase phase) {
  FrameRows rows;
  const auto columns = static_cast<std::size_t>(display.columns());
  for (int row = 1; row <= kTextRows; ++row) {
    // Rows are stored kMaxTextColumns apart whatever the width; only the first `columns` cells are
    // compared and kept.
    const std::size_t first = static_cast<std::size_t>(row - 1) * kMaxTextColumns;
    const auto cells = std::span(display.cells).subspan(first, columns);
    const auto shown = std::span(cells_).subspan(first, columns);
    const int cursorColumn = cursorColumnIn(display, phase, row);
    const bool blinkHidden = !phase.blinkingTextOn;
    const auto index = static_cast<std::size_t>(row - 1);
    // A row counts as unchanged when its cells, its cursor column, and either its blink state or
    // its lack of blinking cells match.
    const bool same = drawn_ &&
                      std::equal(cells.begin(), cells.end(), shown.begin(),
                                 [](const TextCell& a, const TextCell& b) {
                                   return a.code == b.code && a.colour == b.colour;
                                 }) &&
                      cursorColumn == cursorColumn_[index] &&
                      (blinkHidden == blinkHidden_[index] || !rowBlinks(display, row));
    if (same) continue;
    std::copy(cells.begin(), cells.end(), shown.begin());
    cursorColumn_[index] = cursorColumn;
    blinkHidden_[index] = blinkHidden;
    renderTextRow(display, phase, row, pixels_.data());
    // All eight frame rows of the text row are reported as changed.
    markTextRow(rows, row);
  }
  return rows;
}

}  // namespace korvik
