#include "app/pic/png_output.h"

#include "host/output/png_encoding.h"

namespace korvik::pic {

std::vector<std::uint8_t> encodePng(const GreyImage& image, std::string& problem) {
  // One bit a pixel, the leftmost in the most significant bit, as PNG packs
  // one-bit greyscale.
  const std::size_t rowBytes = (static_cast<std::size_t>(image.width) + 7) / 8;
  std::vector<std::uint8_t> packed(rowBytes * image.height, 0);
  std::vector<const std::uint8_t*> rows(image.height);
  for (int y = 0; y < image.height; ++y) {
    std::uint8_t* row = packed.data() + rowBytes * y;
    rows[y] = row;
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y) != 0) row[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
    }
  }
  auto png = korvik::encodePng(image.width, image.height, PngPixels::Grey1, rows);
  if (!png) {
    problem = "the PNG could not be made";
    return {};
  }
  return std::move(*png);
}

}  // namespace korvik::pic
