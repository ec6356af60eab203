#include "picture/picture_file.h"

#include <algorithm>

namespace korvik {
namespace {

void putWord(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Bytes past the end of the file but inside its last record read as zeros.
std::uint8_t recordByte(std::span<const std::uint8_t> fileBytes, std::size_t index) {
  return index < fileBytes.size() ? fileBytes[index] : 0;
}

std::uint16_t recordWord(std::span<const std::uint8_t> fileBytes, std::size_t index) {
  return static_cast<std::uint16_t>(recordByte(fileBytes, index) |
                                    (recordByte(fileBytes, index + 1) << 8));
}

std::size_t paddedToRecords(std::size_t size) {
  return (size + kPictureRecordBytes - 1) / kPictureRecordBytes * kPictureRecordBytes;
}

}  // namespace

std::vector<std::uint8_t> encodePictureFile(const PictureBuffer& buffer) {
  std::vector<std::uint8_t> file;
  file.reserve(kPictureFileBytes);
  file.push_back(kPictureMarker);
  putWord(file, kPictureSegment);
  putWord(file, kPictureOffset);
  putWord(file, static_cast<std::uint16_t>(kPictureDataBytes));
  file.insert(file.end(), buffer.begin(), buffer.end());
  file.push_back(kPictureEndMark);
  // The filler only completes the last record; zeros carry nothing.
  file.resize(kPictureFileBytes, 0);
  return file;
}

PictureReadResult readPictureFile(std::span<const std::uint8_t> fileBytes, PictureBuffer& buffer) {
  PictureReadResult result;
  if (fileBytes.empty() || fileBytes[0] != kPictureMarker) {
    result.outcome = PictureReadOutcome::NotAPicture;
    result.faultyField = PictureField::Marker;
    if (!fileBytes.empty()) result.header.marker = fileBytes[0];
    return result;
  }

  // A non-empty file is at least one record, so the header is always there,
  // zeros standing in for whatever the file lacks.
  result.header.marker = fileBytes[0];
  result.header.segment = recordWord(fileBytes, 1);
  result.header.offset = recordWord(fileBytes, 3);
  result.header.length = recordWord(fileBytes, 5);

  // The segment and offset say where the image came from; it always goes to
  // byte 0 of the buffer, and never past its end.
  const std::size_t wanted = std::min<std::size_t>(result.header.length, kPictureDataBytes);
  const std::size_t available = paddedToRecords(fileBytes.size()) - kPictureHeaderBytes;
  const std::size_t placed = std::min(wanted, available);
  for (std::size_t i = 0; i < placed; ++i) {
    buffer[i] = recordByte(fileBytes, kPictureHeaderBytes + i);
  }
  result.bytesPlaced = placed;
  if (placed < wanted) {
    result.outcome = PictureReadOutcome::CutShort;
    result.faultyField = PictureField::Data;
  }
  return result;
}

}  // namespace korvik
