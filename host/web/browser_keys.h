#pragma once

#include <string_view>

#include "host/common/key_names.h"

namespace korvik {

// The browser's key events in the keyboard's own names: what key_mapping.h
// maps. `code` is KeyboardEvent.code (the key's place: "KeyA", "Numpad8"),
// `key` is KeyboardEvent.key (what it means in the layout: "a", "ArrowUp").
// The keypad, letters and digits are taken by place, so that Ctrl+letter and
// Alt+letter work in any layout; the other keys by meaning.
Key keyFromBrowser(std::string_view code, std::string_view key);

}  // namespace korvik
