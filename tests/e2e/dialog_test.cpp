// The dialog box and its entry field, seen through the headless runner.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "e2e/editor_script.h"

namespace korvik::e2e {
namespace {

// Two PROC symbols under the box, the line mode on, a line across the box
// area, and the arrow left inside the box area.
Script busyDrawingUnderTheBox() {
  Script script;
  script.enterAt(kProcCell).enterAt(208, 84).enterAt(320, 84);
  script.enterAt(kLinesWord).type("x");
  script.enterAt(240, 92).type("x").enterAt(480, 100).type("x");
  script.to(360, 92);
  return script;
}

TEST(DialogBox, ClosingPutsBackEveryPixelUnderItArrowIncluded) {
  const Script drawing = busyDrawingUnderTheBox();
  const KorvikRun before = runKorvik(drawing.keys());
  // The start of a line opens "MOVE CURSOR TO END OF LINE" over the arrow.
  const KorvikRun boxShown = runKorvik(drawing.branch().type("<ENTER>").keys());
  const KorvikRun after = runKorvik(drawing.branch().type("<ENTER><F1>").keys());
  ASSERT_EQ(before.status, 0) << before.stderrText;
  ASSERT_EQ(after.status, 0) << after.stderrText;

  const ScreenPicture box(boxShown.dump);
  EXPECT_EQ(box.textAt(12, 31, 26), "MOVE CURSOR TO END OF LINE");
  // The top right corner: outer frame, a blank pixel, inner frame.
  EXPECT_EQ(box.rows(484, 78, 492, 84),
            ".........\n"
            ".........\n"
            "#####....\n"
            "....#....\n"
            "###.#....\n"
            "..#.#....\n"
            "..#.#....\n");
  // Inside the frames the box is blank but for its text.
  EXPECT_EQ(box.countSet(236, 84, 484, 87), 0);
  EXPECT_EQ(box.countSet(236, 96, 484, 100), 0);

  EXPECT_EQ(testing::describeDifference(ScreenPicture(before.dump).screen(),
                                        ScreenPicture(after.dump).screen()),
            "identical");
}

struct FieldCase {
  const char* name;
  const char* keys;
  // What the eight cells of the "FILE NAME:" field show, 4 being the
  // template's diamond.
  const char* shown;
};

void PrintTo(const FieldCase& c, std::ostream* out) {
  *out << c.name;
}

class EntryFieldKeys : public ::testing::TestWithParam<FieldCase> {};

TEST_P(EntryFieldKeys, EchoAndTemplate) {
  const FieldCase& c = GetParam();
  const KorvikRun run = runKorvik(Script().enterAt(kSaveWord).type(c.keys).keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScreenPicture screen(run.dump);
  EXPECT_EQ(screen.textAt(12, 31, 10), "FILE NAME:");
  EXPECT_TRUE(cellsShow(screen, 12, 41, c.shown)) << c.name;
  // The field ends at column 48; column 49 stays blank.
  EXPECT_TRUE(screen.cellShows(12, 49, ' '));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EntryFieldKeys,
    ::testing::Values(
        FieldCase{"nothing", "", "\4\4\4\4\4\4\4\4"},
        FieldCase{"backspace first", "<BS>", "\4\4\4\4\4\4\4\4"},
        FieldCase{"backspace frees the cell", "AB<BS>", "A\4\4\4\4\4\4\4"},
        FieldCase{"more than eight", "ABCDEFGHIJ", "ABCDEFGH"},
        FieldCase{"backspace when full", "ABCDEFGHIJ<BS>X", "ABCDEFGX"},
        FieldCase{"ignored keys", "<UP><F1><TAB><CHR:10><CHR:11><CHR:12><CHR:28><CHR:31><EXT:28>A",
                  "A\4\4\4\4\4\4\4"},
        FieldCase{"control codes and escape", "<ESC><CHR:1>z<CHR:127>", "\x1b\x01z\x7f\4\4\4\4"},
        FieldCase{"bell stored not shown", "<CHR:7>Q", "Q\4\4\4\4\4\4\4"},
        FieldCase{"backspace past the start", "AB<BS><BS><BS>C", "C\4\4\4\4\4\4\4"}),
    [](const ::testing::TestParamInfo<FieldCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

struct ResultCase {
  const char* keys;
  const char* savedAs;
};

void PrintTo(const ResultCase& c, std::ostream* out) {
  *out << c.savedAs;
}

class EntryFieldResult : public ::testing::TestWithParam<ResultCase> {};

// What the field returns becomes the saved file's name.
TEST_P(EntryFieldResult, BecomesTheFileName) {
  const ResultCase& c = GetParam();
  TemporaryDirectory directory;
  const KorvikRun run = runKorvik(Script().enterAt(kSaveWord).type(c.keys).type("<ENTER>").keys(),
                                  RunOptions{.directory = directory.path()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.hasTrace(std::string("save ") + c.savedAs));
  EXPECT_TRUE(std::filesystem::exists(directory.path() / c.savedAs)) << c.savedAs;
}

INSTANTIATE_TEST_SUITE_P(Keys, EntryFieldResult,
                         ::testing::Values(ResultCase{"AB<BS>C", "AC.PIC"},
                                           ResultCase{"chart", "chart.PIC"},
                                           ResultCase{"ABCDEFGHIJ", "ABCDEFGH.PIC"},
                                           ResultCase{"x<UP><F2>y", "xy.PIC"}));

}  // namespace
}  // namespace korvik::e2e
