#pragma once

namespace korvik {

void toggleLinesMode();
void setLineStart();
void drawConnectingLine();

}  // namespace korvik
