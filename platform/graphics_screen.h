#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace korvik {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 200;
constexpr int kBufferBytes = 16384;
constexpr int kRowBytes = 80;
constexpr int kOddBankOffset = 8192;

enum class Colour { Background = 0, Foreground = 1 };

// The 640 x 200 one-bit raster, kept exactly as the colour adapter's video
// buffer: even rows in the first bank (bytes 0..7999), odd rows in the second
// (bytes 8192..16191), 80 bytes a row, the leftmost pixel of a byte in its most
// significant bit. Bytes 8000..8191 and 16192..16383 belong to no row; nothing
// draws there, but they are part of the buffer and of every picture file.
struct GraphicsScreen {
  std::array<std::uint8_t, kBufferBytes> buffer{};

  static constexpr int rowOffset(int y) { return kOddBankOffset * (y & 1) + kRowBytes * (y >> 1); }
  static constexpr bool onScreen(int x, int y) {
    return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
  }

  std::uint8_t* row(int y) { return buffer.data() + rowOffset(y); }
  const std::uint8_t* row(int y) const { return buffer.data() + rowOffset(y); }

  // Callers keep (x, y) on the screen.
  bool pixel(int x, int y) const { return (row(y)[x >> 3] >> (7 - (x & 7))) & 1; }
  void setPixel(int x, int y, Colour colour) {
    const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
    if (colour == Colour::Foreground) {
      row(y)[x >> 3] |= bit;
    } else {
      row(y)[x >> 3] &= static_cast<std::uint8_t>(~bit);
    }
  }

  // Sets all 16,384 bytes to 0, the two tails included.
  void clear() { buffer.fill(0); }
};

}  // namespace korvik
