#include "editor/file_listing.h"

#include "editor/dialog.h"
#include "editor/editor.h"
#include "editor/stamp_library.h"

namespace korvik {

void listPictureFiles(Editor& editor) {
  toggleCursorAtPointer(editor);
  editor.listingSaveUnder =
      editor.door.captureImage(CallSite::ListingSaveScreen, 0, 0, 639, 199, kWholeScreenImageBytes);
  editor.door.clearScreen(CallSite::ListingClear);
  editor.door.listPictures(CallSite::FileListing, "*.PIC");
  // After a "FILE NOT FOUND" report the position is still behind the message
  // on row 12, so the prompt follows on row 13.
  editor.door.printText(CallSite::ListingPromptLine, "", LineEnd::Newline);
  editor.door.printText(CallSite::ListingPrompt, "PRESS A KEY TO CONTINUE");
  waitForKey(editor);
  editor.door.clearScreen(CallSite::ListingEndClear);
  editor.door.stampImage(CallSite::ListingRestoreScreen, 0, 0, editor.listingSaveUnder);
  toggleCursorAtPointer(editor);
}

}  // namespace korvik
