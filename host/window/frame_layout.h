#pragma once

#include <optional>

#include "host/window/window_runner.h"

namespace korvik {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct PixelSize {
  int width = 0;
  int height = 0;
};

// Where the 640 x 200 picture goes in an output of this many pixels, centred
// between black bars. Aspect43: a 4:3 frame as large as fits. EvenRows: every
// screen pixel a block of whole output pixels, k rows by m columns, the shape
// near 4:3 (m is k * 5 / 12 rounded, at least 1), as large as fits; an output
// too small for one pixel per screen pixel gets the 4:3 frame instead.
PixelRect frameRectFor(ScaleMode mode, int outputWidth, int outputHeight);

// The picture pixel under a point of the output (in output pixels, fractions
// allowed), or nothing for a point in the black bars or outside.
struct PicturePoint {
  int x = 0;
  int y = 0;
};
std::optional<PicturePoint> picturePointAt(const PixelRect& frame, double outputX, double outputY);

// The band under the picture that holds the status line: one row of the
// program's 8 x 8 font with two font pixels of room above and below, each
// font pixel a square of window pixels, one for every 1280 window columns.
int statusBandHeight(int outputWidth);

// Where the picture goes in a window of this many pixels: the frame laid out
// in what the status band leaves above it.
PixelRect pictureRectFor(ScaleMode mode, int outputWidth, int outputHeight);
// The status band of a window of this many pixels: its whole width, at the
// bottom.
PixelRect statusBandFor(int outputWidth, int outputHeight);

// The window size to open with on a screen whose usable area is this large:
// the largest frame of a whole number of window columns per screen column
// that fits with the status band under it, with room left above it for the
// window's title bar; at least one column per screen column.
PixelSize initialWindowSize(ScaleMode mode, int usableWidth, int usableHeight);

// The smallest window that still has one window pixel for every picture
// pixel of its frame, and its status band.
PixelSize minimumWindowSize(ScaleMode mode);

// The size of an F12 screenshot: twice across and 4:3 (rows made as the
// window makes them), or the pixel-exact frame of the even mode.
PixelSize screenshotSize(ScaleMode mode);

}  // namespace korvik
