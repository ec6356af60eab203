#pragma once

#include <functional>

#include "host/window/scale_mode.h"

namespace korvik {

struct Machine;

struct WindowOptions {
  ScaleMode scale = ScaleMode::Aspect43;
  bool fullscreen = false;
  bool mute = false;
  // Tones that cannot be heard flash the window's border.
  bool visualBell = true;
};

// Runs `program` on a machine of its own behind a window host (or, without a
// display, the terminal host); returns the exit status. A run ended by
// SIGTERM or SIGHUP ends the process by that signal.
int runInWindow(const WindowOptions& options, const std::function<void(Machine&)>& program);

}  // namespace korvik
