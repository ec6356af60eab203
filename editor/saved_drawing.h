#pragma once

#include <string>
#include <string_view>

#include "platform/machine/picture_status.h"
#include "platform/raster/graphics_screen.h"

namespace korvik {

struct Editor;

// The drawing area (x 81 to 639) as it was when the picture was last saved or
// loaded, or empty at start-up, so the editor knows whether a close would lose
// anything. The host hears the file name and whether there are changes each
// time either changes.
struct SavedDrawing {
  GraphicsScreen screen;
  // As the user typed it, ".PIC" added, or as the host names the file that was
  // opened from outside (see nameForm); empty before the first SAVE or LOAD.
  std::string fileName;
  PictureNameForm nameForm = PictureNameForm::Typed;
  bool unsaved = false;
  bool hostTold = false;
};

// The drawing on the screen is now the one in the file (the arrow is on).
void rememberDrawingAsSaved(Editor& editor, std::string_view fileName,
                            PictureNameForm form = PictureNameForm::Typed);
// Works out whether the drawing differs from the one remembered and tells the
// host when that or the name changed since it was last told (the arrow is on).
void updatePictureStatus(Editor& editor);

}  // namespace korvik
