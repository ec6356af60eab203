// The error handler's three ways out: a message in the box and back to the
// command, the silent pass over a missing side picture, and the fatal report.
// Most of them cannot be provoked from the keyboard, so they are driven here
// directly.

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "editor/call_sites.h"
#include "editor/dispatch.h"
#include "editor/editor.h"
#include "editor/error_reporting.h"
#include "editor/placement_grid.h"
#include "editor/stamp_library.h"
#include "platform/machine/machine.h"
#include "platform/machine/screen_services.h"
#include "platform/machine/text_services.h"
#include "support/screen_picture.h"
#include "support/test_editor.h"

namespace korvik {
namespace {

using testing::ScreenPicture;

// Hands out keys and keeps the screen as it was each time one was taken, so
// the box can be seen while the handler waits.
// Keys from a queue, as the test host gives them, with the screen kept at
// each key; a wait with no key left would spin for ever, so it ends the run.
class WaitingHost final : public testing::TestHost {
 public:
  std::vector<GraphicsScreen> screensAtKeys;

  KeyString pollKey(const Display& display) override {
    if (keys.empty()) throw ProgramEnded{ExitStatus::Success};
    screensAtKeys.push_back(display.graphics);
    return TestHost::pollKey(display);
  }
};

class ErrorReport : public ::testing::Test {
 protected:
  void SetUp() override {
    hideFunctionKeyLine(machine_);
    setGraphicsMode(machine_);
    // Something under the box that must come back: a checkerboard of boxes.
    for (int x = 224; x < 500; x += 6) fillBox(machine_, x, 76, x + 2, 108, Colour::Foreground);
    before_ = machine_.display.graphics;
  }
  testing::TestEditor<WaitingHost> rig_;
  WaitingHost& host_ = rig_.host;
  Machine& machine_ = rig_.machine;
  Editor& editor_ = rig_.editor;
  GraphicsScreen before_;
};

struct Reported {
  int number;
  const char* message;
};

void PrintTo(const Reported& c, std::ostream* out) {
  *out << c.number;
}

class ReportedInTheBox : public ErrorReport, public ::testing::WithParamInterface<Reported> {};

TEST_P(ReportedInTheBox, ShowsTheMessageWaitsForAKeyAndPutsTheScreenBack) {
  const Reported& c = GetParam();
  host_.keys = {std::string("\0\x3b", 2)};  // F1: any key, extended ones too
  reportError(editor_, ServiceError(c.number, static_cast<int>(CallSite::SaveTransfer)));

  ASSERT_EQ(host_.screensAtKeys.size(), 1u);
  const ScreenPicture box(host_.screensAtKeys[0]);
  const std::string message = c.message;
  EXPECT_EQ(box.textAt(12, 31, static_cast<int>(message.size()) + 1), message + " ");
  EXPECT_TRUE(box.pixel(232, 80) && box.pixel(488, 104) && box.pixel(234, 82));
  EXPECT_EQ(editor_.state.errorMessage, message);
  EXPECT_EQ(testing::describeDifference(before_, machine_.display.graphics), "identical");
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ReportedInTheBox,
    ::testing::Values(Reported{64, "BAD FILE NAME"}, Reported{25, "DEVICE FAULT"},
                      Reported{57, "DEVICE I/O ERROR"}, Reported{24, "DEVICE TIMEOUT"},
                      Reported{71, "DISK NOT READY"}, Reported{70, "DISK WRITE PROTECT"},
                      Reported{53, "FILE NOT FOUND"}, Reported{67, "TOO MANY FILES"},
                      Reported{52, "BAD FILE NAME"}, Reported{54, "NOT A PICTURE FILE"},
                      Reported{61, "DISK FULL"}, Reported{62, "PICTURE FILE CUT SHORT"},
                      Reported{68, "DEVICE UNAVAILABLE"}, Reported{72, "DISK ERROR"}),
    [](const ::testing::TestParamInfo<Reported>& info) {
      return "error_" + std::to_string(info.param.number);
    });

TEST_F(ErrorReport, MissingSidePictureAtStartUpIsPassedOverSilently) {
  host_.keys = {"x"};
  reportError(editor_, ServiceError(53, static_cast<int>(CallSite::SidePictureLoad)));
  EXPECT_TRUE(host_.screensAtKeys.empty());
  EXPECT_EQ(host_.keys.size(), 1u);
  EXPECT_EQ(testing::describeDifference(before_, machine_.display.graphics), "identical");
}

TEST_F(ErrorReport, OtherFailuresOfTheSidePictureAreReported) {
  host_.keys = {"x"};
  reportError(editor_, ServiceError(71, static_cast<int>(CallSite::SidePictureLoad)));
  ASSERT_EQ(host_.screensAtKeys.size(), 1u);
  EXPECT_EQ(ScreenPicture(host_.screensAtKeys[0]).textAt(12, 31, 14), "DISK NOT READY");
}

struct Fatal {
  int number;
  int location;
  const char* line;
};

void PrintTo(const Fatal& c, std::ostream* out) {
  *out << c.number;
}

class FatalReport : public ErrorReport, public ::testing::WithParamInterface<Fatal> {};

TEST_P(FatalReport, EndsTheProgramWithTheReportOnScreenAndOnStandardError) {
  const Fatal& c = GetParam();
  ::testing::internal::CaptureStderr();
  ExitStatus status = ExitStatus::Success;
  try {
    reportError(editor_, ServiceError(c.number, c.location));
    ADD_FAILURE() << "the handler returned";
  } catch (const ProgramEnded& ended) {
    status = ended.status;
  }
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, ExitStatus::Failure);
  EXPECT_EQ(errors, std::string(c.line) + "\n");
  const ScreenPicture screen(machine_.display.graphics);
  const std::string line = c.line;
  EXPECT_EQ(screen.textAt(1, 1, static_cast<int>(line.size())), line);
  // The screen was cleared first: nothing of the drawing is left.
  EXPECT_EQ(screen.countSet(0, 8, 639, 199), 0);
  EXPECT_TRUE(host_.screensAtKeys.empty());
}

INSTANTIATE_TEST_SUITE_P(Numbers, FatalReport,
                         ::testing::Values(Fatal{5, 111, "E R R O R  # 5   LINE: 111 "},
                                           Fatal{7, 10, "E R R O R  # 7   LINE: 10 "},
                                           Fatal{99, 2, "E R R O R  # 99   LINE: 2 "}),
                         [](const ::testing::TestParamInfo<Fatal>& info) {
                           return "error_" + std::to_string(info.param.number);
                         });

// A service failure deep inside a command names the one call that failed:
// every call site has a number of its own, and the same call site always
// gives the same number, whichever command reaches it.
struct FailingCall {
  const char* name;
  void (*run)(Editor&);
  CallSite site;
};

// Places the arrow so that stamping it runs off the right edge of the screen,
// and selects a symbol whose stamp in the last column does the same: both
// stamps are refused with error 5.
void prepareStampsOffTheScreen(Editor& editor, Machine& machine) {
  StampLibrary& library = editor.stamps;
  library.cursorImage = captureImage(machine, 0, 0, 12, 8, 1556);
  library.symbolImage[static_cast<std::size_t>(SymbolKind::PROC)] =
      captureImage(machine, 16, 4, 112, 36, 1556);
  editor.state.cursor = Point{632, 4};
  editor.state.selectedSymbol = SymbolKind::PROC;
}

// The location the fatal report printed on standard error after "LINE:".
int reportedLocation(Editor& editor, const FailingCall& c) {
  ::testing::internal::CaptureStderr();
  try {
    c.run(editor);
    ADD_FAILURE() << c.name << ": the failure did not end the program";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.status, ExitStatus::Failure);
  }
  const std::string report = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(report.rfind("E R R O R  # 5   LINE: ", 0), 0u) << report;
  return std::stoi(report.substr(report.find("LINE:") + 5));
}

const FailingCall kFailingCalls[] = {
    {"cursor_lift", [](Editor& e) { toggleCursorAtPointer(e); }, CallSite::CursorToggle},
    // The selection fails on the very stamp that lifts the arrow.
    {"selection", [](Editor& e) { selectPaletteEntry(e, SymbolKind::DOC); },
     CallSite::CursorToggle},
    {"symbol_stamp",
     [](Editor& e) {
       stampSelectedSymbol(e, Point{544, 4});
     },
     CallSite::SymbolStamp},
};

TEST_F(ErrorReport, EveryCallSiteHasItsOwnNumberInTheFatalReport) {
  for (const FailingCall& c : kFailingCalls) {
    // A fresh editor for each command, armed as the program arms it.
    testing::TestEditor<WaitingHost> rig;
    armErrorReport(rig.editor);
    hideFunctionKeyLine(rig.machine);
    setGraphicsMode(rig.machine);
    prepareStampsOffTheScreen(rig.editor, rig.machine);
    EXPECT_EQ(reportedLocation(rig.editor, c), static_cast<int>(c.site)) << c.name;
  }
}

}  // namespace
}  // namespace korvik
