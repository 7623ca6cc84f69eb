#include "heatloss/core/job_context.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "heatloss/core/helpers.h"
#include "platform/base/msgbox.h"
#include "platform/base/winfile.h"

namespace {

const char* const CHYBA = "Hyko - error:";

void NelzeOtevrit(const CString& jmeno)
{
    CString text;
    text.Format("\nCann't open file\n'%s' !", (LPCTSTR)jmeno);
    MessageBox(NULL, text, CHYBA, MB_OK | MB_ICONSTOP);
}

// Every line of a text file; a last line without a line end is kept.
bool RadkySouboru(const CString& cesta, std::vector<std::string>& radky)
{
    // Read only: the context files and lists are never written here.
    FILE* soubor = fopen(cesta, "r");
    if (!soubor)
        return false;
    std::string data;
    char blok[2048];
    size_t n;
    while ((n = fread(blok, 1, sizeof blok, soubor)) > 0)
        data.append(blok, n);
    fclose(soubor);

    radky.clear();
    size_t zacatek = 0;
    while (zacatek < data.size()) {
        size_t lf = data.find('\n', zacatek);
        const size_t konec = lf == std::string::npos ? data.size() : lf;
        size_t delka = konec - zacatek;
        if (lf != std::string::npos && delka > 0 && data[konec - 1] == '\r')
            --delka;
        radky.emplace_back(data, zacatek, delka);
        if (lf == std::string::npos)
            break;
        zacatek = lf + 1;
    }
    return true;
}

struct KopieKontextu {
    bool drzena = false;
    CString cestaUlohy, cestaProjektu;
    std::vector<std::string> uloha, projekt;
};

KopieKontextu& Kopie()
{
    static KopieKontextu kopie;
    return kopie;
}

// The lines of a context file from the open document's copy, or from the file.
bool RadkyKontextu(const CString& cesta, std::vector<std::string>& radky)
{
    const KopieKontextu& k = Kopie();
    if (k.drzena && cesta == k.cestaUlohy) {
        radky = k.uloha;
        return true;
    }
    if (k.drzena && cesta == k.cestaProjektu) {
        radky = k.projekt;
        return true;
    }
    return RadkySouboru(cesta, radky);
}

CString Radek(const std::vector<std::string>& radky, int n)
{
    if (n < 1 || n > (int)radky.size())
        return CString();
    return CString(radky[n - 1].c_str());
}

}  // namespace

bool RadkyTextovehoSouboru(const CString& cesta, std::vector<CString>& radky)
{
    std::vector<std::string> texty;
    radky.clear();
    if (!RadkySouboru(cesta, texty))
        return false;
    for (const std::string& text : texty)
        radky.emplace_back(CString(std::string_view(text)));
    return true;
}

CString CestaKontextuUlohy()
{
    return NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathTmp") + "/" HYKO_KONTEXT_ULOHY;
}

CString CestaKontextuProjektu()
{
    CString cesta = CestaKontextuUlohy();
    const int posledni = cesta.ReverseFind('1');
    if (posledni >= 0)
        cesta.SetAt(posledni, '2');
    return cesta;
}

void PrevezmiKontextUlohy()
{
    KopieKontextu k;
    k.cestaUlohy = CestaKontextuUlohy();
    k.cestaProjektu = CestaKontextuProjektu();
    k.drzena = RadkySouboru(k.cestaUlohy, k.uloha) && RadkySouboru(k.cestaProjektu, k.projekt);
    Kopie() = k.drzena ? k : KopieKontextu();
}

void ZapomenKontextUlohy()
{
    Kopie() = KopieKontextu();
}

CString NactiRadekIni(const CString& cesta, int n)
{
    std::vector<std::string> radky;
    if (!RadkyKontextu(cesta, radky)) {
        NelzeOtevrit(cesta);
        return CString();
    }
    return Radek(radky, n);
}

CString NactiRadekTpPud(const CString& nazev, int n)
{
    CString cesta;
    cesta.Format("%s/Tp_pud/%s", (LPCTSTR)NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathMain"),
                 (LPCTSTR)nazev);
    std::vector<std::string> radky;
    if (!RadkySouboru(cesta, radky)) {
        NelzeOtevrit(nazev);
        return CString();
    }
    return Radek(radky, n + 1);
}

int NactiKontextUlohy(KontextUlohy& kontext)
{
    kontext = KontextUlohy();
    int vysledek = 1;
    std::vector<std::string> radky;
    const CString cestaUlohy = CestaKontextuUlohy();
    if (RadkyKontextu(cestaUlohy, radky)) {
        kontext.KodZakazky = Radek(radky, 3);
        kontext.NazevProjektu1 = Radek(radky, 5);
        kontext.NazevProjektu2 = Radek(radky, 6);
        kontext.CisloZakazky = Radek(radky, 11);
        kontext.EvidencniCislo = Radek(radky, 12);
    } else {
        NelzeOtevrit(cestaUlohy);
        vysledek = 0;
    }
    const CString cestaProjektu = CestaKontextuProjektu();
    if (RadkyKontextu(cestaProjektu, radky)) {
        kontext.CisloProjektu = Radek(radky, 2);
        kontext.Vypracoval = Radek(radky, 3);
        kontext.NazevBudovy1 = Radek(radky, 4);
        kontext.NazevBudovy2 = Radek(radky, 5);
    } else {
        NelzeOtevrit(cestaProjektu);
        vysledek = 0;
    }
    return vysledek;
}

bool JeProstyNazev(const CString& nazev)
{
    if (nazev.IsEmpty() || nazev == "." || nazev == "..")
        return false;
    return nazev.FindOneOf("/\\") < 0;
}

bool KodUlohyProCestu(const CString& kod, const char* coNelzeNajit)
{
    if (JeProstyNazev(kod))
        return true;
    CString text;
    if (kod.IsEmpty())
        text.Format("The job context file gives no job code;\nthe %s of the job cannot be found.", coNelzeNajit);
    else
        text.Format("The job code '%s' of the job context file is no plain folder name;\n"
                    "the %s of the job cannot be found.",
                    (LPCTSTR)kod, coNelzeNajit);
    MessageBox(NULL, text, CHYBA, MB_OK | MB_ICONSTOP);
    return false;
}

CString CestaSouboruMistnosti()
{
    const CString slozka = NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathProject");
    const CString kod = NactiRadekIni(CestaKontextuUlohy(), 3);
    const CString projekt = NactiRadekIni(CestaKontextuProjektu(), 2);
    if (!KodUlohyProCestu(kod, "rooms table"))
        return CString();
    CString cesta;
    cesta.Format("%s/%s/%s_m%03ld.dbf", (LPCTSTR)slozka, (LPCTSTR)kod, (LPCTSTR)kod, atol(projekt));
    return cesta;
}
