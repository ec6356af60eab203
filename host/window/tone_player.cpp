/*
 * Plays tones through an SDL audio device that is opened at the first tone and filled from a
 * ToneSynth by SDL's callback. The callback runs on SDL's audio thread, so start and stop change
 * the synth only while the device is locked. open is tried once: a muted player or a failed open
 * keeps answering false without trying again. close releases the device and the audio subsystem,
 * and a second call does nothing.
 */
#include "host/window/tone_player.h"

#include <span>

#include "host/window/quiet_standard_error.h"

namespace korvik {
namespace {

constexpr int kSampleRate = 48000;
// About ten milliseconds a buffer: short enough that a tone starts when asked.
constexpr Uint16 kBufferSamples = 512;

}  // namespace

TonePlayer::~TonePlayer() {
  close();
}

bool TonePlayer::open() {
  if (tried_) return device_ != 0;
  tried_ = true;
  if (output_ == Output::Muted) return false;
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  subsystemStarted_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &TonePlayer::fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // The device may pick another rate; the synth is built with the rate obtained.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return false;
  synth_ = std::make_unique<ToneSynth>(obtained.freq);
  // The device starts paused: callbacks begin only after this.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void TonePlayer::fill(void* player, Uint8* stream, int bytes) {
  auto* self = static_cast<TonePlayer*>(player);
  // The format is 32-bit float mono, so each four bytes are one sample.
  std::span<float> samples(reinterpret_cast<float*>(stream),
                           static_cast<std::size_t>(bytes) / sizeof(float));
  self->synth_->render(samples);
}

bool TonePlayer::start(int frequency, double seconds) {
  if (!open()) return false;
  SDL_LockAudioDevice(device_);
  synth_->start(frequency, seconds);
  SDL_UnlockAudioDevice(device_);
  return true;
}

void TonePlayer::stop() {
  // Without a device there is no synth to stop.
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  synth_->stop();
  SDL_UnlockAudioDevice(device_);
}

void TonePlayer::close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (subsystemStarted_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
  }
}

}  // namespace korvik
