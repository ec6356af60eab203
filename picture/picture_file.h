#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace korvik {

// A saved screen: a 7-byte memory-image header, the adapter's 16,384-byte
// video buffer, an end-of-file mark, and filler up to the end of the last
// 128-byte record.
constexpr std::size_t kPictureDataBytes = 16384;
constexpr std::size_t kPictureHeaderBytes = 7;
constexpr std::size_t kPictureRecordBytes = 128;
constexpr std::size_t kPictureEndMarkOffset = kPictureHeaderBytes + kPictureDataBytes;  // 16391
constexpr std::size_t kPictureFileBytes = 16512;  // 129 records
constexpr std::uint8_t kPictureMarker = 0xFD;
constexpr std::uint8_t kPictureEndMark = 0x1A;
constexpr std::uint16_t kPictureSegment = 0xB800;
constexpr std::uint16_t kPictureOffset = 0;

using PictureBuffer = std::array<std::uint8_t, kPictureDataBytes>;

// The header fields as stored, each 16-bit field low byte first.
struct PictureHeader {
  std::uint8_t marker = 0;
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  std::uint16_t length = 0;
};

enum class PictureReadOutcome {
  Ok,
  NotAPicture,  // error 54: the buffer is untouched
  CutShort,     // error 62: the bytes read so far are in the buffer
};

// The part of the file that made the read fail.
enum class PictureField { None, Marker, Data };

struct PictureReadResult {
  PictureReadOutcome outcome = PictureReadOutcome::Ok;
  PictureField faultyField = PictureField::None;
  PictureHeader header;
  // Buffer bytes replaced, from byte 0 on.
  std::size_t bytesPlaced = 0;
};

// The whole file for the buffer: 16,512 bytes.
std::vector<std::uint8_t> encodePictureFile(const PictureBuffer& buffer);

// Places the file's data into the buffer from byte 0. The file is taken in
// 128-byte records, so a file whose size is not a multiple of 128 reads as if
// zeros completed its last record. A stored length above 16,384 places only the
// first 16,384 bytes; anything after the data is ignored.
PictureReadResult readPictureFile(std::span<const std::uint8_t> fileBytes, PictureBuffer& buffer);

}  // namespace korvik
