/*
 * Runs the program against a key script instead of a keyboard. pollInput first takes what the
 * pointer queue holds, then reads script events one at a time, writing snapshots as it meets them,
 * until it has a key, an idle poll or pointer input to return. The clock moves only when the
 * program sleeps, so no real time passes. Trace lines are buffered and written in chunks to an
 * OutputFile, which finish commits. When the script runs out, finish runs and ProgramEnded carries
 * success out of the program.
 */
#include "host/headless/headless_host.h"

#include <iostream>

#include "host/headless/screen_dump.h"

namespace korvik {

namespace {

// The trace goes to its file in pieces of this size.
constexpr std::size_t kTraceChunk = 64 * 1024;

}  // namespace

HeadlessHost::HeadlessHost(KeyScriptReader& keys, const HeadlessOptions& options)
    : keys_(keys), options_(options) {
  if (!options_.tracePath.empty()) trace_ = std::make_unique<OutputFile>(options_.tracePath);
}

KeyString HeadlessHost::pollKey(const Display& display) {
  return pollInput(display).key;
}

InputEvent HeadlessHost::pollInput(const Display& display) {
  // The pointer events of the script (or their keys) come first.
  if (std::optional<InputEvent> input = pending_.nextInput()) return std::move(*input);
  while (const std::optional<ScriptEvent> event = keys_.next()) {
    if (const auto* pointer = std::get_if<ScriptPointer>(&event.value())) {
      pending_.pushPointer(pointer->x, pointer->y, pointer->click);
      // When the queue gives nothing for this pointer event, reading goes on with the next script
      // event.
      if (std::optional<InputEvent> input = pending_.nextInput()) return std::move(*input);
      continue;
    }
    if (const auto* gesture = std::get_if<ScriptGesture>(&event.value())) {
      for (const PointerEvent& pointer : gesture->events) pending_.pushPointer(pointer);
      if (std::optional<InputEvent> input = pending_.nextInput()) return std::move(*input);
      continue;
    }
    if (const auto* snapshot = std::get_if<ScriptSnapshot>(&event.value())) {
      writeScreenFile(display, snapshot->path, "snapshot");
      continue;
    }
    // An <IDLE> entry is one poll with no key: an empty event.
    if (std::holds_alternative<ScriptIdle>(*event)) return {};
    // ScriptKey is the only alternative left here.
    return InputEvent{std::get<ScriptKey>(*event).key, {}};
  }
  // A fault or read failure also makes next() give nothing, so it is told apart from a clean end
  // here, and no dump or trace is written.
  if (keys_.error() || keys_.readFailed()) throw KeyScriptStopped{};
  // No key left: the run ends here, with the screen as it is.
  finish(display);
  throw ProgramEnded{ExitStatus::Success};
}

void HeadlessHost::sleepUntil(const Display& /*display*/, double seconds) {
  // The virtual clock never goes back: a sleep to an earlier time leaves it as it is.
  if (seconds > clock_) clock_ = seconds;
}

void HeadlessHost::startTone(int, double) {}

void HeadlessHost::trace(std::string_view event) {
  if (!trace_) return;
  traceBuffer_ += event;
  traceBuffer_ += '\n';
  // Written once the buffer reaches 64 KiB, so the file gets few large writes.
  if (traceBuffer_.size() >= kTraceChunk) flushTrace();
}

void HeadlessHost::flushTrace() {
  trace_->write(traceBuffer_);
  traceBuffer_.clear();
}

void HeadlessHost::endProgram(const Display& display, ExitStatus status) {
  finish(display);
  throw ProgramEnded{status};
}

void HeadlessHost::finish(const Display& display) {
  if (!options_.dumpPath.empty()) writeScreenFile(display, options_.dumpPath, "dump");
  if (trace_) {
    // The rest of the buffer goes out before commit puts the file in place.
    flushTrace();
    if (!trace_->commit()) {
      std::cerr << "korvik: cannot write the trace " << options_.tracePath << ": "
                << trace_->problem() << '\n';
      outputsFailed_ = true;
    }
    // With the file dropped, a later finish leaves the trace alone.
    trace_.reset();
  }
}

void HeadlessHost::writeScreenFile(const Display& display, const std::string& path,
                                   const char* what) {
  const std::vector<std::uint8_t> bytes = screenDump(display);
  std::string problem;
  if (!writeOutputFile(path, bytes, problem)) {
    std::cerr << "korvik: cannot write the " << what << ' ' << path << ": " << problem << '\n';
    outputsFailed_ = true;
  }
}

}  // namespace korvik
