// Arcs of ellipses: which outline points an arc keeps. The ends are worked
// out by hand from the outline's length, not from the drawing code.

#include <gtest/gtest.h>

#include "platform/raster/drawing.h"
#include "support/screen_picture.h"

namespace korvik {
namespace {

using testing::ScreenPicture;

TEST(EllipseArc, EndsAreFractionsOfTheOutlineNotAngles) {
  // A flat ellipse, 300 across and 75 down (aspect 1/4 is 64/256). The arc
  // from 0 to pi/4 is the first eighth of the outline's length, which ends
  // near (160, -63) from the centre. At parameter angle pi/4 the outline is
  // only at (212, -53), so an arc cut by angle would stop well short of the
  // outline point (180, -60).
  GraphicsScreen screen;
  drawEllipse(screen, 320, 100, 300, {.arc = Arc{0, 0.25 * kPi}, .aspect = 0.25});
  ScreenPicture picture(screen);
  EXPECT_TRUE(picture.pixel(620, 100));              // angle 0, the rightmost point
  EXPECT_GT(picture.countSet(498, 38, 502, 42), 0);  // around (180, -60)
  EXPECT_EQ(picture.countSet(0, 0, 470, 199), 0);    // nothing left of dx 150
  EXPECT_EQ(picture.countSet(0, 101, 639, 199), 0);  // nothing below the centre row
}

TEST(EllipseArc, QuarterPointsFallOnQuarterFractions) {
  // Whatever the flattening, the top, leftmost and bottom points are a
  // quarter, a half and three quarters of the way round: the arc from pi/2
  // to 3pi/2 is the whole left half, both ends included, and nothing more.
  GraphicsScreen screen;
  drawEllipse(screen, 320, 100, 300, {.arc = Arc{0.5 * kPi, 1.5 * kPi}, .aspect = 0.25});
  ScreenPicture picture(screen);
  EXPECT_TRUE(picture.pixel(320, 25));   // top
  EXPECT_TRUE(picture.pixel(20, 100));   // leftmost
  EXPECT_TRUE(picture.pixel(320, 175));  // bottom
  EXPECT_EQ(picture.countSet(321, 0, 639, 199), 0);
}

}  // namespace
}  // namespace korvik
