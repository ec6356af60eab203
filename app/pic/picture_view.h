#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/raster/graphics_screen.h"

namespace korvik::pic {

// How a picture is to be shown in an image file.
struct ViewOptions {
  // Black on white, for documents and printing; otherwise white on black as
  // on the screen.
  bool paper = false;
  // Keep columns 0 to 80. A saved picture's strip is black, so by default it
  // is left out.
  bool strip = false;
  // Pixel-exact: every pixel `scale` wide and twice that high, which gives
  // the screen's shape. When unset, the picture is shown in the shape a
  // person sees on a 4:3 monitor, its longer side `size` pixels.
  std::optional<int> scale;
  std::optional<int> size;
};

constexpr int kStripColumns = 81;
// On a 4:3 monitor the 200 rows fill the height that 480 square pixels would.
constexpr int kAspectHeight = 480;

// The part of the screen that is shown: columns firstColumn to 639.
struct ViewArea {
  int firstColumn = 0;
  int width() const { return kScreenWidth - firstColumn; }
};
ViewArea viewArea(const ViewOptions& options);

// One byte per pixel, its brightness from 0 (black) to 255 (white), rows top
// to bottom.
struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kWhite = 255;

// The picture as the image file shows it. At its natural size (one image
// column per shown screen column) and above, each output pixel takes the
// colour of the screen pixel under its centre, so edges stay crisp in black
// and white. Smaller (thumbnails), each output pixel is the average of the
// screen area it covers, in grey levels, so that one-pixel outlines stay
// visible instead of falling between the sampled pixels.
GreyImage renderView(const GraphicsScreen& screen, const ViewOptions& options);

// Whether the screen pixel at (x, y) is white in the view.
inline bool whiteInView(const GraphicsScreen& screen, int x, int y, const ViewOptions& options) {
  return screen.pixel(x, y) != options.paper;
}

}  // namespace korvik::pic
