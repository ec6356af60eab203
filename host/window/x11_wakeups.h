#pragma once

namespace korvik {

// SDL wakes its own event wait on X by sending an event to the window over a
// second connection. When a key ends the program, that wakeup can reach the
// server after the window is gone, and Xlib's default answer to the error is
// to end the process with status 1. This ignores exactly that error (a sent
// event whose window no longer exists) and passes every other one on.
// Does nothing where the window host is built without X.
void tolerateLateWakeups();

}  // namespace korvik
