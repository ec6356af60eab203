#pragma once

#include <optional>

namespace korvik {

// A tone that cannot be heard (the program muted, or no sound device) is
// shown instead: the window's border flashes for as long as the tone would
// sound, and at least long enough to be seen. Tones that follow one another
// make one flash.
class VisualBell {
 public:
  // Shortest flash: about six frames at 60 a second.
  static constexpr double kShortestFlash = 0.1;

  // A tone of `seconds` asked for at `now`.
  void ring(double now, double seconds);
  // The tone silenced at `now`: the flash ends with it, once it has been
  // seen for the shortest time.
  void silence(double now);

  bool litAt(double now) const { return now >= litFrom_ && now < litUntil_; }
  // When the flash goes off, while it is on at `now`.
  std::optional<double> offAt(double now) const;

 private:
  double litFrom_ = 0;
  double litUntil_ = 0;
};

// How many pixels wide the flashing border of a window of this size is.
int bellBorderWidth(int windowWidth, int windowHeight);

}  // namespace korvik
