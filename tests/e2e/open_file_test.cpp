// korvik PATH: the picture named on the command line opens after the title
// screen as LOAD would open it, and its directory becomes the one that SAVE,
// LOAD and FILES use.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/editor_script.h"

namespace korvik::e2e {
namespace {

namespace fs = std::filesystem;

// A saved chart: a PROC in the first grid cell and one in the middle.
std::vector<std::uint8_t> savedChart(const fs::path& directory) {
  Script script;
  script.enterAt(kProcCell).enterAt(208, 84).enterAt(320, 84);
  script.enterAt(kSaveWord).type("CHART<ENTER>");
  const KorvikRun run = runKorvik(script.keys(), RunOptions{.directory = directory});
  EXPECT_EQ(run.status, 0) << run.stderrText;
  return testing::readFileBytes(directory / "CHART.PIC");
}

TEST(OpenFile, PictureOpensAsLoadWouldOpenIt) {
  TemporaryDirectory pictures;
  const std::vector<std::uint8_t> chart = savedChart(pictures.path());
  ASSERT_EQ(chart.size(), 16512u);
  // Under a name in another case, in a directory the program does not run in.
  fs::rename(pictures.path() / "CHART.PIC", pictures.path() / "Chart.pic");

  Script loading;
  loading.enterAt(kLoadWord).type("CHART<ENTER>").to(kParking);
  const KorvikRun loaded = runKorvik(loading.keys(), RunOptions{.directory = pictures.path()});

  Script opening;
  opening.to(kParking);
  TemporaryDirectory elsewhere;
  const KorvikRun opened = runKorvik(
      opening.keys(), RunOptions{.directory = elsewhere.path(),
                                 .arguments = {(pictures.path() / "Chart.pic").string()}});
  ASSERT_EQ(opened.status, 0) << opened.stderrText;
  EXPECT_TRUE(opened.hasTrace("load Chart.pic"));
  EXPECT_EQ(opened.countTrace("error 53") + opened.countTrace("error 54"), 0);
  EXPECT_EQ(testing::describeDifference(ScreenPicture(loaded.dump).screen(),
                                        ScreenPicture(opened.dump).screen()),
            "identical");
  // The chart's drawing is on the screen, not an empty area.
  EXPECT_EQ(ScreenPicture(opened.dump).countSet(208, 84, 304, 84), 97);
}

TEST(OpenFile, SaveWritesBesideThePictureWithoutAskingAndFilesListsItsNeighbours) {
  TemporaryDirectory pictures;
  const std::vector<std::uint8_t> chart = savedChart(pictures.path());
  testing::writeFileBytes(pictures.path() / "OTHER.PIC", chart);
  TemporaryDirectory elsewhere;
  const RunOptions options{.directory = elsewhere.path(),
                           .arguments = {(pictures.path() / "chart.PIC").string()}};

  Script script;
  script.enterAt(kFilesWord);
  const KorvikRun listing = runKorvik(script.keys(), options);
  ASSERT_EQ(listing.status, 0) << listing.stderrText;
  EXPECT_EQ(ScreenPicture(listing.dump).textAt(1, 1, 25), "CHART   .PIC OTHER   .PIC");

  // A new symbol, then SAVE under the name opened: no replace question, the
  // file beside the others changes, nothing is written where the program runs.
  script.type("<ENTER>").enterAt(kProcCell).enterAt(432, 124);
  script.enterAt(kSaveWord).type("chart<ENTER>").to(kParking);
  const KorvikRun saved = runKorvik(script.keys(), options);
  ASSERT_EQ(saved.status, 0) << saved.stderrText;
  EXPECT_TRUE(saved.hasTrace("save chart.PIC"));
  const ScreenPicture file(testing::readFileBytes(pictures.path() / "CHART.PIC"));
  EXPECT_EQ(file.countSet(432, 124, 528, 124), 97);
  EXPECT_EQ(file.countSet(208, 84, 304, 84), 97);
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

struct OpenFailure {
  const char* name;
  const char* fileName;
  std::vector<std::uint8_t> content;
  bool fileThere;
  int number;
  const char* message;
};

void PrintTo(const OpenFailure& c, std::ostream* out) {
  *out << c.name;
}

class OpenFailureReported : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(OpenFailureReported, InItsBoxOverTheEmptyWorkScreenThenTheEditorGoesOn) {
  const OpenFailure& c = GetParam();
  TemporaryDirectory pictures;
  if (c.fileThere) testing::writeFileBytes(pictures.path() / c.fileName, c.content);
  // The picture a name cut to eight characters would find.
  savedChart(pictures.path());
  fs::rename(pictures.path() / "CHART.PIC", pictures.path() / "FLOWCHAR.PIC");
  TemporaryDirectory elsewhere;
  const RunOptions options{.directory = elsewhere.path(),
                           .arguments = {(pictures.path() / c.fileName).string()}};

  Script script;
  const KorvikRun report = runKorvik(script.keys(), options);
  ASSERT_EQ(report.status, 0) << report.stderrText;
  EXPECT_TRUE(report.hasTrace("error " + std::to_string(c.number)));
  const ScreenPicture box(report.dump);
  const std::string message = c.message;
  EXPECT_EQ(box.textAt(12, 31, static_cast<int>(message.size())), message);

  // After a key: the empty work screen, as a run without a file shows it,
  // and the editor takes the next command.
  script.type("<ENTER>");
  const KorvikRun after = runKorvik(script.keys(), options);
  const KorvikRun plain = runKorvik(Script().keys(), RunOptions{.directory = elsewhere.path()});
  EXPECT_EQ(testing::describeDifference(ScreenPicture(plain.dump).screen(),
                                        ScreenPicture(after.dump).screen()),
            "identical");
  const KorvikRun next = runKorvik(script.enterAt(kProcCell).enterAt(440, 132).keys(), options);
  EXPECT_EQ(ScreenPicture(next.dump).countSet(432, 124, 528, 124), 97);
}

INSTANTIATE_TEST_SUITE_P(
    Open, OpenFailureReported,
    ::testing::Values(
        OpenFailure{"missing", "NOSUCH.PIC", {}, false, 53, "FILE NOT FOUND"},
        OpenFailure{"not_a_picture", "notes.txt", {'h', 'i', '\n'}, true, 54, "NOT A PICTURE FILE"},
        OpenFailure{"cut_short", "CUT.PIC", cutShortPicture(), true, 62, "PICTURE FILE CUT SHORT"},
        // A longer name is the file of exactly that name, never cut to the
        // eight characters of another file's (FLOWCHAR.PIC).
        OpenFailure{"long_name_missing", "flowchart.pic", {}, false, 53, "FILE NOT FOUND"},
        OpenFailure{"long_name_not_a_picture",
                    "my notes.txt",
                    {'h', 'i', '\n'},
                    true,
                    54,
                    "NOT A PICTURE FILE"}),
    [](const ::testing::TestParamInfo<OpenFailure>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvik::e2e
