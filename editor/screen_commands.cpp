#include "editor/screen_commands.h"

#include <string_view>

#include "editor/dialog.h"
#include "editor/editor.h"
#include "editor/grid_overlay.h"
#include "editor/guarded_services.h"
#include "editor/stamp_library.h"
#include "editor/work_screen.h"
#include "platform/machine/program_end.h"

namespace korvik {

namespace {

constexpr std::string_view kAreYouSure = "ARE YOU SURE ?";

}  // namespace

void clearDrawing(Editor& editor) {
  if (!askYesNo(editor, kAreYouSure)) {
    closeDialog(editor);
    return;
  }
  // The arrow points at a menu word and may reach into the drawing area.
  toggleCursorAtPointer(editor);
  // The fill takes the box with it; its saved pixels are simply dropped.
  guarded::fillBox(editor, CallSite::DrawingAreaClear, 81, 0, 639, 199, Colour::Background);
  if (editor.state.gridMode) {
    // The fill wiped the overlay too; stamp it again so that the lines are on
    // the screen exactly while gridMode says so.
    editor.state.gridMode = false;
    toggleGridOverlay(editor);
  }
  toggleCursorAtPointer(editor);
}

void quitProgram(Editor& editor) {
  if (askYesNo(editor, kAreYouSure)) {
    guarded::setTextMode80(editor, CallSite::QuitMode);
    endProgram(editor.machine);
  }
  closeDialog(editor);
}

void showPrintView(Editor& editor) {
  toggleCursorAtPointer(editor);
  guarded::fillBox(editor, CallSite::PrintStripBlank, 0, 0, 80, 199, Colour::Background);
  editor.state.selectedSymbol.reset();
  guarded::stampImage(editor, CallSite::PrintSideStrip, 0, 0, editor.stamps.sideImage);
  waitForKey(editor);
  guarded::fillBox(editor, CallSite::PrintStripClear, 0, 0, 80, 199, Colour::Background);
  drawWorkScreen(editor);
  toggleCursorAtPointer(editor);
}

}  // namespace korvik
