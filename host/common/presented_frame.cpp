#include "host/common/presented_frame.h"

namespace korvik {

std::optional<FrameRows> PresentedFrame::update(const Display& display, double seconds) {
  const bool changed = version_ != display.version;
  // Whether anything blinks changes only with the display, not with each
  // pass of a host's wait.
  if (changed) blinks_ = displayBlinks(display);
  const BlinkPhase phase = blinks_ ? blinkPhaseAt(seconds) : BlinkPhase{};
  const bool blinkStepped =
      phase.cursorOn != phase_.cursorOn || phase.blinkingTextOn != phase_.blinkingTextOn;
  if (!changed && !blinkStepped) return std::nullopt;
  version_ = display.version;
  phase_ = phase;
  return renderer_.render(display, phase);
}

void PresentedFrame::forget() {
  version_.reset();
  renderer_.forget();
}

}  // namespace korvik
