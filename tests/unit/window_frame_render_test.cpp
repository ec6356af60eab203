/*
 * Tests that turn a Display into the 32-bit frame through renderFrame, and that derive the blink
 * timing the frame depends on. Graphics mode copies the raster one pixel per frame pixel.
 * 80-column text draws each glyph pixel once, and 40-column text draws it twice across. BlinkPhase
 * decides whether the cursor and blinking cells show. The last test runs one FrameRenderer through
 * a sequence of display and phase changes. After each change it checks both the set of frame rows
 * it redrew and that its pixels equal a full render.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/common/frame_render.h"
#include "platform/raster/font.h"

namespace korvik {
namespace {

// Colours are compared as the 0xRRGGBB values that adapterColour returns, so 0 and 15 give these
// two.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The buffer starts as 0x123456, which is neither black nor a tested colour. Any pixel renderFrame
// leaves unwritten therefore shows as '?' in rows() instead of passing as black.
std::vector<std::uint32_t> render(const Display& display, BlinkPhase phase = {}) {
  std::vector<std::uint32_t> pixels(kFramePixels, 0x123456);
  renderFrame(display, phase, pixels);
  return pixels;
}

// The frame's pixels in a rectangle as rows of '#' (the colour) and '.'
// (black); anything else shows as '?'.
std::vector<std::string> rows(const std::vector<std::uint32_t>& pixels, int x, int y, int width,
                              int height, std::uint32_t colour) {
  // Pixels are row-major, so frame row y and column x sit at y * kFrameWidth + x. For example,
  // (row 1, column 8) is kFrameWidth + 8.
  std::vector<std::string> out;
  for (int row = y; row < y + height; ++row) {
    std::string line;
    for (int column = x; column < x + width; ++column) {
      const std::uint32_t pixel = pixels[row * kFrameWidth + column];
      line += pixel == colour ? '#' : pixel == kBlack ? '.' : '?';
    }
    out.push_back(line);
  }
  return out;
}

// These are spot checks of the sixteen-entry palette, covering the dark, light and grey entries.
TEST(AdapterColour, IsTheStandardSixteen) {
  EXPECT_EQ(adapterColour(0), 0x000000u);
  EXPECT_EQ(adapterColour(1), 0x0000AAu);
  EXPECT_EQ(adapterColour(6), 0xAA5500u);  // brown, not dark yellow
  EXPECT_EQ(adapterColour(7), 0xAAAAAAu);
  EXPECT_EQ(adapterColour(8), 0x555555u);
  EXPECT_EQ(adapterColour(12), 0xFF5555u);
  EXPECT_EQ(adapterColour(14), 0xFFFF55u);
  EXPECT_EQ(adapterColour(15), 0xFFFFFFu);
}

TEST(RenderFrame, ShowsTheGraphicsRasterRowsInOrder) {
  Display display;
  display.mode = DisplayMode::Graphics;
  // Row 1 lies in the odd bank; the frame must not show the banks as stored.
  display.graphics.setPixel(0, 0, Colour::Foreground);
  // Pixels 8 and 9 on raster row 1 must appear on frame row 1, between rows 0 and 2, whatever bank
  // they are kept in.
  display.graphics.setPixel(8, 1, Colour::Foreground);
  display.graphics.setPixel(9, 1, Colour::Foreground);
  display.graphics.setPixel(2, 2, Colour::Foreground);
  display.graphics.setPixel(639, 199, Colour::Foreground);
  const auto pixels = render(display);
  EXPECT_EQ(rows(pixels, 0, 0, 12, 3, kWhite), (std::vector<std::string>{
                                                   "#...........",
                                                   "........##..",
                                                   "..#.........",
                                               }));
  // The raster's last pixel lands at the frame's bottom-right index, and its left neighbour stays
  // black, so no pixel spills over.
  EXPECT_EQ(pixels[199 * kFrameWidth + 639], kWhite);
  EXPECT_EQ(pixels[199 * kFrameWidth + 638], kBlack);
}

TEST(RenderFrame, DoublesTheFortyColumnTextAcross) {
  Display display;
  display.mode = DisplayMode::Text40;
  display.cursorVisible = false;
  // Cells are addressed (row, column) from 1. Column 2 of a 40-column line covers frame x 16 to 31
  // because each glyph pixel is drawn twice across.
  display.cell(1, 2) = TextCell{219, 4};  // full block, red
  const auto pixels = render(display);
  const std::string line = "................################................";
  EXPECT_EQ(rows(pixels, 0, 0, 48, 8, adapterColour(4)), std::vector<std::string>(8, line));
  // Frame row 8 belongs to text row 2 and stays black: the 40-column text is widened, not made
  // taller.
  EXPECT_EQ(rows(pixels, 0, 8, 48, 1, adapterColour(4)),
            std::vector<std::string>{std::string(48, '.')});
}

TEST(RenderFrame, DrawsEightyColumnTextOnePixelAGlyphPixel) {
  Display display;
  display.mode = DisplayMode::Text80;
  display.cursorVisible = false;
  // Row 2, column 3 in 80 columns gives frame rows 8 to 15 and x 16 to 23, which is 8 pixels a
  // cell.
  display.cell(2, 3) = TextCell{219, 6};
  const auto pixels = render(display);
  const std::string line = "................########........";
  EXPECT_EQ(rows(pixels, 0, 8, 32, 8, adapterColour(6)), std::vector<std::string>(8, line));
}

TEST(RenderFrame, FollowsTheGlyphOfTheCharacter) {
  Display display;
  display.mode = DisplayMode::Text80;
  display.cursorVisible = false;
  display.cell(1, 1) = TextCell{'A', 15};
  const auto pixels = render(display);
  const Glyph& glyph = glyphFor('A');
  for (int line = 0; line < 8; ++line) {
    for (int bit = 0; bit < 8; ++bit) {
      // Bit 7 of each glyph byte is the cell's leftmost pixel. Set bits take colour 15 (white) and
      // clear bits are black.
      const bool set = (glyph[line] >> (7 - bit)) & 1;
      EXPECT_EQ(pixels[line * kFrameWidth + bit], set ? kWhite : kBlack) << line << "," << bit;
    }
  }
}

TEST(RenderFrame, BlinkingTextComesAndGoes) {
  Display display;
  display.mode = DisplayMode::Text40;
  display.cursorVisible = false;
  // Adding 16 to the colour marks the cell as blinking, so 18 is colour 2 with blinking on.
  display.cell(1, 1) = TextCell{219, 16 + 2};  // green, blinking
  const auto shown = render(display, BlinkPhase{true, true});
  const auto hidden = render(display, BlinkPhase{true, false});
  // Pixels 0 and (7, 15) are the top-left and bottom-right corners of cell (1, 1) in 40 columns.
  // Both follow blinkingTextOn, the second field of BlinkPhase.
  EXPECT_EQ(shown[0], adapterColour(2));
  EXPECT_EQ(shown[7 * kFrameWidth + 15], adapterColour(2));
  EXPECT_EQ(hidden[0], kBlack);
  EXPECT_EQ(hidden[7 * kFrameWidth + 15], kBlack);
}

TEST(RenderFrame, DrawsTheBlinkingUnderlineCursor) {
  Display display;
  display.mode = DisplayMode::Text80;
  display.cursorRow = 1;
  display.cursorColumn = 2;
  display.cursorVisible = true;
  display.cell(1, 2) = TextCell{' ', 7};
  const auto on = render(display, BlinkPhase{true, true});
  EXPECT_EQ(rows(on, 0, 0, 24, 8, adapterColour(7)), (std::vector<std::string>{
                                                         "........................",
                                                         "........................",
                                                         "........................",
                                                         "........................",
                                                         "........................",
                                                         "........................",
                                                         "........########........",
                                                         "........########........",
                                                     }));
  // cursorOn, the first field, is false here, so the cursor is not drawn even though it is
  // visible.
  const auto off = render(display, BlinkPhase{false, true});
  EXPECT_EQ(rows(off, 0, 0, 24, 8, adapterColour(7)),
            std::vector<std::string>(8, std::string(24, '.')));

  // A hidden cursor stays undrawn even while the phase has it on.
  display.cursorVisible = false;
  const auto hiddenCursor = render(display, BlinkPhase{true, true});
  EXPECT_EQ(hiddenCursor[7 * kFrameWidth + 8], kBlack);
}

// At 60 frames a second, 8.5/60 is frame 8, where the cursor turns off. At frame 16 the cursor is
// back on and blinking text goes off; frame 24 has both off, and frame 32 has both on again.
TEST(BlinkPhase, FollowsTheAdapterFrameCount) {
  // The cursor changes every 8 frames, blinking text every 16, at 60 a second.
  const struct {
    double seconds;
    bool cursorOn;
    bool textOn;
  } cases[] = {
      {0.0, true, true},        {7.5 / 60, true, true},    {8.5 / 60, false, true},
      {16.5 / 60, true, false}, {24.5 / 60, false, false}, {32.5 / 60, true, true},
  };
  for (const auto& c : cases) {
    const BlinkPhase phase = blinkPhaseAt(c.seconds);
    EXPECT_EQ(phase.cursorOn, c.cursorOn) << c.seconds;
    EXPECT_EQ(phase.blinkingTextOn, c.textOn) << c.seconds;
  }
  // nextBlinkChangeAfter gives the next multiple of 8 frames. From frame 12.06 the next is frame
  // 16, that is 16/60.
  EXPECT_DOUBLE_EQ(nextBlinkChangeAfter(0.0), 8.0 / 60);
  EXPECT_DOUBLE_EQ(nextBlinkChangeAfter(12.0 / 60 + 0.001), 16.0 / 60);
}

TEST(DisplayBlinks, OnlyTextWithACursorOrBlinkingCells) {
  Display display;
  display.mode = DisplayMode::Graphics;
  // Graphics mode never blinks, whatever the cursor or cells hold.
  EXPECT_FALSE(displayBlinks(display));
  display.mode = DisplayMode::Text40;
  display.cursorVisible = true;
  EXPECT_TRUE(displayBlinks(display));
  display.cursorVisible = false;
  EXPECT_FALSE(displayBlinks(display));
  // Colour 20 is 16 + 4, a blinking red. Cell (25, 40) is the last cell a 40-column screen shows.
  display.cell(25, 40).colour = 20;
  EXPECT_TRUE(displayBlinks(display));
  // A blinking cell beyond the 40 columns shown does not count.
  display.cell(25, 40).colour = 4;
  display.cell(25, 41).colour = 20;
  EXPECT_FALSE(displayBlinks(display));
}

// The frame rows of text rows `first` to `last` (1-based).
FrameRows textRows(int first, int last) {
  FrameRows rows;
  for (int y = (first - 1) * 8; y < last * 8; ++y) rows.set(static_cast<std::size_t>(y));
  return rows;
}

// Marks exactly the listed frame rows, as in graphics mode, where one raster row is one frame row.
FrameRows frameRows(std::initializer_list<int> list) {
  FrameRows rows;
  for (int y : list) rows.set(static_cast<std::size_t>(y));
  return rows;
}

TEST(FrameRenderer, DrawsOnlyTheRowsWhoseContentChanged) {
  Display display;
  display.mode = DisplayMode::Text40;
  display.cursorRow = 3;
  display.cursorColumn = 5;
  display.cell(1, 5) = TextCell{'A', 14};
  display.cell(10, 2) = TextCell{'B', 16 + 4};  // blinking red
  const BlinkPhase allOn{true, true};
  const BlinkPhase cursorOff{false, true};
  const BlinkPhase allOff{false, false};
  FrameRows all;
  // set() with no argument marks every row. This is what a first render or a mode change must
  // report.
  all.set();

  // Each step changes the display or the blink phase, and says which frame
  // rows must be drawn again; after each the frame is what a full render of
  // the display makes.
  const struct {
    const char* step;
    std::function<void(Display&)> change;
    BlinkPhase phase;
    FrameRows drawn;
  } steps[] = {
      {"first render", [](Display&) {}, allOn, all},
      {"nothing changed", [](Display&) {}, allOn, FrameRows{}},
      {"a colour in row 1", [](Display& d) { d.cell(1, 5).colour = 2; }, allOn, textRows(1, 1)},
      {"a character in row 25", [](Display& d) { d.cell(25, 40).code = 'Z'; }, allOn,
       textRows(25, 25)},
      {"a cell beyond the 40 columns", [](Display& d) { d.cell(6, 60).code = 'Q'; }, allOn,
       FrameRows{}},
      {"the cursor to row 4", [](Display& d) { d.cursorRow = 4; }, allOn, textRows(3, 4)},
      {"the cursor blinks off", [](Display&) {}, cursorOff, textRows(4, 4)},
      {"blinking text goes off", [](Display&) {}, allOff, textRows(10, 10)},
      {"the cursor hidden while off", [](Display& d) { d.cursorVisible = false; }, allOff,
       FrameRows{}},
      {"blinking text back, cursor hidden", [](Display&) {}, cursorOff, textRows(10, 10)},
      {"to 80 columns", [](Display& d) { d.mode = DisplayMode::Text80; }, cursorOff, all},
      {"the cell at column 60 now shown", [](Display& d) { d.cell(6, 60).code = 'R'; }, cursorOff,
       textRows(6, 6)},
      {"to graphics", [](Display& d) { d.mode = DisplayMode::Graphics; }, cursorOff, all},
      {"a pixel in row 101", [](Display& d) { d.graphics.setPixel(3, 101, Colour::Foreground); },
       allOn, frameRows({101})},
      {"pixels in rows 0 and 199",
       [](Display& d) {
         d.graphics.setPixel(0, 0, Colour::Foreground);
         d.graphics.setPixel(639, 199, Colour::Foreground);
       },
       allOff, frameRows({0, 199})},
  };
  // One renderer serves all the steps, so each expected row set depends on what the previous steps
  // left drawn. Moving the cursor, for instance, redraws both its old row 3 and its new row 4.
  FrameRenderer renderer;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    step.change(display);
    // render returns the frame rows it drew. A column-60 cell in 40 columns, or a cursor hidden
    // while already off, yields none.
    EXPECT_EQ(renderer.render(display, step.phase), step.drawn);
    std::vector<std::uint32_t> whole(kFramePixels);
    renderFrame(display, step.phase, whole);
    // Comparing against a fresh full render shows that redrawing only the reported rows still
    // leaves the whole frame correct.
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), renderer.pixels().begin()));
  }

  // Something drawn over the frame: after forget the next render draws it all.
  std::fill(renderer.pixels().begin(), renderer.pixels().end(), 0x123456);
  // forget makes the renderer treat its pixels as unknown, so the following render must report
  // every row after the pixels were overwritten.
  renderer.forget();
  EXPECT_EQ(renderer.render(display, allOn), all);
  std::vector<std::uint32_t> whole(kFramePixels);
  renderFrame(display, allOn, whole);
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), renderer.pixels().begin()));
}

}  // namespace
}  // namespace korvik
