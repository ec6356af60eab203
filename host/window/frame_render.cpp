/*
 * Turns the display state into 640 x 200 pixels of 0xRRGGBB. Graphics mode maps one bit to one
 * pixel. Text mode draws 8 x 8 glyphs in the cell colour on black, widening each glyph pixel to
 * fill the frame width, with blinking and the cursor set by a BlinkPhase. The phase comes from
 * elapsed seconds counted as 60 adapter frames a second. displayBlinks and nextBlinkChangeAfter
 * tell the caller whether and when the picture changes on its own.
 */
#include "host/window/frame_render.h"

#include <array>
#include <cmath>

#include "platform/font.h"

namespace korvik {
namespace {

// The adapter palette, indexed by the low four bits of a colour.
constexpr std::array<std::uint32_t, 16> kAdapterColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// This counts frames per half period: the cursor is shown for 8 frames and hidden for 8.
constexpr int kCursorBlinkFrames = 8;
constexpr int kTextBlinkFrames = 16;
// The adapter's standard cursor: the two bottom lines of the cell.
constexpr int kCursorFirstLine = 6;

void renderGraphics(const GraphicsScreen& screen, std::span<std::uint32_t> pixels) {
  const std::uint32_t on = kAdapterColours[15];
  const std::uint32_t off = kAdapterColours[0];
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* row = screen.row(y);
    std::uint32_t* out = pixels.data() + y * kFrameWidth;
    for (int byte = 0; byte < kRowBytes; ++byte) {
      const std::uint8_t bits = row[byte];
      // Each byte gives eight pixels, most significant bit leftmost.
      for (int bit = 0; bit < 8; ++bit) *out++ = (bits & (0x80 >> bit)) ? on : off;
    }
  }
}

void renderText(const Display& display, BlinkPhase phase, std::span<std::uint32_t> pixels) {
  const int columns = display.columns();
  // 80 columns give 640 / 640 = 1 pixel per glyph pixel, and 40 columns give 2.
  const int pixelWidth = kFrameWidth / (columns * 8);
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const TextCell& cell = display.cell(row, column);
      // Colours 16 and above blink, and the low four bits pick the foreground. The background is
      // always palette black.
      const bool blinking = cell.colour >= 16;
      const std::uint32_t foreground = kAdapterColours[cell.colour & 15];
      const bool hidden = blinking && !phase.blinkingTextOn;
      const bool cursorHere = display.cursorVisible && phase.cursorOn && row == display.cursorRow &&
                              column == display.cursorColumn;
      const Glyph& glyph = glyphFor(cell.code);
      for (int line = 0; line < 8; ++line) {
        std::uint8_t bits = hidden ? 0 : glyph[line];
        // The cursor fills the cell's bottom two lines in the foreground colour, even over a
        // blinking character in its hidden phase.
        if (cursorHere && line >= kCursorFirstLine) bits = 0xFF;
        std::uint32_t* out =
            pixels.data() + ((row - 1) * 8 + line) * kFrameWidth + (column - 1) * 8 * pixelWidth;
        for (int bit = 0; bit < 8; ++bit) {
          const std::uint32_t colour = (bits & (0x80 >> bit)) ? foreground : kAdapterColours[0];
          for (int repeat = 0; repeat < pixelWidth; ++repeat) *out++ = colour;
        }
      }
    }
  }
}

long frameNumberAt(double seconds) {
  // Floor rather than truncation keeps frame numbers stepping down evenly for negative seconds.
  return static_cast<long>(std::floor(seconds * kBlinkFrameRate));
}

}  // namespace

BlinkPhase blinkPhaseAt(double seconds) {
  const long frame = frameNumberAt(seconds);
  // At 0.2 s the frame is 12, so the cursor is off (12 / 8 = 1 is odd) and blinking text is on (12
  // / 16 = 0).
  return BlinkPhase{(frame / kCursorBlinkFrames) % 2 == 0, (frame / kTextBlinkFrames) % 2 == 0};
}

double nextBlinkChangeAfter(double seconds) {
  // The cursor period divides the text period, so the next cursor step is the
  // next change of either.
  const long frame = frameNumberAt(seconds);
  // Frame 12 rounds up to frame 16, which is 16 / 60 = 0.267 s.
  const long next = (frame / kCursorBlinkFrames + 1) * kCursorBlinkFrames;
  return static_cast<double>(next) / kBlinkFrameRate;
}

std::uint32_t adapterColour(int index) {
  // Masking maps any index, negative ones too, into the sixteen entries.
  return kAdapterColours[index & 15];
}

bool displayBlinks(const Display& display) {
  if (display.mode == DisplayMode::Graphics) return false;
  // A visible cursor blinks wherever it is, so no cell needs checking.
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
  // A buffer too small for a whole frame is left untouched.
  if (pixels.size() < static_cast<std::size_t>(kFramePixels)) return;
  if (display.mode == DisplayMode::Graphics) {
    renderGraphics(display.graphics, pixels);
  } else {
    renderText(display, phase, pixels);
  }
}

}  // namespace korvik
