#include "host/headless/headless_host.h"

#include <iostream>

#include "host/headless/screen_dump.h"

namespace korvik {

HeadlessHost::HeadlessHost(KeyScript script, const HeadlessOptions& options)
    : script_(std::move(script)), options_(options) {
  if (!options_.tracePath.empty()) trace_.open(options_.tracePath, std::ios::trunc);
}

KeyString HeadlessHost::pollKey(const Display& display) {
  while (next_ < script_.events.size()) {
    const ScriptEvent& event = script_.events[next_++];
    if (const auto* snapshot = std::get_if<ScriptSnapshot>(&event)) {
      if (!writeScreenDump(display, snapshot->path)) {
        std::cerr << "korvik: cannot write the snapshot " << snapshot->path << '\n';
      }
      continue;
    }
    if (std::holds_alternative<ScriptIdle>(event)) return {};
    return std::get<ScriptKey>(event).key;
  }
  // No key left: the run ends here, with the screen as it is.
  finish(display);
  throw ProgramEnded{ExitStatus::Success};
}

void HeadlessHost::sleepUntil(double seconds) {
  if (seconds > clock_) clock_ = seconds;
}

void HeadlessHost::startTone(int, double) {}

void HeadlessHost::trace(std::string_view event) {
  if (trace_.is_open()) trace_ << event << '\n';
}

void HeadlessHost::endProgram(const Display& display, ExitStatus status) {
  finish(display);
  throw ProgramEnded{status};
}

void HeadlessHost::finish(const Display& display) {
  writeDump(display);
  trace_.flush();
}

void HeadlessHost::writeDump(const Display& display) {
  if (options_.dumpPath.empty()) return;
  if (!writeScreenDump(display, options_.dumpPath)) {
    std::cerr << "korvik: cannot write the dump " << options_.dumpPath << '\n';
  }
}

}  // namespace korvik
