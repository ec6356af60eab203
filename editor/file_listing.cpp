#include "editor/file_listing.h"

#include "editor/dialog.h"
#include "editor/editor.h"
#include "editor/guarded_services.h"
#include "editor/stamp_library.h"
#include "platform/machine/disk_services.h"
#include "platform/machine/text_services.h"

namespace korvik {

void listPictureFiles(Editor& editor) {
  toggleCursorAtPointer(editor);
  editor.listingSaveUnder = guarded::captureImage(editor, CallSite::ListingSaveScreen, 0, 0, 639,
                                                  199, kWholeScreenImageBytes);
  guarded::clearScreen(editor, CallSite::ListingClear);
  attempt(editor, CallSite::FileListing, [&] { listFiles(editor.machine, "*.PIC"); });
  // After a "FILE NOT FOUND" report the position is still behind the message
  // on row 12, so the prompt follows on row 13.
  guarded::printText(editor, CallSite::ListingPromptLine, "", LineEnd::Newline);
  guarded::printText(editor, CallSite::ListingPrompt, "PRESS A KEY TO CONTINUE");
  waitForKey(editor);
  guarded::clearScreen(editor, CallSite::ListingEndClear);
  guarded::stampImage(editor, CallSite::ListingRestoreScreen, 0, 0, editor.listingSaveUnder);
  toggleCursorAtPointer(editor);
}

}  // namespace korvik
