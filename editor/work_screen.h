#pragma once

namespace korvik {

// The palette and the command menu in the left strip (x 0 to 80).
void drawWorkScreen();

}  // namespace korvik
