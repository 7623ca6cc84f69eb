// The program's pictures, drawn here in a few colours: the toolbar's button
// strip, the program icon and the picture over the frame's client area. Each
// is painted on a character canvas once and handed to the window layer as XPM.
#include "heatloss/core/obrazky.h"

#include <cstring>
#include <string>
#include <vector>

#include "heatloss/core/resource.h"
#include "platform/ui/resources.h"

namespace {

// A canvas of palette keys; the palette is shared by all pictures.
const char* const PALETA[] = {
    ". c None",    "k c #000000", "w c #FFFFFF", "g c #C0C0C0", "d c #808080", "y c #F0C020",
    "o c #C08010", "b c #2050B0", "l c #80A8E0", "r c #C03020", "e c #30A040", "n c #9A6030",
    "p c #E07020", "v c #7040A0", "c c #20A0B0", "1 c #0C2450", "2 c #12306A", "3 c #183C82",
    "4 c #1E4898", "5 c #2454AA", "6 c #2A60BA", "7 c #3470C6", "8 c #4080D0", "m c #F4E8C8",
};
constexpr int POCET_BAREV = sizeof(PALETA) / sizeof(PALETA[0]);

class Platno {
public:
    Platno(int sirka, int vyska, char pozadi) : m_sirka(sirka), m_vyska(vyska), m_radky(vyska, std::string(sirka, pozadi)) {}
    void Bod(int x, int y, char c)
    {
        if (x >= 0 && y >= 0 && x < m_sirka && y < m_vyska)
            m_radky[y][x] = c;
    }
    void Vypln(int x, int y, int s, int v, char c)
    {
        for (int j = y; j < y + v; ++j)
            for (int i = x; i < x + s; ++i)
                Bod(i, j, c);
    }
    void Obrys(int x, int y, int s, int v, char c)
    {
        for (int i = x; i < x + s; ++i) {
            Bod(i, y, c);
            Bod(i, y + v - 1, c);
        }
        for (int j = y; j < y + v; ++j) {
            Bod(x, j, c);
            Bod(x + s - 1, j, c);
        }
    }
    void Ramecek(int x, int y, int s, int v, char vnitrek, char okraj)
    {
        Vypln(x, y, s, v, vnitrek);
        Obrys(x, y, s, v, okraj);
    }
    void Cara(int x0, int y0, int x1, int y1, char c)
    {
        const int kroku = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= kroku; ++i)
            Bod(x0 + (kroku ? (x1 - x0) * i / kroku : 0), y0 + (kroku ? (y1 - y0) * i / kroku : 0), c);
    }
    // Text in the 3 × 5 letters, each pixel `meritko` wide.
    void Text(int x, int y, const char* text, char c, int meritko = 1);
    static int SirkaTextu(const char* text, int meritko = 1) { return ((int)std::strlen(text) * 4 - 1) * meritko; }

    // The XPM lines: header, palette, pixel rows.
    std::vector<std::string> Xpm() const
    {
        std::vector<std::string> xpm;
        xpm.push_back(std::to_string(m_sirka) + " " + std::to_string(m_vyska) + " " + std::to_string(POCET_BAREV) + " 1");
        for (const char* barva : PALETA)
            xpm.push_back(barva);
        for (const std::string& radek : m_radky)
            xpm.push_back(radek);
        return xpm;
    }

private:
    int m_sirka, m_vyska;
    std::vector<std::string> m_radky;
};

struct Znak {
    char znak;
    const char* radky[5];
};
const Znak PISMO[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}}, {'S', {".##", "#..", ".#.", "..#", "##."}},
    {'T', {"###", ".#.", ".#.", ".#.", ".#."}}, {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
    {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}}, {'W', {"#.#", "#.#", "###", "###", "#.#"}},
    {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}}, {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},
    {'Z', {"###", "..#", ".#.", "#..", "###"}}, {'?', {"##.", "..#", ".#.", "...", ".#."}},
    {'3', {"##.", "..#", ".#.", "..#", "##."}}, {'6', {".##", "#..", "###", "#.#", "###"}},
    {'9', {"###", "#.#", "###", "..#", "##."}}, {'2', {"##.", "..#", ".#.", "#..", "###"}},
    {'.', {"...", "...", "...", "...", ".#."}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
};

void Platno::Text(int x, int y, const char* text, char c, int meritko)
{
    for (const char* z = text; *z; ++z, x += 4 * meritko) {
        for (const Znak& znak : PISMO) {
            if (znak.znak != *z)
                continue;
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 3; ++i)
                    if (znak.radky[j][i] == '#')
                        Vypln(x + i * meritko, y + j * meritko, meritko, meritko, c);
            break;
        }
    }
}

constexpr int SIRKA_TLACITKA = 18;
constexpr int VYSKA_TLACITKA = 16;

// A tile with a short label, for the program's own commands.
void Dlazdice(Platno& p, int x, char barva, const char* popis, char pismo = 'w')
{
    p.Ramecek(x + 1, 1, SIRKA_TLACITKA - 2, VYSKA_TLACITKA - 2, barva, 'k');
    const int s = Platno::SirkaTextu(popis);
    p.Text(x + (SIRKA_TLACITKA - s) / 2, 6, popis, pismo);
}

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
    constexpr int POCET = 23;
    Platno p(POCET * SIRKA_TLACITKA, VYSKA_TLACITKA, '.');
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
    Dlazdice(p, x, 'd', "CAD");   // 32792
    dalsi();
    Dlazdice(p, x, 'b', "BD");    // 32772 building data
    dalsi();
    Dlazdice(p, x, 'b', "RWO");   // 32771 rooms, walls, openings
    dalsi();
    Dlazdice(p, x, 'n', "W");     // 32783 walls table
    dalsi();
    Dlazdice(p, x, 'n', "OU");    // 32782 openings U
    dalsi();
    Dlazdice(p, x, 'n', "J");     // 32789 joints
    dalsi();
    Dlazdice(p, x, 'n', "OT");    // 32791 types of openings
    dalsi();
    Dlazdice(p, x, 'n', "TE");    // 32805 outdoor temperatures
    dalsi();
    Dlazdice(p, x, 'e', "CALC");  // 32773
    dalsi();
    Dlazdice(p, x, 'r', "MC");    // 32793 modified conditions
    dalsi();
    Dlazdice(p, x, 'r', "RAD");   // 32794 heaters
    dalsi();
    Dlazdice(p, x, 'r', "DP");    // 32795 pressure conditions
    dalsi();
    Dlazdice(p, x, 'p', "FH");    // 32802 floor heating
    dalsi();
    Dlazdice(p, x, 'p', "FHP");   // 32804 floor-heating parameters
    dalsi();
    Dlazdice(p, x, 'v', "EL");    // 32809 energy label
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

// Keeps the XPM lines of a picture and the pointers the layer reads.
struct Xpm {
    std::vector<std::string> radky;
    std::vector<const char*> ukazatele;
    explicit Xpm(const Platno& p) : radky(p.Xpm())
    {
        for (const std::string& r : radky)
            ukazatele.push_back(r.c_str());
        ukazatele.push_back(nullptr);
    }
};

}  // namespace

void RegistrujObrazkyHyko()
{
    static const Xpm tlacitka(KresliTlacitka());
    static const Xpm ikona(KresliIkonu(32));
    static const Xpm uvod(KresliUvod());
    AfxRegisterBitmap(IDR_MAINFRAME, tlacitka.ukazatele.data());
    AfxRegisterIcon(IDR_MAINFRAME, ikona.ukazatele.data());
    AfxRegisterBitmap(IDB_UVOD, uvod.ukazatele.data());
}
