#include "editor/file_listing.h"

#include "editor/dialog.h"
#include "editor/error_reporting.h"
#include "editor/guarded_services.h"
#include "editor/stamp_library.h"
#include "platform/disk_services.h"
#include "platform/screen_services.h"
#include "platform/text_services.h"

namespace korvik {

namespace {

// The whole 640 x 200 screen: 4 header bytes and 200 rows of 80 bytes.
constexpr std::size_t kScreenStoreCapacity = 16004;

StampImage& screenStore() {
  static StampImage store;
  return store;
}

}  // namespace

void listPictureFiles() {
  toggleCursorAtPointer();
  screenStore() = guarded::captureImage(0, 0, 639, 199, kScreenStoreCapacity);
  guarded::clearScreen();
  attempt(CallSite::FileListing, [] { listFiles("*.PIC"); });
  // After a "FILE NOT FOUND" report the position is still behind the message
  // on row 12, so the prompt follows on row 13.
  guarded::printText("", LineEnd::Newline);
  guarded::printText("PRESS A KEY TO CONTINUE");
  waitForKey();
  guarded::clearScreen();
  guarded::stampImage(0, 0, screenStore());
  toggleCursorAtPointer();
}

}  // namespace korvik
