// A whole session: a small flowchart drawn with symbols, lines and labels,
// the grid shown and hidden, saved, cleared, loaded back and the files
// listed. The final screen must equal the reference picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/editor_script.h"

namespace korvik::e2e {
namespace {

namespace fs = std::filesystem;

constexpr Place kDocCell{16, 28};

Script flowchartSession() {
  Script script;
  script.enterAt(kGridWord);
  // Start, a process, a decision with a report beside it, and the end.
  script.enterAt(kTermCell).enterAt(104, 20);
  script.enterAt(kProcCell).enterAt(104, 60);
  script.enterAt(kDescCell).enterAt(104, 100);
  script.enterAt(kDocCell).enterAt(216, 100);
  script.enterAt(kTermCell).enterAt(104, 140);
  // The lines between them.
  script.enterAt(kLinesWord).type("x");
  script.enterAt(144, 36).type("x").enterAt(144, 44).type("x");
  script.enterAt(144, 76).type("x").enterAt(144, 84).type("x");
  script.enterAt(144, 116).type("x").enterAt(144, 124).type("x");
  script.enterAt(192, 100).type("x").enterAt(208, 100).type("x");
  // Labels; TEXT switches line mode off.
  script.enterAt(kTextWord).type("x");
  script.enterAt(128, 20).type("START<ENTER>");
  script.enterAt(128, 60).type("WORK<ENTER>");
  script.enterAt(136, 100).type("OK?<ENTER>");
  script.enterAt(232, 100).type("REPORT<ENTER>");
  script.enterAt(136, 140).type("END<ENTER>");
  script.enterAt(440, 20).type("FLOWCHART<ENTER>");
  script.enterAt(kTextWord);
  // The grid off and on again, then save, clear, load and list.
  script.enterAt(kGridWord).enterAt(kGridWord);
  script.enterAt(kSaveWord).type("FLOW<ENTER>");
  script.enterAt(kClearWord).type("y<ENTER>");
  script.enterAt(kLoadWord).type("FLOW<ENTER>");
  script.enterAt(kFilesWord).type("<ENTER>");
  return script;
}

TEST(FlowchartSession, EndsOnTheReferencePicture) {
  TemporaryDirectory directory;
  const KorvikRun run =
      runKorvik(flowchartSession().keys(), RunOptions{.directory = directory.path()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.hasTrace("save FLOW.PIC"));
  EXPECT_TRUE(run.hasTrace("load FLOW.PIC"));
  EXPECT_TRUE(run.hasTrace("list *.PIC"));
  EXPECT_EQ(run.countTrace("beep"), 4);
  EXPECT_TRUE(fs::exists(directory.path() / "FLOW.PIC"));

  const fs::path referencePath =
      fs::path(KORVIK_SOURCE_DIR) / "tests" / "fixtures" / "flowchart_session.pic";
  const ScreenPicture reference(testing::readFileBytes(referencePath));
  const ScreenPicture actual(run.dump);
  ASSERT_TRUE(actual.valid());
  const std::string difference =
      reference.valid() ? testing::describeDifference(reference.screen(), actual.screen())
                        : "no reference picture at " + referencePath.string();
  if (difference != "identical") {
    const fs::path actualPath = fs::current_path() / "flowchart_session.actual.pic";
    testing::writeFileBytes(actualPath, run.dump);
    ADD_FAILURE() << difference << "\nthe actual screen is in " << actualPath;
  }
}

}  // namespace
}  // namespace korvik::e2e
