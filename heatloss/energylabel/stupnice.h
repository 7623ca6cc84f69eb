// The drawing of the seven-class scale: arrows from a short green "A" to a
// long red "G", as indexed pixels. The wizard's last page shows it and the
// suite's label picture is written from it.
#pragma once

#include <cstddef>
#include <vector>

// Colours of the drawing as 0xRRGGBB: 0 white, 1 black, 2 to 8 the classes A to G.
constexpr int STUPNICE_BAREV = 9;
extern const unsigned long BarvyStupnice[STUPNICE_BAREV];

struct RastrStupnice {
    int sirka = 0;
    int vyska = 0;
    std::vector<unsigned char> body;  // row by row, an index of BarvyStupnice each
    unsigned char& Bod(int x, int y) { return body[size_t(y * sirka + x)]; }
};

// The arrow of class `trida` (0 for "A" to 6 for "G") with its letter, all
// arrows equally wide so that they line up under each other.
RastrStupnice RastrTridy(int trida);
// The seven arrows under each other on white.
RastrStupnice RastrCeleStupnice();
