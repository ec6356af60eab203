#include "editor/error_reporting.h"

#include <optional>
#include <string>
#include <string_view>

#include "editor/call_sites.h"
#include "editor/dialog.h"
#include "editor/editor.h"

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

// The report names the failure and, after "LINE:", the call site that failed.
[[noreturn]] void fatalReport(Editor& editor, const ServiceError& failure) {
  editor.door.endWithReport("E R R O R  #" + numberText(failure.number) +
                            "  LINE:" + numberText(failure.location));
}

}  // namespace

void reportError(Editor& editor, const ServiceError& failure) {
  // Without the side picture the print view merely shows an empty strip.
  if (failure.number == error::FileNotFound &&
      failure.location == static_cast<int>(CallSite::SidePictureLoad)) {
    return;
  }
  const std::optional<std::string_view> message = messageFor(failure.number);
  if (!message) fatalReport(editor, failure);

  editor.state.errorMessage = std::string(*message);
  showNotice(editor, editor.state.errorMessage);
}

void armErrorReport(Editor& editor) {
  editor.door.handleFailuresWith(
      [&editor](const ServiceError& failure) { reportError(editor, failure); });
}

}  // namespace korvik
