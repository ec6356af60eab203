// What the host hears while an entry field or a yes/no question waits: the
// words of the box and how many characters the field takes, so that a host
// can offer a text field of its own (a phone's on-screen keyboard) labelled
// as the box is. Every other wait carries no prompt.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/editor_script.h"
#include "editor/main_loop.h"
#include "host/headless/key_script.h"
#include "support/korvik_run.h"
#include "support/test_editor.h"

namespace korvik {
namespace {

using e2e::Script;

// Keys from the script; every wait the program announces is kept.
class WaitRecordingHost : public testing::ScriptedHost {
 public:
  std::vector<InputWait> waits;
  void expectInput(const InputWait& wait) override { waits.push_back(wait); }
};

struct WaitRun {
  testing::TemporaryDirectory directory;
  testing::TestEditor<WaitRecordingHost> rig;

  explicit WaitRun(const std::string& keys) {
    rig.machine.pictures.directory = directory.path();
    const KeyScript parsed = parseKeyScript(keys);
    EXPECT_TRUE(parsed.errors.empty()) << keys;
    for (const ScriptEvent& event : parsed.events) {
      rig.host.keys.push_back(std::get<ScriptKey>(event).key);
    }
    try {
      runEditor(rig.editor);
    } catch (const ProgramEnded&) {
      // The keys ran out where the case wants to look.
    }
  }
  const InputWait& last() const { return rig.host.waits.back(); }
};

struct WaitCase {
  const char* name;
  std::string keys;
  WaitKind kind;
  std::string prompt;
  int fieldLength;
};

void PrintTo(const WaitCase& c, std::ostream* out) {
  *out << c.name;
}

std::vector<WaitCase> waitCases() {
  // A drawing of one stamp, saved as A, then changed: saving it again under
  // another name that holds another picture asks.
  const auto savedAsA = [] {
    return Script()
        .enterAt(e2e::kProcCell)
        .enterAt(200, 100)
        .enterAt(e2e::kSaveWord)
        .type("A<ENTER>");
  };
  return {
      {"save_asks_a_file_name", Script().enterAt(e2e::kSaveWord).keys(), WaitKind::EntryField,
       "FILE NAME:", 8},
      {"typing_keeps_the_field", Script().enterAt(e2e::kLoadWord).type("AB<BS>").keys(),
       WaitKind::EntryField, "FILE NAME:", 8},
      {"text_asks_a_label", Script().enterAt(e2e::kTextWord).type("x").enterAt(200, 100).keys(),
       WaitKind::EntryField, "TEXT:", 24},
      {"clear_asks_yes_or_no", Script().enterAt(e2e::kClearWord).keys(), WaitKind::YesNo,
       "ARE YOU SURE ?", 1},
      {"replace_asks_yes_or_no",
       savedAsA()
           .enterAt(e2e::kSaveWord)
           .type("B<ENTER>")
           .enterAt(e2e::kDescCell)
           .enterAt(304, 140)
           .enterAt(e2e::kSaveWord)
           .type("A<ENTER>")
           .keys(),
       WaitKind::YesNo, "REPLACE FILE ?", 1},
      // Once the field is done, the main loop's wait names no prompt.
      {"field_ended", Script().enterAt(e2e::kSaveWord).type("<ENTER>").keys(), WaitKind::MainLoop,
       "", 0},
      {"title", "", WaitKind::AnyKey, "", 0},
  };
}

class EntryWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(EntryWait, NamesThePromptAndTheFieldLength) {
  const WaitCase& c = GetParam();
  const WaitRun run(c.keys);
  ASSERT_FALSE(run.rig.host.waits.empty());
  EXPECT_EQ(run.last().kind, c.kind);
  EXPECT_EQ(run.last().prompt, c.prompt);
  EXPECT_EQ(run.last().fieldLength, c.fieldLength);
}

INSTANTIATE_TEST_SUITE_P(Editor, EntryWait, ::testing::ValuesIn(waitCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvik
