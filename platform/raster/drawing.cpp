#include "platform/raster/drawing.h"

#include <algorithm>
#include <cstring>

namespace korvik {
namespace {

int clampX(int x) {
  return std::clamp(x, 0, kScreenWidth - 1);
}
int clampY(int y) {
  return std::clamp(y, 0, kScreenHeight - 1);
}

}  // namespace

// The points of forEachLinePoint, gathered a byte at a time: consecutive
// points that share a byte of one row become one mask, and each byte is
// written once. A line longer across than down puts several points in most
// bytes it touches, so this writes far fewer bytes than one per point.
void drawLine(GraphicsScreen& screen, int x1, int y1, int x2, int y2, Colour colour) {
  x1 = clampX(x1);
  x2 = clampX(x2);
  y1 = clampY(y1);
  y2 = clampY(y2);
  int row = y1;
  int column = x1 >> 3;
  std::uint8_t mask = 0;
  forEachLinePoint(x1, y1, x2, y2, [&](int x, int y) {
    if (y != row || (x >> 3) != column) {
      screen.paintByte(row, column, mask, colour);
      row = y;
      column = x >> 3;
      mask = 0;
    }
    mask |= GraphicsScreen::pixelBit(x);
  });
  screen.paintByte(row, column, mask, colour);
}

void drawBox(GraphicsScreen& screen, int x1, int y1, int x2, int y2, Colour colour) {
  x1 = clampX(x1);
  x2 = clampX(x2);
  y1 = clampY(y1);
  y2 = clampY(y2);
  drawLine(screen, x1, y1, x2, y1, colour);
  drawLine(screen, x2, y1, x2, y2, colour);
  drawLine(screen, x2, y2, x1, y2, colour);
  drawLine(screen, x1, y2, x1, y1, colour);
}

void fillBox(GraphicsScreen& screen, int x1, int y1, int x2, int y2, Colour colour) {
  const int left = clampX(std::min(x1, x2));
  const int right = clampX(std::max(x1, x2));
  const int top = clampY(std::min(y1, y2));
  const int bottom = clampY(std::max(y1, y2));
  const int firstByte = left >> 3;
  const int lastByte = right >> 3;
  const auto firstMask = static_cast<std::uint8_t>(0xFF >> (left & 7));
  const auto lastMask = static_cast<std::uint8_t>(0xFF << (7 - (right & 7)));
  const bool set = colour == Colour::Foreground;
  if (left == 0 && right == kScreenWidth - 1) {
    // Whole rows of one bank lie one after the other in the buffer.
    for (int bank = 0; bank < 2; ++bank) {
      const int first = top + ((top & 1) != bank ? 1 : 0);
      const int last = bottom - ((bottom & 1) != bank ? 1 : 0);
      if (first > last) continue;
      std::memset(screen.row(first), set ? 0xFF : 0x00,
                  static_cast<std::size_t>((last - first) / 2 + 1) * kRowBytes);
    }
    return;
  }
  for (int y = top; y <= bottom; ++y) {
    if (firstByte == lastByte) {
      screen.paintByte(y, firstByte, static_cast<std::uint8_t>(firstMask & lastMask), colour);
      continue;
    }
    screen.paintByte(y, firstByte, firstMask, colour);
    std::memset(screen.row(y) + firstByte + 1, set ? 0xFF : 0x00, lastByte - firstByte - 1);
    screen.paintByte(y, lastByte, lastMask, colour);
  }
}

void drawEllipse(GraphicsScreen& screen, int cx, int cy, int radius,
                 const EllipseOptions& options) {
  const EllipseRadii radii = ellipseRadii(radius, options.aspect);
  forEachEllipsePoint(cx, cy, radii, options.arc, [&](int x, int y) {
    if (GraphicsScreen::onScreen(x, y)) screen.setPixel(x, y, options.colour);
  });
}

}  // namespace korvik
