// Capture and stamp work a row at a time: a captured row is
// the screen row shifted so that its first pixel lands in the most significant
// bit; stamping shifts it back. Bits past the image's width are 0, so the
// exclusive-or leaves the neighbours that share the first and last bytes alone.

#include "platform/raster/stamp_image.h"

#include <algorithm>
#include <cstring>

#include "platform/raster/byte_words.h"
#include "platform/raster/service_error.h"

namespace korvik {
void captureImage(const GraphicsScreen& screen, int x1, int y1, int x2, int y2,
                  std::size_t capacity, StampImage& store) {
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  const int width = std::abs(x2 - x1) + 1;
  const int height = std::abs(y2 - y1) + 1;
  if (!GraphicsScreen::onScreen(x1, y1) || !GraphicsScreen::onScreen(x2, y2) ||
      StampImage::bytesNeededFor(width, height) > capacity) {
    throw ServiceError(error::InvalidArgument);
  }
  store.width = static_cast<std::uint16_t>(width);
  store.height = static_cast<std::uint16_t>(height);
  const int rowBytes = store.rowBytes();
  store.pixels.resize(static_cast<std::size_t>(rowBytes) * height);
  const int shift = left & 7;
  const int firstByte = left >> 3;
  std::uint8_t* target = store.pixels.data();
  if (shift == 0 && rowBytes == kRowBytes) {
    // Whole rows, a fixed-size copy each, a bank at a time: reading a row
    // 8192 bytes from one just written makes the processor wait on a false
    // dependency between the two addresses.
    for (int parity = 0; parity < 2 && parity < height; ++parity) {
      const std::uint8_t* source = screen.row(top + parity);
      for (int y = parity; y < height; y += 2, source += kRowBytes) {
        std::memcpy(target + static_cast<std::ptrdiff_t>(y) * kRowBytes, source, kRowBytes);
      }
    }
    return;
  }
  const auto lastMask = static_cast<std::uint8_t>(0xFF << ((8 - (width & 7)) & 7));
  // The bytes of a screen row from the rectangle's first byte to the row's end.
  const int available = kRowBytes - firstByte;
  for (int y = 0; y < height; ++y, target += rowBytes) {
    const std::uint8_t* source = screen.row(top + y) + firstByte;
    if (shift == 0) {
      std::memcpy(target, source, rowBytes);
    } else {
      for (int i = 0; i < rowBytes; ++i) {
        const int high = source[i] << shift;
        const int low = i + 1 < available ? source[i + 1] >> (8 - shift) : 0;
        target[i] = static_cast<std::uint8_t>(high | low);
      }
    }
    target[rowBytes - 1] &= lastMask;
  }
}

StampImage captureImage(const GraphicsScreen& screen, int x1, int y1, int x2, int y2,
                        std::size_t capacity) {
  StampImage image;
  captureImage(screen, x1, y1, x2, y2, capacity, image);
  return image;
}

namespace {

// One row of an image up to fifteen bytes wide (every symbol, the arrow, the
// grid lines) as two words, masked to its bytes and shifted as a pair: the
// sixteen bytes from `sixteen` are read, and sixteen target bytes written.
struct NarrowRows {
  int shift;
  std::uint64_t keepHigh, keepLow;

  NarrowRows(int rowBytes, int x) : shift(x & 7) {
    // Wider images never come here; the masks are only kept in range for them.
    const int keptBits = 8 * std::min(rowBytes, 15);
    keepHigh = keptBits >= 64 ? ~std::uint64_t{0} : ~(~std::uint64_t{0} >> keptBits);
    keepLow = keptBits <= 64 ? 0 : ~(~std::uint64_t{0} >> (keptBits - 64));
  }

  void stamp(const std::uint8_t* sixteen, std::uint8_t* target) const {
    const std::uint64_t high = loadWord(sixteen) & keepHigh;
    const std::uint64_t low = loadWord(sixteen + 8) & keepLow;
    // Shifting by 1 and then by 63 - shift spills the low bits of the high
    // word into the low one, also when the shift is 0.
    storeWord(target, loadWord(target) ^ (high >> shift));
    storeWord(target + 8, loadWord(target + 8) ^ ((low >> shift) | ((high << 1) << (63 - shift))));
  }
};

// Any row, a byte at a time: each image byte lands in two screen bytes, its
// high bits shifted right in its own and the bits shifted out in the next.
void stampRowBytes(const std::uint8_t* source, int rowBytes, int shift, bool spills,
                   std::uint8_t* target) {
  unsigned carried = 0;
  for (int i = 0; i < rowBytes; ++i) {
    target[i] ^= static_cast<std::uint8_t>(carried | (source[i] >> shift));
    carried = (source[i] << (8 - shift)) & 0xFF;
  }
  if (spills) target[rowBytes] ^= static_cast<std::uint8_t>(carried);
}

}  // namespace

void stampImage(GraphicsScreen& screen, int x, int y, const StampImage& image) {
  if (image.width == 0 || image.height == 0 || !GraphicsScreen::onScreen(x, y) ||
      !GraphicsScreen::onScreen(x + image.width - 1, y + image.height - 1)) {
    throw ServiceError(error::InvalidArgument);
  }
  const int rowBytes = image.rowBytes();
  const int shift = x & 7;
  const int firstByte = x >> 3;
  // Whether the image's last pixels spill into one more screen byte than the
  // image has bytes; the image fits, so that byte lies within the row.
  const bool spills = ((x + image.width - 1) >> 3) - firstByte + 1 > rowBytes;
  const std::size_t size = image.pixels.size();
  const NarrowRows narrow(rowBytes, x);
  const bool narrowFits = rowBytes <= 15 && firstByte + 16 <= kRowBytes;
  // The rows of one bank go together, the even rows and then the odd ones:
  // neighbouring rows lie 8192 bytes apart, and writing one row while reading
  // the next at that distance makes the processor wait on a false dependency
  // between the two addresses.
  for (int parity = 0; parity < 2 && parity < image.height; ++parity) {
    for (int row = parity; row < image.height; row += 2) {
      const std::size_t start = static_cast<std::size_t>(row) * rowBytes;
      const std::uint8_t* source = image.pixels.data() + start;
      std::uint8_t* target = screen.row(y + row) + firstByte;
      if (!narrowFits) {
        stampRowBytes(source, rowBytes, shift, spills, target);
      } else if (start + 16 <= size) {
        narrow.stamp(source, target);
      } else {
        // The last rows end too near the image's end to be read sixteen
        // bytes at a time.
        std::uint8_t sixteen[16] = {};
        std::copy_n(source, rowBytes, sixteen);
        narrow.stamp(sixteen, target);
      }
    }
  }
}

}  // namespace korvik
