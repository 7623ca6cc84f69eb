/*
 * Holds a working copy of the floor-heating settings that can be edited and then stored or
 * dropped. Nacti copies the settings in and Uloz writes them back, turning flows from per second
 * to per minute and the reverse. Spacing sets are copied as whole objects both ways, so the model
 * and the settings each delete their own. Choosing a producer sets the catalogue table name,
 * checks it and fills the pipe list; the type code of a selected pipe is built from that name and
 * the entry's text.
 */
#include "heatloss/floorheating/nastaveni.h"

#include <cstdlib>

#include "heatloss/core/helpers.h"
#include "heatloss/core/job_context.h"
#include "heatloss/core/telesa.h"
#include "heatloss/floorheating/katalog.h"
#include "platform/base/msgbox.h"

namespace {

const char* const CHYBA = "Hyko - error:";

void NelzeOtevrit(const CString& cesta)
{
    CString text;
    text.Format("\nCann't open file\n'%s' !", (LPCTSTR)cesta);
    MessageBox(NULL, text, CHYBA, MB_OK | MB_ICONSTOP);
}

// The target is emptied first, so source and target must be different lists; otherwise the sets
// would be deleted before they are copied. Elements that are not spacing sets are left out.
void ZkopirujSady(const CObArray& zdroj, CObArray& cil)
{
    UvolniSadyRozteci(cil);
    for (int i = 0; i < zdroj.GetSize(); ++i) {
        const CRoztece* sada = dynamic_cast<const CRoztece*>(zdroj[i]);
        if (sada)
            cil.Add(new CRoztece(*sada));
    }
}

}  // namespace

BOOL PovolenaTabulka(CString& nazev)
{
    nazev.MakeUpper();
    // The closing 0 ends the walk, so a further catalogue number has to stand before it. The name
    // only has to contain the code: "iqd_10011a" becomes "IQD_10011A" and passes.
    for (const long* katalog = KATALOGY_POVOLENE; *katalog != 0; ++katalog) {
        CString hledany;
        hledany.Format("IQD_%05ld", *katalog);
        if (nazev.Find(hledany) >= 0)
            return TRUE;
    }
    nazev.Empty();
    return FALSE;
}

bool JeHolyNazevTabulky(const CString& nazev)
{
    return !nazev.IsEmpty() && nazev.FindOneOf("/\\") < 0 && nazev.Find("..") < 0;
}

void PripravSadyRozteci(TNastaveniPodlahovky& nastaveni)
{
    if (!nastaveni.m_aSadyRozteci.IsEmpty())
        return;
    // The first set takes its range from the constructor of CRoztece. The second one gets its own
    // step and bounds, so its values are built only after these are set.
    nastaveni.m_aSadyRozteci.Add(new CRoztece);
    CRoztece* druha = new CRoztece;
    druha->m_dKrok = 0.063;
    druha->m_dOd = 0.063;
    druha->m_dDo = 0.3;
    druha->m_bVybrana = 0;
    druha->SestavHodnoty();
    nastaveni.m_aSadyRozteci.Add(druha);
}

void UvolniSadyRozteci(CObArray& sady)
{
    // The list must own its sets: each is deleted here, and pointers kept elsewhere become
    // invalid.
    for (int i = sady.GetSize() - 1; i >= 0; --i)
        delete sady[i];
    sady.RemoveAll();
}

double CisloNastaveni(const CString& text)
{
    // strtod stops at the first character that does not fit, so "12 abc" gives 12.
    return strtod(UpravDesetinnyOddelovac(text), nullptr);
}

CString CestaSeznamuTpPud(const char* nazev)
{
    CString cesta;
    cesta.Format("%s/Tp_pud/%s", (LPCTSTR)NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathMain"), nazev);
    return cesta;
}

CModelNastaveniPodlahovky::~CModelNastaveniPodlahovky()
{
    UvolniSadyRozteci(m_aSady);
}

void CModelNastaveniPodlahovky::Nacti(const TNastaveniPodlahovky& n)
{
    m_dTeplotaPrivodu = n.m_dTeplotaPrivodu;
    m_dTeplotaZpatecky = n.m_dTeplotaZpatecky;
    ZkopirujSady(n.m_aSadyRozteci, m_aSady);
    // The settings hold flows per second: 0.05 becomes 3 l/min here, and Uloz divides by 60 again.
    m_dMaxPrutok = n.m_dMaxPrutok * 60.0;
    m_dTolerance = n.m_dTolerance;
    m_dMaxDelkaOkruhu = n.m_dMaxDelkaOkruhu;
    m_nVyrobce = n.m_nVyrobce;
    m_dMinPrutok = n.m_dMinPrutok * 60.0;
    m_dRozdilZpatecky = n.m_dRozdilZpatecky;
    m_nTypKonstrukce = n.m_nTypKonstrukce;
    m_strTypTrubky = n.m_strTypTrubky;
    m_strPopisTrubky = n.m_strPopisTrubky;
    m_dMinSigma = n.m_dMinSigma;
    m_strSuchaTrubka = "16x1.8  Dry system pipe";
}

void CModelNastaveniPodlahovky::Uloz(TNastaveniPodlahovky& n)
{
    // Without this test PopisTrubky would return an empty text and wipe the stored description
    // when no pipe is selected.
    if (m_nVybranaTrubka >= 0) {
        m_strTypTrubky = TypTrubky();
        m_strPopisTrubky = PopisTrubky();
    }
    n.m_dTolerance = m_dTolerance;
    n.m_dTeplotaPrivodu = m_dTeplotaPrivodu;
    n.m_dMaxPrutok = m_dMaxPrutok / 60.0;
    n.m_dTeplotaZpatecky = m_dTeplotaZpatecky;
    n.m_dMaxDelkaOkruhu = m_dMaxDelkaOkruhu;
    n.m_dMinPrutok = m_dMinPrutok / 60.0;
    n.m_nTypKonstrukce = m_nTypKonstrukce;
    n.m_dRozdilZpatecky = m_dRozdilZpatecky;
    n.m_nVyrobce = m_nVyrobce;
    n.m_strTypTrubky = m_strTypTrubky;
    n.m_strPopisTrubky = m_strPopisTrubky;
    ZkopirujSady(m_aSady, n.m_aSadyRozteci);
}

void CModelNastaveniPodlahovky::NactiVyrobce()
{
    m_aVyrobci.clear();
    m_nVybranyVyrobce = -1;
    const CString cesta = CestaSeznamuTpPud("Tp_pud13.tex");
    if (!RadkyTextovehoSouboru(cesta, m_aVyrobci)) {
        NelzeOtevrit(cesta);
        return;
    }
    // The stored index may lie beyond a list that has become shorter. Then nothing is selected,
    // but m_nVyrobce keeps its value.
    if (m_nVyrobce >= 0 && m_nVyrobce < (int)m_aVyrobci.size())
        m_nVybranyVyrobce = m_nVyrobce;
}

void CModelNastaveniPodlahovky::VyberVyrobce(int vyrobce)
{
    // The catalogue is line 1 of the list whatever producer is chosen.
    m_strTabulka = CNavrhTeles::NactiRadekTpPud("Tp_pud12.tex", 1);
    // When the table is refused, the pipe list and the producer index stay as they were, while the
    // table name has been emptied.
    if (PovolenaTabulka()) {
        NactiTrubky();
        m_nVyrobce = vyrobce;
    }
}

BOOL CModelNastaveniPodlahovky::PovolenaTabulka()
{
    if (!JeHolyNazevTabulky(m_strTabulka)) {
        m_strTabulka.Empty();
        return FALSE;
    }
    // Checked on an upper-cased copy; the file keeps its own name.
    CString kopie = m_strTabulka;
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    if (!::PovolenaTabulka(kopie)) {
        m_strTabulka.Empty();
        return FALSE;
    }
    return TRUE;
}

int CModelNastaveniPodlahovky::NactiTrubky()
{
    m_aTrubky.clear();
    m_nVybranaTrubka = -1;
    CString cesta;
    cesta.Format("%s/%s%s", (LPCTSTR)NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathData"),
                 (LPCTSTR)m_strTabulka, ".DBF");
    // The last three characters of a type code are the pipe's number, as TypTrubky writes them:
    // "10001007" gives 7.
    const int hledana = atoi(m_strTypTrubky.Right(3));
    bool skupina = false;
    int vyber = 0;
    const int precteno = ProjdiKatalog(cesta, [&](const DbfLayout& z) {
        const char* rozmer = z.value[KATALOG_ROZMER];
        const CString material(z.value[KATALOG_MATERIAL]);
        // A record without a size is a group heading. It switches the group on or off for the
        // pipes that follow it, up to the next heading.
        if (rozmer[0] == '\0') {
            skupina = material.Find("PE-Xb") >= 0 || material.Find("PEX-AL-PEX") >= 0;
            return true;
        }
        if (skupina && atoi(z.value[KATALOG_NABIZENA]) == 1) {
            const int cislo = atoi(z.value[KATALOG_CISLO]);
            CString polozka;
            // TypTrubky reads the number back from the brackets, so a change of this format has to
            // be made there too.
            polozka.Format("%s  %s    [%d]", rozmer, (LPCTSTR)material, cislo);
            // Taken before push_back, the size is the index this entry is about to get. With no
            // match the first entry stays chosen.
            if (cislo == hledana)
                vyber = (int)m_aTrubky.size();
            m_aTrubky.push_back(polozka);
        }
        return true;
    });
    if (!precteno)
        return -1;
    if (!m_aTrubky.empty())
        m_nVybranaTrubka = vyber;
    return 0;
}

CString CModelNastaveniPodlahovky::TypTrubky() const
{
    // A table name shorter than five characters, such as one emptied by the scope check, cannot
    // give a catalogue number, so the stored code is returned.
    if (m_nVybranaTrubka < 0 || m_nVybranaTrubka >= (int)m_aTrubky.size() || m_strTabulka.GetLength() < 5)
        return m_strTypTrubky;
    const CString& polozka = m_aTrubky[m_nVybranaTrubka];
    // Searched from the end, as the material text may hold a bracket too. Example: table
    // "IQD_10001" and an entry ending in "[7]" give "10001" and "007", so "10001007".
    const int zavorka = polozka.ReverseFind('[');
    const long cislo = zavorka >= 0 ? atol(polozka.Mid(zavorka + 1)) : 0;
    CString typ;
    typ.Format("%s%03ld", (LPCTSTR)m_strTabulka.Right(5), cislo);
    return typ;
}

CString CModelNastaveniPodlahovky::PopisTrubky() const
{
    if (m_nVybranaTrubka < 0 || m_nVybranaTrubka >= (int)m_aTrubky.size())
        return CString();
    return m_aTrubky[m_nVybranaTrubka];
}

int CModelNastaveniPodlahovky::ZpracujBunku(int sada, int sloupec, const CString& text, CString& textBunky)
{
    textBunky = text;
    if (sloupec < 1 || sloupec > 3)
        return -1;
    const double v = CisloNastaveni(text);
    CRoztece* cil = nullptr;
    CRoztece nova;
    if (sada >= 0) {
        if (sada >= m_aSady.GetSize() || !(cil = dynamic_cast<CRoztece*>(m_aSady[sada])))
            return -1;
    } else {
        cil = &nova;
    }
    // The edit is made on a copy and reaches the set only after the rule has accepted it, so a
    // refusal has nothing to undo.
    CRoztece upravena(*cil);
    double& parametr = sloupec == 1 ? upravena.m_dKrok : sloupec == 2 ? upravena.m_dOd : upravena.m_dDo;
    parametr = v;
    upravena.m_bVybrana = 1;
    CString chyba;
    if (!upravena.SestavZaokrouhleneHodnoty(chyba)) {
        MessageBox(NULL, chyba, "Hyko - notice", MB_OK | MB_ICONEXCLAMATION);
        // For the empty row the old value is the default set's, since `cil` then points to the
        // local set.
        const double puvodni = sloupec == 1 ? cil->m_dKrok : sloupec == 2 ? cil->m_dOd : cil->m_dDo;
        textBunky.Format("%.3f", puvodni);
        return -1;
    }
    textBunky.Format("%.3f", v);
    if (sada < 0) {
        // The list deletes its sets, so it gets one from the heap and not the local object.
        m_aSady.Add(new CRoztece(upravena));
        return m_aSady.GetSize() - 1;
    }
    *cil = upravena;
    return sada;
}
