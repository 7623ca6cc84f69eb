// The canvas of the program's pictures: its palette and its letters.
#include "heatloss/core/platno.h"

namespace {

// The palette shared by all pictures.
const char* const PALETA[] = {
    ". c None",    "k c #000000", "w c #FFFFFF", "g c #C0C0C0", "d c #808080", "y c #F0C020",
    "o c #C08010", "b c #2050B0", "l c #80A8E0", "r c #C03020", "e c #30A040", "n c #9A6030",
    "p c #E07020", "v c #7040A0", "c c #20A0B0", "1 c #0C2450", "2 c #12306A", "3 c #183C82",
    "4 c #1E4898", "5 c #2454AA", "6 c #2A60BA", "7 c #3470C6", "8 c #4080D0", "m c #F4E8C8",
};
// Goes into the XPM header, which must match the number of palette lines; taking it from the array
// keeps the two in step.
constexpr int POCET_BAREV = sizeof(PALETA) / sizeof(PALETA[0]);

// One letter as five rows, '#' marking ink. Text reads three characters of each row without
// checking, so no row may be shorter.
struct Znak {
    char znak;
    const char* radky[5];
};
// Only the characters listed here can be drawn; there are no lower-case letters and just a few
// digits.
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

}  // namespace

void Platno::Text(int x, int y, const char* text, char c, int meritko)
{
    // Each character takes three pixels and a gap of one, times the scale. "HYKO" at x 24 and
    // scale 7 starts its letters at 24, 52, 80 and 108. A character without an entry, such as a
    // space, draws nothing but still moves x on.
    for (const char* z = text; *z; ++z, x += 4 * meritko) {
        for (const Znak& znak : PISMO) {
            if (znak.znak != *z)
                continue;
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 3; ++i)
                    if (znak.radky[j][i] == '#')
                        Vypln(x + i * meritko, y + j * meritko, meritko, meritko, c);
            // The first matching entry wins.
            break;
        }
    }
}

std::vector<std::string> Platno::Xpm() const
{
    std::vector<std::string> xpm;
    // Width, height, number of colours and characters per pixel: the picture of 379 by 213 gives
    // "379 213 24 1". Readers rely on this order of header, colours, then pixel rows.
    xpm.push_back(std::to_string(m_sirka) + " " + std::to_string(m_vyska) + " " + std::to_string(POCET_BAREV) + " 1");
    for (const char* barva : PALETA)
        xpm.push_back(barva);
    // With one character per pixel the canvas rows already are XPM rows, provided that each key
    // drawn is in the palette.
    for (const std::string& radek : m_radky)
        xpm.push_back(radek);
    return xpm;
}
