#pragma once

namespace korvik {

struct Machine;

// Clock ticks of 1/18.2 second.
constexpr double kTicksPerSecond = 18.2;

// Waits until the previous tone has finished, starts this one and returns at
// once. Error 5 below 37 Hz or for 65,536 ticks or more; a duration of 0 stops
// the tone that is sounding.
void playTone(Machine& machine, int frequency, double ticks);
// 800 Hz for 4 ticks, with the same waiting rule.
void beep(Machine& machine);

}  // namespace korvik
