// One tone at a time. A tone plays on while the program goes on; starting the
// next one waits until the previous has run out. Durations are counted in
// 1/32 of a clock tick, at most 65,535 of them.

#include "platform/machine/sound.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/machine/machine.h"
#include "platform/raster/service_error.h"

namespace korvik {
namespace {

constexpr int kLowestFrequency = 37;
constexpr double kMaxTicks = 65536;
constexpr double kUnitsPerTick = 32;
constexpr double kMaxUnits = 65535;

void sound(Machine& m, int frequency, double ticks) {
  const double units = std::min(std::floor(ticks * kUnitsPerTick), kMaxUnits);
  if (units <= 0) {
    m.toneEndsAt = m.host.clockSeconds();
    m.host.stopTone();
    return;
  }
  if (m.host.clockSeconds() < m.toneEndsAt) m.host.sleepUntil(m.display, m.toneEndsAt);
  const double seconds = units / kUnitsPerTick / kTicksPerSecond;
  m.host.startTone(frequency, seconds);
  m.toneEndsAt = m.host.clockSeconds() + seconds;
}

}  // namespace

void playTone(Machine& machine, int frequency, double ticks) {
  if (frequency < kLowestFrequency || ticks >= kMaxTicks || ticks < 0 || std::isnan(ticks)) {
    raiseServiceError(machine, error::InvalidArgument);
  }
  std::ostringstream event;
  event << "tone " << frequency << ' ' << ticks;
  machine.host.trace(event.str());
  sound(machine, frequency, ticks);
}

void beep(Machine& machine) {
  machine.host.trace("beep");
  sound(machine, 800, 4);
}

}  // namespace korvik
