#include "host/window/key_mapping.h"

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
bool isAltGr(Uint16 modifiers) {
  return (modifiers & KMOD_MODE) || ((modifiers & KMOD_RALT) && (modifiers & KMOD_CTRL));
}
bool isCtrl(Uint16 modifiers) {
  return (modifiers & KMOD_CTRL) && !isAltGr(modifiers);
}
// Only the left Alt: the right one is AltGr on most layouts and must type.
bool isAlt(Uint16 modifiers) {
  return (modifiers & KMOD_LALT) && !isAltGr(modifiers);
}
bool isShift(Uint16 modifiers) {
  return (modifiers & KMOD_SHIFT) != 0;
}

// A cursor or editing key: its PC scan code, and the one Ctrl gives it (0: the same).
struct NavigationKey {
  SDL_Keycode key;
  SDL_Keycode keypadKey;
  int scanCode;
  int ctrlScanCode;
};
constexpr std::array<NavigationKey, 10> kNavigationKeys = {{
    {SDLK_UP, SDLK_KP_8, key::UpScanCode, 141},
    {SDLK_DOWN, SDLK_KP_2, key::DownScanCode, 145},
    {SDLK_LEFT, SDLK_KP_4, key::LeftScanCode, 115},
    {SDLK_RIGHT, SDLK_KP_6, key::RightScanCode, 116},
    {SDLK_HOME, SDLK_KP_7, 71, 119},
    {SDLK_END, SDLK_KP_1, 79, 117},
    {SDLK_PAGEUP, SDLK_KP_9, 73, 132},
    {SDLK_PAGEDOWN, SDLK_KP_3, 81, 118},
    {SDLK_INSERT, SDLK_KP_0, 82, 146},
    {SDLK_DELETE, SDLK_KP_PERIOD, 83, 147},
}};

std::optional<KeyString> functionKey(SDL_Keycode key, Uint16 modifiers) {
  int index = -1;
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    index = key - SDLK_F1;
    // F1-F10: 59-68; with Shift 84-93, Ctrl 94-103, Alt 104-113.
    if (isAlt(modifiers)) return extendedKey(104 + index);
    if (isCtrl(modifiers)) return extendedKey(94 + index);
    if (isShift(modifiers)) return extendedKey(84 + index);
    return extendedKey(59 + index);
  }
  if (key == SDLK_F11) {
    if (isAlt(modifiers)) return extendedKey(139);
    if (isCtrl(modifiers)) return extendedKey(137);
    if (isShift(modifiers)) return extendedKey(135);
    return extendedKey(133);
  }
  return std::nullopt;
}

std::optional<KeyString> navigationKey(SDL_Keycode key, Uint16 modifiers) {
  const bool numLock = (modifiers & KMOD_NUM) != 0;
  for (const NavigationKey& entry : kNavigationKeys) {
    // With Num Lock on the keypad types digits, which arrive as text.
    const bool matches = key == entry.key || (key == entry.keypadKey && !numLock);
    if (!matches) continue;
    if (isCtrl(modifiers)) return extendedKey(entry.ctrlScanCode);
    return extendedKey(entry.scanCode);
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

HostCommand hostCommandFor(SDL_Keycode key, Uint16 modifiers) {
  if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) &&
      !(modifiers & (KMOD_CTRL | KMOD_MODE))) {
    return HostCommand::ToggleFullscreen;
  }
  if (key == SDLK_F12) return HostCommand::Screenshot;
  return HostCommand::None;
}

std::optional<KeyString> keyStringForKey(SDL_Keycode key, Uint16 modifiers) {
  // Ctrl+Break: the PC keyboard sends Break for Ctrl+Pause.
  if (key == SDLK_PAUSE) {
    if (modifiers & KMOD_CTRL) return character(3);
    return std::nullopt;
  }
  if (auto function = functionKey(key, modifiers)) return function;
  if (auto navigation = navigationKey(key, modifiers)) return navigation;

  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return character(isCtrl(modifiers) ? 10 : key::Enter);
    case SDLK_BACKSPACE:
      return character(isCtrl(modifiers) ? 127 : key::Backspace);
    case SDLK_ESCAPE:
      return character(27);
    case SDLK_TAB:
      return isShift(modifiers) ? extendedKey(15) : character(9);
    default:
      break;
  }

  if (key >= SDLK_a && key <= SDLK_z) {
    const char letter = static_cast<char>(key);
    if (isAlt(modifiers)) return extendedKey(letterScanCode(letter));
    if (isCtrl(modifiers)) return character(letter - 'a' + 1);
    return std::nullopt;
  }
  if (key >= SDLK_0 && key <= SDLK_9 && isAlt(modifiers)) {
    // Alt+1 to Alt+9 are 120-128, Alt+0 is 129.
    return extendedKey(key == SDLK_0 ? 129 : 120 + (key - SDLK_1));
  }
  return std::nullopt;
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
