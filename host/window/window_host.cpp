#include "host/window/window_host.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <thread>

#include "host/window/close_question.h"
#include "host/window/console_io.h"
#include "host/window/frame_layout.h"
#include "host/window/key_mapping.h"
#include "host/window/recovery_file.h"
#include "host/window/screenshot.h"
#include "host/window/x11_wakeups.h"
#include "platform/key_codes.h"

namespace korvik {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kForever = std::numeric_limits<double>::infinity();
constexpr const char* kTitle = "KORVIK";

// SIGTERM and SIGHUP are taken by a thread of their own (sigwait), which
// leaves the signal here and wakes the event wait with an SDL event.
std::atomic<int> pendingSignal{0};
std::atomic<Uint32> signalWakeEvent{0};

sigset_t endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

void watchEndingSignals() {
  const sigset_t set = endingSignals();
  std::thread([set] {
    for (;;) {
      int signal = 0;
      if (sigwait(&set, &signal) != 0) continue;
      pendingSignal = signal;
      const Uint32 type = signalWakeEvent;
      if (type != 0) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
      }
    }
  }).detach();
}

bool environmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// SDL quietly runs on an offscreen or dummy driver when it finds no display;
// a window nobody can see is no display at all.
bool invisibleDriver(const char* driver) {
  if (driver == nullptr) return true;
  const std::string name = driver;
  return name == "offscreen" || name == "dummy" || name == "evdev";
}

}  // namespace

WindowHost::WindowHost(const WindowOptions& options)
    : options_(options),
      start_(std::chrono::steady_clock::now()),
      tones_(options.mute ? TonePlayer::Output::Muted : TonePlayer::Output::Audible),
      frame_(kFramePixels, 0) {
  openWindow();
  if (window_ == nullptr) {
    // On the terminal a kill ends the program as it ends any other.
    const sigset_t signals = endingSignals();
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
  }
}

WindowHost::~WindowHost() {
  tones_.close();
  closeWindow();
  // The host is SDL's only user in the process: SDL_Quit also lets go of the
  // desktop bus connection that the video subsystem opened.
  if (sdlUsed_) SDL_Quit();
}

void WindowHost::openWindow() {
#if defined(__unix__) && !defined(__APPLE__)
  if (!environmentSet("DISPLAY") && !environmentSet("WAYLAND_DISPLAY")) {
    noDisplayReason_ = "no display to open a window on (DISPLAY is not set)";
    return;
  }
#endif
  // Under X without a GPU the accelerated paths load a software OpenGL stack
  // of about a hundred megabytes to copy one small picture. The window's own
  // framebuffer does the same job in a fraction of the memory and start-up
  // time. Both hints give way to the user's environment, which keeps a GPU
  // renderer within reach (SDL_RENDER_DRIVER=opengl, for instance).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Ctrl+C on the terminal and a plain kill end the process as usual; only
  // closing the window asks about the drawing.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Before SDL opens the display, so that SDL keeps this handler as the one
  // to go back to when it closes the display again.
  if (environmentSet("DISPLAY")) tolerateLateWakeups();
  // Every thread SDL starts from here on leaves SIGTERM and SIGHUP to the
  // one thread that waits for them; without a window they end the process
  // as usual again.
  const sigset_t signals = endingSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  sdlUsed_ = true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    noDisplayReason_ = std::string("no display can be opened: ") + SDL_GetError();
    return;
  }
  videoStarted_ = true;
  if (invisibleDriver(SDL_GetCurrentVideoDriver())) {
    noDisplayReason_ = "no display to open a window on";
    closeWindow();
    return;
  }

  SDL_Rect usable{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &usable);
  const PixelSize size = initialWindowSize(usable.w, usable.h);
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                             size.height, flags);
  if (window_ == nullptr) {
    noDisplayReason_ = std::string("the window cannot be opened: ") + SDL_GetError();
    closeWindow();
    return;
  }
  SDL_SetWindowMinimumSize(window_, kFrameWidth / 4, kFrameHeight / 2);

  const bool rendererChosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (rendererChosen) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ != nullptr) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 kFrameWidth, kFrameHeight);
  }
  if (texture_ == nullptr) {
    noDisplayReason_ = std::string("the window cannot be drawn: ") + SDL_GetError();
    closeWindow();
    return;
  }
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  SDL_RendererInfo info{};
  softwareRenderer_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_StartTextInput();
  if (signalWakeEvent == 0) {
    const Uint32 type = SDL_RegisterEvents(1);
    if (type != static_cast<Uint32>(-1)) signalWakeEvent = type;
    watchEndingSignals();
  }
}

void WindowHost::closeWindow() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
  }
}

double WindowHost::clockSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void WindowHost::sleepUntil(double seconds) {
  if (window_ == nullptr) {
    std::this_thread::sleep_until(start_ + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                               std::chrono::duration<double>(seconds)));
    return;
  }
  // Keys pressed meanwhile are collected in order; the window stays drawn.
  while (clockSeconds() < seconds) handleEventsUntil(seconds);
}

void WindowHost::startTone(int frequency, double seconds) {
  tones_.start(frequency, seconds);
}

void WindowHost::stopTone() {
  tones_.stop();
}

void WindowHost::writeConsole(std::string_view cp437Text) {
  writeConsoleText(cp437Text);
}

void WindowHost::endProgram(const Display& /*display*/, ExitStatus status) {
  // The platform has already put its closing newline on the terminal.
  std::fflush(stdout);
  end(status);
}

void WindowHost::end(ExitStatus status) {
  tones_.close();
  closeWindow();
  throw ProgramEnded{status};
}

KeyString WindowHost::pollKey(const Display& display) {
  if (window_ == nullptr) {
    // Without a display only the terminal's text before the first switch can
    // be shown; a program that goes on to its own screens cannot run.
    if (display.switched || display.mode != DisplayMode::Text80) {
      std::fprintf(stderr, "korvik: %s\n", noDisplayReason_.c_str());
      end(ExitStatus::Failure);
    }
    return readConsoleKey();
  }

  drainEvents();
  endOnSignal(display);
  answerCloseRequest();
  if (!questionUp_ && !keys_.empty()) return takeKey();

  presentIfNeeded(display);
  if (!questionUp_ && versionAtEmptyPoll_ != display.version) {
    // The screen keeps changing (the cycling title): one pass per frame.
    versionAtEmptyPoll_ = display.version;
    const double now = clockSeconds();
    nextFrameAt_ = std::max(nextFrameAt_ + kFrameSeconds, now);
    waitForEvents(display, Wait::UntilTime, nextFrameAt_);
  } else {
    // Nothing changed since the last empty answer, or the close question is
    // up: sleep until a key comes.
    waitForEvents(display, Wait::UntilInput, kForever);
  }
  endOnSignal(display);
  answerCloseRequest();
  return questionUp_ || keys_.empty() ? KeyString{} : takeKey();
}

KeyString WindowHost::takeKey() {
  KeyString key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void WindowHost::drainEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
}

bool WindowHost::waitIsOver() const {
  return closeRequested_ || pendingSignal != 0 || (!questionUp_ && !keys_.empty());
}

void WindowHost::waitForEvents(const Display& display, Wait wait, double until) {
  while (!waitIsOver()) {
    const double now = clockSeconds();
    if (wait == Wait::UntilTime && now >= until) return;
    double deadline = until;
    if (presentedBlinks_) deadline = std::min(deadline, nextBlinkChangeAfter(now));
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
      textOfKeyTaken_ = false;
      break;
    case SDL_TEXTINPUT:
      if (textOfKeyTaken_) {
        textOfKeyTaken_ = false;
        break;
      }
      for (KeyString& key : keyStringsForText(event.text.text)) {
        if (questionUp_) {
          answerQuestion(key);
        } else {
          keys_.push_back(std::move(key));
        }
      }
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          redrawNeeded_ = true;
          barsNeeded_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The key releases go to another window: let go of held modifiers.
          SDL_ResetKeyboard();
          textOfKeyTaken_ = false;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          closeRequested_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      handlePointer(event.motion.x, event.motion.y, false);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        handlePointer(event.button.x, event.button.y, true);
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      presentedVersion_.reset();
      barsNeeded_ = true;
      break;
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    default:
      break;
  }
}

void WindowHost::expectInput(const InputWait& wait) {
  wait_ = wait;
  // Keys still queued move the arrow on from here; the pointer's plan holds.
  if (keys_.empty()) pointerArrow_ = ArrowPlace{wait.arrowX, wait.arrowY};
}

void WindowHost::handlePointer(int windowX, int windowY, bool click) {
  int windowWidth = 0;
  int windowHeight = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  if (windowWidth <= 0 || windowHeight <= 0 ||
      SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) {
    return;
  }
  // On a HiDPI display the renderer has more pixels than the window has points.
  const PixelRect frame = frameRectFor(options_.scale, outputWidth, outputHeight);
  const auto point = picturePointAt(frame, (windowX + 0.5) * outputWidth / windowWidth,
                                    (windowY + 0.5) * outputHeight / windowHeight);
  const bool arrowIsPointer = point && wait_.kind == WaitKind::MainLoop && !questionUp_;
  if (arrowIsPointer == desktopPointerShown_) {
    SDL_ShowCursor(arrowIsPointer ? SDL_DISABLE : SDL_ENABLE);
    desktopPointerShown_ = !arrowIsPointer;
  }
  if (!point || questionUp_) return;
  for (KeyString& key : pointerKeys(wait_, pointerArrow_, point->x, point->y, click)) {
    keys_.push_back(std::move(key));
  }
  if (wait_.kind == WaitKind::MainLoop) {
    InputWait from = wait_;
    from.arrowX = pointerArrow_.x;
    from.arrowY = pointerArrow_.y;
    pointerArrow_ = nearestArrowPlace(from, point->x, point->y);
  }
}

void WindowHost::handleKeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  const Uint16 modifiers = key.keysym.mod;
  // On the work screen Ctrl+Shift+Z redoes, as Ctrl+Y does.
  if (wait_.kind == WaitKind::MainLoop && code == SDLK_z && (modifiers & KMOD_CTRL) &&
      (modifiers & KMOD_SHIFT) && !questionUp_) {
    keys_.push_back(KeyString(1, key::CtrlY));
    textOfKeyTaken_ = true;
    return;
  }
  switch (hostCommandFor(code, modifiers)) {
    case HostCommand::ToggleFullscreen:
      textOfKeyTaken_ = true;
      if (!key.repeat) toggleFullscreen();
      return;
    case HostCommand::Screenshot:
      textOfKeyTaken_ = true;
      if (!key.repeat) takeScreenshot();
      return;
    case HostCommand::None:
      break;
  }
  if (auto keyString = keyStringForKey(code, modifiers)) {
    if (questionUp_) {
      answerQuestion(*keyString);
    } else {
      keys_.push_back(std::move(*keyString));
    }
    textOfKeyTaken_ = true;
  } else {
    textOfKeyTaken_ = false;
  }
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
  presentedVersion_.reset();
  redrawNeeded_ = true;
}

void WindowHost::endOnSignal(const Display& display) {
  const int signal = pendingSignal.exchange(0);
  if (signal == 0) return;
  if (unsaved_ && display.mode == DisplayMode::Graphics) {
    std::string problem;
    const auto directory = recoveryDirectory();
    if (!directory) problem = "neither XDG_STATE_HOME nor HOME is set";
    const auto written = directory ? writeRecoveryPicture(*directory, display.graphics.buffer,
                                                          std::time(nullptr), problem)
                                   : std::nullopt;
    if (written) {
      std::fprintf(stderr, "korvik: ended with unsaved changes; the drawing is in %s\n",
                   written->c_str());
    } else {
      std::fprintf(stderr, "korvik: ended with unsaved changes, which could not be kept: %s\n",
                   problem.c_str());
    }
  }
  endingSignal_ = signal;
  end(ExitStatus::Failure);
}

void WindowHost::pictureStatus(std::string_view name, bool unsaved) {
  pictureName_ = std::string(name);
  unsaved_ = unsaved;
  updateTitle();
}

void WindowHost::updateTitle() {
  if (window_ == nullptr) return;
  // Plain ASCII around the name: SDL cannot hand other characters to X
  // while the C library's locale is the default one.
  std::string title = kTitle;
  if (!pictureName_.empty()) title += " - " + pictureName_;
  if (unsaved_) title += " *";
  SDL_SetWindowTitle(window_, title.c_str());
}

void WindowHost::presentIfNeeded(const Display& display) {
  if (window_ == nullptr) return;
  const bool changed = presentedVersion_ != display.version;
  // Whether anything blinks changes only with the display, not with each
  // pass of the wait.
  if (changed) presentedBlinks_ = displayBlinks(display);
  const BlinkPhase phase = presentedBlinks_ ? blinkPhaseAt(clockSeconds()) : BlinkPhase{};
  const bool blinkStepped = phase.cursorOn != presentedPhase_.cursorOn ||
                            phase.blinkingTextOn != presentedPhase_.blinkingTextOn;
  if (changed || blinkStepped) {
    renderFrame(display, phase, frame_);
    if (questionUp_) drawCloseQuestion(frame_);
    SDL_UpdateTexture(texture_, nullptr, frame_.data(), kFrameWidth * sizeof(std::uint32_t));
    presentedVersion_ = display.version;
    presentedPhase_ = phase;
    redrawNeeded_ = true;
  }
  if (!redrawNeeded_) return;
  if (!shown_) {
    // Shown only now, with its first picture ready: the window is mapped once.
    SDL_ShowWindow(window_);
    shown_ = true;
  }
  present();
  redrawNeeded_ = false;
}

void WindowHost::present() {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  const PixelRect frame = frameRectFor(options_.scale, width, height);
  const SDL_Rect target{frame.x, frame.y, frame.width, frame.height};
  // The software renderer draws straight into the window's own framebuffer,
  // which keeps its pixels from one frame to the next: the black bars need
  // painting only after the window changed. Other renderers start each frame
  // afresh.
  if (barsNeeded_ || !softwareRenderer_) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    barsNeeded_ = false;
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void WindowHost::toggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                          SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redrawNeeded_ = true;
  barsNeeded_ = true;
}

void WindowHost::takeScreenshot() {
  if (!presentedVersion_) return;
  std::string error;
  std::error_code ignored;
  const std::filesystem::path directory = std::filesystem::current_path(ignored);
  if (!saveScreenshot(directory, frame_, error)) {
    std::fprintf(stderr, "korvik: no screenshot: %s\n", error.c_str());
  }
}

}  // namespace korvik
