#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/raster/graphics_screen.h"

namespace korvik {

// A captured rectangle of pixels, stamped back by exclusive-or. Rows are
// packed top to bottom, (width + 7) / 8 bytes each, leftmost pixel in the most
// significant bit, bits past the width 0.
struct StampImage {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::vector<std::uint8_t> pixels;

  int rowBytes() const { return (width + 7) / 8; }
  // What the image takes in its store: two 16-bit header words and the rows.
  std::size_t bytesNeeded() const { return bytesNeededFor(width, height); }
  static std::size_t bytesNeededFor(int width, int height) {
    return 4 + static_cast<std::size_t>(height) * static_cast<std::size_t>((width + 7) / 8);
  }
  bool pixel(int x, int y) const {
    return (pixels[static_cast<std::size_t>(y * rowBytes() + (x >> 3))] >> (7 - (x & 7))) & 1;
  }
};

// What a capture of the whole 640 x 200 screen takes in its store.
inline constexpr std::size_t kWholeScreenImageBytes =
    4 + static_cast<std::size_t>(kScreenHeight) * kRowBytes;

// The rectangle with opposite corners (x1, y1) and (x2, y2), edges included.
// Both corners must lie on the screen. Error 5 when the image would need more
// than `capacity` bytes; the caller's store is then left as it was.
StampImage captureImage(const GraphicsScreen& screen, int x1, int y1, int x2, int y2,
                        std::size_t capacity);
// The same into an owner's store, reusing its memory; on a refusal the store
// keeps what it held.
void captureImage(const GraphicsScreen& screen, int x1, int y1, int x2, int y2,
                  std::size_t capacity, StampImage& store);

// Exclusive-or of the image into the screen with its top-left pixel at (x, y).
// Pixels outside the image's rectangle, also those sharing its first and last
// bytes, never change. Error 5, and nothing drawn, when the far corner is off
// the screen (or x, y is).
void stampImage(GraphicsScreen& screen, int x, int y, const StampImage& image);

}  // namespace korvik
