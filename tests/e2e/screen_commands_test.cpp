// CLEAR, QUIT and the print view through the headless runner.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/editor_script.h"

namespace korvik::e2e {
namespace {

namespace fs = std::filesystem;

// Symbols under the place of the box and a label, the PROC cell marked.
Script drawing() {
  Script script;
  script.enterAt(kProcCell).enterAt(208, 84).enterAt(320, 84).enterAt(552, 180);
  script.enterAt(kTextWord).type("x").enterAt(104, 20).type("CHART<ENTER>");
  script.enterAt(kTextWord);
  return script;
}

struct Answer {
  const char* name;
  const char* keys;
  bool yes;
};

void PrintTo(const Answer& c, std::ostream* out) {
  *out << c.name;
}

const auto kAnswers = ::testing::Values(
    Answer{"y", "y", true}, Answer{"Y", "Y", true}, Answer{"enter_alone", "", false},
    Answer{"n", "n", false}, Answer{"N", "N", false}, Answer{"other_letter", "x", false},
    Answer{"escape", "<ESC>", false}, Answer{"blank", "<CHR:32>", false},
    Answer{"second_key_ignored", "NY", false}, Answer{"backspace_frees_it", "N<BS>Y", true},
    Answer{"arrow_ignored", "<UP>y", true});

std::string answerName(const ::testing::TestParamInfo<Answer>& info) {
  return info.param.name;
}

class ClearAnswers : public ::testing::TestWithParam<Answer> {};

TEST_P(ClearAnswers, OnlyYesWipesTheDrawingArea) {
  const Answer& answer = GetParam();
  const Script keys = drawing();
  const KorvikRun before = runKorvik(keys.branch().to(kClearWord).keys());
  const KorvikRun question = runKorvik(keys.branch().enterAt(kClearWord).keys());
  const KorvikRun after =
      runKorvik(keys.branch().enterAt(kClearWord).type(answer.keys).type("<ENTER>").keys());
  ASSERT_EQ(after.status, 0) << after.stderrText;

  const ScreenPicture box(question.dump);
  EXPECT_EQ(box.textAt(12, 31, 15), "ARE YOU SURE ? ");
  EXPECT_TRUE(cellsShow(box, 12, 46, "\4"));

  const ScreenPicture beforeScreen(before.dump);
  const ScreenPicture afterScreen(after.dump);
  if (answer.yes) {
    EXPECT_EQ(afterScreen.countSet(81, 0, 639, 199), 0);
    EXPECT_TRUE(sameArea(beforeScreen, afterScreen, 0, 0, 80, 199));
  } else {
    EXPECT_EQ(testing::describeDifference(beforeScreen.screen(), afterScreen.screen()),
              "identical");
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ClearAnswers, kAnswers, answerName);

TEST(ScreenCommands, ClearKeepsTheGridOverlayShown) {
  Script script = drawing();
  script.enterAt(kGridWord).enterAt(kClearWord).type("y<ENTER>");
  const KorvikRun cleared = runKorvik(script.keys());
  ASSERT_EQ(cleared.status, 0) << cleared.stderrText;
  const ScreenPicture screen(cleared.dump);
  // Four lines of 200 and four of 544, less the 16 crossings of each.
  EXPECT_EQ(screen.countSet(81, 0, 639, 199), 4 * 200 + 4 * 544 - 2 * 16);
  // GRID now hides them: the overlay was on the screen while gridMode said so.
  const KorvikRun hidden = runKorvik(script.enterAt(kGridWord).keys());
  EXPECT_EQ(ScreenPicture(hidden.dump).countSet(81, 0, 639, 199), 0);
}

class QuitAnswers : public ::testing::TestWithParam<Answer> {};

TEST_P(QuitAnswers, OnlyYesEndsTheProgramThroughTheTextScreen) {
  const Answer& answer = GetParam();
  const Script keys = drawing();
  const KorvikRun before = runKorvik(keys.branch().to(kQuitWord).keys());
  const KorvikRun after =
      runKorvik(keys.branch().enterAt(kQuitWord).type(answer.keys).type("<ENTER>").keys());
  ASSERT_EQ(after.status, 0) << after.stderrText;
  if (answer.yes) {
    ASSERT_GE(after.trace.size(), 2u);
    EXPECT_EQ(after.trace[after.trace.size() - 2], "mode text80");
    EXPECT_EQ(after.trace.back(), "end");
  } else {
    EXPECT_FALSE(after.hasTrace("end"));
    EXPECT_FALSE(after.hasTrace("mode text80"));
    EXPECT_EQ(testing::describeDifference(ScreenPicture(before.dump).screen(),
                                          ScreenPicture(after.dump).screen()),
              "identical");
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, QuitAnswers, kAnswers, answerName);

// A side picture whose every pixel follows a pattern, so any column can be
// told from its neighbours.
bool sidePattern(int x, int y) {
  return (x * 7 + y * 3) % 5 == 0;
}

std::vector<std::uint8_t> sidePicture() {
  std::vector<std::uint8_t> bytes = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40};
  bytes.resize(7 + 16384 + 1 + 120, 0);
  bytes[7 + 16384] = 0x1A;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (!sidePattern(x, y)) continue;
      bytes[static_cast<std::size_t>(7 + 8192 * (y % 2) + 80 * (y / 2) + x / 8)] |=
          static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return bytes;
}

TEST(ScreenCommands, PrintViewShowsTheSideStripInPlaceOfThePalette) {
  TemporaryDirectory directory;
  testing::writeFileBytes(directory.path() / "KORVSIDE.PIC", sidePicture());
  const RunOptions options{.directory = directory.path()};
  const Script keys = drawing();
  const KorvikRun before = runKorvik(keys.branch().to(kPrintWord).keys(), options);
  const KorvikRun view = runKorvik(keys.branch().enterAt(kPrintWord).keys(), options);
  ASSERT_EQ(view.status, 0) << view.stderrText;
  const ScreenPicture screen(view.dump);
  int mismatches = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x <= 62; ++x) {
      if (screen.pixel(x, y) != sidePattern(x + 298, y)) ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(screen.countSet(63, 0, 80, 199), 0);
  // The drawing area is not touched.
  EXPECT_TRUE(sameArea(ScreenPicture(before.dump), screen, 81, 0, 639, 199));
}

TEST(ScreenCommands, PrintViewWithoutSidePictureShowsAnEmptyStrip) {
  // The program looks for the side picture beside itself too: run a copy
  // that has none beside it.
  TemporaryDirectory directory;
  TemporaryDirectory programPlace;
  const fs::path program = programPlace.path() / "korvik";
  fs::copy_file(KORVIK_BINARY, program);
  RunOptions options{.directory = directory.path()};
  options.binary = program;
  const KorvikRun view = runKorvik(drawing().enterAt(kPrintWord).keys(), options);
  ASSERT_EQ(view.status, 0) << view.stderrText;
  // The missing file was met and passed over without a word.
  EXPECT_TRUE(view.hasTrace("error 53"));
  const ScreenPicture screen(view.dump);
  EXPECT_EQ(screen.countSet(0, 0, 80, 199), 0);
  EXPECT_EQ(screen.textAt(3, 14, 5), "CHART");
}

TEST(ScreenCommands, AfterPrintViewTheStripIsFreshAndNothingIsSelected) {
  const Script keys = drawing();
  const KorvikRun before = runKorvik(keys.branch().to(kPrintWord).keys());
  const KorvikRun after = runKorvik(keys.branch().enterAt(kPrintWord).type("<F1>").keys());
  ASSERT_EQ(after.status, 0) << after.stderrText;
  const ScreenPicture afterScreen(after.dump);
  const ScreenPicture beforeScreen(before.dump);
  // No marker in the marker columns, the top edge whole again (choosing
  // PROC had blanked its end at x 80), and everything else as before.
  EXPECT_EQ(afterScreen.countSet(0, 1, 0, 100), 0);
  EXPECT_EQ(afterScreen.countSet(80, 1, 80, 100), 0);
  EXPECT_EQ(afterScreen.countSet(0, 0, 80, 0), 81);
  EXPECT_TRUE(sameArea(beforeScreen, afterScreen, 1, 1, 79, 199));
  EXPECT_TRUE(sameArea(beforeScreen, afterScreen, 81, 0, 639, 199));

  // With nothing selected an Enter in a cell only sounds the refusal tones.
  const KorvikRun refused = runKorvik(
      keys.branch().enterAt(kPrintWord).type("<F1>").enterAt(440, 132).to(kParking).keys());
  EXPECT_EQ(ScreenPicture(refused.dump).countSet(424, 120, 535, 159), 0);
  EXPECT_TRUE(std::any_of(refused.trace.begin(), refused.trace.end(),
                          [](const std::string& l) { return l.rfind("tone 3500", 0) == 0; }));
}

}  // namespace
}  // namespace korvik::e2e
