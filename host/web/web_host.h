#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/pointer/input_queue.h"
#include "host/window/frame_render.h"
#include "platform/machine/host.h"

namespace korvik {

// The host of the program in a web page: the display drawn into the page's
// canvas, keys and the pointer from the page's events, tones through Web
// Audio, and the picture files in the browser's storage. The program runs on
// the page's own thread; every wait gives the browser its turn
// (emscripten_sleep), so the page stays responsive.
class WebHost final : public Host {
 public:
  WebHost();

  KeyString pollKey(const Display& display) override;
  double clockSeconds() override;
  void sleepUntil(double seconds) override;
  void startTone(int frequency, double seconds) override;
  void stopTone() override;
  bool hasColourDisplay() override { return true; }
  void pictureFileWritten() override { savedSinceSync_ = true; }
  void pictureStatus(std::string_view name, bool unsaved) override;
  void expectInput(const InputWait& wait) override;
  [[noreturn]] void endProgram(const Display& display, ExitStatus status) override;

  // From the page: a key it mapped, text typed, the pointer at a picture pixel.
  void pushKey(KeyString key) {
    input_.pushKey(std::move(key));
    polledSinceInput_ = false;
  }
  void pointer(int x, int y, bool click) {
    input_.pushPointer(x, y, click);
    polledSinceInput_ = false;
  }
  // Whether every key handed over has been taken and the program waits for more.
  bool idle() const { return input_.empty() && polledSinceInput_; }
  // The screen as a picture file, for the page's download and its tests.
  std::vector<std::uint8_t> screenPicture() const;

 private:
  void present(const Display& display);
  void syncFilesIfSaved();

  InputQueue input_;
  FrameRenderer renderer_;
  // The whole frame as the page's canvas takes it, red, green, blue, alpha.
  std::vector<std::uint8_t> rgba_;
  std::optional<std::uint64_t> presentedVersion_;
  BlinkPhase presentedPhase_;
  bool blinks_ = false;
  const Display* lastDisplay_ = nullptr;
  bool savedSinceSync_ = false;
  bool polledSinceInput_ = false;
};

// The one host of the page, for the functions the page calls.
WebHost& webHost();

}  // namespace korvik
