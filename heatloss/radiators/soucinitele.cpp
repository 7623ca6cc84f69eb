/*
 * Computes a heater's correction factors, checks the temperatures they rest on, and filters and
 * codes catalogue products. The functions keep no state and call each other little, so the order
 * is the caller's duty: JsouTeplotyPlatne has to pass before the two temperature factors are
 * computed, and UrciExponent supplies their n. Output and factors end in PoleRadkuTelesa, which
 * turns them into field texts for the rooms table.
 */
#include "heatloss/radiators/soucinitele.h"

#include <cmath>
#include <cstdlib>

#include "heatloss/core/helpers.h"

double UrciExponent(int druh, double vlastniExponent)
{
    if (vlastniExponent > 0.0)
        return vlastniExponent;
    switch (druh) {
    case TELESO_DESKOVE: return 1.33;
    case TELESO_CLANKOVE: return 1.25;
    case TELESO_TRUBKOVE: return 1.25;
    default: return 0.0;
    }
}

double SoucinitelHmotnostnihoToku(double ts, double tr, double tm, double ti, double n)
{
    const double dt = ts - tr;
    // Needs ts > tr > ti: equal supply and return would give 0 / 0, and a room above the return
    // the logarithm of a negative number. At 90/70/20 this is 20 / ln(70 / 50), about 59.4.
    const double logaritmicky = dt / std::log((ts - ti) / (tr - ti));
    return std::pow(logaritmicky / (tm - ti) * 1.01, n);
}

double SoucinitelTeploty(double tm, double ti, double n)
{
    return std::pow((tm - ti) / 60.0, n);
}

double SoucinitelPoctuClanku(int pocet)
{
    // The clamp comes first because the polynomial holds only for 3 to 30: a count of 1 is
    // computed as 3 and gives about 1.10, while 10 gives about 1.00.
    const double n = pocet < 3 ? 3.0 : pocet > 30 ? 30.0 : (double)pocet;
    return (((3.0952e-6 * n - 0.0002173) * n + 0.005384) * n - 0.05837) * n + 1.2317;
}

bool JsouTeplotyPlatne(double ts, double tr, double ti, CString& chyba)
{
    chyba.Empty();
    // Must come first: NaN makes both comparisons below false and would pass as valid.
    if (!std::isfinite(ts) || !std::isfinite(tr) || !std::isfinite(ti))
        chyba = "The temperatures must be numbers.";
    else if (ts <= tr)
        chyba = "The inlet temperature must be above the outlet temperature.";
    else if (tr <= ti)
        chyba = "The outlet temperature must be above the indoor temperature.";
    return chyba.IsEmpty();
}

double CisloTextu(const char* text)
{
    if (!text)
        return 0.0;
    const double hodnota = strtod(UpravDesetinnyOddelovac(CString(text)), nullptr);
    return std::isfinite(hodnota) ? hodnota : 0.0;
}

CString OverKatalog(const CString& tabulka)
{
    static const long cisla[] = {73521, 73522, 73523, 73524, 73525, 73526, 73527, 73530, 73531, 73548, 73549};
    CString velke = tabulka;
    velke.MakeUpper();
    for (long cislo : cisla) {
        CString nazev;
        nazev.Format("IQD_%05ld", cislo);
        if (velke == nazev)
            return velke;
    }
    return CString();
}

bool NevyhovujeRozmer(double rozmer, int operace, double mez)
{
    if (rozmer <= 0.0)
        return true;
    switch (operace) {
    case 0: return !(rozmer < mez);
    case 1: return !(rozmer <= mez);
    case 2: return !(rozmer == mez);
    case 3: return !(rozmer >= mez);
    case 4: return !(rozmer > mez);
    default: return false;
    }
}

bool VyhovujeFiltru(const FiltrRozmeru& filtr, double rozmer)
{
    // Only a filter that is off lets a dimension of 0 through. Subtracting from 4 mirrors the
    // operator, 1 "<=" becoming 3 ">="; -1 becomes 5, which sets no condition.
    if (!filtr.zapnut)
        return true;
    // The left value stands before the dimension: "0 <= length" is "length >= 0".
    return !NevyhovujeRozmer(rozmer, 4 - filtr.levyOperator, filtr.levy) &&
           !NevyhovujeRozmer(rozmer, filtr.pravyOperator, filtr.pravy);
}

int PotrebnyPocetClanku(double potreba, int pocetTeles, double vykonClanku)
{
    if (pocetTeles < 1)
        pocetTeles = 1;
    if (vykonClanku <= 0.0)
        return 1;
    // A need of 1000 for 2 heaters of 150 gives 3.33 + 0.999, cut to 4. An excess below 0.001 of
    // an element is not rounded up.
    return (int)(potreba / pocetTeles / vykonClanku + 0.999);
}

CString KodTelesa(const CString& tabulka, int cisloVyrobku)
{
    CString kod;
    kod.Format("%s%03d", tabulka.GetLength() > 4 ? (LPCTSTR)tabulka.Mid(4) : "", cisloVyrobku);
    return kod;
}

std::vector<PoleTelesa> PoleRadkuTelesa(const RadekTelesa& r)
{
    auto text = [](const char* format, double hodnota) {
        CString t;
        t.Format(format, hodnota);
        return t;
    };
    CString ti, clanku;
    ti.Format("%3d", r.ti);
    clanku.Format("%d", r.clanku);
    // Field numbers of the rooms table (heatloss/core/rooms_table.h).
    return {
        {3, ti},
        {5, text("%9.1f", r.vykon)},
        {6, r.typ},
        {7, r.kod},
        {8, clanku},
        {9, text("%.3f", r.celkovy)},
        {10, text("%.3f", r.fiX)},
        {11, text("%.3f", r.fiO)},
        {12, text("%.3f", r.fiP)},
        {13, text("%.3f", r.fiT)},
        {40, text("%.1f", r.privod)},
        {41, text("%.1f", r.vratka)},
    };
}
