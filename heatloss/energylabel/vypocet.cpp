// The energy balance of the label: A/V, the climatic factors, the grid's
// totals, the heat needs and gains, the specific need and its required
// value, SEN and the class.
#include <cstdlib>

#include "heatloss/core/helpers.h"
#include "heatloss/energylabel/stitek.h"

// One text for each grid row. Adjacent literals without a comma join into one entry, so a lost
// comma would shift the later texts up and leave a null pointer at the end.
const char* const DruhyKonstrukci[STITEK_KONSTRUKCI] = {
    "Střecha plochá a šikmá se sklonem do 45°\nPodlaha nad venkovním prostorem\nStrop pod nevytápěnou půdou se "
    "střechou bez tep.izol.\nPodlaha a stěna s vytápěním",
    "Stěna venkovní\nStřecha strmá se sklonem nad 45°",
    "Podlaha a stěna přilehlá k zemině\nStrop a stěna vnitřní z vytápěného \nk nevytápěnému prostoru",
    "Strop a stěna vnitřní z vytápěného \nk částěčně vytápěnému prostoru",
    "Stěna mezi sousedními budovami\nStrop mezi prostory s rozdílem teplot do 10°C včetně",
    "Stěna mezi prostory s rozdílem teplot do 10°C včetně",
    "Strop vnitřní mezi prostory s rozdílem teplot\ndo 5°C včetně",
    "Stěna vnitřní mezi prostory s rozdílem teplot\ndo 5°C včetně",
    "Okno a jiná výplň otvoru podle bodu 4.6,\nz vytápěného prostoru\n(včetně rámu, který má nejvýše 2.0 W/(m2.K))",
    "Dveře, vrata a jiná výplň otvoru podle bodu 4.6,\nz částečně vytápěného nebo nevytápěného prostoru\nvytápěné "
    "budovy (včetně rámu)",
};

const char* const TEXT_SPLNUJE = "BUDOVA SPLŇUJE POŽADAVEK ČSN 73 0540-2";
const char* const TEXT_NESPLNUJE = "BUDOVA NESPLŇUJE POŽADAVEK ČSN 73 0540-2";
const char* const TEXT_NEVYHODNOCENO = "Vyhodnocení neproběhlo správně. Doplňte všechny potřebné údaje.";

// The separator is adapted first because atof follows the current locale. Empty text or text that
// does not start with a number gives 0, and a number followed by other text gives the number.
double CisloBunky(const CString& text)
{
    return std::atof(UpravDesetinnyOddelovac(text));
}

bool JeVyskaPodlazi(const TUdajeStitku& u)
{
    return u.m_strVyskaPodlazi == "ANO";
}

// Returns 0 without a volume and leaves the old ratio in the record.
int SpoctiPlochuKObjemu(TUdajeStitku& u)
{
    // Without a volume there is no ratio; the page shows 0 for it.
    if (u.m_dObjem == 0.0)
        return 0;
    u.m_dPlochaKObjemu = u.m_dPlocha / u.m_dObjem;
    return 1;
}

void SpoctiSoucinitele(TUdajeStitku& u)
{
    const double ti = u.m_dVnitrniTeplota;
    u.m_dH1 = ti > 0 ? (ti - 3.8) * 5.81 : 0.0;
    u.m_dH2 = ti > 0 ? (ti - 3.8) * 0.81 : 0.0;
}

double SpoctiHu(const CString& ai, const CString& ui, const CString& bi)
{
    return CisloBunky(ai) * CisloBunky(ui) * CisloBunky(bi);
}

// Reads the stored Hu texts of column 4 and does not derive them again, so the totals agree with
// the cells as displayed.
void SpoctiSouctyBunek(TUdajeStitku& u)
{
    double plocha = 0.0, ht = 0.0;
    for (int k = 0; k < STITEK_KONSTRUKCI; ++k) {
        plocha += CisloBunky(u.m_strKonstrukce[k][0]);
        ht += CisloBunky(u.m_strKonstrukce[k][4]);
    }
    u.m_dPlochaKonstrukci = plocha;
    u.m_dHt = ht;
}

// Uses the needs, gains and degree of use as they stand in the record, so these must be set first.
// The result is negative when the used gains exceed the needs.
void SpoctiEr(TUdajeStitku& u)
{
    u.m_dEr = (u.m_dEvp + u.m_dEvv) - (u.m_dEvz + u.m_dEzs) * u.m_dN;
}

namespace {

// What ev is divided by: the volume with the storey flag, else the floor area.
double DelitelEv(const TUdajeStitku& u)
{
    return JeVyskaPodlazi(u) ? u.m_dObjem : u.m_dPlochaMistnosti;
}

}  // namespace

// Needs H1, H2 and Ht already in the record.
void SpoctiBilanci(TUdajeStitku& u)
{
    const double v = u.m_dObjem;
    u.m_dEvp = (u.m_dHt + 0.1 * u.m_dPlocha) * u.m_dH1;
    u.m_dEvv = u.m_dH2 * v;
    u.m_dEvz = 6.0 * v;
    // The user's own Ezs is left alone; otherwise it follows the volume on each run.
    if (u.m_nVlastniEzs != 1)
        u.m_dEzs = 3.0 * v;
    u.m_dN = 0.9;
    SpoctiEr(u);
    const double delitel = DelitelEv(u);
    u.m_dEv = delitel > 0 ? u.m_dEr / delitel : 0.0;
    // A/V is worked out again here because m_dPlochaKObjemu may still hold the ratio of an earlier
    // volume.
    if (v > 0) {
        u.m_dEvn = 26.03 * (u.m_dPlocha / v) + 20.64;
        u.m_dEva = u.m_dEvn * 3.125;
    } else {
        u.m_dEvn = 0.0;
        u.m_dEva = 0.0;
    }
}

// Goes by the same flag as DelitelEv, so ev and its requirement are both per m3 or both per m2.
double PozadovanaHodnota(const TUdajeStitku& u)
{
    return JeVyskaPodlazi(u) ? u.m_dEvn : u.m_dEva;
}

// When it returns 0, m_dSEN still holds the previous grade, so the caller must check the result
// before using it.
int SpoctiSEN(TUdajeStitku& u)
{
    // No required value, or nothing to divide ev by: no grade can be given.
    const double pozadavek = PozadovanaHodnota(u);
    if (pozadavek <= 0 || DelitelEv(u) <= 0)
        return 0;
    u.m_dSEN = u.m_dEv / pozadavek * 100.0;
    return 1;
}

// The steps feed one another: factors and totals go into the balance, and the balance into SEN.
// With bSouctyZBunek false, Ht and the area total are taken as the record has them. Only the
// outcome of SpoctiSEN is returned.
int PrepocitejStitek(TUdajeStitku& u, bool bSouctyZBunek)
{
    SpoctiPlochuKObjemu(u);
    SpoctiSoucinitele(u);
    if (bSouctyZBunek)
        SpoctiSouctyBunek(u);
    SpoctiBilanci(u);
    return SpoctiSEN(u);
}

const char* VerdiktStitku(double sen)
{
    return sen <= 100 ? TEXT_SPLNUJE : TEXT_NESPLNUJE;
}

char TridaStitku(double sen)
{
    // Inclusive upper bounds in rising order, where the first one not exceeded decides: 84.84
    // passes 40, 60 and 80, stops at 100 with i = 3 and gives 'D'.
    static const double horni[] = {40, 60, 80, 100, 120, 150};
    for (int i = 0; i < 6; ++i) {
        if (sen <= horni[i])
            return char('A' + i);
    }
    return 'G';
}
