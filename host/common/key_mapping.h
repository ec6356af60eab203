#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "host/common/key_names.h"
#include "platform/machine/host.h"
#include "platform/machine/input_wait.h"

namespace korvik {

// What a key press means to a host itself rather than to the program.
enum class HostCommand { None, ToggleFullscreen, Screenshot, CopyChart };

// Alt+Enter and F12 belong to the window; the program never sees them.
HostCommand hostCommandFor(Key key, KeyModifiers modifiers);

// The key string of a key press that types no character (arrows, function
// keys, Ctrl+letter, Alt+letter, the keypad with Num Lock off, ...). Keys that
// type a character give nothing here: their character comes from text input,
// so that every keyboard layout types what its keys say.
std::optional<KeyString> keyStringForKey(Key key, KeyModifiers modifiers);

// The same for a press while the program waits for `wait`: on the work
// screen Ctrl+Shift+Z redoes, as Ctrl+Y does.
std::optional<KeyString> keyStringWhileWaiting(Key key, KeyModifiers modifiers,
                                               const InputWait& wait);

// The key strings of a text input event (UTF-8), one per character; characters
// outside code page 437 are dropped.
std::vector<KeyString> keyStringsForText(std::string_view utf8);

// The PC scan code of a letter key ('a' to 'z'), as Alt+letter reports it.
int letterScanCode(char letter);

}  // namespace korvik
