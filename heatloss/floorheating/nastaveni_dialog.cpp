// The floor-heating settings dialog and the frame's settings command.
#include <cstdlib>

#include "heatloss/core/app.h"
#include "heatloss/core/mainframe.h"
#include "heatloss/core/resource.h"
#include "heatloss/floorheating/dialogy_podlahovky.h"
#include "heatloss/floorheating/resource_podlahovka.h"

namespace {

// The numeric edits, their members and the formats they are shown with.
struct CiselnePole {
    int id;
    // A pointer to member lets one table serve the data exchange, the display and the focus
    // handler; it is applied to the dialog's model with .* each time.
    double CModelNastaveniPodlahovky::*hodnota;
    const char* format;
};
// A new numeric edit needs a row here and an ID inside the focus ranges of the message map, or
// leaving it does not update the model.
const CiselnePole CISELNA_POLE[] = {
    {IDC_PN_PRIVOD, &CModelNastaveniPodlahovky::m_dTeplotaPrivodu, "%.1f"},
    {IDC_PN_ZPATECKA, &CModelNastaveniPodlahovky::m_dTeplotaZpatecky, "%.1f"},
    {IDC_PN_MAX_DELKA, &CModelNastaveniPodlahovky::m_dMaxDelkaOkruhu, "%.1f"},
    {IDC_PN_TOLERANCE, &CModelNastaveniPodlahovky::m_dTolerance, "%.4f"},
    {IDC_PN_ROZDIL, &CModelNastaveniPodlahovky::m_dRozdilZpatecky, "%.1f"},
    {IDC_PN_MAX_PRUTOK, &CModelNastaveniPodlahovky::m_dMaxPrutok, "%.3f"},
    {IDC_PN_MIN_PRUTOK, &CModelNastaveniPodlahovky::m_dMinPrutok, "%.3f"},
};

// Null for a control that is not in the table, which the caller has to check.
const CiselnePole* Pole(UINT id)
{
    for (const CiselnePole& p : CISELNA_POLE)
        if (p.id == (int)id)
            return &p;
    return nullptr;
}

// Heading, text alignment and width of one grid column.
struct SloupecRozteci {
    const char* nadpis;
    UINT format;
    int sirka;
};
// Read by column index, so the order is the order on screen. ZpracujBunku counts on it too:
// columns 1 to 3 are step, first value and upper bound.
const SloupecRozteci SLOUPCE_ROZTECI[] = {
    {"Select", DT_RIGHT | DT_VCENTER | DT_SINGLELINE, 60},
    {"Step [m]", DT_RIGHT | DT_VCENTER | DT_SINGLELINE, 70},
    {"From [m]", DT_RIGHT | DT_VCENTER | DT_SINGLELINE, 70},
    {"To [m]", DT_RIGHT | DT_VCENTER | DT_SINGLELINE, 70},
    {"At One's Disposal", DT_LEFT | DT_VCENTER | DT_SINGLELINE, 200},
};

}  // namespace

void VyplnRadekRozteci(const CRoztece& sada, int radek, CRowSelectGridCtrl& mrizka)
{
    while (radek >= mrizka.GetRowCount())
        mrizka.InsertFormattedRow("");
    // OnOK takes 0 in this data as selected, so 1 marks the row as not selected. The reset has to
    // come before SelectCellInRow, or it would undo the selection.
    mrizka.SetItemData(radek, 0, 1);
    for (int c = 0; c < mrizka.GetColumnCount() - 1; ++c)
        mrizka.SetItemBkColour(radek, c, BARVA_NEVYBRANA);
    if (sada.m_bVybrana)
        mrizka.SelectCellInRow(radek, 0);
    mrizka.SetItemTextFmt(radek, 1, "%.3f", sada.m_dKrok);
    mrizka.SetItemTextFmt(radek, 2, "%.3f", sada.m_dOd);
    mrizka.SetItemTextFmt(radek, 3, "%.3f", sada.m_dDo);
    mrizka.SetItemText(radek, 4, sada.TextHodnot());
    // The flag is added to the cell's other state bits. Column 0 is for selecting and column 4 is
    // derived from the set, so neither takes typed text.
    mrizka.SetItemState(radek, 0, mrizka.GetItemState(radek, 0) | GVIS_READONLY);
    mrizka.SetItemState(radek, 4, mrizka.GetItemState(radek, 4) | GVIS_READONLY);
}

CNastaveniPodlahovky::CNastaveniPodlahovky() : CDialog(IDD_NASTAVENIPODLAHOVKY)
{
    // Done in the constructor, so the registration is complete before DoModal creates the window.
    RegistrujDialogyPodlahovky();
}

// The focus ranges take every ID between their two ends, so the numeric edits must keep
// neighbouring resource numbers from IDC_PN_PRIVOD to IDC_PN_MIN_PRUTOK.
BEGIN_MESSAGE_MAP(CNastaveniPodlahovky, CDialog)
    ON_CBN_SELCHANGE(IDC_PN_VYROBCE, OnVyrobce)
    ON_CBN_SELCHANGE(IDC_PN_PRUMER, OnPrumer)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_PN_TYP_A, IDC_PN_TYP_C, OnTyp)
    ON_CONTROL_RANGE(EN_SETFOCUS, IDC_PN_PRIVOD, IDC_PN_MIN_PRUTOK, OnSetFocusCislo)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PN_PRIVOD, IDC_PN_MIN_PRUTOK, OnKillFocusCislo)
    ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_PN_MRIZKA, OnBeginLabelEdit)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_PN_MRIZKA, OnEndLabelEdit)
END_MESSAGE_MAP()

void CNastaveniPodlahovky::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PN_SUCHA_TRUBKA, m_SuchaTrubka);
    DDX_Control(pDX, IDC_PN_PRUMER, m_Trubky);
    DDX_Control(pDX, IDC_PN_VYROBCE, m_Vyrobci);
    DDX_Control(pDX, IDC_PN_MRIZKA, m_Mrizka);
    // Works in both directions: the edits are filled when the dialog opens and read back into the
    // model on OK.
    for (const CiselnePole& p : CISELNA_POLE)
        DDX_Text(pDX, p.id, m_model.*p.hodnota);
}

BOOL CNastaveniPodlahovky::OnInitDialog()
{
    // The base call runs the data exchange that attaches the grid and the lists, so it has to come
    // before their first use.
    CDialog::OnInitDialog();
    SetIcon(AfxLoadIcon(IDI_HYKO_MALA, 16, 16), FALSE);
    // Writes the edits again with the formats of the table, over the plain text of the data
    // exchange.
    ZobrazHodnoty();
    CString s;
    s.Format("%1.1f", m_model.m_dMinSigma);
    SetDlgItemText(IDC_PN_MIN_SIGMA, s);
    ZobrazTyp();
    NastavMrizku();
    NaplnMrizku();

    m_model.NactiVyrobce();
    m_Vyrobci.ResetContent();
    for (const CString& v : m_model.m_aVyrobci)
        m_Vyrobci.AddString(v);
    m_Vyrobci.SetCurSel(m_model.m_nVybranyVyrobce);
    // SetCurSel sends no selection message, so the handler is called directly to fill the pipe
    // list for the first time.
    OnVyrobce();
    return TRUE;
}

void CNastaveniPodlahovky::ZobrazHodnoty()
{
    for (const CiselnePole& p : CISELNA_POLE) {
        CString s;
        s.Format(p.format, m_model.*p.hodnota);
        SetDlgItemText(p.id, s);
    }
    CString s;
    // The temperature spread is only shown, not stored: 45 supply and 35 return give 10.0.
    s.Format("%.1f", m_model.m_dTeplotaPrivodu - m_model.m_dTeplotaZpatecky);
    SetDlgItemText(IDC_PN_SPAD, s);
}

void CNastaveniPodlahovky::ZobrazTyp()
{
    // The position gives the construction type, index 0 for type 1 up to index 3 for type 4. A
    // type outside 1 to 4 leaves all four buttons unchecked.
    static const int RADIA[] = {IDC_PN_TYP_A, IDC_PN_TYP_B, IDC_PN_TYP_C, IDC_PN_TYP_S};
    for (int i = 0; i < 4; ++i)
        if (CButton* b = dynamic_cast<CButton*>(GetDlgItem(RADIA[i])))
            b->SetCheck(m_model.m_nTypKonstrukce == i + 1 ? BST_CHECKED : BST_UNCHECKED);
}

void CNastaveniPodlahovky::OnTyp(UINT nID)
{
    switch (nID) {
    case IDC_PN_TYP_A: m_model.m_nTypKonstrukce = 1; break;
    case IDC_PN_TYP_B: m_model.m_nTypKonstrukce = 2; break;
    case IDC_PN_TYP_C: m_model.m_nTypKonstrukce = 3; break;
    case IDC_PN_TYP_S: m_model.m_nTypKonstrukce = 4; break;
    default: return;
    }
    // The buttons are drawn again from the model, so the check marks follow the stored type and
    // not the click itself.
    ZobrazTyp();
}

void CNastaveniPodlahovky::NastavMrizku()
{
    m_Mrizka.SetTextBkColor(BARVA_NEVYBRANA);
    m_Mrizka.SetColumnCount(5);
    m_Mrizka.SetRowCount(1);
    // Row 0 is the fixed heading, which is why the sets start at row 1.
    m_Mrizka.SetFixedRowCount(1);
    for (int c = 0; c < 5; ++c) {
        m_Mrizka.SetItemText(0, c, SLOUPCE_ROZTECI[c].nadpis);
        m_Mrizka.SetItemFormat(0, c, SLOUPCE_ROZTECI[c].format);
        m_Mrizka.SetColumnWidth(c, SLOUPCE_ROZTECI[c].sirka);
    }
    m_Mrizka.ExpandLastColumn();
    m_Mrizka.EnableSelection(TRUE);
    m_Mrizka.EnableTitleTips(TRUE);
    m_Mrizka.SetFixedRowSelection(FALSE);
    m_Mrizka.SetFrameFocusCell(TRUE);
    m_Mrizka.SetTrackFocusCell(FALSE);
    m_Mrizka.SetEditable(TRUE);
}

void CNastaveniPodlahovky::NaplnMrizku()
{
    // Set i stands in row i + 1. The edit handler and OnOK convert back with the same offset, so
    // the rows must keep the order of the sets.
    for (int i = 0; i < m_model.m_aSady.GetSize(); ++i)
        if (const CRoztece* sada = dynamic_cast<const CRoztece*>(m_model.m_aSady[i]))
            VyplnRadekRozteci(*sada, i + 1, m_Mrizka);
    PridejPrazdnyRadek();
}

// The row that waits for a new set. It has no set in the model yet, and its data of 1 marks it as
// not selected.
void CNastaveniPodlahovky::PridejPrazdnyRadek()
{
    const int radek = m_Mrizka.InsertFormattedRow("");
    m_Mrizka.SetItemData(radek, 0, 1);
    m_Mrizka.SetItemState(radek, 0, m_Mrizka.GetItemState(radek, 0) | GVIS_READONLY);
    m_Mrizka.SetItemState(radek, 4, m_Mrizka.GetItemState(radek, 4) | GVIS_READONLY);
    m_Mrizka.RedrawRow(radek);
}

void CNastaveniPodlahovky::OnVyrobce()
{
    const int i = m_Vyrobci.GetCurSel();
    m_model.VyberVyrobce(i);
    m_Trubky.ResetContent();
    // Entries are added in the model's order and the list index is later used as the model's
    // index, so this list must not sort its items.
    for (const CString& t : m_model.m_aTrubky)
        m_Trubky.AddString(t);
    if (!m_model.m_aTrubky.empty())
        m_Trubky.SetCurSel(m_model.m_nVybranaTrubka);
    m_SuchaTrubka.ResetContent();
    m_SuchaTrubka.AddString(m_model.m_strSuchaTrubka);
    m_SuchaTrubka.SetCurSel(0);
}

void CNastaveniPodlahovky::OnPrumer()
{
    m_model.m_nVybranaTrubka = m_Trubky.GetCurSel();
}

void CNastaveniPodlahovky::OnSetFocusCislo(UINT nID)
{
    // Only these three fields select their whole text when entered, so that typing replaces the
    // old value.
    if (nID != IDC_PN_PRIVOD && nID != IDC_PN_ZPATECKA && nID != IDC_PN_MAX_DELKA)
        return;
    if (CEdit* e = dynamic_cast<CEdit*>(GetDlgItem(nID)))
        e->SetSel(0, -1);
}

void CNastaveniPodlahovky::OnKillFocusCislo(UINT nID)
{
    const CiselnePole* p = Pole(nID);
    if (!p)
        return;
    CString text;
    GetDlgItemText(nID, text);
    // The model is updated as soon as the field is left. "45,26" is stored as 45.26, and a field
    // with one decimal then shows 45.3.
    m_model.*p->hodnota = CisloNastaveni(text);
    CString s;
    s.Format(p->format, m_model.*p->hodnota);
    SetDlgItemText(nID, s);
    // The spread depends on both temperatures, so a change of either one refreshes it.
    if (nID == IDC_PN_PRIVOD || nID == IDC_PN_ZPATECKA) {
        s.Format("%.1f", m_model.m_dTeplotaPrivodu - m_model.m_dTeplotaZpatecky);
        SetDlgItemText(IDC_PN_SPAD, s);
    }
}

// Result 0 lets the edit begin and -1 refuses it. The heading row and the column with the list of
// values are refused.
void CNastaveniPodlahovky::OnBeginLabelEdit(NMHDR* hdr, LRESULT* vysledek)
{
    const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(hdr);
    *vysledek = nm->iRow >= 1 && nm->iColumn >= 0 && nm->iColumn <= 3 ? 0 : -1;
}

void CNastaveniPodlahovky::OnEndLabelEdit(NMHDR* hdr, LRESULT* vysledek)
{
    const auto* di = reinterpret_cast<const GV_DISPINFO*>(hdr);
    const int radek = di->item.row;
    const int sloupec = di->item.col;
    *vysledek = 0;
    if (sloupec >= 1 && sloupec <= 3) {
        // The last row is the empty one. With two sets the rows are 0 heading, 1 and 2 sets, 3
        // empty: an edit in row 3 passes -1 and adds set 2, an edit in row 1 passes set 0.
        const bool posledni = radek + 1 >= m_Mrizka.GetRowCount();
        CString text = di->item.strText;
        CString textBunky;
        const int sada = m_model.ZpracujBunku(posledni ? -1 : radek - 1, sloupec, text, textBunky);
        // The model decides what the cell shows, so a refused entry falls back to the old value.
        m_Mrizka.SetItemText(radek, sloupec, textBunky);
        if (sada >= 0) {
            if (posledni) {
                // The edited row now belongs to the new set, so another empty row is added below
                // it.
                PridejPrazdnyRadek();
                m_Mrizka.SetFocusCell(radek, sloupec);
            }
            const CRoztece* s = dynamic_cast<const CRoztece*>(m_model.m_aSady[sada]);
            if (s) {
                // The whole row is written again: the list of values depends on all three numbers,
                // and a new set also brings defaults for the cells not typed in.
                m_Mrizka.SetItemTextFmt(radek, 1, "%.3f", s->m_dKrok);
                m_Mrizka.SetItemTextFmt(radek, 2, "%.3f", s->m_dOd);
                m_Mrizka.SetItemTextFmt(radek, 3, "%.3f", s->m_dDo);
                m_Mrizka.SetItemText(radek, 4, s->TextHodnot());
            }
        }
        m_Mrizka.RedrawRow(radek);
    }
    // The focus moves on so that a set can be typed in one go: from 1 to 2, 2 to 3, 3 to 0, and
    // from any other column to 1.
    const int dalsi = sloupec >= 1 && sloupec < 3 ? sloupec + 1 : sloupec == 3 ? 0 : 1;
    m_Mrizka.SetFocusCell(radek, dalsi);
    m_Mrizka.SetSelectedRange(radek, dalsi, radek, dalsi);
}

void CNastaveniPodlahovky::OnOK()
{
    // Which sets are selected is read from the grid only now, so every set's mark is overwritten
    // by the state of its row.
    for (int i = 0; i < m_model.m_aSady.GetSize(); ++i)
        if (CRoztece* sada = dynamic_cast<CRoztece*>(m_model.m_aSady[i]))
            sada->m_bVybrana = i + 1 < m_Mrizka.GetRowCount() && m_Mrizka.GetItemData(i + 1, 0) == 0 ? 1 : 0;
    // An empty list gives -1, which makes Uloz keep the stored pipe type and description.
    m_model.m_nVybranaTrubka = m_Trubky.GetCount() > 0 ? m_Trubky.GetCurSel() : -1;
    CDialog::OnOK();
}

int CMainFrame::OnNastaveniPodlahovky()
{
    TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    CNastaveniPodlahovky dlg;
    // Runs before the early return, so spacing sets exist for the design even when the dialog is
    // not shown.
    PripravSadyRozteci(n);
    if (n.m_bNastaveniPotvrzeno)
        return IDOK;
    {
        // The block ends the rooms object before the dialog opens. The temperatures and pipe type
        // go into the settings first, so that Nacti copies them into the model; they stay there
        // even when the dialog is cancelled.
        CMistnostiPodlahovky tabulka;
        tabulka.NactiTeploty();
    }
    dlg.m_model.Nacti(n);
    const int vysledek = (int)dlg.DoModal();
    if (vysledek == IDOK)
        dlg.m_model.Uloz(n);
    // Any result other than IDOK, such as a dialog that could not be created, counts as cancelled.
    return vysledek == IDOK ? IDOK : IDCANCEL;
}

void CMainFrame::OnUpdateNastaveniPodlahovky(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}
