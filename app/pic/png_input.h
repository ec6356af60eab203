#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/raster/graphics_screen.h"

namespace korvik::pic {

// What from-png makes of a PNG file's bytes: the screen, or the reason it is
// refused (not a PNG, damaged, another size, other colours).
struct PngPicture {
  GraphicsScreen screen;
  std::string refusal;
  bool ok() const { return refusal.empty(); }
};

// A PNG of 640 x 200 pixels, or as to-png writes it by default or with
// --scale 1: 640 wide, or 559 without the strip (which is then dark), by 200,
// 400 or 480 rows, each screen row shown alike by the image rows under whose
// centre it lies. Black and white only. White is a lit pixel; with `paper`,
// black is (black on white, as to-png --paper writes it).
PngPicture decodePngPicture(std::span<const std::uint8_t> fileBytes, bool paper);

// The sizes and colours that are accepted, for messages and --help.
extern const char* const kAcceptedPng;

}  // namespace korvik::pic
