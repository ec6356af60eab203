#include "host/web/picture_import.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "picture/picture_file.h"

namespace korvik {
namespace {

// A memory-image header asking for `length` data bytes, then `rest` bytes.
std::vector<std::uint8_t> headerThen(std::uint16_t length, std::size_t rest) {
  std::vector<std::uint8_t> file = {0xFD,
                                    0x00,
                                    0xB8,
                                    0x00,
                                    0x00,
                                    static_cast<std::uint8_t>(length & 0xFF),
                                    static_cast<std::uint8_t>(length >> 8)};
  file.resize(file.size() + rest, 0x55);
  return file;
}

struct CheckCase {
  const char* what;
  std::vector<std::uint8_t> bytes;
  std::uint64_t fileSize;  // 0: the bytes' own size
  ImportVerdict verdict;
};

TEST(PictureImport, ChecksTheBytesAsLoadReadsThem) {
  const std::vector<std::uint8_t> whole = encodePictureFile(PictureBuffer{});
  std::vector<std::uint8_t> text(200, 'x');
  const std::vector<CheckCase> cases = {
      {"a picture file as SAVE writes it", whole, 0, ImportVerdict::Picture},
      {"an empty file", {}, 0, ImportVerdict::NotAPicture},
      {"text named .PIC", text, 0, ImportVerdict::NotAPicture},
      // 7 + 16,384 data bytes need 129 records; 128 records fall short.
      {"a picture cut to 128 records",
       std::vector<std::uint8_t>(whole.begin(), whole.begin() + 16384), 0, ImportVerdict::CutShort},
      // The last record's missing filler reads as zeros, as LOAD reads it.
      {"a picture without its filler",
       std::vector<std::uint8_t>(whole.begin(), whole.begin() + 16392), 0, ImportVerdict::Picture},
      {"a short picture whose header asks for little", headerThen(100, 100), 0,
       ImportVerdict::Picture},
      {"a header asking for more than the file holds", headerThen(500, 100), 0,
       ImportVerdict::CutShort},
      {"the largest file taken in", whole, kLargestImport, ImportVerdict::Picture},
      {"a picture header on a 50 MB file", whole, 50'000'000, ImportVerdict::TooLarge},
      {"one byte past the largest", whole, kLargestImport + 1, ImportVerdict::TooLarge},
  };
  for (const CheckCase& c : cases) {
    const std::uint64_t size = c.fileSize != 0 ? c.fileSize : c.bytes.size();
    EXPECT_EQ(checkImport(c.bytes, size), c.verdict) << c.what;
  }
}

TEST(PictureImport, KeepsNamesLoadReachesAndMakesTheOthers) {
  const std::vector<std::string> taken = {"FLOWCHAR.PIC", "flowcha2.pic", "MILK.PIC"};
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"TEA.PIC", "TEA.PIC"},
      {"tea.pic", "tea.pic"},    // LOAD finds names in any case
      {"MILK.PIC", "MILK.PIC"},  // its own name, even when taken: a copy replaces
      {"ABCDEFGH.PIC", "ABCDEFGH.PIC"},
      {"A-B_C.PIC", "A-B_C.PIC"},
      {"flowchart-v2.pic", "FLOWCHA3.PIC"},  // FLOWCHAR and FLOWCHA2 are taken
      {"chart v1.pic", "CHARTV1.PIC"},
      {"ABCDEFGHI.PIC", "ABCDEFGH.PIC"},
      {"ROAD.BMP", "ROAD.PIC"},
      {"notes", "NOTES.PIC"},
      {".pic", "PICTURE.PIC"},
      {"\xC3\xA9t\xC3\xA9.pic", "T.PIC"},  // "été": only the t is a name character
      {"A.B.PIC", "AB.PIC"},
  };
  for (const auto& [given, stored] : cases) {
    EXPECT_EQ(importName(given, taken), stored) << given;
    EXPECT_TRUE(loadableName(importName(given, taken))) << given;
  }
}

TEST(PictureImport, TellsNamesLoadCannotReach) {
  for (const char* name : {"FLOWCHART.PIC", "A B.PIC", "TEA.BMP", "TEA", ".PIC", "TEA.PICS",
                           "T*.PIC", "C:TEA.PIC", "TE.A.PIC"}) {
    EXPECT_FALSE(loadableName(name)) << name;
  }
}

TEST(PictureImport, GivesThePixelsLoadWouldShow) {
  // Pixel (0, 0) is the top bit of byte 0; (9, 1) bit 6 of byte 8193 (the
  // odd rows' bank); (639, 199) the low bit of byte 8192 + 99 * 80 + 79.
  PictureBuffer buffer{};
  buffer[0] = 0x80;
  buffer[8193] = 0x40;
  buffer[8192 + 99 * 80 + 79] = 0x01;
  const std::vector<std::uint8_t> pixels = picturePixels(encodePictureFile(buffer));
  ASSERT_EQ(pixels.size(), 640u * 200u);
  std::vector<std::size_t> lit;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] != 0) lit.push_back(i);
  }
  EXPECT_EQ(lit, (std::vector<std::size_t>{0, 640 + 9, 199 * 640 + 639}));
  EXPECT_TRUE(picturePixels(std::vector<std::uint8_t>(100, 'x')).empty());
}

}  // namespace
}  // namespace korvik
