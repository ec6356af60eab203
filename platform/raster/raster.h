#pragma once

#include <cstdlib>
#include <functional>
#include <optional>

namespace korvik {

// Rasterisers hand out points; only the screen knows bytes.

using PointSink = std::function<void(int x, int y)>;

// The line from (x1, y1) to (x2, y2), both ends included, one point per step
// along the longer axis: the error term starts at half the longer length, the
// shorter length is added at every step, and when it reaches the longer length
// the longer length is taken off and the shorter coordinate moves one step.
// This is the only statement of the rule: drawLine and the tests take their
// points from here. A template, so that the drawing operation's plot is
// inlined and the stepping costs no call per point.
template <class Plot>
void forEachLinePoint(int x1, int y1, int x2, int y2, Plot&& plot) {
  const int stepX = x2 >= x1 ? 1 : -1;
  const int stepY = y2 >= y1 ? 1 : -1;
  const int lengthX = std::abs(x2 - x1);
  const int lengthY = std::abs(y2 - y1);
  int x = x1;
  int y = y1;
  plot(x, y);
  if (lengthX >= lengthY) {
    int error = lengthX / 2;
    for (int step = 0; step < lengthX; ++step) {
      x += stepX;
      error += lengthY;
      if (error >= lengthX) {
        error -= lengthX;
        y += stepY;
      }
      plot(x, y);
    }
  } else {
    int error = lengthY / 2;
    for (int step = 0; step < lengthY; ++step) {
      y += stepY;
      error += lengthX;
      if (error >= lengthY) {
        error -= lengthY;
        x += stepX;
      }
      plot(x, y);
    }
  }
}

// Arc bounds in radians, counter-clockwise on the screen from the rightmost
// point (0.5 pi is the top).
struct Arc {
  double start = 0;
  double end = 0;
};

// Pi to six places, as the arcs of the program's symbols are given; ends
// given with it take the points the exact value would (raster.cpp allows for
// the rounding).
inline constexpr double kPi = 3.141593;

// The two radii of an ellipse drawn with the given radius and aspect (vertical
// radius over horizontal), the scaling factor held to 1/256. Without an aspect
// the screen's own factor 107/256 makes a circle look round.
struct EllipseRadii {
  int horizontal = 0;
  int vertical = 0;
};
EllipseRadii ellipseRadii(int radius, std::optional<double> aspect);

// Outline points of the ellipse around (cx, cy), each point once, restricted
// to the arc when one is given. Points may lie off the screen.
void forEachEllipsePoint(int cx, int cy, EllipseRadii radii, std::optional<Arc> arc,
                         const PointSink& plot);

}  // namespace korvik
