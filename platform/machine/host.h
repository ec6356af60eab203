#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/machine/display.h"
#include "platform/machine/editor_status.h"
#include "platform/machine/input_wait.h"
#include "platform/machine/pointer_event.h"

namespace korvik {

// The result of one keyboard poll: empty when no key is waiting, one
// character for a key with a character code, or character 0 followed by the
// scan code for a key without one.
using KeyString = std::string;

// The KeyString of a key without a character code: character 0, then the
// key's scan code.
inline KeyString extendedKey(int scanCode) {
  return KeyString{'\0', static_cast<char>(scanCode)};
}

// One poll's answer: a key, a pointer event (only while the program takes
// them, InputWait::pointerEvents), or nothing (an empty key and no pointer).
struct InputEvent {
  KeyString key;
  std::optional<PointerEvent> pointer;
  bool empty() const { return key.empty() && !pointer; }
};

// Whether the program ended normally or with a failure (the colour-adapter
// message, the fatal error report).
enum class ExitStatus { Success = 0, Failure = 1 };

// Thrown by a host's endProgram (and by the headless runner when its keys run
// out) to unwind the program back to the host's runner.
struct ProgramEnded {
  ExitStatus status = ExitStatus::Success;
};

// The one narrow interface between the platform services and whatever shows
// the screen: the SDL window, the web page or the headless runner. The
// display is handed over with each call that may show it (pollKey,
// sleepUntil, endProgram); no host keeps it between calls. Nothing else in the
// program reaches the outside world except the disk services.
class Host {
 public:
  virtual ~Host() = default;

  // The oldest key pressed and not yet returned, or an empty string. The host
  // may present the display first, and may wait for input while nothing on the
  // screen has changed since its last empty answer (an idle editor sleeps; a
  // screen that keeps changing, such as the cycling title, is paced instead).
  virtual KeyString pollKey(const Display& display) = 0;
  // As pollKey, with the pointer's own events as they come while the program
  // takes them (InputWait::pointerEvents). A host without a pointer has keys
  // only.
  virtual InputEvent pollInput(const Display& display) { return InputEvent{pollKey(display), {}}; }

  // Seconds on the host's clock (real or virtual).
  virtual double clockSeconds() = 0;
  // Waits until a time on the host's clock. A host that shows the display
  // keeps showing it meanwhile (a blinking cursor, the bell's flash); the
  // display is handed over for that, and for the wait only.
  virtual void sleepUntil(const Display& display, double seconds) = 0;

  // A square wave of the frequency for the duration; the previous tone has
  // ended by then. stopTone silences a tone that is sounding. A host that
  // shows a tone it cannot play shows it over what it last presented.
  virtual void startTone(int frequency, double seconds) = 0;
  virtual void stopTone() = 0;

  // Whether a colour display is there to show the graphics screen.
  virtual bool hasColourDisplay() = 0;

  // Text printed before the program first switches the display: it belongs on
  // the terminal the program was started from.
  virtual void writeConsole(std::string_view /*cp437Text*/) {}

  // What the program waits for from the next poll on (a key, the work
  // screen's arrow at a place, an entry field, a yes/no answer): a host with
  // a pointer turns it into the keys that mean the same there.
  virtual void expectInput(const InputWait& /*wait*/) {}
  // The picture the program has open: its file name as the user typed it
  // (UTF-8; empty before the first SAVE or LOAD), and whether the drawing has
  // changed since it was last saved or loaded. A host may show both and ask
  // before a close would lose the changes.
  virtual void pictureStatus(std::string_view /*name*/, bool /*unsaved*/) {}
  // The drawing as SAVE would write it (no arrow, no box over it, the strip
  // of the palette and menu black), as it stood when the last action on the
  // work screen ended. A host that can be ended from outside keeps it, to
  // write when that end comes while the drawing has unsaved changes.
  virtual void drawingToKeep(const GraphicsScreen& /*drawing*/) {}
  // What the editor has chosen (the selected symbol, the modes, the palette
  // cell under the arrow), given whenever it changes on the work screen. A
  // host may show it outside the picture; it never enters the screen.
  virtual void editorStatus(const EditorStatus& /*status*/) {}
  // A picture file was written whole: a host that keeps files elsewhere (the
  // browser's storage) may keep them now.
  virtual void pictureFileWritten() {}
  // One platform event for the trace ("mode graphics", "save NAME", ...).
  virtual void trace(std::string_view /*event*/) {}

  // Ends the run. The display is as the program left it. Does not return.
  [[noreturn]] virtual void endProgram(const Display& display, ExitStatus status) = 0;
};

}  // namespace korvik
