// Column widths of the radiator design's and the pressure evaluation's lists:
// the widths given were made for a smaller font, so each visible column grows
// to its texts; where the list is too narrow for the columns so made, their
// headings go into two lines and the given widths give way.
#pragma once

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/ui/afxwin.h"

// Columns with a width above 0 in `sirky` grow to their title and texts and
// never shrink below that width; columns of width 0 stay hidden.
inline void PrizpusobSloupce(CListCtrl& seznam, const int* sirky, int pocet)
{
    for (int s = 0; s < pocet; ++s) {
        if (sirky[s] <= 0)
            continue;
        seznam.SetColumnWidth(s, LVSCW_AUTOSIZE_USEHEADER);
        if (seznam.GetColumnWidth(s) < sirky[s])
            seznam.SetColumnWidth(s, sirky[s]);
    }
}

// A column as its table gives it: its heading and its width (0: hidden).
struct SirkaSloupce {
    CString nadpis;
    int sirka;
};

inline void NastavNadpis(CListCtrl& seznam, int sloupec, const CString& nadpis)
{
    LVCOLUMN c{};
    c.mask = LVCF_TEXT;
    c.pszText = const_cast<LPTSTR>((LPCTSTR)nadpis);
    seznam.SetColumn(sloupec, &c);
}

// The width a column needs with `nadpis` as its heading: its texts and each
// line of the heading whole in the list's font.
inline int SirkaSNadpisem(CListCtrl& seznam, int sloupec, const CString& nadpis)
{
    NastavNadpis(seznam, sloupec, nadpis);
    seznam.SetColumnWidth(sloupec, LVSCW_AUTOSIZE_USEHEADER);
    return seznam.GetColumnWidth(sloupec);
}

// The heading in two lines, broken where a word ends: after a space, before
// a unit in brackets or an abbreviation run on to its word ("BranchN.").
// Every such place; only a line break is added to the text.
inline std::vector<CString> NadpisyNaDvaRadky(const CString& nadpis)
{
    std::vector<CString> vysledek;
    auto velke = [](char z) { return z >= 'A' && z <= 'Z'; };
    auto male = [](char z) { return z >= 'a' && z <= 'z'; };
    for (int i = 1; i < nadpis.GetLength(); ++i) {
        const char z = nadpis[i], pred = nadpis[i - 1];
        if (z == ' ' && i + 1 < nadpis.GetLength())
            vysledek.push_back(nadpis.Left(i + 1) + "\n" + nadpis.Mid(i + 1));
        else if ((z == '[' && pred != ' ') || (velke(z) && male(pred)))
            vysledek.push_back(nadpis.Left(i) + "\n" + nadpis.Mid(i));
    }
    return vysledek;
}

// The width the shown list leaves its columns: its frame and a vertical
// scroll bar, which a long list shows, are no room of theirs.
inline int MistoSloupcu(CListCtrl& seznam)
{
    CRect r;
    seznam.GetClientRect(&r);
    return r.Width() - 24;
}

// Each shown column as wide as its heading and texts need and at least as
// the table gives it. Where the columns so made are wider than `misto`,
// headings go into two lines, those that save most first; where that is not
// enough, the table's widths give way to what the texts need, and headings go
// into two lines again, until every column is in view without scrolling
// sideways (or every heading that can is in two lines).
inline void RozvrhniSloupce(CListCtrl& seznam, const std::vector<SirkaSloupce>& sloupce, int misto)
{
    const int pocet = std::min((int)sloupce.size(), seznam.GetColumnCount_());
    // What each column needs with its heading in one line and at best in two.
    std::vector<int> potreba(pocet, 0), potrebaZlomeny(pocet, 0);
    std::vector<CString> zlomeny(pocet);
    for (int i = 0; i < pocet; ++i) {
        if (sloupce[i].sirka <= 0)
            continue;
        potreba[i] = potrebaZlomeny[i] = SirkaSNadpisem(seznam, i, sloupce[i].nadpis);
        for (const CString& n : NadpisyNaDvaRadky(sloupce[i].nadpis)) {
            const int w = SirkaSNadpisem(seznam, i, n);
            if (w < potrebaZlomeny[i]) {
                potrebaZlomeny[i] = w;
                zlomeny[i] = n;
            }
        }
    }
    std::vector<CString> nadpisy(pocet);
    std::vector<int> sirky(pocet, 0);
    for (const bool sirkyTabulky : {true, false}) {
        int celkem = 0;
        std::vector<int> zisk(pocet, 0), poradi;
        for (int i = 0; i < pocet; ++i) {
            nadpisy[i] = sloupce[i].nadpis;
            if (sloupce[i].sirka <= 0)
                continue;
            const int nejmene = sirkyTabulky ? sloupce[i].sirka : 0;
            sirky[i] = std::max(nejmene, potreba[i]);
            celkem += sirky[i];
            zisk[i] = sirky[i] - std::max(nejmene, potrebaZlomeny[i]);
            if (zisk[i] > 0)
                poradi.push_back(i);
        }
        std::stable_sort(poradi.begin(), poradi.end(), [&](int a, int b) { return zisk[a] > zisk[b]; });
        for (int i : poradi) {
            if (celkem <= misto)
                break;
            celkem -= zisk[i];
            sirky[i] -= zisk[i];
            nadpisy[i] = zlomeny[i];
        }
        if (celkem <= misto)
            break;
    }
    for (int i = 0; i < pocet; ++i) {
        NastavNadpis(seznam, i, nadpisy[i]);
        seznam.SetColumnWidth(i, sirky[i]);
    }
}
