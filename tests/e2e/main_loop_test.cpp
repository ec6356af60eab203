// The main loop: the arrow follows the cursor and digit keys within its
// bounds, every other key is ignored, and Enter (on the first character of a
// key alone) reaches the dispatcher.

#include <gtest/gtest.h>

#include <string>

#include "e2e/editor_script.h"
#include "e2e/spine_script.h"

namespace korvik::spine {
namespace {

using e2e::Script;
using testing::KorvikRun;
using testing::runKorvik;
using testing::ScreenPicture;

const ScreenPicture& startScreen() {
  static const ScreenPicture screen(runKorvik(kPastTitle).dump);
  return screen;
}

struct MoveCase {
  std::string name;
  std::string keys;
  int x;
  int y;
};

class CursorMoves : public ::testing::TestWithParam<MoveCase> {};

// The screen must be the start screen with the arrow taken from (64, 84) and
// stamped at the expected place, and nothing else changed.
TEST_P(CursorMoves, LeaveTheArrowAtItsPlace) {
  const MoveCase& move = GetParam();
  const KorvikRun run = runKorvik(std::string(kPastTitle) + move.keys);
  ASSERT_EQ(run.status, 0) << run.stderrText;
  ASSERT_TRUE(startScreen().valid());

  GraphicsScreen expected = startScreen().screen();
  stampArrow(expected, 64, 84);
  stampArrow(expected, move.x, move.y);
  EXPECT_EQ(testing::describeDifference(expected, ScreenPicture(run.dump).screen()), "identical");
  EXPECT_TRUE(tonesOf(run).empty());
}

INSTANTIATE_TEST_SUITE_P(
    KeyTable, CursorMoves,
    ::testing::Values(MoveCase{"RightArrow", "<RIGHT>", 72, 84}, MoveCase{"CapitalM", "M", 72, 84},
                      MoveCase{"SmallMIsIgnored", "m", 64, 84},
                      MoveCase{"LeftArrowAndK", "<LEFT>K", 48, 84},
                      MoveCase{"UpArrowAndH", "<UP>H", 64, 68},
                      MoveCase{"DownArrowAndP", "<DOWN>P", 64, 100},
                      MoveCase{"DigitSix", "6", 80, 84}, MoveCase{"DigitFour", "4", 48, 84},
                      MoveCase{"DigitTwo", "2", 64, 100}, MoveCase{"DigitEight", "8", 64, 68},
                      // Alt+M arrives as scan code 50, the code of "2".
                      MoveCase{"ExtendedFiftyActsAsTwo", "<EXT:50>", 64, 100},
                      MoveCase{"OtherKeysAreIgnored", "<F1>x<ESC><TAB><BS>h<EXT:13>", 64, 84},
                      MoveCase{"RightStopsAt616", times(80, "<RIGHT>"), 616, 84},
                      MoveCase{"LeftStopsAt8", times(10, "<LEFT>"), 8, 84},
                      MoveCase{"UpStopsAt4", times(15, "<UP>"), 64, 4},
                      MoveCase{"DownStopsAt188", times(15, "<DOWN>"), 64, 188},
                      MoveCase{"SixStopsAt608", times(40, "6"), 608, 84},
                      MoveCase{"RightStillMovesPastSixsStop", times(40, "6") + "<RIGHT>", 616, 84},
                      MoveCase{"EightRefusedAt12", "8888<UP>8", 64, 12},
                      MoveCase{"TwoStopsAt180", times(10, "2"), 64, 180},
                      MoveCase{"DownStillMovesPastTwosStop", times(10, "2") + "<DOWN>", 64, 188},
                      MoveCase{"FourStopsAt16", times(10, "4"), 16, 84},
                      MoveCase{"BackAndForthInTheCorner",
                               times(80, "<RIGHT>") + times(30, "<UP>") + "<LEFT>", 608, 4}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

// In the drawing area with nothing selected, every Enter that reaches the
// dispatcher ends in the refusal tones: they count the dispatches.
TEST(EnterKey, IsRecognisedOnTheFirstCharacterAlone) {
  const KorvikRun run =
      runKorvik(Script().to(152, 44).type("<ENTER><CHR:13><EXT:13><EXT:28>").keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(tonesOf(run), repeated(kRefusalTones, 2));
}

TEST(EnterKey, LeavesTheArrowWhereItIsAfterTheAction) {
  const Script toCell = Script().to(152, 44);
  const KorvikRun moved = runKorvik(toCell.keys());
  const KorvikRun refused = runKorvik(toCell.branch().type("<ENTER>").keys());
  EXPECT_EQ(testing::describeDifference(ScreenPicture(moved.dump).screen(),
                                        ScreenPicture(refused.dump).screen()),
            "identical");
}

}  // namespace
}  // namespace korvik::spine
