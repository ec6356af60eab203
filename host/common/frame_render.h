#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/machine/display.h"

namespace korvik {

// Every screen is shown as 640 x 200 pixels: the graphics raster as it is,
// the 80-column text screen one glyph pixel per pixel, the 40-column one with
// each glyph pixel doubled across, as the colour adapter shows them.
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 200;
constexpr int kFramePixels = kFrameWidth * kFrameHeight;

// Blinking text and the text cursor come and go with the adapter's frame count:
// the cursor every 8 frames, blinking characters every 16, at 60 frames a second.
constexpr double kBlinkFrameRate = 60.0;

struct BlinkPhase {
  bool cursorOn = true;
  bool blinkingTextOn = true;
};

BlinkPhase blinkPhaseAt(double seconds);
// When the blink phase changes next after `seconds`.
double nextBlinkChangeAfter(double seconds);

// One of the adapter's sixteen colours as 0xRRGGBB (6 is brown, not dark yellow).
std::uint32_t adapterColour(int index);

// Whether anything on the screen blinks, so that it changes by itself.
bool displayBlinks(const Display& display);

// Renders the display into 640 x 200 pixels of 0xRRGGBB, top row first.
void renderFrame(const Display& display, BlinkPhase phase, std::span<std::uint32_t> pixels);

// Which of the frame's 200 rows changed.
using FrameRows = std::bitset<kFrameHeight>;

// Keeps a rendered frame and what it was rendered from, so that bringing it
// up to a later display draws only the rows whose content changed: the
// cycling title changes five text rows a pass, the editor's work screen a
// few raster rows a key.
class FrameRenderer {
 public:
  FrameRenderer();

  // Brings the frame up to the display in the given blink phase and returns
  // the frame rows whose pixels may have changed (every row the first time).
  FrameRows render(const Display& display, BlinkPhase phase);
  // The next render draws every row: something else was drawn over the frame.
  void forget() { drawn_ = false; }

  std::span<std::uint32_t> pixels() { return pixels_; }
  std::span<const std::uint32_t> pixels() const { return pixels_; }

 private:
  FrameRows renderGraphicsRows(const Display& display);
  FrameRows renderTextRows(const Display& display, BlinkPhase phase);

  std::vector<std::uint32_t> pixels_;
  bool drawn_ = false;
  DisplayMode mode_ = DisplayMode::Text80;
  // What the frame shows: the raster's rows top first, the text cells, and
  // for each text row the cursor's column (0 for none) and whether its
  // blinking characters were hidden.
  std::array<std::uint8_t, kScreenHeight * kRowBytes> raster_{};
  std::array<TextCell, kTextRows * kMaxTextColumns> cells_{};
  std::array<int, kTextRows> cursorColumn_{};
  std::array<bool, kTextRows> blinkHidden_{};
};

}  // namespace korvik
