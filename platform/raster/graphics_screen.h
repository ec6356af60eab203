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
  void setPixel(int x, int y, Colour colour) { paintByte(y, x >> 3, pixelBit(x), colour); }

  // The bit of pixel x within its byte.
  static constexpr std::uint8_t pixelBit(int x) {
    return static_cast<std::uint8_t>(0x80 >> (x & 7));
  }
  // Gives the pixels of byte `column` (0..79) of row y that `mask` names the
  // colour and leaves the byte's other pixels as they are. Without a branch
  // on the colour, so that a drawing loop need not carry one.
  void paintByte(int y, int column, std::uint8_t mask, Colour colour) {
    const auto fill = static_cast<std::uint8_t>(colour == Colour::Foreground ? 0xFF : 0x00);
    std::uint8_t& byte = row(y)[column];
    byte = static_cast<std::uint8_t>((byte & ~mask) | (fill & mask));
  }

  // Sets all 16,384 bytes to 0, the two tails included.
  void clear() { buffer.fill(0); }
};

}  // namespace korvik
