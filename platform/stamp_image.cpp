// Capture and stamp work a row at a time on whole words: a captured row is the
// screen row shifted so that its first pixel lands in the most significant
// bit; stamping shifts it back. Bits past the image's width are 0, so the
// exclusive-or leaves the neighbours that share the first and last bytes alone.

#include "platform/stamp_image.h"

#include <algorithm>
#include <cstring>

#include "platform/service_error.h"

namespace korvik {
namespace {

// Up to eight bytes as a big-endian word: the first byte in the top bits.
std::uint64_t loadBytes(const std::uint8_t* bytes, int count) {
  std::uint64_t word = 0;
  if (count >= 8) {
    std::memcpy(&word, bytes, 8);
    return __builtin_bswap64(word);
  }
  for (int i = 0; i < count; ++i) word |= std::uint64_t{bytes[i]} << (56 - 8 * i);
  return word;
}

// Exclusive-or of the top `count` bytes of a big-endian word into memory.
void xorBytes(std::uint8_t* bytes, std::uint64_t word, int count) {
  if (count >= 8) {
    std::uint64_t value;
    std::memcpy(&value, bytes, 8);
    value ^= __builtin_bswap64(word);
    std::memcpy(bytes, &value, 8);
    return;
  }
  for (int i = 0; i < count; ++i) bytes[i] ^= static_cast<std::uint8_t>(word >> (56 - 8 * i));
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
    raiseServiceError(error::InvalidArgument);
  }
  store.width = static_cast<std::uint16_t>(width);
  store.height = static_cast<std::uint16_t>(height);
  const int rowBytes = store.rowBytes();
  store.pixels.resize(static_cast<std::size_t>(rowBytes) * height);
  const int shift = left & 7;
  const int firstByte = left >> 3;
  std::uint8_t* target = store.pixels.data();
  if (shift == 0 && rowBytes == kRowBytes) {
    // Whole rows: a fixed-size copy each.
    for (int y = 0; y < height; ++y, target += kRowBytes) {
      std::memcpy(target, screen.row(top + y), kRowBytes);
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
    raiseServiceError(error::InvalidArgument);
  }
  const int rowBytes = image.rowBytes();
  const int shift = x & 7;
  const int firstByte = x >> 3;
  // Screen bytes the image touches in each row; the image fits, so they all
  // lie within the row.
  const int touched = ((x + image.width - 1) >> 3) - firstByte + 1;
  const std::uint8_t* source = image.pixels.data();
  const std::uint8_t* const sourceEnd = source + image.pixels.size();
  for (int row = 0; row < image.height; ++row, source += rowBytes) {
    std::uint8_t* target = screen.row(y + row) + firstByte;
    // Seven image bytes at a time: shifted right by up to seven bits they
    // still fit in one word. Reading or writing a whole word is done where
    // the memory is there; the bytes past the seven are masked off or 0.
    for (int done = 0; done < rowBytes; done += 7) {
      const int count = std::min(7, rowBytes - done);
      const std::uint64_t keep = ~std::uint64_t{0} << (64 - 8 * count);
      const std::uint64_t word =
          (source + done + 8 <= sourceEnd ? loadBytes(source + done, 8) & keep
                                          : loadBytes(source + done, count)) >>
          shift;
      const int reach = std::min(count + 1, touched - done);
      xorBytes(target + done, word, firstByte + done + 8 <= kRowBytes ? 8 : reach);
    }
  }
}

}  // namespace korvik
