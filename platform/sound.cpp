// One tone at a time. A tone plays on while the program goes on; starting the
// next one waits until the previous has run out. Durations are counted in
// 1/32 of a clock tick, at most 65,535 of them.

#include "platform/sound.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/machine.h"
#include "platform/service_error.h"

namespace korvik {
namespace {

constexpr int kLowestFrequency = 37;
constexpr double kMaxTicks = 65536;
constexpr double kUnitsPerTick = 32;
constexpr double kMaxUnits = 65535;

void sound(int frequency, double ticks) {
  Machine& m = machine();
  const double units = std::min(std::floor(ticks * kUnitsPerTick), kMaxUnits);
  if (units <= 0) {
    m.toneEndsAt = host().clockSeconds();
    host().stopTone();
    return;
  }
  if (host().clockSeconds() < m.toneEndsAt) host().sleepUntil(m.toneEndsAt);
  const double seconds = units / kUnitsPerTick / kTicksPerSecond;
  host().startTone(frequency, seconds);
  m.toneEndsAt = host().clockSeconds() + seconds;
}

}  // namespace

void playTone(int frequency, double ticks) {
  if (frequency < kLowestFrequency || ticks >= kMaxTicks || ticks < 0 || std::isnan(ticks)) {
    raiseServiceError(error::InvalidArgument);
  }
  std::ostringstream event;
  event << "tone " << frequency << ' ' << ticks;
  host().trace(event.str());
  sound(frequency, ticks);
}

void beep() {
  host().trace("beep");
  sound(800, 4);
}

}  // namespace korvik
