/*
 * Checks how browser key events become the program's keys and how a key becomes the string a
 * waiting program reads. keyFromBrowser takes a browser code/key pair. The keypad, letters and
 * digits are mapped by physical place, other keys by meaning, and unknown keys give an empty Key.
 * keyStringWhileWaiting turns Ctrl+Shift+Z into Ctrl+Y only while the program waits in its main
 * loop.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/common/key_mapping.h"
#include "host/web/browser_keys.h"

namespace korvik {
namespace {

// code is the browser's name for where the key sits, key the text it means under the current
// layout; the cases below show which of the two decides.
struct BrowserKeyCase {
  const char* code;
  const char* key;
  Key expected;
};

TEST(KeyFromBrowser, TakesTheKeypadLettersAndDigitsByPlaceTheRestByMeaning) {
  // Rows expecting Key{} are keys the program's keyboard lacks, such as Space or F13, so the
  // mapping must reject them rather than fall back.
  const BrowserKeyCase cases[] = {
      {"ArrowUp", "ArrowUp", Key{KeyName::Up}},
      {"ArrowDown", "ArrowDown", Key{KeyName::Down}},
      {"ArrowLeft", "ArrowLeft", Key{KeyName::Left}},
      {"ArrowRight", "ArrowRight", Key{KeyName::Right}},
      {"Home", "Home", Key{KeyName::Home}},
      {"End", "End", Key{KeyName::End}},
      {"PageUp", "PageUp", Key{KeyName::PageUp}},
      {"PageDown", "PageDown", Key{KeyName::PageDown}},
      {"Insert", "Insert", Key{KeyName::Insert}},
      {"Delete", "Delete", Key{KeyName::Delete}},
      {"Enter", "Enter", Key{KeyName::Enter}},
      {"Backspace", "Backspace", Key{KeyName::Backspace}},
      {"Tab", "Tab", Key{KeyName::Tab}},
      {"Escape", "Escape", Key{KeyName::Escape}},
      {"Pause", "Pause", Key{KeyName::Pause}},
      {"F1", "F1", functionKey(1)},
      {"F10", "F10", functionKey(10)},
      {"F12", "F12", functionKey(12)},
      // The keypad by place, whatever Num Lock makes it mean.
      {"Numpad8", "8", keypadDigitKey(8)},
      {"Numpad8", "ArrowUp", keypadDigitKey(8)},
      {"Numpad0", "Insert", keypadDigitKey(0)},
      {"NumpadDecimal", "Delete", Key{KeyName::KeypadPeriod}},
      {"NumpadEnter", "Enter", Key{KeyName::KeypadEnter}},
      // Letters and digits by place: Ctrl+Z is where Z is printed on a US
      // keyboard, whatever the layout types there.
      {"KeyA", "a", letterKey('a')},
      {"KeyZ", "Z", letterKey('z')},
      {"KeyZ", "y", letterKey('z')},
      {"Digit1", "!", digitKey(1)},
      {"Digit0", "0", digitKey(0)},
      // No key of the program's keyboard.
      {"Space", " ", Key{}},
      {"ShiftLeft", "Shift", Key{}},
      {"NumpadAdd", "+", Key{}},
      {"F13", "F13", Key{}},
      {"Quote", "'", Key{}},
  };
  for (const BrowserKeyCase& c : cases) {
    // Streaming code and key names the failing row, since many rows expect the same Key.
    EXPECT_EQ(keyFromBrowser(c.code, c.key), c.expected) << c.code << " " << c.key;
  }
}

TEST(KeyStringWhileWaiting, RedoesWithCtrlShiftZOnlyOnTheWorkScreen) {
  const KeyModifiers ctrlShift{.shift = true, .ctrl = true};
  const KeyModifiers ctrl{.ctrl = true};
  // Control codes are the letter minus 0x40: 'Y' 0x59 gives 0x19, 'Z' 0x5A gives 0x1a.
  const KeyString ctrlY(1, '\x19');
  const KeyString ctrlZ(1, '\x1a');
  InputWait work;
  work.kind = WaitKind::MainLoop;
  InputWait field;
  field.kind = WaitKind::EntryField;
  // anyKey keeps InputWait's default kind; the check below shows that kind gets plain Ctrl+Z too.
  InputWait anyKey;
  EXPECT_EQ(keyStringWhileWaiting(letterKey('z'), ctrlShift, work), ctrlY);
  EXPECT_EQ(keyStringWhileWaiting(letterKey('z'), ctrl, work), ctrlZ);
  EXPECT_EQ(keyStringWhileWaiting(letterKey('z'), ctrlShift, field), ctrlZ);
  EXPECT_EQ(keyStringWhileWaiting(letterKey('z'), ctrlShift, anyKey), ctrlZ);
  // Shift adds nothing to Ctrl+Y: only Z with Shift is remapped.
  EXPECT_EQ(keyStringWhileWaiting(letterKey('y'), ctrlShift, work), ctrlY);
}

}  // namespace
}  // namespace korvik
