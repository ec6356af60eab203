#include "host/web/browser_keys.h"

#include <array>
#include <string_view>

namespace korvik {
namespace {

struct NamedKey {
  std::string_view name;
  KeyName key;
};

// KeyboardEvent.key of the keys named by meaning.
constexpr std::array<NamedKey, 15> kNamedKeys = {{
    {"Enter", KeyName::Enter},
    {"Backspace", KeyName::Backspace},
    {"Tab", KeyName::Tab},
    {"Escape", KeyName::Escape},
    {"Pause", KeyName::Pause},
    {"ArrowUp", KeyName::Up},
    {"ArrowDown", KeyName::Down},
    {"ArrowLeft", KeyName::Left},
    {"ArrowRight", KeyName::Right},
    {"Home", KeyName::Home},
    {"End", KeyName::End},
    {"PageUp", KeyName::PageUp},
    {"PageDown", KeyName::PageDown},
    {"Insert", KeyName::Insert},
    {"Delete", KeyName::Delete},
}};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// "F1" to "F12": the number, or 0.
int functionNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F' || !isDigit(key[1])) return 0;
  if (key.size() == 2) return key[1] == '0' ? 0 : key[1] - '0';
  if (key[1] != '1' || !isDigit(key[2])) return 0;
  const int number = 10 + (key[2] - '0');
  return number <= 12 ? number : 0;
}

// The key by its place: "KeyA", "Digit1", "Numpad8", "NumpadDecimal",
// "NumpadEnter"; Other for any other place.
Key keyByPlace(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return letterKey(static_cast<char>(code[3] - 'A' + 'a'));
  }
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && isDigit(code[5])) {
    return digitKey(code[5] - '0');
  }
  if (code.size() == 7 && code.substr(0, 6) == "Numpad" && isDigit(code[6])) {
    return keypadDigitKey(code[6] - '0');
  }
  if (code == "NumpadDecimal") return Key{KeyName::KeypadPeriod};
  if (code == "NumpadEnter") return Key{KeyName::KeypadEnter};
  return Key{};
}

}  // namespace

Key keyFromBrowser(std::string_view code, std::string_view key) {
  // The keypad first: with Num Lock off its keys mean arrows, yet they are
  // the keypad's.
  if (code.substr(0, 6) == "Numpad") return keyByPlace(code);
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == key) return Key{named.key};
  }
  if (const int number = functionNumber(key)) return functionKey(number);
  return keyByPlace(code);
}

}  // namespace korvik
