// Every run of the editor is an object of its own: what one editor draws,
// selects or switches on, another one on another machine never sees, and a
// fresh editor starts exactly as the program does.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/main_loop.h"
#include "platform/machine/key_codes.h"
#include "platform/machine/machine.h"
#include "support/korvik_run.h"
#include "support/screen_picture.h"
#include "support/test_editor.h"

namespace korvik {
namespace {

using testing::ScreenPicture;
using testing::ScriptedHost;
using testing::TestEditor;

const KeyString kAnyKey = "x";
const KeyString kEnter(1, key::Enter);
const KeyString kUp = extendedKey(key::UpScanCode);
const KeyString kDown = extendedKey(key::DownScanCode);
const KeyString kLeft = extendedKey(key::LeftScanCode);
const KeyString kRight = extendedKey(key::RightScanCode);

std::vector<KeyString> repeated(const KeyString& key, int times) {
  return std::vector<KeyString>(static_cast<std::size_t>(times), key);
}

void append(std::vector<KeyString>& keys, const std::vector<KeyString>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
}

void runEditorOn(TestEditor<ScriptedHost>& rig, const std::vector<KeyString>& keys) {
  rig.host.keys.assign(keys.begin(), keys.end());
  try {
    runEditor(rig.editor);
  } catch (const ProgramEnded&) {
    // The keys ran out.
  }
}

// From the start position (64,84): into the PROC cell of the palette, select
// it, out to the cell at column 2, row 3 of the grid, stamp it.
std::vector<KeyString> stampAProcess() {
  std::vector<KeyString> keys = {kAnyKey};
  append(keys, repeated(kUp, 9));    // y 12
  append(keys, repeated(kLeft, 5));  // x 24
  keys.push_back(kEnter);
  append(keys, repeated(kRight, 28));  // x 248
  append(keys, repeated(kDown, 11));   // y 100
  keys.push_back(kEnter);
  return keys;
}

// From the start position down to the GRID menu word, and switch it on.
std::vector<KeyString> showTheGrid() {
  std::vector<KeyString> keys = {kAnyKey};
  append(keys, repeated(kDown, 8));  // y 148
  keys.push_back(kEnter);
  return keys;
}

TEST(EditorObject, TwoEditorsSideBySideDoNotSeeEachOther) {
  TestEditor<ScriptedHost> stamping;
  TestEditor<ScriptedHost> gridding;
  runEditorOn(stamping, stampAProcess());
  runEditorOn(gridding, showTheGrid());

  EXPECT_EQ(stamping.editor.state.selectedSymbol, SymbolKind::PROC);
  EXPECT_FALSE(stamping.editor.state.gridMode);
  EXPECT_EQ(stamping.editor.state.cursor, (Point{248, 100}));
  EXPECT_EQ(gridding.editor.state.selectedSymbol, std::nullopt);
  EXPECT_TRUE(gridding.editor.state.gridMode);
  EXPECT_EQ(gridding.editor.state.cursor, (Point{64, 148}));

  const ScreenPicture stamped(stamping.machine.display.graphics);
  const ScreenPicture gridded(gridding.machine.display.graphics);
  // The process box's top-left corner at the cell's snap position.
  EXPECT_TRUE(stamped.pixel(208, 84));
  EXPECT_FALSE(gridded.pixel(208, 84));
  // A vertical grid line, away from every symbol.
  EXPECT_TRUE(gridded.pixel(199, 60));
  EXPECT_FALSE(stamped.pixel(199, 60));
  // Only the stamping editor's palette marks a selection.
  EXPECT_TRUE(stamped.pixel(0, 10));
  EXPECT_FALSE(gridded.pixel(0, 10));
}

TEST(EditorObject, AFreshEditorKeepsNothingOfAnEarlierRun) {
  TestEditor<ScriptedHost> first;
  runEditorOn(first, stampAProcess());
  // Another run in between, in the same process, with other keys.
  {
    TestEditor<ScriptedHost> between;
    runEditorOn(between, showTheGrid());
  }
  TestEditor<ScriptedHost> again;
  runEditorOn(again, stampAProcess());

  EXPECT_EQ(
      testing::describeDifference(first.machine.display.graphics, again.machine.display.graphics),
      "identical");
  EXPECT_EQ(again.editor.state.cursor, first.editor.state.cursor);
  EXPECT_EQ(again.editor.state.gridMode, first.editor.state.gridMode);
  EXPECT_EQ(again.host.events, first.host.events);
}

TEST(EditorObject, OneKeyOfTheMainLoopActsOnTheEditorItIsGiven) {
  TestEditor<ScriptedHost> rig;
  runEditorOn(rig, {kAnyKey});
  const GraphicsScreen atStart = rig.machine.display.graphics;

  handleMainLoopKey(rig.editor, kRight);
  EXPECT_EQ(rig.editor.state.cursor, (Point{72, 84}));
  handleMainLoopKey(rig.editor, kLeft);
  EXPECT_EQ(rig.editor.state.cursor, (Point{64, 84}));
  EXPECT_EQ(testing::describeDifference(atStart, rig.machine.display.graphics), "identical");
  // A key the main loop does not know changes nothing.
  handleMainLoopKey(rig.editor, extendedKey(59));
  EXPECT_EQ(rig.editor.state.cursor, (Point{64, 84}));
  EXPECT_EQ(testing::describeDifference(atStart, rig.machine.display.graphics), "identical");
}

TEST(EditorObject, TheHostHearsWhetherTheDrawingIsUnsaved) {
  testing::TemporaryDirectory directory;
  TestEditor<ScriptedHost> rig;
  rig.machine.pictures.directory = directory.path();
  std::vector<KeyString> keys = stampAProcess();
  // Arrow moves alone change nothing; then SAVE as TEA: left 29, down 2.
  append(keys, repeated(kLeft, 29));
  append(keys, repeated(kDown, 2));
  keys.push_back(kEnter);
  append(keys, {"T", "E", "A", kEnter});
  // Selecting the eraser (at 48,84) marks only the palette; wiping the PROC's
  // cell with it changes the drawing again.
  append(keys, repeated(kRight, 4));
  append(keys, repeated(kUp, 4));
  keys.push_back(kEnter);
  append(keys, repeated(kRight, 25));
  append(keys, repeated(kDown, 2));
  keys.push_back(kEnter);
  runEditorOn(rig, keys);

  EXPECT_TRUE(rig.host.events.end() !=
              std::find(rig.host.events.begin(), rig.host.events.end(), "save TEA.PIC"));
  EXPECT_EQ(rig.host.pictureStatuses, (std::vector<std::string>{"", " *", "TEA.PIC", "TEA.PIC *"}));
}

}  // namespace
}  // namespace korvik
