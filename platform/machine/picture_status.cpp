#include "platform/machine/picture_status.h"

#include "platform/machine/machine.h"
#include "platform/raster/cp437.h"

namespace korvik {

void showPictureStatus(Machine& machine, std::string_view fileName, bool unsaved) {
  machine.host.pictureStatus(cp437ToUtf8(fileName), unsaved);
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
