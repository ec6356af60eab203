#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "host/common/frame_render.h"
#include "platform/machine/display.h"

namespace korvik {

// The frame a host shows and what it was rendered from, so that the host
// renders and presents only when the display has changed or its blinking
// has stepped.
class PresentedFrame {
 public:
  // Brings the frame up to the display as it looks at `seconds` (the blink
  // phase); the frame rows that changed, or nothing when the frame already
  // shows it.
  std::optional<FrameRows> update(const Display& display, double seconds);
  // Whether the frame changes with time while the display stays the same.
  bool blinks() const { return blinks_; }
  // Whether a frame has been rendered yet.
  bool rendered() const { return version_.has_value(); }
  // The next update renders every row afresh: the host drew over the frame.
  void forget();

  std::span<std::uint32_t> pixels() { return renderer_.pixels(); }
  std::span<const std::uint32_t> pixels() const { return renderer_.pixels(); }

 private:
  FrameRenderer renderer_;
  std::optional<std::uint64_t> version_;
  BlinkPhase phase_;
  bool blinks_ = false;
};

// Calls show(first, last) for each run of neighbouring rows in `rows`, top
// run first.
template <class Show>
void forEachRowRun(const FrameRows& rows, Show&& show) {
  for (int y = 0; y < kFrameHeight; ++y) {
    if (!rows.test(static_cast<std::size_t>(y))) continue;
    const int first = y;
    while (y + 1 < kFrameHeight && rows.test(static_cast<std::size_t>(y) + 1)) ++y;
    show(first, y);
  }
}

}  // namespace korvik
