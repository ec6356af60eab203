#pragma once

namespace korvik {

void clearDrawing();
void quitProgram();
void showPrintView();

}  // namespace korvik
