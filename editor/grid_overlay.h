#pragma once

namespace korvik {

void toggleGridOverlay();

}  // namespace korvik
