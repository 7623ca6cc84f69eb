// A canvas for the program's own pictures: a few colours of one shared
// palette, drawn pixel by pixel and in 3 × 5 letters, handed to the window
// layer as XPM.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Palette keys: '.' transparent, 'k' black, 'w' white, 'g' light and 'd' dark
// grey, 'y' yellow, 'o' ochre, 'b' blue, 'l' light blue, 'r' red, 'e' green,
// 'n' brown, 'p' orange, 'v' violet, 'c' cyan, 'm' cream, '1'-'8' blues from
// dark to light.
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
    // A circle (its outline) or a disc around (cx, cy).
    void Kruh(int cx, int cy, int r, char c, bool plny)
    {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                const int d = x * x + y * y;
                if (plny ? d <= r * r + r : (d <= r * r + r && d >= r * r - r))
                    Bod(cx + x, cy + y, c);
            }
    }
    // Text in the 3 × 5 letters, each pixel `meritko` wide.
    void Text(int x, int y, const char* text, char c, int meritko = 1);
    static int SirkaTextu(const char* text, int meritko = 1) { return ((int)std::strlen(text) * 4 - 1) * meritko; }

    // The XPM lines: header, palette, pixel rows.
    std::vector<std::string> Xpm() const;

    const std::vector<std::string>& Radky() const { return m_radky; }

private:
    int m_sirka, m_vyska;
    std::vector<std::string> m_radky;
};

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
