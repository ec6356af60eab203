#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace korvik {

struct Machine;

// How the 640 x 200 picture fills the window: a 4:3 frame, or every screen
// pixel the same block of whole window pixels, the shape near 4:3.
enum class ScaleMode { Aspect43, EvenRows };

struct WindowOptions {
  ScaleMode scale = ScaleMode::Aspect43;
  bool fullscreen = false;
  bool mute = false;
  // Tones that cannot be heard flash the window's border.
  bool visualBell = true;
};

// "aspect" or "even"; nothing for any other word.
std::optional<ScaleMode> parseScaleMode(std::string_view word);

// Runs `program` on a machine of its own behind a window host (or, without a
// display, the terminal host); returns the exit status. A run ended by
// SIGTERM or SIGHUP ends the process by that signal.
int runInWindow(const WindowOptions& options, const std::function<void(Machine&)>& program);

}  // namespace korvik
