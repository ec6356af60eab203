#include "host/common/key_mapping.h"

#include <array>
#include <string>

#include "platform/machine/key_codes.h"
#include "platform/raster/cp437.h"

namespace korvik {
namespace {

KeyString character(int code) {
  return KeyString(1, static_cast<char>(code));
}

// AltGr types characters on many layouts: on X11 it is the mode switch, on
// other systems right Alt together with Ctrl. Neither is a command modifier.
bool isAltGr(KeyModifiers modifiers) {
  return modifiers.altGr || (modifiers.rightAlt && modifiers.ctrl);
}
bool isCtrl(KeyModifiers modifiers) {
  return modifiers.ctrl && !isAltGr(modifiers);
}
// Only the left Alt: the right one is AltGr on most layouts and must type.
bool isAlt(KeyModifiers modifiers) {
  return modifiers.alt && !isAltGr(modifiers);
}

// A cursor or editing key and the keypad key that is the same with Num Lock
// off: its PC scan code, and the one Ctrl gives it.
struct NavigationKey {
  KeyName name;
  Key keypadKey;
  int scanCode;
  int ctrlScanCode;
};
constexpr std::array<NavigationKey, 10> kNavigationKeys = {{
    {KeyName::Up, keypadDigitKey(8), key::UpScanCode, 141},
    {KeyName::Down, keypadDigitKey(2), key::DownScanCode, 145},
    {KeyName::Left, keypadDigitKey(4), key::LeftScanCode, 115},
    {KeyName::Right, keypadDigitKey(6), key::RightScanCode, 116},
    {KeyName::Home, keypadDigitKey(7), 71, 119},
    {KeyName::End, keypadDigitKey(1), 79, 117},
    {KeyName::PageUp, keypadDigitKey(9), 73, 132},
    {KeyName::PageDown, keypadDigitKey(3), 81, 118},
    {KeyName::Insert, keypadDigitKey(0), 82, 146},
    {KeyName::Delete, Key{KeyName::KeypadPeriod}, 83, 147},
}};

std::optional<KeyString> functionKeyString(int number, KeyModifiers modifiers) {
  if (number >= 1 && number <= 10) {
    const int index = number - 1;
    // F1-F10: 59-68; with Shift 84-93, Ctrl 94-103, Alt 104-113.
    if (isAlt(modifiers)) return extendedKey(104 + index);
    if (isCtrl(modifiers)) return extendedKey(94 + index);
    if (modifiers.shift) return extendedKey(84 + index);
    return extendedKey(59 + index);
  }
  if (number == 11) {
    if (isAlt(modifiers)) return extendedKey(139);
    if (isCtrl(modifiers)) return extendedKey(137);
    if (modifiers.shift) return extendedKey(135);
    return extendedKey(133);
  }
  return std::nullopt;
}

std::optional<KeyString> navigationKeyString(Key key, KeyModifiers modifiers) {
  for (const NavigationKey& entry : kNavigationKeys) {
    // With Num Lock on the keypad types digits, which arrive as text.
    const bool matches = key.name == entry.name || (key == entry.keypadKey && !modifiers.numLock);
    if (!matches) continue;
    if (isCtrl(modifiers)) return extendedKey(entry.ctrlScanCode);
    return extendedKey(entry.scanCode);
  }
  return std::nullopt;
}

// Letters and digits type their characters; only with Alt or Ctrl are they keys.
std::optional<KeyString> typingKeyString(Key key, KeyModifiers modifiers) {
  if (key.name == KeyName::Letter && key.which >= 'a' && key.which <= 'z') {
    const char letter = static_cast<char>(key.which);
    if (isAlt(modifiers)) return extendedKey(letterScanCode(letter));
    if (isCtrl(modifiers)) return character(letter - 'a' + 1);
    return std::nullopt;
  }
  if (key.name == KeyName::Digit && isAlt(modifiers)) {
    // Alt+1 to Alt+9 are 120-128, Alt+0 is 129.
    return extendedKey(key.which == 0 ? 129 : 120 + (key.which - 1));
  }
  return std::nullopt;
}

}  // namespace

int letterScanCode(char letter) {
  static constexpr std::array<int, 26> kScanCodes = {
      30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a-m
      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n-z
  };
  if (letter < 'a' || letter > 'z') return 0;
  return kScanCodes[letter - 'a'];
}

HostCommand hostCommandFor(Key key, KeyModifiers modifiers) {
  const bool enter = key.name == KeyName::Enter || key.name == KeyName::KeypadEnter;
  if (enter && (modifiers.alt || modifiers.rightAlt) && !modifiers.ctrl && !modifiers.altGr) {
    return HostCommand::ToggleFullscreen;
  }
  if (key == functionKey(12)) return HostCommand::Screenshot;
  // Ctrl+Shift+C, as terminals copy: Ctrl+C alone is the program's Break.
  if (key == letterKey('c') && modifiers.ctrl && modifiers.shift && !modifiers.alt &&
      !modifiers.altGr) {
    return HostCommand::CopyChart;
  }
  return HostCommand::None;
}

std::optional<KeyString> keyStringForKey(Key key, KeyModifiers modifiers) {
  switch (key.name) {
    case KeyName::Pause:
      // Ctrl+Break: the PC keyboard sends Break for Ctrl+Pause.
      if (modifiers.ctrl) return character(3);
      return std::nullopt;
    case KeyName::Function:
      return functionKeyString(key.which, modifiers);
    case KeyName::Enter:
    case KeyName::KeypadEnter:
      return character(isCtrl(modifiers) ? 10 : key::Enter);
    case KeyName::Backspace:
      return character(isCtrl(modifiers) ? 127 : key::Backspace);
    case KeyName::Escape:
      return character(27);
    case KeyName::Tab:
      return modifiers.shift ? extendedKey(15) : character(9);
    case KeyName::Letter:
    case KeyName::Digit:
      return typingKeyString(key, modifiers);
    default:
      return navigationKeyString(key, modifiers);
  }
}

std::optional<KeyString> keyStringWhileWaiting(Key key, KeyModifiers modifiers,
                                               const InputWait& wait) {
  if (wait.kind == WaitKind::MainLoop && key == letterKey('z') && modifiers.ctrl &&
      modifiers.shift) {
    return character(key::CtrlY);
  }
  return keyStringForKey(key, modifiers);
}

std::vector<KeyString> keyStringsForText(std::string_view utf8) {
  std::vector<KeyString> keys;
  std::size_t position = 0;
  while (position < utf8.size()) {
    const auto decoded = decodeUtf8(utf8, position);
    if (!decoded) {
      // A broken sequence: skip one byte and go on with the rest.
      ++position;
      continue;
    }
    // Text input never carries control characters as typed text.
    if (*decoded < 0x20 || *decoded == 0x7F) continue;
    if (const auto code = unicodeToCp437(*decoded)) keys.push_back(character(*code));
  }
  return keys;
}

}  // namespace korvik
