#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "host/pointer/input_queue.h"
#include "host/window/frame_layout.h"
#include "host/window/frame_render.h"
#include "host/window/sharp_scaler.h"
#include "host/window/tone_player.h"
#include "host/window/visual_bell.h"
#include "host/window/window_runner.h"
#include "platform/machine/host.h"

namespace korvik {

// The host of a program that runs on a desktop: the display in an SDL window,
// keys from its keyboard, tones through SDL audio. Without a display it falls
// back to the terminal it was started from, and says there is no colour display.
class WindowHost final : public Host {
 public:
  explicit WindowHost(const WindowOptions& options);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  KeyString pollKey(const Display& display) override;
  double clockSeconds() override;
  void sleepUntil(double seconds) override;
  void startTone(int frequency, double seconds) override;
  void stopTone() override;
  bool hasColourDisplay() override { return window_ != nullptr; }
  void writeConsole(std::string_view cp437Text) override;
  void pictureStatus(std::string_view name, bool unsaved) override;
  void expectInput(const InputWait& wait) override;
  [[noreturn]] void endProgram(const Display& display, ExitStatus status) override;

  // The signal (SIGTERM, SIGHUP) that ended the run, or 0: the runner ends the
  // process with it once the host is gone.
  int endingSignal() const { return endingSignal_; }

 private:
  enum class Wait { UntilInput, UntilTime };

  void openWindow();
  void closeWindow();
  // Silences the tones, closes the window and unwinds to the runner.
  [[noreturn]] void end(ExitStatus status);

  void handleEvent(const SDL_Event& event);
  void handleKeyDown(const SDL_KeyboardEvent& key);
  // The pointer over the window: on the work screen it moves the arrow (and a
  // left click is Enter there); elsewhere a click may be a key.
  void handlePointer(int windowX, int windowY, bool click);
  void drainEvents();
  // Waits for an event until the deadline (an infinite one: for as long as it
  // takes) and handles it together with any that came with it.
  void handleEventsUntil(double deadline);
  // Waits for events until a key is waiting, the time has come, or (waiting
  // for input) the screen needs drawing again. Follows a presentIfNeeded of
  // the same display, which knows whether it blinks.
  void waitForEvents(const Display& display, Wait wait, double until);
  // Quits at once when nothing is unsaved; otherwise puts the question up.
  void answerCloseRequest();
  void answerQuestion(const KeyString& key);
  void setQuestionUp(bool up);
  // A SIGTERM or SIGHUP that came: an unsaved drawing is written to the
  // recovery folder first, then the run ends.
  void endOnSignal(const Display& display);
  bool waitIsOver() const;
  void updateTitle();

  void presentIfNeeded(const Display& display);
  // Puts the frame into the window: whole after the window changed (or the
  // bell came or went), otherwise only the rows that differ from those
  // shown.
  void present(bool bellLit);
  void presentWhole(SDL_Surface* surface, bool bellLit);
  // Scales picture rows `first` to `last` into the window's surface and
  // returns the frame rows written.
  SharpScaler::RowSpan scaleRows(SDL_Surface* surface, int first, int last);
  // Output rows `first` to `last` of the frame, scaled into scaled_, to the
  // window's surface.
  void copyScaledRows(SDL_Surface* surface, int first, int last);
  void drawBellBorder(SDL_Surface* surface);
  void toggleFullscreen();
  void takeScreenshot();

  WindowOptions options_;
  std::chrono::steady_clock::time_point start_;
  std::string noDisplayReason_;
  bool sdlUsed_ = false;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  bool shown_ = false;
  // The whole window is drawn again at the next present: bars, frame, bell.
  bool wholeNeeded_ = true;
  TonePlayer tones_;
  VisualBell bell_;
  bool bellShown_ = false;
  // The display of the last poll, for the bell's flashes between polls.
  const Display* lastDisplay_ = nullptr;

  FrameRenderer renderer_;
  // The frame's rows rendered since the window last showed them.
  FrameRows rowsToShow_;
  // The window rectangles of one present, kept to spare an allocation a frame.
  std::vector<SDL_Rect> changedRects_;
  std::optional<SharpScaler> scaler_;
  PixelRect frameRect_;
  // The window size frameRect_ was worked out for.
  int frameRectWindowWidth_ = 0;
  int frameRectWindowHeight_ = 0;
  // The scaled frame, for surfaces whose pixels are not 0xRRGGBB words.
  std::vector<std::uint32_t> scaled_;
  // Nothing until a frame has been rendered (and again when it must be
  // rendered afresh).
  std::optional<std::uint64_t> presentedVersion_;
  BlinkPhase presentedPhase_;
  bool presentedBlinks_ = false;
  bool redrawNeeded_ = false;
  std::optional<std::uint64_t> versionAtEmptyPoll_;
  double nextFrameAt_ = 0;

  // Keys and pointer events the program has not taken yet.
  InputQueue input_;
  // The key press just handled was taken as a key string: the text input
  // that the same press may bring is not typed a second time.
  bool textOfKeyTaken_ = false;
  bool closeRequested_ = false;
  // The close question is drawn over the frame and takes the keys.
  bool questionUp_ = false;
  std::string pictureName_;
  bool unsaved_ = false;
  int endingSignal_ = 0;
  bool desktopPointerShown_ = true;
};

}  // namespace korvik
