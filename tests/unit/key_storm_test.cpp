// A storm of random keys through whole editor runs, in-process and under the
// sanitizers of the test build, with picture files of every kind at hand:
// nothing may crash, leave the arrow off its bounds, or write a picture that
// does not read back.

#include "support/key_storm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <vector>

#include "editor/editor.h"
#include "editor/main_loop.h"
#include "picture/picture_file.h"
#include "platform/machine/machine.h"
#include "support/korvik_run.h"
#include "support/test_editor.h"

namespace korvik {
namespace {

constexpr int kSessions = 200;
constexpr int kKeysPerSession = 500;

TEST(KeyStorm, AHundredThousandRandomKeysLeaveEverythingSound) {
  testing::TemporaryDirectory directory;
  testing::preparePictureDirectory(directory.path());
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> byte(0, 255);
  int keysTaken = 0, saves = 0, loads = 0, errors = 0, lists = 0;
  for (int session = 0; session < kSessions; ++session) {
    testing::TestEditor<testing::ScriptedHost> rig;
    rig.machine.pictures.directory = directory.path();
    for (int i = 0; i < kKeysPerSession; ++i) {
      rig.host.keys.push_back(testing::stormKey(static_cast<std::uint8_t>(byte(random))));
    }
    try {
      runEditor(rig.editor);
    } catch (const ProgramEnded&) {
      // The keys ran out, or QUIT was answered with Y.
    }
    keysTaken += kKeysPerSession - static_cast<int>(rig.host.keys.size());
    for (const std::string& e : rig.host.events) {
      if (e.rfind("save", 0) == 0) ++saves;
      if (e.rfind("load", 0) == 0) ++loads;
      if (e.rfind("error", 0) == 0) ++errors;
      if (e.rfind("list", 0) == 0) ++lists;
    }
    const Point cursor = rig.editor.state.cursor;
    ASSERT_TRUE(cursor.x >= 4 && cursor.x <= 623 && cursor.y >= 4 && cursor.y <= 191)
        << "session " << session << ": the arrow at " << cursor.x << "," << cursor.y;
  }
  // The storm reached the disk commands and their failures, not only moves.
  EXPECT_GT(keysTaken, kSessions * kKeysPerSession * 9 / 10);
  EXPECT_GT(saves, 0);
  EXPECT_GT(loads, kSessions);  // beyond the side picture of each start-up
  EXPECT_GT(lists, 0);
  EXPECT_GT(errors, 0);
  // Every picture SAVE wrote reads back whole.
  for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
    const std::string name = entry.path().filename().string();
    if (name == "A.PIC" || name == "CUT.PIC" || name == "JUNK.PIC" || name == "EMPTY.PIC" ||
        name == "DIR.PIC") {
      continue;
    }
    const std::vector<std::uint8_t> bytes = testing::readFileBytes(entry.path());
    PictureBuffer screen{};
    EXPECT_EQ(readPictureFile(bytes, screen).outcome, PictureReadOutcome::Ok) << name;
  }
}

}  // namespace
}  // namespace korvik
