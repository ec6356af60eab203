#include "host/window/window_host.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "host/window/chart_clipboard.h"
#include "host/window/close_question.h"
#include "host/window/ending_signals.h"
#include "host/window/screenshot.h"
#include "host/window/sdl_keys.h"
#include "platform/machine/picture_status.h"

namespace korvik {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kForever = std::numeric_limits<double>::infinity();
// How long the notice of a screenshot stays over the picture, and how many
// characters of it fit a 640-pixel frame with its margins.
constexpr double kNoticeSeconds = 2.5;
constexpr std::size_t kNoticeLength = 76;

// The SDL event that wakes the event wait when a signal came.
std::atomic<Uint32> signalWakeEvent{0};

void wakeEventLoop() {
  const Uint32 type = signalWakeEvent;
  if (type == 0) return;
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

}  // namespace

WindowHost::WindowHost(const WindowOptions& options, DesktopWindow& window)
    : options_(options),
      window_(window),
      tones_(options.mute ? TonePlayer::Output::Muted : TonePlayer::Output::Audible),
      presenter_(window.get(), options.scale) {
  if (signalWakeEvent == 0) {
    const Uint32 type = SDL_RegisterEvents(1);
    if (type != static_cast<Uint32>(-1)) signalWakeEvent = type;
  }
  watchEndingSignals(&wakeEventLoop);
}

WindowHost::~WindowHost() {
  tones_.close();
  window_.close();
}

void WindowHost::sleepUntil(const Display& display, double seconds) {
  // Keys pressed meanwhile are collected in order; the window stays drawn,
  // and the bell's flash comes and goes in time.
  for (double now = clockSeconds(); now < seconds; now = clockSeconds()) {
    handleEventsUntil(std::min(seconds, nextOverlayChange(now)));
    presentIfNeeded(display);
  }
}

void WindowHost::startTone(int frequency, double seconds) {
  if (tones_.start(frequency, seconds) || !options_.visualBell) return;
  const double now = clockSeconds();
  bell_.ring(now, seconds);
  // The flash shows at once, over the frame as it was last presented.
  if (frame_.rendered()) presenter_.show(frame_.pixels(), bell_.litAt(now));
}

void WindowHost::stopTone() {
  tones_.stop();
  bell_.silence(clockSeconds());
}

void WindowHost::end(ExitStatus status) {
  // What the program printed last (its closing newline) reaches the terminal first.
  std::fflush(stdout);
  tones_.close();
  window_.close();
  throw ProgramEnded{status};
}

KeyString WindowHost::pollKey(const Display& display) {
  return pollInput(display).key;
}

InputEvent WindowHost::pollInput(const Display& display) {
  drainEvents();
  endOnSignal();
  answerCloseRequest();
  if (!questionUp_) {
    if (std::optional<InputEvent> input = input_.nextInput()) return std::move(*input);
  }

  presentIfNeeded(display);
  if (!questionUp_ && versionAtEmptyPoll_ != display.version) {
    // The screen keeps changing (the cycling title): one pass per frame.
    versionAtEmptyPoll_ = display.version;
    nextFrameAt_ = std::max(nextFrameAt_ + kFrameSeconds, clockSeconds());
    waitForEvents(display, Wait::UntilTime, nextFrameAt_);
  } else {
    // Nothing changed since the last empty answer, or the close question is
    // up: sleep until a key comes.
    waitForEvents(display, Wait::UntilInput, kForever);
  }
  endOnSignal();
  answerCloseRequest();
  if (questionUp_) return {};
  return input_.nextInput().value_or(InputEvent{});
}

void WindowHost::drainEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
}

bool WindowHost::waitIsOver() const {
  return closeRequested_ || endingSignalPending() || (!questionUp_ && !input_.empty());
}

void WindowHost::waitForEvents(const Display& display, Wait wait, double until) {
  while (!waitIsOver()) {
    const double now = clockSeconds();
    if (wait == Wait::UntilTime && now >= until) return;
    double deadline = until;
    if (frame_.blinks()) deadline = std::min(deadline, nextBlinkChangeAfter(now));
    deadline = std::min(deadline, nextOverlayChange(now));
    handleEventsUntil(deadline);
    // A blink step, an uncovered or resized window.
    presentIfNeeded(display);
  }
}

void WindowHost::handleEventsUntil(double deadline) {
  SDL_Event event;
  int got = 0;
  if (deadline == kForever) {
    got = SDL_WaitEvent(&event);
  } else {
    const double left = deadline - clockSeconds();
    got = SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(std::ceil(left * 1000))));
  }
  if (got) {
    handleEvent(event);
    drainEvents();
  }
}

void WindowHost::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      handleKeyDown(event.key);
      break;
    case SDL_KEYUP:
      keyboard_.keyUp();
      break;
    case SDL_TEXTINPUT:
      for (KeyString& key : keyboard_.text(event.text.text)) takeKey(std::move(key));
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      break;
    case SDL_MOUSEMOTION:
      handlePointer(event.motion.x, event.motion.y, PointerAction::Move);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        handlePointer(event.button.x, event.button.y,
                      event.button.clicks == 2 ? PointerAction::DoubleClick : PointerAction::Press);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        handlePointer(event.button.x, event.button.y, PointerAction::Release);
      }
      break;
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    default:
      break;
  }
}

void WindowHost::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      presenter_.redrawWhole();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The key releases go to another window: let go of held modifiers.
      SDL_ResetKeyboard();
      keyboard_.keyUp();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      closeRequested_ = true;
      break;
    default:
      break;
  }
}

void WindowHost::handleKeyDown(const SDL_KeyboardEvent& event) {
  KeyPress press = keyboard_.keyDown(event, input_.waitingFor());
  if (press.command == HostCommand::ToggleFullscreen && !event.repeat) toggleFullscreen();
  if (press.command == HostCommand::Screenshot && !event.repeat && frame_.rendered()) {
    if (const auto written = takeScreenshot(frame_.pixels(), options_.scale)) {
      showNotice(screenshotNotice(*written, std::getenv("HOME"), kNoticeLength));
    }
  }
  if (press.command == HostCommand::CopyChart && !event.repeat) copyChart();
  if (press.key) takeKey(std::move(*press.key));
}

void WindowHost::takeKey(KeyString key) {
  if (questionUp_) {
    answerQuestion(key);
  } else {
    input_.pushKey(std::move(key));
  }
}

void WindowHost::handlePointer(int windowX, int windowY, PointerAction action) {
  if (action == PointerAction::Press && !questionUp_ && presenter_.copyButtonAt(windowX, windowY)) {
    copyChart();
    return;
  }
  const auto point = presenter_.pictureAt(windowX, windowY);
  const bool arrowIsPointer =
      point && input_.waitingFor().kind == WaitKind::MainLoop && !questionUp_;
  if (arrowIsPointer == desktopPointerShown_) {
    SDL_ShowCursor(arrowIsPointer ? SDL_DISABLE : SDL_ENABLE);
    desktopPointerShown_ = !arrowIsPointer;
  }
  if (!point || questionUp_) return;
  input_.pushPointer(PointerEvent{action, point->x, point->y});
}

void WindowHost::answerCloseRequest() {
  if (!closeRequested_) return;
  closeRequested_ = false;
  if (!unsaved_) end(ExitStatus::Success);
  // A second close while the question is up asks nothing more.
  setQuestionUp(true);
}

void WindowHost::answerQuestion(const KeyString& key) {
  switch (closeAnswerFor(key)) {
    case CloseAnswer::Quit:
      end(ExitStatus::Success);
    case CloseAnswer::Stay:
      setQuestionUp(false);
      break;
    case CloseAnswer::None:
      break;
  }
}

void WindowHost::setQuestionUp(bool up) {
  if (questionUp_ == up) return;
  questionUp_ = up;
  // The frame is drawn afresh, with the question over it or without.
  frame_.forget();
}

void WindowHost::endOnSignal() {
  const int signal = takeEndingSignal();
  if (signal == 0) return;
  if (unsaved_ && keptDrawing_) keepUnsavedDrawing(keptDrawing_->buffer);
  endingSignal_ = signal;
  end(ExitStatus::Failure);
}

void WindowHost::pictureStatus(std::string_view name, bool unsaved) {
  unsaved_ = unsaved;
  SDL_SetWindowTitle(window_.get(), pictureTitle(name, unsaved).c_str());
}

void WindowHost::presentIfNeeded(const Display& display) {
  const double now = clockSeconds();
  if (const std::optional<FrameRows> rows = frame_.update(display, now)) {
    presenter_.rowsChanged(*rows);
    if (questionUp_) {
      // Drawn again over whatever the render brought.
      drawCloseQuestion(frame_.pixels());
      presenter_.rowsChanged(FrameRows().set());
    }
  }
  presenter_.show(frame_.pixels(), bell_.litAt(now), noticeAt(now));
}

void WindowHost::showNotice(std::string notice) {
  notice_ = std::move(notice);
  noticeUntil_ = clockSeconds() + kNoticeSeconds;
  if (frame_.rendered()) presenter_.show(frame_.pixels(), bell_.litAt(clockSeconds()), notice_);
}

void WindowHost::copyChart() {
  // The drawing as SAVE would write it: no arrow, no box over it. Before the
  // work screen there is none.
  showNotice(keptDrawing_ ? copyChartToClipboard(*keptDrawing_) : "NO SYMBOLS TO COPY");
}

std::string_view WindowHost::noticeAt(double now) const {
  return now < noticeUntil_ ? std::string_view(notice_) : std::string_view();
}

double WindowHost::nextOverlayChange(double now) const {
  double next = bell_.offAt(now).value_or(kForever);
  if (now < noticeUntil_) next = std::min(next, noticeUntil_);
  return next;
}

void WindowHost::toggleFullscreen() {
  SDL_Window* window = window_.get();
  const bool fullscreen =
      (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  presenter_.redrawWhole();
}

}  // namespace korvik
