// The floor-heating design dialog: the grid of rooms and circuits, its
// buttons, the opening from the frame and the closing.
#include <cmath>

#include "heatloss/core/app.h"
#include "heatloss/core/mainframe.h"
#include "heatloss/core/resource.h"
#include "heatloss/core/telesa.h"
#include "heatloss/floorheating/dialogy_podlahovky.h"
#include "heatloss/floorheating/resource_podlahovka.h"
#include "heatloss/floorheating/rucni_zmeny.h"
#ifdef HYKO_KONSTRUKCE_SOUSTAVY
#include "heatloss/floorheating/parametry_soustavy.h"
#endif

namespace {

// The three strings are shared message box texts: CHYBA is the caption for a refused opening,
// VYKRES the caption of the save and drawing questions, NEULOZENO the text shown when nothing was
// stored.
const char* const CHYBA = "Hyko - error";
const char* const VYKRES = "Hyko - Save results to drawing";
const char* const NEULOZENO = "Saving hasn't done!";

struct SloupecNavrhu {
    const char* nadpis;
    UINT format;
};
constexpr UINT VPRAVO = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
// The position in this table is the column number that ObnovMrizku and VyplnRadekNavrhu write to,
// so a heading moved here needs the same move in both. The length 25 is repeated in NastavMrizku
// as the column count and the loop bound.
const SloupecNavrhu SLOUPCE_NAVRHU[25] = {
    {"Room Number", DT_LEFT | DT_VCENTER | DT_SINGLELINE},
    {"Name", DT_LEFT | DT_VCENTER | DT_SINGLELINE},
    {"Ti [°C]", VPRAVO},
    {"TFmax [°C]", VPRAVO},
    {"TFm [°C]", VPRAVO},
    {"Tu [°C]", VPRAVO},
    {"Loss[W]", VPRAVO},
    {"From Circuits[W]", VPRAVO},
    {"From Heaters [W]", VPRAVO},
    {"Not cover[W]", VPRAVO},
    {"System", VPRAVO},
    {"Circuit Number", VPRAVO},
    {"Area[m2]", VPRAVO},
    {"Marginal Area[m2]", VPRAVO},
    {"Heating Area[m2]", VPRAVO},
    {"q [W/m2]", VPRAVO},
    {"Spacing of Pipes[m]", VPRAVO},
    {"Length of Pipes[m]", VPRAVO},
    {"Length of Conection Pipe[m]", VPRAVO},
    {"Other pipes[m]", VPRAVO},
    {"deltaTHG", VPRAVO},
    {"sigma", VPRAVO},
    {"TV [°C]", VPRAVO},
    {"TR [°C]", VPRAVO},
    {"mH [kg/hod.]", VPRAVO},
};

#ifdef HYKO_KONSTRUKCE_SOUSTAVY
// The construction dialog takes the room and gives it back on OK; whether it
// names the room by pointer or by reference is its own choice.
template <class D>
bool UpravKonstrukci(D& dlg, CMistPodlahVytap* m)
{
    // The requires test depends on D, so just the branch that compiles for the given dialog class
    // is instantiated. A dialog that takes a pointer and one that takes a reference both build
    // from the same code.
    if constexpr (requires { dlg.NactiMistnost(m); })
        dlg.NactiMistnost(m);
    else
        dlg.NactiMistnost(*m);
    // Leaving by anything but OK returns before UlozMistnost, so the room keeps its values and the
    // caller has nothing to redraw.
    if (dlg.DoModal() != IDOK)
        return false;
    if constexpr (requires { dlg.UlozMistnost(m); })
        dlg.UlozMistnost(m);
    else
        dlg.UlozMistnost(*m);
    return true;
}
#endif

}  // namespace

// Fills one row from a single circuit. ObnovMrizku uses it for the second and later circuits of a
// room. The room's own figures, such as name, Ti, covered heat and number of circuits, are not
// written here, because they stand in the room's first row.
void VyplnRadekNavrhu(const CTopnyOkruh& o, int radek, CRowSelectGridCtrl& m)
{
    // The row may lie past the end of the grid, so rows are added until it exists. With a heading
    // and two rows the count is 3, and a call for row 3 adds one.
    while (radek >= m.GetRowCount())
        m.InsertFormattedRow("");
    m.SetItemText(radek, 0, o.m_strOznaceni);
    m.SetItemTextFmt(radek, 3, "%.1f", o.m_dTFmax);
    m.SetItemTextFmt(radek, 4, "%.1f", o.m_dTFm);
    // In a circuit's row the loss column shows what the circuit gives, area times heat flux: 12 m2
    // at 80 W/m2 shows 960.0. In a room's row the same column shows m_dZtrata.
    m.SetItemTextFmt(radek, 6, "%.1f", o.m_dPlocha * o.m_dHustotaToku);
    m.SetItemTextFmt(radek, 9, "%.2f", o.m_dNepokryto);
    m.SetItemTextFmt(radek, 12, "%.2f", o.m_dPlocha);
    m.SetItemTextFmt(radek, 13, "%.2f", o.m_dPlochaOkrajova);
    m.SetItemTextFmt(radek, 14, "%.2f", o.m_dPlochaPobytova);
    m.SetItemTextFmt(radek, 15, "%.1f", o.m_dHustotaToku);
    m.SetItemTextFmt(radek, 16, "%10.3f", o.m_dRoztec);
    m.SetItemTextFmt(radek, 17, "%.1f", o.m_dDelkaTrubky);
    m.SetItemTextFmt(radek, 18, "%.1f", o.m_dDelkaPripojky);
    m.SetItemTextFmt(radek, 20, "%9.2f", o.m_dDeltaThetaH);
    m.SetItemTextFmt(radek, 21, "%9.1f", o.m_dSigma);
    // The flow is held per second and shown per hour, hence the factor 3600: 0.02 becomes 72.00.
    m.SetItemTextFmt(radek, 24, "%9.2f", o.m_dPrutok * 3600.0);
}

CNavrhPodlahovky::CNavrhPodlahovky() : CDialog(IDD_NAVRHPODLAHOVKY)
{
    // The base class has been given just the template's id. The registration runs here, before
    // DoModal can be called on the object.
    RegistrujDialogyPodlahovky();
}

CNavrhPodlahovky::~CNavrhPodlahovky() = default;

BEGIN_MESSAGE_MAP(CNavrhPodlahovky, CDialog)
    ON_BN_CLICKED(IDC_NP_EN1264, OnEn1264)
    ON_BN_CLICKED(IDC_NP_UZIVATEL, OnPodleUzivatele)
    ON_BN_CLICKED(IDC_NP_SUCHY, OnSuchySystem)
    ON_BN_CLICKED(IDC_NP_SOUSTAVA, OnSoustava)
    ON_BN_CLICKED(IDC_NP_TELESO, OnTeleso)
    ON_BN_CLICKED(IDC_NP_VYKRES, OnVykres)
    ON_BN_CLICKED(IDC_NP_ULOZENI, OnUlozeniDat)
    ON_BN_CLICKED(IDC_NP_RUCNI, OnRucniZmeny)
    ON_BN_CLICKED(IDC_NP_RUCNI_INFO, OnRucniZmenyInfo)
    ON_BN_CLICKED(IDC_NP_RUCNI_ULOZ, OnRucniZmenyUloz)
    ON_WM_CLOSE()
    ON_NOTIFY(NM_DBLCLK, IDC_NP_MRIZKA, OnDblClkMrizka)
    ON_NOTIFY(NM_RCLICK, IDC_NP_MRIZKA, OnRClickMrizka)
END_MESSAGE_MAP()

int CNavrhPodlahovky::NactiDataOMistn(const CString& cesta)
{
    // An empty path selects the overload without an argument. OnNavrhPodlahovky takes a zero
    // result as a failed load and does not open the dialog.
    return cesta.IsEmpty() ? m_Data.NactiDataOMistn() : m_Data.NactiDataOMistn(cesta);
}

void CNavrhPodlahovky::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // These calls attach the control objects to their windows. The base OnInitDialog gets here, so
    // m_Trubka and m_Mrizka must not be used before it has run.
    DDX_Control(pDX, IDC_NP_TRUBKA, m_Trubka);
    DDX_Control(pDX, IDC_NP_MRIZKA, m_Mrizka);
}

// The rooms must be loaded before the dialog is shown, since the mode, the grid rows and the
// selection are all taken from them here.
BOOL CNavrhPodlahovky::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Zero means that no calculation has been done yet. OnRClickMrizka refuses manual changes
    // until the state is 15, and NapisRucniZmeny words its advice by the same value.
    m_nStav = 0;
    SetIcon(AfxLoadIcon(IDI_HYKO_MALA, 16, 16), FALSE);
    GetDlgItem(IDC_NP_NAPOVEDA)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_NP_UZIVATEL)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_NP_VYKRES)->ShowWindow(SW_HIDE);
    NastavRezim();
    m_Trubka.SetWindowText(theApp.NastaveniPodlahovky.m_strPopisTrubky);
    // The order matters: NastavMrizku cuts the grid down to its heading, ObnovMrizku adds the
    // rows, and VyberRozhodujici can select a row just when it exists.
    NastavMrizku();
    ObnovMrizku();
    VyberRozhodujici();
    return TRUE;
}

// The dry mode needs every room to be of type S: S and S give true, S and A give false.
bool CNavrhPodlahovky::JeSuchyRezim(const std::vector<std::unique_ptr<CMistPodlahVytap>>& mistnosti)
{
    // Without this test an empty list would pass the loop below and count as dry.
    if (mistnosti.empty())
        return false;
    for (const auto& m : mistnosti)
        if (m->m_nSoustava != KONSTRUKCE_S)
            return false;
    return true;
}

// This is the test for one room, where JeSuchyRezim judges the whole list. In a mixed list it is
// false for the S rooms, which matches the notice that NastavRezim shows.
bool CNavrhPodlahovky::NavrhujeSe(const CMistPodlahVytap& mistnost) const
{
    return mistnost.m_nSoustava != KONSTRUKCE_S;
}

// Derives the mode from the loaded rooms, enables the buttons that belong to it and records it in
// the application's settings. In a mixed list it also names the rooms that the wet design leaves
// out.
void CNavrhPodlahovky::NastavRezim()
{
    TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    const bool suchy = JeSuchyRezim(Podlahove());
    GetDlgItem(IDC_NP_SUCHY)->EnableWindow(suchy);
    GetDlgItem(IDC_NP_RUCNI_INFO)->EnableWindow(suchy);
    GetDlgItem(IDC_NP_RUCNI)->EnableWindow(!suchy);
    GetDlgItem(IDC_NP_TELESO)->EnableWindow(!suchy);
    // This button needs more than the wet mode: the design mode in the settings must be 0 as well.
    GetDlgItem(IDC_NP_EN1264)->EnableWindow(!suchy && n.m_nRezimNavrhu == 0);
    // The result goes into the shared settings, where OnRClickMrizka reads it later to choose
    // between the two dialogs for manual changes. The value 4 stands for all rooms dry, 1 for
    // everything else.
    n.m_nDruhSoustavy = suchy ? 4 : 1;
    if (suchy)
        return;
    // Collects the numbers of the dry rooms with a comma between them: for 101 of type S, 102 of
    // type A and 103 of type S the text is "101, 103". The separator is left out while the list is
    // empty.
    CString suche;
    for (const auto& m : Podlahove())
        if (m->m_nSoustava == KONSTRUKCE_S)
            suche += (suche.IsEmpty() ? "" : ", ") + m->m_strCislo;
    if (!suche.IsEmpty()) {
        CString text;
        // Format takes variable arguments, so the string must be cast to a plain character
        // pointer; the object itself cannot go through them.
        text.Format("The rooms %s have the dry system (type S): the wet design leaves them out.", (LPCTSTR)suche);
        MessageBox(text, "Hyko - notice", MB_OK | MB_ICONINFORMATION);
    }
}

void CNavrhPodlahovky::NastavMrizku()
{
    m_Mrizka.SetColumnCount(25);
    // Row 0 is the fixed heading and data starts at row 1. The tests for row >= 1 in the other
    // methods rest on this.
    m_Mrizka.SetRowCount(1);
    m_Mrizka.SetFixedRowCount(1);
    for (int c = 0; c < 25; ++c) {
        m_Mrizka.SetItemText(0, c, SLOUPCE_NAVRHU[c].nadpis);
        m_Mrizka.SetItemFormat(0, c, SLOUPCE_NAVRHU[c].format);
    }
    m_Mrizka.SetEditable(FALSE);
    m_Mrizka.EnableTitleTips(TRUE);
    m_Mrizka.SetFixedRowSelection(FALSE);
    m_Mrizka.SetTrackFocusCell(FALSE);
}

// Writes the rooms into the grid from row 1. A room's first row carries the room's figures
// together with its first circuit, and each further circuit gets a row of its own. Rooms with
// three and one circuits take rows 1 to 3 and row 4.
void CNavrhPodlahovky::ObnovMrizku()
{
    int radek = 1;
    for (const auto& uk : Podlahove()) {
        CMistPodlahVytap& m = *uk;
        // Sets the room back to its first circuit, so that AktualniOkruh below fits the room's
        // row. This changes the room itself: a redraw loses whichever circuit was current.
        m.m_nOkruh = 0;
        while (radek >= m_Mrizka.GetRowCount())
            m_Mrizka.InsertFormattedRow("");
        const CTopnyOkruh* o = m.AktualniOkruh();
        m_Mrizka.SetItemText(radek, 0, m.m_strCislo);
        m_Mrizka.SetItemText(radek, 1, m.m_strNazev);
        m_Mrizka.SetItemTextFmt(radek, 2, "%.2f", m.m_dTi);
        m_Mrizka.SetItemTextFmt(radek, 6, "%9.1f", m.m_dZtrata);
        m_Mrizka.SetItemTextFmt(radek, 7, "%9.1f", m.m_dZOkruhu);
        m_Mrizka.SetItemTextFmt(radek, 8, "%9.1f", m.m_dZTeles);
        m_Mrizka.SetItemTextFmt(radek, 10, "%ld", (long)m.m_nSoustava);
        m_Mrizka.SetItemTextFmt(radek, 11, "%ld", (long)m.m_aOkruhy.GetSize());
        m_Mrizka.SetItemTextFmt(radek, 19, "%.1f", m.m_dOstatniTrubky);
        // A room without a circuit still gets its row with the room's figures; the circuit columns
        // are not written for it.
        if (o) {
            m_Mrizka.SetItemTextFmt(radek, 3, "%.1f", o->m_dTFmax);
            m_Mrizka.SetItemTextFmt(radek, 4, "%.1f", o->m_dTFm);
            m_Mrizka.SetItemTextFmt(radek, 5, "%.1f", o->m_dThetaU);
            m_Mrizka.SetItemTextFmt(radek, 9, "%.2f", o->m_dNepokryto);
            m_Mrizka.SetItemTextFmt(radek, 12, "%.2f", o->m_dPlocha);
            m_Mrizka.SetItemTextFmt(radek, 13, "%.2f", o->m_dPlochaOkrajova);
            m_Mrizka.SetItemTextFmt(radek, 14, "%.2f", o->m_dPlochaPobytova);
            m_Mrizka.SetItemTextFmt(radek, 15, "%.1f", o->m_dHustotaToku);
            m_Mrizka.SetItemTextFmt(radek, 16, "%.3f", o->m_dRoztec);
            m_Mrizka.SetItemTextFmt(radek, 17, "%.1f", o->m_dDelkaTrubky);
            m_Mrizka.SetItemTextFmt(radek, 18, "%.1f", o->m_dDelkaPripojky);
            m_Mrizka.SetItemTextFmt(radek, 20, "%9.2f", o->m_dDeltaThetaH);
            m_Mrizka.SetItemTextFmt(radek, 21, "%9.1f", o->m_dSigma);
            m_Mrizka.SetItemTextFmt(radek, 22, "%.1f", o->m_dThetaV);
            m_Mrizka.SetItemTextFmt(radek, 23, "%.1f", o->m_dThetaR);
            m_Mrizka.SetItemTextFmt(radek, 24, "%9.2f", o->m_dPrutok * 3600.0);
        }
        ++radek;
        // Starts at 1 because circuit 0 already stands in the room's row. With one circuit or none
        // the loop does nothing.
        for (int i = 1; i < m.m_aOkruhy.GetSize(); ++i)
            VyplnRadekNavrhu(*m.m_aOkruhy[i], radek++, m_Mrizka);
    }
    m_Mrizka.AutoSizeColumns();
    m_Mrizka.Refresh();
}

// Selects a whole row and scrolls to it. The heading, negative numbers and rows past the end are
// ignored, so callers may pass a row without checking it.
void CNavrhPodlahovky::VyberRadek(int radek)
{
    if (radek < 1 || radek >= m_Mrizka.GetRowCount())
        return;
    m_Mrizka.SetSelectedRange(radek, 0, radek, m_Mrizka.GetColumnCount() - 1);
    m_Mrizka.SetFocusCell(radek, 0);
    m_Mrizka.EnsureVisible(radek, 0);
}

void CNavrhPodlahovky::VyberRozhodujici()
{
    const int r = NajdiRozhodujiciOkruh();
    // The search gives an index from zero, or a negative number when there is nothing to select.
    // One is added for the heading, so index 0 selects row 1.
    if (r >= 0)
        VyberRadek(r + 1);
}

// Finds the room by the text in column 0, which is the room's number in its first row and the
// circuit's m_strOznaceni in the others. The heading or a row outside the grid gives an empty text
// and a null pointer. The text is handed out even when no room is found.
CMistPodlahVytap* CNavrhPodlahovky::MistnostRadku(int radek, CString* text)
{
    const CString oznaceni = radek >= 1 && radek < m_Mrizka.GetRowCount() ? m_Mrizka.GetItemText(radek, 0) : CString();
    if (text)
        *text = oznaceni;
    return oznaceni.IsEmpty() ? nullptr : m_Data.NajdiMistnostOkruhu(oznaceni);
}

void CNavrhPodlahovky::UpravSoustavu(int radek)
{
    CMistPodlahVytap* mistnost = MistnostRadku(radek);
    if (!mistnost)
        return;
#ifdef HYKO_KONSTRUKCE_SOUSTAVY
    // Opens the construction dialog on the room itself. After OK the whole grid is rebuilt, as the
    // kind of system and values of the circuit shown there may have changed.
    CParametrySoustavy dlg(this);
    if (UpravKonstrukci(dlg, mistnost))
        ObnovMrizku();
#else
    MessageBox("The construction parameters of the floor are not available in this program.", "Hyko - notice",
               MB_OK | MB_ICONINFORMATION);
#endif
}

// Destroys the loaded rooms and then ends the dialog. Pointers to rooms are invalid afterwards, so
// a caller should return straight after this call, as OnTeleso does.
void CNavrhPodlahovky::Zavri()
{
    auto& mistnosti = Podlahove();
    while (!mistnosti.empty())
        mistnosti.pop_back();
    // A dialog that has already ended is not ended a second time.
    if (!HasEnded_())
        EndDialog(IDCANCEL);
}

void CNavrhPodlahovky::OnCancel() { Zavri(); }

// The rooms are released before the base class handles the message. Should that handling lead on
// to OnCancel, Zavri meets an empty list and just ends the dialog.
void CNavrhPodlahovky::OnClose()
{
    auto& mistnosti = Podlahove();
    while (!mistnosti.empty())
        mistnosti.pop_back();
    CDialog::OnClose();
}

void CNavrhPodlahovky::OnSoustava()
{
    const CCellID bunka = m_Mrizka.GetFocusCell();
    // The heading and a negative row or column, as when no cell has the focus, open nothing.
    if (bunka.row >= 1 && bunka.col >= 0)
        UpravSoustavu(bunka.row);
}

void CNavrhPodlahovky::OnDblClkMrizka(NMHDR* hdr, LRESULT* vysledek)
{
    const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(hdr);
    if (vysledek)
        *vysledek = 0;
    if (nm->iRow >= 1 && nm->iColumn >= 0)
        UpravSoustavu(nm->iRow);
}

// Opens the manual changes for the clicked row, but just after a calculation and a successful
// save. Both dialogs are set up alike, and the mode recorded by NastavRezim decides which one
// runs.
void CNavrhPodlahovky::OnRClickMrizka(NMHDR* hdr, LRESULT* vysledek)
{
    const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(hdr);
    if (vysledek)
        *vysledek = 0;
    if (m_nStav != 15) {
        MessageBox("Manually changes are possible after calculation.");
        return;
    }
    // A failed save stops here, before the protocol is written and before any manual change can
    // begin.
    if (!UlozDataOMistn())
        return;
    UlozProtokol();
    CRucniZmeny mokry;
    CRucniZmenySuchy suchy;
    mokry.m_pNavrh = suchy.m_pNavrh = this;
    mokry.m_pMrizka = suchy.m_pMrizka = &m_Mrizka;
    mokry.m_nKriticky = suchy.m_nKriticky = m_nRozhodujiciMistnost;
    mokry.m_nStav = suchy.m_nStav = m_nStav;
    if (theApp.NastaveniPodlahovky.m_nDruhSoustavy == 4) {
        suchy.m_nRadek = nm->iRow;
        suchy.DoModal();
        // The recalculation follows the dry dialog however it was closed, since the result of
        // DoModal is not looked at.
        SuchyPrepocet();
        return;
    }
    VyberRadek(nm->iRow);
    m_Mrizka.Refresh();
    mokry.m_nRadek = nm->iRow;
    mokry.DoModal();
}

// If the room of the focused row is found and VirtualniTeleso answers yes, the data is saved and
// the design closes. Otherwise the heater dialog opens with the text of column 0 and the path of
// the rooms table; the text is empty when no data row has the focus.
void CNavrhPodlahovky::OnTeleso()
{
    const CCellID bunka = m_Mrizka.GetFocusCell();
    CString text;
    CMistPodlahVytap* mistnost = MistnostRadku(bunka.row, &text);
    if (mistnost && VirtualniTeleso(mistnost) == IDYES) {
        UlozDataOMistn();
        Zavri();
        return;
    }
    CNavrhTeles dlg;
    dlg.m_nKatalog = 0;
    dlg.m_strMistnost = text;
    dlg.m_strCesta = m_Data.m_strCesta;
    // The heater design rewrote the table: what this dialog holds is stale.
    if (dlg.DoModal() == IDOK)
        Zavri();
}

void CNavrhPodlahovky::OnVykres()
{
    // Saving comes before the question, so either answer finds the data already stored. When the
    // save fails, the && keeps UlozProtokol from running and protokol stays false.
    const bool ulozeno = UlozDataOMistn();
    const bool protokol = ulozeno && UlozProtokol();
    if (MessageBox("Results will be save to drawing.\nIs drawing open?", VYKRES, MB_YESNO) == IDYES) {
        MessageBox("Save results to drawing - From CAD system - Menu\n<Floor Heating 3.6.x - Insertion of "
                   "Calculation Into the Drawing>",
                   VYKRES, MB_OK);
        return;
    }
    if (!ulozeno) {
        MessageBox(NEULOZENO, VYKRES, MB_OK);
        return;
    }
    MessageBox(protokol ? "The design was saved into the rooms table and into <Podlahovka.txt>;\nnothing was "
                          "inserted into the drawing."
                        : "The design was saved into the rooms table;\nnothing was inserted into the drawing.",
               VYKRES, MB_OK);
}

void CNavrhPodlahovky::OnUlozeniDat()
{
    if (MessageBox("Results will be save to drawing list of rooms\nand to the file <Podlahovka.txt> in working "
                   "directory.",
                   VYKRES, MB_YESNO) != IDYES) {
        MessageBox(NEULOZENO, "Hyko - Save results", MB_OK);
        return;
    }
    // The protocol is written just when the rooms table was saved, so the two do not drift apart
    // after a failed save.
    if (UlozDataOMistn())
        UlozProtokol();
}

void CNavrhPodlahovky::NapisRucniZmeny()
{
    if (m_nStav == 15)
        MessageBox("Manually changes - press right button.\nEdit only spacing of pipes.\nSave data before manually "
                   "change <Save data>.");
    else
        MessageBox("Manually changes are possible after calculation,\nSelect loop and press right button.\nEdit "
                   "only spacing of pipes.\nSave data before manually change <Save data>.");
}

void CNavrhPodlahovky::OnRucniZmeny()
{
    UlozDataOMistn();
    NapisRucniZmeny();
}

void CNavrhPodlahovky::OnRucniZmenyInfo() { NapisRucniZmeny(); }

void CNavrhPodlahovky::OnRucniZmenyUloz()
{
    UlozDataOMistn();
    NapisRucniZmeny();
}

// Confirms the settings, loads the rooms and then runs the design dialog. Each step that fails
// ends the command, so the dialog does not open without settings or without a floor-heated room.
void CMainFrame::OnNavrhPodlahovky()
{
    TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    // The flag is cleared first and set just after OK, so leaving the settings dialog by another
    // way keeps it at 0.
    n.m_bNastaveniPotvrzeno = 0;
    if (OnNastaveniPodlahovky() != IDOK)
        return;
    n.m_bNastaveniPotvrzeno = 1;
    CNavrhPodlahovky dlg;
    if (!dlg.NactiDataOMistn())
        return;
    if (dlg.Podlahove().empty()) {
        MessageBox("No room was select\nfor floor heating", CHYBA, MB_OK | MB_ICONSTOP);
        return;
    }
    // Comes after the load and before DoModal, so the pipes are prepared by the time the dialog
    // shows its rooms.
    dlg.m_Data.PripravTrubky(n.m_strTypTrubky);
    dlg.DoModal();
}
