/*
 * Edits the floor construction of a single room. NactiMistnost copies the room into four page
 * objects, one for each kind of system, and UlozMistnost copies back just the page of the chosen
 * kind, so the room stays unchanged until the caller stores it after OK. The property sheet holds
 * the choice in m_nTyp, which is separate from the page being looked at. The sheet is a child
 * window laid over a frame control and follows it when the dialog changes size. Two free functions
 * fill the room list and the circuit grid above it.
 */
#include "heatloss/floorheating/parametry_soustavy.h"

#include "heatloss/core/resource.h"
#include "heatloss/floorheating/mistnost.h"
#include "heatloss/floorheating/resource_soustavy.h"
#include "heatloss/floorheating/topny_okruh.h"
#include "platform/ui/resources.h"

#ifndef WS_EX_CONTROLPARENT
#define WS_EX_CONTROLPARENT 0x00010000L  // Tab moves into the child windows
#endif

namespace {

struct Sloupec {
    const char* nadpis;
    int zarovnani;
    int sirka;
};

// The order gives the column numbers used in VyplnRadekSeznamu. Columns of width 0 are filled like
// the others but stay hidden, and OnInitDialog leaves their width alone.
const Sloupec SloupceMistnosti[] = {
    {"RoomNum.", LVCFMT_LEFT, 50},           {"RoomDes.", LVCFMT_LEFT, 70},
    {"Area[m2]", LVCFMT_RIGHT, 70},          {"Loss[W]", LVCFMT_RIGHT, 70},
    {"Covered[W]", LVCFMT_RIGHT, 70},        {"Num.of Open.", LVCFMT_RIGHT, 60},
    {"Lenght of Pipe[m]", LVCFMT_RIGHT, 70}, {"System", LVCFMT_RIGHT, 60},
    {"R Floor Covering", LVCFMT_CENTER, 90}, {"Spacing of Pipe", LVCFMT_CENTER, 0},
    {"deltaTHG", LVCFMT_CENTER, 0},          {"q [W/m2]", LVCFMT_RIGHT, 0},
    {"sig/2", LVCFMT_RIGHT, 0},              {"AR", LVCFMT_RIGHT, 0},
    {"AA", LVCFMT_RIGHT, 0},                 {"TFm", LVCFMT_RIGHT, 0},
    {"TFmax", LVCFMT_RIGHT, 0},              {"mH", LVCFMT_RIGHT, 0},
    {"Qdost", LVCFMT_RIGHT, 0},
};

struct SloupecMrizky {
    const char* nadpis;
    UINT format;
};

// The order gives the column numbers used in VyplnRadekSoustavy. The formats are used twice, for
// the heading in NastavMrizku and for each added row in NaplnMrizku.
const SloupecMrizky SloupceOkruhu[] = {
    {"Describe", DT_LEFT | DT_VCENTER | DT_SINGLELINE},
    {"Pipe", DT_CENTER | DT_VCENTER | DT_SINGLELINE},
    {"Spacing of Pipes", DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
    {"Area [m2]", DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
    {"AR [m2]", DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
    {"AA [m2]", DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
    {"q [W/m2]", DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
    {"TV [°C]", DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
    {"TR [°C]", DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
    {"deltaT", DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
    {" Tu", DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
    {" TF", DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
    {"TFmax", DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
    {" mH", DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
};

// The format must hold exactly one floating-point conversion, as a single double is passed to it.
CString Text(const char* format, double hodnota)
{
    CString s;
    s.Format(format, hodnota);
    return s;
}

}  // namespace

// Writes one room into the list, either as a new row or over an existing one, depending on vlozit.
void VyplnRadekSeznamu(const CMistPodlahVytap& m, CListCtrl& seznam, int radek, BOOL vlozit)
{
    seznam.SetExtendedStyle(seznam.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    // The list returns the position at which the row really landed, and the remaining columns must
    // use that number. A failed insertion gives a negative one, which the test below catches.
    if (vlozit)
        radek = seznam.InsertItem(radek, m.m_strCislo);
    else
        seznam.SetItemText(radek, 0, m.m_strCislo);
    if (radek < 0)
        return;
    CString cele;
    seznam.SetItemText(radek, 1, m.m_strNazev);
    seznam.SetItemText(radek, 2, Text("%.2f", m.m_dPlocha));
    seznam.SetItemText(radek, 3, Text("%9.1f", m.m_dZtrata));
    seznam.SetItemText(radek, 4, Text("%9.1f", m.m_dZOkruhu));
    cele.Format("%ld", (long)m.m_nPocetOkruhu);
    seznam.SetItemText(radek, 5, cele);
    seznam.SetItemText(radek, 6, Text("%.3f", m.m_dOstatniTrubky));
    cele.Format("%ld", (long)m.m_nSoustava);
    seznam.SetItemText(radek, 7, cele);
    seznam.SetItemText(radek, 8, Text("%.3f", m.m_dRLambdaB));
    // Without a current circuit the columns 9 to 18 are not written; the room's own columns are
    // already complete by then.
    if (const CTopnyOkruh* o = m.AktualniOkruh()) {
        seznam.SetItemText(radek, 9, Text("%.3f", o->m_dRoztec));
        seznam.SetItemText(radek, 10, Text("%9.2f", o->m_dDeltaThetaH));
        seznam.SetItemText(radek, 11, Text("%.1f", o->m_dHustotaToku));
        seznam.SetItemText(radek, 12, Text("%9.1f", o->m_dSigma));
        seznam.SetItemText(radek, 13, Text("%.2f", o->m_dPlochaOkrajova));
        seznam.SetItemText(radek, 14, Text("%.2f", o->m_dPlochaPobytova));
        seznam.SetItemText(radek, 15, Text("%.1f", o->m_dTFm));
        seznam.SetItemText(radek, 16, Text("%.1f", o->m_dTFmax));
        // Per second to per hour, as in the design grid.
        seznam.SetItemText(radek, 17, Text("%9.2f", o->m_dPrutok * 3600.0));
        seznam.SetItemText(radek, 18, Text("%.2f", o->m_dMezniVykon));
    }
}

void VyplnRadekSoustavy(const CTopnyOkruh& o, int radek, CGridCtrl& g)
{
    // Any row number outside the grid, such as the -1 that NaplnMrizku passes, means a new row.
    // InsertRow then supplies the number for the cells below.
    if (radek < 0 || radek >= g.GetRowCount())
        radek = g.InsertRow(o.m_strOznaceni);
    if (radek < 0)
        return;
    g.SetItemText(radek, 0, o.m_strOznaceni);
    // A circuit may have no pipe assigned; its cell is then empty.
    g.SetItemText(radek, 1, o.m_pTrubka ? o.m_pTrubka->TextRozmeru() : CString());
    g.SetItemText(radek, 2, Text("%.3f", o.m_dRoztec));
    g.SetItemText(radek, 3, Text("%.2f", o.m_dPlocha));
    g.SetItemText(radek, 4, Text("%.2f", o.m_dPlochaOkrajova));
    g.SetItemText(radek, 5, Text("%.2f", o.m_dPlochaPobytova));
    g.SetItemText(radek, 6, Text("%.1f", o.m_dHustotaToku));
    g.SetItemText(radek, 7, Text("%.1f", o.m_dThetaV));
    g.SetItemText(radek, 8, Text("%.1f", o.m_dThetaR));
    g.SetItemText(radek, 9, Text("%9.2f", o.m_dDeltaThetaH));
    g.SetItemText(radek, 10, Text("%.1f", o.m_dThetaU));
    g.SetItemText(radek, 11, Text("%.1f", o.m_dTFm));
    g.SetItemText(radek, 12, Text("%.1f", o.m_dTFmax));
    g.SetItemText(radek, 13, Text("%9.2f", o.m_dPrutok * 3600.0));
}

// ---- the sheet

IMPLEMENT_DYNAMIC(CSoustavaTypu, CPropertySheet)

BEGIN_MESSAGE_MAP(CSoustavaTypu, CPropertySheet)
END_MESSAGE_MAP()

CSoustavaTypu::CSoustavaTypu() = default;
CSoustavaTypu::CSoustavaTypu(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
}
CSoustavaTypu::CSoustavaTypu(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
}
CSoustavaTypu::~CSoustavaTypu() = default;

// Gives every tab image 1 and then image 0 to the one that stands for m_nTyp, so an earlier mark
// cannot remain. With m_nTyp 3 the tab with index 2 is marked.
void CSoustavaTypu::OznacZalozky()
{
    CTabCtrl* tab = GetTabControl();
    if (!tab)
        return;
    TCITEM polozka{};
    polozka.mask = TCIF_IMAGE;
    polozka.iImage = 1;
    for (int i = 0; i < tab->GetItemCount(); ++i)
        tab->SetItem(i, &polozka);
    // A kind no page stands for leaves every tab empty.
    if (m_nTyp >= 1 && m_nTyp <= tab->GetItemCount()) {
        polozka.iImage = 0;
        tab->SetItem(m_nTyp - 1, &polozka);
    }
}

BOOL CSoustavaTypu::OnInitDialog()
{
    // The base class has to run first, because the tab control that takes the images is looked up
    // right after it.
    BOOL vysledek = CPropertySheet::OnInitDialog();
    m_ilObrazky.Create(IDB_ZNACKY_TYPU, 12, 1, RGB(0x40, 0x40, 0x40));
    if (CTabCtrl* tab = GetTabControl())
        tab->SetImageList(&m_ilObrazky);
    // Comes after the image list is set, since the marks are indexes into that list.
    OznacZalozky();
    SetActivePage(GetActiveIndex());
    return vysledek;
}

// Makes the page now shown the chosen kind: with the third page in front m_nTyp becomes 3. This is
// the value that UlozMistnost stores; turning to another page does not change it by itself.
void CSoustavaTypu::NastavTyp()
{
    m_nTyp = GetActiveIndex() + 1;
    OznacZalozky();
    SetActivePage(GetActiveIndex());
    for (int i = 0; i < GetPageCount(); ++i) {
        // A page that has not been opened yet may have no window, so its button is touched just
        // when the handle exists. The cast skips pages of any other class.
        if (auto* stranka = dynamic_cast<CParamSoustTyp*>(GetPage(i)); stranka && stranka->m_btnNastav.m_hWnd)
            stranka->m_btnNastav.EnableWindow(TRUE);
    }
}

BOOL CSoustavaTypu::PreTranslateMessage(MSG* pMsg)
{
    // Reacts to the release of the key, so a key held down turns one page and not many. Turning
    // past either end goes on at the other.
    if (pMsg->message == WM_KEYUP && GetPageCount() > 1) {
        const int n = GetPageCount();
        const int i = GetActiveIndex();
        if (pMsg->wParam == VK_NEXT)
            SetActivePage(i <= 0 ? n - 1 : i - 1);
        else if (pMsg->wParam == VK_PRIOR)
            SetActivePage(i >= n - 1 ? 0 : i + 1);
    }
    // The message is passed on even after a page was turned, so the usual handling still sees it.
    return CPropertySheet::PreTranslateMessage(pMsg);
}

// ---- the dialog

namespace {
// A message private to this dialog, from the range that Windows leaves to applications. OnSize
// posts it to have the sheet placed again.
const UINT WM_POLOZ_SOUSTAVU = WM_APP + 1;
}  // namespace

BEGIN_MESSAGE_MAP(CParametrySoustavy, CDialog)
    ON_WM_SIZE()
    ON_MESSAGE(WM_POLOZ_SOUSTAVU, OnPolozSoustavu)
END_MESSAGE_MAP()

void CParametrySoustavy::RegistrujZdroje()
{
    // Each construction of the dialog comes through here; the flag lets the templates be
    // registered once per run.
    static bool hotovo = false;
    if (hotovo)
        return;
    hotovo = true;
    CParamSoustTyp::RegistrujZdroje();
    AfxRegisterDialog(DialogTemplate(IDD_PARAMETRY_SOUSTAVY, "Hyko - Parameters of Floor Heating System")
                          .Font("MS Sans Serif", 8)
                          .ListView(IDC_SOUSTAVA_MISTNOST,
                                    LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER)
                          .Width(150)
                          .Height(3)
                          .Control(GRIDCTRL_CLASSNAME, "", IDC_SOUSTAVA_OKRUHY,
                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER)
                          .Width(150)
                          .Height(5)
                          .Text("", IDC_SOUSTAVA_RAMEC)
                          .Width(150)
                          .Height(25)
                          .Stretch()
                          .DefButton(IDOK, "&OK")
                          .Button(IDC_SOUSTAVA_NAPOVEDA, "&Help")
                          .Hidden()
                          .Button(IDCANCEL, "&Storno"));
}

CParametrySoustavy::CParametrySoustavy(CWnd* pParent) : CDialog(IDD_PARAMETRY_SOUSTAVY, pParent)
{
    RegistrujZdroje();
}

CParametrySoustavy::~CParametrySoustavy() = default;

void CParametrySoustavy::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SOUSTAVA_NAPOVEDA, m_btnNapoveda);
    DDX_Control(pDX, IDC_SOUSTAVA_MISTNOST, m_Mistnost);
    DDX_Control(pDX, IDC_SOUSTAVA_OKRUHY, m_Okruhy);
}

void CParametrySoustavy::NactiMistnost(CMistPodlahVytap* m)
{
    // The pointer is kept, not a copy, and OnInitDialog and NaplnMrizku read through it. The room
    // must outlive the dialog, and this method has to be called before DoModal for the lists to be
    // filled. A null pointer leaves the pages as they are.
    m_pMistnost = m;
    if (!m)
        return;
    // The four pages are different classes with equally named fields. A generic lambda copies the
    // common ones, so a new common field belongs here and in its counterpart in UlozMistnost.
    auto vrstvy = [m](auto& s) {
        s.m_dAZ = m->m_dAZ;
        s.m_dLambdaIz = m->m_dLambdaIz;
        s.m_dLambdaU = m->m_dLambdaU;
        s.m_dRAlfaStrop = m->m_dRAlfaStrop;
        s.m_dRLambdaB = m->m_dRLambdaB;
        s.m_dTi = m->m_dTi;
        s.m_dSu = m->m_dSu;
        s.m_dSiz = m->m_dSiz;
        s.m_dRLambdaU = m->m_dRLambdaU;
        s.m_dRLambdaStrop = m->m_dRLambdaStrop;
        s.m_dRLambdaOmitka = m->m_dRLambdaOmitka;
        s.m_dRLambdaIz = m->m_dRLambdaIz;
    };
    vrstvy(m_TypA);
    vrstvy(m_TypB);
    vrstvy(m_TypC);
    vrstvy(m_TypS);
    m_TypB.m_dLambdaWL = m->m_dLambdaWL;
    m_TypB.m_dSh = m->m_dSh;
    m_TypB.m_dSl = m->m_dSl;
    m_TypB.m_dSWL = m->m_dSWL;
    m_TypB.m_dLT = m->m_dLT;
    m_TypC.m_dLambdaW = m->m_dLambdaW;
    m_TypC.m_dPsi = m->m_dPsi;
    // The box is derived from the value and not from the room's own flag: 0.2 ticks it, 0.0 clears
    // it. This agrees with UlozMistnost, which writes 0.0 when the box is clear.
    m_TypC.m_bVyztuhy = m->m_dPsi > 0.0 ? 1 : 0;
    m_TypS.m_dSuchyParametr = m->m_dSuchyParametr;

    // The kind is taken over unchecked, so a value such as 7 survives until the user chooses
    // another, while the sheet shows the first page.
    m_Soustava.m_nTyp = m->m_nSoustava;
    // Both the circuit and its index are tested. When there is no valid current circuit, Tu, the
    // pipe diameter and the spacing on the pages keep what they had.
    if (CTopnyOkruh* okruh = m->AktualniOkruh(); okruh && m->m_nOkruh < m->m_nPocetOkruhu) {
        m_TypA.m_dTu = m_TypB.m_dTu = m_TypC.m_dTu = m_TypS.m_dTu = okruh->m_dThetaU;
        // Without a pipe the diameter is 0.0.
        m_TypB.m_dD = okruh->m_pTrubka ? okruh->m_pTrubka->m_dDa : 0.0;
        m_TypB.m_dT = okruh->m_dRoztec;
    }
    // A kind that no page stands for opens the first page and stays as it is.
    const int typ = m->m_nSoustava >= 1 && m->m_nSoustava <= 4 ? m->m_nSoustava : 1;
    m_Soustava.SetActivePage(typ - 1);
}

// Stores the chosen kind first, whatever follows. The layer values go back just when the room has
// a valid current circuit and the kind is one of the four, because part of them belongs to that
// circuit.
void CParametrySoustavy::UlozMistnost(CMistPodlahVytap* m)
{
    if (!m)
        return;
    m->m_nSoustava = m_Soustava.m_nTyp;
    CTopnyOkruh* okruh = m->AktualniOkruh();
    if (!okruh || m->m_nOkruh >= m->m_nPocetOkruhu || m_Soustava.m_nTyp < 1 || m_Soustava.m_nTyp > 4)
        return;
    // The reverse of the lambda in NactiMistnost, with two differences: Ti is not written back,
    // and Tu goes to the current circuit and not to the room.
    auto vrstvy = [m, okruh](const auto& s) {
        m->m_dAZ = s.m_dAZ;
        m->m_dLambdaIz = s.m_dLambdaIz;
        // The room holds this value twice, and both copies have to stay equal.
        m->m_dLambdaU = m->m_dLambdaUProPrutok = s.m_dLambdaU;
        m->m_dRAlfaStrop = s.m_dRAlfaStrop;
        m->m_dRLambdaB = s.m_dRLambdaB;
        m->m_dSu = s.m_dSu;
        m->m_dSiz = s.m_dSiz;
        m->m_dRLambdaU = s.m_dRLambdaU;
        m->m_dRLambdaStrop = s.m_dRLambdaStrop;
        m->m_dRLambdaOmitka = s.m_dRLambdaOmitka;
        m->m_dRLambdaIz = s.m_dRLambdaIz;
        okruh->m_dThetaU = s.m_dTu;
    };
    // Just the page of the chosen kind is read, so values typed on the other three pages are
    // dropped.
    switch (m_Soustava.m_nTyp) {
    case 1:
        vrstvy(m_TypA);
        break;
    case 2:
        vrstvy(m_TypB);
        m->m_dLambdaWL = m_TypB.m_dLambdaWL;
        m->m_dSh = m_TypB.m_dSh;
        m->m_dSl = m_TypB.m_dSl;
        m->m_dSWL = m_TypB.m_dSWL;
        m->m_dLT = m_TypB.m_dLT;
        break;
    case 3:
        vrstvy(m_TypC);
        m->m_dLambdaW = m_TypC.m_dLambdaW;
        m->m_bVyztuhy = m_TypC.m_bVyztuhy ? 1 : 0;
        // A clear box stores 0.0 whatever stands in the field, and the next NactiMistnost then
        // shows the box clear again.
        m->m_dPsi = m_TypC.m_bVyztuhy ? m_TypC.m_dPsi : 0.0;
        break;
    // This is type 4, as the test above has already turned away everything outside 1 to 4.
    default:
        vrstvy(m_TypS);
        break;
    }
}

BOOL CParametrySoustavy::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(AfxLoadIcon(IDI_HYKO_MALA, 16, 16), FALSE);
    m_btnNapoveda.ShowWindow(SW_HIDE);

    for (int i = 0; i < (int)std::size(SloupceMistnosti); ++i)
        m_Mistnost.InsertColumn(i, SloupceMistnosti[i].nadpis, SloupceMistnosti[i].zarovnani,
                                SloupceMistnosti[i].sirka);
    // The widths were made for an 8-point font: a visible column grows to
    // show its heading whole.
    for (int i = 0; i < (int)std::size(SloupceMistnosti); ++i) {
        // Automatic sizing would open the hidden columns, so they are passed over.
        if (SloupceMistnosti[i].sirka == 0)
            continue;
        m_Mistnost.SetColumnWidth(i, LVSCW_AUTOSIZE_USEHEADER);
        // The width in the table is a lower limit. If the heading needs 95 px and the table says
        // 70, the column stays at 95; if it needs 40, the column is set to 70.
        if (m_Mistnost.GetColumnWidth(i) < SloupceMistnosti[i].sirka)
            m_Mistnost.SetColumnWidth(i, SloupceMistnosti[i].sirka);
    }

    const int typ = m_Soustava.m_nTyp >= 1 && m_Soustava.m_nTyp <= 4 ? m_Soustava.m_nTyp : 1;
    // The start page has to be set before Create. A kind outside 1 to 4 starts at the first page,
    // as in NactiMistnost.
    m_Soustava.m_psh.nStartPage = (UINT)(typ - 1);
    // The order of the pages defines the kinds, since the sheet takes the page index plus 1 as the
    // type.
    m_Soustava.AddPage(&m_TypA);
    m_Soustava.AddPage(&m_TypB);
    m_Soustava.AddPage(&m_TypC);
    m_Soustava.AddPage(&m_TypS);
    m_Soustava.Create(this, WS_CHILD | WS_VISIBLE, 0);

    PolozSoustavu();
    m_Soustava.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    m_Soustava.ModifyStyle(0, WS_TABSTOP);

    if (m_pMistnost) {
        VyplnRadekSeznamu(*m_pMistnost, m_Mistnost, 0, TRUE);
        m_Mistnost.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_Mistnost.EnsureVisible(0, FALSE);
    }
    // The headings come first, because NastavMrizku sets the row count to 1 and would remove rows
    // already filled in.
    NastavMrizku();
    NaplnMrizku();
    return TRUE;
}

// Lays the sheet over the frame control. It may run before the sheet has a window, for instance
// from an early OnSize, and then does nothing.
void CParametrySoustavy::PolozSoustavu()
{
    CWnd* ramec = GetDlgItem(IDC_SOUSTAVA_RAMEC);
    if (!ramec || !m_Soustava.m_hWnd)
        return;
    CRect r;
    ramec->GetWindowRect(&r);
    // The frame's rectangle comes in screen coordinates, while a child window is placed in those
    // of its parent.
    ScreenToClient(&r);
    if (CTabCtrl* tab = m_Soustava.GetTabControl())
        tab->MoveWindow(0, 0, r.Width(), r.Height());
    // The sheet is just moved here: SWP_NOSIZE makes the two zeros meaningless. The size of the
    // frame goes to the tab control above.
    m_Soustava.SetWindowPos(nullptr, r.left, r.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The frame that marks the sheet's place gets its final size only when the
// dialog is laid out; the sheet follows it. On a real display the layout of
// a new size may follow the size itself: the sheet goes there once more after
// what is pending.
void CParametrySoustavy::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    PolozSoustavu();
    PostMessage(WM_POLOZ_SOUSTAVU);
}

LRESULT CParametrySoustavy::OnPolozSoustavu(WPARAM, LPARAM)
{
    PolozSoustavu();
    return 0;
}

void CParametrySoustavy::NastavMrizku()
{
    // Sets up the heading row alone; the rows of the circuits are added by NaplnMrizku.
    m_Okruhy.SetTextBkColor(RGB(255, 255, 249));
    m_Okruhy.SetRowCount(1);
    m_Okruhy.SetFixedRowCount(1);
    m_Okruhy.SetColumnCount((int)std::size(SloupceOkruhu));
    for (int i = 0; i < (int)std::size(SloupceOkruhu); ++i) {
        m_Okruhy.SetItemText(0, i, SloupceOkruhu[i].nadpis);
        m_Okruhy.SetItemFormat(0, i, SloupceOkruhu[i].format);
    }
    m_Okruhy.AutoSizeColumns();
    m_Okruhy.ExpandLastColumn();
    m_Okruhy.EnableTitleTips(TRUE);
    m_Okruhy.SetFixedRowSelection(FALSE);
    m_Okruhy.SetTrackFocusCell(FALSE);
}

void CParametrySoustavy::NaplnMrizku()
{
    if (!m_pMistnost)
        return;
    for (int i = 0; i < m_pMistnost->m_aOkruhy.GetSize(); ++i) {
        // Empty places in the array are skipped and leave no blank row.
        if (CTopnyOkruh* o = m_pMistnost->m_aOkruhy[i]) {
            VyplnRadekSoustavy(*o, -1, m_Okruhy);
            // The row was appended, so it is the last one. Formats belong to single cells, and the
            // new row needs its own, as the heading's do not carry over.
            const int radek = m_Okruhy.GetRowCount() - 1;
            for (int s = 0; s < (int)std::size(SloupceOkruhu); ++s)
                m_Okruhy.SetItemFormat(radek, s, SloupceOkruhu[s].format);
        }
    }
    m_Okruhy.AutoSizeColumns();
    m_Okruhy.ExpandLastColumn();
}

void CParametrySoustavy::OnOK()
{
    // A value typed last is taken although Enter moves no focus.
    if (auto* stranka = dynamic_cast<CParamSoustTyp*>(m_Soustava.GetActivePage());
        stranka && !stranka->PrevezmiAktivniPole())
        return;
    // Reached just when the active page has accepted the field being edited. If
    // PrevezmiAktivniPole refuses it, the dialog stays open, DoModal does not return and the room
    // is not written.
    CDialog::OnOK();
}
