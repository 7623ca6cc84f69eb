// A heating network of the job's project: its file written from the drawing,
// the records turned into sections, repeated segments of one drawn section
// merged, and the flows, losses and path sums of every section.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "heatloss/core/app.h"
#include "heatloss/core/helpers.h"
#include "heatloss/core/job_context.h"
#include "heatloss/radiators/pressure/tlak.h"
#include "platform/base/msgbox.h"
#include "platform/base/winfile.h"

namespace {

// Computes the pressure losses of one piping network, from a text file to the valve setting at
// each element. Zpracuj runs the steps in a fixed order: NactiSoubor fills m_aZaznamy and the
// shared theApp.HlavickaTlaku, RozlozZaznamy makes sections, SlucUseky merges them, SpoctiUseky
// gives losses and SpoctiPrednastaveni gives path sums and settings. CPrivodTelesa owns its
// sections through raw pointers in m_aUseky. The mean temperature and the temperature difference
// must be set on it beforehand, because they are copied into the sections.
const char* const CHYBA_SOUBORU = "Hyko - error:";
const char* const CHYBA = "Hyko - error";

// Watts per kelvin into kilograms per hour: 3600 / 4186.8.
constexpr double WNaKgH = 0.8598452278589853;

// The fields of a record line: separated by single spaces, so two spaces in a
// row give an empty field.
std::vector<std::string> Pole(const char* radek)
{
    std::vector<std::string> pole;
    std::string s(radek);
    size_t zacatek = 0;
    // The tail after the last space is pushed even when empty, so "a b " gives three fields and an
    // empty line gives one empty field.
    for (;;) {
        const size_t mezera = s.find(' ', zacatek);
        if (mezera == std::string::npos) {
            pole.push_back(s.substr(zacatek));
            break;
        }
        pole.push_back(s.substr(zacatek, mezera - zacatek));
        zacatek = mezera + 1;
    }
    return pole;
}

// The record box: which field the line lacks ("1" to "4"), or none when the
// line is broken before field 6.
enum class Tvar { Dobry, Rozbity };

// Fills u from the fields in order: branch, section, length, heat, pipe, ksi, kind, and for an
// element also m_strStoupacka, m_strTeleso and the minimum pressure. A refused record may leave u
// partly filled, so the caller must discard it.
Tvar Rozloz(const char* radek, CUsekPrivodu& u)
{
    std::vector<std::string> p = Pole(radek);
    if (p.size() < 6)
        return Tvar::Rozbity;
    for (int i = 0; i < 5; ++i) {
        if (p[i].empty())
            return Tvar::Rozbity;
    }
    u.m_nVetev = (int32_t)std::atol(p[0].c_str());
    u.m_strUsek = p[1].c_str();
    u.m_dDelka = CisloZTextu(p[2].c_str());
    u.m_dTeplo = CisloZTextu(p[3].c_str());
    u.m_strTrubka = p[4].c_str();
    u.m_strTrubka.MakeLower();
    u.m_nTrubka = KodTrubky(u.m_strTrubka);
    if (p[5].empty() || p.size() < 7 || p[6].empty()) {
        AfxMessageBox("1", MB_OK);
        return Tvar::Rozbity;
    }
    u.m_dKsi = CisloZTextu(p[5].c_str());
    // An empty field ends the record where it stands.
    size_t pocet = p.size();
    // Fields 0 to 6 are known to be filled here, and nothing past index 9 is read, so only 7 to 9
    // are searched for a gap.
    for (size_t i = 7; i < p.size() && i < 10; ++i) {
        if (p[i].empty()) {
            pocet = i;
            break;
        }
    }
    // "1 A 2000 500 p 1.5 0" has seven fields and is a plain section. Here the kind is compared as
    // text, so "00" is refused.
    if (pocet == 7) {
        if (p[6] != "0") {
            AfxMessageBox("2", MB_OK);
            return Tvar::Rozbity;
        }
        u.m_nDruhPrvku = 0;
        return Tvar::Dobry;
    }
    u.m_nDruhPrvku = (int32_t)std::atol(p[6].c_str());
    if (u.m_nDruhPrvku == 0)
        return Tvar::Dobry;  // the rest of a plain section is not read
    if (pocet == 8) {
        AfxMessageBox("3", MB_OK);
        return Tvar::Rozbity;
    }
    // Past this check pocet is at least 10, which makes reading p[7] to p[9] valid.
    if (pocet == 9) {
        AfxMessageBox("4", MB_OK);
        return Tvar::Rozbity;
    }
    u.m_strStoupacka = p[7].c_str();
    u.m_strTeleso = p[8].c_str();
    u.m_dMinTlak = CisloZTextu(p[9].c_str());
    return Tvar::Dobry;
}

bool JePrazdny(const std::string& radek)
{
    return radek.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

CObject* CUsekPrivodu::CreateObject()
{
    return new CUsekPrivodu;
}

CObject* CPrivodTelesa::CreateObject()
{
    return new CPrivodTelesa;
}

CPrivodTelesa::~CPrivodTelesa()
{
    SmazUseky();
    m_aZaznamy.RemoveAll();
}

// The array is emptied after the deletes, so repeated calls are harmless and the destructor can
// follow an earlier clearing.
void CPrivodTelesa::SmazUseky()
{
    for (int i = 0; i < m_aUseky.GetSize(); ++i)
        delete m_aUseky[i];
    m_aUseky.RemoveAll();
}

// For code "A12", project number 7 and kind 'r' the path ends in "/A12/A12_r007.txt". An empty
// result means that the job code was refused, and NactiSoubor takes it as a failure.
CString CPrivodTelesa::CestaSouboru(char kind)
{
    const CString kod = NactiRadekIni(CestaKontextuUlohy(), 3);
    const CString projekt = NactiRadekIni(CestaKontextuProjektu(), 2);
    if (!KodUlohyProCestu(kod, "network files"))
        return CString();
    CString cesta;
    cesta.Format("%s/%s/%s_%c%03ld.txt",
                 (LPCTSTR)NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathWorking"), (LPCTSTR)kod,
                 (LPCTSTR)kod, kind, std::atol(projekt));
    return cesta;
}

BOOL CPrivodTelesa::NactiSoubor(char kind)
{
    const CString cesta = CestaSouboru(kind);
    m_aZaznamy.RemoveAll();
    if (cesta.IsEmpty())
        return TRUE;
    FILE* soubor = fopen(cesta, "rt");
    if (!soubor) {
        CString text;
        text.Format("\nCann't open file\n'%s' !", (LPCTSTR)cesta);
        MessageBox(NULL, text, CHYBA_SOUBORU, MB_OK | MB_ICONSTOP);
        return TRUE;
    }
    std::string data;
    char blok[8192];
    size_t n;
    // The whole file is gathered before it is split, so a line may be longer than blok.
    while ((n = fread(blok, 1, sizeof blok, soubor)) > 0)
        data.append(blok, n);
    fclose(soubor);

    size_t zacatek = 0;
    int cislo = 0;
    while (zacatek < data.size()) {
        size_t lf = data.find('\n', zacatek);
        const size_t konec = lf == std::string::npos ? data.size() : lf;
        std::string radek = data.substr(zacatek, konec - zacatek);
        // A carriage return left by a file copied between systems.
        if (!radek.empty() && radek.back() == '\r')
            radek.pop_back();
        zacatek = lf == std::string::npos ? data.size() : lf + 1;
        ++cislo;
        const CString text(radek.c_str());
        switch (cislo) {
        // These lines lose their first 16 characters: one of 20 characters keeps 4, one of 16 or
        // fewer becomes empty.
        case 1:
        case 2:
        case 5: theApp.HlavickaTlaku[cislo - 1] = text.GetLength() > 16 ? text.Mid(16) : CString(); break;
        case 3:
        case 4:
        case 6:
        case 7: theApp.HlavickaTlaku[cislo - 1] = text; break;
        case 8: break;
        default: {
            // A blank line (a file ending in an empty line) is no record.
            if (JePrazdny(radek))
                break;
            // Records are kept in text order, not number order: branch "10" comes before branch
            // "2". Equal records are all kept.
            int i = 0;
            while (i < m_aZaznamy.GetSize() && m_aZaznamy[i].Compare(text) < 0)
                ++i;
            m_aZaznamy.InsertAt(i, text);
            break;
        }
        }
    }
    return FALSE;
}

// The first refused record ends the conversion. Sections made before it stay in m_aUseky, and the
// raw records are dropped in either case.
void CPrivodTelesa::RozlozZaznamy()
{
    for (int i = 0; i < m_aZaznamy.GetSize(); ++i) {
        CUsekPrivodu* u = new CUsekPrivodu;
        if (Rozloz(m_aZaznamy[i], *u) != Tvar::Dobry) {
            MessageBox(NULL, "záznam nemá očekávaný tvar\nKončím !", "Hyko", MB_OK);
            delete u;
            break;
        }
        u->m_dStredniTeplota = m_dStredniTeplota;
        u->m_dRozdilTeplot = m_dRozdilTeplot;
        m_aUseky.Add(u);
    }
    m_aZaznamy.RemoveAll();
}

// Two segments of 2000 and 1500 mm with the same branch, section, heat and pipe become one of 3500
// mm, and their ksi values add up too.
void CPrivodTelesa::SlucUseky()
{
    auto stejne = [](const CUsekPrivodu* a, const CUsekPrivodu* b) {
        return a->m_nVetev == b->m_nVetev && a->m_strUsek == b->m_strUsek && a->m_dTeplo == b->m_dTeplo &&
               a->m_nTrubka == b->m_nTrubka;
    };
    for (int i = 0; i < m_aUseky.GetSize(); ++i) {
        int j = i + 1;
        while (j < m_aUseky.GetSize()) {
            CUsekPrivodu* a = Usek(i);
            CUsekPrivodu* b = Usek(j);
            if (!stejne(a, b)) {
                ++j;
                continue;
            }
            if (b->m_nDruhPrvku == PRVEK_ZADNY) {
                a->m_dDelka += b->m_dDelka;
                a->m_dKsi += b->m_dKsi;
                delete b;
                m_aUseky.RemoveAt(j);
            } else {
                // The element's section stays: its kind survives the merge.
                b->m_dDelka += a->m_dDelka;
                b->m_dKsi += a->m_dKsi;
                delete a;
                // Removing a puts another section at index i, so the comparison starts again right
                // behind it. Going on from j would skip pairs.
                m_aUseky.RemoveAt(i);
                j = i + 1;
            }
        }
    }
}

void CPrivodTelesa::SpoctiUseky()
{
    CString mimo;
    for (int i = 0; i < PocetUseku(); ++i) {
        CUsekPrivodu* u = Usek(i);
        u->m_bMimoDiagram = false;
        // For this kind the heat field holds a pressure loss. It is taken over as it stands, and
        // the section has no flow.
        if (u->m_nDruhPrvku == PRVEK_ROZDELOVAC) {
            u->m_dPrutok = 0.0;
            u->m_dMernaZtrata = 0.0;
            u->m_dRychlost = 0.0;
            u->m_dZtrataTrenim = 0.0;
            u->m_dZtrataMistni = u->m_dTeplo;
            u->m_dZtrataUseku = u->m_dTeplo;
            continue;
        }
        // 1000 W at a difference of 20 K gives 1000 / 20 * 0.8598 = 43 kg/h. The difference must
        // not be zero, which CMainFrame::OnTlakovePomery checks first.
        u->m_dPrutok = u->m_dTeplo / u->m_dRozdilTeplot * WNaKgH;
        CString duvod;
        double r = 0.0, d = 0.0;
        if (!JeZnamaTrubka(u->m_nTrubka)) {
            duvod.Format("the pipe \"%s\" is not in the pipe diagrams", (LPCTSTR)u->m_strTrubka);
        } else {
            d = DejVnitrniPrumer(u->m_nTrubka);
            r = DejMernouZtratu(u->m_dPrutok, u->m_nTrubka);
            // A negative value marks a flow outside the diagram. The diameter is already set by
            // then, so velocity and local loss are still computed and only friction becomes 0.
            if (r < 0.0) {
                duvod.Format("the flow %.2f kg/h is out off the diagram of the pipe %s", u->m_dPrutok,
                             (LPCTSTR)u->m_strTrubka);
                r = 0.0;
            }
        }
        if (!duvod.IsEmpty()) {
            u->m_bMimoDiagram = true;
            CString radek;
            radek.Format("\nBranch Number = %ld, Section Number = %s: %s", (long)u->m_nVetev, (LPCTSTR)u->m_strUsek,
                         (LPCTSTR)duvod);
            mimo += radek;
        }
        const double rho = DejHustotuVody(u->m_dStredniTeplota, 0);
        u->m_dMernaZtrata = r;
        // Without a diameter there is no velocity and so no local loss either.
        u->m_dRychlost = d > 0.0 ? u->m_dPrutok / (d * d * M_PI * rho * 900.0) : 0.0;
        // The length is in millimetres and r in Pa/m, so 3500 mm at 100 Pa/m lose 350 Pa.
        u->m_dZtrataTrenim = u->m_dDelka * r * 0.001;
        u->m_dZtrataMistni = rho * u->m_dKsi * (u->m_dRychlost * u->m_dRychlost * 0.5);
        u->m_dZtrataUseku = u->m_dZtrataMistni + u->m_dZtrataTrenim;
    }
    // The section losses are new, so SpoctiCesty has to build the path sums again.
    m_bCestySpocteny = false;
    if (!mimo.IsEmpty()) {
        MessageBox(NULL,
                   "Flow volume is out off diagram!\nThe friction loss of these sections is taken as 0:\n" + mimo,
                   CHYBA, MB_OK | MB_ICONWARNING);
    }
}

// Returns the first section of that exact name, or -1 when there is none.
int CPrivodTelesa::NajdiUsek(const CString& name) const
{
    for (int i = 0; i < PocetUseku(); ++i) {
        if (Usek(i)->m_strUsek == name)
            return i;
    }
    return -1;
}

// A section's name holds its path: dropping the last character gives the section before it. "ABC"
// adds the losses of "AB" and "A", so 30, 20 and 10 Pa sum to 60. The walk ends at the first
// missing name. The result is the largest sum, or 0 for an empty network.
double CPrivodTelesa::SpoctiCesty()
{
    double nejvetsi = 0.0;
    for (int i = 0; i < PocetUseku(); ++i) {
        CUsekPrivodu* u = Usek(i);
        // When the flag is set, the stored sums are kept. CTlakHodnoceni sets it because its sums
        // join two networks and cannot be rebuilt from names.
        if (!m_bCestySpocteny) {
            double soucet = u->m_dZtrataUseku;
            double delka = u->m_dDelka;
            CString nazev = u->m_strUsek;
            while (nazev.GetLength() > 1) {
                nazev = nazev.Left(nazev.GetLength() - 1);
                const int k = NajdiUsek(nazev);
                if (k < 0)
                    break;
                soucet += Usek(k)->m_dZtrataUseku;
                delka += Usek(k)->m_dDelka;
            }
            u->m_dKumulace = soucet;
            u->m_dDelkaCelkem = delka;
        }
        if (nejvetsi < u->m_dKumulace)
            nejvetsi = u->m_dKumulace;
    }
    return nejvetsi;
}

// A pressure of zero or less stands for the largest path sum, which leaves an overplus of exactly
// 0 on the worst path. With p = 5000 and a sum of 4200 the overplus is 800; a smaller p can make
// it negative. Returns the pressure used.
double CPrivodTelesa::SpoctiPrednastaveni(double p)
{
    if (p <= 0.0)
        p = SpoctiCesty();
    for (int i = 0; i < PocetUseku(); ++i) {
        CUsekPrivodu* u = Usek(i);
        u->m_dPrebytek = p - u->m_dKumulace;
        u->m_nPrednastaveni = DejPrednastaveni(u->m_nDruhPrvku, u->m_dPrutok, u->m_dPrebytek, &u->m_dZbytek);
    }
    return p;
}

// Returns TRUE when the file could not be read. Merging must precede the path sums, because
// NajdiUsek finds just the first section of a name and would miss the other segments' losses.
BOOL CPrivodTelesa::Zpracuj(char kind)
{
    if (NactiSoubor(kind))
        return TRUE;
    RozlozZaznamy();
    SlucUseky();
    SpoctiUseky();
    SpoctiPrednastaveni(-1.0);
    return FALSE;
}
