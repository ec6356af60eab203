// The text screen's dump: one line of JSON with a space after every comma and
// colon, the rows as UTF-8 strings and the colours as numbers.

#include "host/headless/screen_dump.h"

#include <gtest/gtest.h>

#include <string>

namespace korvik {
namespace {

TEST(ScreenDump, TextScreenLayoutAndEscapes) {
  Display display;
  display.mode = DisplayMode::Text40;
  display.cursorRow = 3;
  display.cursorColumn = 12;
  display.cursorVisible = false;
  // A quote and a backslash are escaped; code 0 is U+0000, escaped as
  // \u0000; code 1 is the smiling face U+263A, three bytes of UTF-8.
  display.cell(1, 1) = {'"', 14};
  display.cell(1, 2) = {'\\', 7};
  display.cell(2, 1) = {0, 0};
  display.cell(2, 2) = {1, 31};

  std::string expected =
      "{\"mode\": \"text40\", \"cursor\": [3, 12], \"cursorVisible\": false, \"rows\": [";
  const std::string blanks38(38, ' ');
  expected += "\"\\\"\\\\" + blanks38 + "\", ";
  expected += "\"\\u0000\xE2\x98\xBA" + blanks38 + "\"";
  for (int row = 3; row <= 25; ++row) expected += ", \"" + std::string(40, ' ') + "\"";
  expected += "], \"colours\": [";
  for (int row = 1; row <= 25; ++row) {
    expected += row > 1 ? ", [" : "[";
    for (int column = 1; column <= 40; ++column) {
      int colour = 7;
      if (row == 1 && column == 1) colour = 14;
      if (row == 2 && column == 1) colour = 0;
      if (row == 2 && column == 2) colour = 31;
      if (column > 1) expected += ", ";
      expected += std::to_string(colour);
    }
    expected += "]";
  }
  expected += "]}\n";
  EXPECT_EQ(textScreenJson(display), expected);
}

}  // namespace
}  // namespace korvik
