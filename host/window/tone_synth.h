#pragma once

#include <cstdint>
#include <span>

namespace korvik {

// A square-wave tone generator, one tone at a time. The loudness glides to
// and from its level over a few milliseconds, so starting, stopping and
// replacing a tone never clicks, and the wave's phase runs on from one buffer
// (and one tone) to the next.
class ToneSynth {
 public:
  explicit ToneSynth(int sampleRate, float level = 0.15F, double fadeSeconds = 0.004);

  // Replaces whatever sounds with this tone.
  void start(int frequency, double seconds);
  // Fades out the tone that sounds.
  void stop();
  bool sounding() const { return remaining_ > 0 || gain_ > 0; }

  // Fills the buffer with the next samples (-level to +level).
  void render(std::span<float> samples);

 private:
  int sampleRate_;
  float level_;
  float gainStep_;
  double phase_ = 0;            // 0 to 1, the position within one period
  double phaseStep_ = 0;        // frequency / sample rate
  std::int64_t remaining_ = 0;  // samples left before the fade-out begins
  std::int64_t fadeSamples_;
  float gain_ = 0;
};

}  // namespace korvik
