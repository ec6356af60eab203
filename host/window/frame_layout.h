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

// Where the 640 x 200 picture goes in an output of this many pixels: a 4:3
// frame, centred, with black bars on the sides or above and below.
PixelRect frameRectFor(ScaleMode mode, int outputWidth, int outputHeight);

// The picture pixel under a point of the output (in output pixels, fractions
// allowed), or nothing for a point in the black bars or outside.
struct PicturePoint {
  int x = 0;
  int y = 0;
};
std::optional<PicturePoint> picturePointAt(const PixelRect& frame, double outputX, double outputY);

// The window size to open with on a screen whose usable area is this large:
// the largest 4:3 frame of a whole number of rows per screen row that leaves
// some room around it, at least one row per screen row.
PixelSize initialWindowSize(int usableWidth, int usableHeight);

}  // namespace korvik
