#include "app/pic/png_output.h"

#include <algorithm>

#include "host/output/png_encoding.h"

namespace korvik::pic {
namespace {

bool blackAndWhite(const GreyImage& image) {
  return std::all_of(image.pixels.begin(), image.pixels.end(),
                     [](std::uint8_t level) { return level == kBlack || level == kWhite; });
}

// One bit a pixel, the leftmost in the most significant bit, as PNG packs
// one-bit greyscale.
std::vector<std::uint8_t> packBits(const GreyImage& image, std::size_t rowBytes) {
  std::vector<std::uint8_t> packed(rowBytes * image.height, 0);
  for (int y = 0; y < image.height; ++y) {
    std::uint8_t* row = packed.data() + rowBytes * y;
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y) != kBlack) row[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
    }
  }
  return packed;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const GreyImage& image, std::string& problem) {
  // A crisp image keeps one bit a pixel; a thumbnail's grey levels take a byte.
  const bool oneBit = blackAndWhite(image);
  const std::size_t rowBytes = oneBit ? (static_cast<std::size_t>(image.width) + 7) / 8
                                      : static_cast<std::size_t>(image.width);
  const std::vector<std::uint8_t> packed = oneBit ? packBits(image, rowBytes) : image.pixels;
  std::vector<const std::uint8_t*> rows(image.height);
  for (int y = 0; y < image.height; ++y) rows[y] = packed.data() + rowBytes * y;
  auto png = korvik::encodePng(image.width, image.height,
                               oneBit ? PngPixels::Grey1 : PngPixels::Grey8, rows);
  if (!png) {
    problem = "the PNG could not be made";
    return {};
  }
  return std::move(*png);
}

}  // namespace korvik::pic
