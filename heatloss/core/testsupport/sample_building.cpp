#include "heatloss/core/testsupport/sample_building.h"

#include <cstdio>
#include <cstring>

namespace {

template <std::size_t N>
void Napis(char (&pole)[N], const char* text)
{
    std::snprintf(pole, N, "%s", text);
}

// A text of exactly `delka` characters (with Czech letters) into the field.
template <std::size_t N>
void PlnyText(char (&pole)[N], int delka, int cislo)
{
    char zaklad[N + 16];
    std::snprintf(zaklad, sizeof zaklad, "%dČř", cislo);
    for (int i = 0; i < delka; ++i)
        pole[i] = zaklad[i % std::strlen(zaklad)];
    pole[delka] = '\0';
}

}  // namespace

void PostavJednuMistnost(HykoBudova& b)
{
    b = HykoBudova();
    Napis(b.UdajeBudovy.NazevProjektu1, "Rodinný dům");
    Napis(b.UdajeBudovy.NazevBudovy1, "Dům U Lípy");
    b.UdajeBudovy.Te = -15;
    b.UdajeBudovy.B = 8;
    b.UdajeBudovy.p2 = 0.0;
    b.PocetMistnosti = 2;

    TUdajeMistnosti& m = b.UdajeMistnosti;
    Napis(m.Cislo[1], "101");
    Napis(m.Nazev[1], "Obývací pokoj");
    m.Delka[1] = 4000;
    m.Sirka[1] = 3000;
    m.Vyska[1] = 2500;
    m.Ti[1] = 20;
    m.PocetDveri[1] = 1;
    m.VymenaVzduchu[1] = 20;
    Napis(m.SvetStrana[1], "N");
    m.PocetSten[1] = 2;

    const int s = SlotSteny(1, 1);
    b.UdajeSteny.Sirka[s] = 4000;
    b.UdajeSteny.Vyska[s] = 2500;
    b.UdajeSteny.RozdilTeplot[s] = 35;
    b.UdajeSteny.U[s] = 0.3;
    Napis(b.UdajeSteny.Druh[s], "SO ");
    b.UdajeSteny.PocetOtvoru[s] = 2;

    const int o = SlotOtvoru(1, 1, 1);
    b.UdajeOtvoru.Sirka[o] = 1500;
    b.UdajeOtvoru.Vyska[o] = 1500;
    b.UdajeOtvoru.U[o] = 1.5;
    b.UdajeOtvoru.i[o] = 1.4;
    b.UdajeOtvoru.DelkaSpar[o] = 6000;
    b.UdajeOtvoru.Pocet[o] = 1;
    Napis(b.UdajeOtvoru.Druh[o], "OZ ");
}

void PostavPlnouBudovu(HykoBudova& b)
{
    b = HykoBudova();
    TUdajeBudovy& u = b.UdajeBudovy;
    PlnyText(u.NazevProjektu1, HYKO_TEXT_BUDOVY, 1);
    PlnyText(u.NazevProjektu2, HYKO_TEXT_BUDOVY, 2);
    PlnyText(u.NazevBudovy1, HYKO_TEXT_BUDOVY, 3);
    PlnyText(u.NazevBudovy2, HYKO_TEXT_BUDOVY, 4);
    PlnyText(u.Vypracoval, HYKO_TEXT_BUDOVY, 5);
    Napis(u.Datum, "2026-12-18");
    PlnyText(u.CisloZakazky, HYKO_TEXT_BUDOVY, 6);
    PlnyText(u.EvidencniCislo, HYKO_TEXT_BUDOVY, 7);
    PlnyText(u.Poznamka, HYKO_TEXT_BUDOVY, 8);
    u.Te = -18;
    PlnyText(u.Lokalita, HYKO_TEXT_BUDOVY, 9);
    Napis(u.NadmorskaVyska, "357");
    Napis(u.Vetrnost, "intenzivní");
    u.B = 6;
    u.p2 = 0.2;
    PlnyText(u.DruhBudovyText, HYKO_TEXT_DRUHU_BUDOVY, 10);
    u.DruhBudovy = 12;
    PlnyText(u.TabulkaTi, HYKO_TEXT_DRUHU_BUDOVY, 11);

    static const char* const strany[] = {"S", "SW", "W", "NW", "N", "NE", "E", "SE"};
    static const char* const druhySten[] = {"SO ", "SN ", "SSJ", "SSD", "Pdl", "Str", "Sch"};
    static const char* const druhyOtvoru[] = {"OJ ", "OZ ", "OD ", "DO ", "DN "};

    b.PocetMistnosti = HYKO_MAX_MISTNOSTI + 1;
    TUdajeMistnosti& m = b.UdajeMistnosti;
    for (int r = 1; r <= HYKO_MAX_MISTNOSTI; ++r) {
        PlnyText(m.Cislo[r], HYKO_TEXT_MISTNOSTI, r);
        PlnyText(m.Nazev[r], HYKO_TEXT_MISTNOSTI, 1000 + r);
        m.Delka[r] = 3000 + 10 * r;
        m.Sirka[r] = 2500 + 7 * r;
        m.Vyska[r] = 2600 + r;
        m.Ti[r] = 15 + r % 10;
        m.PocetDveri[r] = r % 7 == 0 ? -2 : 1 + r % 3;
        m.VymenaVzduchu[r] = 20 + r;
        Napis(m.SvetStrana[r], strany[r % 8]);
        m.PocetSten[r] = HYKO_MAX_STEN + 1;
        for (int w = 1; w <= HYKO_MAX_STEN; ++w) {
            const int s = SlotSteny(r, w);
            b.UdajeSteny.Sirka[s] = 4000 + w;
            b.UdajeSteny.Vyska[s] = 2500 + r;
            b.UdajeSteny.RozdilTeplot[s] = 5 + (r + w) % 35;
            b.UdajeSteny.U[s] = 0.25 + 0.001 * w + 0.000001 * r;
            Napis(b.UdajeSteny.Druh[s], druhySten[w % 7]);
            b.UdajeSteny.PocetOtvoru[s] = HYKO_MAX_OTVORU + 1;
            for (int k = 1; k <= HYKO_MAX_OTVORU; ++k) {
                const int o = SlotOtvoru(r, w, k);
                b.UdajeOtvoru.Sirka[o] = 100 + k;
                b.UdajeOtvoru.Vyska[o] = 100 + w;
                b.UdajeOtvoru.U[o] = 1.1 + 0.01 * k + 0.000001 * w;
                b.UdajeOtvoru.i[o] = 0.3 + 0.05 * (k % 5);
                b.UdajeOtvoru.DelkaSpar[o] = 400 + 4 * k;
                b.UdajeOtvoru.Pocet[o] = 1 + k % 2;
                Napis(b.UdajeOtvoru.Druh[o], druhyOtvoru[k % 5]);
            }
        }
    }
}
