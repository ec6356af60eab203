#include "app/pic/picture_view.h"

#include <algorithm>
#include <vector>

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

void renderCrisp(const GraphicsScreen& screen, const ViewOptions& options, const ViewArea& area,
                 GreyImage& image) {
  for (int y = 0; y < image.height; ++y) {
    // The screen row under the centre of the image row.
    const int row = static_cast<int>((2LL * y + 1) * kScreenHeight / (2LL * image.height));
    for (int x = 0; x < image.width; ++x) {
      const int column =
          area.firstColumn + static_cast<int>((2LL * x + 1) * area.width() / (2LL * image.width));
      image.pixels[static_cast<std::size_t>(y) * image.width + x] =
          whiteInView(screen, column, row, options) ? kWhite : kBlack;
    }
  }
}

// How much of each source cell (a column or a row) falls into each image
// cell, when `sourceCount` cells are spread over `imageCount`. Counted in
// units of 1 / (sourceCount * imageCount) of the whole, so exact in integers:
// source cell s spans [s * imageCount, (s + 1) * imageCount) and image cell i
// spans [i * sourceCount, (i + 1) * sourceCount).
struct Share {
  int source;
  long long amount;
};
std::vector<std::vector<Share>> sharesOf(int sourceCount, int imageCount) {
  std::vector<std::vector<Share>> shares(imageCount);
  for (int i = 0; i < imageCount; ++i) {
    const long long from = static_cast<long long>(i) * sourceCount;
    const long long to = from + sourceCount;
    for (int s = static_cast<int>(from / imageCount); s < sourceCount; ++s) {
      const long long start = std::max(from, static_cast<long long>(s) * imageCount);
      const long long end = std::min(to, static_cast<long long>(s + 1) * imageCount);
      if (start >= to) break;
      if (end > start) shares[i].push_back({s, end - start});
    }
  }
  return shares;
}

void renderAveraged(const GraphicsScreen& screen, const ViewOptions& options, const ViewArea& area,
                    GreyImage& image) {
  const auto columnShares = sharesOf(area.width(), image.width);
  const auto rowShares = sharesOf(kScreenHeight, image.height);
  // Each image cell covers sourceCount * imageCount units of each axis.
  const long long whole = static_cast<long long>(area.width()) * kScreenHeight;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      long long lit = 0;
      for (const Share& row : rowShares[y]) {
        for (const Share& column : columnShares[x]) {
          if (whiteInView(screen, area.firstColumn + column.source, row.source, options)) {
            lit += row.amount * column.amount;
          }
        }
      }
      image.pixels[static_cast<std::size_t>(y) * image.width + x] =
          static_cast<std::uint8_t>((lit * kWhite + whole / 2) / whole);
    }
  }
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
  if (size.width < area.width()) {
    renderAveraged(screen, options, area, image);
  } else {
    renderCrisp(screen, options, area, image);
  }
  return image;
}

}  // namespace korvik::pic
