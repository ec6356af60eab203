#pragma once

#include <SDL.h>

#include <string>

#include "host/window/window_runner.h"

namespace korvik {

// The SDL window on the desktop, opened hidden at the start of a run, or the
// reason there is none (no display, one that cannot be opened, a window that
// cannot be drawn). The process's only user of SDL: it lets go of SDL when it
// goes.
class DesktopWindow {
 public:
  explicit DesktopWindow(const WindowOptions& options);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  bool isOpen() const { return window_ != nullptr; }
  SDL_Window* get() const { return window_; }
  // Why there is no window, for messages.
  const std::string& noDisplayReason() const { return noDisplayReason_; }
  // Closes the window (and the video subsystem) before the run ends.
  void close();

 private:
  // Starts SDL's video on the display; false, with the reason, when there is
  // no display to be seen.
  bool startVideo();
  bool createWindow(const WindowOptions& options);
  // Closes what was opened and says why.
  void fail(std::string reason);

  std::string noDisplayReason_;
  bool sdlUsed_ = false;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
};

}  // namespace korvik
