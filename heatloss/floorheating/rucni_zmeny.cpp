// The manual changes of a circuit after a design: the candidate spacings of
// a wet circuit, and the temperatures of a dry system.
#include "heatloss/floorheating/rucni_zmeny.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "heatloss/core/app.h"
#include "heatloss/core/helpers.h"
#include "heatloss/floorheating/resource_podlahovka.h"
#include "platform/ui/resources.h"

namespace {

constexpr double ALFA_INV = 0.09259259259259259;  // 1 / 10.8
constexpr double CW_INV = 0.00023866348448687351;  // 1 / 4190
constexpr COLORREF POZADI = 0xF9FFFF;
constexpr COLORREF CHYBA_POZADI = 0x4000FF;
constexpr COLORREF CHYBA_TEXT = 0x40FFFF;
constexpr COLORREF ZMENA_POZADI = 0x97EDFF;
constexpr COLORREF ZMENA_TEXT = 0x0008FF;
constexpr UINT STRED = DT_CENTER | DT_VCENTER | DT_WORDBREAK;
constexpr int RADKU_KANDIDATU = 4;
const char* const NENI = "—";

// Both constructors call this, so the templates are registered before either dialog can be opened.
// The static flag makes every later call return at once, and one call registers both templates.
void Sablony()
{
    static bool hotovo = false;
    if (hotovo)
        return;
    hotovo = true;
    {
        DialogTemplate d(IDD_RUCNIZMENY, "Hyko - Manually changes");
        d.Group("Critical room (loop)")
            .Text("Room number (Loop)")
            .Width(28)
            .Edit(IDC_RZ_KRIT_CISLO, ES_LEFT | ES_READONLY)
            .Same()
            .Disabled()
            .Width(16)
            .Text("Name")
            .Same()
            .Width(8)
            .Edit(IDC_RZ_KRIT_NAZEV, ES_LEFT | ES_READONLY)
            .Same()
            .Disabled()
            .Width(30)
            .Text("Temperature gradient [°C]")
            .Width(28)
            .Edit(IDC_RZ_KRIT_SPAD, ES_LEFT | ES_READONLY)
            .Same()
            .Disabled()
            .Width(16)
            .EndGroup();
        // These fields are read-only because OnInitDialog fills them with texts from the design
        // grid. The user's only input here is a click on a row of the candidate grid.
        d.Group("Select room (Loop)")
            .Text("Room number (Loop)")
            .Width(28)
            .Edit(IDC_RZ_CISLO, ES_LEFT | ES_READONLY)
            .Same()
            .Disabled()
            .Width(16)
            .Text("Name")
            .Same()
            .Width(8)
            .Edit(IDC_RZ_NAZEV, ES_LEFT | ES_READONLY)
            .Same()
            .Disabled()
            .Width(30)
            .Text("q [W/m2]")
            .Width(28)
            .Edit(IDC_RZ_Q, ES_RIGHT | ES_READONLY)
            .Same()
            .Disabled()
            .Width(16)
            .Text("Designed pitch [m]")
            .Same()
            .Width(22)
            .Edit(IDC_RZ_ROZTEC, ES_RIGHT | ES_READONLY)
            .Same()
            .Disabled()
            .Width(16)
            .Text("Flow rate [kg/h]")
            .Width(28)
            .Edit(IDC_RZ_PRUTOK, ES_RIGHT | ES_READONLY)
            .Same()
            .Disabled()
            .Width(16)
            .Text("Length [m]")
            .Same()
            .Width(22)
            .Edit(IDC_RZ_DELKA, ES_RIGHT | ES_READONLY)
            .Same()
            .Disabled()
            .Width(16)
            .Control(GRIDCTRL_CLASSNAME, "", IDC_RZ_MRIZKA, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER)
            .Width(88)
            .Height(7)
            .Stretch()
            .EndGroup();
        d.DefButton(IDOK, "&OK").Button(IDCANCEL, "&Storno");
        AfxRegisterDialog(d);
    }
    {
        DialogTemplate d(IDD_RUCNIZMENYSUCHY, "Hyko - Manually changes - Dry system");
        d.Group("Critical room (loop)")
            .Text("Room number (Loop)")
            .Width(30)
            .Edit(IDC_RZ_KRIT_CISLO, ES_LEFT | ES_READONLY)
            .Same()
            .Disabled()
            .Width(20)
            .Text("Name")
            .Width(30)
            .Edit(IDC_RZ_KRIT_NAZEV, ES_LEFT | ES_READONLY)
            .Same()
            .Disabled()
            .Width(30)
            .Text("Temperature gradient [°C]")
            .Width(30)
            .Edit(IDC_RZ_KRIT_SPAD, ES_LEFT | ES_READONLY)
            .Same()
            .Disabled()
            .Width(20)
            .EndGroup();
        // Only the supply and return temperatures can be typed. The difference is derived from
        // them by UkazRozdil, so its field is read-only.
        d.Group("Change of temperature gradient")
            .Text("Supply temperature [°C]")
            .Width(30)
            .Edit(IDC_RZS_PRIVOD, ES_RIGHT | ES_AUTOHSCROLL)
            .Same()
            .Width(12)
            .Text("Return temperature [°C]")
            .Width(30)
            .Edit(IDC_RZS_ZPATECKA, ES_RIGHT | ES_AUTOHSCROLL)
            .Same()
            .Width(12)
            .Text("Temperature difference [°C]")
            .Width(30)
            .Edit(IDC_RZS_ROZDIL, ES_RIGHT | ES_READONLY)
            .Same()
            .Width(12)
            .EndGroup();
        d.DefButton(IDOK, "&OK").Button(IDCANCEL, "&Storno");
        AfxRegisterDialog(d);
    }
}

CString Text(const char* format, double hodnota)
{
    // An infinite or NaN result shows as a dash instead of "inf" or "nan", so one candidate that
    // cannot be computed does not spoil the grid.
    if (!std::isfinite(hodnota))
        return NENI;
    CString t;
    t.Format(format, hodnota);
    return t;
}

// A length of whole or half metres shows its half.
CString TextDelky(double delka)
{
    if (!std::isfinite(delka))
        return NENI;
    // 84 prints as "84" and 84.5 as "84.5".
    return Text(delka == std::floor(delka) ? "%1.0f" : "%1.1f", delka);
}

// The number of a typed temperature with either decimal separator; false
// for text that is not wholly one number.
bool CisloCele(const CString& text, double& hodnota)
{
    // std::from_chars ignores the locale and knows only the point, so "45,5" is first turned into
    // "45.5". It also takes no leading plus sign, which is why that is skipped below.
    std::string s = CString(text).Trim().str();
    for (char& z : s)
        if (z == ',')
            z = '.';
    if (s.empty())
        return false;
    const char* zacatek = s.c_str();
    if (*zacatek == '+')
        ++zacatek;
    const char* konec = s.c_str() + s.size();
    const auto v = std::from_chars(zacatek, konec, hodnota, std::chars_format::fixed);
    // The pointer test refuses trailing text such as "45 C", and also "4e1", because the fixed
    // format stops at the exponent. The finiteness test is needed because from_chars reads "inf"
    // and "nan" as numbers.
    return v.ec == std::errc() && v.ptr == konec && std::isfinite(hodnota);
}

// The critical row's texts into the three fields of its group.
CString UkazKriticky(CWnd& dlg, CGridCtrl* mrizka, int radek)
{
    // Row 0 is the heading, so it counts as no row, as does the -1 of RadekRozhodujicihoOkruhu.
    // The fields then stay as they are, and the empty result tells the caller that no critical
    // circuit is known.
    if (!mrizka || radek < 1 || radek >= mrizka->GetRowCount())
        return CString();
    const CString cislo = mrizka->GetItemText(radek, 0);
    dlg.SetDlgItemText(IDC_RZ_KRIT_CISLO, cislo);
    dlg.SetDlgItemText(IDC_RZ_KRIT_NAZEV, mrizka->GetItemText(radek, 1));
    CString spad;
    // Columns 22 and 23 hold θV and θR, the same columns OnOK of the wet dialog writes, so the
    // field reads for example "45.0/38.0".
    spad.Format("%s/%s", (LPCTSTR)mrizka->GetItemText(radek, 22), (LPCTSTR)mrizka->GetItemText(radek, 23));
    dlg.SetDlgItemText(IDC_RZ_KRIT_SPAD, spad);
    return cislo;
}

}  // namespace

// Builds one candidate per index of the three parallel lists, stopping at the shortest. It reads
// neither settings nor grids: everything else comes in through `v`, and the member PrepocetRozteci
// gathers that and shows the result.
std::vector<KandidatRozteci> PrepocetRozteci(const VstupRozteci& v, const CSeznamHodnot& qG,
                                             const CSeznamHodnot& dThetaHG, const CSeznamHodnot& roztece)
{
    std::vector<KandidatRozteci> vysledek;
    const int pocet = std::min(qG.GetSize(), std::min(dThetaHG.GetSize(), roztece.GetSize()));
    for (int i = 0; i < pocet; ++i) {
        KandidatRozteci k;
        k.roztec = roztece[i];
        k.thetaV = v.thetaVNastaveni;
        // The excess temperature is scaled in proportion to the heat flux: q = 60 with ΔθHG = 15
        // at qG = 90 gives 10.
        k.dThetaH = v.q * dThetaHG[i] / qG[i];
        // σ is 2d as long as that is at most half of ΔθH, otherwise the root formula applies. With
        // ΔθH = 10, ΔθV = 12 gives d = 2 and σ = 4 (ratio 0.4), while ΔθV = 17.5 gives d = 7.5,
        // ratio 1.5 and σ = 30·(√2 − 1) ≈ 12.4. For a positive ΔθH a negative d stays on the
        // linear branch, so no root of a negative number is taken; the negative σ then fails the
        // test of vyhovuje.
        const double d = v.deltaThetaV - k.dThetaH;
        k.sigma = 2.0 * d;
        if (2.0 * d / k.dThetaH > 0.5)
            k.sigma = 3.0 * k.dThetaH * (std::sqrt(1.0 + 4.0 * d / (3.0 * k.dThetaH)) - 1.0);
        // The heat the water must bring includes the loss downwards. For 10 m², q = 60,
        // resistances 0.2 up and 2.0 down, 20 °C in the room and 10 °C below, qRu = 120 and t =
        // 0.083, so the heat is 600·(1 + 0.1 + 0.083) = 710 W.
        const double qRu = v.qOkruhu * v.rDolu;
        const double t = qRu == 0.0 ? 0.0 : (v.tiMistnosti - v.thetaU) / qRu;
        const double teplo = v.plochaOkruhu * v.qOkruhu * (1.0 + v.rNahoru / v.rDolu + t);
        // Watts over the heat capacity and σ give kg/s, and 3600 turns that into kg/h: 710 W at σ
        // = 10 is about 61 kg/h. A zero σ yields zero flow instead of a division by zero.
        k.prutok = k.sigma == 0.0 ? 0.0 : teplo * CW_INV / k.sigma * 3600.0;
        k.thetaR = v.thetaVNastaveni - k.sigma;
        k.delka = DelkaSuchehoOkruhu(v.plochaRadku / k.roztec);
        // One figure that is not finite clears konecny. The candidate then cannot pass as
        // vyhovuje, and OnKlikMrizky refuses to take it.
        const double cisla[7] = {k.roztec, k.thetaV, k.thetaR, k.prutok, k.delka, k.sigma, k.dThetaH};
        for (double c : cisla)
            k.konecny = k.konecny && std::isfinite(c);
        // Both limits are strict: σ of exactly 5 fails, and with ti = 20 and a required difference
        // of 3 the return must be above 23.
        k.vyhovuje = k.konecny && k.thetaR > v.ti + v.rozdilZpatecky && k.sigma > 5.0;
        // The order of the texts is a contract: text i goes to grid column i + 1, and OnOK maps
        // the same index to a column of the design grid and a field of the circuit.
        k.texty[0] = Text("%1.3f", k.roztec);
        k.texty[1] = Text("%1.1f", k.thetaV);
        k.texty[2] = Text("%1.1f", k.thetaR);
        k.texty[3] = Text("%1.1f", k.prutok);
        k.texty[4] = TextDelky(k.delka);
        k.texty[5] = Text("%1.1f", k.sigma);
        k.texty[6] = Text("%1.1f", k.dThetaH);
        vysledek.push_back(k);
    }
    return vysledek;
}

// Converts a room and circuit index into a row of the design grid, which must list the circuits
// one per row in the order of Podlahove(). Row 0 is the heading, so with rooms of 2, 1 and 3
// circuits, room 2 and circuit 1 give 1 + 2 + 1 + 1 = 5. A circuit index out of range falls back
// to the room's first row, a room index out of range gives -1.
int RadekRozhodujicihoOkruhu(CNavrhPodlahovky& navrh, int mistnost, int okruh)
{
    const auto& mistnosti = navrh.Podlahove();
    if (mistnost < 0 || mistnost >= (int)mistnosti.size())
        return -1;
    int radek = 1;
    for (int r = 0; r < mistnost; ++r)
        radek += mistnosti[r]->m_aOkruhy.GetSize();
    return radek + (okruh >= 0 && okruh < mistnosti[mistnost]->m_aOkruhy.GetSize() ? okruh : 0);
}

// ---- the wet circuit

CRucniZmeny::CRucniZmeny() : CDialog(IDD_RUCNIZMENY)
{
    Sablony();
}

BEGIN_MESSAGE_MAP(CRucniZmeny, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_RZ_MRIZKA, OnKlikMrizky)
END_MESSAGE_MAP()

void CRucniZmeny::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RZ_MRIZKA, m_Kandidati);
}

void CRucniZmeny::NastavMrizku()
{
    CGridCtrl& g = m_Kandidati;
    g.SetTextBkColor(POZADI);
    g.SetEditable(FALSE);
    g.EnableDragAndDrop(TRUE);
    g.EnableSelection(TRUE);
    g.EnableTitleTips(TRUE);
    g.SetSingleRowSelection(TRUE);
    g.SetFixedRowSelection(FALSE);
    g.SetFrameFocusCell(FALSE);
    g.SetTrackFocusCell(FALSE);
    g.SetListMode(TRUE);
    // The counts are set before the loops below, which write into these cells. The candidate rows
    // use RADKU_KANDIDATU here, in PrepocetRozteci and in OnKlikMrizky, so the three limits change
    // together.
    g.SetRowCount(RADKU_KANDIDATU + 1);
    g.SetColumnCount(8);
    const char* const nadpisy[8] = {"     ",       "Pitch [m]",  "TV [°C]  ", "TR [°C]  ",
                                    "mH[kg/hod]", "Lenght [m]", "Sigma",     "deltaTHG"};
    for (int c = 0; c < 8; ++c)
        g.SetItemText(0, c, nadpisy[c]);
    for (int r = 1; r <= RADKU_KANDIDATU; ++r)
        g.SetItemTextFmt(r, 0, "%d", r);
    for (int r = 0; r <= RADKU_KANDIDATU; ++r)
        for (int c = 0; c < 8; ++c)
            g.SetItemFormat(r, c, STRED);
    g.AutoSizeRow(0);
    g.SetFixedRowCount(1);
    g.SetFixedColumnCount(1);
    g.AutoSizeColumns();
}

// Fills the dialog from the design grid and computes the candidates, but only for system kind 1
// with a grid, a design and a valid row. Each early return leaves the dialog open without new
// candidates.
BOOL CRucniZmeny::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A choice from an earlier showing must not be saved by an OK without a new click.
    m_bVybrano = 0;
    if (theApp.NastaveniPodlahovky.m_nDruhSoustavy != 1 || !m_pMrizka || !m_pNavrh)
        return TRUE;
    NastavMrizku();
    CGridCtrl& g = *m_pMrizka;
    if (m_nRadek < 1 || m_nRadek >= g.GetRowCount())
        return TRUE;
    m_strCisloVybrane = g.GetItemText(m_nRadek, 0);
    SetDlgItemText(IDC_RZ_CISLO, m_strCisloVybrane);
    SetDlgItemText(IDC_RZ_NAZEV, g.GetItemText(m_nRadek, 1));
    const int kriticky = RadekRozhodujicihoOkruhu(*m_pNavrh, m_nKriticky, m_pNavrh->m_nRozhodujiciOkruh);
    m_strCisloKriticke = UkazKriticky(*this, m_pMrizka, kriticky);
    // These texts carry the rounding of the design grid, and PrepocetRozteci turns three of them
    // (q, area and indoor temperature) back into numbers for its input.
    m_strRoztec = g.GetItemText(m_nRadek, 16);
    m_strDelka = g.GetItemText(m_nRadek, 17);
    m_strPrutok = g.GetItemText(m_nRadek, 24);
    m_strQ = g.GetItemText(m_nRadek, 15);
    m_strPlocha = g.GetItemText(m_nRadek, 12);
    m_strTi = g.GetItemText(m_nRadek, 2);
    SetDlgItemText(IDC_RZ_ROZTEC, m_strRoztec);
    SetDlgItemText(IDC_RZ_DELKA, m_strDelka);
    SetDlgItemText(IDC_RZ_PRUTOK, m_strPrutok);
    SetDlgItemText(IDC_RZ_Q, m_strQ);
    // The critical circuit is recognised by its row or by its number. The test for an empty number
    // keeps an unknown critical circuit from matching a row whose number is empty. Returning here
    // skips PrepocetRozteci, so no candidate is computed for it.
    if (m_nRadek == kriticky || (!m_strCisloKriticke.IsEmpty() && m_strCisloVybrane == m_strCisloKriticke)) {
        MessageBox("Parametrs of critical room couln´t be changed");
        return TRUE;
    }
    PrepocetRozteci();
    return TRUE;
}

void CRucniZmeny::PrepocetRozteci()
{
    // Cleared first, so that if the circuit is not found no old candidate remains to be clicked.
    m_aKandidati.clear();
    CMistPodlahVytap* m = m_pNavrh->m_Data.NajdiMistnostOkruhu(m_strCisloVybrane);
    CTopnyOkruh* okruh = m ? m->AktualniOkruh() : nullptr;
    if (!okruh)
        return;
    const TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    CSeznamHodnot qG, dThetaHG, roztece;
    double deltaThetaV = n.m_dDeltaThetaV;
    m_Norma.NavrhRozhodujicihoOkruhu(m, 0, qG, dThetaHG, roztece, deltaThetaV, 0);

    VstupRozteci v;
    v.q = CisloZTextu(m_strQ);
    v.plochaRadku = CisloZTextu(m_strPlocha);
    v.ti = CisloZTextu(m_strTi);
    v.deltaThetaV = n.m_dDeltaThetaV;
    v.thetaVNastaveni = n.m_dTeplotaPrivodu;
    v.rozdilZpatecky = n.m_dRozdilZpatecky;
    // Upward resistance: the surface (1/10.8), the covering and the layer m_dSu, whose thickness
    // is converted from mm to m. A covering of 0.1 with 45 mm at 1.2 W/mK gives 0.0926 + 0.1 +
    // 0.0375 = 0.230. The downward side is a plain sum of four resistances.
    v.rNahoru = ALFA_INV + m->m_dRLambdaB + m->m_dSu * 0.001 / m->m_dLambdaUProPrutok;
    v.rDolu = m->m_dRLambdaStrop + m->m_dRLambdaIz + m->m_dRLambdaOmitka + m->m_dRAlfaStrop;
    v.qOkruhu = okruh->m_dHustotaToku;
    v.plochaOkruhu = okruh->m_dPlocha;
    v.thetaU = okruh->m_dThetaU;
    v.tiMistnosti = m->m_dTi;
    m_aKandidati = ::PrepocetRozteci(v, qG, dThetaHG, roztece);

    CGridCtrl& g = m_Kandidati;
    // Candidates beyond the fourth stay in m_aKandidati but have no row, so they can be neither
    // seen nor chosen.
    for (int i = 0; i < (int)m_aKandidati.size() && i < RADKU_KANDIDATU; ++i) {
        const KandidatRozteci& k = m_aKandidati[i];
        for (int c = 1; c <= 7; ++c) {
            g.SetItemText(i + 1, c, k.texty[c - 1]);
            g.SetItemFormat(i + 1, c, STRED);
            // The colours only warn: OnKlikMrizky asks for konecny, not for vyhovuje, so a
            // coloured row with finite values can still be chosen.
            if (!k.vyhovuje) {
                g.SetItemBkColour(i + 1, c, CHYBA_POZADI);
                g.SetItemFgColour(i + 1, c, CHYBA_TEXT);
            }
        }
    }
    g.AutoSizeColumns();
    g.Refresh();
}

void CRucniZmeny::OnKlikMrizky(NMHDR* hdr, LRESULT* vysledek)
{
    const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(hdr);
    if (vysledek)
        *vysledek = 0;
    // Grid row 1 is candidate 0. A click that is refused below leaves an earlier choice in force.
    const int i = nm->iRow - 1;
    // The heading, an empty row and a candidate that cannot be computed hold nothing to take.
    if (i < 0 || i >= RADKU_KANDIDATU || i >= (int)m_aKandidati.size() || !m_aKandidati[i].konecny)
        return;
    // The choice is kept as the displayed texts, so OnOK saves exactly the rounded figures the
    // user saw.
    for (int c = 0; c < 7; ++c)
        m_aVybrane[c] = m_Kandidati.GetItemText(nm->iRow, c + 1);
    m_bVybrano = 1;
}

// Writes the chosen candidate to the design grid and the circuit after a confirmation. With no
// choice, no circuit found or the answer No, nothing is written, yet the dialog still closes with
// IDOK, so that result does not tell the caller that something changed.
void CRucniZmeny::OnOK()
{
    CMistPodlahVytap* m =
        m_pNavrh && !m_strCisloVybrane.IsEmpty() ? m_pNavrh->m_Data.NajdiMistnostOkruhu(m_strCisloVybrane) : nullptr;
    CTopnyOkruh* okruh = m ? m->AktualniOkruh() : nullptr;
    if (m_bVybrano == 1 && okruh && m_pMrizka &&
        ::MessageBox(NULL, "Manually change will be save", "Hyko - Manually change", MB_YESNO) == IDYES) {
        CGridCtrl& g = *m_pMrizka;
        // Columns 1 to 7 of the candidate: T, θV, θR, flow, length, σ, ΔθH.
        const int sloupce[7] = {16, 22, 23, 24, 17, 21, 20};
        for (int c = 0; c < 7; ++c)
            g.SetItemText(m_nRadek, sloupce[c], m_aVybrane[c]);
        // The whole row is recoloured, not just the seven cells written, to mark the circuit as
        // changed by hand.
        for (int c = 0; c < g.GetColumnCount(); ++c) {
            g.SetItemBkColour(m_nRadek, c, ZMENA_POZADI);
            g.SetItemFgColour(m_nRadek, c, ZMENA_TEXT);
        }
        g.Refresh();
        // The circuit gets the same rounded values as the grid, so the two agree. The factor for
        // the flow is 1/3600, from kg/h to kg/s: 61.0 becomes about 0.0169.
        okruh->m_dRoztec = CisloZTextu(m_aVybrane[0]);
        okruh->m_dThetaV = CisloZTextu(m_aVybrane[1]);
        okruh->m_dThetaR = CisloZTextu(m_aVybrane[2]);
        okruh->m_dPrutok = CisloZTextu(m_aVybrane[3]) * 0.0002777777777777778;
        okruh->m_dDelkaTrubky = CisloZTextu(m_aVybrane[4]);
        okruh->m_dSigma = CisloZTextu(m_aVybrane[5]);
        okruh->m_dDeltaThetaH = CisloZTextu(m_aVybrane[6]);
    }
    EndDialog(IDOK);
}

// ---- the dry system

CRucniZmenySuchy::CRucniZmenySuchy() : CDialog(IDD_RUCNIZMENYSUCHY)
{
    Sablony();
}

BEGIN_MESSAGE_MAP(CRucniZmenySuchy, CDialog)
    ON_EN_KILLFOCUS(IDC_RZS_PRIVOD, OnKillFocusPrivod)
    ON_EN_KILLFOCUS(IDC_RZS_ZPATECKA, OnKillFocusZpatecka)
END_MESSAGE_MAP()

void CRucniZmenySuchy::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CRucniZmenySuchy::OnInitDialog()
{
    CDialog::OnInitDialog();
    const TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    // For any kind of system other than 4 the fields stay empty, and PrevezmiTeplotu ignores what
    // is typed into them.
    if (n.m_nDruhSoustavy != 4)
        return TRUE;
    AfxMessageBox("Upravuji suchý systém");
    if (m_pNavrh)
        m_strCisloKriticke = UkazKriticky(
            *this, m_pMrizka, RadekRozhodujicihoOkruhu(*m_pNavrh, m_nKriticky, m_pNavrh->m_nRozhodujiciOkruh));
    CString t;
    t.Format("%1.1f", n.m_dTeplotaPrivodu);
    SetDlgItemText(IDC_RZS_PRIVOD, t);
    t.Format("%1.1f", n.m_dTeplotaZpatecky);
    SetDlgItemText(IDC_RZS_ZPATECKA, t);
    UkazRozdil();
    return TRUE;
}

// Works from the stored settings, not from the edit fields, so PrevezmiTeplotu calls it only after
// storing the new temperature.
void CRucniZmenySuchy::UkazRozdil()
{
    const TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    CString t;
    t.Format("%1.1f", n.m_dTeplotaPrivodu - n.m_dTeplotaZpatecky);
    SetDlgItemText(IDC_RZS_ROZDIL, t);
}

// Checks one typed temperature and stores it in the shared settings. Returns true when the value
// was stored or the field was left alone, false when it was refused or the system is not of kind
// 4.
bool CRucniZmenySuchy::PrevezmiTeplotu(int id, bool privod)
{
    TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    if (n.m_nDruhSoustavy != 4)
        return false;
    CString text;
    GetDlgItemText(id, text);
    // Leaving the field untouched keeps the value unrounded.
    CString vPlatnosti;
    // A stored 42.37 shows as "42.4"; without this comparison, merely leaving the field would
    // replace it with 42.4.
    vPlatnosti.Format("%1.1f", privod ? n.m_dTeplotaPrivodu : n.m_dTeplotaZpatecky);
    if (text == vPlatnosti)
        return true;
    double t = 0.0;
    CString chyba;
    const bool cislo = CisloCele(text, t);
    // The new value is paired with the stored other one, so the same checks serve both fields.
    // With 45/35 stored, typing 34 as the supply is refused because 35 is not below 34.
    const double v = privod ? t : n.m_dTeplotaPrivodu;
    const double r = privod ? n.m_dTeplotaZpatecky : t;
    // The warmest floor-heated room bounds the return from below.
    const CMistPodlahVytap* nejteplejsi = nullptr;
    if (m_pNavrh)
        for (const auto& m : m_pNavrh->Podlahove())
            if (!nejteplejsi || m->m_dTi > nejteplejsi->m_dTi)
                nejteplejsi = m.get();
    // The parse result comes first, since `t` means nothing after a failed parse. The comparisons
    // are negated so that equality is refused too: the return must lie strictly between the
    // warmest room and the supply. Without a design or rooms only the supply limit applies.
    if (!cislo)
        chyba.Format("'%s' is not a temperature.", (LPCTSTR)text);
    else if (!(r < v))
        chyba.Format("The return temperature %.1f °C must be below the supply temperature %.1f °C.", r, v);
    else if (nejteplejsi && !(r > nejteplejsi->m_dTi))
        chyba.Format("The return temperature %.1f °C must be above the indoor temperature %.1f °C of room %s.", r,
                     nejteplejsi->m_dTi, (LPCTSTR)nejteplejsi->m_strCislo);
    if (!chyba.IsEmpty()) {
        ::MessageBox(NULL, chyba, "Hyko - error", MB_OK | MB_ICONEXCLAMATION);
        // A refused entry is replaced by the value still in force, and the focus returns to its
        // field.
        SetDlgItemText(id, vPlatnosti);
        GotoDlgCtrl(GetDlgItem(id));
        return false;
    }
    (privod ? n.m_dTeplotaPrivodu : n.m_dTeplotaZpatecky) = t;
    // The value is stored as typed but shown with one decimal: 40.26 stays 40.26 and reads "40.3".
    // The rewritten text then matches the comparison above when the field is next left.
    vPlatnosti.Format("%1.1f", t);
    SetDlgItemText(id, vPlatnosti);
    UkazRozdil();
    return true;
}

// An accepted temperature enters the settings as soon as its field loses the focus, not when OK is
// pressed. The control number and the flag must name the same temperature.
void CRucniZmenySuchy::OnKillFocusPrivod() { PrevezmiTeplotu(IDC_RZS_PRIVOD, true); }

void CRucniZmenySuchy::OnKillFocusZpatecka() { PrevezmiTeplotu(IDC_RZS_ZPATECKA, false); }
