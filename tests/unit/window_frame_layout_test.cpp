#include <gtest/gtest.h>

#include "host/window/frame_layout.h"
#include "host/window/window_runner.h"

namespace korvik {
namespace {

struct LayoutCase {
  ScaleMode mode;
  int outputWidth;
  int outputHeight;
  PixelRect expected;
};

TEST(FrameRectFor, KeepsTheFourToThreeShapeCentred) {
  // Widths are 4/3 of the height (or heights 3/4 of the width) to the nearest
  // pixel; even rows take the largest whole number of window rows per screen
  // row whose 4:3 width still fits.
  const LayoutCase cases[] = {
      {ScaleMode::Aspect43, 1067, 800, {0, 0, 1067, 800}},
      {ScaleMode::Aspect43, 800, 600, {0, 0, 800, 600}},
      {ScaleMode::Aspect43, 1000, 500, {166, 0, 667, 500}},  // pillarbox
      {ScaleMode::Aspect43, 800, 800, {0, 100, 800, 600}},   // letterbox
      {ScaleMode::Aspect43, 640, 200, {186, 0, 267, 200}},
      {ScaleMode::Aspect43, 1920, 1080, {240, 0, 1440, 1080}},
      {ScaleMode::EvenRows, 1067, 800, {0, 0, 1067, 800}},
      {ScaleMode::EvenRows, 1000, 500, {233, 50, 533, 400}},
      {ScaleMode::EvenRows, 1920, 1080, {293, 40, 1333, 1000}},
      {ScaleMode::EvenRows, 800, 800, {0, 100, 800, 600}},
      {ScaleMode::EvenRows, 2560, 1600, {213, 0, 2133, 1600}},
      // Too small for one window row a screen row: the exact shape instead.
      {ScaleMode::EvenRows, 300, 150, {50, 0, 200, 150}},
      {ScaleMode::Aspect43, 0, 0, {0, 0, 0, 0}},
  };
  for (const LayoutCase& c : cases) {
    const PixelRect rect = frameRectFor(c.mode, c.outputWidth, c.outputHeight);
    SCOPED_TRACE(::testing::Message() << (c.mode == ScaleMode::EvenRows ? "even " : "aspect ")
                                      << c.outputWidth << "x" << c.outputHeight);
    EXPECT_EQ(rect.x, c.expected.x);
    EXPECT_EQ(rect.y, c.expected.y);
    EXPECT_EQ(rect.width, c.expected.width);
    EXPECT_EQ(rect.height, c.expected.height);
  }
}

TEST(InitialWindowSize, LeavesRoomOnTheScreen) {
  // The largest 200 x k frame within nine tenths of the usable area.
  const struct {
    int usableWidth;
    int usableHeight;
    int width;
    int height;
  } cases[] = {
      {1280, 1024, 1067, 800}, {1920, 1050, 1067, 800}, {2560, 1400, 1600, 1200},
      {800, 600, 533, 400},    {320, 200, 267, 200},
  };
  for (const auto& c : cases) {
    const PixelSize size = initialWindowSize(c.usableWidth, c.usableHeight);
    EXPECT_EQ(size.width, c.width) << c.usableWidth << "x" << c.usableHeight;
    EXPECT_EQ(size.height, c.height) << c.usableWidth << "x" << c.usableHeight;
  }
}

TEST(ParseScaleMode, KnowsTheTwoWords) {
  EXPECT_EQ(parseScaleMode("aspect"), ScaleMode::Aspect43);
  EXPECT_EQ(parseScaleMode("even"), ScaleMode::EvenRows);
  EXPECT_EQ(parseScaleMode("Even"), std::nullopt);
  EXPECT_EQ(parseScaleMode(""), std::nullopt);
}

}  // namespace
}  // namespace korvik
