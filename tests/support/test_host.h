#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/machine/host.h"
#include "platform/machine/machine.h"

namespace korvik::testing {

// A host for unit tests: keys from a queue, a virtual clock, and a record of
// every trace line, tone and console write.
class TestHost : public Host {
 public:
  TestHost() = default;
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  std::deque<KeyString> keys;
  std::vector<std::string> events;
  std::string console;
  double clock = 0;
  struct Tone {
    int frequency;
    double startsAt;
    double seconds;
  };
  std::vector<Tone> tones;
  bool colourDisplay = true;
  // Every picture status the program gave: "NAME" or "NAME *" when unsaved.
  std::vector<std::string> pictureStatuses;
  // Every editor status the program gave, in order.
  std::vector<EditorStatus> editorStatuses;

  KeyString pollKey(const Display&) override {
    if (keys.empty()) return {};
    KeyString key = keys.front();
    keys.pop_front();
    return key;
  }
  double clockSeconds() override { return clock; }
  void sleepUntil(const Display&, double seconds) override {
    if (seconds > clock) clock = seconds;
  }
  void startTone(int frequency, double seconds) override {
    tones.push_back({frequency, clock, seconds});
  }
  void stopTone() override { events.push_back("stop tone"); }
  bool hasColourDisplay() override { return colourDisplay; }
  void writeConsole(std::string_view text) override { console += text; }
  void trace(std::string_view event) override { events.emplace_back(event); }
  void pictureStatus(std::string_view name, bool unsaved) override {
    pictureStatuses.push_back(std::string(name) + (unsaved ? " *" : ""));
  }
  void editorStatus(const EditorStatus& status) override { editorStatuses.push_back(status); }
  [[noreturn]] void endProgram(const Display&, ExitStatus status) override {
    throw ProgramEnded{status};
  }
};

}  // namespace korvik::testing

namespace korvik::testing {

// A fresh machine behind a fresh host of the given kind, in one line.
template <class HostKind = TestHost>
struct TestMachine {
  HostKind host;
  Machine machine{host};
};

}  // namespace korvik::testing
