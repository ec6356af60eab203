#pragma once

#include "editor/editor.h"
#include "support/test_host.h"

namespace korvik::testing {

// A fresh editor on a fresh machine behind a fresh host, in one line. The
// failure handler is not armed until a test arms it (runEditor does).
template <class HostKind = TestHost>
struct TestEditor {
  HostKind host;
  Machine machine{host};
  Editor editor{machine};
};

// Keys from the queue until it is empty; then the run ends as if the user had
// stopped there, so a whole editor run returns to the test.
class ScriptedHost : public TestHost {
 public:
  KeyString pollKey(const Display& display) override {
    if (keys.empty()) throw ProgramEnded{ExitStatus::Success};
    return TestHost::pollKey(display);
  }
};

}  // namespace korvik::testing
