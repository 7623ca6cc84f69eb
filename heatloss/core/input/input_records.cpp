#include "heatloss/core/input/input_records.h"

#include <cstring>

TZadanaMistnost ZadanaMistnost;
TZadanaStena ZadanaStena;
TZadanyOtvor ZadanyOtvor;
int DruhZastavby = 0;
std::vector<std::string> NacteneRadky;

int AktualniMistnost()
{
    const int r = KurzorMistnosti - 1;
    return r >= 1 && r < PocetMistnosti ? r : 0;
}

int AktualniStena()
{
    const int r = AktualniMistnost();
    const int w = KurzorSteny - 1;
    return r && w >= 1 && w < UdajeMistnosti.PocetSten[r] ? w : 0;
}

void UlozText(char* cil, int sirka, const char* zdroj)
{
    const size_t n = strnlen(zdroj, (size_t)sirka);
    memcpy(cil, zdroj, n);
    cil[n] = '\0';
}

int PridejMistnost(const TZadanaMistnost& m)
{
    if (PocetMistnosti < 1 || PocetMistnosti > HYKO_MAX_MISTNOSTI)
        return 0;
    const int r = PocetMistnosti;
    UlozText(UdajeMistnosti.Cislo[r], HYKO_TEXT_MISTNOSTI, m.Cislo);
    UlozText(UdajeMistnosti.Nazev[r], HYKO_TEXT_MISTNOSTI, m.Nazev);
    UdajeMistnosti.Delka[r] = m.Delka;
    UdajeMistnosti.Sirka[r] = m.Sirka;
    UdajeMistnosti.Vyska[r] = m.Vyska;
    UdajeMistnosti.Ti[r] = m.Ti;
    UdajeMistnosti.PocetDveri[r] = m.PocetDveri;
    UdajeMistnosti.VymenaVzduchu[r] = m.VymenaVzduchu;
    UlozText(UdajeMistnosti.SvetStrana[r], HYKO_TEXT_SVETOVE_STRANY, m.SvetStrana);
    UdajeMistnosti.PocetSten[r] = 1;
    UdajeSteny.PocetOtvoru[SlotSteny(r, 1)] = 1;
    PocetMistnosti += 1;
    StavDat = 2;
    return r;
}

int PridejStenu(int r, const TZadanaStena& s)
{
    if (r < 1 || r >= PocetMistnosti)
        return 0;
    const int w = UdajeMistnosti.PocetSten[r];
    if (w < 1 || w > HYKO_MAX_STEN)
        return 0;
    const int slot = SlotSteny(r, w);
    UlozText(UdajeSteny.Druh[slot], HYKO_TEXT_DRUHU, s.Druh);
    UdajeSteny.Sirka[slot] = s.Sirka;
    UdajeSteny.Vyska[slot] = s.Vyska;
    UdajeSteny.U[slot] = s.U;
    UdajeSteny.RozdilTeplot[slot] = s.RozdilTeplot;
    UdajeMistnosti.PocetSten[r] += 1;
    UdajeSteny.PocetOtvoru[slot] = 1;
    return w;
}

int PridejOtvor(int r, int w, const TZadanyOtvor& o)
{
    if (r < 1 || r >= PocetMistnosti || w < 1 || w >= UdajeMistnosti.PocetSten[r])
        return 0;
    const int s = SlotSteny(r, w);
    const int k = UdajeSteny.PocetOtvoru[s];
    if (k < 1 || k > HYKO_MAX_OTVORU)
        return 0;
    const int slot = SlotOtvoru(r, w, k);
    UlozText(UdajeOtvoru.Druh[slot], HYKO_TEXT_DRUHU, o.Druh);
    UdajeOtvoru.Sirka[slot] = o.Sirka;
    UdajeOtvoru.Vyska[slot] = o.Vyska;
    UdajeOtvoru.U[slot] = o.U;
    UdajeOtvoru.i[slot] = o.i;
    UdajeOtvoru.DelkaSpar[slot] = o.DelkaSpar;
    UdajeOtvoru.Pocet[slot] = o.Pocet;
    UdajeSteny.PocetOtvoru[s] += 1;
    return k;
}

namespace {

void KopirujOtvor(int z, int na)
{
    UdajeOtvoru.Sirka[na] = UdajeOtvoru.Sirka[z];
    UdajeOtvoru.Vyska[na] = UdajeOtvoru.Vyska[z];
    UdajeOtvoru.U[na] = UdajeOtvoru.U[z];
    UdajeOtvoru.i[na] = UdajeOtvoru.i[z];
    UdajeOtvoru.DelkaSpar[na] = UdajeOtvoru.DelkaSpar[z];
    UdajeOtvoru.Pocet[na] = UdajeOtvoru.Pocet[z];
    memcpy(UdajeOtvoru.Druh[na], UdajeOtvoru.Druh[z], sizeof UdajeOtvoru.Druh[na]);
}

// Wall slot z with its openings into wall slot na.
void KopirujStenu(int z, int na)
{
    UdajeSteny.Sirka[na] = UdajeSteny.Sirka[z];
    UdajeSteny.Vyska[na] = UdajeSteny.Vyska[z];
    UdajeSteny.RozdilTeplot[na] = UdajeSteny.RozdilTeplot[z];
    UdajeSteny.U[na] = UdajeSteny.U[z];
    memcpy(UdajeSteny.Druh[na], UdajeSteny.Druh[z], sizeof UdajeSteny.Druh[na]);
    const int pocet = UdajeSteny.PocetOtvoru[z];
    for (int k = 1; k < pocet && k <= HYKO_MAX_OTVORU; ++k)
        KopirujOtvor(20 * z + k, 20 * na + k);
    UdajeSteny.PocetOtvoru[na] = pocet;
}

void KopirujMistnost(int z, int na)
{
    memcpy(UdajeMistnosti.Cislo[na], UdajeMistnosti.Cislo[z], sizeof UdajeMistnosti.Cislo[na]);
    memcpy(UdajeMistnosti.Nazev[na], UdajeMistnosti.Nazev[z], sizeof UdajeMistnosti.Nazev[na]);
    UdajeMistnosti.Sirka[na] = UdajeMistnosti.Sirka[z];
    UdajeMistnosti.Ti[na] = UdajeMistnosti.Ti[z];
    UdajeMistnosti.Delka[na] = UdajeMistnosti.Delka[z];
    UdajeMistnosti.Vyska[na] = UdajeMistnosti.Vyska[z];
    UdajeMistnosti.PocetDveri[na] = UdajeMistnosti.PocetDveri[z];
    UdajeMistnosti.VymenaVzduchu[na] = UdajeMistnosti.VymenaVzduchu[z];
    memcpy(UdajeMistnosti.SvetStrana[na], UdajeMistnosti.SvetStrana[z], sizeof UdajeMistnosti.SvetStrana[na]);
    const int pocet = UdajeMistnosti.PocetSten[z];
    for (int w = 1; w < pocet && w <= HYKO_MAX_STEN; ++w)
        KopirujStenu(SlotSteny(z, w), SlotSteny(na, w));
    UdajeMistnosti.PocetSten[na] = pocet;
}

}  // namespace

void OdeberOtvor(int r, int w, int k)
{
    if (r < 1 || r >= PocetMistnosti || w < 1 || w >= UdajeMistnosti.PocetSten[r])
        return;
    const int s = SlotSteny(r, w);
    const int pocet = UdajeSteny.PocetOtvoru[s];
    if (k < 1 || k >= pocet)
        return;
    for (int j = k; j + 1 < pocet; ++j)
        KopirujOtvor(20 * s + j + 1, 20 * s + j);
    if (UdajeSteny.PocetOtvoru[s] > 1)
        UdajeSteny.PocetOtvoru[s] -= 1;
}

void OdeberStenu(int r, int w)
{
    if (r < 1 || r >= PocetMistnosti)
        return;
    const int pocet = UdajeMistnosti.PocetSten[r];
    if (w < 1 || w >= pocet)
        return;
    for (int j = w; j + 1 < pocet; ++j)
        KopirujStenu(SlotSteny(r, j + 1), SlotSteny(r, j));
    if (UdajeMistnosti.PocetSten[r] > 1)
        UdajeMistnosti.PocetSten[r] -= 1;
}

void OdeberMistnost(int r)
{
    const int pocet = PocetMistnosti;
    if (r < 1 || r >= pocet)
        return;
    for (int j = r; j + 1 < pocet; ++j)
        KopirujMistnost(j + 1, j);
    if (PocetMistnosti > 1)
        PocetMistnosti -= 1;
}
