#include "heatloss/energylabel/stupnice.h"

const unsigned long BarvyStupnice[STUPNICE_BAREV] = {0xFFFFFF, 0x000000, 0x00A651, 0x4CB848, 0xBED630,
                                                     0xFFF200, 0xFDB913, 0xF37021, 0xED1C24};

namespace {

constexpr int VYSKA_SIPKY = 22;
constexpr int MEZERA = 4;
constexpr int ZAKLAD = 60;     // the shortest arrow's body
constexpr int PRIRUSTEK = 22;  // each class longer by this
constexpr int HROT = 11;       // the tip's length
constexpr int SIRKA = ZAKLAD + 6 * PRIRUSTEK + HROT;

// 5 × 7 letters A to G, a row per byte, the leftmost pixel in bit 4.
const unsigned char PISMENA[7][7] = {
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C},
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},
};

// Class `trida`'s arrow into `r` with its top at row y0.
void KresliSipku(RastrStupnice& r, int trida, int y0)
{
    const int telo = ZAKLAD + trida * PRIRUSTEK;
    const unsigned char barva = (unsigned char)(2 + trida);
    for (int y = 0; y < VYSKA_SIPKY; ++y) {
        // The tip narrows towards the middle row.
        const int odStredu = y < VYSKA_SIPKY / 2 ? VYSKA_SIPKY / 2 - 1 - y : y - VYSKA_SIPKY / 2;
        const int delka = telo + HROT - odStredu * HROT / (VYSKA_SIPKY / 2);
        for (int x = 0; x < delka; ++x)
            r.Bod(x, y0 + y) = barva;
    }
    // The letter, twice its size, near the tip; black on the light colours.
    const unsigned char pismo = trida >= 2 && trida <= 4 ? 1 : 0;
    const int x0 = telo - 14, y1 = y0 + (VYSKA_SIPKY - 14) / 2;
    for (int radek = 0; radek < 7; ++radek)
        for (int sloupec = 0; sloupec < 5; ++sloupec)
            if (PISMENA[trida][radek] & (0x10 >> sloupec))
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        r.Bod(x0 + 2 * sloupec + dx, y1 + 2 * radek + dy) = pismo;
}

RastrStupnice Prazdny(int sirka, int vyska)
{
    RastrStupnice r;
    r.sirka = sirka;
    r.vyska = vyska;
    r.body.assign(size_t(sirka * vyska), 0);
    return r;
}

}  // namespace

RastrStupnice RastrTridy(int trida)
{
    RastrStupnice r = Prazdny(SIRKA, VYSKA_SIPKY);
    KresliSipku(r, trida, 0);
    return r;
}

RastrStupnice RastrCeleStupnice()
{
    RastrStupnice r = Prazdny(SIRKA, 7 * VYSKA_SIPKY + 6 * MEZERA);
    for (int t = 0; t < 7; ++t)
        KresliSipku(r, t, t * (VYSKA_SIPKY + MEZERA));
    return r;
}
