// Whether the drawing has unsaved changes, as the host hears it (the window's
// title mark and its question on close come from it): every change of the
// drawing area counts, up to its last column, and nothing else does.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "e2e/editor_script.h"
#include "editor/main_loop.h"
#include "host/headless/key_script.h"
#include "picture/picture_file.h"
#include "support/korvik_run.h"
#include "support/test_editor.h"

namespace korvik {
namespace {

using e2e::Script;
using testing::ScriptedHost;
using testing::TestEditor;

// The keys of a script written as the key script writes them.
std::vector<KeyString> keysOf(const Script& script) {
  const KeyScript parsed = parseKeyScript(script.keys());
  EXPECT_TRUE(parsed.errors.empty()) << script.keys();
  std::vector<KeyString> keys;
  for (const ScriptEvent& event : parsed.events) keys.push_back(std::get<ScriptKey>(event).key);
  return keys;
}

struct EditorRun {
  testing::TemporaryDirectory directory;
  TestEditor<ScriptedHost> rig;

  explicit EditorRun(const Script& script, const std::string& startPicture = {},
                     const std::vector<std::uint8_t>& startBytes = {}) {
    rig.machine.pictures.directory = directory.path();
    if (!startPicture.empty()) {
      testing::writeFileBytes(directory.path() / startPicture, startBytes);
      rig.editor.startPicture = startPicture;
    }
    const std::vector<KeyString> keys = keysOf(script);
    rig.host.keys.assign(keys.begin(), keys.end());
    try {
      runEditor(rig.editor);
    } catch (const ProgramEnded&) {
      // The keys ran out.
    }
  }
};

Script stampAProcess() {
  return Script().enterAt(e2e::kProcCell).enterAt(248, 100);
}

Script saveAs(Script script, const std::string& name) {
  return script.enterAt(e2e::kSaveWord).type(name + "<ENTER>");
}

// A label placed with the arrow at x 616 starts in column 78; two blanks
// first leave its last character, in column 80 (x 632 to 639), the only
// change it makes to an empty drawing area.
Script labelInColumn80(Script script) {
  // Any key closes the box that TEXT opens.
  return script.enterAt(e2e::kTextWord).type("x").enterAt(616, 84).type("  X<ENTER>");
}

struct StatusCase {
  const char* name;
  Script script;
  // Every status the host heard: the name, " *" when unsaved.
  std::vector<std::string> statuses;
};

TEST(SavedDrawing, TheHostHearsEveryChangeOfTheDrawingAndNothingElse) {
  const StatusCase cases[] = {
      {"undo after a save takes the drawing away from the saved one",
       saveAs(stampAProcess(), "TEA").type("<UNDO>"),
       {"", " *", "TEA.PIC", "TEA.PIC *"}},
      {"redo after that brings it back to the saved one",
       saveAs(stampAProcess(), "TEA").type("<UNDO><REDO>"),
       {"", " *", "TEA.PIC", "TEA.PIC *", "TEA.PIC"}},
      {"choosing a palette cell changes no drawing",
       saveAs(stampAProcess(), "TEA").enterAt(e2e::kDescCell).enterAt(e2e::kEraserCell),
       {"", " *", "TEA.PIC"}},
      {"a change only in the last column of the drawing area counts",
       labelInColumn80(saveAs(Script(), "TEA")),
       {"", "TEA.PIC", "TEA.PIC *"}},
      {"a second save under another name gives the new name",
       saveAs(saveAs(stampAProcess(), "TEA"), "POT"),
       {"", " *", "TEA.PIC", "POT.PIC"}},
  };
  for (const StatusCase& c : cases) {
    EditorRun run(c.script);
    EXPECT_EQ(run.rig.host.pictureStatuses, c.statuses) << c.name;
  }
}

TEST(SavedDrawing, CtrlSAndAPictureOpenedUnderItsOwnNameAreHeardByTheirNames) {
  PictureBuffer empty{};
  const std::vector<std::uint8_t> picture = encodePictureFile(empty);
  {
    // The title shows the name the file has; Ctrl+S writes back to it.
    EditorRun run(stampAProcess().type("<SAVE>"), "my chart.v2.pic", picture);
    EXPECT_EQ(
        run.rig.host.pictureStatuses,
        (std::vector<std::string>{"", "my chart.v2.pic", "my chart.v2.pic *", "my chart.v2.pic"}));
    EXPECT_NE(testing::readFileBytes(run.directory.path() / "my chart.v2.pic"), picture);
  }
  {
    // A name of that era opens as typed, the name kept as the host has it.
    EditorRun run(stampAProcess().type("<SAVE>"), "Tea.pic", picture);
    EXPECT_EQ(run.rig.host.pictureStatuses,
              (std::vector<std::string>{"", "Tea.pic", "Tea.pic *", "Tea.pic"}));
  }
  {
    // SAVE under a typed name after it: that name from then on.
    EditorRun run(saveAs(stampAProcess(), "POT").type("<SAVE>"), "my chart.v2.pic", picture);
    EXPECT_EQ(run.rig.host.pictureStatuses,
              (std::vector<std::string>{"", "my chart.v2.pic", "my chart.v2.pic *", "POT.PIC"}));
    EXPECT_EQ(testing::readFileBytes(run.directory.path() / "my chart.v2.pic"), picture);
  }
  {
    // Ctrl+S after a stamp with nothing saved yet asks the name.
    EditorRun run(stampAProcess().type("<SAVE>TEA<ENTER>"));
    EXPECT_EQ(run.rig.host.pictureStatuses, (std::vector<std::string>{"", " *", "TEA.PIC"}));
  }
}

TEST(SavedDrawing, TheLabelInColumn80ChangesNothingButItsLastCell) {
  // What the case above relies on: the label's blanks draw nothing, and its
  // last character is drawn in x 632 to 639 only.
  const EditorRun before(saveAs(Script(), "TEA").enterAt(e2e::kTextWord).type("x").to(616, 84));
  const EditorRun after(labelInColumn80(saveAs(Script(), "TEA")));
  const GraphicsScreen& a = before.rig.machine.display.graphics;
  const GraphicsScreen& b = after.rig.machine.display.graphics;
  int changed = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 81; x < kScreenWidth; ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      // The arrow stands at (616, 84) in both; only the label's last cell differs.
      EXPECT_GE(x, 632) << x << "," << y;
      ++changed;
    }
  }
  EXPECT_GT(changed, 0);
  EXPECT_EQ(after.rig.editor.state.cursor, (Point{616, 84}));
}

}  // namespace
}  // namespace korvik
