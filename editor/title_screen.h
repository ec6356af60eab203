#pragma once

namespace korvik {

void checkColourAdapter();
void showTitleScreen();

}  // namespace korvik
