// Text in cells: positions, the fit rule, control codes, newlines and the
// scroll that keeps row 25 fixed.

#include "platform/machine/text_services.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/machine/machine.h"
#include "platform/machine/screen_services.h"
#include "platform/raster/font.h"
#include "platform/raster/service_error.h"
#include "support/screen_picture.h"
#include "support/test_host.h"

namespace korvik {
namespace {

using testing::ScreenPicture;
using testing::TestHost;

// Checks text output in 8 by 8 pixel cells on the graphics screen and on the 40-column text
// screen. Each graphics test gets a fresh TestHost and Machine, switched to graphics with the
// function key line hidden so that row 25 can be written. The tests place the cursor with
// locateText, write with printText or printNumber, and read results back from the cursor position,
// the pixels through ScreenPicture, and the host's events and console. Rows 1 to 24 scroll on a
// newline from row 24 while row 25 stays.
class GraphicsText : public ::testing::Test {
 protected:
  void SetUp() override {
    setGraphicsMode(machine);
    hideFunctionKeyLine(machine);
  }
  std::pair<int, int> position() const {
    return {machine.display.cursorRow, machine.display.cursorColumn};
  }
  ScreenPicture picture() const { return ScreenPicture(machine.display.graphics); }
  TestHost host_;
  // host_ must come before machine, which is built from it and so needs it constructed first.
  Machine machine{host_};
};

TEST_F(GraphicsText, PrintingMovesThePosition) {
  locateText(machine, 12, 31);
  printText(machine, "FILE NAME:");
  EXPECT_EQ(position(), std::make_pair(12, 41));
  EXPECT_EQ(picture().textAt(12, 31, 10), "FILE NAME:");
}

TEST_F(GraphicsText, AStringThatDoesNotFitStartsOnTheNextRow) {
  struct Case {
    std::string text;
    std::pair<int, int> firstCell;
    std::pair<int, int> after;
  } cases[] = {
      {"ABCDEFGHI", {6, 1}, {6, 10}},  // 9 characters, 8 columns left
      {"ABCDEFGH", {5, 73}, {6, 1}},   // fits exactly, then wraps
  };
  // From row 5, column 73 eight columns remain: nine characters move to row 6 and end at column
  // 10, while eight fit exactly and leave the cursor at row 6, column 1.
  for (const Case& c : cases) {
    clearScreen(machine);
    locateText(machine, 5, 73);
    printText(machine, c.text);
    EXPECT_EQ(position(), c.after) << c.text;
    EXPECT_EQ(picture().textAt(c.firstCell.first, c.firstCell.second, 1), "A") << c.text;
  }
}

TEST_F(GraphicsText, EveryCodeShowsItsGlyphInItsCell) {
  // Runs of ordinary characters are drawn eight cells at a time; every cell
  // of every length and start column must still hold its own glyph.
  for (int start : {1, 2, 7}) {
    // Runs start at codes 0, 75, 150 and 225, so every code from 0 to 255 is drawn.
    for (int first = 0; first < 256; first += 75) {
      std::string text;
      for (int code = first; code < first + 75 && code < 256; ++code) {
        // These codes move the cursor, beep or clear instead of drawing, so '#' stands in for
        // them.
        const bool control =
            code == 7 || code == 10 || code == 12 || code == 13 || code == 28 || code == 29;
        text += static_cast<char>(control ? '#' : code);
      }
      clearScreen(machine);
      locateText(machine, 3, start);
      // 81 - start characters reach column 80 and no further; from column 7 that is 74, so the run
      // never wraps.
      printText(machine, text.substr(0, 81 - start));
      for (std::size_t i = 0; i < text.size() && static_cast<int>(i) < 81 - start; ++i) {
        ASSERT_TRUE(
            picture().cellShows(3, start + static_cast<int>(i), static_cast<std::uint8_t>(text[i])))
            << "code " << int(static_cast<std::uint8_t>(text[i])) << " at column " << start + i;
      }
    }
  }
}

TEST_F(GraphicsText, GlyphsReplaceTheWholeCell) {
  fillBox(machine, 0, 0, 639, 199, Colour::Foreground);
  locateText(machine, 3, 2);
  printText(machine, " ");
  // Column c spans x 8(c-1) to 8c-1 and row r spans y 8(r-1) to 8r-1, so the space clears all 64
  // pixels of its cell and leaves its neighbours lit.
  EXPECT_EQ(picture().countSet(8, 16, 15, 23), 0);
  EXPECT_EQ(picture().countSet(0, 16, 7, 23), 64);
  EXPECT_EQ(picture().countSet(16, 16, 23, 23), 64);
}

TEST_F(GraphicsText, BackspaceSequenceOverwritesThePreviousCell) {
  locateText(machine, 12, 41);
  printText(machine, "AB");
  // From 12,43 code 29 steps back to 42, the diamond (code 4) is drawn there and moves on to 43,
  // and 29 steps back again.
  printText(machine, std::string{29, 4, 29});
  EXPECT_EQ(position(), std::make_pair(12, 42));
  EXPECT_TRUE(picture().cellShows(12, 42, 4));
  EXPECT_TRUE(picture().cellShows(12, 41, 'A'));
}

TEST_F(GraphicsText, CursorMovementCodes) {
  struct Case {
    int row, column;
    char code;
    std::pair<int, int> after;
  } cases[] = {
      {1, 1, 29, {1, 1}},   // nothing before row 1, column 1
      {4, 1, 29, {3, 80}},  // back onto the row above
      {4, 80, 28, {5, 1}},  // forward past the last column
      {4, 10, 28, {4, 11}}, {4, 10, 13, {5, 1}}, {4, 10, 10, {5, 1}},
  };
  for (const Case& c : cases) {
    locateText(machine, c.row, c.column);
    printText(machine, std::string(1, c.code));
    EXPECT_EQ(position(), c.after) << "code " << int(c.code) << " at " << c.row << "," << c.column;
  }
}

TEST_F(GraphicsText, NewlineOnRow24ScrollsRowsOneTo24AndKeepsRow25) {
  locateText(machine, 1, 1);
  printText(machine, "TOP");
  locateText(machine, 24, 1);
  printText(machine, "LAST");
  locateText(machine, 25, 1);
  printText(machine, "KEEP");
  locateText(machine, 24, 70);
  // An empty print with a newline on row 24 scrolls rows 1 to 24 up and blanks pixel rows 184 to
  // 191.
  printText(machine, "", LineEnd::Newline);
  EXPECT_EQ(position(), std::make_pair(24, 1));
  EXPECT_EQ(picture().textAt(23, 1, 4), "LAST");
  EXPECT_EQ(picture().countSet(0, 184, 639, 191), 0);
  EXPECT_EQ(picture().textAt(25, 1, 4), "KEEP");
  EXPECT_NE(picture().textAt(1, 1, 3), "TOP");
}

TEST_F(GraphicsText, PrintingPastRow24Scrolls) {
  locateText(machine, 24, 75);
  // Six columns remain for eight characters, so the newline comes first and the text lands on the
  // blank row 24.
  printText(machine, "ABCDEFGH");  // does not fit: newline first, which scrolls
  EXPECT_EQ(picture().textAt(24, 1, 8), "ABCDEFGH");
  EXPECT_EQ(position(), std::make_pair(24, 9));
}

TEST_F(GraphicsText, CodeSevenBeepsWithoutMoving) {
  locateText(machine, 2, 5);
  printText(machine, "\x07");
  EXPECT_EQ(position(), std::make_pair(2, 5));
  EXPECT_EQ(host_.events.back(), "beep");
}

TEST_F(GraphicsText, CodeTwelveClearsTheScreen) {
  fillBox(machine, 0, 0, 639, 199, Colour::Foreground);
  locateText(machine, 9, 9);
  printText(machine, "\x0c");
  EXPECT_EQ(position(), std::make_pair(1, 1));
  EXPECT_EQ(picture().countSet(0, 0, 639, 199), 0);
}

TEST_F(GraphicsText, PrintNumberHasASignPositionAndATrailingBlank) {
  fillBox(machine, 0, 0, 639, 199, Colour::Foreground);
  locateText(machine, 1, 1);
  // A sign position and a trailing blank make 53 take four cells, leaving the cursor at column 5.
  printNumber(machine, 53);
  EXPECT_EQ(position(), std::make_pair(1, 5));
  EXPECT_EQ(picture().textAt(1, 1, 4), " 53 ");
  printNumber(machine, -7);
  EXPECT_EQ(picture().textAt(1, 5, 3), "-7 ");
  locateText(machine, 2, 1);
  // The most negative long shows all 19 digits, its sign and the blank: 21 cells.
  printNumber(machine, std::numeric_limits<long>::min());
  EXPECT_EQ(picture().textAt(2, 1, 21), "-9223372036854775808 ");
}

TEST_F(GraphicsText, LocateOutOfRangeIsErrorFiveAndChangesNothing) {
  locateText(machine, 7, 7);
  for (auto [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}}) {
    try {
      locateText(machine, row, column);
      FAIL() << row << "," << column;
    } catch (const ServiceError& failure) {
      EXPECT_EQ(failure.number, 5);
    }
    // After each refusal the cursor is still at 7,7.
    EXPECT_EQ(position(), std::make_pair(7, 7));
  }
}

TEST_F(GraphicsText, SetTextColourOnTheGraphicsScreenIsErrorFive) {
  EXPECT_THROW(setTextColour(machine, 3), ServiceError);
}

TEST(TextScreen, FunctionKeyLineGuardsRow25UntilHidden) {
  TestHost host;
  Machine machine(host);
  setTextMode40(machine);
  // While the function key line shows, row 25 is refused; once hidden it is allowed, and columns
  // stop at 40.
  EXPECT_THROW(locateText(machine, 25, 1), ServiceError);
  hideFunctionKeyLine(machine);
  locateText(machine, 25, 40);
  EXPECT_EQ(machine.display.cursorRow, 25);
  EXPECT_THROW(locateText(machine, 1, 41), ServiceError);
}

TEST(TextScreen, CellsTakeTheTextColour) {
  TestHost host;
  Machine machine(host);
  setTextMode40(machine);
  hideFunctionKeyLine(machine);
  setTextColour(machine, 14);
  locateText(machine, 23, 10);
  printText(machine, "press", LineEnd::Newline);
  EXPECT_EQ(machine.display.cell(23, 10).code, 'p');
  EXPECT_EQ(machine.display.cell(23, 10).colour, 14);
  EXPECT_EQ(machine.display.cursorRow, 24);
  EXPECT_EQ(machine.display.cursorColumn, 1);
  // The mode switch is the host's first event.
  EXPECT_TRUE(host.events.front() == "mode text40");
}

TEST(TextScreen, TextBeforeTheFirstSwitchAlsoGoesToTheTerminal) {
  TestHost host;
  Machine machine(host);
  // Before any mode switch, text is also written to the host console; after setTextMode80 it is
  // not.
  printText(machine, "HELLO", LineEnd::Newline);
  setTextMode80(machine);
  printText(machine, "LATER", LineEnd::Newline);
  EXPECT_EQ(host.console, "HELLO\n");
}

TEST(Font, IsTheCodePage437Set) {
  // A few glyphs whose shape is certain: the blank, the full block, and the
  // letters' bounding rows.
  EXPECT_EQ(glyphFor(' '), (Glyph{0, 0, 0, 0, 0, 0, 0, 0}));
  // Code 219 is a full block, every row lit.
  EXPECT_EQ(glyphFor(219), (Glyph{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(glyphFor('A')[7], 0);
  EXPECT_NE(glyphFor('A')[0], 0);
  EXPECT_NE(glyphFor(4), glyphFor(' '));    // the diamond of the entry field
  EXPECT_NE(glyphFor(201), glyphFor(187));  // double-line corners
}

}  // namespace
}  // namespace korvik
