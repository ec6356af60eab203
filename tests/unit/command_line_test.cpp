// The korvik command line: which run it asks for, and the reason it gives
// when the words do not go together.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvik {
namespace {

// Pairs one command line with the exact problem text it must produce, word for word.
struct Refused {
  std::vector<std::string> arguments;
  std::string problem;
};

// Each case must leave commandLine empty and report its own reason. For example, "--headless"
// alone is refused for lacking --keys FILE, while "--keys k" without --headless is refused because
// the headless-only options need it.
TEST(CommandLine, RefusesWithItsReason) {
  const std::vector<Refused> cases = {
      {{"--keys"}, "--keys needs a file"},
      {{"--headless", "--dump"}, "--dump needs a file"},
      {{"--headless", "--keys", "k", "--trace"}, "--trace needs a file"},
      {{"--scale"}, "--scale needs aspect or even"},
      {{"--scale", "wide"}, "--scale takes aspect or even, not wide"},
      {{"--headless"}, "--headless needs --keys FILE"},
      {{"--headless", "--keys", "k", "--mute"}, "window options do not go with --headless"},
      {{"--keys", "k"}, "--keys, --dump, --trace and --no-colour-adapter need --headless"},
      {{"--no-colour-adapter"}, "--keys, --dump, --trace and --no-colour-adapter need --headless"},
      {{"A.PIC", "B.PIC"}, "only one picture file can be opened"},
      {{"--loud"}, "unknown option --loud"},
  };
  for (const Refused& c : cases) {
    const ParsedCommandLine parsed = parseCommandLine(c.arguments);
    // The expected problem is streamed here so that a failed case names itself even when the text
    // differs.
    EXPECT_FALSE(parsed.commandLine.has_value()) << c.problem;
    EXPECT_EQ(parsed.problem, c.problem);
  }
}

TEST(CommandLine, ReadsEachRun) {
  // Every headless option appears at once. The one bare word, even with a space in it, becomes
  // picturePath.
  const ParsedCommandLine headless =
      parseCommandLine({"--headless", "--keys", "k.keys", "--dump", "d.pic", "--trace", "t.txt",
                        "--no-colour-adapter", "my chart.pic"});
  ASSERT_TRUE(headless.commandLine) << headless.problem;
  EXPECT_EQ(headless.commandLine->action, AppAction::RunHeadless);
  EXPECT_EQ(headless.commandLine->headless.keysPath, "k.keys");
  EXPECT_EQ(headless.commandLine->headless.dumpPath, "d.pic");
  EXPECT_EQ(headless.commandLine->headless.tracePath, "t.txt");
  EXPECT_TRUE(headless.commandLine->headless.noColourAdapter);
  EXPECT_EQ(headless.commandLine->picturePath, "my chart.pic");

  // A window run takes "even" as ScaleMode::EvenRows, and --no-visual-bell switches visualBell
  // off.
  const ParsedCommandLine window =
      parseCommandLine({"--scale", "even", "--fullscreen", "--mute", "--no-visual-bell"});
  ASSERT_TRUE(window.commandLine) << window.problem;
  EXPECT_EQ(window.commandLine->action, AppAction::RunWindow);
  EXPECT_EQ(window.commandLine->scale, ScaleMode::EvenRows);
  EXPECT_TRUE(window.commandLine->fullscreen);
  EXPECT_TRUE(window.commandLine->mute);
  EXPECT_FALSE(window.commandLine->visualBell);

  // --help wins over the other words, even over the unknown --loud that is refused on its own
  // above.
  EXPECT_EQ(parseCommandLine({"--mute", "--help", "--loud"}).commandLine->action,
            AppAction::ShowHelp);
  EXPECT_EQ(parseCommandLine({"--version"}).commandLine->action, AppAction::ShowVersion);
}

}  // namespace
}  // namespace korvik
