/*
 * Moves the screen buffer to and from picture files through the machine's picture store and prints
 * file listings as text. Loading is split in two. readScreenImage reads and checks a whole file
 * into a CheckedPicture, and only placeScreenImage then writes it into the screen buffer, so a
 * load that fails leaves the screen unchanged. Every step records an event in the host's trace,
 * and failures surface as numbered service errors.
 */
#include "platform/machine/disk_services.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "picture/picture_file.h"
#include "platform/machine/machine.h"
#include "platform/machine/text_services.h"
#include "platform/raster/cp437.h"
#include "platform/raster/service_error.h"

namespace korvik {
namespace {

// Nothing past the first 129 records can reach the screen.
std::optional<std::vector<std::uint8_t>> readPicture(Machine& machine,
                                                     const std::filesystem::path& from,
                                                     std::string_view fileName) {
  // At most kPictureFileBytes are read. Callers treat an empty result as a missing file.
  return reportingFailures(
      machine, [&] { return machine.pictures.read(from, fileName, kPictureFileBytes); });
}

// The data of a picture file once the whole of it has been found sound; the
// screen has not been touched.
CheckedPicture checkedPicture(Machine& machine, const std::vector<std::uint8_t>& bytes) {
  CheckedPicture picture;
  const PictureReadResult result = readPictureFile(bytes, picture.data);
  // raiseServiceError throws, so neither error case falls into the next.
  switch (result.outcome) {
    case PictureReadOutcome::NotAPicture:
      raiseServiceError(machine, error::NotAPictureFile);
    case PictureReadOutcome::CutShort:
      raiseServiceError(machine, error::PictureCutShort);
    case PictureReadOutcome::Ok:
      break;
  }
  // Only the bytes the decoder placed are copied to the screen later.
  picture.placed = result.bytesPlaced;
  return picture;
}

// The named picture file from the picture directory, or else from
// `elsewhere` (when not empty), read and checked whole.
CheckedPicture readCheckedPicture(Machine& machine, std::string_view fileName,
                                  const std::filesystem::path& elsewhere) {
  machine.host.trace("load " + cp437ToUtf8(fileName));
  auto bytes = readPicture(machine, machine.pictures.directory, fileName);
  // The second place is tried only when the file was not found in the first place and a second
  // place was given. readScreenImage passes an empty path, so it searches the picture directory
  // alone.
  if (!bytes && !elsewhere.empty()) bytes = readPicture(machine, elsewhere, fileName);
  if (!bytes) raiseServiceError(machine, error::FileNotFound);
  return checkedPicture(machine, *bytes);
}

}  // namespace

void saveScreenImage(Machine& machine, std::string_view fileName) {
  machine.host.trace("save " + cp437ToUtf8(fileName));
  // The whole buffer is encoded, including the bytes that belong to no row.
  const std::vector<std::uint8_t> bytes = encodePictureFile(machine.display.graphics.buffer);
  reportingFailures(machine, [&] { machine.pictures.write(fileName, bytes); });
  // The host hears of the file only after the write call has returned.
  machine.host.pictureFileWritten();
}

void saveScreenImageToHostFile(Machine& machine, const std::string& hostName) {
  std::string event = "save ";
  event += hostName;
  machine.host.trace(event);
  const std::vector<std::uint8_t> bytes = encodePictureFile(machine.display.graphics.buffer);
  reportingFailures(machine, [&] { machine.pictures.writeHostFile(hostName, bytes); });
  machine.host.pictureFileWritten();
}

CheckedPicture readScreenImageFromHostFile(Machine& machine, const std::string& hostName) {
  std::string event = "load ";
  event += hostName;
  machine.host.trace(event);
  const auto bytes = reportingFailures(
      machine, [&] { return machine.pictures.readHostFile(hostName, kPictureFileBytes); });
  if (!bytes) raiseServiceError(machine, error::FileNotFound);
  return checkedPicture(machine, *bytes);
}

CheckedPicture readScreenImage(Machine& machine, std::string_view fileName) {
  return readCheckedPicture(machine, fileName, {});
}

void placeScreenImage(Machine& machine, const CheckedPicture& picture) {
  // The count is capped at the buffer size, and copying always starts at byte 0 of the screen
  // buffer.
  std::copy_n(picture.data.begin(), std::min(picture.placed, picture.data.size()),
              machine.display.graphics.buffer.begin());
  machine.touchDisplay();
}

void loadProgramPicture(Machine& machine, std::string_view fileName) {
  placeScreenImage(machine,
                   readCheckedPicture(machine, fileName, machine.pictures.programDirectory));
}

bool pictureFileExists(Machine& machine, std::string_view fileName) {
  return machine.pictures.exists(fileName);
}

void listFiles(Machine& machine, std::string_view pattern) {
  machine.host.trace("list " + cp437ToUtf8(pattern));
  const std::vector<std::string> entries =
      reportingFailures(machine, [&] { return machine.pictures.list(pattern); });
  // display is a reference, so it sees the cursor moves made by each printText.
  const Display& display = machine.display;
  for (const std::string& entry : entries) {
    printText(machine, entry);
    // column is the zero-based position after the entry. A row ends when 13 more characters would
    // reach the width: at 80 columns, an entry ending at position 77 gives 77 + 13 = 90, which
    // starts a new row.
    const int column = display.cursorColumn - 1;
    if (column + 13 >= display.columns()) {
      printText(machine, "", LineEnd::Newline);
    } else {
      printText(machine, " ");
    }
  }
  // A row left partly filled is ended, so the text continues on a fresh line.
  if (display.cursorColumn != 1) printText(machine, "", LineEnd::Newline);
}

}  // namespace korvik
