// The raster core: byte layout, lines, boxes and their clamping, ellipses,
// flood fill, capture and stamp. Expected pixels are worked out from the
// drawing rules by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "platform/raster/drawing.h"
#include "platform/raster/service_error.h"
#include "platform/raster/stamp_image.h"
#include "support/screen_picture.h"

namespace korvik {
namespace {

using testing::ScreenPicture;

struct PixelByte {
  int x, y, byte, bit;
};

// Each expected byte follows byte = (y odd ? 8192 : 0) + (y / 2) * 80 + x / 8, with bit 7 - x % 8.
// For (639,199) that is 8192 + 99 * 80 + 79 = 16191, bit 0. Scanning every byte also proves that
// no other byte was touched.
TEST(GraphicsScreen, PixelsLieInTheInterleavedBanks) {
  const PixelByte cases[] = {
      {0, 0, 0, 7},  {639, 199, 16191, 0},        {8, 1, 8193, 7},
      {7, 2, 80, 0}, {320, 3, 8192 + 80 + 40, 7},
  };
  for (const PixelByte& c : cases) {
    GraphicsScreen screen;
    screen.setPixel(c.x, c.y, Colour::Foreground);
    for (int i = 0; i < kBufferBytes; ++i) {
      const int expected = i == c.byte ? (1 << c.bit) : 0;
      ASSERT_EQ(screen.buffer[i], expected) << "pixel (" << c.x << "," << c.y << ") byte " << i;
    }
  }
}

// A line has one point per step along its longer side: 16 steps across plus the start gives 17
// points, and the picture shows all of them.
TEST(DrawLine, FollowsTheErrorTermFromTheFirstPoint) {
  GraphicsScreen screen;
  drawLine(screen, 0, 0, 16, 8);
  // Error starts at 8; adding 8 each step reaches 16 on every second step,
  // starting with the first.
  EXPECT_EQ(ScreenPicture(screen).rows(0, 0, 16, 8),
            "#................\n"
            ".##..............\n"
            "...##............\n"
            ".....##..........\n"
            ".......##........\n"
            ".........##......\n"
            "...........##....\n"
            ".............##..\n"
            "...............##\n");
}

TEST(DrawLine, DirectionDecidesWhereTheErrorTermSteps) {
  // Worked out by hand from the rule: the error term starts at half the
  // longer length, so the end a line starts from decides which rows or
  // columns get the odd point.
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    int right, bottom;  // of the picture compared, from (0, 0)
    const char* rows;
  } cases[] = {
      // The first test's line drawn back: the lone point moves to the far end.
      {"up and left", 16, 8, 0, 0, 16, 8,
       "##...............\n"
       "..##.............\n"
       "....##...........\n"
       "......##.........\n"
       "........##.......\n"
       "..........##.....\n"
       "............##...\n"
       "..............##.\n"
       "................#\n"},
      // Steep: one point a row, the error term gaining 3 of 8 a step from 4.
      {"steep", 0, 0, 3, 8, 3, 8,
       "#...\n"
       "#...\n"
       ".#..\n"
       ".#..\n"
       "..#.\n"
       "..#.\n"
       "..#.\n"
       "...#\n"
       "...#\n"},
      // Up and right: the top row's run crosses from one byte into the next.
      {"across a byte", 2, 1, 12, 0, 12, 1,
       ".......######\n"
       "..#####......\n"},
  };
  // The second check compares the whole screen's count with the count inside the compared
  // rectangle, so no stray point can fall outside the picture.
  for (const Case& c : cases) {
    GraphicsScreen screen;
    drawLine(screen, c.x1, c.y1, c.x2, c.y2);
    ScreenPicture picture(screen);
    EXPECT_EQ(picture.rows(0, 0, c.right, c.bottom), c.rows) << c.name;
    EXPECT_EQ(picture.countSet(0, 0, 639, 199), picture.countSet(0, 0, c.right, c.bottom))
        << c.name;
  }
}

TEST(DrawLine, KeepsEveryOtherPixelAndTheBanksTails) {
  // Lines in every direction, against the screen's edges and across both
  // banks, drawn over a background of mixed pixels: only the rule's points
  // change, and the bytes that belong to no row stay as they were.
  struct Line {
    int x1, y1, x2, y2;
  } lines[] = {
      {0, 0, 639, 199},   {639, 199, 0, 0},   {0, 199, 639, 0},     {639, 0, 0, 199},
      {632, 3, 639, 198}, {0, 198, 7, 1},     {0, 100, 639, 100},   {639, 1, 0, 1},
      {5, 0, 5, 199},     {638, 199, 639, 0}, {300, 150, 340, 140}, {7, 7, 8, 8},
  };
  // The pattern gives every byte, the unused tail bytes included, a mix of set and clear bits. A
  // write to any wrong byte or bit then shows up against the copy.
  GraphicsScreen background;
  for (std::size_t i = 0; i < background.buffer.size(); ++i) {
    background.buffer[i] = static_cast<std::uint8_t>(i * 37 + (i >> 7));
  }
  // Each line is drawn in both colours. The expected screen is built one setPixel at a time from
  // forEachLinePoint, so the row-at-a-time drawing is held to the rule's own points.
  for (const Line& line : lines) {
    for (Colour colour : {Colour::Foreground, Colour::Background}) {
      GraphicsScreen expected = background;
      forEachLinePoint(line.x1, line.y1, line.x2, line.y2,
                       [&](int x, int y) { expected.setPixel(x, y, colour); });
      GraphicsScreen drawn = background;
      drawLine(drawn, line.x1, line.y1, line.x2, line.y2, colour);
      // describeDifference looks only at the pixels, while the buffer comparison below also covers
      // bytes 8000 to 8191 and 16192 to 16383, which belong to no row.
      ASSERT_EQ(testing::describeDifference(expected, drawn), "identical")
          << "(" << line.x1 << "," << line.y1 << ")-(" << line.x2 << "," << line.y2 << ")";
      EXPECT_EQ(drawn.buffer, expected.buffer) << "a tail byte changed";
    }
  }
}

// The count is the longer side plus one. For (10,3)-(2,7) the x span is 8, so 9 points; for
// (0,0)-(639,199) it is 640. Both ends are always set.
TEST(DrawLine, CountsAndEnds) {
  struct Case {
    int x1, y1, x2, y2, pixels;
  } cases[] = {{0, 0, 16, 8, 17},
               {5, 5, 5, 5, 1},
               {10, 3, 2, 7, 9},
               {0, 0, 639, 199, 640},
               {4, 90, 4, 0, 91}};
  for (const Case& c : cases) {
    GraphicsScreen screen;
    drawLine(screen, c.x1, c.y1, c.x2, c.y2);
    ScreenPicture picture(screen);
    EXPECT_EQ(picture.countSet(0, 0, 639, 199), c.pixels) << c.x1 << "," << c.y1;
    EXPECT_TRUE(picture.pixel(c.x1, c.y1));
    EXPECT_TRUE(picture.pixel(c.x2, c.y2));
  }
}

TEST(DrawLine, SetsExactlyThePointsOfTheErrorTermRule) {
  // The drawing works a row at a time; its pixels must be the points the
  // rule gives, one by one, for lines in every direction and slope.
  std::srand(7);
  // A fixed seed keeps the 400 lines the same on every run. Every fourth line has an x span of at
  // most 4 and every fifth a y span of at most 1, so steep and nearly flat lines are covered.
  for (int i = 0; i < 400; ++i) {
    const int x1 = std::rand() % 640, y1 = std::rand() % 200;
    const int x2 = i % 4 == 0 ? x1 + std::rand() % 9 - 4 : std::rand() % 640;
    const int y2 = i % 5 == 0 ? y1 + std::rand() % 3 - 1 : std::rand() % 200;
    // Only the second end can leave the screen, through the short-span offsets; such lines are
    // skipped, because off-screen ends are moved rather than cut.
    if (!GraphicsScreen::onScreen(x2, y2)) continue;
    GraphicsScreen expected;
    forEachLinePoint(x1, y1, x2, y2,
                     [&](int x, int y) { expected.setPixel(x, y, Colour::Foreground); });
    GraphicsScreen drawn;
    drawLine(drawn, x1, y1, x2, y2);
    ASSERT_EQ(testing::describeDifference(expected, drawn), "identical")
        << "(" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")";
    // Erasing the same line from a full screen must clear exactly the rule's points: the set count
    // is 128000 minus the number of points in the expected line.
    fillBox(drawn, 0, 0, 639, 199, Colour::Foreground);
    drawLine(drawn, x1, y1, x2, y2, Colour::Background);
    ASSERT_EQ(ScreenPicture(drawn).countSet(0, 0, 639, 199),
              640 * 200 - ScreenPicture(expected).countSet(0, 0, 639, 199));
  }
}

// Ends are clamped to the screen, not clipped. (-20,5)-(700,5) becomes the full row of 640 points.
// (630,0)-(650,10) becomes (630,0)-(639,10), whose longer side of 10 gives 11 points.
TEST(DrawLine, PointsOffTheScreenAreMovedOntoItNotCut) {
  GraphicsScreen screen;
  drawLine(screen, -20, 5, 700, 5);
  EXPECT_EQ(ScreenPicture(screen).countSet(0, 0, 639, 199), 640);
  GraphicsScreen bent;
  drawLine(bent, 630, 0, 650, 10);  // becomes (630,0)-(639,10)
  EXPECT_TRUE(ScreenPicture(bent).pixel(639, 10));
  EXPECT_EQ(ScreenPicture(bent).countSet(0, 0, 639, 199), 11);
}

// Drawing in Background clears the 21 pixels of row 10 and leaves row 9 of the filled box whole.
TEST(DrawLine, ColourZeroErases) {
  GraphicsScreen screen;
  fillBox(screen, 0, 0, 20, 20, Colour::Foreground);
  drawLine(screen, 0, 10, 20, 10, Colour::Background);
  ScreenPicture picture(screen);
  EXPECT_EQ(picture.countSet(0, 10, 20, 10), 0);
  EXPECT_EQ(picture.countSet(0, 9, 20, 9), 21);
}

// (535,-1)-(645,39) clamps to (535,0)-(639,39). Column 534 keeps its 40 pixels, and row 40 keeps
// the 105 pixels from 535 to 639.
TEST(FillBox, ClampsEachCorner) {
  GraphicsScreen screen;
  fillBox(screen, 0, 0, 639, 199, Colour::Foreground);
  fillBox(screen, 535, -1, 645, 39, Colour::Background);
  ScreenPicture picture(screen);
  EXPECT_EQ(picture.countSet(535, 0, 639, 39), 0);
  EXPECT_EQ(picture.countSet(534, 0, 534, 39), 40);
  EXPECT_EQ(picture.countSet(535, 40, 639, 40), 105);
}

// All four ways of naming opposite corners must give the same fill and the same outline. The
// filled box is 68 columns (3 to 70) by 17 rows (5 to 21).
TEST(FillBox, AnyTwoOppositeCornersGiveTheSameResult) {
  const int corners[][4] = {{3, 5, 70, 21}, {70, 21, 3, 5}, {3, 21, 70, 5}, {70, 5, 3, 21}};
  GraphicsScreen first;
  fillBox(first, 3, 5, 70, 21, Colour::Foreground);
  for (const auto& c : corners) {
    GraphicsScreen screen;
    fillBox(screen, c[0], c[1], c[2], c[3], Colour::Foreground);
    EXPECT_EQ(screen.buffer, first.buffer);
    GraphicsScreen box;
    drawBox(box, c[0], c[1], c[2], c[3]);
    GraphicsScreen reference;
    drawBox(reference, 3, 5, 70, 21);
    EXPECT_EQ(box.buffer, reference.buffer);
  }
  EXPECT_EQ(ScreenPicture(first).countSet(0, 0, 639, 199), 68 * 17);
}

// Each bank holds 100 rows of 80 bytes, that is 8000 bytes, so bytes 8000 to 8191 and 16192 to
// 16383 lie outside every row. A box clamped to the whole screen must fill every pixel and still
// leave those bytes at 0.
TEST(FillBox, NeverTouchesTheTailsOutsideTheRows) {
  GraphicsScreen screen;
  fillBox(screen, -5, -5, 900, 900, Colour::Foreground);
  for (int i = 8000; i < 8192; ++i) ASSERT_EQ(screen.buffer[i], 0) << i;
  for (int i = 16192; i < 16384; ++i) ASSERT_EQ(screen.buffer[i], 0) << i;
  EXPECT_EQ(ScreenPicture(screen).countSet(0, 0, 639, 199), 640 * 200);
}

// Both corners are inclusive: columns 2 to 6 and rows 1 to 4 form the outline.
TEST(DrawBox, OutlinesWithCorners) {
  GraphicsScreen screen;
  drawBox(screen, 2, 1, 6, 4);
  EXPECT_EQ(ScreenPicture(screen).rows(0, 0, 8, 5),
            ".........\n"
            "..#####..\n"
            "..#...#..\n"
            "..#...#..\n"
            "..#####..\n"
            ".........\n");
}

// The centre, the radius and an optional aspect, with the expected bounding box of the outline,
// ends included.
struct EllipseCase {
  int cx, cy, radius;
  std::optional<double> aspect;
  int left, right, top, bottom;
};

// Each outline must stay inside its box, touch all four sides, pass through the centre column at
// top and bottom, and leave the centre clear. Aspect 0.5 with radius 20 keeps 20 across and halves
// the height to 10, giving 80 to 120 and 90 to 110. The default aspect with radius 39 gives about
// 16 up and down, which is rows 4 to 36.
TEST(DrawEllipse, RadiiFollowTheAspect) {
  const EllipseCase cases[] = {
      {104, 20, 16, 2.0, 96, 112, 4, 36},          // aspect 2: 16 up and down, 8 across
      {64, 20, 39, std::nullopt, 25, 103, 4, 36},  // the screen's own 107/256
      {58, 50, 13, std::nullopt, 45, 71, 45, 55}, {32, 90, 6, 2.0, 29, 35, 84, 96},
      {100, 100, 20, 0.5, 80, 120, 90, 110},
  };
  for (const EllipseCase& c : cases) {
    GraphicsScreen screen;
    EllipseOptions options;
    options.aspect = c.aspect;
    drawEllipse(screen, c.cx, c.cy, c.radius, options);
    ScreenPicture picture(screen);
    EXPECT_EQ(picture.countSet(0, 0, 639, 199), picture.countSet(c.left, c.top, c.right, c.bottom))
        << "outline outside its box, centre " << c.cx << "," << c.cy;
    EXPECT_GT(picture.countSet(c.left, 0, c.left, 199), 0) << c.cx;
    EXPECT_GT(picture.countSet(c.right, 0, c.right, 199), 0) << c.cx;
    EXPECT_GT(picture.countSet(0, c.top, 639, c.top), 0) << c.cx;
    EXPECT_GT(picture.countSet(0, c.bottom, 639, c.bottom), 0) << c.cx;
    EXPECT_TRUE(picture.pixel(c.cx, c.top));
    EXPECT_TRUE(picture.pixel(c.cx, c.bottom));
    EXPECT_FALSE(picture.pixel(c.cx, c.cy));
  }
}

// With aspect 2 the radius 16 is vertical and the horizontal radius is 8. The left half therefore
// runs from (25,4) through (17,20) to (25,36), and both ends are kept on the centre column.
TEST(DrawEllipse, LeftHalfArcKeepsTopAndBottomPoints) {
  GraphicsScreen screen;
  drawEllipse(screen, 25, 20, 16, {.arc = Arc{0.5 * kPi, 1.5 * kPi}, .aspect = 2.0});
  ScreenPicture picture(screen);
  EXPECT_TRUE(picture.pixel(25, 4));
  EXPECT_TRUE(picture.pixel(25, 36));
  EXPECT_TRUE(picture.pixel(17, 20));
  EXPECT_EQ(picture.countSet(26, 0, 639, 199), 0);
  EXPECT_EQ(picture.countSet(17, 4, 25, 36), picture.countSet(0, 0, 639, 199));
}

// When the start angle is greater than the end, the arc runs on through angle 0. Here that is the
// right half: its ends on the centre column are kept, and nothing lies left of x 100.
TEST(DrawEllipse, ArcThroughAngleZeroWhenStartIsAfterEnd) {
  GraphicsScreen screen;
  drawEllipse(screen, 100, 100, 20, {.arc = Arc{1.5 * kPi, 0.5 * kPi}, .aspect = 1.0});
  ScreenPicture picture(screen);
  EXPECT_TRUE(picture.pixel(120, 100));
  EXPECT_TRUE(picture.pixel(100, 80));
  EXPECT_TRUE(picture.pixel(100, 120));
  EXPECT_EQ(picture.countSet(0, 0, 99, 199), 0);
}

TEST(DrawEllipse, OutlinePointsComeOnceEach) {
  // The outline is one quadrant mirrored; points on an axis must not be
  // handed out twice. Counts worked out by hand for the small cases.
  struct Case {
    int radius;
    std::optional<double> aspect;
    int points;  // -1: only checked for repeats and symmetry
  } cases[] = {
      {0, std::nullopt, 1},  // a single point
      {3, 0.01, 7},          // vertical radius 0: a line of seven points
      {3, 100.0, 7},         // horizontal radius 0: seven points down
      {1, 1.0, 4},           // the four points next to the centre
      {16, 2.0, -1},        {39, std::nullopt, -1}, {300, 0.25, -1}, {200, 3.5, -1},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> points;
    // With no arc the whole outline is drawn around the origin, so every point must have its
    // mirror (-x,-y) in the list.
    forEachEllipsePoint(0, 0, ellipseRadii(c.radius, c.aspect), std::nullopt, [&](int x, int y) {
      points.push_back({x, y});
    });
    std::vector<std::pair<int, int>> sorted = points;
    std::sort(sorted.begin(), sorted.end());
    // After sorting, any repeated point sits next to its copy, where adjacent_find finds it.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
        << "a point repeats, radius " << c.radius;
    if (c.points >= 0) {
      EXPECT_EQ(static_cast<int>(points.size()), c.points) << c.radius;
    }
    for (const auto& [x, y] : points) {
      EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), std::pair{-x, -y}))
          << "(" << x << "," << y << ") has no mirror, radius " << c.radius;
    }
  }
}

// Unlike line ends, ellipse points off the screen are dropped, not moved. The circle of radius 30
// about (2,2) still shows at (32,2) and (2,32), and nothing is piled up at the corner (0,0).
TEST(DrawEllipse, SkipsPointsOffTheScreen) {
  GraphicsScreen screen;
  EllipseOptions circle;
  circle.aspect = 1.0;
  drawEllipse(screen, 2, 2, 30, circle);
  ScreenPicture picture(screen);
  EXPECT_TRUE(picture.pixel(32, 2));
  EXPECT_TRUE(picture.pixel(2, 32));
  EXPECT_FALSE(picture.pixel(0, 0));
}

TEST(FloodFill, FillsInsideAClosedOutlineOnly) {
  // The arrow's head: the slanted side (8,0)-(0,4) steps down every second
  // pixel, so each row ends two pixels further left.
  GraphicsScreen screen;
  drawLine(screen, 0, 4, 0, 0);
  drawLine(screen, 0, 0, 8, 0);
  drawLine(screen, 8, 0, 0, 4);
  // The arguments after the start are the paint colour and the border colour. Here both are
  // Foreground, so the outline is the wall.
  floodFill(screen, 1, 1, Colour::Foreground, Colour::Foreground);
  EXPECT_EQ(ScreenPicture(screen).rows(0, 0, 9, 5),
            "#########.\n"
            "########..\n"
            "######....\n"
            "####......\n"
            "##........\n"
            "..........\n");
}

TEST(FloodFill, FillsTheWholeEmptyScreenAndStopsAtBorders) {
  GraphicsScreen screen;
  floodFill(screen, 300, 100, Colour::Foreground, Colour::Foreground);
  EXPECT_EQ(ScreenPicture(screen).countSet(0, 0, 639, 199), 640 * 200);
  // Bytes 8000 to 8191 lie outside the rows, so the fill must not spill into them.
  for (int i = 8000; i < 8192; ++i) ASSERT_EQ(screen.buffer[i], 0);

  GraphicsScreen walled;
  drawLine(walled, 100, 0, 100, 199);
  floodFill(walled, 300, 100, Colour::Foreground, Colour::Foreground);
  EXPECT_EQ(ScreenPicture(walled).countSet(0, 0, 99, 199), 0);
  // The wall column at x 100 stops the fill. Columns 100 to 639 make 540, the wall's own column
  // among them, and everything left of it stays clear.
  EXPECT_EQ(ScreenPicture(walled).countSet(100, 0, 639, 199), 540 * 200);
}

// A start pixel that already has the border colour is itself a wall, so nothing is filled.
TEST(FloodFill, StartOnTheBorderChangesNothing) {
  GraphicsScreen screen;
  drawBox(screen, 10, 10, 50, 50);
  const GraphicsScreen before = screen;
  floodFill(screen, 10, 30, Colour::Foreground, Colour::Foreground);
  EXPECT_EQ(screen.buffer, before.buffer);
}

TEST(FloodFill, PaintOtherThanBorderTerminates) {
  GraphicsScreen screen;
  fillBox(screen, 0, 0, 639, 199, Colour::Foreground);
  fillBox(screen, 20, 20, 40, 40, Colour::Background);
  // Paint 0 bounded by colour 1 on an area already 0 leaves it as it is.
  floodFill(screen, 30, 30, Colour::Background, Colour::Foreground);
  EXPECT_EQ(ScreenPicture(screen).countSet(20, 20, 40, 40), 0);
  // Paint 1 bounded by colour 0: the white area around the hole, not the hole.
  GraphicsScreen other;
  fillBox(other, 100, 100, 110, 110, Colour::Foreground);
  // The start lies inside the 11 by 11 box, whose pixels are not the border colour, while the
  // blank around it is border. The fill spreads only over the box, which is already set, so the
  // count stays 11 * 11 = 121.
  floodFill(other, 105, 105, Colour::Foreground, Colour::Background);
  EXPECT_EQ(ScreenPicture(other).countSet(0, 0, 639, 199), 121);
}

TEST(FloodFill, ComplexAreaMatchesAPixelByPixelFill) {
  GraphicsScreen screen;
  for (int i = 0; i < 40; ++i)
    drawLine(screen, (i * 37) % 640, (i * 53) % 200, (i * 91) % 640, (i * 17) % 200);
  drawEllipse(screen, 320, 100, 90);
  GraphicsScreen expected = screen;
  // Reference: a plain four-way fill, one pixel at a time.
  std::vector<std::pair<int, int>> stack{{321, 101}};
  // The reference fill treats any set pixel as a wall, which matches painting and bordering in
  // Foreground. It runs only when the start pixel is clear.
  if (!expected.pixel(321, 101)) {
    while (!stack.empty()) {
      auto [x, y] = stack.back();
      stack.pop_back();
      if (!GraphicsScreen::onScreen(x, y) || expected.pixel(x, y)) continue;
      expected.setPixel(x, y, Colour::Foreground);
      stack.insert(stack.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
  }
  floodFill(screen, 321, 101, Colour::Foreground, Colour::Foreground);
  EXPECT_EQ(testing::describeDifference(expected, screen), "identical");
}

// A plain four-way fill, one pixel at a time, as the reference for the span fill.
GraphicsScreen referenceFill(GraphicsScreen screen, int x, int y, bool paint, bool border) {
  // The seen array stops the reference from walking the same pixel again. This matters when the
  // paint colour is the region's own colour, because painting a pixel then changes nothing a later
  // check could see.
  std::vector<std::uint8_t> seen(kScreenWidth * kScreenHeight, 0);
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    if (!GraphicsScreen::onScreen(px, py) || seen[py * kScreenWidth + px] ||
        screen.pixel(px, py) == border) {
      continue;
    }
    seen[py * kScreenWidth + px] = 1;
    screen.setPixel(px, py, paint ? Colour::Foreground : Colour::Background);
    stack.insert(stack.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
  }
  return screen;
}

// Seeds 1 and 2 paint Foreground inside Foreground walls. Seed 3 does the same in Background on a
// full screen. Seeds 4 and 5 paint in the colour opposite the border, where filled pixels do not
// become walls.
TEST(FloodFill, AgreesWithAPixelFillOnMazesOfBoxesAndLines) {
  struct Case {
    unsigned seed;
    bool paint, border;
  } cases[] = {
      {1, true, true}, {2, true, true}, {3, false, false}, {4, true, false}, {5, false, true}};
  for (const Case& c : cases) {
    std::srand(c.seed);
    GraphicsScreen screen;
    // For a Background border the screen starts full, so the walls drawn in Background stand out
    // against it.
    if (!c.border) fillBox(screen, 0, 0, 639, 199, Colour::Foreground);
    const Colour wall = c.border ? Colour::Foreground : Colour::Background;
    for (int i = 0; i < 60; ++i) {
      const int x = std::rand() % 640, y = std::rand() % 200;
      drawBox(screen, x, y, x + std::rand() % 120, y + std::rand() % 60, wall);
      drawLine(screen, std::rand() % 640, std::rand() % 200, std::rand() % 640, std::rand() % 200,
               wall);
    }
    const int x = std::rand() % 640, y = std::rand() % 200;
    const GraphicsScreen expected = referenceFill(screen, x, y, c.paint, c.border);
    floodFill(screen, x, y, c.paint ? Colour::Foreground : Colour::Background, wall);
    EXPECT_EQ(testing::describeDifference(expected, screen), "identical") << "seed " << c.seed;
  }
}

TEST(CaptureImage, IntoAStoreKeepsTheStoreOnARefusal) {
  GraphicsScreen screen;
  drawLine(screen, 0, 0, 639, 199);
  StampImage store;
  // The capture size is 4 + ceil(width / 8) * height. The full screen needs 4 + 80 * 200 = 16004
  // bytes, so a capacity of 16003 must be refused.
  captureImage(screen, 0, 0, 639, 199, 16004, store);
  EXPECT_EQ(store.bytesNeeded(), 16004u);
  EXPECT_EQ(captureImage(screen, 0, 0, 639, 199, 16004).pixels, store.pixels);
  const StampImage before = store;
  EXPECT_THROW(captureImage(screen, 0, 0, 639, 199, 16003, store), ServiceError);
  // The refused capture leaves the store's pixels and width as the earlier capture left them.
  EXPECT_EQ(store.pixels, before.pixels);
  EXPECT_EQ(store.width, 640);
}

TEST(CaptureImage, SizesAndCapacity) {
  GraphicsScreen screen;
  // Width 1 by 200 rows needs 4 + 1 * 200 = 204 bytes. Columns 96 to 639 are 544 wide, so 4 + 68 =
  // 72. Swapped corners (112,36)-(16,4) give 97 by 33, so 4 + 13 * 33 = 433.
  EXPECT_EQ(captureImage(screen, 0, 0, 0, 199, 204).bytesNeeded(), 204u);
  EXPECT_EQ(captureImage(screen, 96, 0, 639, 0, 204).bytesNeeded(), 72u);
  EXPECT_EQ(captureImage(screen, 112, 36, 16, 4, 1556).bytesNeeded(), 433u);
  try {
    captureImage(screen, 0, 0, 0, 199, 203);
    FAIL() << "a capture over capacity must be refused";
  } catch (const ServiceError& failure) {
    EXPECT_EQ(failure.number, 5);
  }
}

TEST(CaptureImage, ShiftsTheFirstPixelIntoTheTopBit) {
  GraphicsScreen screen;
  drawLine(screen, 5, 3, 17, 3);
  screen.setPixel(5, 4, Colour::Foreground);
  // Although x 5 is bit 2 of its screen byte, the image starts each row at the top bit and pads it
  // to whole bytes. The 13 pixels of the first row give 0xFF and 0xF8, and the single pixel of the
  // second row gives 0x80 and 0x00.
  const StampImage image = captureImage(screen, 5, 3, 17, 4, 100);
  ASSERT_EQ(image.width, 13);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{0xFF, 0xF8, 0x80, 0x00}));
}

TEST(StampImage, LeavesNeighboursThatShareBytesAlone) {
  GraphicsScreen screen;
  fillBox(screen, 0, 0, 30, 12, Colour::Foreground);
  GraphicsScreen blank;
  fillBox(blank, 0, 0, 12, 8, Colour::Foreground);
  const StampImage solid = captureImage(blank, 0, 0, 12, 8, 1556);
  // Stamping inverts the screen under the image's set pixels: the 13 by 9 solid image clears
  // columns 5 to 17 and rows 2 to 10. Rows 0 and 1 keep 13 * 2 = 26 pixels there, and a second
  // stamp restores all 31 * 13.
  stampImage(screen, 5, 2, solid);
  ScreenPicture picture(screen);
  EXPECT_EQ(picture.countSet(0, 0, 4, 12), 5 * 13);     // left of x 5 unchanged
  EXPECT_EQ(picture.countSet(18, 0, 30, 12), 13 * 13);  // right of x 17 unchanged
  EXPECT_EQ(picture.countSet(5, 2, 17, 10), 0);         // the image inverted its rectangle
  EXPECT_EQ(picture.countSet(5, 0, 17, 1), 26);
  stampImage(screen, 5, 2, solid);
  EXPECT_EQ(ScreenPicture(screen).countSet(0, 0, 30, 12), 31 * 13);
}

TEST(StampImage, TwiceRestoresAndOnBlankReproducesTheCapture) {
  GraphicsScreen source;
  for (int i = 0; i < 30; ++i) drawLine(source, i * 7, 0, 300 - i * 5, 120);
  // The image is 97 by 33 pixels, so x + 96 and row 20 + 32 bound the capture taken back.
  // Positions 0, 1, 7, 8 and 99 try byte-aligned and shifted starts, and 543 ends on the last
  // column.
  const StampImage image = captureImage(source, 13, 7, 109, 39, 1556);
  GraphicsScreen screen;
  for (int x : {0, 1, 7, 8, 99, 543}) {
    GraphicsScreen target = source;
    const GraphicsScreen before = target;
    stampImage(target, x, 164, image);
    stampImage(target, x, 164, image);
    EXPECT_EQ(target.buffer, before.buffer) << "x " << x;
    GraphicsScreen blank;
    stampImage(blank, x, 20, image);
    EXPECT_EQ(captureImage(blank, x, 20, x + 96, 52, 1556).pixels, image.pixels) << "x " << x;
  }
}

TEST(StampImage, InvertsExactlyTheImagesOnesForEveryWidthAndShift) {
  // Narrow images go a row at a time as two words, wide ones in pieces; both
  // must invert exactly the screen pixels under the image's 1-pixels.
  std::srand(11);
  GraphicsScreen pattern;
  for (int i = 0; i < 300; ++i)
    pattern.setPixel(std::rand() % 640, std::rand() % 200, Colour::Foreground);
  for (int width : {1, 7, 13, 64, 97, 113, 120, 121, 200, 640}) {
    const int height = 1 + std::rand() % 20;
    // The capacity of 1 << 20 is large enough for any of these sizes, so only the stamping is
    // under test.
    const StampImage image = captureImage(pattern, 0, 0, width - 1, height - 1, 1 << 20);
    for (int x : {0, 1, 3, 7, 8, 203, 543, 600, 639}) {
      // A stamp that would pass the right edge is refused, so such positions are skipped.
      if (x + width > 640) continue;
      GraphicsScreen screen;
      fillBox(screen, 0, 0, 639, 199, Colour::Foreground);
      // The Background diagonal puts clear pixels among the set ones under the image, so the
      // inversion is checked in both directions.
      drawLine(screen, 0, 0, 639, 199, Colour::Background);
      GraphicsScreen expected = screen;
      for (int iy = 0; iy < height; ++iy) {
        for (int ix = 0; ix < width; ++ix) {
          if (image.pixel(ix, iy)) {
            expected.setPixel(
                x + ix, 50 + iy,
                expected.pixel(x + ix, 50 + iy) ? Colour::Background : Colour::Foreground);
          }
        }
      }
      stampImage(screen, x, 50, image);
      ASSERT_EQ(testing::describeDifference(expected, screen), "identical")
          << "width " << width << " at x " << x;
      // The buffer comparison also covers the tail bytes outside the rows, which
      // describeDifference does not see.
      ASSERT_EQ(screen.buffer, expected.buffer) << "width " << width << " at x " << x;
    }
  }
}

TEST(StampImage, RefusesAnImageThatDoesNotFit) {
  GraphicsScreen blank;
  fillBox(blank, 0, 0, 96, 32, Colour::Foreground);
  const StampImage symbol = captureImage(blank, 0, 0, 96, 32, 1556);
  GraphicsScreen screen;
  // The 97 by 33 symbol at (543,164) ends exactly at (639,196), so it fits. At x 544 its last
  // column would be 640, so the stamp is refused with error 5 and the screen stays blank.
  stampImage(screen, 543, 164, symbol);
  EXPECT_TRUE(screen.pixel(639, 196));
  GraphicsScreen untouched;
  try {
    stampImage(untouched, 544, 4, symbol);
    FAIL() << "a stamp past the right edge must be refused";
  } catch (const ServiceError& failure) {
    EXPECT_EQ(failure.number, 5);
  }
  EXPECT_EQ(untouched.buffer, GraphicsScreen{}.buffer);
}

}  // namespace
}  // namespace korvik
