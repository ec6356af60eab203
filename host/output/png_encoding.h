#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace korvik {

// How a PNG's rows are laid out: one bit of grey a pixel (the leftmost in the
// most significant bit), one byte of grey a pixel, or three bytes of red,
// green and blue.
enum class PngPixels { Grey1, Grey8, Rgb8 };

// The bytes of a PNG file of the image, given row by row; nothing when libpng
// refuses.
std::optional<std::vector<std::uint8_t>> encodePng(int width, int height, PngPixels pixels,
                                                   const std::vector<const std::uint8_t*>& rows);

}  // namespace korvik
