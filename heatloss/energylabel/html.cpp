// The label as an HTML page: the template's placeholders replaced by the
// record's values, the result written beside its picture and opened.
#include <string>
#include <utility>
#include <vector>

#include "heatloss/core/app.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/helpers.h"
#include "heatloss/energylabel/resource_stitek.h"
#include "heatloss/energylabel/stitek.h"
#include "platform/base/atomicfile.h"
#include "platform/base/launch.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/winfile.h"
#include "platform/ui/commdlg.h"

namespace {

// A typed text as the page shows it, not as markup.
CString TextStranky(const CString& text)
{
    CString html;
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        default: html += *p; break;
        }
    }
    return html;
}

CString Cislo(const char* format, double hodnota)
{
    CString text;
    text.Format(format, hodnota);
    return text;
}

using Nahrady = std::vector<std::pair<CString, CString>>;

Nahrady NahradyStitku(const TUdajeStitku& u)
{
    const bool vyska = JeVyskaPodlazi(u);
    const TUdajeBudovy& budova = theBudova.UdajeBudovy;
    Nahrady n = {
        {"%Provozovatel%", TextStranky(u.m_strProvozovatel)},
        {"%ProvozovatelAdresa%", TextStranky(u.m_strProvozovatelAdresa)},
        {"%ProvozovatelTelefon%", TextStranky(u.m_strProvozovatelTelefon)},
        {"%ProvozovatelEmail%", TextStranky(u.m_strProvozovatelEmail)},
        {"%KatastralniCislo/KatastralniUzemi%", TextStranky(u.m_strUzemi + " / " + u.m_strCisloParcely)},
        {"%DruhBudovy%", TextStranky(u.m_strDruhStavby + " - " + u.m_strDruhStavbyText)},
        {"%Vlastnik%", TextStranky(u.m_strVlastnik)},
        {"%VlastnikAdresa%", TextStranky(u.m_strVlastnikAdresa)},
        {"%VlastnikTelefon%", TextStranky(u.m_strVlastnikTelefon)},
        {"%VlastnikEmail%", TextStranky(u.m_strVlastnikEmail)},
        {"%ObjemBudovy%", Cislo("%.1f", u.m_dObjem)},
        {"%PlochaBudovy%", Cislo("%.1f", u.m_dPlocha)},
        {"%PlochaKuPlose%", Cislo("%.8f", u.m_dPlochaKObjemu)},
        {"%VnitrniTeplota%", Cislo("%.0f", u.m_dVnitrniTeplota)},
    };
    CString te;
    te.Format("%d", int(budova.Te));
    n.push_back({"%VenkovniTeplota%", te});
    n.push_back({"%Soucinitel_h1%", Cislo("%0.3f", u.m_dH1)});
    n.push_back({"%Soucinitel_h2%", Cislo("%0.3f", u.m_dH2)});
    static const char* const sloupce[STITEK_HODNOT_KONSTRUKCE] = {"A", "U", "Un", "b", "H"};
    for (int k = 1; k <= STITEK_KONSTRUKCI; ++k) {
        const char* slovo = k == 1 ? "strechy" : k == 2 ? "steny" : k == 3 ? "podlahy" : k <= 8 ? "polozka" : "otvory";
        for (int c = 0; c < STITEK_HODNOT_KONSTRUKCE; ++c) {
            CString nazev;
            nazev.Format("%%%s_%s_%d%%", sloupce[c], slovo, k);
            n.push_back({nazev, TextStranky(u.m_strKonstrukce[k - 1][c])});
        }
    }
    n.push_back({"%A_celkem%", Cislo("%0.3f", u.m_dPlochaKonstrukci)});
    n.push_back({"%H_celkem%", Cislo("%0.3f", u.m_dHt)});
    n.push_back({"%HodnotaHT%", Cislo("%0.3f", u.m_dHt)});
    n.push_back({"%HodnotaEVP%", Cislo("%0.3f", u.m_dEvp)});
    n.push_back({"%HodnotaEVV%", Cislo("%0.3f", u.m_dEvv)});
    n.push_back({"%HodnotaEVZ%", Cislo("%0.3f", u.m_dEvz)});
    n.push_back({"%HodnotaEZS%", Cislo("%0.3f", u.m_dEzs)});
    n.push_back({"%Hodnota_n%", Cislo("%0.3f", u.m_dN)});
    n.push_back({"%HodnotaER%", Cislo("%0.3f", u.m_dEr)});
    n.push_back({"%KoncovkaE%", vyska ? "v" : "a"});
    n.push_back({"%JednotkaE%", vyska ? "kWh/m3.a" : "kWh/m2.a"});
    n.push_back({"%HodnotaE%", Cislo("%0.3f", u.m_dEv)});
    n.push_back({"%HodnotaEPP%", Cislo("%0.3f", vyska ? u.m_dEvn : u.m_dEva)});
    n.push_back({"%BudovaSplnujeNesplnuje%", VerdiktStitku(u.m_dSEN)});
    n.push_back({"%HodnataSEN%", Cislo("%0.1f", u.m_dSEN)});
    // The class's own placeholder loses only its opening part, so the
    // template's closing '%' stays behind the number as a percent sign.
    static const char* const tridy[] = {"%HodnotaDo40",  "%HodnotaDo60",  "%HodnotaDo80",  "%HodnotaDo100",
                                        "%HodnotaDo120", "%HodnotaDo150", "%HodnotaNad150"};
    const char trida = TridaStitku(u.m_dSEN);
    for (int i = 0; i < 7; ++i) {
        if ('A' + i == trida)
            n.push_back({tridy[i], Cislo("%0.1f", u.m_dSEN)});
        else
            n.push_back({CString(tridy[i]) + "%", ""});
    }
    n.push_back({"%HodnotaKlasifikace%", CString(trida)});
    n.push_back({"%HodnotaDatum%", TextStranky(budova.Datum)});
    n.push_back({"%HodnotaZpracovatel%", TextStranky(u.m_strZpracovatel)});
    n.push_back({"%HodnotaICO%", TextStranky(u.m_strICO)});
    n.push_back({"%HodnotaZpracoval%", TextStranky(budova.Vypracoval)});
    n.push_back({"EnergetickyStitekSablona.bmp", TextStranky(u.m_strObrazek)});
    return n;
}

void Chyba(UINT nFormat, const CString& cesta)
{
    RegistrujZdrojeStitku();
    CString format, text;
    format.LoadString(nFormat);
    text.Format(format, (LPCTSTR)cesta);
    MessageBox(NULL, text, theApp.m_strChyba, MB_OK | MB_ICONSTOP);
}

}  // namespace

CString RozvinSablonuStitku(const CString& sablona, const TUdajeStitku& u)
{
    const Nahrady nahrady = NahradyStitku(u);
    // One pass over the template: what a value brings in is never taken for
    // a placeholder, whatever the user typed.
    const std::string text = sablona.GetString();
    std::string vysledek;
    vysledek.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const std::pair<CString, CString>* nalez = nullptr;
        if (text[i] == '%' || text[i] == 'E') {
            for (const auto& n : nahrady) {
                const size_t delka = size_t(n.first.GetLength());
                if ((!nalez || delka > size_t(nalez->first.GetLength())) &&
                    text.compare(i, delka, n.first.GetString()) == 0)
                    nalez = &n;
            }
        }
        if (nalez) {
            vysledek += nalez->second.GetString();
            i += size_t(nalez->first.GetLength());
        } else {
            vysledek += text[i++];
        }
    }
    return CString(vysledek.c_str());
}

CString NazevObrazkuStitku(const CString& nazevVystupu)
{
    const int tecka = nazevVystupu.ReverseFind('.');
    return (tecka >= 0 ? nazevVystupu.Left(tecka) : nazevVystupu) + ".gif";
}

CString SlozkaSablonStitku()
{
    return NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathMain") + "/Hyko";
}

int VytvorEnergetickyStitek(CString vystup, CString sablona, int zobrazit, CString rezim)
{
    CWaitCursor cekani;
    RegistrujZdrojeStitku();
    FILE* vstup = fopen(sablona, "rt");
    if (!vstup) {
        Chyba(IDS_STITEK_SABLONA, sablona);
        return 0;
    }
    // The lines keep their ends: words on either side of a line break stay apart.
    std::string text;
    char kus[4096];
    size_t precteno;
    while ((precteno = std::fread(kus, 1, sizeof kus, vstup)) > 0)
        text.append(kus, precteno);
    const bool chybaCteni = std::ferror(vstup) != 0;
    std::fclose(vstup);
    if (chybaCteni) {
        Chyba(IDS_STITEK_SABLONA, sablona);
        return 0;
    }
    const CString stranka = RozvinSablonuStitku(CString(text.c_str()), theApp.UdajeStitku);

    CAtomicFile soubor;
    FILE* f = soubor.Open(vystup, "w");
    if (!f || std::fwrite(stranka.GetString(), 1, size_t(stranka.GetLength()), f) != size_t(stranka.GetLength()) ||
        !soubor.Commit()) {
        Chyba(IDS_STITEK_ZAPIS, vystup);
        return 0;
    }
    if (zobrazit && (rezim == "Open" || rezim == "Print"))
        ShellExecute(NULL, NULL, vystup, NULL, NULL, SW_SHOWNORMAL);
    return 1;
}

void UlozitStitekDoSouboru()
{
    CFileDialog dlg(FALSE, "htm", "EnergetickyStitekBudovy.htm", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "Webové stránky (*.htm; *.html;)|*.htm;*.html||;");
    if (dlg.DoModal() != IDOK)
        return;
    const CString slozka = SlozkaSablonStitku();
    const CString cesta = dlg.GetPathName();
    const CString obrazek = NazevObrazkuStitku(dlg.GetFileName());
    theApp.UdajeStitku.m_strObrazek = obrazek;
    const CString kopie = PathFolder(cesta) + obrazek;
    if (!CopyFile(slozka + "/EnergetickyStitekObrazek.gif", kopie, FALSE))
        Chyba(IDS_STITEK_OBRAZEK, kopie);
    VytvorEnergetickyStitek(cesta, slozka + "/EnergetickyStitekSablona.htm", 1, "Open");
}

void TiskStitku()
{
    CFileDialog dlg(FALSE, "htm", "EnergetickyStitekBudovy.htm", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "Webové stránky (*.htm; *.html)|*.htm;*.html||");
    if (dlg.DoModal() != IDOK)
        return;
    VytvorEnergetickyStitek(dlg.GetPathName(), SlozkaSablonStitku() + "/EnergetickyStitekTisk.htm", 1, "Print");
}
