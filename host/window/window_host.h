#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "host/common/input_queue.h"
#include "host/common/presented_frame.h"
#include "host/window/console_io.h"
#include "host/window/desktop_window.h"
#include "host/window/run_clock.h"
#include "host/window/sdl_keys.h"
#include "host/window/tone_player.h"
#include "host/window/visual_bell.h"
#include "host/window/window_presenter.h"
#include "host/window/window_runner.h"
#include "platform/machine/editor_status.h"
#include "platform/machine/host.h"

namespace korvik {

// The host of a program in a desktop window: the event loop. It waits for the
// window's events and hands them on: keys and the pointer to the input queue
// (or to the close question), frames to the presenter, tones to the player
// (or the bell), signals from outside to the ending of the run.
class WindowHost final : public Host {
 public:
  // The window is open; it stays the runner's.
  WindowHost(const WindowOptions& options, DesktopWindow& window);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  KeyString pollKey(const Display& display) override;
  InputEvent pollInput(const Display& display) override;
  double clockSeconds() override { return clock_.seconds(); }
  void sleepUntil(const Display& display, double seconds) override;
  void startTone(int frequency, double seconds) override;
  void stopTone() override;
  bool hasColourDisplay() override { return true; }
  void writeConsole(std::string_view cp437Text) override { writeConsoleText(cp437Text); }
  void pictureStatus(std::string_view name, bool unsaved) override;
  void drawingToKeep(const GraphicsScreen& drawing) override { keptDrawing_ = drawing; }
  void expectInput(const InputWait& wait) override { input_.expect(wait); }
  // Shown in the status band under the picture at the next present.
  void editorStatus(const EditorStatus& status) override {
    presenter_.setStatusLine(statusLineText(status));
  }
  [[noreturn]] void endProgram(const Display& /*display*/, ExitStatus status) override {
    end(status);
  }

  // The signal (SIGTERM, SIGHUP) that ended the run, or 0: the runner ends the
  // process with it once the host is gone.
  int endingSignal() const { return endingSignal_; }

 private:
  enum class Wait { UntilInput, UntilTime };

  // Silences the tones, closes the window and unwinds to the runner.
  [[noreturn]] void end(ExitStatus status);

  void drainEvents();
  // Waits for an event until the deadline (an infinite one: for as long as it
  // takes) and handles it together with any that came with it.
  void handleEventsUntil(double deadline);
  // Waits for events until a key is waiting, the time has come, or (waiting
  // for input) the screen needs drawing again.
  void waitForEvents(const Display& display, Wait wait, double until);
  bool waitIsOver() const;

  void handleEvent(const SDL_Event& event);
  void handleWindowEvent(const SDL_WindowEvent& event);
  void handleKeyDown(const SDL_KeyboardEvent& key);
  // The pointer over the window: on the work screen it moves the arrow (and a
  // left click is Enter there); elsewhere a click may be a key.
  void handlePointer(int windowX, int windowY, PointerAction action);
  // A key for the program, or the answer to the close question while it is up.
  void takeKey(KeyString key);

  // Quits at once when nothing is unsaved; otherwise puts the question up.
  void answerCloseRequest();
  void answerQuestion(const KeyString& key);
  void setQuestionUp(bool up);
  // A SIGTERM or SIGHUP that came: an unsaved drawing is kept first, then
  // the run ends.
  void endOnSignal();

  // Renders what changed (the display, the blink) and shows it.
  void presentIfNeeded(const Display& display);
  void toggleFullscreen();
  // Shows a notice over the picture for a moment.
  void showNotice(std::string notice);
  // Ctrl+Shift+C or the band's COPY: the chart as Mermaid on the clipboard.
  void copyChart();
  // The notice while it is up at `now`, else empty.
  std::string_view noticeAt(double now) const;
  // When the bell's flash or the notice next goes.
  double nextOverlayChange(double now) const;

  WindowOptions options_;
  DesktopWindow& window_;
  RunClock clock_;
  TonePlayer tones_;
  VisualBell bell_;
  PresentedFrame frame_;
  WindowPresenter presenter_;
  std::optional<std::uint64_t> versionAtEmptyPoll_;
  double nextFrameAt_ = 0;

  // Keys and pointer events the program has not taken yet.
  InputQueue input_;
  WindowKeyboard keyboard_;
  bool closeRequested_ = false;
  // The close question is drawn over the frame and takes the keys.
  bool questionUp_ = false;
  bool unsaved_ = false;
  // The drawing as SAVE would write it, written when the run is ended from
  // outside with unsaved changes, whatever box is open then.
  std::optional<GraphicsScreen> keptDrawing_;
  int endingSignal_ = 0;
  // Where the last screenshot went, shown over the picture until noticeUntil_.
  std::string notice_;
  double noticeUntil_ = 0;
  bool desktopPointerShown_ = true;
};

}  // namespace korvik
