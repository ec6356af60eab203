#pragma once

#include <SDL.h>

#include <memory>

#include "host/window/tone_synth.h"

namespace korvik {

// Plays tones through an SDL audio device, opened at the first tone. Without
// a device (none there, or it fails to open) tones are silent; the program's
// timing does not depend on them.
class TonePlayer {
 public:
  enum class Output { Audible, Muted };
  explicit TonePlayer(Output output) : output_(output) {}
  ~TonePlayer();
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

  // Whether the tone sounds: false when muted or without a device.
  bool start(int frequency, double seconds);
  void stop();
  void close();

 private:
  bool open();
  static void fill(void* player, Uint8* stream, int bytes);

  Output output_;
  bool tried_ = false;
  bool subsystemStarted_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<ToneSynth> synth_;
};

}  // namespace korvik
