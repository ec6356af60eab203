#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/machine/host.h"

namespace korvik {

// One entry of a key script: a key, one poll that finds no key (<IDLE>), a
// snapshot of the screen written before the next poll (<SNAP:path>), or the
// pointer.
struct ScriptKey {
  KeyString key;
};
struct ScriptIdle {};
struct ScriptSnapshot {
  std::string path;
};
// The pointer at screen pixel (x, y), moved there (<MOVE:x,y>) or clicked there
// with the left button (<CLICK:x,y>), as a window would deliver it.
struct ScriptPointer {
  int x = 0;
  int y = 0;
  bool click = false;
};
// The pointer's own events, as a window delivers them: <PRESS:x,y> and
// <RELEASE:x,y> the left button alone; <DRAG:x1,y1,x2,y2> pressed at the
// first pixel, moved to the second and released there; <DCLICK:x,y> a double
// click (press, release, the second press, release).
struct ScriptGesture {
  std::vector<PointerEvent> events;
};
using ScriptEvent =
    std::variant<ScriptKey, ScriptIdle, ScriptSnapshot, ScriptPointer, ScriptGesture>;

struct KeyScriptError {
  int line = 0;
  int column = 0;
  std::string message;
};

struct KeyScript {
  std::vector<ScriptEvent> events;
  std::vector<KeyScriptError> errors;  // empty when the script is good
};

// Every UTF-8 character is the key that types it (in code page 437); line
// breaks are ignored; named keys stand in angle brackets.
//
// Reads a key script from a stream one event at a time, in time linear in its
// length and memory that does not grow with it: a script of any size (or an
// endless one) is consumed as the program takes its keys.
class KeyScriptReader {
 public:
  explicit KeyScriptReader(std::istream& in) : in_(in) {}

  // The next event; nothing at the end of the script, at its first fault
  // (error() names it) or when the stream cannot be read (readFailed()).
  std::optional<ScriptEvent> next();
  const std::optional<KeyScriptError>& error() const { return error_; }
  bool readFailed() const { return readFailed_; }

 private:
  // The next byte; nothing at the end (or a read failure).
  std::optional<char> take();
  void fail(std::string message);
  std::optional<ScriptEvent> namedKey();
  std::optional<ScriptEvent> character(char lead);

  std::istream& in_;
  int line_ = 1;
  int column_ = 1;
  std::optional<KeyScriptError> error_;
  bool readFailed_ = false;
};

// A whole script given as text.
KeyScript parseKeyScript(std::string_view text);

}  // namespace korvik
