#pragma once

#include "picture/picture_file.h"

namespace korvik {

// The signals that end a run from outside: SIGTERM and SIGHUP (a logout, a
// kill). While a window is open they are taken by a thread of their own,
// which leaves the signal for the event loop and wakes it; the loop keeps an
// unsaved drawing and ends the run; the runner then ends the process by the
// same signal.

// Leaves the ending signals to the thread that waits for them, in this
// thread and every thread started from it later.
void blockEndingSignals();
// Lets them end the process as usual again (a run without a window).
void unblockEndingSignals();

// Starts the thread that waits for them, the first time it is called; `wake`
// is called from that thread after each signal.
void watchEndingSignals(void (*wake)());

// Whether a signal came that the event loop has not taken yet.
bool endingSignalPending();
// The signal that came, or 0; taking it clears it.
int takeEndingSignal();

// Writes an unsaved drawing into the recovery folder and says on standard
// error where it is, or why it could not be kept.
void keepUnsavedDrawing(const PictureBuffer& screen);

// Ends the process by the signal, as if the program had not caught it, so
// that whoever sent it sees it took effect.
[[noreturn]] void endBySignal(int signal);

}  // namespace korvik
