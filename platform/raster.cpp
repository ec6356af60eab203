#include "platform/raster.h"

#include <cmath>
#include <set>
#include <utility>

namespace korvik {
namespace {

constexpr int kDefaultAspectFactor = 107;  // of 256: vertical over horizontal on this screen
constexpr double kTwoPi = 6.283185307179586;
// Arc ends are compared with a little slack, so that an end given as 0.5 pi
// with a rounded pi still takes the top point.
constexpr double kArcSlack = 1e-4;

long roundHalfAway(double value) { return std::lround(value); }

// One quadrant of a midpoint ellipse, (dx, dy) with dx, dy >= 0, from the top
// point to the rightmost point.
std::set<std::pair<int, int>> quadrant(int a, int b) {
  std::set<std::pair<int, int>> points;
  if (a == 0 || b == 0) {
    for (int dx = 0; dx <= a; ++dx) points.insert({dx, 0});
    for (int dy = 0; dy <= b; ++dy) points.insert({0, dy});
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
    points.insert({x, y});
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
    points.insert({x, y});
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

bool onArc(int dx, int dy, EllipseRadii radii, const Arc& arc) {
  // Where the point lies along the outline, as the ellipse's own parameter
  // angle: 0 at the rightmost point, counter-clockwise with the screen's y
  // pointing down.
  const double unitX = radii.horizontal == 0 ? 0.0 : static_cast<double>(dx) / radii.horizontal;
  const double unitY = radii.vertical == 0 ? 0.0 : static_cast<double>(-dy) / radii.vertical;
  double angle = std::atan2(unitY, unitX);
  if (angle < 0) angle += kTwoPi;
  const double start = arc.start - kArcSlack;
  const double end = arc.end + kArcSlack;
  if (arc.start <= arc.end) return angle >= start && angle <= end;
  // From the start through angle 0 to the end. The rightmost point sits at
  // angle 0 and also at 2 pi.
  return angle >= start || angle <= end || angle >= kTwoPi - kArcSlack;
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
  std::set<std::pair<int, int>> outline;
  for (const auto& [dx, dy] : quadrant(radii.horizontal, radii.vertical)) {
    outline.insert({dx, dy});
    outline.insert({-dx, dy});
    outline.insert({dx, -dy});
    outline.insert({-dx, -dy});
  }
  for (const auto& [dx, dy] : outline) {
    if (arc && !onArc(dx, dy, radii, *arc)) continue;
    plot(cx + dx, cy + dy);
  }
}

}  // namespace korvik
