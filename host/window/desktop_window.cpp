#include "host/window/desktop_window.h"

#include <cstdlib>

#include "host/window/ending_signals.h"
#include "host/window/frame_layout.h"
#include "host/window/quiet_standard_error.h"
#include "host/window/x11_wakeups.h"
#include "platform/machine/picture_status.h"

namespace korvik {
namespace {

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

DesktopWindow::DesktopWindow(const WindowOptions& options) {
#if defined(__unix__) && !defined(__APPLE__)
  if (!environmentSet("DISPLAY") && !environmentSet("WAYLAND_DISPLAY")) {
    noDisplayReason_ = "DISPLAY and WAYLAND_DISPLAY are unset";
    return;
  }
#endif
  if (startVideo()) createWindow(options);
}

DesktopWindow::~DesktopWindow() {
  close();
  // SDL_Quit also lets go of the desktop bus connection that the video
  // subsystem opened.
  if (sdlUsed_) SDL_Quit();
}

bool DesktopWindow::startVideo() {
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
  // one thread that waits for them.
  blockEndingSignals();
  sdlUsed_ = true;
  {
    // The display libraries SDL tries in turn complain on standard error of
    // what is only a missing display here (XDG_RUNTIME_DIR unset, ...).
    QuietStandardError quiet;
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  if (!videoStarted_) {
    noDisplayReason_ = displayNamed() + " cannot be opened: " + SDL_GetError();
    return false;
  }
  if (invisibleDriver(SDL_GetCurrentVideoDriver())) {
    fail(displayNamed() + " cannot be opened");
    return false;
  }
  return true;
}

bool DesktopWindow::createWindow(const WindowOptions& options) {
  SDL_Rect usable{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &usable);
  const PixelSize size = initialWindowSize(options.scale, usable.w, usable.h);
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(pictureTitle({}, false).c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
  if (window_ == nullptr) {
    fail(std::string("the window cannot be opened: ") + SDL_GetError());
    return false;
  }
  // Smaller, a picture pixel would have less than a window pixel.
  const PixelSize smallest = minimumWindowSize(options.scale);
  SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
  if (SDL_GetWindowSurface(window_) == nullptr) {
    fail(std::string("the window cannot be drawn: ") + SDL_GetError());
    return false;
  }
  SDL_StartTextInput();
  return true;
}

void DesktopWindow::fail(std::string reason) {
  noDisplayReason_ = std::move(reason);
  close();
}

void DesktopWindow::close() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
  }
}

}  // namespace korvik
