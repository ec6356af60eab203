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

// Runs `program` on a machine of its own behind a window host; returns the
// exit status.
int runInWindow(const WindowOptions& options, const std::function<void(Machine&)>& program);

}  // namespace korvik
