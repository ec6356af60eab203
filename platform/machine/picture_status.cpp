/*
 * Passes the picture status and the drawing to keep on to the host, and builds the window title
 * from a name and an unsaved flag.
 */
#include "platform/machine/picture_status.h"

#include "platform/machine/machine.h"
#include "platform/raster/cp437.h"

namespace korvik {

void showPictureStatus(Machine& machine, std::string_view fileName, PictureNameForm form,
                       bool unsaved) {
  // Only a typed name is in code page 437 and needs converting; a host file name is already UTF-8
  // and passes through as it is.
  machine.host.pictureStatus(
      form == PictureNameForm::Typed ? cp437ToUtf8(fileName) : std::string(fileName), unsaved);
}

void keepDrawing(Machine& machine, const GraphicsScreen& drawing) {
  machine.host.drawingToKeep(drawing);
}

std::string pictureTitle(std::string_view name, bool unsaved) {
  std::string title = "KORVIK";
  if (!name.empty()) title += " - " + std::string(name);
  if (unsaved) title += " *";
  return title;
}

}  // namespace korvik
