#pragma once

#include <optional>
#include <string_view>

namespace korvik {

// How the 640 x 200 picture fills the window: a 4:3 frame, or every screen
// pixel the same block of whole window pixels, the shape near 4:3.
enum class ScaleMode { Aspect43, EvenRows };

// The word the command line names it by, "aspect" or "even"; nothing for any
// other word. Written here alone, and needing nothing of the window, so that
// a program built without one still reads the same words.
inline std::optional<ScaleMode> parseScaleMode(std::string_view word) {
  if (word == "aspect") return ScaleMode::Aspect43;
  if (word == "even") return ScaleMode::EvenRows;
  return std::nullopt;
}

}  // namespace korvik
