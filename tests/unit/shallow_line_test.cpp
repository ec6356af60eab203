// Shallow lines are drawn a row at a time from row starts worked out in
// floating point. Each build of that planning must give exactly the points of
// the error-term rule, for every slope it takes, in all four directions, at the
// screen's edges, without touching a neighbouring pixel or the banks' tails.

#include "platform/shallow_line.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/drawing.h"
#include "platform/raster.h"
#include "support/screen_picture.h"

namespace korvik {
namespace {

struct Line {
  int x1, y1, x2, y2;
};

std::string describe(const Line& line) {
  return "(" + std::to_string(line.x1) + "," + std::to_string(line.y1) + ")-(" +
         std::to_string(line.x2) + "," + std::to_string(line.y2) + ")";
}

// Every slope the row drawing takes, for every row count from 2 to 200. The
// slopes take turns at the four directions and at being pushed against the
// left or the right edge, so that runs also end in the last byte of a row.
std::vector<Line> shallowLines() {
  std::vector<Line> lines;
  for (int lengthY = 1; lengthY < kScreenHeight; ++lengthY) {
    const int widest = std::min(kScreenWidth - 1, kMaxShallowRun * lengthY);
    for (int lengthX = lengthY; lengthX <= widest; ++lengthX) {
      const int turn = lengthX + lengthY;
      const int left = turn / 4 % 2 == 0 ? 0 : kScreenWidth - 1 - lengthX;
      const int top = turn / 8 % 2 == 0 ? 0 : kScreenHeight - 1 - lengthY;
      const int right = left + lengthX;
      const int bottom = top + lengthY;
      switch (turn % 4) {
        case 0:
          lines.push_back({left, top, right, bottom});
          break;
        case 1:
          lines.push_back({right, bottom, left, top});
          break;
        case 2:
          lines.push_back({left, bottom, right, top});
          break;
        default:
          lines.push_back({right, top, left, bottom});
          break;
      }
    }
  }
  return lines;
}

// A background of mixed pixels, tails included, that a line must keep.
GraphicsScreen patterned() {
  GraphicsScreen screen;
  for (std::size_t i = 0; i < screen.buffer.size(); ++i) {
    screen.buffer[i] = static_cast<std::uint8_t>(i * 37 + (i >> 7));
  }
  return screen;
}

GraphicsScreen expectedAfter(GraphicsScreen screen, const Line& line, Colour colour) {
  forEachLinePoint(line.x1, line.y1, line.x2, line.y2,
                   [&](int x, int y) { screen.setPixel(x, y, colour); });
  return screen;
}

class ShallowLineBuildTest : public ::testing::TestWithParam<ShallowLineBuild> {
 protected:
  void SetUp() override {
    if (!shallowLineBuildRuns(GetParam())) GTEST_SKIP() << "this processor lacks the build";
  }
};

// The vector builds read and write through computed offsets that the address
// sanitizer cannot follow, and a stray read written back unchanged would not
// show in any pixel. So the screen lies between two pages that may not be
// touched at all: a stray access ends the test.
class FencedScreen {
 public:
  FencedScreen() {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    fence_ = (sizeof(GraphicsScreen) + page - 1) / page * page;
    size_ = fence_ + 2 * page;
    void* region = mmap(nullptr, size_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) return;
    region_ = static_cast<std::uint8_t*>(region);
    // The screen ends exactly where the second fence begins.
    std::uint8_t* start = region_ + page + fence_ - sizeof(GraphicsScreen);
    if (mprotect(region_ + page, fence_, PROT_READ | PROT_WRITE) != 0) return;
    screen_ = new (start) GraphicsScreen;
  }
  ~FencedScreen() {
    if (region_ != nullptr) munmap(region_, size_);
  }
  FencedScreen(const FencedScreen&) = delete;
  FencedScreen& operator=(const FencedScreen&) = delete;

  GraphicsScreen* screen() { return screen_; }

 private:
  std::uint8_t* region_ = nullptr;
  std::size_t fence_ = 0;
  std::size_t size_ = 0;
  GraphicsScreen* screen_ = nullptr;
};

TEST_P(ShallowLineBuildTest, EverySlopeSetsOrClearsExactlyTheRulesPoints) {
  const GraphicsScreen background = patterned();
  const std::vector<Line> lines = shallowLines();
  FencedScreen fenced;
  ASSERT_NE(fenced.screen(), nullptr);
  GraphicsScreen& drawn = *fenced.screen();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    ASSERT_TRUE(isShallowLine(std::abs(line.x2 - line.x1), std::abs(line.y2 - line.y1)))
        << describe(line);
    const Colour colour = i % 3 == 0 ? Colour::Background : Colour::Foreground;
    drawn = background;
    drawShallowLine(drawn, line.x1, line.y1, line.x2, line.y2, colour, GetParam());
    const GraphicsScreen expected = expectedAfter(background, line, colour);
    ASSERT_TRUE(drawn.buffer == expected.buffer)
        << describe(line) << (colour == Colour::Foreground ? " set: " : " cleared: ")
        << testing::describeDifference(expected, drawn);
  }
}

TEST_P(ShallowLineBuildTest, RandomLinesMatchTheRule) {
  std::srand(11);
  const GraphicsScreen background = patterned();
  int drawnLines = 0;
  while (drawnLines < 2000) {
    const Line line{std::rand() % kScreenWidth, std::rand() % kScreenHeight,
                    std::rand() % kScreenWidth, std::rand() % kScreenHeight};
    if (!isShallowLine(std::abs(line.x2 - line.x1), std::abs(line.y2 - line.y1))) continue;
    ++drawnLines;
    GraphicsScreen drawn = background;
    drawShallowLine(drawn, line.x1, line.y1, line.x2, line.y2, Colour::Foreground, GetParam());
    const GraphicsScreen expected = expectedAfter(background, line, Colour::Foreground);
    ASSERT_TRUE(drawn.buffer == expected.buffer)
        << describe(line) << ": " << testing::describeDifference(expected, drawn);
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, ShallowLineBuildTest,
                         ::testing::Values(ShallowLineBuild::Portable, ShallowLineBuild::Avx2,
                                           ShallowLineBuild::Avx512),
                         [](const ::testing::TestParamInfo<ShallowLineBuild>& info) {
                           switch (info.param) {
                             case ShallowLineBuild::Portable:
                               return "Portable";
                             case ShallowLineBuild::Avx2:
                               return "Avx2";
                             case ShallowLineBuild::Avx512:
                               return "Avx512";
                           }
                           return "Unknown";
                         });

TEST(ShallowLine, TakesOnlyShortRowsOfLinesLongerAcrossThanDown) {
  struct Case {
    int lengthX, lengthY;
    bool shallow;
  };
  const Case cases[] = {{9, 1, true},     {10, 1, false}, {639, 71, true},
                        {639, 70, false}, {5, 5, true},   {4, 5, false},
                        {0, 0, false},    {7, 0, false},  {639, 199, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(isShallowLine(c.lengthX, c.lengthY), c.shallow) << c.lengthX << "x" << c.lengthY;
  }
}

TEST(ShallowLine, DrawLineTakesTheRowDrawingForTheBenchmarkDiagonal) {
  // The diagonal corner to corner: 200 rows of 3 or 4 pixels.
  GraphicsScreen screen;
  drawLine(screen, 0, 0, 639, 199);
  testing::ScreenPicture picture(screen);
  EXPECT_EQ(picture.countSet(0, 0, 639, 199), 640);
  EXPECT_EQ(picture.countSet(0, 0, 639, 0), 2);  // the first row holds half a run
  EXPECT_TRUE(picture.pixel(639, 199));
}

}  // namespace
}  // namespace korvik
