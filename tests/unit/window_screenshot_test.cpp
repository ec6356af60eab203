/*
 * Tests F12 screenshots and the text the window shows or prints about them. saveScreenshot writes
 * the frame as a PNG under the first free korvikNNN.png name and reports errors through a string.
 * picturesFolder chooses where screenshots go from the FolderEnvironment given. screenshotNotice
 * shortens the resulting path into an ASCII line. The last test covers consoleTextFor, which turns
 * program output into UTF-8 text with Unix line breaks.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/common/frame_render.h"
#include "host/window/console_io.h"
#include "host/window/pictures_folder.h"
#include "host/window/screenshot.h"
#include "support/korvik_run.h"

namespace korvik {
namespace {

// PNG stores its numbers most significant byte first, so this reads the four bytes starting at
// index at.
std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

TEST(ScreenshotName, HasThreeDigits) {
  EXPECT_EQ(screenshotName(0), "korvik000.png");
  EXPECT_EQ(screenshotName(7), "korvik007.png");
  EXPECT_EQ(screenshotName(123), "korvik123.png");
}

// Numbers 000 and 002 are already taken, so the first save gets 001. The second save skips 002 and
// gets 003.
TEST(ScreenshotDirectory, TakesTheFirstFreeNumber) {
  const testing::TemporaryDirectory temporary;
  const std::filesystem::path& directory = temporary.path();
  const std::vector<std::uint32_t> frame(kFramePixels, 0xFFFFFF);
  std::ofstream(directory / "korvik000.png") << "taken";
  std::ofstream(directory / "korvik002.png") << "taken";
  std::string error;
  const auto first = saveScreenshot(directory, frame, ScaleMode::Aspect43, error);
  ASSERT_TRUE(first.has_value()) << error;
  EXPECT_EQ(first->filename(), "korvik001.png");
  const auto second = saveScreenshot(directory, frame, ScaleMode::Aspect43, error);
  ASSERT_TRUE(second.has_value()) << error;
  EXPECT_EQ(second->filename(), "korvik003.png");
  // The files already there are left alone.
  EXPECT_EQ(testing::readFileBytes(directory / "korvik000.png").size(), 5u);
}

TEST(ScreenshotDirectory, WritesAFourToThreePngOfWholeColumns) {
  const testing::TemporaryDirectory directory;
  const std::vector<std::uint32_t> frame(kFramePixels, 0x000000);
  std::string error;
  const auto path = saveScreenshot(directory.path(), frame, ScaleMode::Aspect43, error);
  ASSERT_TRUE(path.has_value()) << error;
  const auto bytes = testing::readFileBytes(*path);
  // A PNG must hold at least 33 bytes: the 8-byte signature plus a complete IHDR chunk of length,
  // type, 13 data bytes and CRC.
  ASSERT_GT(bytes.size(), 33u);
  const std::array<unsigned char, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin()));
  // Bytes 8 to 11 are the IHDR length, so the chunk type sits at 12 to 15, the width at 16 and the
  // height at 20.
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  EXPECT_EQ(bigEndian(bytes, 16), 1280u);
  // 1280 by 960 is a 4:3 image.
  EXPECT_EQ(bigEndian(bytes, 20), 960u);
}

TEST(ScreenshotDirectory, ReportsADirectoryThatIsNotThere) {
  const testing::TemporaryDirectory directory;
  const std::vector<std::uint32_t> frame(kFramePixels, 0);
  std::string error;
  EXPECT_FALSE(
      saveScreenshot(directory.path() / "missing", frame, ScaleMode::Aspect43, error).has_value());
  // The error names the file that could not be written, here the first candidate name in the
  // missing folder.
  EXPECT_NE(error.find("korvik000.png"), std::string::npos) << error;
}

// Where F12 writes: the pictures folder from the environment, else from the
// desktop's user-dirs.dirs, else the home folder, never a folder that is not
// there.
TEST(PicturesFolder, FollowsTheEnvironmentThenUserDirsThenHome) {
  namespace fs = std::filesystem;
  const testing::TemporaryDirectory temporary;
  const fs::path home = temporary.path() / "home";
  const fs::path pictures = home / "Bilder";
  const fs::path elsewhere = temporary.path() / "shots";
  const fs::path config = temporary.path() / "config";
  // These folders exist, so a setting that names one of them can be accepted. The "gone" folder is
  // never created.
  for (const fs::path& folder : {pictures, elsewhere, home / ".config", config}) {
    fs::create_directories(folder);
  }
  std::ofstream(home / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                     << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                     << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << elsewhere.string() << "\"\n";
  const std::string h = home.string();
  const std::string p = pictures.string();
  const std::string e = elsewhere.string();
  const std::string c = config.string();
  const std::string missing = (temporary.path() / "gone").string();
  // Passing the temporary root as the config folder finds no user-dirs.dirs there, so the lookup
  // falls back to home.
  const std::string empty = temporary.path().string();  // holds no user-dirs.dirs

  struct Case {
    const char* label;
    FolderEnvironment environment;
    fs::path expected;
  } cases[] = {
      {"the variable", {e.c_str(), h.c_str(), nullptr}, elsewhere},
      {"user-dirs.dirs in ~/.config, $HOME expanded", {nullptr, h.c_str(), nullptr}, pictures},
      {"a variable naming no folder", {missing.c_str(), h.c_str(), nullptr}, pictures},
      {"a relative variable", {"Bilder", h.c_str(), nullptr}, pictures},
      {"user-dirs.dirs in XDG_CONFIG_HOME", {nullptr, h.c_str(), c.c_str()}, elsewhere},
      {"no user-dirs.dirs: home", {nullptr, h.c_str(), empty.c_str()}, home},
      {"nothing known", {nullptr, nullptr, nullptr}, "."},
  };
  for (const Case& item : cases) {
    EXPECT_EQ(picturesFolder(item.environment), item.expected) << item.label;
  }
  // The folder that user-dirs.dirs names is gone: home.
  fs::remove(pictures);
  // user-dirs.dirs still names Bilder, but the folder no longer exists, so the answer falls back
  // to home.
  EXPECT_EQ(picturesFolder(FolderEnvironment{nullptr, h.c_str(), nullptr}), home);
}

TEST(ScreenshotNotice, SaysWhereInShortAscii) {
  // The home prefix becomes ~, and a trailing slash on home changes nothing. /home/annie is not
  // inside /home/ann because the match must end at a path separator.
  EXPECT_EQ(screenshotNotice("/home/ann/Pictures/korvik000.png", "/home/ann", 76),
            "SCREENSHOT ~/Pictures/korvik000.png");
  EXPECT_EQ(screenshotNotice("/home/ann/Pictures/korvik000.png", "/home/ann/", 76),
            "SCREENSHOT ~/Pictures/korvik000.png");
  EXPECT_EQ(screenshotNotice("/home/annie/korvik001.png", "/home/ann", 76),
            "SCREENSHOT /home/annie/korvik001.png");
  // The two-byte UTF-8 letter becomes a single '?', so the notice stays plain ASCII.
  EXPECT_EQ(screenshotNotice("/home/ann/\xc3\x84rger/korvik002.png", "/home/ann", 76),
            "SCREENSHOT ~/?rger/korvik002.png");
  // With a limit of 30 the notice keeps the end of the path: 11 characters of "SCREENSHOT ", 3
  // dots and the last 16 characters make 30.
  EXPECT_EQ(screenshotNotice("/a/very/long/folder/korvik003.png", nullptr, 30),
            "SCREENSHOT ...er/korvik003.png");
}

TEST(ConsoleText, IsUtf8WithLineBreaks) {
  // Both CR LF and a lone CR become a single LF.
  EXPECT_EQ(consoleTextFor("BYE\r\n"), "BYE\n");
  EXPECT_EQ(consoleTextFor("A\rB\nC"), "A\nB\nC");
  // Code page bytes become their UTF-8 characters, and NUL prints as a space.
  EXPECT_EQ(consoleTextFor("\x01"), "\xE2\x98\xBA");              // smiling face
  EXPECT_EQ(consoleTextFor("\xDB\x82"), "\xE2\x96\x88\xC3\xA9");  // full block, e acute
  EXPECT_EQ(consoleTextFor(std::string_view("\0x", 2)), " x");
}

}  // namespace
}  // namespace korvik
