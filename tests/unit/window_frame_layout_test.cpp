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
  // pixel; the even mode takes the largest k window rows per screen row whose
  // m = k * 5 / 12 (rounded, at least 1) window columns per column still fit.
  const LayoutCase cases[] = {
      {ScaleMode::Aspect43, 1067, 800, {0, 0, 1067, 800}},
      {ScaleMode::Aspect43, 800, 600, {0, 0, 800, 600}},
      {ScaleMode::Aspect43, 1000, 500, {166, 0, 667, 500}},  // pillarbox
      {ScaleMode::Aspect43, 800, 800, {0, 100, 800, 600}},   // letterbox
      {ScaleMode::Aspect43, 640, 200, {186, 0, 267, 200}},
      {ScaleMode::Aspect43, 1920, 1080, {240, 0, 1440, 1080}},
      {ScaleMode::Aspect43, 1280, 960, {0, 0, 1280, 960}},
      {ScaleMode::Aspect43, 600, 450, {0, 0, 600, 450}},
      // k = 4 would take 2 columns (1280, too wide): k = 3, m = 1.
      {ScaleMode::EvenRows, 1067, 800, {213, 100, 640, 600}},
      {ScaleMode::EvenRows, 1000, 500, {180, 50, 640, 400}},
      {ScaleMode::EvenRows, 1920, 1080, {320, 40, 1280, 1000}},
      {ScaleMode::EvenRows, 800, 800, {80, 100, 640, 600}},
      {ScaleMode::EvenRows, 2560, 1600, {320, 0, 1920, 1600}},
      {ScaleMode::EvenRows, 640, 200, {0, 0, 640, 200}},
      // Too small for one window pixel a screen pixel: the 4:3 frame instead.
      {ScaleMode::EvenRows, 300, 150, {50, 0, 200, 150}},
      {ScaleMode::EvenRows, 600, 400, {33, 0, 533, 400}},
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

TEST(InitialWindowSize, TakesWholeColumnsAndLeavesRoomForTheTitleBar) {
  // 4:3: the largest 640 m x 480 m that fits the width and, with the status
  // band under it (12 pixels, 24 from 2560 columns), the height less 48
  // pixels. Even: the even frame of that area, and the band.
  const struct {
    ScaleMode mode;
    int usableWidth;
    int usableHeight;
    int width;
    int height;
  } cases[] = {
      {ScaleMode::Aspect43, 1280, 1024, 1280, 960 + 12},
      {ScaleMode::Aspect43, 1920, 1050, 1280, 960 + 12},
      {ScaleMode::Aspect43, 2560, 1400, 1280, 960 + 12},
      {ScaleMode::Aspect43, 3840, 2160, 2560, 1920 + 24},
      {ScaleMode::Aspect43, 800, 600, 640, 480 + 12},
      // A screen smaller than one column a column still gets one.
      {ScaleMode::Aspect43, 320, 200, 640, 480 + 12},
      {ScaleMode::EvenRows, 1280, 1024, 1280, 800 + 12},
      // Five rows a row (1000) and the band no longer fit in 1002.
      {ScaleMode::EvenRows, 1920, 1050, 1280, 800 + 12},
      {ScaleMode::EvenRows, 1920, 1080, 1280, 1000 + 12},
      {ScaleMode::EvenRows, 800, 600, 640, 400 + 12},
      {ScaleMode::EvenRows, 320, 200, 640, 200 + 12},
  };
  for (const auto& c : cases) {
    const PixelSize size = initialWindowSize(c.mode, c.usableWidth, c.usableHeight);
    SCOPED_TRACE(::testing::Message() << (c.mode == ScaleMode::EvenRows ? "even " : "aspect ")
                                      << c.usableWidth << "x" << c.usableHeight);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    // The picture then fills the window above the band exactly.
    const PixelRect picture = pictureRectFor(c.mode, size.width, size.height);
    EXPECT_EQ(picture.x, 0);
    EXPECT_EQ(picture.y, 0);
    EXPECT_EQ(picture.width, size.width);
    EXPECT_EQ(picture.height + statusBandHeight(size.width), size.height);
  }
}

TEST(MinimumWindowSize, KeepsAWindowPixelForEveryPicturePixel) {
  EXPECT_EQ(minimumWindowSize(ScaleMode::Aspect43).width, 640);
  EXPECT_EQ(minimumWindowSize(ScaleMode::Aspect43).height, 480 + 12);
  EXPECT_EQ(minimumWindowSize(ScaleMode::EvenRows).width, 640);
  EXPECT_EQ(minimumWindowSize(ScaleMode::EvenRows).height, 200 + 12);
}

TEST(StatusBand, SitsUnderThePictureAcrossTheWholeWindow) {
  const PixelRect band = statusBandFor(1280, 972);
  EXPECT_EQ(band.x, 0);
  EXPECT_EQ(band.y, 960);
  EXPECT_EQ(band.width, 1280);
  EXPECT_EQ(band.height, 12);
  EXPECT_EQ(statusBandHeight(1279), 12);
  EXPECT_EQ(statusBandHeight(2560), 24);
  // A window shorter than the band is all band, and shows no picture.
  EXPECT_EQ(statusBandFor(640, 5).height, 5);
  EXPECT_EQ(pictureRectFor(ScaleMode::Aspect43, 640, 5).width, 0);
}

TEST(ScreenshotSize, IsTwiceAcrossAt43OrWholeBlocks) {
  EXPECT_EQ(screenshotSize(ScaleMode::Aspect43).width, 1280);
  EXPECT_EQ(screenshotSize(ScaleMode::Aspect43).height, 960);
  // Five rows a row, two columns a column.
  EXPECT_EQ(screenshotSize(ScaleMode::EvenRows).width, 1280);
  EXPECT_EQ(screenshotSize(ScaleMode::EvenRows).height, 1000);
}

TEST(ParseScaleMode, KnowsTheTwoWords) {
  EXPECT_EQ(parseScaleMode("aspect"), ScaleMode::Aspect43);
  EXPECT_EQ(parseScaleMode("even"), ScaleMode::EvenRows);
  EXPECT_EQ(parseScaleMode("Even"), std::nullopt);
  EXPECT_EQ(parseScaleMode(""), std::nullopt);
}

}  // namespace
}  // namespace korvik
