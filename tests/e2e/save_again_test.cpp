// A picture opened from outside under any name (as a file manager hands it
// over: long, spaces, several dots, lower case), and Ctrl+S (<SAVE>), which
// writes the drawing back to its file as SAVE writes it, asking nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/editor_script.h"

namespace korvik::e2e {
namespace {

namespace fs = std::filesystem;

// A PROC in the first grid cell and one in the middle.
Script drawChart(Script script) {
  return script.enterAt(kProcCell).enterAt(208, 84).enterAt(320, 84);
}

// The chart as SAVE writes it under a typed name.
std::vector<std::uint8_t> savedChart() {
  TemporaryDirectory directory;
  Script script = drawChart(Script());
  script.enterAt(kSaveWord).type("CHART<ENTER>");
  const KorvikRun run = runKorvik(script.keys(), RunOptions{.directory = directory.path()});
  EXPECT_EQ(run.status, 0) << run.stderrText;
  return testing::readFileBytes(directory.path() / "CHART.PIC");
}

// A TERM stamped into the chart, at the arrow's place of the last grid row.
Script stampTerm(Script script) {
  return script.enterAt(kTermCell).enterAt(432, 124);
}

std::vector<std::string> namesIn(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct AnyName {
  const char* label;
  const char* fileName;
};

void PrintTo(const AnyName& c, std::ostream* out) {
  *out << c.label;
}

class OpenedUnderAnyName : public ::testing::TestWithParam<AnyName> {};

// Opened by the name it has, shown as LOAD shows the chart; a TERM stamped
// and Ctrl+S writes exactly the file that LOAD, the same stamp and SAVE
// under a typed name write, back under its own name and nowhere else.
TEST_P(OpenedUnderAnyName, OpensAndCtrlSWritesItBackAsSaveWould) {
  const AnyName& c = GetParam();
  const std::vector<std::uint8_t> chart = savedChart();
  ASSERT_EQ(chart.size(), 16512u);

  TemporaryDirectory typed;
  testing::writeFileBytes(typed.path() / "CHART.PIC", chart);
  Script bySave;
  bySave.enterAt(kLoadWord).type("CHART<ENTER>");
  const KorvikRun loaded =
      runKorvik(Script(bySave).to(kParking).keys(), RunOptions{.directory = typed.path()});
  bySave = stampTerm(bySave);
  bySave.enterAt(kSaveWord).type("CHART<ENTER>").to(kParking);
  const KorvikRun savedTyped = runKorvik(bySave.keys(), RunOptions{.directory = typed.path()});
  ASSERT_EQ(savedTyped.status, 0) << savedTyped.stderrText;
  const std::vector<std::uint8_t> expected = testing::readFileBytes(typed.path() / "CHART.PIC");
  ASSERT_NE(expected, chart);

  TemporaryDirectory pictures;
  TemporaryDirectory elsewhere;
  testing::writeFileBytes(pictures.path() / c.fileName, chart);
  const RunOptions options{.directory = elsewhere.path(),
                           .arguments = {(pictures.path() / c.fileName).string()}};
  const KorvikRun opened = runKorvik(Script().to(kParking).keys(), options);
  ASSERT_EQ(opened.status, 0) << opened.stderrText;
  EXPECT_TRUE(opened.hasTrace(std::string("load ") + c.fileName));
  EXPECT_FALSE(opened.hasTrace("error 52"));
  EXPECT_EQ(testing::describeDifference(ScreenPicture(loaded.dump).screen(),
                                        ScreenPicture(opened.dump).screen()),
            "identical");

  const KorvikRun resaved =
      runKorvik(stampTerm(Script()).type("<SAVE>").to(kParking).keys(), options);
  ASSERT_EQ(resaved.status, 0) << resaved.stderrText;
  EXPECT_TRUE(resaved.hasTrace(std::string("save ") + c.fileName));
  EXPECT_EQ(testing::readFileBytes(pictures.path() / c.fileName), expected);
  EXPECT_EQ(namesIn(pictures.path()), std::vector<std::string>{c.fileName});
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
  // The screen afterwards is SAVE's too: the palette fresh, no box.
  EXPECT_EQ(testing::describeDifference(ScreenPicture(savedTyped.dump).screen(),
                                        ScreenPicture(resaved.dump).screen()),
            "identical");
}

INSTANTIATE_TEST_SUITE_P(
    Names, OpenedUnderAnyName,
    ::testing::Values(AnyName{"spaces", "my chart.pic"},
                      AnyName{"long", "the-kitchen-flowchart.pic"},
                      AnyName{"several_dots", "tea.v2.final.PIC"},
                      AnyName{"beyond_code_page_437", "\xe8\x8c\xb6.pic"},  // U+8336, tea
                      AnyName{"no_extension", "make tea"}),
    [](const ::testing::TestParamInfo<AnyName>& info) { return std::string(info.param.label); });

TEST(SaveAgain, AfterLoadOrSaveWritesTheSameFileAsSaveWithoutAsking) {
  const std::vector<std::uint8_t> chart = savedChart();
  struct Case {
    const char* label;
    Script before;
  } cases[] = {
      {"after LOAD", Script().enterAt(kLoadWord).type("chart<ENTER>")},
      {"after SAVE", Script().enterAt(kSaveWord).type("chart<ENTER>Y")},
  };
  for (const Case& c : cases) {
    TemporaryDirectory bySave;
    TemporaryDirectory byCtrlS;
    testing::writeFileBytes(bySave.path() / "CHART.PIC", chart);
    testing::writeFileBytes(byCtrlS.path() / "CHART.PIC", chart);
    Script menu = stampTerm(Script(c.before)).enterAt(kSaveWord).type("chart<ENTER>");
    Script ctrlS = stampTerm(Script(c.before)).type("<SAVE>");
    const KorvikRun a = runKorvik(menu.to(kParking).keys(), RunOptions{.directory = bySave.path()});
    const KorvikRun b =
        runKorvik(ctrlS.to(kParking).keys(), RunOptions{.directory = byCtrlS.path()});
    ASSERT_EQ(b.status, 0) << c.label << b.stderrText;
    EXPECT_TRUE(b.hasTrace("save chart.PIC")) << c.label;
    EXPECT_EQ(testing::readFileBytes(byCtrlS.path() / "CHART.PIC"),
              testing::readFileBytes(bySave.path() / "CHART.PIC"))
        << c.label;
    EXPECT_EQ(namesIn(byCtrlS.path()), std::vector<std::string>{"CHART.PIC"}) << c.label;
    EXPECT_EQ(
        testing::describeDifference(ScreenPicture(a.dump).screen(), ScreenPicture(b.dump).screen()),
        "identical")
        << c.label;
  }
}

TEST(SaveAgain, WithNoFileYetAsksTheNameAsSaveDoes) {
  TemporaryDirectory bySave;
  TemporaryDirectory byCtrlS;
  const KorvikRun asked =
      runKorvik(drawChart(Script()).type("<SAVE>").keys(), RunOptions{.directory = byCtrlS.path()});
  EXPECT_EQ(ScreenPicture(asked.dump).textAt(12, 31, 10), "FILE NAME:");
  EXPECT_FALSE(asked.hasTrace("save CHART.PIC"));

  const KorvikRun a =
      runKorvik(drawChart(Script()).enterAt(kSaveWord).type("CHART<ENTER>").to(kParking).keys(),
                RunOptions{.directory = bySave.path()});
  const KorvikRun b = runKorvik(drawChart(Script()).type("<SAVE>CHART<ENTER>").to(kParking).keys(),
                                RunOptions{.directory = byCtrlS.path()});
  ASSERT_EQ(b.status, 0) << b.stderrText;
  EXPECT_EQ(testing::readFileBytes(byCtrlS.path() / "CHART.PIC"),
            testing::readFileBytes(bySave.path() / "CHART.PIC"));
  EXPECT_EQ(
      testing::describeDifference(ScreenPicture(a.dump).screen(), ScreenPicture(b.dump).screen()),
      "identical");
}

TEST(SaveAgain, IsNoStepOfTheUndoHistory) {
  TemporaryDirectory bySave;
  TemporaryDirectory byCtrlS;
  const Script named = drawChart(Script()).enterAt(kSaveWord).type("CHART<ENTER>");
  // Undo after the save takes back the TERM, as after SAVE, and puts the
  // arrow back where it stamped it.
  const KorvikRun a =
      runKorvik(stampTerm(named).enterAt(kSaveWord).type("CHART<ENTER><UNDO>").keys(),
                RunOptions{.directory = bySave.path()});
  const KorvikRun b = runKorvik(stampTerm(named).type("<SAVE><UNDO>").keys(),
                                RunOptions{.directory = byCtrlS.path()});
  // The file holds the TERM, the screen after the undo does not.
  const ScreenPicture file(testing::readFileBytes(byCtrlS.path() / "CHART.PIC"));
  EXPECT_GT(file.countSet(440, 110, 528, 140),
            ScreenPicture(b.dump).countSet(440, 110, 528, 140) + 50);
  EXPECT_EQ(testing::readFileBytes(byCtrlS.path() / "CHART.PIC"),
            testing::readFileBytes(bySave.path() / "CHART.PIC"));
  EXPECT_EQ(
      testing::describeDifference(ScreenPicture(a.dump).screen(), ScreenPicture(b.dump).screen()),
      "identical");
}

TEST(SaveAgain, AReadOnlyFileIsReportedAndKept) {
  const std::vector<std::uint8_t> chart = savedChart();
  TemporaryDirectory pictures;
  const fs::path file = pictures.path() / "my chart.pic";
  testing::writeFileBytes(file, chart);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const KorvikRun run =
      runKorvik(stampTerm(Script()).type("<SAVE>").keys(),
                RunOptions{.directory = pictures.path(), .arguments = {file.string()}});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.hasTrace("error 70"));
  EXPECT_EQ(ScreenPicture(run.dump).textAt(12, 31, 18), "DISK WRITE PROTECT");
  EXPECT_EQ(testing::readFileBytes(file), chart);
  EXPECT_EQ(namesIn(pictures.path()), std::vector<std::string>{"my chart.pic"});
}

TEST(SaveAgain, InAnEntryFieldIsACharacterLikeAnyOther) {
  TemporaryDirectory directory;
  Script script;
  script.enterAt(kSaveWord).type("CHART<ENTER>");
  script.enterAt(kTextWord).type("x").enterAt(208, 84).type("A<SAVE>B<ENTER>").to(kParking);
  const KorvikRun ctrlS = runKorvik(script.keys(), RunOptions{.directory = directory.path()});
  EXPECT_EQ(ctrlS.countTrace("save CHART.PIC"), 1);
  // The label holds the three characters, the middle one code 19.
  const ScreenPicture screen(ctrlS.dump);
  EXPECT_EQ(screen.textAt(11, 27, 1), "A");
  EXPECT_TRUE(screen.cellShows(11, 28, 19));
  EXPECT_EQ(screen.textAt(11, 29, 1), "B");
}

}  // namespace
}  // namespace korvik::e2e
