#include "heatloss/core/results_export.h"

#include <cmath>

#include "heatloss/core/building_data.h"
#include "heatloss/core/job_context.h"
#include "platform/base/msgbox.h"

namespace {

const char* const CHYBA = "Hyko - error:";
constexpr int DELKA_BUNKY = 167;

CString Bunka(const CString& text)
{
    return text.GetLength() > DELKA_BUNKY ? text.Left(DELKA_BUNKY) : text;
}

CString Cislo(const char* format, double hodnota)
{
    CString text;
    text.Format(format, hodnota);
    return text;
}

// A value as the table will hold it: cut to the field, trailing blanks gone.
CString JakUlozeno(const TabulkaMistnosti& tabulka, int pole, const CString& hodnota)
{
    CString text = hodnota;
    if (pole <= tabulka.PocetPoli() && text.GetLength() > tabulka.Rozlozeni().field_length[pole])
        text = text.Left(tabulka.Rozlozeni().field_length[pole]);
    text.TrimRight(" \n");
    return text;
}

void VyplnZaznam(TabulkaMistnosti& tabulka, int zaznam, const RadekVysledku& radek)
{
    CString ztrata = radek.Ztrata;
    const int carka = ztrata.Find(',');
    if (carka >= 0)
        ztrata.SetAt(carka, '.');
    tabulka.NastavHodnotu(zaznam, TM_CISLO, radek.Cislo);
    tabulka.NastavHodnotu(zaznam, TM_NAZEV, radek.Nazev);
    tabulka.NastavHodnotu(zaznam, TM_TI, radek.Ti);
    tabulka.NastavHodnotu(zaznam, TM_ZTRATA, ztrata);
    tabulka.NastavHodnotu(zaznam, TM_PODLAHOVKA, TM_NE);
}

void NicNezapsano(const CString& duvod, const CString& cesta)
{
    CString text = duvod;
    if (!text.IsEmpty())
        text += "\n\n";
    text.AppendFormat("Nothing was written into the rooms table\n'%s'.", (LPCTSTR)cesta);
    MessageBox(NULL, text, CHYBA, MB_OK | MB_ICONSTOP);
}

// Rows that would be read back as circuits or heaters are not exported.
std::vector<RadekVysledku> Exportovatelne(const std::vector<RadekVysledku>& radky)
{
    std::vector<RadekVysledku> vybrane;
    CString vynechane;
    for (const RadekVysledku& radek : radky) {
        CString cislo = radek.Cislo, nazev = radek.Nazev;
        cislo.TrimRight();
        nazev.TrimRight();
        if (cislo.IsEmpty() || nazev.IsEmpty()) {
            vynechane.AppendFormat("\n  room %d: number '%s', name '%s'", radek.Poradi, (LPCTSTR)radek.Cislo,
                                   (LPCTSTR)radek.Nazev);
            continue;
        }
        vybrane.push_back(radek);
    }
    if (!vynechane.IsEmpty()) {
        MessageBox(NULL,
                   "These rooms have no number or no name and are not written into the rooms table:" + vynechane,
                   CHYBA, MB_OK | MB_ICONEXCLAMATION);
    }
    return vybrane;
}

}  // namespace

const SloupecVysledku SloupceVysledku[POCET_SLOUPCU_VYSLEDKU] = {
    {"Order", 48, ZAROVNANI_NA_STRED},
    {"Index", 56, ZAROVNANI_VLEVO},
    {"Name", 60, ZAROVNANI_VLEVO},
    {"Ti [°C] ", 44, ZAROVNANI_VPRAVO},
    {"Surface[m2]", 72, ZAROVNANI_VPRAVO},
    {"Volume[m3]", 65, ZAROVNANI_VPRAVO},
    {"Transfer Loss", 81, ZAROVNANI_VPRAVO},
    {"Ventilation Loss", 78, ZAROVNANI_VPRAVO},
    {"Total Loss", 81, ZAROVNANI_VPRAVO},
    {"[W/m3]", 50, ZAROVNANI_VPRAVO},
    {"[W/K]", 50, ZAROVNANI_VPRAVO},
    {"Surface [m2]", 72, ZAROVNANI_VPRAVO},
    {"q [W/m2]", 58, ZAROVNANI_VPRAVO},
    {"Temp.[°C]", 81, ZAROVNANI_VPRAVO},
};

CString TextBunkyVysledku(int r, int sloupec)
{
    if (r < 1 || r >= HYKO_SLOTY_MISTNOSTI)
        return CString();
    CString text;
    switch (sloupec) {
    case 0:
        text.Format("%i", r);
        return text;
    case 1:
        return Bunka(UdajeMistnosti.Cislo[r]);
    case 2:
        return Bunka(UdajeMistnosti.Nazev[r]);
    case 3:
        text.Format("%ld", (long)UdajeMistnosti.Ti[r]);
        return text;
    case 4:
        return Cislo("%8.2f", VysledekMistnosti.Povrch[r]);
    case 5:
        return Cislo("%8.2f", VysledekMistnosti.Objem[r]);
    case 6:
        return Cislo("%8.1lf", VysledekMistnosti.ZtrataProstupem[r]);
    case 7:
        return Cislo("%8.1f", VysledekMistnosti.ZtrataVetranim[r]);
    case 8:
        return Cislo("%8.1lf", VysledekMistnosti.CelkovaZtrata[r]);
    case 9:
        return Cislo("%7.2f", VysledekMistnosti.ZtrataNaObjem[r]);
    case 10:
        return Cislo("%7.2f", VysledekMistnosti.ZtrataNaObjemAKelvin[r]);
    case 11:
        return Cislo("%8.2f", VysledekMistnosti.Plocha[r]);
    case 12:
        return Cislo("%7.2f", VysledekMistnosti.ZtrataNaPlochu[r]);
    case 13: {
        // The floor surface temperature of the base characteristic of floor
        // heating for this load; no value where the logarithm has none.
        const double q = VysledekMistnosti.ZtrataNaPlochu[r];
        if (!(q > 0.0))
            return CString();
        return Cislo("%7.1f", std::exp(std::log(q * (1.0 / 8.92)) * (1.0 / 1.1)) + UdajeMistnosti.Ti[r]);
    }
    default:
        return CString();
    }
}

CString TextCelkovehoObjemu()
{
    return Cislo("%8.1lf", VysledkyBudovy.CelkovyObjem);
}

CString TextCelkoveZtraty()
{
    return Cislo("%8.1lf", VysledkyBudovy.CelkovaZtrata);
}

CString TextCelkoveZtratyNaObjem()
{
    return Cislo("%8.2lf", VysledkyBudovy.CelkovaZtrataNaObjem);
}

std::vector<RadekVysledku> RadkyVysledku()
{
    std::vector<RadekVysledku> radky;
    if (StavDat <= 1)
        return radky;
    for (int r = 1; r < PocetMistnosti && r < HYKO_SLOTY_MISTNOSTI; ++r) {
        RadekVysledku radek;
        radek.Poradi = r;
        radek.Cislo = TextBunkyVysledku(r, 1);
        radek.Nazev = TextBunkyVysledku(r, 2);
        radek.Ti = TextBunkyVysledku(r, 3);
        radek.Ztrata = TextBunkyVysledku(r, 8);
        radky.push_back(radek);
    }
    return radky;
}

int JeRozpisPodMistnosti(const TabulkaMistnosti& tabulka)
{
    // A floor-heated room of one circuit has nothing below it, but its row
    // holds a design all the same that overwriting would lose unasked.
    for (int z = 0; z < tabulka.PocetZaznamu(); ++z) {
        if (tabulka.Hodnota(z, TM_NAZEV).IsEmpty() || tabulka.Druh(z) == RADEK_MISTNOST_S_PODLAHOVKOU)
            return 1;
    }
    return 0;
}

void PrepisVse(TabulkaMistnosti& tabulka, const std::vector<RadekVysledku>& radky)
{
    tabulka.OdeberVsechnyZaznamy();
    for (const RadekVysledku& radek : radky)
        VyplnZaznam(tabulka, tabulka.PridejZaznam(), radek);
}

int NajdiMistnost(const TabulkaMistnosti& tabulka, const CString& cislo)
{
    for (int z = 0; z < tabulka.PocetZaznamu(); ++z) {
        if (!tabulka.Hodnota(z, TM_NAZEV).IsEmpty() && tabulka.Hodnota(z, TM_CISLO) == cislo)
            return z;
    }
    return -1;
}

void PripisNove(TabulkaMistnosti& tabulka, const std::vector<RadekVysledku>& radky)
{
    for (const RadekVysledku& radek : radky) {
        const CString cislo = JakUlozeno(tabulka, TM_CISLO, radek.Cislo);
        if (cislo.IsEmpty())
            continue;
        const int z = NajdiMistnost(tabulka, cislo);
        if (z < 0) {
            VyplnZaznam(tabulka, tabulka.PridejZaznam(), radek);
            continue;
        }
        // The room is there, perhaps renamed: it takes its new name and keeps
        // everything else, the loss its designs were made for among it.
        const CString nazev = JakUlozeno(tabulka, TM_NAZEV, radek.Nazev);
        if (!nazev.IsEmpty() && tabulka.Hodnota(z, TM_NAZEV) != nazev)
            tabulka.NastavHodnotu(z, TM_NAZEV, radek.Nazev);
    }
}

int ZapisVysledkyDoTabulky(const CString& cesta, const std::vector<RadekVysledku>& radky,
                           const std::function<int()>& zeptejSe)
{
    if (cesta.IsEmpty()) {
        NicNezapsano(CString(), cesta);
        return EXPORT_CHYBA;
    }
    TabulkaMistnosti tabulka;
    CString duvod;
    if (!tabulka.Nacti(cesta, duvod)) {
        NicNezapsano(duvod, cesta);
        return EXPORT_CHYBA;
    }

    int volba = VOLBA_PREPSAT_VSE;
    if (JeRozpisPodMistnosti(tabulka))
        volba = zeptejSe ? zeptejSe() : VOLBA_BEZ_ZMEN;
    if (volba != VOLBA_PREPSAT_VSE && volba != VOLBA_PRIPSAT_NOVE)
        return EXPORT_BEZ_ZMEN;

    const std::vector<RadekVysledku> vybrane = Exportovatelne(radky);
    if (volba == VOLBA_PREPSAT_VSE)
        PrepisVse(tabulka, vybrane);
    else
        PripisNove(tabulka, vybrane);

    if (!tabulka.Uloz(cesta, duvod)) {
        NicNezapsano(duvod, cesta);
        return EXPORT_CHYBA;
    }
    return EXPORT_ZAPSANO;
}

int ZapisVysledkyDoTabulky(const std::function<int()>& zeptejSe)
{
    const CString cesta = CestaSouboruMistnosti();
    if (cesta.IsEmpty())
        return EXPORT_CHYBA;  // the job code was refused with its own message
    return ZapisVysledkyDoTabulky(cesta, RadkyVysledku(), zeptejSe);
}
