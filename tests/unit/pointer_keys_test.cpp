// What a pointer means as keys: the arrow's nearest reachable place, the
// arrow keys that take it there, and where a window point falls on the picture.

#include "host/common/pointer_keys.h"

#include <gtest/gtest.h>

#include "host/window/frame_layout.h"
#include "platform/machine/key_codes.h"

namespace korvik {
namespace {

InputWait mainLoopAt(int x, int y) {
  return InputWait{.kind = WaitKind::MainLoop, .arrowX = x, .arrowY = y, .step = 8};
}

TEST(PointerKeys, TheArrowGoesToTheNearestPlaceItCanReach) {
  struct Case {
    int x, y;
    ArrowPlace expected;
  } cases[] = {
      {64, 84, {64, 84}},      // where it is
      {67, 87, {64, 84}},      // rounds to the nearest step
      {69, 89, {72, 92}},      //
      {0, 0, {8, 4}},          // the left and top bounds: 64 - 7 steps, 84 - 10 steps
      {639, 199, {616, 188}},  // the right and bottom bounds, 623 and 191, are not on a step
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nearestArrowPlace(mainLoopAt(64, 84), c.x, c.y), c.expected) << c.x << "," << c.y;
  }
}

TEST(PointerKeys, MovesAreArrowKeysAndAClickIsEnter) {
  const std::vector<KeyString> keys = pointerKeys(mainLoopAt(64, 84), 48, 100, true);
  const KeyString left = extendedKey(key::LeftScanCode);
  const KeyString down = extendedKey(key::DownScanCode);
  EXPECT_EQ(keys, (std::vector<KeyString>{left, left, down, down, KeyString(1, key::Enter)}));
  // From where earlier keys will have taken the arrow, not where it stands now.
  EXPECT_EQ(pointerKeys(mainLoopAt(48, 100), 48, 100, false).size(), 0u);
}

TEST(PointerKeys, OutsideTheWorkScreenOnlyAClickInAWaitForAnyKeyCounts) {
  const KeyString enter(1, key::Enter);
  EXPECT_EQ(pointerKeys(InputWait{.kind = WaitKind::AnyKey}, 10, 10, true),
            std::vector<KeyString>{enter});
  EXPECT_TRUE(pointerKeys(InputWait{.kind = WaitKind::AnyKey}, 10, 10, false).empty());
  EXPECT_TRUE(pointerKeys(InputWait{.kind = WaitKind::EntryField}, 10, 10, true).empty());
  EXPECT_TRUE(pointerKeys(InputWait{.kind = WaitKind::YesNo}, 10, 10, true).empty());
}

TEST(PointerKeys, WindowPointsMapOntoThePictureAndTheBarsAreOutside) {
  // A 1000 x 600 output: a 800 x 600 frame with bars of 100 on each side.
  const PixelRect frame = frameRectFor(ScaleMode::Aspect43, 1000, 600);
  ASSERT_EQ(frame.x, 100);
  ASSERT_EQ(frame.width, 800);
  EXPECT_FALSE(picturePointAt(frame, 99.5, 300).has_value());
  EXPECT_FALSE(picturePointAt(frame, 900.5, 300).has_value());
  const auto first = picturePointAt(frame, 100.5, 0.5);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->x, 0);
  EXPECT_EQ(first->y, 0);
  const auto last = picturePointAt(frame, 899.5, 599.5);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->x, 639);
  EXPECT_EQ(last->y, 199);
  // Three output rows to a picture row: row 1 starts at output row 3.
  EXPECT_EQ(picturePointAt(frame, 500, 3.5)->y, 1);
}

}  // namespace
}  // namespace korvik
