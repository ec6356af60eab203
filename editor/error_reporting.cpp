#include "editor/error_reporting.h"

#include <cstddef>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "editor/dialog.h"
#include "editor/editor_state.h"
#include "platform/program_end.h"
#include "platform/screen_services.h"
#include "platform/text_services.h"

namespace korvik {

namespace {

struct ErrorMessage {
  int number;
  std::string_view text;
};

// The failures a user can cause or mend (a name, a disk, a device, a file)
// are shown in the box and survived; tested in this order.
constexpr ErrorMessage kMessages[] = {
    {error::DeviceName, "BAD FILE NAME"},
    {error::DeviceFault, "DEVICE FAULT"},
    {error::DeviceIoError, "DEVICE I/O ERROR"},
    {error::DeviceTimeout, "DEVICE TIMEOUT"},
    {error::DiskNotReady, "DISK NOT READY"},
    {error::WriteProtected, "DISK WRITE PROTECT"},
    {error::FileNotFound, "FILE NOT FOUND"},
    {error::TooManyFiles, "TOO MANY FILES"},
    // A typed extension, a file that is no picture or a full disk must not
    // cost the user the unsaved drawing.
    {error::BadFileName, "BAD FILE NAME"},
    {error::NotAPictureFile, "NOT A PICTURE FILE"},
    {error::DiskFull, "DISK FULL"},
    {error::PictureCutShort, "PICTURE FILE CUT SHORT"},
    {error::DeviceNotInstalled, "DEVICE UNAVAILABLE"},
    {error::DiskError, "DISK ERROR"},
};

std::optional<std::string_view> messageFor(int number) {
  for (const ErrorMessage& message : kMessages) {
    if (message.number == number) return message.text;
  }
  return std::nullopt;
}

// The number as printNumber shows it: sign position, digits, one blank.
std::string numberText(int number) {
  return (number < 0 ? "" : " ") + std::to_string(number) + " ";
}

[[noreturn]] void fatalReport(const ServiceError& failure) {
  // Ending the program clears the screen at once, so the report also goes to
  // standard error where it can still be read.
  const std::string line =
      "E R R O R  #" + numberText(failure.number) + "  LINE:" + numberText(failure.location);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  try {
    clearScreen();
    printText(line, LineEnd::Newline);
  } catch (const ServiceError&) {
    // The screen could not take the report; standard error has it.
  }
  endProgram(ExitStatus::Failure);
}

// The editor's units in the order of their parts of the program; a unit's
// number is its place here.
constexpr std::string_view kUnits[] = {
    "main_loop.cpp",       "title_screen.cpp",     "work_screen.cpp",  "stamp_library.cpp",
    "dispatch.cpp",        "placement_grid.cpp",   "grid_overlay.cpp", "dialog.cpp",
    "text_labels.cpp",     "connecting_lines.cpp", "save_load.cpp",    "file_listing.cpp",
    "screen_commands.cpp", "error_reporting.cpp",
};
// A unit not in the list still gets numbers apart from the disk call sites.
constexpr int kOtherUnit = 99;
constexpr int kLinesPerUnit = 1000;

int unitNumber(std::string_view fileName) {
  for (std::size_t unit = 0; unit < std::size(kUnits); ++unit) {
    const std::string_view name = kUnits[unit];
    if (fileName.size() < name.size() || fileName.substr(fileName.size() - name.size()) != name) {
      continue;
    }
    // The whole file name, not the tail of a longer one.
    const std::size_t before = fileName.size() - name.size();
    if (before == 0 || fileName[before - 1] == '/' || fileName[before - 1] == '\\') {
      return static_cast<int>(unit) + 1;
    }
  }
  return kOtherUnit;
}

}  // namespace

int callSiteNumber(const std::source_location& where) {
  return unitNumber(where.file_name()) * kLinesPerUnit + static_cast<int>(where.line());
}

void reportError(const ServiceError& failure) {
  // Without the side picture the print view merely shows an empty strip.
  if (failure.number == error::FileNotFound &&
      failure.location == static_cast<int>(CallSite::SidePictureLoad)) {
    return;
  }
  const std::optional<std::string_view> message = messageFor(failure.number);
  if (!message) fatalReport(failure);

  EditorState& state = editorState();
  state.errorMessage = std::string(*message);
  showNotice(state.errorMessage);
}

}  // namespace korvik
