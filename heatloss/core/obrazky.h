// The program's own pictures.
#pragma once

// Size of the picture over the frame's client area.
constexpr int SIRKA_UVODU = 379;
constexpr int VYSKA_UVODU = 213;

#include <string>
#include <vector>

// Buttons of the toolbar strip, in the toolbar's order without separators.
constexpr int POCET_OBRAZKU_NASTROJU = 23;
// The pixel rows of button `index` of the strip, one palette key a pixel
// ('.' transparent).
std::vector<std::string> ObrazekTlacitka(int index);

// Registers the toolbar strip, the program icon and the picture.
void RegistrujObrazkyHyko();
