#pragma once

#include <memory>
#include <string>

#include "host/common/input_queue.h"
#include "host/headless/headless_runner.h"
#include "host/headless/key_script.h"
#include "host/output/output_file.h"
#include "platform/machine/host.h"

namespace korvik {

// Thrown when the key script turns out to have a fault (or cannot be read
// further) while the program runs: the run stops there.
struct KeyScriptStopped {};

// The keyboard is a key script, read as the program takes its keys; the clock
// is virtual, so tones keep their order and waiting rule but never hold the run up.
class HeadlessHost final : public Host {
 public:
  HeadlessHost(KeyScriptReader& keys, const HeadlessOptions& options);

  KeyString pollKey(const Display& display) override;
  InputEvent pollInput(const Display& display) override;
  double clockSeconds() override { return clock_; }
  void sleepUntil(const Display& display, double seconds) override;
  void startTone(int frequency, double seconds) override;
  void stopTone() override {}
  bool hasColourDisplay() override { return !options_.noColourAdapter; }
  void trace(std::string_view event) override;
  void expectInput(const InputWait& wait) override { pending_.expect(wait); }
  [[noreturn]] void endProgram(const Display& display, ExitStatus status) override;

  // Writes --dump of the screen, if one was asked for, and puts the trace in
  // place: what every way out of the run does.
  void finish(const Display& display);
  // Whether a dump, trace or snapshot could not be written (each said so on
  // standard error).
  bool outputsFailed() const { return outputsFailed_; }

 private:
  void writeScreenFile(const Display& display, const std::string& path, const char* what);
  void flushTrace();

  KeyScriptReader& keys_;
  // The pointer events of the script not taken yet (or the keys they stand
  // for, while the program takes no pointer events).
  InputQueue pending_;
  HeadlessOptions options_;
  std::unique_ptr<OutputFile> trace_;
  std::string traceBuffer_;
  bool outputsFailed_ = false;
  double clock_ = 0;
};

}  // namespace korvik
