/*
 * Turns SDL key codes and modifier bits into the keyboard's own Key and KeyModifiers, and turns a
 * window's key and text events into key presses so that each press is typed once. keyFromSdl tries
 * ranges of letters, digits, function keys and keypad digits before the table of named keys, and
 * an unknown code becomes an empty Key. WindowKeyboard::keyDown marks when a press was taken as a
 * command or a key; the next text event is then dropped, and keyUp clears the mark.
 */
#include "host/window/sdl_keys.h"

#include <array>

namespace korvik {
namespace {

struct NamedKey {
  SDL_Keycode code;
  KeyName name;
};
constexpr std::array<NamedKey, 17> kNamedKeys = {{
    {SDLK_RETURN, KeyName::Enter},
    {SDLK_KP_ENTER, KeyName::KeypadEnter},
    {SDLK_BACKSPACE, KeyName::Backspace},
    {SDLK_TAB, KeyName::Tab},
    {SDLK_ESCAPE, KeyName::Escape},
    {SDLK_PAUSE, KeyName::Pause},
    {SDLK_UP, KeyName::Up},
    {SDLK_DOWN, KeyName::Down},
    {SDLK_LEFT, KeyName::Left},
    {SDLK_RIGHT, KeyName::Right},
    {SDLK_HOME, KeyName::Home},
    {SDLK_END, KeyName::End},
    {SDLK_PAGEUP, KeyName::PageUp},
    {SDLK_PAGEDOWN, KeyName::PageDown},
    {SDLK_INSERT, KeyName::Insert},
    {SDLK_DELETE, KeyName::Delete},
    {SDLK_KP_PERIOD, KeyName::KeypadPeriod},
}};

}  // namespace

Key keyFromSdl(SDL_Keycode code) {
  // SDL's letter key codes are the lowercase ASCII letters, so the cast gives the letter itself.
  if (code >= SDLK_a && code <= SDLK_z) return letterKey(static_cast<char>(code));
  if (code >= SDLK_0 && code <= SDLK_9) return digitKey(code - SDLK_0);
  // F1 to F12 become 1 to 12: SDLK_F5 gives 5.
  if (code >= SDLK_F1 && code <= SDLK_F12) return functionKey(code - SDLK_F1 + 1);
  // SDL numbers the keypad's digits 1 to 9, then 0.
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return keypadDigitKey(code - SDLK_KP_1 + 1);
  if (code == SDLK_KP_0) return keypadDigitKey(0);
  for (const NamedKey& named : kNamedKeys) {
    if (named.code == code) return Key{named.name};
  }
  return Key{};
}

KeyModifiers modifiersFromSdl(Uint16 modifiers) {
  return KeyModifiers{
      .shift = (modifiers & KMOD_SHIFT) != 0,
      .ctrl = (modifiers & KMOD_CTRL) != 0,
      .alt = (modifiers & KMOD_LALT) != 0,
      .rightAlt = (modifiers & KMOD_RALT) != 0,
      .altGr = (modifiers & KMOD_MODE) != 0,
      .numLock = (modifiers & KMOD_NUM) != 0,
  };
}

}  // namespace korvik

namespace korvik {

KeyPress WindowKeyboard::keyDown(const SDL_KeyboardEvent& event, const InputWait& wait) {
  const Key key = keyFromSdl(event.keysym.sym);
  const KeyModifiers modifiers = modifiersFromSdl(event.keysym.mod);
  KeyPress press;
  press.command = hostCommandFor(key, modifiers);
  // A key that is a window command is never also passed to the program.
  if (press.command == HostCommand::None) press.key = keyStringWhileWaiting(key, modifiers, wait);
  textOfKeyTaken_ = press.command != HostCommand::None || press.key.has_value();
  return press;
}

std::vector<KeyString> WindowKeyboard::text(const char* utf8) {
  // Only the one text event that follows the taken press is dropped; the mark is cleared so that
  // later text comes through.
  if (textOfKeyTaken_) {
    textOfKeyTaken_ = false;
    return {};
  }
  return keyStringsForText(utf8);
}

}  // namespace korvik
