// Pictures of the symbols of physical quantities, drawn from their text: a
// letter with its subscript, as the labels of number fields show them
// (R with λ,u below, θ with i below). The texts are UTF-8 so that Greek
// letters outside the program's code page can be named.
#pragma once

#include "platform/base/types.h"

// Registers bitmap `id` (see resources.h) as the symbol in black on a
// transparent ground, `height` pixels high and as wide as its text; an empty
// subscript draws the letter alone.
void AfxRegisterSymbolBitmap(UINT id, const char8_t* symbol, const char8_t* subscript, int height = 20);
