/*
 * Makes a square wave whose gain rises and falls in a straight line over the fade, one step per
 * sample. The phase is kept from one call to the next, so a new tone picks up where the last wave
 * left off.
 */
#include "host/window/tone_synth.h"

#include <algorithm>
#include <cmath>

namespace korvik {

ToneSynth::ToneSynth(int sampleRate, float level, double fadeSeconds)
    : sampleRate_(sampleRate),
      level_(level),
      fadeSamples_(std::max<std::int64_t>(1, std::llround(fadeSeconds * sampleRate))) {
  // At 48000 Hz the default 0.004 s fade is 192 samples, a step of 1/192.
  gainStep_ = 1.0F / static_cast<float>(fadeSamples_);
}

void ToneSynth::start(int frequency, double seconds) {
  phaseStep_ = static_cast<double>(frequency) / sampleRate_;
  // The fade-out belongs to the tone's own length, so that the next tone
  // starts on time.
  remaining_ = std::max<std::int64_t>(0, std::llround(seconds * sampleRate_) - fadeSamples_);
}

void ToneSynth::stop() {
  remaining_ = 0;
}

void ToneSynth::render(std::span<float> samples) {
  for (float& sample : samples) {
    if (remaining_ > 0) {
      --remaining_;
      gain_ = std::min(1.0F, gain_ + gainStep_);
    } else {
      gain_ = std::max(0.0F, gain_ - gainStep_);
    }
    if (gain_ <= 0) {
      sample = 0;
      continue;
    }
    sample = (phase_ < 0.5 ? level_ : -level_) * gain_;
    phase_ += phaseStep_;
    phase_ -= std::floor(phase_);
  }
}

}  // namespace korvik
