#include "host/window/frame_layout.h"

#include <algorithm>

#include "host/window/frame_render.h"

namespace korvik {
namespace {

// The width of a 4:3 frame of this height, to the nearest pixel.
int widthFor(int height) {
  return (height * 8 + 3) / 6;
}
int heightFor(int width) {
  return (width * 6 + 4) / 8;
}

PixelRect centred(int width, int height, int outputWidth, int outputHeight) {
  return PixelRect{(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

}  // namespace

PixelRect frameRectFor(ScaleMode mode, int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return PixelRect{};
  if (mode == ScaleMode::EvenRows) {
    int rows = outputHeight / kFrameHeight;
    while (rows > 0 && widthFor(rows * kFrameHeight) > outputWidth) --rows;
    // A window too small for one window row per screen row falls back to the
    // exact shape.
    if (rows > 0) {
      const int height = rows * kFrameHeight;
      return centred(widthFor(height), height, outputWidth, outputHeight);
    }
  }
  if (outputWidth * 3 >= outputHeight * 4) {
    return centred(std::min(outputWidth, widthFor(outputHeight)), outputHeight, outputWidth,
                   outputHeight);
  }
  return centred(outputWidth, std::min(outputHeight, heightFor(outputWidth)), outputWidth,
                 outputHeight);
}

std::optional<PicturePoint> picturePointAt(const PixelRect& frame, double outputX, double outputY) {
  if (frame.width <= 0 || frame.height <= 0) return std::nullopt;
  const double across = (outputX - frame.x) / frame.width;
  const double down = (outputY - frame.y) / frame.height;
  if (across < 0 || across >= 1 || down < 0 || down >= 1) return std::nullopt;
  return PicturePoint{static_cast<int>(across * kFrameWidth),
                      static_cast<int>(down * kFrameHeight)};
}

PixelSize initialWindowSize(int usableWidth, int usableHeight) {
  int rows = 1;
  while (widthFor((rows + 1) * kFrameHeight) * 10 <= usableWidth * 9 &&
         (rows + 1) * kFrameHeight * 10 <= usableHeight * 9) {
    ++rows;
  }
  return PixelSize{widthFor(rows * kFrameHeight), rows * kFrameHeight};
}

}  // namespace korvik
