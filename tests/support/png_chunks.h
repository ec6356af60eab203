#pragma once

// PNG files made chunk by chunk, for tests that need kinds of PNG no encoder
// writes: any depth and colour type, palettes shorter than their indices,
// chunks that declare more than the file holds.

#include <cstdint>
#include <string_view>
#include <vector>

namespace korvik::testing {

// The CRC-32 that closes a chunk, over its type and data.
std::uint32_t pngCrc(const std::uint8_t* bytes, std::size_t count);

// One chunk: length, type, data, check value.
std::vector<std::uint8_t> pngChunk(std::string_view type, const std::vector<std::uint8_t>& data);

// A zlib stream holding `data` uncompressed (stored blocks), as IDAT takes it.
std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& data);

// The PNG signature followed by the chunks.
std::vector<std::uint8_t> pngFile(const std::vector<std::vector<std::uint8_t>>& chunks);

// The data of an IHDR chunk (not interlaced).
std::vector<std::uint8_t> pngHeader(std::uint32_t width, std::uint32_t height, int bitDepth,
                                    int colourType);

// A whole PNG: the header, `between` (PLTE, tRNS, ...), the rows (each with
// its filter byte first) as one IDAT, and IEND.
std::vector<std::uint8_t> pngImage(std::uint32_t width, std::uint32_t height, int bitDepth,
                                   int colourType, const std::vector<std::uint8_t>& filteredRows,
                                   const std::vector<std::vector<std::uint8_t>>& between = {});

// Sets the check value of every whole chunk after the signature to what its
// type and data make, so that a changed file still passes the CRC checks.
void recomputePngCrcs(std::vector<std::uint8_t>& file);

}  // namespace korvik::testing
