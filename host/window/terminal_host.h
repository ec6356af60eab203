#pragma once

#include <string>

#include "host/window/console_io.h"
#include "host/window/run_clock.h"
#include "host/window/tone_player.h"
#include "host/window/window_runner.h"
#include "platform/machine/host.h"

namespace korvik {

// The host of a desktop program started where there is no display: the
// terminal it was started from shows the program's text before its first
// switch of the screen, and its keys are the keyboard. A program that goes
// on to screens of its own cannot run here; it ends with the reason.
class TerminalHost final : public Host {
 public:
  TerminalHost(const WindowOptions& options, std::string noDisplayReason);

  KeyString pollKey(const Display& display) override;
  double clockSeconds() override { return clock_.seconds(); }
  void sleepUntil(const Display& /*display*/, double seconds) override {
    clock_.sleepUntil(seconds);
  }
  void startTone(int frequency, double seconds) override { tones_.start(frequency, seconds); }
  void stopTone() override { tones_.stop(); }
  bool hasColourDisplay() override { return false; }
  void writeConsole(std::string_view cp437Text) override { writeConsoleText(cp437Text); }
  [[noreturn]] void endProgram(const Display& /*display*/, ExitStatus status) override {
    end(status);
  }

 private:
  [[noreturn]] void end(ExitStatus status);

  std::string noDisplayReason_;
  RunClock clock_;
  TonePlayer tones_;
};

}  // namespace korvik
