#include "host/headless/key_script.h"

#include <charconv>
#include <map>

#include "platform/cp437.h"
#include "platform/key_codes.h"

namespace korvik {
namespace {

const std::map<std::string, KeyString, std::less<>>& namedKeys() {
  static const std::map<std::string, KeyString, std::less<>> keys = [] {
    std::map<std::string, KeyString, std::less<>> table = {
        {"UP", extendedKey(key::UpScanCode)},
        {"DOWN", extendedKey(key::DownScanCode)},
        {"LEFT", extendedKey(key::LeftScanCode)},
        {"RIGHT", extendedKey(key::RightScanCode)},
        {"ENTER", KeyString(1, key::Enter)},
        {"BS", KeyString(1, key::Backspace)},
        {"ESC", KeyString(1, '\x1b')},
        {"TAB", KeyString(1, '\t')},
        {"BREAK", KeyString(1, '\x03')},
        {"LT", KeyString(1, '<')},
    };
    for (int f = 1; f <= 10; ++f) {
      std::string name = "F";
      name += std::to_string(f);
      table[name] = extendedKey(58 + f);
    }
    return table;
  }();
  return keys;
}

std::optional<int> numberAfter(std::string_view name, std::string_view prefix, int low, int high) {
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  int value = 0;
  const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || problem != std::errc{} || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

KeyScript parseKeyScript(std::string_view text) {
  KeyScript script;
  int line = 1;
  int column = 1;
  std::size_t position = 0;
  while (position < text.size()) {
    const char c = text[position];
    if (c == '\n') {
      ++line;
      column = 1;
      ++position;
      continue;
    }
    if (c == '\r') {
      ++position;
      continue;
    }
    if (c == '<') {
      const std::size_t close = text.find('>', position);
      const std::size_t lineEnd = text.find('\n', position);
      if (close == std::string_view::npos || close > lineEnd) {
        script.errors.push_back({line, column, "unclosed '<' (write <LT> for a literal '<')"});
        return script;
      }
      const std::string_view name = text.substr(position + 1, close - position - 1);
      if (const auto found = namedKeys().find(name); found != namedKeys().end()) {
        script.events.push_back(ScriptKey{found->second});
      } else if (name == "IDLE") {
        script.events.push_back(ScriptIdle{});
      } else if (name.substr(0, 5) == "SNAP:" && name.size() > 5) {
        script.events.push_back(ScriptSnapshot{std::string(name.substr(5))});
      } else if (const auto code = numberAfter(name, "CHR:", 1, 255)) {
        script.events.push_back(ScriptKey{KeyString(1, static_cast<char>(*code))});
      } else if (const auto scan = numberAfter(name, "EXT:", 0, 255)) {
        script.events.push_back(ScriptKey{extendedKey(*scan)});
      } else {
        script.errors.push_back({line, column, "unknown key name <" + std::string(name) + ">"});
        return script;
      }
      column += static_cast<int>(close - position + 1);
      position = close + 1;
      continue;
    }
    const auto character = decodeUtf8(text, position);
    if (!character) {
      script.errors.push_back({line, column, "the file is not UTF-8 text"});
      return script;
    }
    const auto code = unicodeToCp437(*character);
    if (!code || *code == 0) {
      script.errors.push_back({line, column, "character U+" + [&] {
                                 char hex[16];
                                 std::snprintf(hex, sizeof hex, "%04X",
                                               static_cast<unsigned>(*character));
                                 return std::string(hex);
                               }() + " is not in code page 437"});
      return script;
    }
    script.events.push_back(ScriptKey{KeyString(1, static_cast<char>(*code))});
    ++column;
  }
  return script;
}

}  // namespace korvik
