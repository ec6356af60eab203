// What from-png makes of a PNG: black and white at the image's own depth and
// in its own palette, anything else refused with the reason; a file whose
// chunks declare more than it holds is refused before anything is read.

#include "app/pic/png_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/png_chunks.h"

namespace korvik::pic {
namespace {

using testing::pngChunk;
using testing::pngFile;
using testing::pngHeader;
using testing::pngImage;

constexpr int kGrey = 0;
constexpr int kRgb = 2;
constexpr int kPalette = 3;
constexpr int kGreyAlpha = 4;

// Rows of `rowBytes` bytes, each after filter byte 0, the bytes given by
// `byte(x, y)`.
std::vector<std::uint8_t> rows(int height, int rowBytes,
                               const std::function<std::uint8_t(int, int)>& byte) {
  std::vector<std::uint8_t> data;
  for (int y = 0; y < height; ++y) {
    data.push_back(0);
    for (int x = 0; x < rowBytes; ++x) data.push_back(byte(x, y));
  }
  return data;
}

// 16-bit samples, most significant byte first: every sample `value`.
std::vector<std::uint8_t> rows16(int samplesPerPixel, unsigned value) {
  return rows(200, 640 * samplesPerPixel * 2, [value](int x, int) {
    return static_cast<std::uint8_t>(x % 2 == 0 ? value >> 8 : value);
  });
}

struct RefusalCase {
  const char* name;
  std::vector<std::uint8_t> file;
  std::string words;
};

TEST(PngInput, ColoursAreCheckedAtTheImagesOwnDepthAndInItsOwnPalette) {
  const std::vector<std::uint8_t> blackAndWhite = {0, 0, 0, 255, 255, 255};
  const RefusalCase cases[] = {
      {"16-bit grey just above black", pngImage(640, 200, 16, kGrey, rows16(1, 0x00FF)),
       "the pixel at x 0, y 0 is #00FF00FF00FF (16 bits a sample)"},
      {"16-bit grey just below white", pngImage(640, 200, 16, kGrey, rows16(1, 0xFFFE)),
       "is #FFFEFFFEFFFE"},
      {"16-bit colour just above black", pngImage(640, 200, 16, kRgb, rows16(3, 0x0001)),
       "is #000100010001"},
      {"16-bit alpha just under opaque",
       pngImage(640, 200, 16, kGreyAlpha,
                rows(200, 640 * 4, [](int x, int) { return x % 4 == 3 ? 0xFE : 0xFF; })),
       "is #FFFFFFFFFFFF with alpha 65534"},
      {"1-bit index past a palette of one colour",
       pngImage(640, 200, 1, kPalette, rows(200, 80, [](int, int) { return 0xFF; }),
                {pngChunk("PLTE", {0, 0, 0})}),
       "the pixel at x 0, y 0 is palette index 1, past the end of its palette of 1 colours"},
      {"8-bit index past a palette of two colours",
       pngImage(640, 200, 8, kPalette,
                rows(200, 640, [](int x, int y) { return x == 7 && y == 3 ? 200 : 1; }),
                {pngChunk("PLTE", blackAndWhite)}),
       "the pixel at x 7, y 3 is palette index 200, past the end of its palette of 2 colours"},
      {"a palette colour made transparent",
       pngImage(640, 200, 8, kPalette, rows(200, 640, [](int, int) { return 1; }),
                {pngChunk("PLTE", blackAndWhite), pngChunk("tRNS", {255, 0})}),
       "is #FFFFFF with alpha 0"},
  };
  for (const RefusalCase& c : cases) {
    const PngPicture picture = decodePngPicture(c.file, false);
    EXPECT_NE(picture.refusal.find(c.words), std::string::npos)
        << c.name << ": " << picture.refusal;
    EXPECT_NE(picture.refusal.find("accepted: 640 x 200"), std::string::npos) << c.name;
  }
}

TEST(PngInput, BlackAndWhiteAreTakenAtAnyDepth) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
  } cases[] = {
      // Lit: x a multiple of 3 in rows whose number is even.
      {"16-bit grey",
       pngImage(640, 200, 16, kGrey,
                rows(200, 1280,
                     [](int x, int y) { return (x / 2) % 3 == 0 && y % 2 == 0 ? 0xFF : 0x00; }))},
      {"1-bit palette, white first",
       pngImage(640, 200, 1, kPalette,
                rows(200, 80,
                     [](int x, int y) {
                       std::uint8_t byte = 0;
                       for (int bit = 0; bit < 8; ++bit) {
                         const bool lit = (8 * x + bit) % 3 == 0 && y % 2 == 0;
                         byte = static_cast<std::uint8_t>(byte << 1 | (lit ? 0 : 1));
                       }
                       return byte;
                     }),
                {pngChunk("PLTE", {255, 255, 255, 0, 0, 0})})},
      {"16-bit colour, rows in pairs",
       pngImage(
           640, 400, 16, kRgb,
           rows(400, 640 * 6,
                [](int x, int y) { return (x / 6) % 3 == 0 && (y / 2) % 2 == 0 ? 0xFF : 0x00; }))},
  };
  for (const Case& c : cases) {
    const PngPicture picture = decodePngPicture(c.file, false);
    ASSERT_TRUE(picture.ok()) << c.name << ": " << picture.refusal;
    int wrong = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (picture.screen.pixel(x, y) != (x % 3 == 0 && y % 2 == 0)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << c.name;
    // Black on white: the same file gives the other pixels.
    const PngPicture paper = decodePngPicture(c.file, true);
    ASSERT_TRUE(paper.ok()) << c.name;
    EXPECT_NE(paper.screen.pixel(0, 0), picture.screen.pixel(0, 0)) << c.name;
  }
}

TEST(PngInput, AChunkLongerThanTheFileIsRefusedBeforeItIsRead) {
  // The header of a 640 x 200 grey image, then a chunk that declares
  // 2,147,483,647 bytes and holds three: 44 bytes in all.
  for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "IDAT"}) {
    std::vector<std::uint8_t> file = pngFile({pngChunk("IHDR", pngHeader(640, 200, 8, kGrey))});
    file.insert(file.end(), {0x7F, 0xFF, 0xFF, 0xFF});
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), {'a', 'b', 'c'});
    ASSERT_EQ(file.size(), 44u);
    const PngPicture picture = decodePngPicture(file, false);
    EXPECT_NE(picture.refusal.find(std::string("damaged PNG file: its ") + type +
                                   " chunk declares 2147483647 bytes"),
              std::string::npos)
        << picture.refusal;
  }
}

TEST(PngInput, MetadataOfAnySizeThatFitsThePictureIsPassedOver) {
  // Text and unknown chunks, large and many, around a good picture.
  std::vector<std::uint8_t> text(300 * 1024, 'x');
  text[7] = 0;  // keyword "Comment"-like, then the text
  std::vector<std::vector<std::uint8_t>> between;
  for (int i = 0; i < 50; ++i) between.push_back(pngChunk("tEXt", text));
  between.push_back(pngChunk("vpAg", std::vector<std::uint8_t>(1000, 1)));
  const std::vector<std::uint8_t> file =
      pngImage(640, 200, 1, kGrey, rows(200, 80, [](int, int) { return 0x80; }), between);
  const PngPicture picture = decodePngPicture(file, false);
  ASSERT_TRUE(picture.ok()) << picture.refusal;
  EXPECT_TRUE(picture.screen.pixel(8, 199));
  EXPECT_FALSE(picture.screen.pixel(9, 199));
}

}  // namespace
}  // namespace korvik::pic
