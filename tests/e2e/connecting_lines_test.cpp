// LINES mode and the lines drawn between two Enters, through the headless runner.

#include <gtest/gtest.h>

#include <string>

#include "e2e/editor_script.h"

namespace korvik::e2e {
namespace {

Script linesOn() {
  Script script;
  script.enterAt(kLinesWord).type("x");
  return script;
}

TEST(ConnectingLines, LinesCommandShowsItsPromptAndMarks) {
  // From the right end of the word the arrow leaves the marks' cells free.
  const KorvikRun run = runKorvik(Script().enterAt(64, kLinesWord.y).keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScreenPicture screen(run.dump);
  EXPECT_EQ(screen.textAt(12, 31, 28), "MOVE CURSOR TO START OF LINE");
  EXPECT_EQ(screen.textAt(20, 2, 7), "*LINES*");
}

TEST(ConnectingLines, LineBetweenTwoEnters) {
  Script script = linesOn();
  script.enterAt(104, 44);
  const KorvikRun startPrompt = runKorvik(script.keys());
  EXPECT_EQ(ScreenPicture(startPrompt.dump).textAt(12, 31, 26), "MOVE CURSOR TO END OF LINE");
  EXPECT_EQ(startPrompt.countTrace("beep"), 1);

  script.type("x").enterAt(200, 44);
  const KorvikRun endPrompt = runKorvik(script.keys());
  EXPECT_EQ(ScreenPicture(endPrompt.dump).textAt(12, 31, 28), "MOVE CURSOR TO START OF LINE");

  const KorvikRun drawn = runKorvik(script.type("x").to(kParking).keys());
  ASSERT_EQ(drawn.status, 0) << drawn.stderrText;
  EXPECT_EQ(drawn.countTrace("beep"), 1);
  const ScreenPicture screen(drawn.dump);
  // 97 pixels from x 104 to 200 on y 44, nothing around them.
  EXPECT_EQ(screen.rows(100, 43, 205, 45),
            plainRows(106, 1) + "...." + std::string(97, '#') + ".....\n" + plainRows(106, 1));
  EXPECT_EQ(screen.countSet(81, 0, 639, 199), 97);
  EXPECT_EQ(screen.textAt(20, 2, 7), "*LINES*");
}

TEST(ConnectingLines, LineModeStaysOnForTheNextLine) {
  Script script = linesOn();
  script.enterAt(304, 20).type("x").enterAt(304, 60).type("x");
  script.enterAt(104, 100).type("x").enterAt(104, 100).type("x");
  const KorvikRun run = runKorvik(script.to(kParking).keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScreenPicture screen(run.dump);
  // A vertical line of 41 pixels, and a single pixel where both Enters were.
  EXPECT_EQ(screen.countSet(304, 20, 304, 60), 41);
  EXPECT_EQ(screen.rows(102, 98, 106, 102), ".....\n.....\n..#..\n.....\n.....\n");
  EXPECT_EQ(screen.countSet(81, 0, 639, 199), 42);
  EXPECT_EQ(run.countTrace("beep"), 2);
}

TEST(ConnectingLines, PendingStartSurvivesOtherCommands) {
  Script script = linesOn();
  script.enterAt(104, 44).type("x");
  // A palette choice and the grid shown and hidden again.
  script.enterAt(kProcCell).enterAt(kGridWord).type("<ENTER>");
  script.enterAt(200, 44).type("x").to(kParking);
  const KorvikRun run = runKorvik(script.keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(ScreenPicture(run.dump).countSet(104, 44, 200, 44), 97);
  EXPECT_EQ(ScreenPicture(run.dump).countSet(81, 0, 639, 199), 97);
}

TEST(ConnectingLines, LinesAgainForgetsThePendingStart) {
  Script script = linesOn();
  script.enterAt(104, 44).type("x");
  script.enterAt(kLinesWord);  // off, no prompt
  const KorvikRun off = runKorvik(script.branch().to(kParking).keys());
  EXPECT_EQ(ScreenPicture(off.dump).textAt(20, 2, 7), " LINES ");

  script.enterAt(kLinesWord).type("x");  // on again, with its prompt
  script.enterAt(104, 124).type("x").enterAt(200, 124).type("x");
  const KorvikRun run = runKorvik(script.to(kParking).keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScreenPicture screen(run.dump);
  EXPECT_EQ(screen.countSet(104, 124, 200, 124), 97);
  EXPECT_EQ(screen.countSet(81, 0, 639, 199), 97);
  EXPECT_EQ(run.countTrace("beep"), 2);
}

TEST(ConnectingLines, LineOverASymbolSetsTheCrossedPixels) {
  // PROC at (208, 44); a vertical line through its middle crosses its top and
  // bottom edges, which are set already, and its blank inside.
  Script script;
  script.enterAt(kProcCell).enterAt(256, 60);
  script.enterAt(kLinesWord).type("x");
  script.enterAt(256, 36).type("x").enterAt(256, 84).type("x");
  const KorvikRun first = runKorvik(script.branch().to(kParking).keys());
  script.enterAt(256, 36).type("x").enterAt(256, 84).type("x");
  const KorvikRun second = runKorvik(script.to(kParking).keys());
  ASSERT_EQ(first.status, 0) << first.stderrText;
  const ScreenPicture screen(first.dump);
  EXPECT_EQ(screen.countSet(256, 36, 256, 84), 49);
  // The PROC outline: 97 x 33, less the two pixels the line shares with it.
  EXPECT_EQ(screen.countSet(81, 0, 639, 199), 2 * 97 + 2 * 31 + 49 - 2);
  EXPECT_EQ(testing::describeDifference(screen.screen(), ScreenPicture(second.dump).screen()),
            "identical");
}

}  // namespace
}  // namespace korvik::e2e
