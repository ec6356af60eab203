#include "platform/drawing.h"

#include <algorithm>
#include <cstring>

#include "platform/shallow_line.h"

namespace korvik {
namespace {

int clampX(int x) {
  return std::clamp(x, 0, kScreenWidth - 1);
}
int clampY(int y) {
  return std::clamp(y, 0, kScreenHeight - 1);
}

// The points of forEachLinePoint, set or cleared straight in the buffer, of a
// line longer across than down that drawShallowLine does not take (its rows
// are long): the pixels of one byte are gathered in a mask and the byte is
// written once. The stepping is forEachLinePoint's own, written out so that
// the row address changes only with the row (a third faster than handing each
// point to a callback); a test holds the two to the same points.
template <bool kSet>
void plotFlatLine(GraphicsScreen& screen, int x1, int y1, int x2, int y2) {
  const int stepX = x2 >= x1 ? 1 : -1;
  const int stepY = y2 >= y1 ? 1 : -1;
  const int lengthX = std::abs(x2 - x1);
  const int lengthY = std::abs(y2 - y1);
  auto apply = [](std::uint8_t* byte, std::uint8_t mask) {
    *byte =
        kSet ? static_cast<std::uint8_t>(*byte | mask) : static_cast<std::uint8_t>(*byte & ~mask);
  };
  int x = x1;
  int y = y1;
  std::uint8_t* row = screen.row(y);
  int byteIndex = x >> 3;
  auto mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
  int error = lengthX / 2;
  for (int step = 0; step < lengthX; ++step) {
    x += stepX;
    error += lengthY;
    const bool nextRow = error >= lengthX;
    if (nextRow || (x >> 3) != byteIndex) {
      apply(row + byteIndex, mask);
      mask = 0;
      byteIndex = x >> 3;
      if (nextRow) {
        error -= lengthX;
        y += stepY;
        row = screen.row(y);
      }
    }
    mask |= static_cast<std::uint8_t>(0x80 >> (x & 7));
  }
  apply(row + byteIndex, mask);
}

}  // namespace

void drawLine(GraphicsScreen& screen, int x1, int y1, int x2, int y2, Colour colour) {
  x1 = clampX(x1);
  x2 = clampX(x2);
  y1 = clampY(y1);
  y2 = clampY(y2);
  const int lengthX = std::abs(x2 - x1);
  const int lengthY = std::abs(y2 - y1);
  if (isShallowLine(lengthX, lengthY)) {
    drawShallowLine(screen, x1, y1, x2, y2, colour);
  } else if (lengthX < lengthY) {
    // One point a row.
    forEachLinePoint(x1, y1, x2, y2, [&](int x, int y) { screen.setPixel(x, y, colour); });
  } else if (colour == Colour::Foreground) {
    plotFlatLine<true>(screen, x1, y1, x2, y2);
  } else {
    plotFlatLine<false>(screen, x1, y1, x2, y2);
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
