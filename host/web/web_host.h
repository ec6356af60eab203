#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/common/input_queue.h"
#include "host/common/key_names.h"
#include "host/common/presented_frame.h"
#include "picture/picture_file.h"
#include "platform/machine/host.h"
#include "platform/machine/pointer_event.h"
#include "platform/raster/graphics_screen.h"

namespace korvik {

struct Machine;

// The host of the program in a web page: the display drawn into the page's
// canvas, keys and the pointer from the page's events, tones through Web
// Audio, and the picture files in the browser's storage. The program runs on
// the page's own thread; every wait gives the browser its turn
// (emscripten_sleep), so the page stays responsive.
class WebHost final : public Host {
 public:
  WebHost();

  KeyString pollKey(const Display& display) override;
  InputEvent pollInput(const Display& display) override;
  double clockSeconds() override;
  void sleepUntil(const Display& display, double seconds) override;
  void startTone(int frequency, double seconds) override;
  void stopTone() override;
  bool hasColourDisplay() override { return true; }
  void pictureStatus(std::string_view name, bool unsaved) override;
  void expectInput(const InputWait& wait) override;
  // Kept for the page's Describe and Copy as Mermaid, which read the chart
  // from it.
  void drawingToKeep(const GraphicsScreen& drawing) override { keptDrawing_ = drawing; }
  // Shown by the page in its status line under the canvas.
  void editorStatus(const EditorStatus& status) override;
  // Kept by the page (the last few events), for its tests and the curious.
  void trace(std::string_view event) override;
  [[noreturn]] void endProgram(const Display& display, ExitStatus status) override;

  // From the page: a key pressed; whether it was a key for the program.
  bool pressKey(Key key, KeyModifiers modifiers);
  // Text typed (UTF-8).
  void typeText(const char* utf8);
  // The pointer's button and motion at a picture pixel, as the page's
  // Pointer Events report them (mouse, pen and touch alike).
  void pointer(const PointerEvent& event);
  // Whether every key handed over has been taken and the program waits for more.
  bool idle() const { return input_.empty() && polledSinceInput_; }
  // The screen last presented, as a picture file: for the page's download
  // and its tests.
  std::vector<std::uint8_t> screenPicture() const { return encodePictureFile(picture_); }
  // The drawing as SAVE would write it, as the editor last handed it over;
  // none before the work screen.
  const std::optional<GraphicsScreen>& keptDrawing() const { return keptDrawing_; }

 private:
  void present(const Display& display);
  // Gives the browser its turn until input comes or the clock reaches
  // `until` (kForever: no time), presenting the blinking text as it steps.
  void waitForInput(const Display& display, double until);
  // Input was handed over: a wait for it ends.
  void inputCame();

  InputQueue input_;
  PresentedFrame frame_;
  // The whole frame as the page's canvas takes it, red, green, blue, alpha.
  std::vector<std::uint8_t> rgba_;
  // The graphics screen as last presented.
  PictureBuffer picture_{};
  std::optional<GraphicsScreen> keptDrawing_;
  bool polledSinceInput_ = false;
  // The display's version at the last poll that found nothing: a screen that
  // changed since is drawn again at a pace, one that did not waits for input.
  std::optional<std::uint64_t> versionAtEmptyPoll_;
  double nextPassAt_ = 0;
  // What the page was last told of the wait: its kind and its prompt, so
  // that a field's every poll does not reach the page again.
  WaitKind shownWait_ = WaitKind::AnyKey;
  std::string shownPrompt_;
};

// The one host of the page, for the functions the page calls.
WebHost& webHost();

// Runs `program` in the page: the picture directory in the browser's storage
// (read when needed), the side picture built in, one machine behind the
// page's host.
void runInPage(const std::function<void(Machine&)>& program);

}  // namespace korvik
