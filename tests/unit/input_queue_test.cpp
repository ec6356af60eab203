// The queue between a host and the program: keys and pointer events in the
// order they came, pointer events turned into keys only when their turn comes.

#include "host/common/input_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/key_codes.h"

namespace korvik {
namespace {

constexpr int kStep = 8;

// A program on the work screen: every arrow key moves its arrow one step and
// it tells the queue where the arrow stands before it asks for the next key.
// It notes every other key with the place the arrow had when it came.
struct WorkScreen {
  int x = 64;
  int y = 84;
  std::vector<std::string> acts;

  void expectFrom(InputQueue& queue) const {
    queue.expect(InputWait{.kind = WaitKind::MainLoop, .arrowX = x, .arrowY = y, .step = kStep});
  }

  void take(const KeyString& key) {
    if (key == extendedKey(key::LeftScanCode)) {
      x -= kStep;
    } else if (key == extendedKey(key::RightScanCode)) {
      x += kStep;
    } else if (key == extendedKey(key::UpScanCode)) {
      y -= kStep;
    } else if (key == extendedKey(key::DownScanCode)) {
      y += kStep;
    } else {
      const std::string name = key == KeyString(1, key::Enter) ? "Enter" : key;
      acts.push_back(name + " at " + std::to_string(x) + "," + std::to_string(y));
    }
  }

  // Takes keys until the queue has none left.
  void run(InputQueue& queue) {
    expectFrom(queue);
    while (const std::optional<KeyString> key = queue.next()) {
      take(*key);
      expectFrom(queue);
    }
  }
};

TEST(InputQueue, AClickInTheSameBatchAsAMotionIsKept) {
  InputQueue queue;
  WorkScreen program;
  program.expectFrom(queue);
  queue.pushPointer(80, 84, false);
  queue.pushPointer(96, 100, true);
  program.run(queue);
  EXPECT_EQ(program.acts, (std::vector<std::string>{"Enter at 96,100"}));
}

TEST(InputQueue, AMotionRightAfterAClickLeavesTheClick) {
  InputQueue queue;
  WorkScreen program;
  program.expectFrom(queue);
  queue.pushPointer(96, 100, true);
  queue.pushPointer(128, 116, false);
  queue.pushPointer(136, 116, false);
  program.run(queue);
  EXPECT_EQ(program.acts, (std::vector<std::string>{"Enter at 96,100"}));
  // The motions after it still take the arrow to where the pointer ended.
  EXPECT_EQ(program.x, 136);
  EXPECT_EQ(program.y, 116);
}

TEST(InputQueue, AKeyTypedBehindAPointerEventActsAfterTheArrowMoves) {
  struct Case {
    const char* name;
    bool click;
    std::vector<std::string> acts;
  } cases[] = {
      {"motion", false, {"t at 112,100"}},
      {"click", true, {"Enter at 112,100", "t at 112,100"}},
  };
  for (const Case& c : cases) {
    InputQueue queue;
    WorkScreen program;
    program.expectFrom(queue);
    queue.pushPointer(112, 100, c.click);
    queue.pushKey("t");
    program.run(queue);
    EXPECT_EQ(program.acts, c.acts) << c.name;
  }
}

TEST(InputQueue, OnlyTheLastOfSeveralMotionsInARowCounts) {
  // Motions one after another make no key each: only where the pointer ended
  // up matters, so a storm of them costs the program nothing.
  InputQueue queue;
  WorkScreen program;
  program.expectFrom(queue);
  for (int x = 64; x <= 400; x += 2) queue.pushPointer(x, 84, false);
  queue.pushKey("t");
  int keys = 0;
  program.expectFrom(queue);
  while (const std::optional<KeyString> key = queue.next()) {
    program.take(*key);
    program.expectFrom(queue);
    ++keys;
  }
  EXPECT_EQ(program.acts, (std::vector<std::string>{"t at 400,84"}));
  EXPECT_EQ(keys, (400 - 64) / kStep + 1);
}

TEST(InputQueue, AProgramThatTakesThePointerGetsItsEventsAsTheyCame) {
  // The main loop takes press, move, release and double click as they are;
  // a wait that does not take them gets keys, or nothing for a release.
  InputQueue queue;
  queue.expect(InputWait{.kind = WaitKind::MainLoop,
                         .arrowX = 64,
                         .arrowY = 84,
                         .step = kStep,
                         .pointerEvents = true});
  queue.pushPointer(PointerEvent{PointerAction::Press, 16, 4});
  queue.pushPointer(PointerEvent{PointerAction::Move, 100, 50});
  queue.pushPointer(PointerEvent{PointerAction::Move, 220, 10});
  queue.pushPointer(PointerEvent{PointerAction::Release, 220, 10});
  queue.pushKey("t");
  std::vector<PointerEvent> events;
  std::optional<InputEvent> input;
  while ((input = queue.nextInput()) && input->pointer) events.push_back(*input->pointer);
  ASSERT_TRUE(input.has_value());
  EXPECT_EQ(input->key, "t");
  EXPECT_EQ(events, (std::vector<PointerEvent>{{PointerAction::Press, 16, 4},
                                               {PointerAction::Move, 220, 10},
                                               {PointerAction::Release, 220, 10}}));

  queue.expect(InputWait{.kind = WaitKind::AnyKey});
  queue.pushPointer(PointerEvent{PointerAction::Release, 5, 5});
  queue.pushPointer(PointerEvent{PointerAction::DoubleClick, 5, 5});
  EXPECT_EQ(queue.next(), std::optional<KeyString>(KeyString(1, key::Enter)));
  EXPECT_FALSE(queue.next().has_value());
}

}  // namespace
}  // namespace korvik
