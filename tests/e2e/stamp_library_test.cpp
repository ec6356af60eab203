// The stamp library: each symbol image as start-up draws it, seen by stamping
// it into the first cell, and the side strip taken from the side picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/editor_script.h"
#include "e2e/spine_script.h"
#include "picture/picture_file.h"
#include "platform/raster/graphics_screen.h"

namespace korvik::spine {
namespace {

using e2e::Script;
using testing::KorvikRun;
using testing::runKorvik;
using testing::RunOptions;
using testing::ScreenPicture;
using testing::TemporaryDirectory;

// How many pixels of an image rectangle (corners included) are set.
struct Fact {
  int x1;
  int y1;
  int x2;
  int y2;
  int set;
};

struct SymbolCase {
  std::string name;
  int paletteX;
  int paletteY;
  std::vector<Fact> facts;  // in image coordinates: (0,0) is the frame's corner
};

Fact setPoint(int x, int y) {
  return {x, y, x, y, 1};
}
Fact clearPoint(int x, int y) {
  return {x, y, x, y, 0};
}
Fact fullRun(int x1, int y1, int x2, int y2) {
  return {x1, y1, x2, y2, (x2 - x1 + 1) * (y2 - y1 + 1)};
}
Fact emptyRun(int x1, int y1, int x2, int y2) {
  return {x1, y1, x2, y2, 0};
}

// Each symbol is stamped with its frame corner at the first cell's snap
// position (96, 4).
constexpr int kSnapX = 96;
constexpr int kSnapY = 4;

class SymbolImages : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(SymbolImages, MatchTheirDrawingInTheFrame) {
  const SymbolCase& symbol = GetParam();
  const KorvikRun run = runKorvik(
      Script().enterAt(symbol.paletteX, symbol.paletteY).enterAt(152, 20).to(8, 188).keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScreenPicture screen(run.dump);
  for (const Fact& fact : symbol.facts) {
    EXPECT_EQ(
        screen.countSet(kSnapX + fact.x1, kSnapY + fact.y1, kSnapX + fact.x2, kSnapY + fact.y2),
        fact.set)
        << "image rectangle (" << fact.x1 << "," << fact.y1 << ")-(" << fact.x2 << "," << fact.y2
        << ")";
  }
  // Nothing of the image lies outside its 97 x 33 frame.
  EXPECT_EQ(screen.countSet(81, 0, 639, 199), screen.countSet(96, 4, 192, 36));
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, SymbolImages,
    ::testing::Values(
        // The outline of the whole frame.
        SymbolCase{"Proc",
                   16,
                   4,
                   {fullRun(0, 0, 96, 0), fullRun(0, 32, 96, 32), fullRun(0, 0, 0, 32),
                    fullRun(96, 0, 96, 32), emptyRun(1, 1, 95, 31)}},
        // A box from image x 10 to 84: 10 blank columns left, 12 right.
        SymbolCase{"Aux",
                   16,
                   68,
                   {emptyRun(0, 0, 9, 32), fullRun(10, 0, 84, 0), fullRun(10, 32, 84, 32),
                    fullRun(10, 0, 10, 32), fullRun(84, 0, 84, 32), emptyRun(11, 1, 83, 31),
                    emptyRun(85, 0, 96, 32)}},
        SymbolCase{
            "Desc",
            16,
            44,
            {setPoint(0, 16), setPoint(48, 0), setPoint(96, 16), setPoint(48, 32), clearPoint(0, 0),
             clearPoint(96, 0), clearPoint(0, 32), clearPoint(96, 32), emptyRun(40, 12, 56, 20)}},
        // Full end 8 pixels either side of x 88; the near half from x 1 to 9;
        // top and bottom edges from x 10 to 84.
        SymbolCase{"Disk",
                   16,
                   92,
                   {setPoint(80, 16), setPoint(96, 16), setPoint(88, 0), setPoint(88, 32),
                    setPoint(1, 16), setPoint(9, 0), setPoint(9, 32), emptyRun(0, 0, 0, 32),
                    fullRun(10, 0, 84, 0), fullRun(10, 32, 84, 32), emptyRun(20, 8, 70, 24)}},
        // A default-aspect ellipse 39 pixels either side of x 48 and 16 up and
        // down, with a two-row tail to the right edge.
        SymbolCase{"Tape",
                   48,
                   44,
                   {setPoint(9, 16), setPoint(87, 16), setPoint(48, 0), setPoint(48, 32),
                    emptyRun(0, 0, 8, 32), fullRun(48, 32, 96, 32), fullRun(68, 31, 96, 31),
                    emptyRun(30, 10, 66, 22)}},
        SymbolCase{"Ipop",
                   48,
                   4,
                   {emptyRun(0, 0, 13, 0), fullRun(14, 0, 96, 0), fullRun(0, 32, 82, 32),
                    emptyRun(83, 32, 96, 32), setPoint(0, 32), setPoint(96, 0)}},
        SymbolCase{"Prep",
                   48,
                   28,
                   {setPoint(0, 16), setPoint(96, 16), fullRun(24, 0, 72, 0),
                    fullRun(24, 32, 72, 32), clearPoint(0, 0), clearPoint(96, 0), clearPoint(0, 32),
                    clearPoint(96, 32), emptyRun(10, 10, 86, 22)}},
        SymbolCase{"Term",
                   48,
                   68,
                   {setPoint(0, 8), setPoint(96, 0), fullRun(96, 0, 96, 32), fullRun(0, 32, 96, 32),
                    fullRun(0, 8, 0, 32), emptyRun(0, 0, 0, 7), emptyRun(1, 10, 95, 31)}},
        SymbolCase{"Doc",
                   16,
                   28,
                   {fullRun(0, 0, 0, 32), fullRun(0, 0, 96, 0), fullRun(96, 0, 96, 24),
                    emptyRun(96, 25, 96, 32), fullRun(64, 24, 96, 24), fullRun(0, 32, 32, 32),
                    emptyRun(1, 1, 95, 23)}}),
    [](const ::testing::TestParamInfo<SymbolCase>& info) { return info.param.name; });

// The print view stamps the side strip at the left edge and waits for a key;
// the keys run out there and the dump shows the view.
std::string printView() {
  return Script().enterAt(e2e::kPrintWord).keys();
}

// Columns 298 to 360 of a picture, as they appear at x 0 to 62.
GraphicsScreen stripOf(const GraphicsScreen& picture) {
  GraphicsScreen strip;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x <= 62; ++x) {
      if (picture.pixel(298 + x, y)) strip.setPixel(x, y, Colour::Foreground);
    }
  }
  return strip;
}

GraphicsScreen leftStrip(const ScreenPicture& screen) {
  GraphicsScreen strip;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x <= 62; ++x) {
      if (screen.pixel(x, y)) strip.setPixel(x, y, Colour::Foreground);
    }
  }
  return strip;
}

TEST(SidePicture, DeliveredBesideTheProgramIsAPanelInItsColumns) {
  const std::vector<std::uint8_t> file =
      testing::readFileBytes(std::filesystem::path(KORVIK_BUILD_DIR) / "KORVSIDE.PIC");
  ASSERT_EQ(file.size(), 16512u);
  const ScreenPicture picture(file);
  ASSERT_TRUE(picture.valid());
  EXPECT_GT(picture.countSet(298, 0, 360, 199), 500);
  EXPECT_EQ(picture.countSet(0, 0, 297, 199), 0);
  EXPECT_EQ(picture.countSet(361, 0, 639, 199), 0);
  // The panel's frame runs along its outer columns.
  EXPECT_EQ(picture.countSet(298, 0, 298, 199), 200);
  EXPECT_EQ(picture.countSet(360, 0, 360, 199), 200);
}

TEST(SidePicture, PrintViewShowsTheStripFoundBesideTheProgram) {
  const KorvikRun run = runKorvik(printView());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.countTrace("load KORVSIDE.PIC"), 1);
  const ScreenPicture delivered(
      testing::readFileBytes(std::filesystem::path(KORVIK_BUILD_DIR) / "KORVSIDE.PIC"));
  const ScreenPicture screen(run.dump);
  EXPECT_EQ(testing::describeDifference(stripOf(delivered.screen()), leftStrip(screen)),
            "identical");
  EXPECT_EQ(screen.countSet(63, 0, 80, 199), 0);
}

TEST(SidePicture, OneInTheCurrentDirectoryComesFirst) {
  TemporaryDirectory directory;
  // A diagonal through the panel's columns, and noise outside them that the
  // strip must not take.
  GraphicsScreen picture;
  for (int y = 0; y < kScreenHeight; ++y) {
    picture.setPixel(298 + y % 63, y, Colour::Foreground);
    picture.setPixel(297, y, Colour::Foreground);
    picture.setPixel(361, y, Colour::Foreground);
  }
  testing::writeFileBytes(directory.path() / "KORVSIDE.PIC", encodePictureFile(picture.buffer));
  RunOptions options;
  options.directory = directory.path();
  const KorvikRun run = runKorvik(printView(), options);
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.countTrace("load KORVSIDE.PIC"), 1);
  const ScreenPicture screen(run.dump);
  EXPECT_EQ(testing::describeDifference(stripOf(picture), leftStrip(screen)), "identical");
  EXPECT_EQ(screen.countSet(63, 0, 80, 199), 0);
}

// Without the side picture in either place, start-up goes on silently and the
// print view shows an empty strip.
TEST(SidePicture, MissingEverywhereLeavesTheStripBlank) {
  TemporaryDirectory programDirectory;
  const std::filesystem::path program = programDirectory.path() / "korvik";
  std::filesystem::copy_file(KORVIK_BINARY, program);
  RunOptions options;
  options.binary = program;

  const KorvikRun start = runKorvik(kPastTitle, options);
  ASSERT_EQ(start.status, 0) << start.stderrText;
  // One load, looked for in both places, failing once; no message follows.
  EXPECT_EQ(start.trace, (std::vector<std::string>{"mode text40", "mode graphics",
                                                   "load KORVSIDE.PIC", "error 53"}));
  const KorvikRun usual = runKorvik(kPastTitle);
  EXPECT_EQ(testing::describeDifference(ScreenPicture(usual.dump).screen(),
                                        ScreenPicture(start.dump).screen()),
            "identical");

  const KorvikRun view = runKorvik(printView(), options);
  ASSERT_EQ(view.status, 0) << view.stderrText;
  EXPECT_EQ(ScreenPicture(view.dump).countSet(0, 0, 80, 199), 0);
}

}  // namespace
}  // namespace korvik::spine
