#include "platform/drawing.h"

#include <algorithm>
#include <cstring>

namespace korvik {
namespace {

int clampX(int x) { return std::clamp(x, 0, kScreenWidth - 1); }
int clampY(int y) { return std::clamp(y, 0, kScreenHeight - 1); }

}  // namespace

void drawLine(GraphicsScreen& screen, int x1, int y1, int x2, int y2, Colour colour) {
  x1 = clampX(x1);
  x2 = clampX(x2);
  y1 = clampY(y1);
  y2 = clampY(y2);
  if (colour == Colour::Foreground) {
    forEachLinePoint(x1, y1, x2, y2, [&screen](int x, int y) {
      screen.row(y)[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
    });
  } else {
    forEachLinePoint(x1, y1, x2, y2, [&screen](int x, int y) {
      screen.row(y)[x >> 3] &= static_cast<std::uint8_t>(~(0x80 >> (x & 7)));
    });
  }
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
  for (int y = top; y <= bottom; ++y) {
    std::uint8_t* row = screen.row(y);
    if (firstByte == lastByte) {
      const auto mask = static_cast<std::uint8_t>(firstMask & lastMask);
      row[firstByte] = set ? (row[firstByte] | mask) : (row[firstByte] & ~mask);
      continue;
    }
    row[firstByte] = set ? (row[firstByte] | firstMask) : (row[firstByte] & ~firstMask);
    std::memset(row + firstByte + 1, set ? 0xFF : 0x00, lastByte - firstByte - 1);
    row[lastByte] = set ? (row[lastByte] | lastMask) : (row[lastByte] & ~lastMask);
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
