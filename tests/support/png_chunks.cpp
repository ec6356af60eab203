/*
 * Builds and patches PNG files byte by byte for tests. pngImage puts a header, any extra chunks,
 * one IDAT of uncompressed zlib data and an IEND after the signature. pngChunk frames each chunk
 * with its big-endian length and a CRC over type and data. recomputePngCrcs rewrites those CRCs in
 * a file whose bytes were changed, so that a decoder under test gets past its check.
 */
#include "support/png_chunks.h"

#include <algorithm>
#include <array>

namespace korvik::testing {
namespace {

constexpr std::size_t kSignatureBytes = 8;
constexpr std::uint8_t kSignature[kSignatureBytes] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Big-endian, most significant byte first, as PNG stores lengths and sizes.
void append32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

std::uint32_t get32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
         static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

// The byte-wise CRC-32 table that PNG uses, built by pngCrc once, on its first call.
std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

}  // namespace

std::uint32_t pngCrc(const std::uint8_t* bytes, std::size_t count) {
  static const std::array<std::uint32_t, 256> table = crcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < count; ++i) c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> pngChunk(std::string_view type, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> chunk;
  append32(chunk, static_cast<std::uint32_t>(data.size()));
  chunk.insert(chunk.end(), type.begin(), type.end());
  chunk.insert(chunk.end(), data.begin(), data.end());
  // The CRC covers the type and data but not the length, hence the skip of the first four bytes.
  append32(chunk, pngCrc(chunk.data() + 4, chunk.size() - 4));
  return chunk;
}

std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> stream = {0x78, 0x01};
  std::size_t done = 0;
  // A do-while, so empty input still gives one empty last block.
  do {
    // A stored block holds at most 65535 bytes, so 70000 bytes become a block of 65535 and a last
    // block of 4465.
    const std::size_t count = std::min<std::size_t>(data.size() - done, 65535);
    const bool last = done + count == data.size();
    stream.push_back(last ? 1 : 0);
    stream.push_back(static_cast<std::uint8_t>(count));
    stream.push_back(static_cast<std::uint8_t>(count >> 8));
    // The length is followed by its ones' complement, each with the low byte first, as deflate
    // stores them.
    stream.push_back(static_cast<std::uint8_t>(~count));
    stream.push_back(static_cast<std::uint8_t>(~count >> 8));
    stream.insert(stream.end(), data.begin() + static_cast<std::ptrdiff_t>(done),
                  data.begin() + static_cast<std::ptrdiff_t>(done + count));
    done += count;
  } while (done < data.size());
  // The Adler-32 checksum of the uncompressed data ends the zlib stream, stored big-endian.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  append32(stream, b << 16 | a);
  return stream;
}

std::vector<std::uint8_t> pngFile(const std::vector<std::vector<std::uint8_t>>& chunks) {
  std::vector<std::uint8_t> file(kSignature, kSignature + kSignatureBytes);
  for (const auto& chunk : chunks) file.insert(file.end(), chunk.begin(), chunk.end());
  return file;
}

std::vector<std::uint8_t> pngHeader(std::uint32_t width, std::uint32_t height, int bitDepth,
                                    int colourType) {
  std::vector<std::uint8_t> data;
  append32(data, width);
  append32(data, height);
  data.push_back(static_cast<std::uint8_t>(bitDepth));
  data.push_back(static_cast<std::uint8_t>(colourType));
  data.insert(data.end(), {0, 0, 0});  // deflate, adaptive filters, not interlaced
  return data;
}

std::vector<std::uint8_t> pngImage(std::uint32_t width, std::uint32_t height, int bitDepth,
                                   int colourType, const std::vector<std::uint8_t>& filteredRows,
                                   const std::vector<std::vector<std::uint8_t>>& between) {
  std::vector<std::vector<std::uint8_t>> chunks = {
      pngChunk("IHDR", pngHeader(width, height, bitDepth, colourType))};
  chunks.insert(chunks.end(), between.begin(), between.end());
  chunks.push_back(pngChunk("IDAT", zlibStored(filteredRows)));
  chunks.push_back(pngChunk("IEND", {}));
  return pngFile(chunks);
}

void recomputePngCrcs(std::vector<std::uint8_t>& file) {
  std::size_t position = kSignatureBytes;
  // A chunk takes at least 12 bytes: its length, type and CRC around its data.
  while (file.size() >= position + 12) {
    const std::uint32_t length = get32(file.data() + position);
    // A length that reaches past the file's end stops the walk, leaving that chunk and any bytes
    // after it as they were.
    if (length > file.size() - position - 12) return;
    const std::size_t end = position + 8 + length;
    put32(file.data() + end, pngCrc(file.data() + position + 4, 4 + length));
    // At position 8, a chunk of length 13 puts its CRC at 8 + 8 + 13 = 29, and the next chunk
    // starts at 33.
    position = end + 4;
  }
}

}  // namespace korvik::testing
