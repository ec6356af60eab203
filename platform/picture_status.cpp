/*
 * Hands the host the picture file name, converted from code page 437 to UTF-8, together with its
 * unsaved flag.
 */
#include "platform/picture_status.h"

#include "platform/cp437.h"
#include "platform/machine.h"

namespace korvik {

void showPictureStatus(Machine& machine, std::string_view fileName, bool unsaved) {
  machine.host.pictureStatus(cp437ToUtf8(fileName), unsaved);
}

}  // namespace korvik
