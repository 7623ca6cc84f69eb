// The pages of the energy-label wizard except the constructions grid.
#include <cstdlib>

#include "heatloss/core/app.h"
#include "heatloss/core/building_data.h"
#include "heatloss/energylabel/resource_stitek.h"
#include "heatloss/energylabel/stitek.h"
#include "heatloss/energylabel/stranky.h"
#include "platform/base/msgbox.h"

namespace {

// Gives out the one record held by the application object, by reference. The pages hold no copy of
// their own, so an assignment through it is at once what the next page, the workbook save and the
// label see.
TUdajeStitku& Stitek()
{
    return theApp.UdajeStitku;
}

// std::atof reads as far as the text makes a number and drops the rest: "12abc" gives 12, and an
// empty box or plain words give 0. No error is reported, so a half-typed entry reaches the record
// as whatever number it makes so far.
double CisloPole(CWnd& pole)
{
    CString text;
    pole.GetWindowText(text);
    return std::atof(text);
}

// Setting the text of an edit box raises its EN_CHANGE, so a mapped change handler runs inside
// this call. Where that handler stores a number, the caller sets m_bPlni first.
void UkazCislo(CWnd& pole, const char* format, double hodnota)
{
    CString text;
    text.Format(format, hodnota);
    pole.SetWindowText(text);
}

// The record keeps the combo's text, leading number included, and no index. Rewording an entry
// therefore leaves already stored records with the old wording.
const char* const DRUHY_BYDLENI[] = {"1 - Rodiný dům, osamoceně stojící", "2 - Rodiný dům, dvojdomek",
                                     "3 - Rodiný dům řadový", "4 - Bytový dům", "5 - Jiný, dle převažující funkce"};
const char* const DRUHY_TERCIALNI[] = {
    "2.1 - Administrativní budova", "2.2 - Školní budova",       "2.3 - Zdravotnická budova",
    "2.4 - Budova pro obchod",      "2.5 - Budova ubytovacího zařízení", "2.6 - Budova pro shromažďování osob",
    "2.7 - Sportovní budova",       "2.8 - Restaurační budova",  "3.1 - Výrobně průmyslová budova",
    "3.2 - Budova pro skladování",  "4.1 - Pěstební budova",     "4.2 - Budova pro skladování"};

// Both a heading and a key: the text is stored in m_strDruhStavby and compared again when page 1
// opens. If it changed, older records would match neither kind and open with no button checked and
// both combos disabled.
const char* const BYDLENI = "Stavby pro bydlení";
const char* const TERCIALNI = "Terciální sféra";

// The order must follow the control numbers from IDC_ENST_PROVOZOVATEL (1408) upwards, because the
// position is the only link between box and member. Box 1412 is position 4, thus m_strUzemi.
CString TUdajeStitku::*const TEXTY_STRANKY_1[10] = {
    &TUdajeStitku::m_strProvozovatel,      &TUdajeStitku::m_strProvozovatelAdresa,
    &TUdajeStitku::m_strProvozovatelTelefon, &TUdajeStitku::m_strProvozovatelEmail,
    &TUdajeStitku::m_strUzemi,             &TUdajeStitku::m_strCisloParcely,
    &TUdajeStitku::m_strVlastnik,          &TUdajeStitku::m_strVlastnikAdresa,
    &TUdajeStitku::m_strVlastnikTelefon,   &TUdajeStitku::m_strVlastnikEmail,
};

}  // namespace

// Searches the sheet of the given page for the constructions page to decide who owns the totals.
// While that grid is open its own totals must stand, as summing the stored cells could overwrite
// them with older figures.
int PrepocitejProStranku(CPropertyPage* pStranka)
{
    // Stays true for a null page or one without a sheet; the stored cells are then the only
    // source.
    bool zBunek = true;
    if (CPropertySheet* list = pStranka ? pStranka->GetSheet_() : nullptr) {
        for (int i = 0; i < list->GetPageCount(); ++i) {
            auto* mrizka = dynamic_cast<CEnStKonstrukce*>(list->GetPage(i));
            // Finding the page object is not enough: a property page gets its window only when
            // first shown. Until then the grid has computed nothing and the record's cells count.
            if (mrizka && mrizka->GetSafeHwnd())
                zBunek = false;
        }
    }
    // 0 means that no grade could be made. Page 6 acts on that; pages 2 and 4 ignore it and show
    // the values they have.
    return PrepocitejStitek(Stitek(), zBunek);
}

// ---- 1. identification
IMPLEMENT_DYNCREATE(CEnStBuIdentifikace, CPropertyPage)

BEGIN_MESSAGE_MAP(CEnStBuIdentifikace, CPropertyPage)
  ON_BN_CLICKED(IDC_ENST_BYDLENI, OnBydleni)
  ON_BN_CLICKED(IDC_ENST_TERCIALNI, OnTercialni)
  ON_CBN_KILLFOCUS(IDC_ENST_BYDLENI_DRUH, OnKillFocusBydleni)
  ON_CBN_KILLFOCUS(IDC_ENST_TERCIALNI_DRUH, OnKillFocusTercialni)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_ENST_PROVOZOVATEL, IDC_ENST_VLASTNIK_EMAIL, OnZmenaTextu)
END_MESSAGE_MAP()

CEnStBuIdentifikace::CEnStBuIdentifikace() : CPropertyPage(IDD_ENST_IDENTIFIKACE) {}

// Only ties the members to their controls and moves no values. Those travel through the change
// handlers and the code that fills the page.
void CEnStBuIdentifikace::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ENST_BYDLENI, m_radioBydleni);
    DDX_Control(pDX, IDC_ENST_BYDLENI_DRUH, m_comboBydleni);
    DDX_Control(pDX, IDC_ENST_TERCIALNI, m_radioTercialni);
    DDX_Control(pDX, IDC_ENST_TERCIALNI_DRUH, m_comboTercialni);
    // Relies on the ten text boxes having consecutive numbers, in the same order as
    // TEXTY_STRANKY_1.
    for (int i = 0; i < 10; ++i)
        DDX_Control(pDX, IDC_ENST_PROVOZOVATEL + i, m_edit[i]);
}

BOOL CEnStBuIdentifikace::OnInitDialog()
{
    // Must come first: the base call runs DoDataExchange, and before it the control members have
    // no window to fill.
    CPropertyPage::OnInitDialog();
    for (const char* druh : DRUHY_BYDLENI)
        m_comboBydleni.AddString(druh);
    for (const char* druh : DRUHY_TERCIALNI)
        m_comboTercialni.AddString(druh);
    // Both start disabled, so a record without a known kind leaves the user to pick a button
    // first.
    m_comboBydleni.EnableWindow(FALSE);
    m_comboTercialni.EnableWindow(FALSE);
    TUdajeStitku& u = Stitek();
    if (u.m_strDruhStavby == BYDLENI) {
        m_comboBydleni.EnableWindow(TRUE);
        m_comboBydleni.SetWindowText(u.m_strDruhStavbyText);
        m_radioBydleni.SetCheck(BST_CHECKED);
    } else if (u.m_strDruhStavby == TERCIALNI) {
        m_comboTercialni.EnableWindow(TRUE);
        m_comboTercialni.SetWindowText(u.m_strDruhStavbyText);
        m_radioTercialni.SetCheck(BST_CHECKED);
    }
    // Copies: each box writes its member back as soon as it is filled.
    CString texty[10];
    for (int i = 0; i < 10; ++i)
        texty[i] = u.*TEXTY_STRANKY_1[i];
    for (int i = 0; i < 10; ++i)
        m_edit[i].SetWindowText(texty[i]);
    return TRUE;
}

// The two combos share m_strDruhStavbyText. Enabling just the chosen one keeps the other from
// taking the focus and writing its text there.
void CEnStBuIdentifikace::OnBydleni()
{
    m_comboBydleni.EnableWindow(TRUE);
    m_comboTercialni.EnableWindow(FALSE);
    Stitek().m_strDruhStavby = BYDLENI;
}

void CEnStBuIdentifikace::OnTercialni()
{
    m_comboBydleni.EnableWindow(FALSE);
    m_comboTercialni.EnableWindow(TRUE);
    Stitek().m_strDruhStavby = TERCIALNI;
}

// The text is taken when the focus leaves the combo, not at each selection; until then the record
// holds the former one.
void CEnStBuIdentifikace::OnKillFocusBydleni()
{
    m_comboBydleni.GetWindowText(Stitek().m_strDruhStavbyText);
}

void CEnStBuIdentifikace::OnKillFocusTercialni()
{
    m_comboTercialni.GetWindowText(Stitek().m_strDruhStavbyText);
}

// The message map passes only numbers 1408 to 1417, which keeps the index within 0 to 9. Number
// 1414 gives 6, the box and member of m_strVlastnik.
void CEnStBuIdentifikace::OnZmenaTextu(UINT nID)
{
    m_edit[nID - IDC_ENST_PROVOZOVATEL].GetWindowText(Stitek().*TEXTY_STRANKY_1[nID - IDC_ENST_PROVOZOVATEL]);
}

// ---- 2. characteristics
IMPLEMENT_DYNCREATE(CEnStBuCharakteristika, CPropertyPage)

BEGIN_MESSAGE_MAP(CEnStBuCharakteristika, CPropertyPage)
  ON_EN_CHANGE(IDC_ENST_OBJEM, OnZmenaObjemu)
  ON_EN_KILLFOCUS(IDC_ENST_OBJEM, OnKillFocusObjemu)
  ON_EN_CHANGE(IDC_ENST_PLOCHA, OnZmenaPlochy)
  ON_EN_KILLFOCUS(IDC_ENST_PLOCHA, OnKillFocusPlochy)
  ON_EN_CHANGE(IDC_ENST_TI, OnZmenaTi)
  ON_BN_CLICKED(IDC_ENST_VYSKA_ANO, OnVyskaAno)
  ON_BN_CLICKED(IDC_ENST_VYSKA_NE, OnVyskaNe)
  ON_EN_CHANGE(IDC_ENST_PLOCHA_MISTNOSTI, OnZmenaPlochyMistnosti)
END_MESSAGE_MAP()

CEnStBuCharakteristika::CEnStBuCharakteristika() : CPropertyPage(IDD_ENST_CHARAKTERISTIKA) {}

void CEnStBuCharakteristika::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ENST_OBJEM, m_objem);
    DDX_Control(pDX, IDC_ENST_PLOCHA, m_plocha);
    DDX_Control(pDX, IDC_ENST_AV, m_av);
    DDX_Control(pDX, IDC_ENST_TI, m_ti);
    DDX_Control(pDX, IDC_ENST_TE, m_te);
    DDX_Control(pDX, IDC_ENST_H1, m_h1);
    DDX_Control(pDX, IDC_ENST_H2, m_h2);
    DDX_Control(pDX, IDC_ENST_ZNAK_V, m_znakV);
    DDX_Control(pDX, IDC_ENST_ZNAK_A, m_znakA);
    DDX_Control(pDX, IDC_ENST_ZNAK_AV, m_znakAV);
    DDX_Control(pDX, IDC_ENST_PLOCHA_MISTNOSTI, m_plochaMistnosti);
    DDX_Control(pDX, IDC_ENST_VYSKA_ANO, m_vyskaAno);
    DDX_Control(pDX, IDC_ENST_VYSKA_NE, m_vyskaNe);
}

// The boxes are filled in OnSetActive instead, which runs at every visit and so picks up what
// other pages have changed.
BOOL CEnStBuCharakteristika::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    return TRUE;
}

// Without a volume the ratio's member keeps its earlier value, so the box gets a plain "0" rather
// than that stale number.
void CEnStBuCharakteristika::UkazAV()
{
    if (SpoctiPlochuKObjemu(Stitek()))
        UkazCislo(m_av, "%.1f", Stitek().m_dPlochaKObjemu);
    else
        m_av.SetWindowText("0");
}

void CEnStBuCharakteristika::UkazSoucinitele()
{
    SpoctiSoucinitele(Stitek());
    UkazCislo(m_h1, "%.3f", Stitek().m_dH1);
    UkazCislo(m_h2, "%.3f", Stitek().m_dH2);
}

// Recalculates before filling, so the boxes show figures that match the current record.
BOOL CEnStBuCharakteristika::OnSetActive()
{
    PrepocitejProStranku(this);
    // This runs at every visit but the font is made once. It is a member because the controls only
    // refer to it and do not keep it alive.
    if (!m_tucne.GetSafeHandle())
        m_tucne.CreateFont(0, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Times New Roman");
    m_znakV.SetFont(&m_tucne);
    m_znakV.SetWindowText(" V ");
    m_znakA.SetFont(&m_tucne);
    m_znakA.SetWindowText(" A ");
    m_znakAV.SetFont(&m_tucne);
    m_znakAV.SetWindowText(" A / V");

    // What the page writes into its boxes is no typing: it must not round
    // the record's values to what the boxes show.
    m_bPlni = true;
    TUdajeStitku& u = Stitek();
    // With a stored volume of 1234.56 the box shows "1234.6"; without m_bPlni, OnZmenaObjemu would
    // store 1234.6 back.
    UkazCislo(m_objem, "%.1f", u.m_dObjem);
    UkazCislo(m_plocha, "%.1f", u.m_dPlocha);
    UkazAV();
    UkazCislo(m_ti, "%.0f", u.m_dVnitrniTeplota);
    CString te;
    // The outside temperature comes from the building's data, not from the label's record. The
    // cast cuts towards zero, so -12.5 shows as -12.
    te.Format("%d", int(theBudova.UdajeBudovy.Te));
    m_te.SetWindowText(te);
    UkazSoucinitele();
    UkazCislo(m_plochaMistnosti, "%.2f", u.m_dPlochaMistnosti);
    const bool vyska = JeVyskaPodlazi(u);
    m_vyskaAno.SetCheck(vyska ? BST_CHECKED : BST_UNCHECKED);
    m_vyskaNe.SetCheck(vyska ? BST_UNCHECKED : BST_CHECKED);
    // The room area can be edited only while the storey flag is not "ANO"; the two click handlers
    // keep the same rule.
    m_plochaMistnosti.EnableWindow(!vyska);
    // Has to be cleared once the boxes are filled, or the handlers would go on ignoring what the
    // user types.
    m_bPlni = false;
    return CPropertyPage::OnSetActive();
}

// Stores each keystroke but leaves A/V alone; that is refreshed when the focus leaves the box.
void CEnStBuCharakteristika::OnZmenaObjemu()
{
    if (!m_bPlni)
        Stitek().m_dObjem = CisloPole(m_objem);
}

// Every change the user typed is in the record already; reading the box again
// here would round the value to what the page showed.
void CEnStBuCharakteristika::OnKillFocusObjemu()
{
    UkazAV();
}

void CEnStBuCharakteristika::OnZmenaPlochy()
{
    if (!m_bPlni)
        Stitek().m_dPlocha = CisloPole(m_plocha);
}

void CEnStBuCharakteristika::OnKillFocusPlochy()
{
    UkazAV();
}

// Unlike the volume and area, ti updates its dependants h1 and h2 at each keystroke. Their boxes
// have no change handler, so they can be written here without m_bPlni.
void CEnStBuCharakteristika::OnZmenaTi()
{
    if (m_bPlni)
        return;
    Stitek().m_dVnitrniTeplota = CisloPole(m_ti);
    UkazSoucinitele();
}

// The flag is stored as text and "ANO" is the value tested for. It also decides whether SEN is
// measured against evn or eva.
void CEnStBuCharakteristika::OnVyskaAno()
{
    m_plochaMistnosti.EnableWindow(FALSE);
    Stitek().m_strVyskaPodlazi = "ANO";
}

void CEnStBuCharakteristika::OnVyskaNe()
{
    m_plochaMistnosti.EnableWindow(TRUE);
    Stitek().m_strVyskaPodlazi = "NE";
}

void CEnStBuCharakteristika::OnZmenaPlochyMistnosti()
{
    if (!m_bPlni)
        Stitek().m_dPlochaMistnosti = CisloPole(m_plochaMistnosti);
}

// ---- 4. energy balance
IMPLEMENT_DYNCREATE(CEnStEnerNarocnost, CPropertyPage)

BEGIN_MESSAGE_MAP(CEnStEnerNarocnost, CPropertyPage)
  ON_EN_CHANGE(IDC_ENST_EZS, OnZmenaEzs)
  ON_BN_CLICKED(IDC_ENST_VLASTNI_EZS, OnVlastniEzs)
END_MESSAGE_MAP()

CEnStEnerNarocnost::CEnStEnerNarocnost() : CPropertyPage(IDD_ENST_ENERNAROCNOST) {}

void CEnStEnerNarocnost::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ENST_HT, m_ht);
    DDX_Control(pDX, IDC_ENST_EVP, m_evp);
    DDX_Control(pDX, IDC_ENST_EVV, m_evv);
    DDX_Control(pDX, IDC_ENST_EVZ, m_evz);
    DDX_Control(pDX, IDC_ENST_EZS, m_ezs);
    DDX_Control(pDX, IDC_ENST_N, m_n);
    DDX_Control(pDX, IDC_ENST_ER, m_er);
    DDX_Control(pDX, IDC_ENST_EV, m_ev);
    DDX_Control(pDX, IDC_ENST_EVN, m_evn);
    DDX_Control(pDX, IDC_ENST_EVA, m_eva);
    DDX_Control(pDX, IDC_ENST_EV_JEDNOTKA, m_jednotkaEv);
    DDX_Control(pDX, IDC_ENST_VLASTNI_EZS, m_vlastniEzs);
}

BOOL CEnStEnerNarocnost::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    return TRUE;
}

// Recomputes and shows Er alone, leaving the user's Ezs as typed.
void CEnStEnerNarocnost::UkazEr()
{
    SpoctiEr(Stitek());
    UkazCislo(m_er, "%.0f", Stitek().m_dEr);
}

BOOL CEnStEnerNarocnost::OnSetActive()
{
    PrepocitejProStranku(this);
    TUdajeStitku& u = Stitek();
    m_bPlni = true;
    m_vlastniEzs.SetCheck(u.m_nVlastniEzs == 1 ? BST_CHECKED : BST_UNCHECKED);
    // Ezs can be typed only when the flag is exactly 1; otherwise it is a computed value.
    m_ezs.SetReadOnly(u.m_nVlastniEzs != 1);
    UkazCislo(m_ht, "%.3f", u.m_dHt);
    UkazCislo(m_evp, "%.0f", u.m_dEvp);
    UkazCislo(m_evv, "%.0f", u.m_dEvv);
    UkazCislo(m_evz, "%.0f", u.m_dEvz);
    UkazCislo(m_ezs, "%.0f", u.m_dEzs);
    UkazCislo(m_n, "%.1f", u.m_dN);
    UkazCislo(m_er, "%.0f", u.m_dEr);
    // The unit goes with the storey flag: per cubic metre for "ANO", per square metre otherwise.
    m_jednotkaEv.SetWindowText(JeVyskaPodlazi(u) ? "[kWh/m3]" : "[kWh/m2]");
    if (u.m_dEv > 0)
        UkazCislo(m_ev, "%.3f", u.m_dEv);
    else
        m_ev.SetWindowText("0");
    // evn decides for both boxes: when it is not positive, eva is shown as "0" too, whatever its
    // member holds.
    if (u.m_dEvn > 0) {
        UkazCislo(m_evn, "%.3f", u.m_dEvn);
        UkazCislo(m_eva, "%.3f", u.m_dEva);
    } else {
        m_evn.SetWindowText("0");
        m_eva.SetWindowText("0");
    }
    m_bPlni = false;
    return CPropertyPage::OnSetActive();
}

// Read-only stops the user's typing but not the notification raised by SetWindowText, so the
// m_bPlni test is needed even for a locked box.
void CEnStEnerNarocnost::OnZmenaEzs()
{
    if (m_bPlni)
        return;
    Stitek().m_dEzs = CisloPole(m_ezs);
    UkazEr();
}

// Ticking the box keeps the present Ezs as the starting value to edit. Unticking discards the
// user's figure and computes it from the volume again.
void CEnStEnerNarocnost::OnVlastniEzs()
{
    TUdajeStitku& u = Stitek();
    u.m_nVlastniEzs = m_vlastniEzs.GetCheck() == BST_CHECKED ? 1 : 0;
    m_ezs.SetReadOnly(u.m_nVlastniEzs != 1);
    if (u.m_nVlastniEzs != 1) {
        // A volume of 500.1 gives 1500.3, shown as "1500". The flag around the display keeps the
        // rounded 1500 out of the record.
        u.m_dEzs = 3.0 * u.m_dObjem;
        m_bPlni = true;
        UkazCislo(m_ezs, "%.0f", u.m_dEzs);
        m_bPlni = false;
        UkazEr();
    }
}

// ---- 5. further data
IMPLEMENT_DYNCREATE(CEnStDalsiUdaje, CPropertyPage)

BEGIN_MESSAGE_MAP(CEnStDalsiUdaje, CPropertyPage)
  ON_EN_CHANGE(IDC_ENST_ZPRACOVATEL, OnZmenaZpracovatele)
  ON_EN_CHANGE(IDC_ENST_ICO, OnZmenaICO)
END_MESSAGE_MAP()

CEnStDalsiUdaje::CEnStDalsiUdaje() : CPropertyPage(IDD_ENST_DALSIUDAJE) {}

void CEnStDalsiUdaje::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ENST_ZPRACOVATEL, m_zpracovatel);
    DDX_Control(pDX, IDC_ENST_ICO, m_ico);
}

BOOL CEnStDalsiUdaje::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Copies, because filling a box runs its change handler, which writes into the very member the
    // text would otherwise be read from.
    const CString zpracovatel = Stitek().m_strZpracovatel, ico = Stitek().m_strICO;
    m_zpracovatel.SetWindowText(zpracovatel);
    m_ico.SetWindowText(ico);
    return TRUE;
}

void CEnStDalsiUdaje::OnZmenaZpracovatele()
{
    m_zpracovatel.GetWindowText(Stitek().m_strZpracovatel);
}

void CEnStDalsiUdaje::OnZmenaICO()
{
    m_ico.GetWindowText(Stitek().m_strICO);
}

// ---- 6. the label
IMPLEMENT_DYNCREATE(CEnStitek, CPropertyPage)

BEGIN_MESSAGE_MAP(CEnStitek, CPropertyPage)
  ON_BN_CLICKED(IDC_ENST_ULOZIT, OnUlozit)
  ON_BN_CLICKED(IDC_ENST_TISK, OnTisk)
END_MESSAGE_MAP()

CEnStitek::CEnStitek() : CPropertyPage(IDD_ENST_STITEK) {}

void CEnStitek::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ENST_SEN, m_sen);
    DDX_Control(pDX, IDC_ENST_VERDIKT, m_verdikt);
    DDX_Control(pDX, IDC_ENST_ULOZIT, m_ulozit);
    DDX_Control(pDX, IDC_ENST_TISK, m_tisk);
}

BOOL CEnStitek::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    return TRUE;
}

// Grades the record afresh at each visit, since any earlier page may have changed it.
BOOL CEnStitek::OnSetActive()
{
    // A reference to the live record, so it shows the results of the recalculation that follows.
    const TUdajeStitku& u = Stitek();
    if (!PrepocitejProStranku(this)) {
        // SEN was not computed and still holds its former value; it appears without the percent
        // sign, beside the text that replaces the verdict.
        UkazCislo(m_sen, "%0.1f", u.m_dSEN);
        m_verdikt.SetWindowText(TEXT_NEVYHODNOCENO);
    } else {
        // The doubled percent sign prints one: 87.34 becomes "87.3%".
        UkazCislo(m_sen, "%.1f%%", u.m_dSEN);
        // A grade of exactly 0 gives nothing to save; any other grade again does.
        m_ulozit.EnableWindow(u.m_dSEN != 0.0);
        // Judged from the unrounded grade, so near a bound the verdict need not match the rounded
        // figure beside it.
        m_verdikt.SetWindowText(VerdiktStitku(u.m_dSEN));
    }
    return CPropertyPage::OnSetActive();
}

void CEnStitek::OnUlozit()
{
    // The label prints what the record gives now, whichever pages were seen.
    if (!PrepocitejProStranku(this)) {
        ::MessageBox(NULL, TEXT_NEVYHODNOCENO, theApp.m_strChyba, MB_OK | MB_ICONSTOP);
        // Leaves before anything is written, so no label is made from a grade that could not be
        // computed.
        return;
    }
    UlozitStitekDoSouboru();
}

// OnSetActive switches only the save button, so this check is what stops printing when there is no
// grade.
void CEnStitek::OnTisk()
{
    if (!PrepocitejProStranku(this)) {
        ::MessageBox(NULL, TEXT_NEVYHODNOCENO, theApp.m_strChyba, MB_OK | MB_ICONSTOP);
        return;
    }
    TiskStitku();
}
