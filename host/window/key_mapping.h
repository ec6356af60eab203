#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/machine/host.h"

namespace korvik {

// What a key press means to the window itself rather than to the program.
enum class HostCommand { None, ToggleFullscreen, Screenshot };

// Alt+Enter and F12 belong to the window; the program never sees them.
HostCommand hostCommandFor(SDL_Keycode key, Uint16 modifiers);

// The key string of a key press that types no character (arrows, function
// keys, Ctrl+letter, Alt+letter, the keypad with Num Lock off, ...). Keys that
// type a character give nothing here: their character comes from text input,
// so that every keyboard layout types what its keys say.
std::optional<KeyString> keyStringForKey(SDL_Keycode key, Uint16 modifiers);

// The key strings of a text input event (UTF-8), one per character; characters
// outside code page 437 are dropped.
std::vector<KeyString> keyStringsForText(std::string_view utf8);

// The PC scan code of a letter key ('a' to 'z'), as Alt+letter reports it.
int letterScanCode(char letter);

}  // namespace korvik
