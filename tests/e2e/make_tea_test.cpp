// The "make tea" chart drawn with the pointer and typed labels alone: two
// terminals, a process, a decision and an output in one column, seven
// connecting lines, seven labels, in no more than sixty clicks and Enters.

#include <gtest/gtest.h>

#include <string>

#include "e2e/editor_script.h"

namespace korvik::e2e {
namespace {

class PointerScript {
 public:
  PointerScript& click(int x, int y) {
    keys_ += "<CLICK:" + std::to_string(x) + "," + std::to_string(y) + ">";
    ++presses_;
    return *this;
  }
  // A label typed into the TEXT: field and ended with Enter.
  PointerScript& label(int x, int y, const std::string& text) {
    click(x, y);
    keys_ += text + "<ENTER>";
    ++presses_;
    return *this;
  }
  // A connecting line: each end is a click. The box shown after each closes
  // at the next click, which acts where it is made; a click on the box
  // (232,80)-(488,104) only closes it, so an end there takes a second click.
  PointerScript& line(int x1, int y1, int x2, int y2) {
    return clickPastBox(x1, y1).clickPastBox(x2, y2);
  }
  PointerScript& clickPastBox(int x, int y) {
    if (232 <= x && x <= 488 && 80 <= y && y <= 104) click(x, y);
    return click(x, y);
  }
  const std::string& keys() const { return keys_; }
  int presses() const { return presses_; }

 private:
  std::string keys_;
  int presses_ = 0;
};

TEST(MakeTea, TheWholeChartTakesSixtyClicksAndEntersOrFewer) {
  PointerScript chart;
  chart.click(320, 100);  // past the title
  // Symbols down the middle column (snap x 208), one row each.
  chart.click(kTermCell.x, kTermCell.y).click(220, 10);   // START
  chart.click(kIpopCell.x, kIpopCell.y).click(220, 50);   // fill the kettle
  chart.click(kProcCell.x, kProcCell.y).click(220, 90);   // boil the water
  chart.click(kDescCell.x, kDescCell.y).click(220, 130);  // boiled?
  chart.click(kTermCell.x, kTermCell.y).click(220, 170);  // STOP
  // The lines: down the column, and the "no" loop of the decision back up.
  chart.click(kLinesWord.x, kLinesWord.y);
  chart.line(256, 36, 256, 44).line(256, 76, 256, 84).line(256, 116, 256, 124);
  chart.line(256, 156, 256, 164);
  chart.line(304, 140, 336, 140).line(336, 140, 336, 100).line(336, 100, 304, 100);
  chart.click(kLinesWord.x, kLinesWord.y);  // LINES off
  // The labels.
  chart.click(kTextWord.x, kTextWord.y);
  chart.label(240, 20, "START").label(224, 60, "KETTLE").label(232, 100, "BOIL");
  chart.label(232, 140, "HOT?").label(240, 180, "TEA").label(344, 124, "NO");
  chart.label(264, 156, "YES");

  EXPECT_LE(chart.presses(), 60);
  const KorvikRun run = runKorvik(chart.keys() + "<MOVE:16,172>");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScreenPicture screen(run.dump);
  // The five symbols: the top edge of each (the terminal's slants).
  EXPECT_GT(screen.countSet(208, 4, 304, 16), 0);
  EXPECT_GT(screen.countSet(208, 44, 304, 44), 50);
  EXPECT_EQ(screen.countSet(208, 84, 304, 84), 97);
  EXPECT_GT(screen.countSet(208, 124, 304, 156), 50);
  EXPECT_GT(screen.countSet(208, 164, 304, 176), 0);
  // The loop's far side, and the labels.
  EXPECT_GE(screen.countSet(336, 104, 336, 136), 30);
  EXPECT_EQ(screen.textAt(3, 31, 5), "START");
  EXPECT_EQ(screen.textAt(8, 29, 6), "KETTLE");
  EXPECT_EQ(screen.textAt(13, 30, 4), "BOIL");
  EXPECT_EQ(screen.textAt(18, 30, 4), "HOT?");
  EXPECT_EQ(screen.textAt(23, 31, 3), "TEA");
  EXPECT_EQ(screen.textAt(16, 44, 2), "NO");
  EXPECT_EQ(screen.textAt(20, 34, 3), "YES");
}

}  // namespace
}  // namespace korvik::e2e
