#pragma once

#include <cstddef>
#include <fstream>
#include <string>

#include "host/headless/headless_runner.h"
#include "host/headless/key_script.h"
#include "platform/host.h"

namespace korvik {

// The keyboard is a key script, all keys waiting from the start; the clock is
// virtual, so tones keep their order and waiting rule but never hold the run up.
class HeadlessHost final : public Host {
 public:
  HeadlessHost(KeyScript script, const HeadlessOptions& options);

  KeyString pollKey(const Display& display) override;
  double clockSeconds() override { return clock_; }
  void sleepUntil(double seconds) override;
  void startTone(int frequency, double seconds) override;
  void stopTone() override {}
  bool hasColourDisplay() override { return !options_.noColourAdapter; }
  void trace(std::string_view event) override;
  [[noreturn]] void endProgram(const Display& display, ExitStatus status) override;

  // Writes --dump of the screen, if one was asked for, and flushes the trace:
  // what every way out of the run does.
  void finish(const Display& display);

 private:
  void writeDump(const Display& display);

  KeyScript script_;
  std::size_t next_ = 0;
  HeadlessOptions options_;
  std::ofstream trace_;
  double clock_ = 0;
};

}  // namespace korvik
