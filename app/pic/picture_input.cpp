/*
 * Reads a file as a picture and reports on it. readPictureInput reads at most a picture file's
 * worth of bytes and passes them to the shared picture reader, filling the screen. refusalOf turns
 * the outcome into a one-line reason. describePicture builds the info report from that reason,
 * adding size and header lines only as far as the file got.
 */
#include "app/pic/picture_input.h"

#include <algorithm>
#include <cstdio>

#include "app/pic/file_bytes.h"

namespace korvik::pic {
namespace {

std::string hex(unsigned value, int digits) {
  char text[16];
  // %0*X pads with zeros to `digits` places: hex(0xFD, 2) gives "FD" and hex(0x1A, 4) gives
  // "001A".
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

std::string lengthNote(std::uint16_t length) {
  // Nothing is noted when the stored length is exactly a screen's data bytes.
  if (length == kPictureDataBytes) return {};
  if (length > kPictureDataBytes) {
    return "  note: the stored length is more than a screen; only the first " +
           std::to_string(kPictureDataBytes) + " bytes are used\n";
  }
  return "  note: the stored length is less than a screen; the first " + std::to_string(length) +
         " screen bytes come from the file, loading keeps the rest of the screen\n";
}

}  // namespace

PictureInput readPictureInput(const std::filesystem::path& path) {
  PictureInput input;
  // The reader never looks past the first 129 records.
  FileBytes file = readFileStart(path, kPictureFileBytes);
  // The size is copied even on failure; it stays 0 when the file could not be opened or examined.
  input.fileSize = file.size;
  if (!file.ok()) {
    input.readProblem = file.problem;
    return input;
  }
  input.read = readPictureFile(file.bytes, input.screen.buffer);
  return input;
}

std::string refusalOf(const PictureInput& input) {
  if (!input.readable()) return "cannot be read: " + input.readProblem;
  switch (input.read.outcome) {
    case PictureReadOutcome::Ok:
      return {};
    case PictureReadOutcome::NotAPicture:
      // An empty file also reads as NotAPicture; its size tells it apart from a wrong first byte.
      if (input.fileSize == 0) return "not a picture file: it is empty";
      return "not a picture file: its first byte is " + hex(input.read.header.marker, 2) +
             ", a picture file begins with FD";
    case PictureReadOutcome::CutShort: {
      // The stored length is capped at a screen, so a header claiming more still counts against
      // kPictureDataBytes.
      const std::size_t wanted = std::min<std::size_t>(input.read.header.length, kPictureDataBytes);
      return "picture file cut short: it ends after " + std::to_string(input.read.bytesPlaced) +
             " of its " + std::to_string(wanted) + " screen bytes";
    }
  }
  // Reached only for an outcome outside the three handled cases.
  return {};
}

std::string describePicture(const std::filesystem::path& path, const PictureInput& input) {
  std::string text = path.string() + ": ";
  const std::string refusal = refusalOf(input);
  text += refusal.empty() ? std::string("picture file") : refusal;
  text += "\n";
  if (!input.readable()) return text;
  text += "  size " + std::to_string(input.fileSize) + " bytes";
  // The size note is added only for pictures that read correctly, when their size differs from
  // what the editor writes.
  if (input.isPicture() && input.fileSize != kPictureFileBytes) {
    text += " (the editor writes " + std::to_string(kPictureFileBytes) + ")";
  }
  text += "\n";
  // When the first byte is wrong the header means nothing, so the report ends after the size.
  if (input.read.outcome == PictureReadOutcome::NotAPicture) return text;
  const PictureHeader& header = input.read.header;
  text += "  header: marker " + hex(header.marker, 2) + ", segment " + hex(header.segment, 4) +
          ", offset " + hex(header.offset, 4) + ", length " + std::to_string(header.length) + "\n";
  text += lengthNote(header.length);
  return text;
}

}  // namespace korvik::pic
