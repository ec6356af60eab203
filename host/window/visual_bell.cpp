/*
 * Keeps one border flash as the span from litFrom_ to litUntil_ in clock seconds. A ring while lit
 * lengthens the flash instead of starting a new one.
 */
#include "host/window/visual_bell.h"

#include <algorithm>

namespace korvik {

void VisualBell::ring(double now, double seconds) {
  if (!litAt(now)) litFrom_ = now;
  litUntil_ = std::max(litUntil_, std::max(now + seconds, litFrom_ + kShortestFlash));
}

void VisualBell::silence(double now) {
  if (!litAt(now)) return;
  litUntil_ = std::max(now, litFrom_ + kShortestFlash);
}

std::optional<double> VisualBell::offAt(double now) const {
  if (!litAt(now)) return std::nullopt;
  return litUntil_;
}

int bellBorderWidth(int windowWidth, int windowHeight) {
  // A 1280 x 960 window gets 960 / 80 = 12 pixels; any window under 320 pixels on its shorter side
  // gets 4.
  return std::max(4, std::min(windowWidth, windowHeight) / 80);
}

}  // namespace korvik
