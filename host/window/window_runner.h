#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace korvik {

struct Machine;

// How the 640 x 200 picture fills its 4:3 frame: exactly 4:3, or with every
// screen row the same whole number of window rows (the largest that fits).
enum class ScaleMode { Aspect43, EvenRows };

struct WindowOptions {
  ScaleMode scale = ScaleMode::Aspect43;
  bool fullscreen = false;
  bool mute = false;
};

// "aspect" or "even"; nothing for any other word.
std::optional<ScaleMode> parseScaleMode(std::string_view word);

// Runs `program` on a machine of its own behind a window host; returns the
// exit status.
int runInWindow(const WindowOptions& options, const std::function<void(Machine&)>& program);

}  // namespace korvik
