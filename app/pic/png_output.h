#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/pic/picture_view.h"

namespace korvik::pic {

// The image as a one-bit greyscale PNG file's bytes; empty with `problem` set
// when libpng refuses.
std::vector<std::uint8_t> encodePng(const GreyImage& image, std::string& problem);

}  // namespace korvik::pic
