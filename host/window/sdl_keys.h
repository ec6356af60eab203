#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "host/common/key_mapping.h"
#include "host/common/key_names.h"

namespace korvik {

// SDL's key events in the keyboard's own names: what key_mapping.h maps.

// The key of an SDL key code (which follows the keyboard layout, as the
// letters printed on the keys do).
Key keyFromSdl(SDL_Keycode code);

// The modifiers and Num Lock in SDL's modifier bits.
KeyModifiers modifiersFromSdl(Uint16 modifiers);

// What one key press means: a command of the window, a key for the program,
// or nothing (the key types, and its character comes as text).
struct KeyPress {
  HostCommand command = HostCommand::None;
  std::optional<KeyString> key;
};

// The window's keyboard: its key and text events as key strings, each press
// typed once. SDL sends a press that types both as a key and as text; the
// text of a press already taken as a key is dropped.
class WindowKeyboard {
 public:
  KeyPress keyDown(const SDL_KeyboardEvent& event, const InputWait& wait);
  std::vector<KeyString> text(const char* utf8);
  // The key was released, or the keyboard went to another window.
  void keyUp() { textOfKeyTaken_ = false; }

 private:
  bool textOfKeyTaken_ = false;
};

}  // namespace korvik
