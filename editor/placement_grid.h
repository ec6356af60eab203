#pragma once

namespace korvik {

void placeInGrid();
void stampSelectedSymbol();
void playRefusalTones();

}  // namespace korvik
