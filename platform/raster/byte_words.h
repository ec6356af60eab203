#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace korvik {

// Eight bytes of the screen or an image as one word with the first byte on
// top, so that the leftmost pixel is the word's top bit whatever the
// processor's byte order. Both are plain C++ that compilers turn into one
// load or store and a byte swap where the processor needs one; they are
// inline, so that they become that inside the loops that call them.

inline std::uint64_t loadWord(const std::uint8_t* bytes) {
  return std::uint64_t{bytes[0]} << 56 | std::uint64_t{bytes[1]} << 48 |
         std::uint64_t{bytes[2]} << 40 | std::uint64_t{bytes[3]} << 32 |
         std::uint64_t{bytes[4]} << 24 | std::uint64_t{bytes[5]} << 16 |
         std::uint64_t{bytes[6]} << 8 | std::uint64_t{bytes[7]};
}

// Eight single-byte stores side by side are easily made into a slow vector
// store; a word copied whole after its bytes are put in the processor's order
// is not.
inline std::uint64_t inNativeOrder(std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) {
    word = (word & 0x00FF00FF00FF00FFu) << 8 | ((word >> 8) & 0x00FF00FF00FF00FFu);
    word = (word & 0x0000FFFF0000FFFFu) << 16 | ((word >> 16) & 0x0000FFFF0000FFFFu);
    return word << 32 | word >> 32;
  }
  return word;
}

inline void storeWord(std::uint8_t* bytes, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little ||
                std::endian::native == std::endian::big) {
    word = inNativeOrder(word);
    std::memcpy(bytes, &word, sizeof word);
  } else {
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(word >> (56 - 8 * i));
  }
}

}  // namespace korvik
