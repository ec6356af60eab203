// The headless runner's keyboard: every character of the script is the key
// that types it; named keys in angle brackets.

#include "host/headless/key_script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace korvik {
namespace {

// An extended key is two bytes: NUL, then the scan code. For example, <UP> must give {'\0', 72}.
KeyString extended(int scan) {
  return KeyString{'\0', static_cast<char>(scan)};
}

// Keeps only ScriptKey events. Idle, snapshot, pointer and gesture events are skipped, so a script
// can have more events than keys.
std::vector<KeyString> keysOf(const KeyScript& script) {
  std::vector<KeyString> keys;
  for (const ScriptEvent& event : script.events) {
    if (const auto* key = std::get_if<ScriptKey>(&event)) keys.push_back(key->key);
  }
  return keys;
}

TEST(KeyScript, NamedKeys) {
  struct Case {
    const char* text;
    KeyString key;
  } cases[] = {
      {"<UP>", extended(72)},
      {"<DOWN>", extended(80)},
      {"<LEFT>", extended(75)},
      {"<RIGHT>", extended(77)},
      {"<ENTER>", "\r"},
      {"<BS>", "\b"},
      {"<ESC>", "\x1b"},
      {"<TAB>", "\t"},
      {"<F1>", extended(59)},
      {"<F10>", extended(68)},
      {"<BREAK>", "\x03"},
      {"<LT>", "<"},
      {"<UNDO>", "\x1a"},
      {"<REDO>", "\x19"},
      {"<SAVE>", "\x13"},
      {"<CHR:4>", "\x04"},
      {"<CHR:255>", "\xff"},
      {"<EXT:50>", extended(50)},
      {"é", "\x82"},
      {"░", "\xb0"},
      {"M", "M"},
  };
  // Each text must parse to exactly one key with no error. <LT> is how a literal '<' is typed, and
  // a non-ASCII character becomes the single byte the table gives.
  for (const Case& c : cases) {
    const KeyScript script = parseKeyScript(c.text);
    ASSERT_TRUE(script.errors.empty()) << c.text;
    EXPECT_EQ(keysOf(script), std::vector<KeyString>{c.key}) << c.text;
  }
}

TEST(KeyScript, LineBreaksAreIgnoredAndOrderIsKept) {
  // Trace: a, b, \r from <ENTER>, c, idle, snapshot, d make 7 events. "\n" and "\r\n" add none,
  // which puts the idle at index 4 and the snapshot at 5.
  const KeyScript script = parseKeyScript("ab\n<ENTER>\r\nc<IDLE><SNAP:/tmp/x.pic>d");
  ASSERT_TRUE(script.errors.empty());
  ASSERT_EQ(script.events.size(), 7u);
  EXPECT_EQ(keysOf(script), (std::vector<KeyString>{"a", "b", "\r", "c", "d"}));
  EXPECT_TRUE(std::holds_alternative<ScriptIdle>(script.events[4]));
  EXPECT_EQ(std::get<ScriptSnapshot>(script.events[5]).path, "/tmp/x.pic");
}

TEST(KeyScript, ErrorsNameLineAndColumn) {
  struct Case {
    const char* text;
    int line, column;
  } cases[] = {
      {"ab\nc<NOPE>", 2, 2}, {"<CHR:0>", 1, 1}, {"<CHR:256>", 1, 1},
      {"xy<UP", 1, 3},       {"€", 1, 1},       {"a\n\nb<EXT:x>", 3, 2},
  };
  for (const Case& c : cases) {
    const KeyScript script = parseKeyScript(c.text);
    ASSERT_EQ(script.errors.size(), 1u) << c.text;
    EXPECT_EQ(script.errors[0].line, c.line) << c.text;
    EXPECT_EQ(script.errors[0].column, c.column) << c.text;
  }
}

// MOVE gives click false and CLICK gives click true. Any coordinate outside 0..639 by 0..199 is
// refused with one error.
TEST(KeyScript, ThePointerStandsOnScreenPixelsOnly) {
  // The screen is 640 x 200: its last pixel is (639, 199).
  struct Case {
    const char* text;
    bool accepted;
    ScriptPointer pointer;
  } cases[] = {
      {"<MOVE:0,0>", true, {0, 0, false}},
      {"<CLICK:639,199>", true, {639, 199, true}},
      {"<MOVE:639,0>", true, {639, 0, false}},
      {"<CLICK:640,10>", false, {}},
      {"<MOVE:10,200>", false, {}},
      {"<MOVE:640,200>", false, {}},
      {"<CLICK:-1,10>", false, {}},
      {"<CLICK:10,-1>", false, {}},
  };
  for (const Case& c : cases) {
    const KeyScript script = parseKeyScript(c.text);
    if (!c.accepted) {
      EXPECT_EQ(script.errors.size(), 1u) << c.text;
      continue;
    }
    ASSERT_TRUE(script.errors.empty()) << c.text;
    ASSERT_EQ(script.events.size(), 1u) << c.text;
    const auto* pointer = std::get_if<ScriptPointer>(&script.events[0]);
    ASSERT_NE(pointer, nullptr) << c.text;
    EXPECT_EQ(pointer->x, c.pointer.x) << c.text;
    EXPECT_EQ(pointer->y, c.pointer.y) << c.text;
    EXPECT_EQ(pointer->click, c.pointer.click) << c.text;
  }
}

}  // namespace
}  // namespace korvik

namespace korvik {
namespace {

TEST(KeyScriptReader, ReadsNoFurtherThanTheEventItGives) {
  // Each event costs only its own bytes, so a script of any length is read
  // once through, and memory never holds more than one name.
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "<UP>a";
  std::istringstream in(text);
  KeyScriptReader reader(in);
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(reader.next().has_value());
    // Each "<UP>a" is 5 bytes. After event i the stream stands just past it: i = 0 gives 4 (end of
    // <UP>), i = 1 gives 5, i = 2 gives 9 and i = 3 gives 10, so nothing is read ahead.
    EXPECT_EQ(static_cast<long>(in.tellg()), i % 2 == 0 ? (i / 2) * 5 + 4 : (i / 2 + 1) * 5);
  }
}

TEST(KeyScriptReader, AStrayBracketStopsAtTheLineEnd) {
  // An unclosed '<' followed by a long line: the fault is found at the line
  // break, not by a search to the end of the script.
  std::string text = "ab<" + std::string(100, 'x') + "\n" + std::string(100000, 'y');
  std::istringstream in(text);
  KeyScriptReader reader(in);
  EXPECT_TRUE(reader.next().has_value());
  EXPECT_TRUE(reader.next().has_value());
  EXPECT_FALSE(reader.next().has_value());
  ASSERT_TRUE(reader.error().has_value());
  EXPECT_EQ(reader.error()->column, 3);
  // 3 bytes "ab<", then 100 x's, then the newline make 104. After two good keys the third call
  // fails at the '<' in column 3 and reads no further than that newline.
  EXPECT_LE(static_cast<long>(in.tellg()), 104);
}

}  // namespace
}  // namespace korvik

namespace korvik {
namespace {

TEST(KeyScript, GesturesAreThePointersOwnEvents) {
  using A = PointerAction;
  struct Case {
    const char* text;
    // DRAG expands to press, move, release, and DCLICK to press, release, double-click, release. A
    // wrong count of numbers, an off-screen coordinate or an empty field gives one error.
    std::vector<PointerEvent> events;  // empty: refused
  } cases[] = {
      {"<PRESS:10,20>", {{A::Press, 10, 20}}},
      {"<RELEASE:639,199>", {{A::Release, 639, 199}}},
      {"<DRAG:16,4,220,10>", {{A::Press, 16, 4}, {A::Move, 220, 10}, {A::Release, 220, 10}}},
      {"<DCLICK:5,6>",
       {{A::Press, 5, 6}, {A::Release, 5, 6}, {A::DoubleClick, 5, 6}, {A::Release, 5, 6}}},
      {"<DRAG:16,4,220>", {}},
      {"<DRAG:16,4,220,10,5>", {}},
      {"<DRAG:16,4,640,10>", {}},
      {"<DCLICK:5,200>", {}},
      {"<PRESS:5>", {}},
      {"<RELEASE:,5>", {}},
  };
  for (const Case& c : cases) {
    const KeyScript script = parseKeyScript(c.text);
    if (c.events.empty()) {
      EXPECT_EQ(script.errors.size(), 1u) << c.text;
      continue;
    }
    ASSERT_TRUE(script.errors.empty()) << c.text;
    ASSERT_EQ(script.events.size(), 1u) << c.text;
    const auto* gesture = std::get_if<ScriptGesture>(&script.events[0]);
    ASSERT_NE(gesture, nullptr) << c.text;
    EXPECT_EQ(gesture->events, c.events) << c.text;
  }
}

}  // namespace
}  // namespace korvik
