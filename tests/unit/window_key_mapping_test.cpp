/*
 * Tests the key mapping all hosts share, fed through the SDL window adapter and, in the last test,
 * the browser adapter. Special keys become PC key strings: one character for control keys, or a
 * NUL followed by a scan code for extended keys. Keys that type characters give nothing here,
 * because their text arrives separately through keyStringsForText, which maps UTF-8 to code page
 * 437. hostCommandFor picks out the few chords the window keeps for itself. The browser test
 * requires that the same physical key gives the same key string in both hosts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/common/key_mapping.h"
#include "host/web/browser_keys.h"
#include "host/window/sdl_keys.h"
#include "platform/machine/key_codes.h"

namespace korvik {
namespace {

// The window's key events as SDL gives them, through the window's adapter
// and the mapping every host shares.
std::optional<KeyString> keyStringForKey(SDL_Keycode key, Uint16 modifiers) {
  // This local overload takes SDL values, converts the key and modifiers, and then calls the
  // shared mapping in namespace korvik.
  return korvik::keyStringForKey(keyFromSdl(key), modifiersFromSdl(modifiers));
}
HostCommand hostCommandFor(SDL_Keycode key, Uint16 modifiers) {
  return korvik::hostCommandFor(keyFromSdl(key), modifiersFromSdl(modifiers));
}

// An extended key is two bytes, NUL and then the scan code. For example, ext(72) is the Up key.
KeyString ext(int scanCode) {
  return KeyString{'\0', static_cast<char>(scanCode)};
}
// A plain key string is a single character. Codes above 127 become negative char values but keep
// their byte.
KeyString chr(int code) {
  return KeyString(1, static_cast<char>(code));
}

struct KeyCase {
  const char* name;
  SDL_Keycode key;
  Uint16 modifiers;
  std::optional<KeyString> expected;
};

// Parameterised fixture: each KeyCase in kKeyCases runs as its own test.
class KeyStringForKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyStringForKey, GivesThePcKeyString) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(keyStringForKey(c.key, c.modifiers), c.expected) << c.name;
}

// Scan codes of the PC keyboard: cursor block 71-83, F1-F10 59-68 (Shift +25,
// Ctrl +35, Alt +45), Alt+letter the letter key's own scan code.
const KeyCase kKeyCases[] = {
    {"Up", SDLK_UP, KMOD_NONE, ext(72)},
    {"Down", SDLK_DOWN, KMOD_NONE, ext(80)},
    {"Left", SDLK_LEFT, KMOD_NONE, ext(75)},
    {"Right", SDLK_RIGHT, KMOD_NONE, ext(77)},
    {"Up with Num Lock", SDLK_UP, KMOD_NUM, ext(72)},
    {"Home", SDLK_HOME, KMOD_NONE, ext(71)},
    {"End", SDLK_END, KMOD_NONE, ext(79)},
    {"Page Up", SDLK_PAGEUP, KMOD_NONE, ext(73)},
    {"Page Down", SDLK_PAGEDOWN, KMOD_NONE, ext(81)},
    {"Insert", SDLK_INSERT, KMOD_NONE, ext(82)},
    {"Delete", SDLK_DELETE, KMOD_NONE, ext(83)},
    {"Ctrl+Left", SDLK_LEFT, KMOD_LCTRL, ext(115)},
    {"Ctrl+Right", SDLK_RIGHT, KMOD_RCTRL, ext(116)},
    {"Enter", SDLK_RETURN, KMOD_NONE, chr(13)},
    {"Shift+Enter", SDLK_RETURN, KMOD_LSHIFT, chr(13)},
    {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, chr(13)},
    {"keypad Enter with Num Lock", SDLK_KP_ENTER, KMOD_NUM, chr(13)},
    {"Backspace", SDLK_BACKSPACE, KMOD_NONE, chr(8)},
    {"Esc", SDLK_ESCAPE, KMOD_NONE, chr(27)},
    {"Tab", SDLK_TAB, KMOD_NONE, chr(9)},
    {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, ext(15)},
    {"F1", SDLK_F1, KMOD_NONE, ext(59)},
    {"F5", SDLK_F5, KMOD_NONE, ext(63)},
    {"F10", SDLK_F10, KMOD_NONE, ext(68)},
    {"Shift+F1", SDLK_F1, KMOD_RSHIFT, ext(84)},
    {"Ctrl+F2", SDLK_F2, KMOD_LCTRL, ext(95)},
    {"Alt+F10", SDLK_F10, KMOD_LALT, ext(113)},
    {"F11", SDLK_F11, KMOD_NONE, ext(133)},
    {"F12 belongs to the window", SDLK_F12, KMOD_NONE, std::nullopt},
    {"Ctrl+A", SDLK_a, KMOD_LCTRL, chr(1)},
    {"Ctrl+C", SDLK_c, KMOD_RCTRL, chr(3)},
    {"Ctrl+Shift+Z", SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, chr(26)},
    {"Ctrl+S", SDLK_s, KMOD_LCTRL, chr(key::CtrlS)},
    {"Alt+M", SDLK_m, KMOD_LALT, ext(50)},
    {"Alt+Q", SDLK_q, KMOD_LALT, ext(16)},
    {"Alt+A", SDLK_a, KMOD_LALT, ext(30)},
    {"Alt+Z", SDLK_z, KMOD_LALT, ext(44)},
    {"Alt+P", SDLK_p, KMOD_LALT, ext(25)},
    {"Alt+Shift+L", SDLK_l, KMOD_LALT | KMOD_LSHIFT, ext(38)},
    {"Alt+1", SDLK_1, KMOD_LALT, ext(120)},
    {"Alt+0", SDLK_0, KMOD_LALT, ext(129)},
    {"Ctrl+Pause is Ctrl+Break", SDLK_PAUSE, KMOD_LCTRL, chr(3)},
    {"Pause alone", SDLK_PAUSE, KMOD_NONE, std::nullopt},
    // Keys that type: their characters come from text input.
    {"letter", SDLK_a, KMOD_NONE, std::nullopt},
    {"Shift+letter", SDLK_a, KMOD_LSHIFT, std::nullopt},
    {"digit", SDLK_2, KMOD_NONE, std::nullopt},
    {"space", SDLK_SPACE, KMOD_NONE, std::nullopt},
    {"AltGr (right Alt) types", SDLK_q, KMOD_RALT, std::nullopt},
    {"AltGr (mode switch) types", SDLK_q, KMOD_MODE, std::nullopt},
    {"AltGr (Ctrl+right Alt) types", SDLK_q, KMOD_LCTRL | KMOD_RALT, std::nullopt},
    // The keypad: digits with Num Lock on (as text), cursor keys with it off.
    {"keypad 8, Num Lock on", SDLK_KP_8, KMOD_NUM, std::nullopt},
    {"keypad 2, Num Lock on", SDLK_KP_2, KMOD_NUM, std::nullopt},
    {"keypad 8, Num Lock off", SDLK_KP_8, KMOD_NONE, ext(72)},
    {"keypad 2, Num Lock off", SDLK_KP_2, KMOD_NONE, ext(80)},
    {"keypad 4, Num Lock off", SDLK_KP_4, KMOD_NONE, ext(75)},
    {"keypad 6, Num Lock off", SDLK_KP_6, KMOD_NONE, ext(77)},
    {"keypad 7, Num Lock off", SDLK_KP_7, KMOD_NONE, ext(71)},
    {"keypad 1, Num Lock off", SDLK_KP_1, KMOD_NONE, ext(79)},
    {"keypad 9, Num Lock off", SDLK_KP_9, KMOD_NONE, ext(73)},
    {"keypad 3, Num Lock off", SDLK_KP_3, KMOD_NONE, ext(81)},
    {"keypad 0, Num Lock off", SDLK_KP_0, KMOD_NONE, ext(82)},
    {"keypad point, Num Lock off", SDLK_KP_PERIOD, KMOD_NONE, ext(83)},
    {"keypad 5, Num Lock off", SDLK_KP_5, KMOD_NONE, std::nullopt},
};

// Each table entry becomes one test named after its index. The function keys follow the table's
// rule: Shift+F1 is 59 + 25 = 84, Ctrl+F2 is 60 + 35 = 95 and Alt+F10 is 68 + 45 = 113.
INSTANTIATE_TEST_SUITE_P(Keys, KeyStringForKey, ::testing::ValuesIn(kKeyCases));

// This is the scan code that Alt+letter sends.
TEST(LetterScanCode, FollowsTheRowsOfThePcKeyboard) {
  // Each letter row of the keyboard counts up from its first key.
  const struct {
    const char* letters;
    int first;
  } rows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  int seen = 0;
  for (const auto& row : rows) {
    for (int i = 0; row.letters[i] != '\0'; ++i) {
      // Index i in a row gives first + i. For example, 'e', the third letter of the top row, gives
      // 16 + 2 = 18.
      EXPECT_EQ(letterScanCode(row.letters[i]), row.first + i) << row.letters[i];
      ++seen;
    }
  }
  // All 26 letters are checked across the three rows, and a digit has no letter scan code, which
  // gives 0.
  EXPECT_EQ(seen, 26);
  EXPECT_EQ(letterScanCode('1'), 0);
}

struct CommandCase {
  const char* name;
  SDL_Keycode key;
  Uint16 modifiers;
  HostCommand expected;
};

// Alt+Enter counts only without Ctrl, F12 counts with or without Shift, and Ctrl+Shift+C counts
// only without Alt. Everything else passes to the program.
TEST(HostCommandFor, TakesAltEnterF12AndCtrlShiftCForTheWindow) {
  const CommandCase cases[] = {
      {"Alt+Enter", SDLK_RETURN, KMOD_LALT, HostCommand::ToggleFullscreen},
      {"right Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, HostCommand::ToggleFullscreen},
      {"Enter", SDLK_RETURN, KMOD_NONE, HostCommand::None},
      {"Ctrl+Alt+Enter", SDLK_RETURN, KMOD_LALT | KMOD_LCTRL, HostCommand::None},
      {"F12", SDLK_F12, KMOD_NONE, HostCommand::Screenshot},
      {"Shift+F12", SDLK_F12, KMOD_LSHIFT, HostCommand::Screenshot},
      {"F11", SDLK_F11, KMOD_NONE, HostCommand::None},
      {"Alt+M", SDLK_m, KMOD_LALT, HostCommand::None},
      {"Ctrl+Shift+C", SDLK_c, KMOD_LCTRL | KMOD_LSHIFT, HostCommand::CopyChart},
      {"right Ctrl+Shift+C", SDLK_c, KMOD_RCTRL | KMOD_RSHIFT, HostCommand::CopyChart},
      {"Ctrl+C", SDLK_c, KMOD_LCTRL, HostCommand::None},
      {"Shift+C", SDLK_c, KMOD_LSHIFT, HostCommand::None},
      {"Ctrl+Shift+Alt+C", SDLK_c, KMOD_LCTRL | KMOD_LSHIFT | KMOD_LALT, HostCommand::None},
  };
  // The case name is printed with each failure, so a broken chord can be identified.
  for (const CommandCase& c : cases)
    EXPECT_EQ(hostCommandFor(c.key, c.modifiers), c.expected) << c.name;
}

struct TextCase {
  const char* name;
  std::string utf8;
  std::vector<KeyString> expected;
};

// Each mapped character becomes its own one-character key string, in order. Characters outside the
// code page, control characters and invalid or truncated UTF-8 bytes are dropped without stopping
// the rest.
TEST(KeyStringsForText, MapsUnicodeToCodePage437) {
  const TextCase cases[] = {
      {"ASCII letter", "a", {"a"}},
      {"ASCII symbols", "#~", {"#", "~"}},
      {"e acute", "\xC3\xA9", {chr(130)}},
      {"u umlaut", "\xC3\xBC", {chr(129)}},
      {"sharp s", "\xC3\x9F", {chr(225)}},
      {"one half", "\xC2\xBD", {chr(171)}},
      {"pound sign", "\xC2\xA3", {chr(156)}},
      {"light shade", "\xE2\x96\x91", {chr(176)}},
      {"Greek small pi", "\xCF\x80", {chr(227)}},
      {"euro sign is not in the code page", "\xE2\x82\xAC", {}},
      {"CJK character is dropped", "\xE6\xBC\xA2", {}},
      {"emoji is dropped", "\xF0\x9F\x98\x80", {}},
      {"mixed text keeps its order",
       "a\xC3\xA9\xE2\x82\xAC"
       "b",
       {"a", chr(130), "b"}},
      {"broken sequence is skipped", "\xFFx", {"x"}},
      {"cut-off sequence at the end", "x\xC3", {"x"}},
      {"control characters are no typed text", "\x1b\x7f", {}},
      {"empty", "", {}},
  };
  // An empty input and an input that is all dropped both give an empty vector, not an empty
  // string.
  for (const TextCase& c : cases) EXPECT_EQ(keyStringsForText(c.utf8), c.expected) << c.name;
}

// The page hands over KeyboardEvent.code and .key and the modifiers; the
// same key pressed in the window and in the page gives the program the same
// key string.
struct BothHostsCase {
  const char* name;
  SDL_Keycode sdlKey;
  Uint16 sdlModifiers;
  const char* code;
  const char* key;
  KeyModifiers pageModifiers;
};

TEST(BrowserKeys, MapAsTheWindowMapsItsKeys) {
  const KeyModifiers none;
  // Designated initialisers set a single modifier flag and leave the rest false.
  const KeyModifiers ctrl{.ctrl = true};
  const KeyModifiers alt{.alt = true};
  const KeyModifiers shift{.shift = true};
  const KeyModifiers numLock{.numLock = true};
  // AltGr arrives in the page as rightAlt, just as right Alt does from SDL, so it must also type
  // instead of mapping.
  const KeyModifiers altGraph{.rightAlt = true};
  const BothHostsCase cases[] = {
      {"Up", SDLK_UP, KMOD_NONE, "ArrowUp", "ArrowUp", none},
      {"Ctrl+Left", SDLK_LEFT, KMOD_LCTRL, "ArrowLeft", "ArrowLeft", ctrl},
      {"Enter", SDLK_RETURN, KMOD_NONE, "Enter", "Enter", none},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, "NumpadEnter", "Enter", numLock},
      {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, "Tab", "Tab", shift},
      {"Alt+F10", SDLK_F10, KMOD_LALT, "F10", "F10", alt},
      {"F11", SDLK_F11, KMOD_NONE, "F11", "F11", none},
      {"Ctrl+Z", SDLK_z, KMOD_LCTRL, "KeyZ", "z", ctrl},
      {"Ctrl+S", SDLK_s, KMOD_LCTRL, "KeyS", "s", ctrl},
      {"Alt+M", SDLK_m, KMOD_LALT, "KeyM", "m", alt},
      {"Alt+0", SDLK_0, KMOD_LALT, "Digit0", "0", alt},
      {"Ctrl+Pause", SDLK_PAUSE, KMOD_LCTRL, "Pause", "Pause", ctrl},
      {"keypad 8, Num Lock off", SDLK_KP_8, KMOD_NONE, "Numpad8", "ArrowUp", none},
      {"keypad 8, Num Lock on", SDLK_KP_8, KMOD_NUM, "Numpad8", "8", numLock},
      {"keypad point, Num Lock off", SDLK_KP_PERIOD, KMOD_NONE, "NumpadDecimal", "Delete", none},
      {"AltGr types", SDLK_q, KMOD_RALT, "KeyQ", "@", altGraph},
      {"letter types", SDLK_a, KMOD_NONE, "KeyA", "a", none},
  };
  for (const BothHostsCase& c : cases) {
    // Both sides are compared as optionals, so a key that gives nothing in the window must give
    // nothing in the page too.
    EXPECT_EQ(korvik::keyStringForKey(keyFromBrowser(c.code, c.key), c.pageModifiers),
              keyStringForKey(c.sdlKey, c.sdlModifiers))
        << c.name;
  }
}

}  // namespace
}  // namespace korvik
