// The program's pictures, drawn here in a few colours: the toolbar's button
// strip, the program icon and the picture over the frame's client area. Each
// is painted on a character canvas once and handed to the window layer as XPM.
#include "heatloss/core/obrazky.h"
#include "heatloss/core/platno.h"

#include <cstring>
#include <string>
#include <vector>

#include "heatloss/core/resource.h"
#include "platform/ui/resources.h"

namespace {

constexpr int SIRKA_TLACITKA = 18;
constexpr int VYSKA_TLACITKA = 16;

void Stranka(Platno& p, int x, int y)
{
    p.Ramecek(x, y, 9, 12, 'w', 'k');
    p.Vypln(x + 6, y, 3, 3, '.');
    p.Cara(x + 6, y, x + 8, y + 2, 'k');
    p.Cara(x + 6, y, x + 6, y + 2, 'k');
    p.Cara(x + 6, y + 2, x + 8, y + 2, 'k');
}

// The buttons in the toolbar's order.
Platno KresliTlacitka()
{
    Platno p(POCET_OBRAZKU_NASTROJU * SIRKA_TLACITKA, VYSKA_TLACITKA, '.');
    int x = 0;
    auto dalsi = [&]() { x += SIRKA_TLACITKA; };
    // New: a blank page.
    Stranka(p, x + 4, 2);
    dalsi();
    // Open: a folder.
    p.Ramecek(x + 2, 5, 14, 9, 'y', 'k');
    p.Ramecek(x + 2, 3, 6, 3, 'y', 'k');
    p.Cara(x + 4, 8, x + 15, 8, 'o');
    dalsi();
    // Save: a diskette.
    p.Ramecek(x + 2, 2, 14, 13, 'b', 'k');
    p.Ramecek(x + 5, 2, 8, 5, 'w', 'k');
    p.Vypln(x + 10, 3, 2, 3, 'b');
    p.Ramecek(x + 4, 9, 10, 6, 'g', 'k');
    dalsi();
    // Cut: scissors.
    p.Cara(x + 5, 2, x + 11, 10, 'd');
    p.Cara(x + 12, 2, x + 6, 10, 'd');
    p.Obrys(x + 3, 10, 5, 5, 'r');
    p.Obrys(x + 10, 10, 5, 5, 'r');
    dalsi();
    // Copy: two pages.
    Stranka(p, x + 2, 1);
    Stranka(p, x + 7, 4);
    dalsi();
    // Paste: a clipboard with a page.
    p.Ramecek(x + 2, 3, 11, 12, 'n', 'k');
    p.Ramecek(x + 5, 1, 5, 3, 'g', 'k');
    Stranka(p, x + 8, 4);
    dalsi();
    // Print: a printer.
    p.Ramecek(x + 5, 1, 8, 6, 'w', 'k');
    p.Ramecek(x + 1, 6, 16, 6, 'g', 'k');
    p.Bod(x + 14, 8, 'e');
    p.Ramecek(x + 4, 10, 10, 5, 'w', 'k');
    dalsi();
    // About: a question mark.
    p.Ramecek(x + 3, 1, 12, 14, 'l', 'b');
    p.Text(x + 6, 3, "?", 'k', 2);
    dalsi();
    // 32792 CAD choice: a set square and a pencil over a drawing.
    p.Vypln(x + 2, 2, 1, 12, 'k');
    p.Vypln(x + 2, 13, 12, 1, 'k');
    p.Cara(x + 2, 2, x + 13, 13, 'k');
    for (int j = 5; j < 13; ++j)
        p.Vypln(x + 3, j, j - 4, 1, 'l');
    p.Cara(x + 9, 1, x + 16, 8, 'y');
    p.Cara(x + 10, 1, x + 16, 7, 'o');
    p.Bod(x + 8, 0, 'k');
    dalsi();
    // 32772 building data: a house with a label of lines.
    for (int j = 0; j < 6; ++j)
        p.Vypln(x + 8 - j, 1 + j, 2 * j + 1, 1, 'r');
    p.Ramecek(x + 3, 7, 11, 8, 'm', 'k');
    p.Vypln(x + 5, 9, 7, 1, 'k');
    p.Vypln(x + 5, 11, 5, 1, 'k');
    p.Vypln(x + 5, 13, 6, 1, 'k');
    dalsi();
    // 32771 rooms, walls, openings: a floor plan with a door and a window.
    p.Ramecek(x + 1, 2, 16, 12, 'm', 'k');
    p.Obrys(x + 2, 3, 14, 10, 'k');
    p.Vypln(x + 9, 3, 2, 10, 'k');
    p.Vypln(x + 9, 9, 2, 3, 'm');
    p.Vypln(x + 4, 2, 4, 2, 'l');
    dalsi();
    // 32783 walls table: a brick wall.
    p.Vypln(x + 1, 2, 16, 12, 'r');
    for (int j = 2; j <= 14; j += 3)
        p.Vypln(x + 1, j, 16, 1, 'g');
    for (int r = 0; r < 4; ++r)
        for (int i = (r % 2) * 3 + 3; i < 17; i += 6)
            p.Vypln(x + i, 3 + 3 * r, 1, 2, 'g');
    dalsi();
    // 32782 openings U: a window losing heat (arrows out).
    p.Ramecek(x + 1, 2, 11, 12, 'l', 'k');
    p.Vypln(x + 6, 2, 1, 12, 'k');
    p.Vypln(x + 1, 7, 11, 1, 'k');
    for (int j : {4, 8, 12}) {
        p.Cara(x + 13, j, x + 16, j, 'p');
        p.Bod(x + 15, j - 1, 'p');
        p.Bod(x + 15, j + 1, 'p');
    }
    dalsi();
    // 32789 joints: air passing the gap of a closed window.
    p.Ramecek(x + 5, 1, 9, 14, 'l', 'k');
    p.Vypln(x + 9, 1, 1, 14, 'd');
    for (int j : {3, 7, 11}) {
        p.Cara(x + 1, j + 1, x + 3, j, 'c');
        p.Cara(x + 3, j, x + 5, j + 1, 'c');
        p.Cara(x + 13, j + 1, x + 15, j, 'c');
        p.Cara(x + 15, j, x + 17, j + 1, 'c');
    }
    dalsi();
    // 32791 types of openings: a door in its frame.
    p.Ramecek(x + 4, 1, 10, 15, 'g', 'k');
    p.Ramecek(x + 6, 3, 6, 13, 'n', 'k');
    p.Bod(x + 10, 9, 'y');
    p.Bod(x + 10, 10, 'y');
    dalsi();
    // 32805 outdoor temperatures: a thermometer and a snowflake.
    p.Ramecek(x + 3, 1, 3, 10, 'w', 'k');
    p.Vypln(x + 4, 6, 1, 5, 'b');
    p.Kruh(x + 4, 12, 2, 'b', true);
    p.Cara(x + 9, 6, x + 17, 6, 'b');
    p.Cara(x + 13, 2, x + 13, 10, 'b');
    p.Cara(x + 10, 3, x + 16, 9, 'b');
    p.Cara(x + 16, 3, x + 10, 9, 'b');
    dalsi();
    // 32773 calculation: a calculator.
    p.Ramecek(x + 3, 1, 12, 15, 'd', 'k');
    p.Ramecek(x + 5, 3, 8, 3, 'e', 'k');
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            p.Vypln(x + 5 + 3 * i, 8 + 2 * j + j, 2, 2, 'w');
    dalsi();
    // 32793 modified conditions: a radiator with a turned valve.
    p.Ramecek(x + 1, 4, 12, 10, 'w', 'k');
    for (int i = 3; i < 12; i += 3)
        p.Vypln(x + i, 5, 1, 8, 'g');
    p.Kruh(x + 14, 4, 2, 'r', true);
    p.Vypln(x + 13, 6, 2, 3, 'k');
    dalsi();
    // 32794 heaters: a radiator with its pipes.
    p.Vypln(x + 1, 13, 16, 1, 'r');
    p.Vypln(x + 1, 3, 16, 1, 'b');
    for (int i = 2; i < 17; i += 3)
        p.Ramecek(x + i, 4, 3, 9, 'w', 'k');
    dalsi();
    // 32795 pressure conditions: a gauge.
    p.Kruh(x + 9, 8, 6, 'w', true);
    p.Kruh(x + 9, 8, 6, 'k', false);
    p.Cara(x + 9, 8, x + 13, 4, 'r');
    p.Bod(x + 5, 8, 'k');
    p.Bod(x + 9, 4, 'k');
    p.Bod(x + 13, 8, 'k');
    p.Vypln(x + 8, 14, 3, 2, 'd');
    dalsi();
    // 32802 floor heating: a pipe laid in loops on the floor.
    p.Vypln(x + 1, 13, 16, 2, 'n');
    for (int r = 0; r < 5; ++r) {
        p.Vypln(x + 3, 2 + 2 * r, 12, 1, 'p');
        p.Bod(r % 2 ? x + 3 : x + 14, 3 + 2 * r, 'p');
    }
    dalsi();
    // 32804 floor-heating parameters: a loop beside a table.
    for (int r = 0; r < 4; ++r) {
        p.Vypln(x + 1, 2 + 3 * r, 6, 1, 'p');
        p.Vypln(r % 2 ? x + 1 : x + 6, 3 + 3 * r, 1, 2, 'p');
    }
    p.Ramecek(x + 9, 1, 8, 14, 'w', 'k');
    for (int j = 4; j < 15; j += 3)
        p.Vypln(x + 9, j, 8, 1, 'k');
    p.Vypln(x + 12, 1, 1, 14, 'k');
    dalsi();
    // 32809 energy label: the classes as coloured bars.
    const char barvy[] = "eeypr";
    for (int r = 0; r < 5; ++r)
        p.Vypln(x + 2, 2 + 3 * r, 7 + 2 * r, 2, barvy[r]);
    return p;
}

// A house with a warm room inside.
void Domek(Platno& p, int x, int y, int m)
{
    // Roof.
    for (int j = 0; j < 6 * m; ++j)
        p.Vypln(x + 6 * m - j, y + j, 2 * j + 1, 1, 'r');
    // Walls, door and a window with a radiator below it.
    p.Ramecek(x, y + 6 * m, 12 * m + 1, 8 * m, 'm', 'k');
    p.Ramecek(x + 2 * m, y + 8 * m, 3 * m, 3 * m, 'l', 'k');
    p.Vypln(x + 2 * m, y + 11 * m + 1, 3 * m, m, 'p');
    p.Ramecek(x + 8 * m, y + 9 * m, 3 * m, 5 * m, 'n', 'k');
}

Platno KresliIkonu(int velikost)
{
    Platno p(velikost, velikost, '.');
    Domek(p, velikost / 16, velikost / 16, velikost == 16 ? 1 : 2);
    return p;
}

Platno KresliUvod()
{
    Platno p(SIRKA_UVODU, VYSKA_UVODU, '1');
    const char odstiny[] = "12345678";
    for (int y = 0; y < VYSKA_UVODU; ++y)
        p.Vypln(0, y, SIRKA_UVODU, 1, odstiny[y * 8 / VYSKA_UVODU]);
    p.Obrys(0, 0, SIRKA_UVODU, VYSKA_UVODU, 'k');
    p.Text(24, 28, "HYKO", 'w', 7);
    p.Text(24, 78, "MIRTO", 'y', 7);
    p.Text(24, 136, "TEPELNE ZTRATY BUDOV", 'w', 2);
    p.Text(24, 156, "KELVO 92", 'l', 2);
    Domek(p, 250, 40, 8);
    return p;
}

}  // namespace

std::vector<std::string> ObrazekTlacitka(int index)
{
    static const Platno pruh = KresliTlacitka();
    std::vector<std::string> radky;
    if (index < 0 || index >= POCET_OBRAZKU_NASTROJU)
        return radky;
    for (const std::string& r : pruh.Radky())
        radky.push_back(r.substr((size_t)index * SIRKA_TLACITKA, SIRKA_TLACITKA));
    return radky;
}

void RegistrujObrazkyHyko()
{
    static const Xpm tlacitka(KresliTlacitka());
    static const Xpm ikona(KresliIkonu(32));
    static const Xpm uvod(KresliUvod());
    AfxRegisterBitmap(IDR_MAINFRAME, tlacitka.ukazatele.data());
    AfxRegisterIcon(IDR_MAINFRAME, ikona.ukazatele.data());
    AfxRegisterBitmap(IDB_UVOD, uvod.ukazatele.data());
}
