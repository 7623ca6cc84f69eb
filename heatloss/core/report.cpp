// The printed heat-loss report: page header, the building box, the totals
// and the table of the results or of the input data.
#include <algorithm>

#include "heatloss/core/building_data.h"
#include "heatloss/core/view.h"

namespace {

// Geometry of a page in 0.1 mm with y growing upwards.
struct Stranka {
    int L, T, R, U, C;
    int hB, hN, dB, dN;
};

void Text(CDC* dc, int x, int y, UINT zarovnani, const CString& text)
{
    dc->SetTextAlign(TA_TOP | zarovnani);
    if (!text.IsEmpty())
        dc->TextOut(x, y, text);
}

CString Cele(long hodnota)
{
    CString s;
    s.Format("%ld", hodnota);
    return s;
}

CString Desetinne(const char* format, double hodnota)
{
    CString s;
    s.Format(format, hodnota);
    return s;
}

// The centre of column 1..9 of the results table or of the input-data table,
// with the layout's integer divisions.
int StredSloupce(const Stranka& s, int cislo, bool vstupy)
{
    const int U = s.U, L = s.L;
    if (!vstupy) {
        switch (cislo) {
        case 1: return L + U;
        case 2: return L + 4 * U;
        case 3: return L + 6 * U + 5 * U / 2;
        case 4: return L + 11 * U + 3 * U / 2;
        case 5: return L + 14 * U + 3 * U / 2;
        case 6: return L + 17 * U + 3 * U / 2;
        case 7: return L + 22 * U;
        case 8: return L + 26 * U;
        default: return L + 30 * U;
        }
    }
    switch (cislo) {
    case 1: return L + U;
    case 2: return L + 4 * U;
    case 3: return L + 6 * U + 5 * U / 2;
    case 4: return L + 13 * U;
    case 5: return L + 17 * U;
    case 6: return L + 21 * U;
    case 7: return L + 23 * U + 3 * U / 2;
    case 8: return L + 26 * U + 3 * U / 2;
    default: return L + 29 * U + 3 * U / 2;
    }
}

// Rectangles between the bounds (in U from L, the last one R) from `horni` down by `vyska`.
void Bunky(CDC* dc, const Stranka& s, std::initializer_list<int> meze, int horni, int vyska)
{
    std::vector<int> x;
    for (int m : meze)
        x.push_back(m < 0 ? s.R : s.L + m * s.U);
    for (size_t i = 0; i + 1 < x.size(); ++i)
        dc->Rectangle(x[i], horni, x[i + 1], horni - vyska);
}

const std::initializer_list<int> MEZE_VYSLEDKU = {0, 2, 6, 11, 14, 17, 20, 24, 28, -1};
const std::initializer_list<int> MEZE_MISTNOSTI = {0, 2, 6, 11, 15, 19, 23, 26, 29, -1};
const std::initializer_list<int> MEZE_STEN = {0, 11, 15, 19, 23, 26, 29, -1};

// A header row of 2 bold rows with its texts: lines at 10, 50 and 90 below the top.
void Hlavicka(CDC* dc, const Stranka& s, std::initializer_list<int> meze, bool vstupy, int horni,
              const std::vector<std::vector<const char*>>& texty)
{
    Bunky(dc, s, meze, horni, 2 * s.hB);
    for (size_t c = 0; c < texty.size(); ++c) {
        const std::vector<const char*>& radky = texty[c];
        const int x = StredSloupce(s, (int)c + 1, vstupy);
        for (size_t i = 0; i < radky.size(); ++i)
            if (radky[i])
                Text(dc, x, horni - 10 - 40 * (int)i, TA_CENTER, radky[i]);
    }
}

// A header of a wall or opening: its first text on the middle line only.
void HlavickaPrvku(CDC* dc, const Stranka& s, int horni, const char* nazev,
                   const std::vector<std::vector<const char*>>& texty)
{
    Hlavicka(dc, s, MEZE_STEN, true, horni, texty);
    Text(dc, StredSloupce(s, 3, true), horni - 50, TA_CENTER, nazev);
}

// A row of cells of the normal height with centred texts; column c of `texty` is column c + 1.
void Radek(CDC* dc, const Stranka& s, std::initializer_list<int> meze, bool vstupy, int horni,
           const std::vector<CString>& texty)
{
    Bunky(dc, s, meze, horni, s.hN);
    for (size_t c = 0; c < texty.size(); ++c)
        Text(dc, StredSloupce(s, (int)c + 1, vstupy), horni - s.dN, TA_CENTER, texty[c]);
}

// Where a value goes after its label: its own place, or as far to the right
// as it takes to clear a label wider than the room the layout gave it.
int ZaPopiskem(CDC* dc, int xPopisku, const char* popisek, int x, UINT zarovnani, const CString& hodnota, int mezera)
{
    if (!popisek || !*popisek || hodnota.IsEmpty())
        return x;
    const int konecPopisku = xPopisku + dc->GetTextExtent(popisek).cx + mezera;
    const int zacatek = zarovnani == TA_RIGHT ? x - dc->GetTextExtent(hodnota).cx : x;
    return zacatek < konecPopisku ? x + (konecPopisku - zacatek) : x;
}

// A label and its value on one line.
void Popisek(CDC* dc, const Stranka& s, int y, int xPopisku, const char* popisek, int x, UINT zarovnani,
             const CString& hodnota)
{
    Text(dc, xPopisku, y, TA_LEFT, popisek);
    Text(dc, ZaPopiskem(dc, xPopisku, popisek, x, zarovnani, hodnota, s.U / 5), y, zarovnani, hodnota);
}

// A text that must not pass `konec`: drawn in the current font where it fits,
// else in the same font made smaller until it does, so that a long name stays
// whole inside its part of the box.
void TextDo(CDC* dc, int x, int y, const CString& text, int konec)
{
    if (text.IsEmpty())
        return;
    const int mista = konec - x;
    const int sirka = dc->GetTextExtent(text).cx;
    CFont* pismo = dc->GetCurrentFont();
    LOGFONT lf{};
    if (sirka <= mista || mista <= 0 || !pismo || !pismo->GetLogFont(&lf)) {
        Text(dc, x, y, TA_LEFT, text);
        return;
    }
    const LONG vyska = lf.lfHeight;
    for (LONG h = vyska * mista / sirka; h > 0; --h) {
        lf.lfHeight = h;
        CFont mensi;
        mensi.CreateFontIndirect(&lf);
        CFont* puvodni = dc->SelectObject(&mensi);
        if (dc->GetTextExtent(text).cx <= mista || h == 1) {
            Text(dc, x, y, TA_LEFT, text);
            dc->SelectObject(puvodni);
            return;
        }
        dc->SelectObject(puvodni);
    }
    Text(dc, x, y, TA_LEFT, text);
}

void BoxBudovy(CDC* dc, const Stranka& s, int T1)
{
    const int L = s.L, R = s.R, U = s.U, C = s.C;
    dc->Rectangle(L, T1, R, T1 - 7 * s.hB);
    dc->MoveTo(L, T1 - 4 * s.hB);
    dc->LineTo(R, T1 - 4 * s.hB);
    auto y = [&](int k) { return T1 - k * s.hB - s.dB; };
    const TUdajeBudovy& b = UdajeBudovy;
    struct Radek {
        const char* vlevo;
        CString text;      // left-aligned at L + 5U
        CString cislo;     // right-aligned at C - U
        const char* vpravo;
        CString hodnota;   // left-aligned at C + 6U
    } radky[7] = {
        {"Project:", b.NazevProjektu1, "", "Vypracoval:", b.Vypracoval},
        {"", b.NazevProjektu2, "", "Date:", b.Datum},
        {"Building:", b.NazevBudovy1, "", "Job:", b.CisloZakazky},
        {"", b.NazevBudovy2, "", "Reg.no:", b.EvidencniCislo},
        {"Outdoor temperature Te [°C]:", "", Cele(b.Te), "Altitude [m n.m]:", b.NadmorskaVyska},
        {"Characteristic b.n. B [Pa 0.67]:", "", Cele(b.B), "Temperature zone:", b.Lokalita},
        {"Allowance p2 [-]:", "", Desetinne("%1.1lf", b.p2), "Wind intensity:", b.Vetrnost},
    };
    for (int k = 0; k < 7; ++k) {
        const Radek& r = radky[k];
        Text(dc, L + U, y(k), TA_LEFT, r.vlevo);
        // The names end before the right half's labels.
        TextDo(dc, ZaPopiskem(dc, L + U, r.vlevo, L + 5 * U, TA_LEFT, r.text, U / 5), y(k), r.text, C + U - U / 5);
        Text(dc, ZaPopiskem(dc, L + U, r.vlevo, C - U, TA_RIGHT, r.cislo, U / 5), y(k), TA_RIGHT, r.cislo);
        Popisek(dc, s, y(k), C + U, r.vpravo, C + 6 * U, TA_LEFT, r.hodnota);
    }
}

void Souhrny(CDC* dc, const Stranka& s, int T1)
{
    const int L = s.L, R = s.R, U = s.U, C = s.C;
    auto y = [&](int k) { return T1 - k * s.hB - s.dB; };
    const TVysledkyBudovy& v = VysledkyBudovy;
    dc->Rectangle(L, T1 - 8 * s.hB, R, T1 - 10 * s.hB);
    Popisek(dc, s, y(8), L + U, "Total transfer loss [W]:", C - U, TA_RIGHT, Desetinne("%8.1f", v.CelkovaZtrataProstupem));
    Popisek(dc, s, y(8), C + U, "Total loss [m3]:", R - U, TA_RIGHT, Desetinne("%8.1f", v.CelkovyObjem));
    Popisek(dc, s, y(9), L + U, "Total ventilation loss [W]:", C - U, TA_RIGHT, Desetinne("%8.1f", v.CelkovaZtrataVetranim));
    Popisek(dc, s, y(9), C + U, "Loss W/m3 [W]:", R - U, TA_RIGHT, Desetinne("%8.1f", v.CelkovaZtrataNaObjem));
    dc->Rectangle(L, T1 - 10 * s.hB, R, T1 - 11 * s.hB);
    Popisek(dc, s, y(10), L + U, "Building total loss [W]:", C - U, TA_RIGHT, Desetinne("%8.1f", v.CelkovaZtrata));
}

}  // namespace

void CHykoView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    m_nAktualniStrana = (int)pInfo->m_nCurPage;
    m_nPocetStran = (int)pInfo->GetMaxPage();
    if (m_nAktualniStrana < 1 || m_nAktualniStrana > (int)m_aStrany.size() || !m_pTucne || !m_pNormalni)
        return;
    CRect plocha = pInfo->m_rectDraw;
    plocha.left += 10 * m_rectOkraje.left;
    plocha.top -= 10 * m_rectOkraje.top;
    plocha.right -= 10 * m_rectOkraje.right;
    CFont* puvodni = pDC->SelectObject(m_pTucne);
    if (m_nDruhTisku == TISK_VYSLEDKU)
        TiskniVysledky(pDC, plocha);
    else
        TiskniVstupy(pDC, plocha);
    pDC->SelectObject(puvodni);
}

namespace {

Stranka Geometrie(const CRect& plocha, int hB, int hN)
{
    Stranka s;
    s.L = plocha.left;
    s.T = plocha.top;
    s.R = plocha.right;
    s.U = (s.R - s.L) / 32;
    s.C = s.L + (s.R - s.L) / 2;
    s.hB = hB;
    s.hN = hN;
    s.dB = (hB - 50) / 2;
    s.dN = (hN - 40) / 2;
    return s;
}

// "Hyko" and the page number; returns the top of what follows (T1).
int ZahlaviStranky(CDC* dc, const Stranka& s, CFont* tucne, CFont* normalni, int strana, int stran)
{
    dc->SelectObject(tucne);
    Text(dc, s.L, s.T, TA_LEFT, "Hyko");
    dc->SelectObject(normalni);
    CString cislo;
    cislo.Format("%s %d %s %d", "Page", strana, "from", stran);
    Text(dc, s.C, s.T, TA_CENTER, cislo);
    return s.T - 70;
}

}  // namespace

void CHykoView::TiskniVysledky(CDC* pDC, const CRect& plocha)
{
    const Stranka s = Geometrie(plocha, m_nVyskaTucnehoRadku, m_nVyskaRadku);
    const int T1 = ZahlaviStranky(pDC, s, m_pTucne, m_pNormalni, m_nAktualniStrana, m_nPocetStran);
    int y0 = T1;
    if (m_nAktualniStrana == 1) {
        pDC->SelectObject(m_pTucne);
        BoxBudovy(pDC, s, T1);
        Souhrny(pDC, s, T1);
        y0 = T1 - 11 * s.hB - 100;
    }
    pDC->SelectObject(m_pNormalni);
    Hlavicka(pDC, s, MEZE_VYSLEDKU, false, y0,
             {{"Ser.", "room", "number"},
              {"Room", "number"},
              {"Room", "name"},
              {"Ti", "", "[°C]"},
              {"Room", "surface", "[m2]"},
              {"Room", "volume", "[m3]"},
              {"Transfer", "loss", "[W]"},
              {"Ventilation", "loss", "[W]"},
              {"Total", "loss", "[W]"}});
    const StranaTisku& strana = m_aStrany[m_nAktualniStrana - 1];
    int horni = y0 - 2 * s.hB;
    const TVysledekMistnosti& v = VysledekMistnosti;
    for (int r = strana.prvniMistnost; r < strana.prvniMistnost + strana.radku && r < PocetMistnosti; ++r) {
        Radek(pDC, s, MEZE_VYSLEDKU, false, horni,
              {Cele(r), UdajeMistnosti.Cislo[r], UdajeMistnosti.Nazev[r], Cele(UdajeMistnosti.Ti[r]),
               Desetinne("%8.2f", v.Povrch[r]), Desetinne("%8.2f", v.Objem[r]),
               Desetinne("%8.1lf", v.ZtrataProstupem[r]), Desetinne("%8.1f", v.ZtrataVetranim[r]),
               Desetinne("%8.1lf", v.CelkovaZtrata[r])});
        horni -= s.hN;
    }
}

void CHykoView::TiskniVstupy(CDC* pDC, const CRect& plocha)
{
    const Stranka s = Geometrie(plocha, m_nVyskaTucnehoRadku, m_nVyskaRadku);
    const int T1 = ZahlaviStranky(pDC, s, m_pTucne, m_pNormalni, m_nAktualniStrana, m_nPocetStran);
    int y0 = T1;
    if (m_nAktualniStrana == 1) {
        pDC->SelectObject(m_pTucne);
        BoxBudovy(pDC, s, T1);
        y0 = T1 - 7 * s.hB - 100;
    }
    pDC->SelectObject(m_pNormalni);
    Hlavicka(pDC, s, MEZE_MISTNOSTI, true, y0,
             {{"Ser.", "room", "number"},
              {"Room", "number"},
              {"Room", "name / Ti", "[- / °C]"},
              {"Length", "name", "[mm]"},
              {"Width", "name", "[mm]"},
              {"High", "name", "[mm]"},
              {"Door", "number", "[ks]"},
              {"Air", "change", "[m3]"},
              {"Cardinal", "point", "[-]"}});
    HlavickaPrvku(pDC, s, y0 - 2 * s.hB, "Stěna",
                  {{}, {}, {}, {"Length", "walls", "[mm]"}, {}, {"High", "walls", "[mm]"}, {"k", "walls", "[W/m2.K]"},
                   {"Temp.", "differ.", "[K]"}, {}});
    HlavickaPrvku(pDC, s, y0 - 4 * s.hB, "Opening",
                  {{},
                   {},
                   {},
                   {"Length", "opening", "[mm]"},
                   {},
                   {"High", "opening", "[mm]"},
                   {"k", "opening", "[W/m2.K]"},
                   {"i", "opening", "[Pa 0.67]"},
                   {"Join length", "opening", "[mm]"}});

    const StranaTisku& strana = m_aStrany[m_nAktualniStrana - 1];
    int horni = y0 - 6 * s.hB;
    int vytisteno = 0;
    for (int r = strana.prvniMistnost; vytisteno < strana.radku && r < PocetMistnosti; ++r) {
        // The lines of the room in order; a room continued from the page before starts further in.
        int radek = 0;
        const int od = r == strana.prvniMistnost ? strana.prvniRadek : 0;
        auto tiskni = [&](std::initializer_list<int> meze, const std::vector<CString>& texty) {
            if (radek++ < od || vytisteno >= strana.radku)
                return;
            Radek(pDC, s, meze, true, horni, texty);
            horni -= s.hN;
            ++vytisteno;
        };
        CString nazev;
        nazev.Format("%s / %ld", UdajeMistnosti.Nazev[r], (long)UdajeMistnosti.Ti[r]);
        tiskni(MEZE_MISTNOSTI, {Cele(r), UdajeMistnosti.Cislo[r], nazev, Cele(UdajeMistnosti.Delka[r]),
                                Cele(UdajeMistnosti.Sirka[r]), Cele(UdajeMistnosti.Vyska[r]),
                                Cele(UdajeMistnosti.PocetDveri[r]), Cele(UdajeMistnosti.VymenaVzduchu[r]),
                                UdajeMistnosti.SvetStrana[r]});
        for (int w = 1; w < UdajeMistnosti.PocetSten[r]; ++w) {
            const int sw = SlotSteny(r, w);
            tiskni(MEZE_STEN, {"", "", "Wall", Cele(UdajeSteny.Sirka[sw]), "", Cele(UdajeSteny.Vyska[sw]),
                               Desetinne("%8.1lf", UdajeSteny.U[sw]), Cele(UdajeSteny.RozdilTeplot[sw]), ""});
            for (int k = 1; k < UdajeSteny.PocetOtvoru[sw]; ++k) {
                const int so = SlotOtvoru(r, w, k);
                CString otvory;
                otvory.Format("%ld x otvor", (long)UdajeOtvoru.Pocet[so]);
                tiskni(MEZE_STEN, {"", "", otvory, Cele(UdajeOtvoru.Sirka[so]), "", Cele(UdajeOtvoru.Vyska[so]),
                                   Desetinne("%8.1lf", UdajeOtvoru.U[so]), Desetinne("%8.1f", UdajeOtvoru.i[so]),
                                   Cele(UdajeOtvoru.DelkaSpar[so])});
            }
        }
    }
}
