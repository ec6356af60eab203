#include "editor/save_load.h"

#include <string>

#include "editor/dialog.h"
#include "editor/editor.h"
#include "editor/guarded_services.h"
#include "editor/stamp_library.h"
#include "editor/work_screen.h"
#include "platform/disk_services.h"

namespace korvik {

namespace {

constexpr std::string_view kPrompt = "FILE NAME:";
constexpr int kFieldRow = 12;
constexpr int kFieldColumn = 41;
constexpr int kFieldLength = 8;
// Every picture file carries this extension; the user types the name only.
constexpr std::string_view kExtension = ".PIC";

std::string askFileName(Editor& editor) {
  openDialog(editor, kPrompt);
  return readEntryField(editor, kFieldRow, kFieldColumn, kFieldLength, kFieldFillChar) +
         std::string(kExtension);
}

bool anythingTyped(const std::string& fileName) {
  return fileName.size() > kExtension.size();
}

}  // namespace

void saveDrawing(Editor& editor) {
  // The order decides what the file holds: no arrow, no box, and a black
  // strip where the palette and menu stand.
  toggleCursorAtPointer(editor);
  const std::string fileName = askFileName(editor);
  closeDialog(editor);
  guarded::fillBox(editor, CallSite::SaveStripBlank, 0, 0, 80, 199, Colour::Background);
  if (anythingTyped(fileName)) {
    attempt(editor, CallSite::SaveTransfer, [&] { saveScreenImage(editor.machine, fileName); });
  }
  // The palette and menu come back in their fresh form: no cell marked.
  drawWorkScreen(editor);
  toggleCursorAtPointer(editor);
}

void loadDrawing(Editor& editor) {
  toggleCursorAtPointer(editor);
  const std::string fileName = askFileName(editor);
  // The whole screen goes, box and grid lines included; the overlay is off
  // from here on, whatever the file brings.
  guarded::clearScreen(editor, CallSite::LoadClear);
  editor.state.gridMode = false;
  if (anythingTyped(fileName)) {
    attempt(editor, CallSite::LoadTransfer, [&] { loadScreenImage(editor.machine, fileName); });
  }
  drawWorkScreen(editor);
  toggleCursorAtPointer(editor);
}

}  // namespace korvik
