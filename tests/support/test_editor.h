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

}  // namespace korvik::testing
