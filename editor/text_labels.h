#pragma once

namespace korvik {

void toggleTextMode();
void placeTextLabel();

}  // namespace korvik
