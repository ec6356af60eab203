#include "platform/raster/raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace korvik {
namespace {

constexpr int kDefaultAspectFactor = 107;  // of 256: vertical over horizontal on this screen
constexpr double kTwoPi = 2 * std::numbers::pi;
// Arc ends are compared with a little slack (as a fraction of the outline), so
// that an end given as 0.5 pi with a rounded pi still takes the top point.
constexpr double kArcSlack = 2e-5;
constexpr double kQuarterTurn = kTwoPi / 4;

long roundHalfAway(double value) {
  return std::lround(value);
}

using Offset = std::pair<int, int>;  // (dx, dy) from the centre

// One quadrant of a midpoint ellipse, (dx, dy) with dx, dy >= 0, from the top
// point to the rightmost point, each point once: the first part of the walk
// moves x on every step and the second moves y on every step, so no point
// comes twice.
std::vector<Offset> quadrant(int a, int b) {
  std::vector<Offset> points;
  if (a == 0 || b == 0) {
    for (int dx = 0; dx <= a; ++dx) points.push_back({dx, 0});
    for (int dy = 1; dy <= b; ++dy) points.push_back({0, dy});
    return points;
  }
  const double a2 = static_cast<double>(a) * a;
  const double b2 = static_cast<double>(b) * b;
  int x = 0;
  int y = b;
  double d1 = b2 - a2 * b + 0.25 * a2;
  double gradientX = 0;
  double gradientY = 2 * a2 * y;
  while (gradientX < gradientY) {
    points.push_back({x, y});
    ++x;
    gradientX += 2 * b2;
    if (d1 < 0) {
      d1 += gradientX + b2;
    } else {
      --y;
      gradientY -= 2 * a2;
      d1 += gradientX - gradientY + b2;
    }
  }
  double d2 = b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1.0) * (y - 1.0) - a2 * b2;
  while (y >= 0) {
    points.push_back({x, y});
    --y;
    gradientY -= 2 * a2;
    if (d2 > 0) {
      d2 += a2 - gradientY;
    } else {
      ++x;
      gradientX += 2 * b2;
      d2 += gradientX - gradientY + a2;
    }
  }
  return points;
}

// Length of the ellipse's outline from its rightmost point to the point of
// parameter angle t (0 <= t <= pi/2), by Simpson's rule. The integrand is
// smooth, so a fixed number of steps is plenty for outlines of this screen.
double outlineLengthTo(double t, EllipseRadii radii) {
  constexpr int kSteps = 64;
  const double a = radii.horizontal;
  const double b = radii.vertical;
  const auto speed = [&](double u) {
    const double s = std::sin(u);
    const double c = std::cos(u);
    return std::sqrt(a * a * s * s + b * b * c * c);
  };
  const double h = t / kSteps;
  double sum = speed(0) + speed(t);
  for (int i = 1; i < kSteps; ++i) sum += (i % 2 == 1 ? 4 : 2) * speed(i * h);
  return sum * h / 3;
}

// Where an outline point lies along the outline, as a fraction of the whole
// outline counted counter-clockwise from the rightmost point: the top is 1/4,
// the leftmost point 1/2, the bottom 3/4. On a flattened ellipse this is not
// its angle: the steep ends are short and the flat sides long.
// `quarter` is the length of a quarter of the outline, worked out once per
// ellipse.
double placeAlongOutline(int dx, int dy, EllipseRadii radii, double quarter) {
  const double unitX = radii.horizontal == 0 ? 0.0 : static_cast<double>(dx) / radii.horizontal;
  const double unitY = radii.vertical == 0 ? 0.0 : static_cast<double>(-dy) / radii.vertical;
  double angle = std::atan2(unitY, unitX);
  if (angle < 0) angle += kTwoPi;
  // A flat ellipse is a line traced there and back; its angle is all there is.
  if (radii.horizontal == 0 || radii.vertical == 0) return angle / kTwoPi;
  // The four quarters mirror each other, so the top, leftmost and bottom
  // points fall exactly on 1/4, 1/2 and 3/4.
  double length = 0;
  if (angle <= kQuarterTurn) {
    length = outlineLengthTo(angle, radii);
  } else if (angle <= 2 * kQuarterTurn) {
    length = 2 * quarter - outlineLengthTo(2 * kQuarterTurn - angle, radii);
  } else if (angle <= 3 * kQuarterTurn) {
    length = 2 * quarter + outlineLengthTo(angle - 2 * kQuarterTurn, radii);
  } else {
    length = 4 * quarter - outlineLengthTo(kTwoPi - angle, radii);
  }
  return length / (4 * quarter);
}

bool onArc(int dx, int dy, EllipseRadii radii, double quarter, const Arc& arc) {
  const double place = placeAlongOutline(dx, dy, radii, quarter);
  const double start = arc.start / kTwoPi - kArcSlack;
  const double end = arc.end / kTwoPi + kArcSlack;
  if (arc.start <= arc.end) return place >= start && place <= end;
  // From the start through angle 0 to the end. The rightmost point sits at
  // place 0 and also at 1.
  return place >= start || place <= end || place >= 1 - kArcSlack;
}

}  // namespace

EllipseRadii ellipseRadii(int radius, std::optional<double> aspect) {
  if (!aspect) {
    return {radius, static_cast<int>(roundHalfAway(radius * kDefaultAspectFactor / 256.0))};
  }
  if (*aspect < 1) {
    const long factor = roundHalfAway(*aspect * 256);
    return {radius, static_cast<int>(roundHalfAway(radius * factor / 256.0))};
  }
  const long factor = roundHalfAway(256 / *aspect);
  return {static_cast<int>(roundHalfAway(radius * factor / 256.0)), radius};
}

void forEachEllipsePoint(int cx, int cy, EllipseRadii radii, std::optional<Arc> arc,
                         const PointSink& plot) {
  // The quadrant mirrored into the other three; a point on an axis is its own
  // mirror across that axis and is taken once. Sorted once, so the points come
  // in the same order for every arc: left to right, each column top down.
  const std::vector<Offset> quarter = quadrant(radii.horizontal, radii.vertical);
  std::vector<Offset> outline;
  outline.reserve(4 * quarter.size());
  for (const auto& [dx, dy] : quarter) {
    outline.push_back({dx, dy});
    if (dx != 0) outline.push_back({-dx, dy});
    if (dy != 0) outline.push_back({dx, -dy});
    if (dx != 0 && dy != 0) outline.push_back({-dx, -dy});
  }
  std::sort(outline.begin(), outline.end());
  const double quarterLength = arc ? outlineLengthTo(kQuarterTurn, radii) : 0;
  for (const auto& [dx, dy] : outline) {
    if (arc && !onArc(dx, dy, radii, quarterLength, *arc)) continue;
    plot(cx + dx, cy + dy);
  }
}

}  // namespace korvik
