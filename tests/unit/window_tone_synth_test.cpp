/*
 * Checks a tone generator sample by sample at 8000 samples a second: its fade-in and fade-out
 * ramps, phase carried across buffer splits, a stop that fades, a new tone taking over at full
 * level, and silence without a tone. Each test builds a synth from the shared rate, level and
 * fade, calls start or stop, then pulls samples through play.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/window/tone_synth.h"

namespace korvik {
namespace {

// 8000 samples a second, level 0.5, an 8-sample fade: a 1000 Hz tone has
// periods of 8 samples, four high and four low.
constexpr int kRate = 8000;
constexpr float kLevel = 0.5F;
constexpr double kFade = 0.001;

std::vector<float> play(ToneSynth& synth, int count) {
  // Filled with 99 so that any sample render leaves unwritten fails the exact comparisons below.
  std::vector<float> samples(count, 99.0F);
  synth.render(samples);
  return samples;
}

TEST(ToneSynth, FadesInHoldsAndFadesOutWithinItsLength) {
  ToneSynth synth(kRate, kLevel, kFade);
  synth.start(1000, 0.01);  // 80 samples
  const auto samples = play(synth, 100);
  for (int i = 0; i < 100; ++i) {
    float gain = 0;
    // Worked gains: sample 0 is already at 1/8 and sample 7 is full; fade-out sample 75 gives (79
    // - 75) / 8 = 0.5, sample 79 gives 0, and from 80 on the gain stays 0.
    if (i < 8) {
      gain = (i + 1) / 8.0F;
    } else if (i < 72) {
      gain = 1;
    } else if (i < 80) {
      gain = (79 - i) / 8.0F;
    }
    const float sign = (i % 8) < 4 ? 1.0F : -1.0F;
    EXPECT_NEAR(samples[i], sign * kLevel * gain, 1e-5) << i;
  }
  EXPECT_FALSE(synth.sounding());
}

TEST(ToneSynth, CarriesThePhaseAcrossBuffers) {
  ToneSynth whole(kRate, kLevel, kFade);
  ToneSynth pieces(kRate, kLevel, kFade);
  whole.start(700, 0.05);
  pieces.start(700, 0.05);
  const auto expected = play(whole, 400);
  std::vector<float> joined;
  // The parts add up to 3 + 61 + 128 + 208 = 400 samples, the same as the whole render, and the
  // odd sizes split periods mid-way.
  for (int size : {3, 61, 128, 208}) {
    const auto part = play(pieces, size);
    joined.insert(joined.end(), part.begin(), part.end());
  }
  ASSERT_EQ(joined.size(), expected.size());
  for (std::size_t i = 0; i < joined.size(); ++i) EXPECT_FLOAT_EQ(joined[i], expected[i]) << i;
}

TEST(ToneSynth, StopFadesOutInsteadOfCutting) {
  ToneSynth synth(kRate, kLevel, kFade);
  synth.start(1000, 1.0);
  play(synth, 40);
  synth.stop();
  const auto samples = play(synth, 16);
  // Absolute values, since the test does not pin which half of the period the fade starts in; the
  // ramp runs from 7/8 down to 0.
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(std::fabs(samples[i]), kLevel * (7 - i) / 8.0F, 1e-5);
  for (int i = 8; i < 16; ++i) EXPECT_EQ(samples[i], 0.0F);
  EXPECT_FALSE(synth.sounding());
}

TEST(ToneSynth, ANewToneTakesOverWithoutAJump) {
  ToneSynth synth(kRate, kLevel, kFade);
  synth.start(1000, 1.0);
  play(synth, 20);
  synth.start(2000, 1.0);
  const auto samples = play(synth, 4);
  // Still at full loudness: no fade to silence and back between tones.
  for (float sample : samples) EXPECT_NEAR(std::fabs(sample), kLevel, 1e-5);
}

TEST(ToneSynth, IsSilentWithoutATone) {
  ToneSynth synth(kRate, kLevel, kFade);
  for (float sample : play(synth, 32)) EXPECT_EQ(sample, 0.0F);
  // A zero-length tone gives no fade at all, only silence.
  synth.start(1000, 0.0);
  for (float sample : play(synth, 32)) EXPECT_EQ(sample, 0.0F);
}

}  // namespace
}  // namespace korvik
