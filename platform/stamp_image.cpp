// Capture and stamp work a row at a time on whole bytes: a captured row is the
// screen row shifted so that its first pixel lands in the most significant
// bit; stamping shifts it back. Bits past the image's width are 0, so the
// exclusive-or leaves the neighbours that share the first and last bytes alone.

#include "platform/stamp_image.h"

#include <algorithm>
#include <cstring>

#include "platform/service_error.h"

namespace korvik {

StampImage captureImage(const GraphicsScreen& screen, int x1, int y1, int x2, int y2,
                        std::size_t capacity) {
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  const int width = std::abs(x2 - x1) + 1;
  const int height = std::abs(y2 - y1) + 1;
  if (!GraphicsScreen::onScreen(x1, y1) || !GraphicsScreen::onScreen(x2, y2) ||
      StampImage::bytesNeededFor(width, height) > capacity) {
    raiseServiceError(error::InvalidArgument);
  }
  StampImage image;
  image.width = static_cast<std::uint16_t>(width);
  image.height = static_cast<std::uint16_t>(height);
  const int rowBytes = image.rowBytes();
  image.pixels.resize(static_cast<std::size_t>(rowBytes) * height);
  const int shift = left & 7;
  const int firstByte = left >> 3;
  const auto lastMask = static_cast<std::uint8_t>(0xFF << ((8 - (width & 7)) & 7));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* source = screen.row(top + y) + firstByte;
    std::uint8_t* target = image.pixels.data() + static_cast<std::size_t>(y) * rowBytes;
    // The bytes of this screen row that the rectangle touches.
    const int available = kRowBytes - firstByte;
    if (shift == 0) {
      std::memcpy(target, source, rowBytes);
    } else {
      for (int i = 0; i < rowBytes; ++i) {
        const int high = source[i] << shift;
        const int low = i + 1 < available ? source[i + 1] >> (8 - shift) : 0;
        target[i] = static_cast<std::uint8_t>(high | low);
      }
    }
    target[rowBytes - 1] &= lastMask;
  }
  return image;
}

void stampImage(GraphicsScreen& screen, int x, int y, const StampImage& image) {
  if (image.width == 0 || image.height == 0 || !GraphicsScreen::onScreen(x, y) ||
      !GraphicsScreen::onScreen(x + image.width - 1, y + image.height - 1)) {
    raiseServiceError(error::InvalidArgument);
  }
  const int rowBytes = image.rowBytes();
  const int shift = x & 7;
  const int firstByte = x >> 3;
  for (int row = 0; row < image.height; ++row) {
    std::uint8_t* target = screen.row(y + row) + firstByte;
    const std::uint8_t* source = image.pixels.data() + static_cast<std::size_t>(row) * rowBytes;
    if (shift == 0) {
      for (int i = 0; i < rowBytes; ++i) target[i] ^= source[i];
      continue;
    }
    const int available = kRowBytes - firstByte;
    for (int i = 0; i < rowBytes; ++i) {
      target[i] ^= static_cast<std::uint8_t>(source[i] >> shift);
      const auto spill = static_cast<std::uint8_t>(source[i] << (8 - shift));
      if (spill != 0 && i + 1 < available) target[i + 1] ^= spill;
    }
  }
}

}  // namespace korvik
