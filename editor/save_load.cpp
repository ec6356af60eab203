#include "editor/save_load.h"

#include <optional>
#include <string>

#include "editor/dialog.h"
#include "editor/editor.h"
#include "editor/saved_drawing.h"
#include "editor/stamp_library.h"
#include "editor/work_screen.h"
#include "platform/files/file_name.h"
#include "platform/files/short_names.h"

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

// Writing over a file asks first, unless it is the picture this drawing was
// last saved to or loaded from: saving one's work again stays one prompt.
bool mayReplace(Editor& editor, const std::string& fileName) {
  const SavedDrawing& saved = editor.saved;
  if (saved.nameForm == PictureNameForm::Typed && sameFileName(fileName, saved.fileName)) {
    return true;
  }
  if (!editor.door.pictureExists(fileName)) return true;
  const bool yes = askYesNo(editor, "REPLACE FILE ?");
  closeDialog(editor);
  return yes;
}

// Puts a picture that was read whole on the screen under a fresh menu, or
// leaves the screen as it was when there is none; the arrow is off and comes
// back on.
void showLoadedPicture(Editor& editor, const std::string& fileName,
                       const std::optional<CheckedPicture>& picture,
                       PictureNameForm form = PictureNameForm::Typed) {
  if (picture) {
    // The whole screen goes, grid lines included; the overlay is off from
    // here on, whatever the file brings.
    editor.door.clearScreen(CallSite::LoadClear);
    editor.state.gridMode = false;
    editor.state.gridOwnPixels.clear();
    editor.door.placePicture(*picture);
    drawWorkScreen(editor);
  }
  toggleCursorAtPointer(editor);
  if (picture) rememberDrawingAsSaved(editor, fileName, form);
}

}  // namespace

void saveDrawing(Editor& editor) {
  // The order decides what the file holds: no arrow, no box, and a black
  // strip where the palette and menu stand.
  toggleCursorAtPointer(editor);
  const std::string fileName = askFileName(editor);
  closeDialog(editor);
  const bool write = anythingTyped(fileName) && mayReplace(editor, fileName);
  editor.door.fillBox(CallSite::SaveStripBlank, 0, 0, 80, 199, Colour::Background);
  const bool saved = write && editor.door.savePicture(CallSite::SaveTransfer, fileName);
  // The palette and menu come back in their fresh form: no cell marked.
  drawWorkScreen(editor);
  toggleCursorAtPointer(editor);
  if (saved) rememberDrawingAsSaved(editor, fileName);
}

void loadDrawing(Editor& editor) {
  toggleCursorAtPointer(editor);
  const std::string fileName = askFileName(editor);
  // The box goes first: the file is read and checked whole before anything
  // else on the screen changes, so a failure is reported over the drawing
  // and leaves it as it was.
  closeDialog(editor);
  std::optional<CheckedPicture> picture;
  if (anythingTyped(fileName)) picture = editor.door.readPicture(CallSite::LoadTransfer, fileName);
  showLoadedPicture(editor, fileName, picture);
}

void saveDrawingAgain(Editor& editor) {
  const SavedDrawing& saved = editor.saved;
  if (saved.fileName.empty()) {
    saveDrawing(editor);
    return;
  }
  // As SAVE writes it, with no box: no arrow, and the strip black.
  const std::string fileName = saved.fileName;
  const PictureNameForm form = saved.nameForm;
  toggleCursorAtPointer(editor);
  editor.door.fillBox(CallSite::SaveStripBlank, 0, 0, 80, 199, Colour::Background);
  const bool written = form == PictureNameForm::Typed
                           ? editor.door.savePicture(CallSite::SaveTransfer, fileName)
                           : editor.door.saveHostPicture(CallSite::SaveTransfer, fileName);
  drawWorkScreen(editor);
  toggleCursorAtPointer(editor);
  if (written) rememberDrawingAsSaved(editor, fileName, form);
}

void openStartPicture(Editor& editor, std::string_view hostName) {
  toggleCursorAtPointer(editor);
  // A name the directories of that era could hold is opened as LOAD opens a
  // typed one (its case aside); any other is the file of exactly that name.
  if (const std::optional<ShortName> name = asShortName(hostName)) {
    showLoadedPicture(editor, name->stored,
                      editor.door.readPicture(CallSite::StartPictureLoad, name->stored));
    return;
  }
  const std::string asNamed(hostName);
  showLoadedPicture(editor, asNamed,
                    editor.door.readHostPicture(CallSite::StartPictureLoad, asNamed),
                    PictureNameForm::HostFile);
}

}  // namespace korvik
