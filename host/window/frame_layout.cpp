/*
 * Works out where the 640 x 200 frame sits in a window or screen, where the status band goes, and
 * which window and screenshot sizes to use. frameRectFor does the layout: EvenRows tries
 * whole-pixel blocks from the tallest down, and Aspect43, or an EvenRows output too small for any
 * block, gets a centred 4:3 frame from aspectFrame. pictureRectFor and initialWindowSize take the
 * status band height off first, and the band's height depends only on the width. All sizes are
 * integer pixels, and the 4:3 helpers round to the nearest pixel.
 */
#include "host/window/frame_layout.h"

#include <algorithm>

#include "host/common/frame_render.h"

namespace korvik {
namespace {

// Room above the window for a title bar, so that the window opened at the
// chosen size is seen whole.
constexpr int kTitleBarRoom = 48;

// The width of a 4:3 frame of this height, to the nearest pixel.
int widthFor(int height) {
  // Height times 8/6 with +3 rounds to nearest, e.g. height 200 gives 1603 / 6 = 267, for an exact
  // 266.67.
  return (height * 8 + 3) / 6;
}
int heightFor(int width) {
  // Width times 6/8 with +4 rounds to nearest, e.g. width 640 gives 3844 / 8 = 480.
  return (width * 6 + 4) / 8;
}

PixelRect centred(int width, int height, int outputWidth, int outputHeight) {
  return PixelRect{(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

// Window columns per screen column for k window rows per screen row: the
// 4:3 width of 200 k rows is 800 k / 3 columns, 640 m.
int evenColumnsFor(int rows) {
  // This is rows * 5 / 12 rounded to nearest. Rows 1 to 3 give at least 1 column, 5 rows give 62 /
  // 24 = 2 columns, and 12 rows give 5 columns.
  return std::max(1, (rows * 10 + 12) / 24);
}

PixelRect aspectFrame(int outputWidth, int outputHeight) {
  // The cross-multiplied integer test avoids division. An output at least 4:3 wide is limited by
  // its height, and a narrower one by its width.
  if (outputWidth * 3 >= outputHeight * 4) {
    return centred(std::min(outputWidth, widthFor(outputHeight)), outputHeight, outputWidth,
                   outputHeight);
  }
  return centred(outputWidth, std::min(outputHeight, heightFor(outputWidth)), outputWidth,
                 outputHeight);
}

}  // namespace

PixelRect frameRectFor(ScaleMode mode, int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return PixelRect{};
  if (mode == ScaleMode::EvenRows) {
    // The search starts from the most rows that fit and steps down until the matching columns also
    // fit the width. An output under 200 rows never enters the loop and falls through to the 4:3
    // frame.
    for (int rows = outputHeight / kFrameHeight; rows > 0; --rows) {
      const int columns = evenColumnsFor(rows);
      if (columns * kFrameWidth <= outputWidth) {
        return centred(columns * kFrameWidth, rows * kFrameHeight, outputWidth, outputHeight);
      }
    }
  }
  return aspectFrame(outputWidth, outputHeight);
}

std::optional<PicturePoint> picturePointAt(const PixelRect& frame, double outputX, double outputY) {
  // An empty frame would divide by zero below, so it maps no point.
  if (frame.width <= 0 || frame.height <= 0) return std::nullopt;
  const double across = (outputX - frame.x) / frame.width;
  const double down = (outputY - frame.y) / frame.height;
  // The range is half-open, so the right and bottom edges fall outside and results stay within
  // 0-639 and 0-199.
  if (across < 0 || across >= 1 || down < 0 || down >= 1) return std::nullopt;
  return PicturePoint{static_cast<int>(across * kFrameWidth),
                      static_cast<int>(down * kFrameHeight)};
}

int statusBandHeight(int outputWidth) {
  // Twelve is 8 font rows plus 2 above and 2 below, scaled by whole 1280-column steps: a width of
  // 2559 gives 12, and 2560 gives 24.
  return 12 * std::max(1, outputWidth / 1280);
}

PixelRect pictureRectFor(ScaleMode mode, int outputWidth, int outputHeight) {
  return frameRectFor(mode, outputWidth, outputHeight - statusBandHeight(outputWidth));
}

PixelRect statusBandFor(int outputWidth, int outputHeight) {
  // The band is clamped to the window's height, so a window shorter than the band gives a band as
  // tall as the window, and a negative height gives a band of 0.
  const int band = std::min(statusBandHeight(outputWidth), std::max(outputHeight, 0));
  return PixelRect{0, outputHeight - band, outputWidth, band};
}

PixelSize initialWindowSize(ScaleMode mode, int usableWidth, int usableHeight) {
  const int height = std::max(usableHeight - kTitleBarRoom, 0);
  if (mode == ScaleMode::EvenRows) {
    // The band for the widest window is the tallest the frame can be given.
    const PixelRect frame = frameRectFor(mode, usableWidth, height - statusBandHeight(usableWidth));
    // A frame that is not a whole multiple means EvenRows fell back to the 4:3 frame for too small
    // a space, so the smallest even window is used instead.
    if (frame.width % kFrameWidth == 0 && frame.height % kFrameHeight == 0) {
      return PixelSize{frame.width, frame.height + statusBandHeight(frame.width)};
    }
    return minimumWindowSize(mode);
  }
  const auto windowHeight = [](int width) { return heightFor(width) + statusBandHeight(width); };
  int columns = 1;
  // The loop adds one screen width of columns at a time while both the wider window and its 4:3
  // height with band still fit.
  while ((columns + 1) * kFrameWidth <= usableWidth &&
         windowHeight((columns + 1) * kFrameWidth) <= height) {
    ++columns;
  }
  return PixelSize{columns * kFrameWidth, windowHeight(columns * kFrameWidth)};
}

PixelSize minimumWindowSize(ScaleMode mode) {
  const int band = statusBandHeight(kFrameWidth);
  if (mode == ScaleMode::EvenRows) return PixelSize{kFrameWidth, kFrameHeight + band};
  return PixelSize{kFrameWidth, heightFor(kFrameWidth) + band};
}

PixelSize screenshotSize(ScaleMode mode) {
  if (mode == ScaleMode::EvenRows) {
    // In a 1280 x 1000 output, 5 rows need evenColumnsFor(5) = 2 columns, and 2 x 640 fits, so the
    // shot is 1280 x 1000.
    const PixelRect frame = frameRectFor(mode, 2 * kFrameWidth, 5 * kFrameHeight);
    return PixelSize{frame.width, frame.height};
  }
  // This gives 1280 x heightFor(1280) = 1280 x 960.
  return PixelSize{2 * kFrameWidth, heightFor(2 * kFrameWidth)};
}

}  // namespace korvik
