// How a headless run ends: whichever way the program stops, the runner writes
// the dump of the screen it left and exits with the program's status; and
// endProgram's closing newline moves the text position like any other.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "host/headless/headless_runner.h"
#include "platform/machine/machine.h"
#include "platform/machine/program_end.h"
#include "platform/machine/screen_services.h"
#include "platform/machine/text_services.h"
#include "support/korvik_run.h"

namespace korvik {
namespace {

struct EndCase {
  std::string name;
  std::function<void(Machine&)> program;
  int status;
  // Something the dump holds; for a graphics screen, its size.
  std::string dumpHolds;
  std::size_t dumpBytes;
};

void PrintTo(const EndCase& c, std::ostream* out) {
  *out << c.name;
}

void printHiAndReturn(Machine& machine) {
  setTextMode80(machine);
  printText(machine, "HI");
}

void failWithNothingToHandleIt(Machine& machine) {
  setGraphicsMode(machine);
  // A stamp reaching past the right edge: error 5, caught by nobody.
  stampImage(machine, 639, 0, captureImage(machine, 0, 0, 7, 7, 100));
}

void quitFromAFreshTextScreen(Machine& machine) {
  setTextMode80(machine);
  endProgram(machine, ExitStatus::Success);
}

void endAfterAFullLine(Machine& machine) {
  setTextMode80(machine);
  printText(machine, "A", LineEnd::Newline);
  endProgram(machine, ExitStatus::Failure);
}

class HeadlessRunEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(HeadlessRunEnd, WritesTheDumpAndExitsWithTheProgramsStatus) {
  const EndCase& c = GetParam();
  testing::TemporaryDirectory directory;
  const auto keys = directory.path() / "keys";
  std::ofstream(keys) << "";
  HeadlessOptions options;
  options.keysPath = keys.string();
  options.dumpPath = (directory.path() / "dump").string();
  EXPECT_EQ(runHeadless(options, c.program), c.status);
  const auto bytes = testing::readFileBytes(options.dumpPath);
  if (c.dumpBytes != 0) {
    EXPECT_EQ(bytes.size(), c.dumpBytes);
  } else {
    const std::string json(bytes.begin(), bytes.end());
    EXPECT_NE(json.find(c.dumpHolds), std::string::npos) << json.substr(0, 120);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HeadlessRunEnd,
    ::testing::Values(
        EndCase{"ProgramReturns", printHiAndReturn, 0, "\"HI ", 0},
        EndCase{"UnhandledServiceError", failWithNothingToHandleIt, 1, "", 16512},
        // setTextMode80 leaves row 1, column 1; the newline goes to row 2.
        EndCase{"EndProgramNewline", quitFromAFreshTextScreen, 0, "\"cursor\": [2, 1]", 0},
        // "A" and its newline reach row 2; endProgram's newline row 3.
        EndCase{"EndProgramAfterALine", endAfterAFullLine, 1, "\"cursor\": [3, 1]", 0}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

}  // namespace
}  // namespace korvik
