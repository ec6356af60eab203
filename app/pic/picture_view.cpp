#include "app/pic/picture_view.h"

#include <algorithm>

namespace korvik::pic {
namespace {

struct ImageSize {
  int width;
  int height;
};

int roundedShare(long long numerator, long long denominator) {
  return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

ImageSize imageSize(const ViewArea& area, const ViewOptions& options) {
  if (options.scale) return {area.width() * *options.scale, 2 * kScreenHeight * *options.scale};
  // The shown part at one image pixel per column is width x 480; the longer
  // side becomes `size`.
  const int longer = std::max(area.width(), kAspectHeight);
  const int size = options.size.value_or(longer);
  return {std::max(1, roundedShare(static_cast<long long>(area.width()) * size, longer)),
          std::max(1, roundedShare(static_cast<long long>(kAspectHeight) * size, longer))};
}

}  // namespace

ViewArea viewArea(const ViewOptions& options) {
  return {options.strip ? 0 : kStripColumns};
}

GreyImage renderView(const GraphicsScreen& screen, const ViewOptions& options) {
  const ViewArea area = viewArea(options);
  const ImageSize size = imageSize(area, options);
  GreyImage image{size.width, size.height, {}};
  image.pixels.resize(static_cast<std::size_t>(size.width) * size.height);
  for (int y = 0; y < size.height; ++y) {
    // The screen row under the centre of the image row.
    const int row = static_cast<int>((2LL * y + 1) * kScreenHeight / (2LL * size.height));
    for (int x = 0; x < size.width; ++x) {
      const int column =
          area.firstColumn + static_cast<int>((2LL * x + 1) * area.width() / (2LL * size.width));
      image.pixels[static_cast<std::size_t>(y) * size.width + x] =
          whiteInView(screen, column, row, options) ? 1 : 0;
    }
  }
  return image;
}

}  // namespace korvik::pic
