// The status the editor gives its host for the status line: the selected
// palette entry, the modes and the palette cell under the arrow, told after
// every action of the main loop (undo, SAVE, LOAD and CLEAR included) and
// only when it changed. It is the host's to draw: the screen never holds it.

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "e2e/editor_script.h"
#include "editor/main_loop.h"
#include "editor/status_report.h"
#include "host/headless/key_script.h"
#include "support/korvik_run.h"
#include "support/test_editor.h"

namespace korvik {
namespace {

using e2e::Script;

// Keys and the pointer's events from one queue, in the script's order; the
// pointer's events reach the program only while it takes them (the main
// loop), as a window delivers them.
class PointingHost : public testing::TestHost {
 public:
  std::deque<InputEvent> inputs;

  KeyString pollKey(const Display& display) override { return pollInput(display).key; }
  InputEvent pollInput(const Display&) override {
    if (inputs.empty()) throw ProgramEnded{ExitStatus::Success};
    InputEvent next = inputs.front();
    inputs.pop_front();
    return next;
  }
};

void queueScript(PointingHost& host, const std::string& keys) {
  const KeyScript parsed = parseKeyScript(keys);
  ASSERT_TRUE(parsed.errors.empty()) << keys;
  for (const ScriptEvent& event : parsed.events) {
    if (const auto* key = std::get_if<ScriptKey>(&event)) {
      host.inputs.push_back(InputEvent{key->key, {}});
    } else if (const auto* pointer = std::get_if<ScriptPointer>(&event)) {
      host.inputs.push_back(
          InputEvent{{}, PointerEvent{PointerAction::Move, pointer->x, pointer->y}});
      if (pointer->click) {
        host.inputs.push_back(
            InputEvent{{}, PointerEvent{PointerAction::Press, pointer->x, pointer->y}});
        host.inputs.push_back(
            InputEvent{{}, PointerEvent{PointerAction::Release, pointer->x, pointer->y}});
      }
    } else if (const auto* gesture = std::get_if<ScriptGesture>(&event)) {
      for (const PointerEvent& one : gesture->events) host.inputs.push_back(InputEvent{{}, one});
    }
  }
}

struct StatusRun {
  testing::TemporaryDirectory directory;
  testing::TestEditor<PointingHost> rig;

  explicit StatusRun(const std::string& keys) {
    rig.machine.pictures.directory = directory.path();
    queueScript(rig.host, keys);
    try {
      runEditor(rig.editor);
    } catch (const ProgramEnded&) {
      // The inputs ran out on the work screen.
    }
  }
  std::string lastLine() const {
    if (rig.host.editorStatuses.empty()) return "(none)";
    return statusLineText(rig.host.editorStatuses.back());
  }
};

struct StatusCase {
  const char* name;
  std::string keys;
  // The status line the host was told last.
  std::string expected;
};

void PrintTo(const StatusCase& c, std::ostream* out) {
  *out << c.name;
}

// Somewhere in the drawing area, away from the palette.
constexpr e2e::Place kDrawing{200, 100};

std::vector<StatusCase> statusCases() {
  const auto procSelected = [] { return Script().enterAt(e2e::kProcCell); };
  return {
      // The arrow starts over the palette's empty cell.
      {"work_screen_opens_with_nothing", Script().keys(), "SELECTED: NONE   PALETTE: ERASER"},
      {"selected_under_the_arrow", procSelected().keys(), "SELECTED: PROC   PALETTE: PROC"},
      {"selected_away_from_palette", procSelected().to(kDrawing).keys(), "SELECTED: PROC"},
      {"eraser", Script().enterAt(e2e::kEraserCell).to(kDrawing).keys(), "SELECTED: ERASER"},
      {"arrow_over_a_cell_selects_nothing", procSelected().to(e2e::kTermCell).keys(),
       "SELECTED: PROC   PALETTE: TERM"},
      {"text_mode", procSelected().enterAt(e2e::kTextWord).type("x").keys(),
       "SELECTED: PROC   TEXT"},
      {"lines_then_grid",
       procSelected().enterAt(e2e::kLinesWord).type("x").enterAt(e2e::kGridWord).keys(),
       "SELECTED: PROC   LINES GRID"},
      {"lines_switches_text_off",
       Script().enterAt(e2e::kTextWord).type("x").enterAt(e2e::kLinesWord).type("x").keys(),
       "SELECTED: NONE   LINES"},
      // SAVE takes the palette's marker away; the symbol stays selected.
      {"after_save",
       procSelected().enterAt(e2e::kGridWord).enterAt(e2e::kSaveWord).type("A<ENTER>").keys(),
       "SELECTED: PROC   GRID"},
      // LOAD hides the grid's lines and keeps the selection.
      {"after_load",
       Script()
           .enterAt(e2e::kSaveWord)
           .type("A<ENTER>")
           .enterAt(e2e::kDescCell)
           .enterAt(e2e::kGridWord)
           .enterAt(e2e::kLoadWord)
           .type("A<ENTER>")
           .keys(),
       "SELECTED: DESC"},
      {"after_clear",
       procSelected().enterAt(e2e::kGridWord).enterAt(e2e::kClearWord).type("Y").keys(),
       "SELECTED: PROC   GRID"},
      {"after_print", procSelected().enterAt(e2e::kPrintWord).type("x").keys(), "SELECTED: NONE"},
      // Undo takes the arrow back to where TERM was selected.
      {"undo_gives_the_selection_back",
       procSelected().enterAt(e2e::kTermCell).to(kDrawing).type("<UNDO>").keys(),
       "SELECTED: PROC   PALETTE: TERM"},
      {"undo_of_a_mode", Script().enterAt(e2e::kGridWord).type("<UNDO>").keys(), "SELECTED: NONE"},
      {"redo", Script().enterAt(e2e::kGridWord).type("<UNDO><REDO>").keys(),
       "SELECTED: NONE   GRID"},
      // The pointer over the palette names the cell under it.
      {"pointer_over_a_cell", Script().type("<MOVE:50,30>").keys(),
       "SELECTED: NONE   PALETTE: PREP"},
      {"pointer_leaves_the_palette", Script().type("<MOVE:50,30><MOVE:300,100>").keys(),
       "SELECTED: NONE"},
      {"dragged_from_the_palette", Script().type("<DRAG:20,66,300,100>").keys(), "SELECTED: AUX"},
  };
}

class StatusLine : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusLine, TellsTheHostWhatIsChosen) {
  const StatusCase& c = GetParam();
  const StatusRun run(c.keys);
  EXPECT_EQ(run.lastLine(), c.expected);
  // What the host was told last is how the editor stands.
  ASSERT_FALSE(run.rig.host.editorStatuses.empty());
  EXPECT_EQ(run.rig.host.editorStatuses.back(), currentEditorStatus(run.rig.editor));
}

INSTANTIATE_TEST_SUITE_P(Editor, StatusLine, ::testing::ValuesIn(statusCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatusLine, IsToldOnlyWhenItChanges) {
  // From the empty cell into the drawing area: the cell's name goes once;
  // moves within the cell and in the drawing area change nothing.
  const StatusRun run(Script().to(72, 84).to(80, 84).to(88, 84).to(400, 140).keys());
  const std::vector<EditorStatus>& told = run.rig.host.editorStatuses;
  ASSERT_EQ(told.size(), 2U);
  EXPECT_EQ(statusLineText(told[0]), "SELECTED: NONE   PALETTE: ERASER");
  EXPECT_EQ(statusLineText(told[1]), "SELECTED: NONE");
  for (std::size_t i = 1; i < told.size(); ++i) EXPECT_NE(told[i], told[i - 1]) << i;
}

TEST(StatusLine, ShowsTheModeWhileItsNoticeWaits) {
  // LINES, and its notice still open when the inputs run out.
  const StatusRun run(Script().enterAt(e2e::kLinesWord).keys());
  EXPECT_EQ(run.lastLine(), "SELECTED: NONE   LINES");
}

TEST(StatusLine, NeverEntersTheScreen) {
  // The same keys with a host that shows no status leave the same screen.
  const std::string keys = Script().enterAt(e2e::kProcCell).enterAt(e2e::kGridWord).keys();
  const StatusRun run(keys);
  testing::TestEditor<testing::ScriptedHost> plain;
  const KeyScript parsed = parseKeyScript(keys);
  for (const ScriptEvent& event : parsed.events) {
    plain.host.keys.push_back(std::get<ScriptKey>(event).key);
  }
  try {
    runEditor(plain.editor);
  } catch (const ProgramEnded&) {
  }
  EXPECT_EQ(run.rig.editor.door.screen().buffer, plain.editor.door.screen().buffer);
}

TEST(StatusLineText, NamesTheModesInOrder) {
  EXPECT_EQ(statusLineText(EditorStatus{}), "SELECTED: NONE");
  EXPECT_EQ(statusLineText(EditorStatus{.selected = "TAPE",
                                        .textMode = true,
                                        .linesMode = true,
                                        .gridMode = true,
                                        .underArrow = "ERASER"}),
            "SELECTED: TAPE   TEXT LINES GRID   PALETTE: ERASER");
}

}  // namespace
}  // namespace korvik
