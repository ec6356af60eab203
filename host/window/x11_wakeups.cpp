/*
 * Installs, at most once, an Xlib error handler that ignores BadWindow errors from SendEvent
 * requests and passes every other error to the handler it replaced.
 */
#include "host/window/x11_wakeups.h"

#ifdef KORVIK_WINDOW_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace korvik {

#ifdef KORVIK_WINDOW_X11
namespace {

XErrorHandler previousHandler = nullptr;

int handleXError(::Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void tolerateLateWakeups() {
  // The flag keeps a second call from making the handler its own previous one.
  static bool installed = false;
  if (installed) return;
  installed = true;
  previousHandler = XSetErrorHandler(&handleXError);
}
#else
void tolerateLateWakeups() {}
#endif

}  // namespace korvik
