#pragma once

#include <cstdint>
#include <span>

#include "platform/display.h"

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

}  // namespace korvik
