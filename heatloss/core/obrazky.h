// The program's own pictures.
#pragma once

// Size of the picture over the frame's client area.
constexpr int SIRKA_UVODU = 379;
constexpr int VYSKA_UVODU = 213;

// Registers the toolbar strip, the program icon and the picture.
void RegistrujObrazkyHyko();
