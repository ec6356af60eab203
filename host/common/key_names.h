#pragma once

namespace korvik {

// The keys of the PC keyboard that mean something to the program or to a
// host, named as the keyboard names them. Each host translates its own key
// events (SDL's, the browser's) into these, and key_mapping.h says what they
// mean, so that every host maps keys alike.
enum class KeyName {
  // A key no host gives a meaning to (Space, Shift alone, ...).
  Other,
  // A letter key: Key::which is the letter, 'a' to 'z'.
  Letter,
  // A key of the digit row: Key::which is its digit, 0 to 9.
  Digit,
  // F1 to F12: Key::which is the number, 1 to 12.
  Function,
  // A digit key of the keypad: Key::which is its digit, 0 to 9.
  KeypadDigit,
  KeypadPeriod,
  KeypadEnter,
  Enter,
  Backspace,
  Tab,
  Escape,
  Pause,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
};

struct Key {
  KeyName name = KeyName::Other;
  // Which letter, digit or function key (see KeyName); 0 for the others.
  int which = 0;
  friend bool operator==(const Key&, const Key&) = default;
};

constexpr Key letterKey(char letter) {
  return Key{KeyName::Letter, letter};
}
constexpr Key digitKey(int digit) {
  return Key{KeyName::Digit, digit};
}
constexpr Key functionKey(int number) {
  return Key{KeyName::Function, number};
}
constexpr Key keypadDigitKey(int digit) {
  return Key{KeyName::KeypadDigit, digit};
}

// The modifiers held with a key, and Num Lock.
struct KeyModifiers {
  bool shift = false;
  // Either Ctrl.
  bool ctrl = false;
  // The left Alt.
  bool alt = false;
  // The right Alt: AltGr on most layouts, together with Ctrl on some systems.
  bool rightAlt = false;
  // AltGr as X11 reports it (the mode switch).
  bool altGr = false;
  bool numLock = false;
};

}  // namespace korvik
