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
#include "host/window/quiet_standard_error.h"
#include "host/window/recovery_file.h"
#include "host/window/screenshot.h"
#include "host/window/x11_wakeups.h"
#include "platform/machine/key_codes.h"
#include "platform/machine/picture_status.h"

namespace korvik {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kForever = std::numeric_limits<double>::infinity();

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

// "the display :0" for the one DISPLAY names, for messages.
std::string displayNamed() {
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != '\0') return std::string("the display ") + display;
  return "the Wayland display";
}

}  // namespace

WindowHost::WindowHost(const WindowOptions& options)
    : options_(options),
      start_(std::chrono::steady_clock::now()),
      tones_(options.mute ? TonePlayer::Output::Muted : TonePlayer::Output::Audible) {
  openWindow();
  if (window_ == nullptr) {
    // Said first, before the program's own message on the terminal.
    std::fprintf(stderr, "korvik: no display found (%s); use --headless to run a key script\n",
                 noDisplayReason_.c_str());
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
    noDisplayReason_ = "DISPLAY and WAYLAND_DISPLAY are unset";
    return;
  }
#endif
  // The frame is scaled here and written into the window's own framebuffer.
  // Under X without a GPU an accelerated framebuffer would load a software
  // OpenGL stack of about a hundred megabytes to copy it. The hint gives way
  // to the user's environment (SDL_FRAMEBUFFER_ACCELERATION=opengl, for
  // instance).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
  {
    // The display libraries SDL tries in turn complain on standard error of
    // what is only a missing display here (XDG_RUNTIME_DIR unset, ...).
    QuietStandardError quiet;
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  if (!videoStarted_) {
    noDisplayReason_ = displayNamed() + " cannot be opened: " + SDL_GetError();
    return;
  }
  if (invisibleDriver(SDL_GetCurrentVideoDriver())) {
    noDisplayReason_ = displayNamed() + " cannot be opened";
    closeWindow();
    return;
  }

  SDL_Rect usable{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &usable);
  const PixelSize size = initialWindowSize(options_.scale, usable.w, usable.h);
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(pictureTitle({}, false).c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
  if (window_ == nullptr) {
    noDisplayReason_ = std::string("the window cannot be opened: ") + SDL_GetError();
    closeWindow();
    return;
  }
  // Smaller, a picture pixel would have less than a window pixel.
  const PixelSize smallest = minimumWindowSize(options_.scale);
  SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
  if (SDL_GetWindowSurface(window_) == nullptr) {
    noDisplayReason_ = std::string("the window cannot be drawn: ") + SDL_GetError();
    closeWindow();
    return;
  }
  SDL_StartTextInput();
  if (signalWakeEvent == 0) {
    const Uint32 type = SDL_RegisterEvents(1);
    if (type != static_cast<Uint32>(-1)) signalWakeEvent = type;
    watchEndingSignals();
  }
}

void WindowHost::closeWindow() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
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
  // Keys pressed meanwhile are collected in order; the window stays drawn,
  // and the bell's flash comes and goes in time.
  for (double now = clockSeconds(); now < seconds; now = clockSeconds()) {
    handleEventsUntil(std::min(seconds, bell_.offAt(now).value_or(kForever)));
    if (lastDisplay_ != nullptr) presentIfNeeded(*lastDisplay_);
  }
}

void WindowHost::startTone(int frequency, double seconds) {
  if (tones_.start(frequency, seconds) || !options_.visualBell || window_ == nullptr) return;
  bell_.ring(clockSeconds(), seconds);
  if (lastDisplay_ != nullptr) presentIfNeeded(*lastDisplay_);
}

void WindowHost::stopTone() {
  tones_.stop();
  bell_.silence(clockSeconds());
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

  lastDisplay_ = &display;
  drainEvents();
  endOnSignal(display);
  answerCloseRequest();
  if (!questionUp_) {
    if (std::optional<KeyString> key = input_.next()) return std::move(*key);
  }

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
  if (questionUp_) return {};
  return input_.next().value_or(KeyString{});
}

void WindowHost::drainEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
}

bool WindowHost::waitIsOver() const {
  return closeRequested_ || pendingSignal != 0 || (!questionUp_ && !input_.empty());
}

void WindowHost::waitForEvents(const Display& display, Wait wait, double until) {
  while (!waitIsOver()) {
    const double now = clockSeconds();
    if (wait == Wait::UntilTime && now >= until) return;
    double deadline = until;
    if (presentedBlinks_) deadline = std::min(deadline, nextBlinkChangeAfter(now));
    if (const auto off = bell_.offAt(now)) deadline = std::min(deadline, *off);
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
          input_.pushKey(std::move(key));
        }
      }
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          wholeNeeded_ = true;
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
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    default:
      break;
  }
}

void WindowHost::expectInput(const InputWait& wait) {
  input_.expect(wait);
}

void WindowHost::handlePointer(int windowX, int windowY, bool click) {
  int windowWidth = 0;
  int windowHeight = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  SDL_GetWindowSizeInPixels(window_, &outputWidth, &outputHeight);
  if (windowWidth <= 0 || windowHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return;
  // On a HiDPI display the window has more pixels than points.
  const PixelRect frame = frameRectFor(options_.scale, outputWidth, outputHeight);
  const auto point = picturePointAt(frame, (windowX + 0.5) * outputWidth / windowWidth,
                                    (windowY + 0.5) * outputHeight / windowHeight);
  const bool arrowIsPointer =
      point && input_.waitingFor().kind == WaitKind::MainLoop && !questionUp_;
  if (arrowIsPointer == desktopPointerShown_) {
    SDL_ShowCursor(arrowIsPointer ? SDL_DISABLE : SDL_ENABLE);
    desktopPointerShown_ = !arrowIsPointer;
  }
  if (!point || questionUp_) return;
  input_.pushPointer(point->x, point->y, click);
}

void WindowHost::handleKeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  const Uint16 modifiers = key.keysym.mod;
  // On the work screen Ctrl+Shift+Z redoes, as Ctrl+Y does.
  if (input_.waitingFor().kind == WaitKind::MainLoop && code == SDLK_z && (modifiers & KMOD_CTRL) &&
      (modifiers & KMOD_SHIFT) && !questionUp_) {
    input_.pushKey(KeyString(1, key::CtrlY));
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
      input_.pushKey(std::move(*keyString));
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
  renderer_.forget();
}

void WindowHost::endOnSignal(const Display& display) {
  const int signal = pendingSignal.exchange(0);
  if (signal == 0) return;
  if (unsaved_ && display.mode == DisplayMode::Graphics) {
    std::string problem;
    const auto directory = recoveryDirectory();
    if (!directory) problem = "neither XDG_STATE_HOME nor HOME is set";
    const auto written = directory
                             ? writeRecoveryPicture(*directory, display.graphics.buffer, problem)
                             : std::nullopt;
    if (written) {
      std::fprintf(stderr,
                   "korvik: ended with unsaved changes; the drawing is in %s\n"
                   "korvik: to open it: korvik %s\n",
                   written->c_str(), shellQuoted(written->string()).c_str());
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
  SDL_SetWindowTitle(window_, pictureTitle(pictureName_, unsaved_).c_str());
}

void WindowHost::presentIfNeeded(const Display& display) {
  if (window_ == nullptr) return;
  const double now = clockSeconds();
  const bool changed = presentedVersion_ != display.version;
  // Whether anything blinks changes only with the display, not with each
  // pass of the wait.
  if (changed) presentedBlinks_ = displayBlinks(display);
  const BlinkPhase phase = presentedBlinks_ ? blinkPhaseAt(now) : BlinkPhase{};
  const bool blinkStepped = phase.cursorOn != presentedPhase_.cursorOn ||
                            phase.blinkingTextOn != presentedPhase_.blinkingTextOn;
  if (changed || blinkStepped) {
    rowsToShow_ |= renderer_.render(display, phase);
    if (questionUp_) {
      // Drawn again over whatever the render brought.
      drawCloseQuestion(renderer_.pixels());
      rowsToShow_.set();
    }
    presentedVersion_ = display.version;
    presentedPhase_ = phase;
  }
  if (!shown_) {
    // Shown only now, with its first picture ready: the window is mapped once.
    SDL_ShowWindow(window_);
    shown_ = true;
    wholeNeeded_ = true;
  }
  present(bell_.litAt(now));
}

void WindowHost::present(bool bellLit) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  if (bellLit != bellShown_ || surface->w != frameRectWindowWidth_ ||
      surface->h != frameRectWindowHeight_) {
    wholeNeeded_ = true;
  }
  if (wholeNeeded_ || !scaler_) {
    presentWhole(surface, bellLit);
    return;
  }
  if (rowsToShow_.none()) return;
  if (bellShown_) {
    // The border is drawn over the whole frame: draw it all again.
    presentWhole(surface, bellLit);
    return;
  }
  // Only the runs of picture rows that changed since they were last shown,
  // and the window rows they show in.
  changedRects_.clear();
  for (int y = 0; y < kFrameHeight; ++y) {
    if (!rowsToShow_.test(static_cast<std::size_t>(y))) continue;
    const int first = y;
    while (y + 1 < kFrameHeight && rowsToShow_.test(static_cast<std::size_t>(y) + 1)) ++y;
    const SharpScaler::RowSpan rows = scaleRows(surface, first, y);
    changedRects_.push_back(SDL_Rect{frameRect_.x, frameRect_.y + rows.first, frameRect_.width,
                                     rows.last - rows.first + 1});
  }
  rowsToShow_.reset();
  SDL_UpdateWindowSurfaceRects(window_, changedRects_.data(),
                               static_cast<int>(changedRects_.size()));
}

SharpScaler::RowSpan WindowHost::scaleRows(SDL_Surface* surface, int first, int last) {
  // A surface of 0xRRGGBB words (X's usual) takes the scaled rows straight;
  // any other goes through scaled_ and a conversion.
  if (surface->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(surface)) {
    auto* origin = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) +
                                                    static_cast<std::ptrdiff_t>(frameRect_.y) *
                                                        surface->pitch +
                                                    static_cast<std::ptrdiff_t>(frameRect_.x) * 4);
    return scaler_->update(renderer_.pixels(), first, last, origin, surface->pitch / 4);
  }
  if (scaled_.size() != static_cast<std::size_t>(frameRect_.width) * frameRect_.height) {
    scaled_.assign(static_cast<std::size_t>(frameRect_.width) * frameRect_.height, 0);
  }
  const SharpScaler::RowSpan rows =
      scaler_->update(renderer_.pixels(), first, last, scaled_.data(), frameRect_.width);
  copyScaledRows(surface, rows.first, rows.last);
  return rows;
}

void WindowHost::presentWhole(SDL_Surface* surface, bool bellLit) {
  frameRectWindowWidth_ = surface->w;
  frameRectWindowHeight_ = surface->h;
  frameRect_ = frameRectFor(options_.scale, surface->w, surface->h);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (frameRect_.width > 0 && frameRect_.height > 0) {
    if (!scaler_ || scaler_->width() != frameRect_.width ||
        scaler_->height() != frameRect_.height) {
      scaler_.emplace(frameRect_.width, frameRect_.height);
      scaled_.clear();
    }
    scaleRows(surface, 0, kFrameHeight - 1);
  }
  rowsToShow_.reset();
  if (bellLit) drawBellBorder(surface);
  bellShown_ = bellLit;
  wholeNeeded_ = false;
  SDL_UpdateWindowSurface(window_);
}

void WindowHost::copyScaledRows(SDL_Surface* surface, int first, int last) {
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  auto* pixels = static_cast<Uint8*>(surface->pixels);
  const int bytesPerPixel = surface->format->BytesPerPixel;
  for (int y = first; y <= last; ++y) {
    Uint8* target = pixels + static_cast<std::ptrdiff_t>(frameRect_.y + y) * surface->pitch +
                    static_cast<std::ptrdiff_t>(frameRect_.x) * bytesPerPixel;
    SDL_ConvertPixels(frameRect_.width, 1, SDL_PIXELFORMAT_RGB888,
                      scaled_.data() + static_cast<std::size_t>(y) * frameRect_.width,
                      frameRect_.width * 4, surface->format->format, target, surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void WindowHost::drawBellBorder(SDL_Surface* surface) {
  // The border is turned to its opposite colour, so that it shows over black
  // bars and over any picture alike.
  const int band = bellBorderWidth(surface->w, surface->h);
  const Uint32 colours = surface->format->Rmask | surface->format->Gmask | surface->format->Bmask;
  if (surface->format->BytesPerPixel != 4) {
    const Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
    const SDL_Rect sides[] = {{0, 0, surface->w, band},
                              {0, surface->h - band, surface->w, band},
                              {0, 0, band, surface->h},
                              {surface->w - band, 0, band, surface->h}};
    SDL_FillRects(surface, sides, 4, white);
    return;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const auto invert = [&](int y, int from, int to) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = std::max(from, 0); x < std::min(to, surface->w); ++x) row[x] ^= colours;
  };
  for (int y = 0; y < surface->h; ++y) {
    if (y < band || y >= surface->h - band) {
      invert(y, 0, surface->w);
    } else {
      invert(y, 0, band);
      invert(y, std::max(band, surface->w - band), surface->w);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void WindowHost::toggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                          SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  wholeNeeded_ = true;
}

void WindowHost::takeScreenshot() {
  if (!presentedVersion_) return;
  std::string error;
  std::error_code ignored;
  const std::filesystem::path directory = std::filesystem::current_path(ignored);
  if (!saveScreenshot(directory, renderer_.pixels(), options_.scale, error)) {
    std::fprintf(stderr, "korvik: no screenshot: %s\n", error.c_str());
  }
}

}  // namespace korvik
