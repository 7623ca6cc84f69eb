// Writing the design back: the whole rooms table in the design's order (the
// rooms without floor heating first, then each floor-heated room with its
// heaters and further circuits), and the report "Podlahovka.txt".
#include <set>
#include <string>

#include "heatloss/core/app.h"
#include "heatloss/core/helpers.h"
#include "heatloss/core/rooms_table.h"
#include "heatloss/core/telesa.h"
#include "heatloss/floorheating/dialogy_podlahovky.h"
#include "platform/base/atomicfile.h"

namespace {

// Title of the message boxes shown when the rooms table can't be read or saved.
const char* const CHYBA_SOUBORU = "Hyko - error:";

// The fields of the designs' layout; those of a record the design makes start empty.
constexpr int POLI_NAVRHU = TM_POCET_POLI;

// The values of one record as the design writes them. A record read from the
// table keeps every field the design does not set: the heater design's
// supply and return on heater rows and in the first record, its heater count
// on a room row, and whatever another program keeps beyond the layout.
class Zapis {
public:
    // Binds the writer to record `z` of the table; field numbers start at 1. A new record is
    // emptied first, so that fields the later writes skip come out blank. A record that was read
    // is left untouched here.
    Zapis(TabulkaMistnosti& t, int z, bool novy) : m_t(t), m_z(z), m_bNovy(novy)
    {
        if (!novy)
            return;
        // The table may have fewer fields than the layout, so the smaller count bounds the
        // clearing; fields beyond the layout are left alone.
        const int poli = t.PocetPoli() < POLI_NAVRHU ? t.PocetPoli() : POLI_NAVRHU;
        for (int p = 1; p <= poli; ++p)
            m_t.NastavHodnotu(m_z, p, CString());
    }
    bool Novy() const { return m_bNovy; }
    void Text(int pole, const CString& hodnota) { m_t.NastavHodnotu(m_z, pole, hodnota); }
    void Cislo(int pole, const char* format, double hodnota) { Text(pole, TextCislaPole(format, hodnota)); }
    void Cele(int pole, long hodnota)
    {
        CString s;
        s.Format("%ld", hodnota);
        Text(pole, s);
    }

private:
    // Held by reference, so the table must outlive the writer.
    TabulkaMistnosti& m_t;
    int m_z;
    bool m_bNovy;
};

// Called for the room's own record and again for each further circuit, so that every circuit row
// repeats the room's floor layers.
void ZapisSoustavu(Zapis& z, const CMistPodlahVytap& m)
{
    z.Cislo(TM_TI, "%.1f", m.m_dTi);
    z.Cele(TM_DRUH_KONSTRUKCE, m.m_nSoustava);
    const struct {
        int pole;
        double hodnota;
    } hodnoty[] = {
        {TM_R_B, m.m_dRLambdaB},         {TM_R_U, m.m_dRLambdaU},         {TM_R_IZ, m.m_dRLambdaIz},
        {TM_R_STROP, m.m_dRLambdaStrop}, {TM_R_OMITKA, m.m_dRLambdaOmitka}, {TM_R_ALFA_STROP, m.m_dRAlfaStrop},
        {TM_A_Z, m.m_dAZ},               {TM_LAMBDA_U, m.m_dLambdaU},     {TM_S_U, m.m_dSu},
        {TM_S_IZ, m.m_dSiz},             {TM_S_H, m.m_dSh},               {TM_S_L, m.m_dSl},
        {TM_LAMBDA_IZ, m.m_dLambdaIz},   {TM_LAMBDA_W, m.m_dLambdaW},     {TM_PSI, m.m_dPsi},
        {TM_L_T, m.m_dLT},               {TM_S_WL, m.m_dSWL},             {TM_LAMBDA_WL, m.m_dLambdaWL},
    };
    for (const auto& h : hodnoty)
        z.Cislo(h.pole, "%.4f", h.hodnota);
}

// Fills the circuit's part of a record. On a room's own record it runs after ZapisMistnost and
// replaces the number and the loss written there or earlier.
void ZapisOkruh(Zapis& z, const CTopnyOkruh& o)
{
    z.Text(TM_CISLO, o.m_strOznaceni);
    z.Text(TM_TEXT, o.m_strPopis);
    // Without an assigned pipe the type field keeps what the record held, or stays empty in a new
    // one.
    if (o.m_pTrubka)
        z.Text(TM_TYP, o.m_pTrubka->m_strTyp);
    z.Text(TM_PODLAHOVKA, TM_ANO);
    const struct {
        int pole;
        double hodnota;
    } hodnoty[] = {
        {TM_OKRAJOVA_PLOCHA, o.m_dPlochaOkrajova}, {TM_POBYTOVA_PLOCHA, o.m_dPlochaPobytova},
        {TM_TEPLOTA_POD, o.m_dThetaU},             {TM_ROZTEC, o.m_dRoztec},
        {TM_TEPLOTA_PODLAHY, o.m_dTFm},            {TM_TEPLOTA_PRIVODU, o.m_dThetaV},
        {TM_TEPLOTA_ZPATECKY, o.m_dThetaR},        {TM_SPAD, o.m_dSigma},
        {TM_DELKA_PRIPOJKY, o.m_dDelkaPripojky},   {TM_DELKA_TRUBKY, o.m_dDelkaTrubky},
        {TM_HMOTNOSTNI_TOK, o.m_dPrutok},
    };
    for (const auto& h : hodnoty)
        z.Cislo(h.pole, "%.4f", h.hodnota);
    // The loss field of a circuit row holds the circuit's output, area times heat flux: 12.5 m2 at
    // 60 W/m2 gives 750.0000.
    z.Cislo(TM_ZTRATA, "%.4f", o.m_dPlocha * o.m_dHustotaToku);
}

// The output field receives the heat the heater covers, the text field its type and the type field
// its code. The "no" flag marks the row as not belonging to floor heating.
void ZapisTeleso(Zapis& z, const COtopneTeleso& t)
{
    z.Text(TM_CISLO, t.m_strCisloMistnosti);
    z.Cislo(TM_TI, "%.1f", t.m_dTi);
    z.Cislo(TM_ZTRATA, "%.1f", t.m_dZtrata);
    z.Cislo(TM_VYKON, "%.1f", t.m_dKryto);
    z.Text(TM_TEXT, t.m_strTyp);
    z.Text(TM_TYP, t.m_strKod);
    z.Cele(TM_POCET, t.m_nClanky);
    z.Cislo(TM_FI, "%.3f", t.m_dFiCelkovy);
    z.Cislo(TM_FI_X, "%.3f", t.m_dFiX);
    z.Cislo(TM_FI_O, "%.3f", t.m_dFiO);
    z.Cislo(TM_FI_P, "%.3f", t.m_dFiP);
    z.Cislo(TM_FI_T, "%.3f", t.m_dFiT);
    z.Text(TM_PODLAHOVKA, TM_NE);
}

// `pocet` is the number of heaters for a room the design leaves alone and the number of circuits
// for a floor-heated one. The loss is left to the caller, because ZapisOkruh would overwrite it.
void ZapisMistnost(Zapis& z, const CMistPodlahVytap& m, long pocet)
{
    z.Text(TM_PODLAHOVKA, m.m_bPodlahovka ? TM_ANO : TM_NE);
    z.Text(TM_CISLO, m.m_strCislo);
    z.Text(TM_NAZEV, m.m_strNazev);
    z.Cislo(TM_VYKON, "%.1f", m.m_dZOkruhu);
    z.Cislo(TM_TI, "%.1f", m.m_dTi);
    z.Cele(TM_POCET, pocet);
}

// printf into a CString.
template <typename... A>
void Pridej(CString& text, const char* format, A... a)
{
    // The arguments go on to a printf-style Format, so a caller must cast each CString to LPCTSTR.
    CString s;
    s.Format(format, a...);
    text += s;
}

}  // namespace

// Works in two passes: the first collects, for each row to come, its source record and a function
// that fills it; the second reorders the loaded table and runs those functions. The file itself is
// touched only by the final save, so a failure before that leaves it unchanged.
bool CNavrhPodlahovky::UlozDataOMistn()
{
    const CString& cesta = m_Data.m_strCesta;
    TabulkaMistnosti t;
    CString duvod;
    if (!t.Nacti(cesta, duvod)) {
        MessageBox(duvod, CHYBA_SOUBORU, MB_OK | MB_ICONSTOP);
        return false;
    }

    // Each record written, and the record it was read from (-1: new).
    std::vector<int> poradi;
    // Runs parallel to `poradi`: entry i of both describes row i of the new order. Filling is
    // deferred because a row has its final position only after the reordering.
    std::vector<std::function<void(Zapis&)>> zapisy;
    std::set<int> pouzite;
    // Gives the record an object was read from, or -1 when it has none, when the table is now too
    // short for that index, or when an earlier object already claimed it. The insert comes last in
    // the condition, so only a usable index is claimed. If two objects both point to record 5, the
    // first gets 5 and the second a new record.
    auto zdroj = [&](const CObject* o) {
        auto it = m_Data.m_aZaznamy.find(o);
        if (it == m_Data.m_aZaznamy.end() || it->second >= t.PocetZaznamu() || !pouzite.insert(it->second).second)
            return -1;
        return it->second;
    };
    // The only place that extends the two vectors, which keeps them equally long. The functions
    // capture plain pointers into the design's data, so that data must not change before they run.
    auto pridej = [&](const CObject* o, std::function<void(Zapis&)> f) {
        poradi.push_back(zdroj(o));
        zapisy.push_back(std::move(f));
    };

    for (const auto& uk : m_Data.m_aOstatni) {
        const CMistPodlahVytap* m = uk.get();
        pridej(m, [m](Zapis& z) {
            // A room the design leaves alone: only the count of its heater rows is the design's.
            if (!z.Novy()) {
                z.Cele(TM_POCET, m->m_aTelesa.GetSize());
                return;
            }
            ZapisMistnost(z, *m, m->m_aTelesa.GetSize());
            z.Cislo(TM_ZTRATA, "%.1f", m->m_dZtrata);
        });
        // The heaters follow directly after their room, since the position in the order is what
        // ties them to it.
        for (int i = 0; i < m->m_aTelesa.GetSize(); ++i) {
            const COtopneTeleso* te = m->m_aTelesa[i];
            pridej(te, [te](Zapis& z) { ZapisTeleso(z, *te); });
        }
    }
    // A room without a possible design keeps its rows as they were read, so
    // that no return above the supply or backward flow becomes a design.
    CString nenavrzene;
    for (const auto& uk : Podlahove()) {
        const CMistPodlahVytap* m = uk.get();
        // The room's record also carries its first circuit, so m_aOkruhy[0] below needs at least
        // one.
        if (m->m_aOkruhy.GetSize() == 0)
            continue;
        const bool ponech = !m->MaMoznyNavrh();
        if (ponech) {
            if (!nenavrzene.IsEmpty())
                nenavrzene += ", ";
            nenavrzene += m->m_strCislo;
        }
        // Even a room without a possible design is written when its record is new, as there are no
        // earlier values to keep.
        pridej(m, [m, ponech](Zapis& z) {
            if (ponech && !z.Novy())
                return;
            ZapisMistnost(z, *m, m->m_aOkruhy.GetSize());
            z.Cislo(TM_PLOCHA, "%.3f", m->m_dPlocha);
            z.Cislo(TM_DELKA_JINYCH, "%.4f", m->m_dOstatniTrubky);
            ZapisSoustavu(z, *m);
            ZapisOkruh(z, *m->m_aOkruhy[0]);
            // Must come after ZapisOkruh, which has just put the first circuit's output into this
            // field: 750.0000 from the circuit gives way to the whole room's loss, say 1200.0.
            z.Cislo(TM_ZTRATA, "%.1f", m->m_dZtrata);
        });
        for (int i = 0; i < m->m_aTelesa.GetSize(); ++i) {
            const COtopneTeleso* te = m->m_aTelesa[i];
            pridej(te, [te](Zapis& z) { ZapisTeleso(z, *te); });
        }
        // Starts at 1 because circuit 0 is already in the room's record.
        for (int i = 1; i < m->m_aOkruhy.GetSize(); ++i) {
            const CTopnyOkruh* o = m->m_aOkruhy[i];
            pridej(o, [m, o, ponech](Zapis& z) {
                if (ponech && !z.Novy())
                    return;
                ZapisSoustavu(z, *m);
                ZapisOkruh(z, *o);
            });
        }
    }

    // Has to precede the writing: `poradi` holds indices of the old order, while the loop below
    // addresses rows of the new one. With {3, -1, 0}, row 0 comes from old record 3, row 1 is new
    // and row 2 comes from old record 0.
    t.UsporadejZaznamy(poradi);
    for (int z = 0; z < (int)zapisy.size(); ++z) {
        Zapis zapis(t, z, poradi[z] < 0);
        zapisy[z](zapis);
    }
    if (!t.Uloz(cesta, duvod)) {
        MessageBox(duvod + "\nThe table was left as it was.", CHYBA_SOUBORU, MB_OK | MB_ICONSTOP);
        return false;
    }
    // Only a notice after a successful save; the result is still true.
    if (!nenavrzene.IsEmpty()) {
        MessageBox("These rooms are not designed: a circuit of theirs has its return temperature not below its "
                   "supply, or its spread or its water flow not above zero:\n" +
                       nenavrzene + "\nTheir rows in the rooms table keep what they held.",
                   "Hyko - notice", MB_OK | MB_ICONEXCLAMATION);
    }
    return true;
}

// Builds the report as fixed-width text, one line per circuit followed by the room's heaters. The
// time is passed in and printed as local time.
CString CNavrhPodlahovky::TextProtokolu(std::time_t cas) const
{
    char kdy[64] = "";
    std::tm mistni{};
    localtime_r(&cas, &mistni);
    std::strftime(kdy, sizeof kdy, "%Y-%m-%d %H:%M:%S", &mistni);
    CString text;
    Pridej(text, "Created=>%s\n", kdy);
    text += "\n";
    text += "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t System Nunber  Areas                              Lengths";
    text += "\nRoom Num. Name                  Ti  TFmax   TFm   Tu  Loss   FromC.   FromH.  Demanded     Circuis All  "
            "Marginal Heating  q   Spacing Heating Conect. Other sigma   dTHG    mH";
    text += "\n                               [°C]  [°C]  [°C]  [°C]    [W]     [W]     [W]     [W]   [-]   [-]    "
            "[m2]   [m2]   [m2]  [W/m2]    [m]    [m]    [m]    [m]    [K]   [K] [kg/hod]\n";
    // Podlahove() can't be called on a const object, hence the cast; the rooms are only read here.
    const auto& mistnosti = const_cast<CNavrhPodlahovky*>(this)->Podlahove();
    for (const auto& uk : mistnosti) {
        const CMistPodlahVytap& m = *uk;
        if (!m.m_bPodlahovka)
            continue;
        // Such a room gets this single line; its circuits and heaters are left out.
        if (!m.MaMoznyNavrh()) {
            Pridej(text, "%-10.10s%-20.20s not designed\n", (LPCTSTR)m.m_strCislo, (LPCTSTR)m.m_strNazev);
            continue;
        }
        for (int i = 0; i < m.m_aOkruhy.GetSize(); ++i) {
            const CTopnyOkruh& o = *m.m_aOkruhy[i];
            // The first circuit's line carries the room's data. Later lines put blank strings of
            // the same widths in those places, so a width changed in one branch must change in the
            // other and in the heater line below.
            if (i == 0) {
                Pridej(text, "%-10.10s%-20.20s%5.1f%6.1f%6.1f%6.1f%7.1f%8.1f%8.1f%8.1f%5d%6ld", (LPCTSTR)m.m_strCislo,
                       (LPCTSTR)m.m_strNazev, m.m_dTi, o.m_dTFmax, o.m_dTFm, o.m_dThetaU, m.m_dZtrata, m.m_dZOkruhu,
                       m.m_dZTeles, o.m_dNepokryto, m.m_nSoustava, (long)m.m_aOkruhy.GetSize());
            } else {
                Pridej(text, "%-10.10s%-20.20s%-5.5s%6.1f%6.1f%-6.6s%7.1f%-8.8s%-8.8s%8.1f%-5.5s%-6.6s",
                       (LPCTSTR)o.m_strOznaceni, "", "", o.m_dTFmax, o.m_dTFm, "", m.m_dZtrata, "", "", o.m_dNepokryto,
                       "", "");
            }
            Pridej(text, "%9.2f%7.2f%7.2f%8.2f%7.3f%7.1f%7.1f", o.m_dPlocha, o.m_dPlochaOkrajova, o.m_dPlochaPobytova,
                   o.m_dHustotaToku, o.m_dRoztec, o.m_dDelkaTrubky, o.m_dDelkaPripojky);
            // The length of other pipes belongs to the room, so it is printed once, on the first
            // line.
            if (i == 0)
                Pridej(text, "%7.1f", m.m_dOstatniTrubky);
            else
                Pridej(text, "%-7.7s", "");
            // The flow is turned from kg/s into the kg/h of the heading: 0.05 becomes 180.00.
            Pridej(text, "%7.1f%7.2f%8.2f\n", o.m_dSigma, o.m_dDeltaThetaH, o.m_dPrutok * 3600.0);
        }
        // The padding places the covered heat under the "FromH." column.
        for (int i = 0; i < m.m_aTelesa.GetSize(); ++i) {
            const COtopneTeleso& t = *m.m_aTelesa[i];
            Pridej(text, "%-10.10s%-20.20s%5.1f%-6.6s%-6.6s%-6.6s%-7.7s%-8.8s%8.1f\n", "", "", t.m_dTi, "", "", "",
                   "", "", t.m_dKryto);
        }
    }
    return text;
}

bool CNavrhPodlahovky::UlozProtokol()
{
    const CString slozka = NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathWorking");
    // With an empty folder the path would become "/Podlahovka.txt", in the root directory, so
    // writing stops here.
    if (slozka.IsEmpty()) {
        MessageBox("The working folder (\"PathWorking\") of the suite is not set:\nthe report <Podlahovka.txt> was "
                   "not written.",
                   "Hyko - error", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const CString cesta = slozka + "/Podlahovka.txt";
    // A clock set in m_fnCas takes precedence over the system time.
    const CString text = TextProtokolu(m_fnCas ? m_fnCas() : std::time(nullptr));
    if (!WriteFileAtomically(cesta, (LPCTSTR)text, (size_t)text.GetLength())) {
        CString zprava;
        zprava.Format("Cann't open file\n'%s'", (LPCTSTR)cesta);
        MessageBox(zprava, "Hyko - error", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
