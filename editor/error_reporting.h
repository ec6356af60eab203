#pragma once

#include "platform/raster/service_error.h"

namespace korvik {

struct Editor;

// The editor's failure handler: shows the message for a disk or device
// failure and returns, passes over a missing side picture, or ends the program
// with the fatal report, which names the failure's call site after "LINE:".
void reportError(Editor& editor, const ServiceError& failure);
// Makes reportError the handler of every failure at the editor's door.
void armErrorReport(Editor& editor);

}  // namespace korvik
