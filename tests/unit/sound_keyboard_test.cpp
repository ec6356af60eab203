// Tones wait for the one before; Ctrl+Break silences; playTone's limits.

#include <gtest/gtest.h>

#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/sound.h"
#include "platform/raster/service_error.h"
#include "support/test_host.h"

namespace korvik {
namespace {

using testing::TestHost;

// Checks playTone, beep and pollKey against a TestHost that records each tone with its start time
// and length, logs events as text and keeps a simulated clock. A tone is queued behind the one
// before it, so playTone returns while its own tone plays but first waits out any earlier one.
// Ctrl+Break read from the keyboard, or a zero-length tone, silences the queue, so the next tone
// starts without waiting. kTick is one timer tick of 1/18.2 seconds, the unit for tone lengths.
constexpr double kTick = 1 / 18.2;

TEST(Sound, TheNextToneWaitsForTheOneBefore) {
  TestHost host;
  Machine machine(host);
  playTone(machine, 3000, 1);
  EXPECT_DOUBLE_EQ(host.clock, 0);  // returns while the tone plays
  playTone(machine, 3500, 1);
  playTone(machine, 3000, 1);
  ASSERT_EQ(host.tones.size(), 3u);
  // The second tone starts when the first ends, one tick in; the third waits until two ticks, when
  // the second ends.
  EXPECT_NEAR(host.tones[1].startsAt, kTick, 1e-9);
  EXPECT_NEAR(host.tones[2].startsAt, 2 * kTick, 1e-9);
  EXPECT_NEAR(host.clock, 2 * kTick, 1e-9);  // the third returns while it plays
  EXPECT_EQ(host.events, (std::vector<std::string>{"tone 3000 1", "tone 3500 1", "tone 3000 1"}));
}

TEST(Sound, BeepIs800HertzForFourTicks) {
  TestHost host;
  Machine machine(host);
  beep(machine);
  ASSERT_EQ(host.tones.size(), 1u);
  EXPECT_EQ(host.tones[0].frequency, 800);
  EXPECT_NEAR(host.tones[0].seconds, 4 * kTick, 1e-9);
  EXPECT_EQ(host.events.back(), "beep");
}

TEST(Sound, OutOfRangeIsErrorFive) {
  TestHost host;
  Machine machine(host);
  // 36 hertz is refused, as are 65536 ticks and a negative length.
  for (auto [frequency, ticks] : {std::pair{36, 1.0}, {3000, 65536.0}, {3000, -1.0}}) {
    try {
      playTone(machine, frequency, ticks);
      FAIL() << frequency << " " << ticks;
    } catch (const ServiceError& failure) {
      EXPECT_EQ(failure.number, 5);
    }
  }
  // A refused call records no tone.
  EXPECT_TRUE(host.tones.empty());
}

TEST(Sound, LongDurationsAreCutToTheLongestTone) {
  TestHost host;
  Machine machine(host);
  playTone(machine, 440, 65535);
  ASSERT_EQ(host.tones.size(), 1u);
  // 65535 ticks come out as 65535 / 32 ticks, about 112.5 seconds.
  EXPECT_NEAR(host.tones[0].seconds, 65535.0 / 32 * kTick, 1e-6);
}

TEST(Sound, ZeroDurationStopsTheToneAtOnce) {
  TestHost host;
  Machine machine(host);
  playTone(machine, 440, 100);
  // The zero-length tone stops the 100-tick one, so the 880 hertz tone starts at clock 0.
  playTone(machine, 440, 0);
  playTone(machine, 880, 1);
  EXPECT_DOUBLE_EQ(host.tones.back().startsAt, 0);
}

TEST(Keyboard, PollReturnsAtOnceAndBreakSilences) {
  TestHost host;
  Machine machine(host);
  // With no key waiting, the poll gives an empty string rather than waiting.
  EXPECT_EQ(pollKey(machine), "");
  host.keys = {KeyString{'\0', 72}, "\x03"};
  EXPECT_EQ(pollKey(machine), (KeyString{'\0', 72}));
  playTone(machine, 440, 100);
  // Reading Ctrl+Break while the 440 hertz tone plays silences it.
  EXPECT_EQ(pollKey(machine), "\x03");
  playTone(machine, 880, 1);
  EXPECT_DOUBLE_EQ(host.tones.back().startsAt, 0);  // no wait: the tone was silenced
}

}  // namespace
}  // namespace korvik
