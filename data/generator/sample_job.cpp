#include "data/generator/sample_job.h"

#include <cstdio>

namespace {

// Design conditions of the house: Hradec Králové (θe −12 °C), a detached
// house in normal, unprotected landscape (B = 8), heating with a night
// setback of less than 8 hours (p2 = 0.1).
constexpr int kTe = -12;
// Unheated spaces next to the rooms, for θe −12 °C: the attic under a roof
// covering without thermal insulation, and a cellar completely below ground.
constexpr int kPuda = -3;
constexpr int kSklep = 5;
constexpr int kPredsin = 15;

// U of the suite's walls table (required values of ČSN 73 0540-2:2011).
constexpr double kStenaVnejsi = 0.30;
constexpr double kStropPodPudou = 0.30;
constexpr double kStropNadSklepem = 0.60;
constexpr double kStenaDo10K = 1.30;
// Openings: windows of the required U with joints sealed by rubber profiles;
// the entrance door of the required U with foam-strip seals.
constexpr double kOkno = 1.50;
constexpr double kSparaOkna = 0.40;
constexpr double kDvere = 1.70;
constexpr double kSparaDveri = 0.50;

template <std::size_t N>
void Napis(char (&pole)[N], const char* text)
{
    std::snprintf(pole, N, "%s", text);
}

class Stavba {
 public:
    explicit Stavba(HykoBudova& b) : m_b(b) { m_b.PocetMistnosti = 1; }

    void Mistnost(const char* cislo, const char* nazev, int delka, int sirka, int ti, const char* strana)
    {
        m_r = m_b.PocetMistnosti++;
        TUdajeMistnosti& m = m_b.UdajeMistnosti;
        Napis(m.Cislo[m_r], cislo);
        Napis(m.Nazev[m_r], nazev);
        m.Delka[m_r] = delka;
        m.Sirka[m_r] = sirka;
        m.Vyska[m_r] = kVyska;
        m.Ti[m_r] = ti;
        m.PocetDveri[m_r] = 1;
        // Hygienic minimum: half the room's air volume per hour.
        m.VymenaVzduchu[m_r] = int(0.5 * delka * 0.001 * sirka * 0.001 * kVyska * 0.001 + 0.5);
        Napis(m.SvetStrana[m_r], strana);
        m.PocetSten[m_r] = 1;
    }

    void Stena(const char* druh, int sirka, int vyska, double u, int rozdil)
    {
        m_w = m_b.UdajeMistnosti.PocetSten[m_r]++;
        const int s = SlotSteny(m_r, m_w);
        TUdajeSteny& w = m_b.UdajeSteny;
        w.Sirka[s] = sirka;
        w.Vyska[s] = vyska;
        w.RozdilTeplot[s] = rozdil;
        w.U[s] = u;
        Napis(w.Druh[s], druh);
        w.PocetOtvoru[s] = 1;
    }
    // External wall of the current room at full room height.
    void Vnejsi(int sirka) { Stena("SO ", sirka, kVyska, kStenaVnejsi, -kTe + Ti()); }
    void Vnitrni(int sirka, int sousedni) { Stena("SN ", sirka, kVyska, kStenaDo10K, Ti() - sousedni); }
    void StropAPodlaha()
    {
        const int delka = m_b.UdajeMistnosti.Delka[m_r], sirka = m_b.UdajeMistnosti.Sirka[m_r];
        Stena("Str", sirka, delka, kStropPodPudou, Ti() - kPuda);
        Stena("Pdl", sirka, delka, kStropNadSklepem, Ti() - kSklep);
    }

    void Otvor(const char* druh, int sirka, int vyska, double u, double i, int delkaSpar, int pocet)
    {
        const int slotSteny = SlotSteny(m_r, m_w);
        const int k = m_b.UdajeSteny.PocetOtvoru[slotSteny]++;
        const int o = SlotOtvoru(m_r, m_w, k);
        TUdajeOtvoru& t = m_b.UdajeOtvoru;
        t.Sirka[o] = sirka;
        t.Vyska[o] = vyska;
        t.U[o] = u;
        t.i[o] = i;
        t.DelkaSpar[o] = delkaSpar;
        t.Pocet[o] = pocet;
        Napis(t.Druh[o], druh);
    }
    // Windows of the suite's standard openings table: joint length is the
    // opening's perimeter, plus the meeting joint of a two-sash window.
    void Okno(int sirka, int vyska, bool dvoukridle, int pocet = 1)
    {
        Otvor("OJ ", sirka, vyska, kOkno, kSparaOkna, 2 * (sirka + vyska) + (dvoukridle ? vyska : 0), pocet);
    }

 private:
    static constexpr int kVyska = 2600;
    int Ti() const { return m_b.UdajeMistnosti.Ti[m_r]; }

    HykoBudova& m_b;
    int m_r = 0;
    int m_w = 0;
};

}  // namespace

const char* const VzorovyKontextUlohy[13] = {
    "",                        // 1 always empty
    "1",                       // 2 job number
    "RD1",                     // 3 job code
    "Jan Novák",               // 4 investor
    "Rodinný dům Na Výsluní",  // 5 job name, line 1
    "Hradec Králové",          // 6 job name, line 2
    "Hradec Králové",          // 7 district
    "Hradec Králové",          // 8 municipality
    "",                        // 9
    "",                        // 10
    "2026-012",                // 11 job order number
    "A-0127",                  // 12 archive (registration) number
    "",                        // 13
};

const char* const VzorovyKontextProjektu[10] = {
    "",                        // 1 always empty
    "1",                       // 2 project number
    "Ing. Jana Nováková",      // 3 prepared by
    "Ústřední vytápění",       // 4 project name, line 1
    "Rodinný dům Na Výsluní",  // 5 project name, line 2
    "", "", "", "", "",
};

void PostavVzorovyDum(HykoBudova& b)
{
    b = HykoBudova();
    TUdajeBudovy& u = b.UdajeBudovy;
    // The identification is what the main-data dialog takes from the
    // sample job's context files.
    Napis(u.NazevProjektu1, VzorovyKontextUlohy[4]);
    Napis(u.NazevProjektu2, VzorovyKontextUlohy[5]);
    Napis(u.NazevBudovy1, VzorovyKontextProjektu[3]);
    Napis(u.NazevBudovy2, VzorovyKontextProjektu[4]);
    Napis(u.Vypracoval, VzorovyKontextProjektu[2]);
    Napis(u.Datum, "2026-12-18");
    Napis(u.CisloZakazky, VzorovyKontextUlohy[10]);
    Napis(u.EvidencniCislo, VzorovyKontextUlohy[11]);
    Napis(u.Poznamka, "Vzorová úloha");
    u.Te = kTe;
    Napis(u.Lokalita, "Hradec Králové");
    Napis(u.NadmorskaVyska, "244");
    Napis(u.Vetrnost, "no");
    u.B = 8;
    u.p2 = 0.1;
    Napis(u.DruhBudovyText, "Residential building");
    u.DruhBudovy = 1;
    Napis(u.TabulkaTi, "Hyko_TiOb.Cz.dbf");

    Stavba s(b);
    s.Mistnost("101", "Obývací pokoj", 5000, 4500, 20, "S");
    s.Vnejsi(5000);
    s.Okno(1500, 1500, true, 2);
    s.Vnejsi(4500);
    s.Okno(1200, 1500, true);
    s.Vnitrni(4500, kPredsin);
    s.StropAPodlaha();

    s.Mistnost("102", "Kuchyně", 3500, 3000, 20, "N");
    s.Vnejsi(3500);
    s.Okno(1200, 1200, true);
    s.Vnejsi(3000);
    s.StropAPodlaha();

    s.Mistnost("103", "Ložnice", 4000, 3500, 20, "E");
    s.Vnejsi(4000);
    s.Okno(1200, 1500, true);
    s.Vnejsi(3500);
    s.Okno(900, 1200, false);
    s.StropAPodlaha();

    s.Mistnost("104", "Dětský pokoj", 3500, 3500, 20, "E");
    s.Vnejsi(3500);
    s.Okno(1200, 1500, true);
    s.Vnejsi(3500);
    s.StropAPodlaha();

    s.Mistnost("105", "Koupelna", 2500, 2000, 24, "N");
    s.Vnejsi(2500);
    s.Okno(600, 600, false);
    s.Vnitrni(2500, kPredsin);
    s.StropAPodlaha();

    s.Mistnost("106", "Předsíň", 4000, 1500, 15, "N");
    s.Vnejsi(1500);
    s.Otvor("DO ", 900, 1970, kDvere, kSparaDveri, 2 * (900 + 1970), 1);
    s.StropAPodlaha();
}
