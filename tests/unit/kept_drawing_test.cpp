// The drawing the editor hands its host to keep, for a rescue when the run is
// ended from outside: whatever box or view is open at that moment, it is
// exactly what SAVE writes of the drawing (no box, no arrow, the palette and
// menu's strip black).

#include <gtest/gtest.h>

#include <functional>
#include <optional>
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

class KeepingHost : public testing::ScriptedHost {
 public:
  std::optional<GraphicsScreen> kept;
  void drawingToKeep(const GraphicsScreen& drawing) override { kept = drawing; }
};

struct EditorRun {
  testing::TemporaryDirectory directory;
  testing::TestEditor<KeepingHost> rig;

  explicit EditorRun(const Script& script) {
    rig.machine.pictures.directory = directory.path();
    const KeyScript parsed = parseKeyScript(script.keys());
    EXPECT_TRUE(parsed.errors.empty()) << script.keys();
    for (const ScriptEvent& event : parsed.events) {
      rig.host.keys.push_back(std::get<ScriptKey>(event).key);
    }
    try {
      runEditor(rig.editor);
    } catch (const ProgramEnded&) {
      // The keys ran out with the box open.
    }
  }
};

// A process, a decision and a label beside them.
Script drawing() {
  Script script;
  script.enterAt(e2e::kProcCell).enterAt(248, 100).enterAt(e2e::kDescCell).enterAt(360, 100);
  script.enterAt(e2e::kTextWord).type("x").enterAt(248, 148).type("YES<ENTER>");
  return script.enterAt(e2e::kTextWord);
}

struct OpenBox {
  const char* name;
  std::function<void(Script&)> open;
};

TEST(KeptDrawing, IsWhatSaveWritesWhateverIsOpen) {
  Script saved = drawing();
  saved.enterAt(e2e::kSaveWord).type("REF<ENTER>");
  const EditorRun reference(saved);
  const std::vector<std::uint8_t> written =
      testing::readFileBytes(reference.directory.path() / "REF.PIC");
  ASSERT_EQ(written.size(), kPictureFileBytes);

  const std::vector<OpenBox> boxes = {
      {"the arrow alone", [](Script&) {}},
      {"FILE NAME: with a name typed", [](Script& s) { s.enterAt(e2e::kSaveWord).type("ABC"); }},
      {"ARE YOU SURE ?", [](Script& s) { s.enterAt(e2e::kClearWord); }},
      {"the FILES listing", [](Script& s) { s.enterAt(e2e::kFilesWord); }},
      {"FILE NOT FOUND", [](Script& s) { s.enterAt(e2e::kLoadWord).type("NOSUCH<ENTER>"); }},
      {"the print view", [](Script& s) { s.enterAt(e2e::kPrintWord); }},
      {"the LINES notice", [](Script& s) { s.enterAt(e2e::kLinesWord); }},
      {"TEXT: with a label typed",
       [](Script& s) { s.enterAt(e2e::kTextWord).type("x").enterAt(400, 60).type("HEL"); }},
  };
  for (const OpenBox& box : boxes) {
    Script script = drawing();
    box.open(script);
    const EditorRun run(script);
    ASSERT_TRUE(run.rig.host.kept.has_value()) << box.name;
    EXPECT_EQ(encodePictureFile(run.rig.host.kept->buffer), written) << box.name;
  }
}

}  // namespace
}  // namespace korvik
