// TEXT mode and the labels it places, seen through the headless runner.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "e2e/editor_script.h"

namespace korvik::e2e {
namespace {

// TEXT on (its prompt closed with a key), then a label typed at (x, y), then
// the arrow moved out of the way so the label shows whole.
KorvikRun labelAt(int x, int y, const std::string& label) {
  Script script;
  script.enterAt(kTextWord).type("x");
  script.enterAt(x, y).type(label).type("<ENTER>");
  return runKorvik(script.to(kParking).keys());
}

TEST(TextLabels, TextCommandShowsItsPromptAndMarks) {
  // From the right end of the word the arrow leaves the marks' cells free.
  const Place textWordEnd{64, kTextWord.y};
  const KorvikRun prompt = runKorvik(Script().enterAt(textWordEnd).keys());
  ASSERT_EQ(prompt.status, 0) << prompt.stderrText;
  const ScreenPicture screen(prompt.dump);
  EXPECT_EQ(screen.textAt(12, 31, 30), " MOVE CURSOR TO TEXT LOCATION ");
  EXPECT_EQ(screen.textAt(18, 2, 6), "*TEXT*");

  // Chosen again, the marks go and no box comes.
  const KorvikRun off = runKorvik(Script().enterAt(kTextWord).type("x<ENTER>").to(kParking).keys());
  const ScreenPicture offScreen(off.dump);
  EXPECT_EQ(offScreen.textAt(18, 2, 6), " TEXT ");
  EXPECT_EQ(offScreen.countSet(232, 80, 488, 104), 0);
}

TEST(TextLabels, LabelGoesIntoTheCellUnderTheArrowTip) {
  const KorvikRun run = labelAt(104, 84, "HELLO");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScreenPicture screen(run.dump);
  // (104, 84) is row 11, column 14: the first cell covers x 104-111, y 80-87.
  EXPECT_EQ(screen.textAt(11, 13, 7), " HELLO ");
  EXPECT_EQ(screen.rows(104, 80, 111, 87),
            "##..##..\n"
            "##..##..\n"
            "##..##..\n"
            "######..\n"
            "##..##..\n"
            "##..##..\n"
            "##..##..\n"
            "........\n");
  EXPECT_TRUE(screen.cellShows(11, 14, 'H'));
  EXPECT_EQ(screen.textAt(18, 2, 6), "*TEXT*");
}

TEST(TextLabels, EmptyLabelPrintsNothing) {
  Script setup;
  setup.enterAt(kTextWord).type("x");
  const KorvikRun without = runKorvik(setup.branch().to(400, 60).keys());
  const KorvikRun with = runKorvik(setup.branch().enterAt(400, 60).type("<ENTER>").keys());
  EXPECT_EQ(testing::describeDifference(ScreenPicture(without.dump).screen(),
                                        ScreenPicture(with.dump).screen()),
            "identical");
}

struct EdgeCase {
  const char* name;
  int x;
  int y;
  const char* typed;
  int row;
  int column;
  const char* printed;  // from `column` to column 80
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
  *out << c.name;
}

class LabelAtTheRightEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(LabelAtTheRightEdge, IsCutAtColumn80AndNeverScrolls) {
  const EdgeCase& c = GetParam();
  const KorvikRun run = labelAt(c.x, c.y, c.typed);
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScreenPicture screen(run.dump);
  const std::string printed = c.printed;
  EXPECT_EQ(screen.textAt(c.row, c.column, static_cast<int>(printed.size())), printed);
  EXPECT_EQ(c.column + static_cast<int>(printed.size()) - 1, 80);
  EXPECT_TRUE(screen.cellShows(c.row, c.column - 1, ' '));
  // The picture has not moved up.
  EXPECT_EQ(screen.textAt(15, 3, 4), "SAVE");
  EXPECT_EQ(screen.textAt(24, 3, 4), "QUIT");
}

INSTANTIATE_TEST_SUITE_P(
    Labels, LabelAtTheRightEdge,
    ::testing::Values(EdgeCase{"seven_at_column_78", 616, 100, "ABCDEFG", 13, 78, "ABC"},
                      EdgeCase{"whole_at_column_57", 448, 100, "ABCDEFGHIJKLMNOPQRSTUVWX", 13, 57,
                               "ABCDEFGHIJKLMNOPQRSTUVWX"},
                      EdgeCase{"loses_one_at_column_58", 456, 100, "ABCDEFGHIJKLMNOPQRSTUVWX", 13,
                               58, "ABCDEFGHIJKLMNOPQRSTUVW"},
                      EdgeCase{"ends_in_column_80_of_row_24", 616, 188, "XYZW", 24, 78, "XYZ"},
                      EdgeCase{"fills_row_24_to_the_edge", 448, 188, "ABCDEFGHIJKLMNOPQRSTUVWX", 24,
                               57, "ABCDEFGHIJKLMNOPQRSTUVWX"}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST(TextLabels, LabelReplacesTheCellsItCovers) {
  // A line along y 84 through the cells of row 11; the label cuts it there.
  Script script;
  script.enterAt(kLinesWord).type("x");
  script.enterAt(104, 84).type("x").enterAt(200, 84).type("x");
  script.enterAt(kTextWord).type("x");
  script.enterAt(120, 84).type("<CHR:32><CHR:32><ENTER>").to(kParking);
  const KorvikRun run = runKorvik(script.keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScreenPicture screen(run.dump);
  // Two blanks at columns 16 and 17 (x 120-135) wipe the line there.
  EXPECT_EQ(screen.rows(116, 84, 139, 84), "####................####\n");
}

TEST(TextLabels, TextModeSwitchesLineModeOff) {
  Script script;
  script.enterAt(kLinesWord).type("x");
  script.enterAt(104, 44).type("x");  // a line start is pending
  script.enterAt(kTextWord).type("x");
  const KorvikRun modes = runKorvik(script.branch().to(kParking).keys());
  ASSERT_EQ(modes.status, 0) << modes.stderrText;
  const ScreenPicture screen(modes.dump);
  EXPECT_EQ(screen.textAt(20, 2, 7), " LINES ");
  EXPECT_EQ(screen.textAt(18, 2, 6), "*TEXT*");

  // Enter in the drawing area now asks for a label, not for a line end.
  const KorvikRun asked = runKorvik(script.branch().enterAt(200, 44).keys());
  const ScreenPicture box(asked.dump);
  EXPECT_EQ(box.textAt(12, 31, 5), "TEXT:");
  EXPECT_TRUE(cellsShow(box, 12, 36, std::string(24, '\4')));
  EXPECT_EQ(asked.countTrace("beep"), 1);
}

TEST(TextLabels, LineModeSwitchesTextModeOff) {
  Script script;
  script.enterAt(kTextWord).type("x");
  const Place linesWordEnd{64, kLinesWord.y};
  script.enterAt(linesWordEnd);
  const KorvikRun prompt = runKorvik(script.keys());
  ASSERT_EQ(prompt.status, 0) << prompt.stderrText;
  const ScreenPicture box(prompt.dump);
  EXPECT_EQ(box.textAt(12, 31, 28), "MOVE CURSOR TO START OF LINE");
  EXPECT_EQ(box.textAt(18, 2, 6), " TEXT ");
  EXPECT_EQ(box.textAt(20, 2, 7), "*LINES*");

  // Enter in the drawing area now starts a line: a beep and the next prompt.
  const KorvikRun started = runKorvik(script.branch().type("x").enterAt(200, 44).keys());
  EXPECT_EQ(started.countTrace("beep"), 1);
  EXPECT_EQ(ScreenPicture(started.dump).textAt(12, 31, 26), "MOVE CURSOR TO END OF LINE");
}

}  // namespace
}  // namespace korvik::e2e
