/*
 * Moves the graphics screen buffer to and from picture files through the machine's picture store,
 * and prints store listings as text. A save encodes the whole buffer into one file image before
 * writing it. A load reads at most one full file's bytes, then readPictureFile places them from
 * byte 0, and its outcome becomes a service error. Each call first traces its name, as UTF-8,
 * through the host.
 */
#include "platform/disk_services.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "picture/picture_file.h"
#include "platform/cp437.h"
#include "platform/machine.h"
#include "platform/service_error.h"
#include "platform/text_services.h"

namespace korvik {
namespace {

// Puts the bytes on the screen from byte 0. A file cut short still places what
// it holds before the error.
void placePicture(Machine& machine, const std::vector<std::uint8_t>& bytes) {
  // The buffer is written in place, so bytes placed before a CutShort outcome stay on the screen.
  const PictureReadResult result = readPictureFile(bytes, machine.display.graphics.buffer);
  // The display is touched before any error is raised, so a partial load is shown too.
  if (result.bytesPlaced > 0) machine.touchDisplay();
  switch (result.outcome) {
    case PictureReadOutcome::NotAPicture:
      raiseServiceError(machine, error::NotAPictureFile);
    case PictureReadOutcome::CutShort:
      raiseServiceError(machine, error::PictureCutShort);
    case PictureReadOutcome::Ok:
      break;
  }
}

// Nothing past the first 129 records can reach the screen.
std::optional<std::vector<std::uint8_t>> readPicture(Machine& machine,
                                                     const std::filesystem::path& from,
                                                     std::string_view fileName) {
  // The limit is one whole picture file, 16,512 bytes; a shorter file comes back shorter.
  return reportingFailures(
      machine, [&] { return machine.pictures.read(from, fileName, kPictureFileBytes); });
}

}  // namespace

void saveScreenImage(Machine& machine, std::string_view fileName) {
  machine.host.trace("save " + cp437ToUtf8(fileName));
  // The complete 16,512-byte image exists before the store is asked to write anything.
  const std::vector<std::uint8_t> bytes = encodePictureFile(machine.display.graphics.buffer);
  reportingFailures(machine, [&] { machine.pictures.write(fileName, bytes); });
}

void loadScreenImage(Machine& machine, std::string_view fileName) {
  machine.host.trace("load " + cp437ToUtf8(fileName));
  const auto bytes = readPicture(machine, machine.pictures.directory, fileName);
  if (!bytes) raiseServiceError(machine, error::FileNotFound);
  placePicture(machine, *bytes);
}

void loadProgramPicture(Machine& machine, std::string_view fileName) {
  machine.host.trace("load " + cp437ToUtf8(fileName));
  auto bytes = readPicture(machine, machine.pictures.directory, fileName);
  const std::filesystem::path& programDirectory = machine.pictures.programDirectory;
  // The executable's directory is tried only when the current one gave nothing and that directory
  // is known.
  if (!bytes && !programDirectory.empty()) bytes = readPicture(machine, programDirectory, fileName);
  if (!bytes) raiseServiceError(machine, error::FileNotFound);
  placePicture(machine, *bytes);
}

void listFiles(Machine& machine, std::string_view pattern) {
  machine.host.trace("list " + cp437ToUtf8(pattern));
  const std::vector<std::string> entries =
      reportingFailures(machine, [&] { return machine.pictures.list(pattern); });
  const Display& display = machine.display;
  for (const std::string& entry : entries) {
    printText(machine, entry);
    // The cursor column counts from 1, so this is the 0-based column just past the entry.
    const int column = display.cursorColumn - 1;
    // An entry is followed by a space unless 13 more columns would reach the row's width; then the
    // line ends instead.
    if (column + 13 >= display.columns()) {
      printText(machine, "", LineEnd::Newline);
    } else {
      printText(machine, " ");
    }
  }
  // The last row is ended only when the cursor is mid-line, so a full last row gets no blank line.
  if (display.cursorColumn != 1) printText(machine, "", LineEnd::Newline);
}

}  // namespace korvik
