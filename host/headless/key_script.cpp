/*
 * Reads a key script byte by byte from a stream. A plain UTF-8 character becomes one code page 437
 * key. Text in angle brackets is looked up as a named key, an idle poll, a snapshot path, a
 * pointer move or click, a pointer gesture, or a raw character or extended code. The reader keeps
 * line and column only for its first fault, and after a fault or read failure take() gives
 * nothing, so next() stops for good. parseKeyScript collects a whole text through the same reader.
 */
#include "host/headless/key_script.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <sstream>

#include "platform/machine/key_codes.h"
#include "platform/raster/cp437.h"

namespace korvik {
namespace {

// Key names are short; a snapshot's path is the longest thing a name holds.
constexpr std::size_t kLongestKeyName = 4096;

// The fixed names plus F1 to F10, built once on first use.
const std::map<std::string, KeyString, std::less<>>& namedKeys() {
  static const std::map<std::string, KeyString, std::less<>> keys = [] {
    std::map<std::string, KeyString, std::less<>> table = {
        {"UP", extendedKey(key::UpScanCode)},
        {"DOWN", extendedKey(key::DownScanCode)},
        {"LEFT", extendedKey(key::LeftScanCode)},
        {"RIGHT", extendedKey(key::RightScanCode)},
        {"ENTER", KeyString(1, key::Enter)},
        {"BS", KeyString(1, key::Backspace)},
        {"UNDO", KeyString(1, key::CtrlZ)},
        {"REDO", KeyString(1, key::CtrlY)},
        {"SAVE", KeyString(1, key::CtrlS)},
        {"ESC", KeyString(1, '\x1b')},
        {"TAB", KeyString(1, '\t')},
        {"BREAK", KeyString(1, '\x03')},
        {"LT", KeyString(1, '<')},
    };
    // F1 gives extendedKey(59), up to F10 as extendedKey(68).
    for (int f = 1; f <= 10; ++f) {
      std::string name = "F";
      name += std::to_string(f);
      table[name] = extendedKey(58 + f);
    }
    return table;
  }();
  return keys;
}

// Parses name as prefix followed by a decimal number within [low, high]. numberAfter("CHR:65",
// "CHR:", 1, 255) gives 65, while "CHR:", "CHR:6x" or "CHR:300" give nothing. With an empty prefix
// it checks a bare number.
std::optional<int> numberAfter(std::string_view name, std::string_view prefix, int low, int high) {
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  int value = 0;
  const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // An empty tail, trailing characters or a value too large for int are all rejected.
  if (digits.empty() || problem != std::errc{} || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

// "MOVE:x,y" or "CLICK:x,y" with x 0-639 and y 0-199.
std::optional<ScriptPointer> pointerAt(std::string_view name) {
  bool click = false;
  std::string_view place;
  // rfind at position 0 is a prefix test.
  if (name.rfind("MOVE:", 0) == 0) {
    place = name.substr(5);
  } else if (name.rfind("CLICK:", 0) == 0) {
    place = name.substr(6);
    click = true;
  } else {
    return std::nullopt;
  }
  const std::size_t comma = place.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  // "100,50" gives x 100 and y 50. In "100,50,3" the second comma stays in y's digits and rejects
  // it.
  const auto x = numberAfter(place.substr(0, comma), "", 0, 639);
  const auto y = numberAfter(place.substr(comma + 1), "", 0, 199);
  if (!x || !y) return std::nullopt;
  return ScriptPointer{*x, *y, click};
}

// "x,y" (or "x1,y1,x2,y2", as many pairs as asked) of screen pixels.
std::optional<std::vector<PointerEvent>> pixelsIn(std::string_view place, int pairs) {
  std::vector<PointerEvent> points;
  // Reads 2*pairs numbers, x (up to 639) and y (up to 199) in turn. Each number but the last must
  // be followed by a comma, and the last by none: "10,20" passes for one pair, and "10,20,30"
  // fails.
  for (int i = 0; i < pairs * 2; ++i) {
    const std::size_t comma = place.find(',');
    const bool last = i == pairs * 2 - 1;
    if (last != (comma == std::string_view::npos)) return std::nullopt;
    const std::string_view digits = place.substr(0, comma);
    const auto value = numberAfter(digits, "", 0, i % 2 == 0 ? 639 : 199);
    if (!value) return std::nullopt;
    if (i % 2 == 0) {
      points.push_back(PointerEvent{PointerAction::Move, *value, 0});
    } else {
      // back() exists, since each y follows the x that pushed its point.
      points.back().y = *value;
    }
    if (!last) place = place.substr(comma + 1);
  }
  return points;
}

// "PRESS:x,y", "RELEASE:x,y", "DCLICK:x,y" or "DRAG:x1,y1,x2,y2".
std::optional<ScriptGesture> gestureAt(std::string_view name) {
  const std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view kind = name.substr(0, colon);
  const std::string_view place = name.substr(colon + 1);
  const int pairs = kind == "DRAG" ? 2 : 1;
  if (kind != "PRESS" && kind != "RELEASE" && kind != "DCLICK" && kind != "DRAG") {
    return std::nullopt;
  }
  const auto points = pixelsIn(place, pairs);
  if (!points) return std::nullopt;
  const auto at = [&](PointerAction action, std::size_t i) {
    return PointerEvent{action, (*points)[i].x, (*points)[i].y};
  };
  ScriptGesture gesture;
  if (kind == "PRESS") {
    gesture.events = {at(PointerAction::Press, 0)};
  } else if (kind == "RELEASE") {
    gesture.events = {at(PointerAction::Release, 0)};
  } else if (kind == "DCLICK") {
    // Four events at one pixel: both presses and releases, with the second press marked
    // DoubleClick.
    gesture.events = {at(PointerAction::Press, 0), at(PointerAction::Release, 0),
                      at(PointerAction::DoubleClick, 0), at(PointerAction::Release, 0)};
  } else {
    // Press at the first point, then move to the second and release there.
    gesture.events = {at(PointerAction::Press, 0), at(PointerAction::Move, 1),
                      at(PointerAction::Release, 1)};
  }
  return gesture;
}

}  // namespace

std::optional<char> KeyScriptReader::take() {
  // After a fault or read failure, every later read gives nothing, so the reader ends there.
  if (error_ || readFailed_) return std::nullopt;
  try {
    const int c = in_.get();
    if (c != std::char_traits<char>::eof()) return static_cast<char>(c);
    // Only a bad stream counts as a failure; a plain end of the stream does not.
    if (in_.bad()) readFailed_ = true;
  } catch (const std::ios_base::failure&) {
    // A stream set to throw (or a file that is no file, such as a directory).
    readFailed_ = true;
  }
  return std::nullopt;
}

void KeyScriptReader::fail(std::string message) {
  // Only the first fault is kept, at the line and column reading had reached.
  if (!error_) error_ = KeyScriptError{line_, column_, std::move(message)};
}

std::optional<ScriptEvent> KeyScriptReader::next() {
  // Line breaks count lines but type no key, and a carriage return is dropped, so CRLF lines read
  // like LF lines.
  while (const std::optional<char> c = take()) {
    if (*c == '\n') {
      ++line_;
      column_ = 1;
      continue;
    }
    if (*c == '\r') continue;
    if (*c == '<') return namedKey();
    return character(*c);
  }
  return std::nullopt;
}

std::optional<ScriptEvent> KeyScriptReader::namedKey() {
  // Only as far as the end of the line, and no further than the longest
  // snapshot path a name may hold, so a stray '<' costs no more than that.
  std::string name;
  for (;;) {
    const std::optional<char> c = take();
    // The name must end at '>'. The end of input, a line break, or a name longer than
    // kLongestKeyName before that is an unclosed '<'. A read failure is left to readFailed()
    // rather than reported as a fault.
    if (!c || *c == '\n' || name.size() > kLongestKeyName) {
      if (readFailed_) return std::nullopt;
      fail("unclosed '<' (write <LT> for a literal '<')");
      return std::nullopt;
    }
    if (*c == '>') break;
    name += *c;
  }
  std::optional<ScriptEvent> event;
  // The table is tried first, then the other forms in order. <SNAP:> with no path falls through
  // every case to the unknown-name fault.
  if (const auto found = namedKeys().find(name); found != namedKeys().end()) {
    event = ScriptKey{found->second};
  } else if (name == "IDLE") {
    event = ScriptIdle{};
  } else if (name.rfind("SNAP:", 0) == 0 && name.size() > 5) {
    event = ScriptSnapshot{name.substr(5)};
  } else if (const auto pointer = pointerAt(name)) {
    event = *pointer;
  } else if (auto gesture = gestureAt(name)) {
    event = std::move(*gesture);
  } else if (const auto code = numberAfter(name, "CHR:", 1, 255)) {
    event = ScriptKey{KeyString(1, static_cast<char>(*code))};
  } else if (const auto scan = numberAfter(name, "EXT:", 0, 255)) {
    event = ScriptKey{extendedKey(*scan)};
  } else {
    fail("unknown key name <" + name + ">");
    return std::nullopt;
  }
  // The column moves past the name and both brackets: <ENTER> moves it by 7.
  column_ += static_cast<int>(name.size()) + 2;
  return event;
}

std::optional<ScriptEvent> KeyScriptReader::character(char lead) {
  // The whole UTF-8 sequence that the lead byte announces.
  const int extra = utf8ContinuationBytes(static_cast<unsigned char>(lead));
  std::string bytes(1, lead);
  for (int i = 0; i < extra; ++i) {
    const std::optional<char> more = take();
    if (!more) break;
    bytes += *more;
  }
  if (readFailed_) return std::nullopt;
  std::size_t position = 0;
  const auto decoded = decodeUtf8(bytes, position);
  // The bytes must decode to one character that uses all of them.
  if (!decoded || position != bytes.size()) {
    fail("the file is not UTF-8 text");
    return std::nullopt;
  }
  const auto code = unicodeToCp437(*decoded);
  // A character with no code page 437 code, or one that maps to 0, is a fault. The message gives
  // it as U+ and at least four hex digits.
  if (!code || *code == 0) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(*decoded));
    fail("character U+" + std::string(hex) + " is not in code page 437");
    return std::nullopt;
  }
  ++column_;
  return ScriptKey{KeyString(1, static_cast<char>(*code))};
}

KeyScript parseKeyScript(std::string_view text) {
  std::istringstream in{std::string(text)};
  KeyScriptReader reader(in);
  KeyScript script;
  while (std::optional<ScriptEvent> event = reader.next()) script.events.push_back(*event);
  if (reader.error()) script.errors.push_back(*reader.error());
  return script;
}

}  // namespace korvik
