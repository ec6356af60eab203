/*
 * Lets SIGTERM and SIGHUP end a windowed run in order. They stay blocked in every thread, and one
 * detached thread takes them with sigwait, records the signal in an atomic, and calls the loop's
 * wake function. The event loop polls for the signal and takes it, may keep the unsaved drawing,
 * and endBySignal then ends the process by that signal.
 */
#include "host/window/ending_signals.h"

#include <pthread.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "host/window/recovery_file.h"

namespace korvik {
namespace {

// 0 means no signal. A second signal that comes before the loop takes the first one overwrites it.
std::atomic<int> pendingSignal{0};
std::atomic<void (*)()> wakeLoop{nullptr};
std::atomic<bool> watching{false};

sigset_t endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

void blockEndingSignals() {
  const sigset_t signals = endingSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void unblockEndingSignals() {
  const sigset_t signals = endingSignals();
  pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

void watchEndingSignals(void (*wake)()) {
  wakeLoop = wake;
  // Later calls only replace the wake function, which the thread reads again at each signal.
  if (watching.exchange(true)) return;
  const sigset_t set = endingSignals();
  std::thread([set] {
    for (;;) {
      int signal = 0;
      // sigwait takes only signals that are blocked, so blockEndingSignals has to run first. If
      // sigwait fails, the thread just waits again.
      if (sigwait(&set, &signal) != 0) continue;
      pendingSignal = signal;
      if (void (*wake)() = wakeLoop) wake();
    }
  }).detach();
}

bool endingSignalPending() {
  return pendingSignal != 0;
}

int takeEndingSignal() {
  return pendingSignal.exchange(0);
}

void keepUnsavedDrawing(const PictureBuffer& screen) {
  std::string problem;
  const auto directory = recoveryDirectory();
  if (!directory) problem = "neither XDG_STATE_HOME nor HOME is set";
  const auto written = directory ? writeRecoveryPicture(*directory, screen, problem) : std::nullopt;
  if (written) {
    std::fprintf(stderr,
                 "korvik: ended with unsaved changes; the drawing is in %s\n"
                 "korvik: to open it: korvik %s\n",
                 written->c_str(), shellQuoted(written->string()).c_str());
  } else {
    std::fprintf(stderr, "korvik: ended with unsaved changes, which could not be kept: %s\n",
                 problem.c_str());
  }
}

void endBySignal(int signal) {
  // With the default action restored and the signal unblocked, raise ends the process by it. _Exit
  // with 128 plus the signal is reached only if raise returns.
  std::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  std::raise(signal);
  std::_Exit(128 + signal);
}

}  // namespace korvik
