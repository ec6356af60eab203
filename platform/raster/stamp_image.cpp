// Capture and stamp work a row at a time on whole words: a captured row is the
// screen row shifted so that its first pixel lands in the most significant
// bit; stamping shifts it back. Bits past the image's width are 0, so the
// exclusive-or leaves the neighbours that share the first and last bytes alone.

#include "platform/raster/stamp_image.h"

#include <algorithm>
#include <cstring>

#include "platform/raster/service_error.h"

namespace korvik {
namespace {

using Wide = unsigned __int128;

// Up to sixteen bytes as a big-endian 128-bit value: the first byte on top.
// All sixteen are read when the memory is there; the bytes past `count` are
// then masked off.
Wide loadWide(const std::uint8_t* bytes, int count, bool sixteenReadable) {
  if (sixteenReadable) {
    std::uint64_t high, low;
    std::memcpy(&high, bytes, 8);
    std::memcpy(&low, bytes + 8, 8);
    const Wide value = (Wide{__builtin_bswap64(high)} << 64) | __builtin_bswap64(low);
    return count >= 16 ? value : value & ~(~Wide{0} >> (8 * count));
  }
  Wide value = 0;
  for (int i = 0; i < count; ++i) value |= Wide{bytes[i]} << (120 - 8 * i);
  return value;
}

// Exclusive-or of the top `count` bytes of a big-endian 128-bit value.
void xorWide(std::uint8_t* bytes, Wide value, int count) {
  if (count == 16) {
    std::uint64_t high, low;
    std::memcpy(&high, bytes, 8);
    std::memcpy(&low, bytes + 8, 8);
    high ^= __builtin_bswap64(static_cast<std::uint64_t>(value >> 64));
    low ^= __builtin_bswap64(static_cast<std::uint64_t>(value));
    std::memcpy(bytes, &high, 8);
    std::memcpy(bytes + 8, &low, 8);
    return;
  }
  for (int i = 0; i < count; ++i) bytes[i] ^= static_cast<std::uint8_t>(value >> (120 - 8 * i));
}

}  // namespace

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

void stampImage(GraphicsScreen& screen, int x, int y, const StampImage& image) {
  if (image.width == 0 || image.height == 0 || !GraphicsScreen::onScreen(x, y) ||
      !GraphicsScreen::onScreen(x + image.width - 1, y + image.height - 1)) {
    throw ServiceError(error::InvalidArgument);
  }
  const int rowBytes = image.rowBytes();
  const int shift = x & 7;
  const int firstByte = x >> 3;
  // Screen bytes the image touches in each row; the image fits, so they all
  // lie within the row.
  const int touched = ((x + image.width - 1) >> 3) - firstByte + 1;
  const std::uint8_t* source = image.pixels.data();
  const std::uint8_t* const sourceEnd = source + image.pixels.size();
  int row = 0;
  if (rowBytes <= 15 && firstByte + 16 <= kRowBytes) {
    // Narrow images (every symbol, the arrow, the grid lines): each row is
    // two big-endian words, masked to the image's bytes and shifted as a pair.
    const int keptBits = 8 * rowBytes;
    const std::uint64_t keepHigh =
        keptBits >= 64 ? ~std::uint64_t{0} : ~(~std::uint64_t{0} >> keptBits);
    const std::uint64_t keepLow = keptBits <= 64 ? 0 : ~(~std::uint64_t{0} >> (keptBits - 64));
    // Taken by value: the stores through byte pointers could otherwise alias
    // them and make the compiler read them again for every row.
    auto stampRow = [shift, keepHigh, keepLow](const std::uint8_t* sixteen, std::uint8_t* target) {
      std::uint64_t high, low;
      std::memcpy(&high, sixteen, 8);
      std::memcpy(&low, sixteen + 8, 8);
      high = __builtin_bswap64(high) & keepHigh;
      low = __builtin_bswap64(low) & keepLow;
      // Shifting by 1 and then by 63 - shift spills the low bits of the high
      // word into the low one, also when the shift is 0.
      const std::uint64_t shiftedLow = (low >> shift) | ((high << 1) << (63 - shift));
      const std::uint64_t shiftedHigh = high >> shift;
      std::uint64_t word;
      std::memcpy(&word, target, 8);
      word ^= __builtin_bswap64(shiftedHigh);
      std::memcpy(target, &word, 8);
      std::memcpy(&word, target + 8, 8);
      word ^= __builtin_bswap64(shiftedLow);
      std::memcpy(target + 8, &word, 8);
    };
    // The rows whose sixteen bytes can be read in place: all but the last
    // one or two. They go a bank at a time, the rows of the even bank and
    // then those of the odd one: neighbouring rows lie 8192 bytes apart, and
    // writing one row while reading the next at that distance makes the
    // processor wait on a false dependency between the two addresses.
    int readable = image.height;
    while (readable > 0 && (readable - 1) * rowBytes + 16 > static_cast<int>(image.pixels.size())) {
      --readable;
    }
    for (int parity = 0; parity < 2 && parity < readable; ++parity) {
      const std::uint8_t* from = source + parity * rowBytes;
      std::uint8_t* target = screen.row(y + parity) + firstByte;
      for (int r = parity; r < readable; r += 2, from += 2 * rowBytes) {
        stampRow(from, target);
        // The next row of this bank: 80 bytes on.
        target += kRowBytes;
      }
    }
    row = readable;
    source += static_cast<std::ptrdiff_t>(readable) * rowBytes;
    // The last rows end too near the image's end to be read sixteen bytes
    // at a time: they are copied out first.
    for (; row < image.height; ++row, source += rowBytes) {
      std::uint8_t sixteen[16] = {};
      std::memcpy(sixteen, source, static_cast<std::size_t>(rowBytes));
      stampRow(sixteen, screen.row(y + row) + firstByte);
    }
  }
  for (; row < image.height; ++row, source += rowBytes) {
    std::uint8_t* target = screen.row(y + row) + firstByte;
    // Fifteen image bytes at a time: shifted right by up to seven bits they
    // still fit in sixteen. Whole sixteen-byte reads and writes are used where
    // the memory is there; the bytes past the fifteen are masked off or 0.
    for (int done = 0; done < rowBytes; done += 15) {
      const int count = std::min(15, rowBytes - done);
      const Wide value = loadWide(source + done, count, source + done + 16 <= sourceEnd) >> shift;
      const int reach = std::min(count + 1, touched - done);
      xorWide(target + done, value, firstByte + done + 16 <= kRowBytes ? 16 : reach);
    }
  }
}

}  // namespace korvik
