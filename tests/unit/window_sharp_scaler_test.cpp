#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/common/frame_render.h"
#include "host/window/frame_layout.h"
#include "host/window/sharp_scaler.h"
#include "host/window/visual_bell.h"

namespace korvik {
namespace {

constexpr int kHalf = kWeightOne / 2;
constexpr int kQuarter = kWeightOne / 4;

TEST(IntegerPrescale, IsTheSmallestWholeEnlargementAtLeastAsLarge) {
  const struct {
    int source;
    int target;
    int prescale;
  } cases[] = {
      {640, 640, 1}, {640, 1280, 2}, {640, 1281, 3}, {200, 960, 5},
      {200, 200, 1}, {640, 600, 1},  {200, 450, 3},  {640, 1707, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(integerPrescale(c.source, c.target), c.prescale) << c.source << " on " << c.target;
  }
}

std::vector<std::pair<int, int>> tapsAt(const AxisSamples& samples, int target) {
  std::vector<std::pair<int, int>> taps;
  for (const AxisTap& tap : samples.tapsOf(target)) taps.emplace_back(tap.source, tap.weight);
  return taps;
}

using TapList = std::vector<std::pair<int, int>>;

TEST(AxisSamples, TakeTheCoveredShareOfEachPixel) {
  // Two pixels on three: each is 1.5 wide; the middle output pixel is half
  // of each.
  const AxisSamples wider(2, 3);
  EXPECT_EQ(tapsAt(wider, 0), (TapList{{0, kWeightOne}}));
  EXPECT_EQ(tapsAt(wider, 1), (TapList{{0, kHalf}, {1, kHalf}}));
  EXPECT_EQ(tapsAt(wider, 2), (TapList{{1, kWeightOne}}));
  // Four on three: each output pixel covers 4/3 of them.
  const AxisSamples narrower(4, 3);
  EXPECT_EQ(tapsAt(narrower, 0), (TapList{{0, 3 * kQuarter}, {1, kQuarter}}));
  EXPECT_EQ(tapsAt(narrower, 1), (TapList{{1, kHalf}, {2, kHalf}}));
  EXPECT_EQ(tapsAt(narrower, 2), (TapList{{2, kQuarter}, {3, 3 * kQuarter}}));
  // A whole scale: every output pixel one source pixel, whole.
  const AxisSamples doubled(640, 1280);
  for (int target = 0; target < 1280; ++target) {
    ASSERT_EQ(tapsAt(doubled, target), (TapList{{target / 2, kWeightOne}})) << target;
  }
}

TEST(AxisSamples, ShowEveryPixelWithWeightsThatAddUp) {
  const struct {
    int source;
    int target;
  } cases[] = {{640, 600}, {640, 1000}, {640, 1067}, {640, 1707}, {200, 450},
               {200, 750}, {200, 960},  {200, 1280}, {640, 640}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.source << " on " << c.target);
    const AxisSamples samples(c.source, c.target);
    std::vector<long long> total(static_cast<std::size_t>(c.source), 0);
    std::vector<int> strongest(static_cast<std::size_t>(c.source), 0);
    for (int target = 0; target < c.target; ++target) {
      int sum = 0;
      for (const AxisTap& tap : samples.tapsOf(target)) {
        sum += tap.weight;
        total[static_cast<std::size_t>(tap.source)] += tap.weight;
        strongest[static_cast<std::size_t>(tap.source)] =
            std::max(strongest[static_cast<std::size_t>(tap.source)], tap.weight);
      }
      ASSERT_EQ(sum, kWeightOne) << "output pixel " << target;
    }
    // Each source pixel shows with its whole area, target / source output
    // pixels (to rounding), and at least half of that area in one pixel
    // (at least half of one pixel when it is larger).
    const double area = static_cast<double>(c.target) / c.source;
    for (int source = 0; source < c.source; ++source) {
      EXPECT_NEAR(total[static_cast<std::size_t>(source)] / double(kWeightOne), area, 0.001)
          << "source pixel " << source;
      EXPECT_GE(strongest[static_cast<std::size_t>(source)],
                static_cast<int>(std::min(area, 1.0) * kWeightOne / 2) - 2)
          << "source pixel " << source;
    }
  }
}

TEST(AxisSamples, KnowWhichOutputPixelsShowASourcePixel) {
  // 200 rows on 960: 4.8 each; row 99 covers [475.2, 480), row 100 [480, 484.8).
  const AxisSamples rows(200, 960);
  EXPECT_EQ(rows.firstTargetOf(99), 475);
  EXPECT_EQ(rows.lastTargetOf(99), 479);
  EXPECT_EQ(rows.firstTargetOf(100), 480);
  EXPECT_EQ(rows.lastTargetOf(100), 484);
  EXPECT_EQ(rows.lastTargetOf(199), 959);
}

// A 640 x 200 picture, black but for a white column 5 and a white row 7.
std::vector<std::uint32_t> crossPicture() {
  std::vector<std::uint32_t> picture(kFramePixels, 0);
  for (int y = 0; y < kFrameHeight; ++y)
    picture[static_cast<std::size_t>(y * kFrameWidth + 5)] = 0xFFFFFF;
  for (int x = 0; x < kFrameWidth; ++x)
    picture[static_cast<std::size_t>(7 * kFrameWidth + x)] = 0xFFFFFF;
  return picture;
}

TEST(SharpScaler, KeepsWholeColumnsWholeAndBlendsOnlyRowEdges) {
  // 1280 x 480: every column two pixels, every row 2.4; row 7 covers output
  // rows [16.8, 19.2): a fifth of row 16, rows 17 and 18, a fifth of row 19.
  SharpScaler scaler(1280, 480);
  const std::vector<std::uint32_t> picture = crossPicture();
  std::vector<std::uint32_t> out(1280 * 480, 0x123456);
  const auto rows = scaler.update(picture, 0, kFrameHeight - 1, out.data(), 1280);
  EXPECT_EQ(rows.first, 0);
  EXPECT_EQ(rows.last, 479);
  const auto at = [&](int x, int y) { return out[static_cast<std::size_t>(y * 1280 + x)]; };
  const struct {
    int x;
    int y;
    std::uint32_t colour;
  } expected[] = {
      {9, 100, 0x000000},  {10, 100, 0xFFFFFF}, {11, 100, 0xFFFFFF}, {12, 100, 0x000000},
      {300, 15, 0x000000}, {300, 16, 0x333333}, {300, 17, 0xFFFFFF}, {300, 18, 0xFFFFFF},
      {300, 19, 0x333333}, {300, 20, 0x000000}, {10, 16, 0xFFFFFF},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(at(e.x, e.y), e.colour) << "at (" << e.x << "," << e.y << ")";
  }
}

TEST(SharpScaler, RedrawsOnlyTheRowsAChangeShowsIn) {
  SharpScaler scaler(1280, 480);
  std::vector<std::uint32_t> picture(kFramePixels, 0);
  std::vector<std::uint32_t> out(1280 * 480, 0);
  scaler.update(picture, 0, kFrameHeight - 1, out.data(), 1280);
  std::fill(out.begin(), out.end(), 0x123456);
  // Row 100 covers output rows [240, 242.4): 240, 241 and part of 242.
  for (int x = 0; x < kFrameWidth; ++x)
    picture[static_cast<std::size_t>(100 * kFrameWidth + x)] = 0xFFFFFF;
  const auto rows = scaler.update(picture, 100, 100, out.data(), 1280);
  EXPECT_EQ(rows.first, 240);
  EXPECT_EQ(rows.last, 242);
  EXPECT_EQ(out[239 * 1280], 0x123456u);
  EXPECT_EQ(out[240 * 1280], 0xFFFFFFu);
  EXPECT_EQ(out[241 * 1280 + 1279], 0xFFFFFFu);
  EXPECT_EQ(out[242 * 1280], 0x666666u);  // two fifths of row 242
  EXPECT_EQ(out[243 * 1280], 0x123456u);
}

// A picture of the adapter's colours in small irregular patches, the same
// every time.
std::vector<std::uint32_t> patchPicture(unsigned seed) {
  std::vector<std::uint32_t> picture(kFramePixels);
  for (std::size_t i = 0; i < picture.size(); ++i) {
    if (i % 3 == 0) seed = seed * 1103515245u + 12345u;
    picture[i] = adapterColour(static_cast<int>((seed >> 16) & 15));
  }
  return picture;
}

// What an output pixel should be: the picture pixels it covers, each in
// proportion to the area covered, worked out in doubles.
std::uint32_t areaAverage(const std::vector<std::uint32_t>& picture, const AxisSamples& columns,
                          const AxisSamples& rows, int x, int y) {
  double channel[3] = {0, 0, 0};
  for (const AxisTap& row : rows.tapsOf(y)) {
    for (const AxisTap& column : columns.tapsOf(x)) {
      const double share = double(row.weight) / kWeightOne * column.weight / kWeightOne;
      const std::uint32_t pixel =
          picture[static_cast<std::size_t>(row.source * kFrameWidth + column.source)];
      for (int c = 0; c < 3; ++c) channel[c] += share * ((pixel >> (16 - 8 * c)) & 0xFF);
    }
  }
  std::uint32_t out = 0;
  for (int c = 0; c < 3; ++c) {
    out |= static_cast<std::uint32_t>(std::lround(channel[c])) << (16 - 8 * c);
  }
  return out;
}

int largestChannelDifference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    largest = std::max(largest, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  }
  return largest;
}

TEST(SharpScaler, EveryWidthAgreesWithTheAreaAverageAndUpdatesInPlace) {
  // Whole enlargements (one, two, three times), enlargements by a fraction,
  // and shrinking, across and down.
  const struct {
    int width;
    int height;
  } sizes[] = {{640, 200},  {1280, 960}, {1920, 1080}, {1333, 1000},
               {1000, 750}, {700, 450},  {600, 450},   {320, 150}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    const AxisSamples columns(kFrameWidth, size.width);
    const AxisSamples rows(kFrameHeight, size.height);
    std::vector<std::uint32_t> picture = patchPicture(7);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(size.width) * size.height);
    SharpScaler scaler(size.width, size.height);
    scaler.update(picture, 0, kFrameHeight - 1, out.data(), size.width);
    int worst = 0;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        worst = std::max(worst,
                         largestChannelDifference(out[static_cast<std::size_t>(y) * size.width + x],
                                                  areaAverage(picture, columns, rows, x, y)));
      }
    }
    // Shares are rounded to 256ths, across and then down.
    EXPECT_LE(worst, 2);

    // Rows 50 to 60 changed: the result is what a scaler given the new
    // picture whole makes.
    const std::vector<std::uint32_t> other = patchPicture(99);
    std::copy(other.begin() + 50 * kFrameWidth, other.begin() + 61 * kFrameWidth,
              picture.begin() + 50 * kFrameWidth);
    scaler.update(picture, 50, 60, out.data(), size.width);
    std::vector<std::uint32_t> fresh(out.size());
    SharpScaler(size.width, size.height)
        .update(picture, 0, kFrameHeight - 1, fresh.data(), size.width);
    EXPECT_TRUE(out == fresh);
  }
}

// In a 700 x 500 window the picture is 667 x 500: each picture column covers
// 667/640 of a window column, so a one-pixel line falls across two window
// columns (a half and a bit more each). Their brightness adds up to the
// line's full brightness, times that share, never less: no line dims in sum.
TEST(SharpScaler, AOnePixelLineKeepsItsFullBrightnessInSum) {
  const PixelRect frame = frameRectFor(ScaleMode::Aspect43, 700, 500);
  ASSERT_EQ(frame.width, 667);
  SharpScaler scaler(frame.width, frame.height);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(frame.width) * frame.height, 0);
  for (const int column : {0, 100, 333, 500, 639}) {
    std::vector<std::uint32_t> picture(kFramePixels, 0x000000);
    for (int y = 0; y < kFrameHeight; ++y) picture[y * kFrameWidth + column] = 0xFFFFFF;
    scaler.update(picture, 0, kFrameHeight - 1, out.data(), frame.width);
    const int row = frame.height / 2;
    int sum = 0;
    int lit = 0;
    for (int x = 0; x < frame.width; ++x) {
      const int grey =
          static_cast<int>(out[static_cast<std::size_t>(row) * frame.width + x] & 0xFF);
      sum += grey;
      lit += grey > 0 ? 1 : 0;
    }
    EXPECT_GE(sum, 255) << "column " << column;
    EXPECT_LE(sum, 255 * 667 / 640 + 2) << "column " << column;
    EXPECT_LE(lit, 2) << "column " << column;
  }
}

TEST(VisualBell, FlashesForTheToneAndAtLeastTheShortestTime) {
  VisualBell bell;
  EXPECT_FALSE(bell.litAt(1.0));
  // One clock tick (about 0.055 s): lit for the shortest flash, 0.1 s.
  bell.ring(1.0, 0.055);
  EXPECT_TRUE(bell.litAt(1.0));
  EXPECT_TRUE(bell.litAt(1.099));
  EXPECT_FALSE(bell.litAt(1.1));
  EXPECT_DOUBLE_EQ(*bell.offAt(1.05), 1.1);
  EXPECT_EQ(bell.offAt(1.2), std::nullopt);
}

TEST(VisualBell, MakesOneFlashOfTonesThatFollowOneAnother) {
  VisualBell bell;
  // The refusal: three ticks one after another.
  bell.ring(2.0, 0.055);
  bell.ring(2.055, 0.055);
  bell.ring(2.11, 0.055);
  EXPECT_TRUE(bell.litAt(2.16));
  EXPECT_DOUBLE_EQ(*bell.offAt(2.16), 2.165);
  // A long tone silenced early ends the flash then, not before its shortest.
  VisualBell longTone;
  longTone.ring(3.0, 5.0);
  longTone.silence(3.02);
  EXPECT_TRUE(longTone.litAt(3.09));
  EXPECT_FALSE(longTone.litAt(3.1));
  longTone.ring(4.0, 5.0);
  longTone.silence(4.5);
  EXPECT_FALSE(longTone.litAt(4.5));
}

TEST(VisualBell, BorderGrowsWithTheWindow) {
  EXPECT_EQ(bellBorderWidth(1280, 960), 12);
  EXPECT_EQ(bellBorderWidth(640, 480), 6);
  EXPECT_EQ(bellBorderWidth(300, 200), 4);
  EXPECT_EQ(bellBorderWidth(3840, 2160), 27);
}

}  // namespace
}  // namespace korvik
