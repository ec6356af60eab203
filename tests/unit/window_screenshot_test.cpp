#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/common/frame_render.h"
#include "host/window/console_io.h"
#include "host/window/screenshot.h"
#include "support/korvik_run.h"

namespace korvik {
namespace {

std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

TEST(ScreenshotName, HasThreeDigits) {
  EXPECT_EQ(screenshotName(0), "korvik000.png");
  EXPECT_EQ(screenshotName(7), "korvik007.png");
  EXPECT_EQ(screenshotName(123), "korvik123.png");
}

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
  ASSERT_GT(bytes.size(), 33u);
  const std::array<unsigned char, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin()));
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  EXPECT_EQ(bigEndian(bytes, 16), 1280u);
  EXPECT_EQ(bigEndian(bytes, 20), 960u);
}

TEST(ScreenshotDirectory, ReportsADirectoryThatIsNotThere) {
  const testing::TemporaryDirectory directory;
  const std::vector<std::uint32_t> frame(kFramePixels, 0);
  std::string error;
  EXPECT_FALSE(
      saveScreenshot(directory.path() / "missing", frame, ScaleMode::Aspect43, error).has_value());
  EXPECT_NE(error.find("korvik000.png"), std::string::npos) << error;
}

TEST(ConsoleText, IsUtf8WithLineBreaks) {
  EXPECT_EQ(consoleTextFor("BYE\r\n"), "BYE\n");
  EXPECT_EQ(consoleTextFor("A\rB\nC"), "A\nB\nC");
  EXPECT_EQ(consoleTextFor("\x01"), "\xE2\x98\xBA");              // smiling face
  EXPECT_EQ(consoleTextFor("\xDB\x82"), "\xE2\x96\x88\xC3\xA9");  // full block, e acute
  EXPECT_EQ(consoleTextFor(std::string_view("\0x", 2)), " x");
}

}  // namespace
}  // namespace korvik
