/*
 * Cuts template text in two steps, first into lines and then each line at its percent signs.
 */
#include "projects/keywords.h"

std::vector<std::string> RadkyTextu(const std::string& text)
{
    std::vector<std::string> radky;
    size_t zacatek = 0;
    while (zacatek < text.size()) {
        const size_t lf = text.find('\n', zacatek);
        const size_t konec = lf == std::string::npos ? text.size() : lf + 1;
        radky.push_back(text.substr(zacatek, konec - zacatek));
        zacatek = konec;
    }
    return radky;
}

// For example "x%#main%/y" gives "x", "#main" and "/y". The pieces don't tell which text stood
// between two signs, so callers go by a piece's first character.
std::vector<std::string> KusyMeziProcenty(const std::string& radek)
{
    std::vector<std::string> kusy;
    size_t i = 0;
    while (i < radek.size()) {
        while (i < radek.size() && radek[i] == '%')
            ++i;
        if (i >= radek.size())
            break;
        size_t j = radek.find('%', i);
        if (j == std::string::npos)
            j = radek.size();
        kusy.push_back(radek.substr(i, j - i));
        i = j;
    }
    return kusy;
}
