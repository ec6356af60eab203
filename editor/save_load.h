#pragma once

namespace korvik {

void saveDrawing();
void loadDrawing();

}  // namespace korvik
