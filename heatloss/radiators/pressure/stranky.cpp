// The evaluation sheet: the frame's command, the pages of the supply and the
// return network, and the page "In all" that pairs their elements.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "heatloss/core/app.h"
#include "heatloss/core/helpers.h"
#include "heatloss/core/mainframe.h"
#include "heatloss/core/resource.h"
#include "heatloss/core/telesa.h"
#include "heatloss/radiators/pressure/tlak_stranky.h"
#include "heatloss/radiators/sloupce.h"
#include "platform/base/msgbox.h"
#include "platform/ui/resources.h"

namespace {

// Runs a property sheet of three pages over two piping networks. CMainFrame::OnTlakovePomery
// checks the temperatures and hands them to the two CTlakPosouzeni pages, whose Spocti processes a
// network on first need. CTlakHodnoceni copies the elements of both, adds up their path losses and
// computes settings for a pump pressure the user can change. It finds the other pages by their
// position in the sheet, so their order matters. Header lines and the temperature text are shared
// through theApp. After OK the command computes a network still missing and passes the pages on to
// the protocol.
const char* const CHYBA = "Hyko - error";

// nadpis is a bare pointer, so a heading must outlive the table; the literals used here do.
struct Sloupec {
    const char* nadpis;
    int sirka;
    int zarovnani;
};

// The order is tied to CTlakPosouzeni::NaplnRadek: column 0 is the branch, and its bunky array
// fills the rest from left to right. A column added here needs a cell at the same place there.
const Sloupec SloupceSite[] = {
    {"BranchN.", 50, LVCFMT_LEFT},         {"SectionN.", 100, LVCFMT_LEFT},
    {"QuantityH.[W]", 73, LVCFMT_RIGHT},   {"Flow Rate[kg/h]", 80, LVCFMT_RIGHT},
    {"Length[mm]", 74, LVCFMT_RIGHT},      {"Length Overall[mm]", 78, LVCFMT_RIGHT},
    {"Pipe", 50, LVCFMT_LEFT},             {"v [m/s]", 50, LVCFMT_RIGHT},
    {"R [Pa/m]", 58, LVCFMT_RIGHT},        {"R*l [Pa]", 58, LVCFMT_RIGHT},
    {"ksí [-]", 50, LVCFMT_RIGHT},         {"Z [Pa]", 60, LVCFMT_RIGHT},
    {"R*l+Z [Pa]", 70, LVCFMT_RIGHT},      {"All[Pa]", 78, LVCFMT_RIGHT},
    {"Overplus [Pa]", 78, LVCFMT_RIGHT},   {"Heater [-]", 60, LVCFMT_RIGHT},
};

// These take indexes 0 to 7. CTlakHodnoceni::NaplnSeznam writes by fixed index and counts on the
// mode's own columns starting at 8.
const Sloupec SloupceHodnoceni[] = {
    {"Heater [-]", 90, LVCFMT_LEFT},       {"All [Pa]", 78, LVCFMT_RIGHT},
    {"Overplus[Pa]", 78, LVCFMT_RIGHT},    {"Flow rate[kg/h]", 80, LVCFMT_RIGHT},
    {"Valve", 64, LVCFMT_CENTER},          {"Regulation[-]", 70, LVCFMT_CENTER},
    {"Remainder[Pa]", 68, LVCFMT_RIGHT},   {"No. of st", 90, LVCFMT_RIGHT},
};

void VlozSloupce(CListCtrl& seznam, const std::vector<Sloupec>& sloupce)
{
    for (int i = 0; i < (int)sloupce.size(); ++i)
        seznam.InsertColumn(i, sloupce[i].nadpis, sloupce[i].zarovnani, sloupce[i].sirka);
    // The new styles are joined to those the list already has, so none of them is lost.
    seznam.SetExtendedStyle(seznam.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
}

// The columns as the table gives them, laid out in the list's width.
void RozvrhniSloupce(CListCtrl& seznam, const std::vector<Sloupec>& sloupce)
{
    std::vector<SirkaSloupce> sirky;
    for (const Sloupec& s : sloupce)
        sirky.push_back({s.nadpis, s.sirka});
    ::RozvrhniSloupce(seznam, sirky, MistoSloupcu(seznam));
}

CString Cislo(const char* format, double hodnota)
{
    CString s;
    s.Format(format, hodnota);
    return s;
}

// The mode is the whole sixth header line of the network file, so "P" with anything after it does
// not match. It is read from theApp on each call, not stored.
bool RezimTeles()
{
    return theApp.HlavickaTlaku[5] == "P";
}

bool RezimStoupacek()
{
    return theApp.HlavickaTlaku[5] == "S";
}

// The columns of the "In all" page: the last ones follow the mode.
std::vector<Sloupec> SloupceHodnoceniRezimu()
{
    // Gives 9 columns in mode "P", 10 in mode "S" and 8 otherwise. Inserting and resizing both
    // take the list from here, so a new mode column must also be written in NaplnSeznam.
    std::vector<Sloupec> sloupce(std::begin(SloupceHodnoceni), std::end(SloupceHodnoceni));
    if (RezimTeles()) {
        sloupce.push_back({"Notice", 140, LVCFMT_LEFT});
    } else if (RezimStoupacek()) {
        sloupce.push_back({"Min.disposal pressure[Pa]", 100, LVCFMT_RIGHT});
        sloupce.push_back({"Pressure +-[Pa]", 100, LVCFMT_RIGHT});
    }
    return sloupce;
}

// A return element that belongs to a supply element: the same heater at the same flow.
bool Patri(const CUsekPrivodu& privod, const CUsekPrivodu& vratka)
{
    // The flows are compared exactly. This works because both networks get the same temperature
    // difference and the same formula, so equal heats give identical numbers; 1000 W against 1001
    // W is no pair.
    return vratka.m_nDruhPrvku != PRVEK_ZADNY && vratka.m_strTeleso == privod.m_strTeleso &&
           vratka.m_dPrutok == privod.m_dPrutok;
}

// Both kinds of page bind the same controls of their template.
template <class Stranka>
void VymenOvladace(CDataExchange* pDX, Stranka& s)
{
    DDX_Control(pDX, IDC_TLAK_REGULACE, s.m_btnRegulace);
    DDX_Control(pDX, IDC_TLAK_TEPLOTY, s.m_editTeploty);
    DDX_Control(pDX, IDC_TLAK_VYKRES, s.m_btnVykres);
    DDX_Control(pDX, IDC_TLAK_LBL_MIN_CERPADLO, s.m_lblMinCerpadlo);
    DDX_Control(pDX, IDC_TLAK_MIN_CERPADLO, s.m_editMinCerpadlo);
    DDX_Control(pDX, IDC_TLAK_CERPADLO, s.m_editCerpadlo);
    DDX_Control(pDX, IDC_TLAK_LBL_CERPADLO, s.m_lblCerpadlo);
    DDX_Control(pDX, IDC_TLAK_SEZNAM, s.m_Seznam);
}

}  // namespace

void RegistrujZdrojeTlaku()
{
    // The command can run many times in one session, while the template is registered just once.
    static bool hotovo = false;
    if (hotovo)
        return;
    hotovo = true;
    // Both kinds of page are built from this one template. Each OnInitDialog then shows or hides
    // the pump fields and the drawing buttons, so a control added here appears on all three pages
    // unless it is hidden there.
    AfxRegisterDialog(DialogTemplate(IDD_TLAK, "", WS_CHILD | WS_CAPTION)
                          .Font("MS Sans Serif", 8)
                          .Text("Pump output [Pa]", IDC_TLAK_LBL_CERPADLO)
                          .Edit(IDC_TLAK_CERPADLO, ES_CENTER | ES_AUTOHSCROLL)
                          .Same()
                          .Width(12)
                          .Text("Minimum pump ouput [Pa]", IDC_TLAK_LBL_MIN_CERPADLO)
                          .Same()
                          .Edit(IDC_TLAK_MIN_CERPADLO, ES_RIGHT | ES_AUTOHSCROLL)
                          .Same()
                          .Width(12)
                          .Disabled()
                          .Button(IDC_TLAK_VYKRES, "Enter calculation in drawing")
                          .Same()
                          .Button(IDC_TLAK_REGULACE, "Draw heaters loop in drawing")
                          .Same()
                          .ListView(IDC_TLAK_SEZNAM,
                                    LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER)
                          .Width(200)
                          .Height(20)
                          .Stretch()
                          .Text("Actual temperature difference [°C]")
                          .Edit(IDC_TLAK_TEPLOTY)
                          .Same()
                          .Width(12)
                          .Disabled()
                          .Button(IDOK, "&OK")
                          .InPlace()
                          .Same()
                          .Hidden()
                          .Button(IDCANCEL, "&Storno")
                          .InPlace()
                          .Same()
                          .Hidden());
}

// Looks from supply to return only: a return element without a supply partner is not listed.
// Earlier content of vysledek is dropped, and names come in the order of the supply sections.
void NesparovanaTelesa(const CPrivodTelesa& privod, const CPrivodTelesa& vratka, CStringArray& vysledek)
{
    vysledek.RemoveAll();
    for (int i = 0; i < privod.PocetUseku(); ++i) {
        const CUsekPrivodu* s = privod.Usek(i);
        if (s->m_nDruhPrvku == PRVEK_ZADNY)
            continue;
        bool nalezen = false;
        for (int j = 0; j < vratka.PocetUseku() && !nalezen; ++j)
            nalezen = Patri(*s, *vratka.Usek(j));
        if (!nalezen)
            vysledek.Add(s->m_strTeleso);
    }
}

// ---- supply and return pages

IMPLEMENT_DYNCREATE(CTlakPosouzeni, CPropertyPage)

BEGIN_MESSAGE_MAP(CTlakPosouzeni, CPropertyPage)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CTlakPosouzeni::CTlakPosouzeni() : CPropertyPage(IDD_TLAK) {}

void CTlakPosouzeni::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    VymenOvladace(pDX, *this);
}

BOOL CTlakPosouzeni::OnInitDialog()
{
    // The base call runs the data exchange that attaches the control members, so it has to come
    // before they are used.
    CPropertyPage::OnInitDialog();
    m_editCerpadlo.EnableWindow(FALSE);
    m_editCerpadlo.ShowWindow(SW_HIDE);
    m_lblCerpadlo.ShowWindow(SW_HIDE);
    m_editMinCerpadlo.EnableWindow(FALSE);
    m_editMinCerpadlo.ShowWindow(SW_HIDE);
    m_lblMinCerpadlo.ShowWindow(SW_HIDE);
    m_btnVykres.ShowWindow(SW_HIDE);
    m_btnRegulace.ShowWindow(SW_HIDE);

    VlozSloupce(m_Seznam, std::vector<Sloupec>(std::begin(SloupceSite), std::end(SloupceSite)));
    // Computes the network, fills the rows and gives the row to select, which is an element on the
    // worst path.
    const int radek = Spocti(TRUE);
    // When the file could not be read the list is empty and there is no row to select.
    if (m_Seznam.GetItemCount() > 0) {
        m_Seznam.SetItemState(radek, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_Seznam.EnsureVisible(radek, FALSE);
    }
    // Supply and return are recovered from mean and difference: 65 and 20 give "75/55". The text
    // is kept in theApp because the "In all" page shows it too.
    theApp.TextTeplot.Format("%.0f/%.0f", m_dStredniTeplota + m_dRozdilTeplot / 2,
                             m_dStredniTeplota - m_dRozdilTeplot / 2);
    m_editTeploty.SetWindowText(theApp.TextTeplot);
    return TRUE;
}

// The columns share the width the sheet gives the list anew.
void CTlakPosouzeni::OnSize(UINT nType, int cx, int cy)
{
    CPropertyPage::OnSize(nType, cx, cy);
    // A size message can arrive before the list is attached or has columns, and then there is
    // nothing to lay out.
    if (m_Seznam.GetSafeHwnd() && m_Seznam.GetColumnCount_() > 0)
        RozvrhniSloupce(m_Seznam, std::vector<Sloupec>(std::begin(SloupceSite), std::end(SloupceSite)));
}

// Processes the network if that has not been tried yet and, with bRadky, inserts the rows. Returns
// the last element whose overplus is 0, or 0 when there is none.
int CTlakPosouzeni::Spocti(BOOL bRadky)
{
    // The temperatures go in first, because Zpracuj copies them into each section it makes.
    m_Privod.m_dStredniTeplota = m_dStredniTeplota;
    m_Privod.m_dRozdilTeplot = m_dRozdilTeplot;
    if (m_Privod.PocetUseku() == 0 && !m_bZpracovano) {
        // Set before the attempt, so a file that failed is not read again and its message is not
        // repeated on later calls.
        m_bZpracovano = true;
        // A failure while the page is being shown closes the sheet as cancelled, so
        // OnTlakovePomery stops before the protocol. Without rows the network just stays empty.
        if (m_Privod.Zpracuj(m_cDruhSite) && bRadky) {
            CPropertySheet* arch = GetSheet_();
            if (arch && arch->IsModalRunning_())
                arch->EndDialog(IDCANCEL);
            return 0;
        }
    }
    int radek = 0;
    for (int i = 0; i < m_Privod.PocetUseku(); ++i) {
        CUsekPrivodu* u = m_Privod.Usek(i);
        if (bRadky)
            NaplnRadek(i, u, TRUE);
        // Comparing with exactly 0.0 is sound here: Zpracuj takes the pressure from the largest
        // sum itself, so subtracting that same number leaves no rounding remainder.
        if (u->m_nDruhPrvku != PRVEK_ZADNY && u->m_dPrebytek == 0.0)
            radek = i;
    }
    if (bRadky)
        RozvrhniSloupce(m_Seznam, std::vector<Sloupec>(std::begin(SloupceSite), std::end(SloupceSite)));
    return radek;
}

// With bVlozit the row is created and its first column set in one call; otherwise the row must
// already exist and is overwritten.
void CTlakPosouzeni::NaplnRadek(int row, CUsekPrivodu* s, BOOL bVlozit)
{
    CString vetev;
    vetev.Format("%ld", (long)s->m_nVetev);
    if (bVlozit)
        m_Seznam.InsertItem(row, vetev);
    else
        m_Seznam.SetItemText(row, 0, vetev);
    // Overplus and heater name belong to an element, so a plain section shows two blank cells at
    // the end.
    const bool prvek = s->m_nDruhPrvku != PRVEK_ZADNY;
    const CString bunky[] = {
        s->m_strUsek,
        Cislo("%.0f", s->m_dTeplo),
        Cislo("%.2f", s->m_dPrutok),
        Cislo("%.0f", s->m_dDelka),
        Cislo("%.0f", s->m_dDelkaCelkem),
        s->m_strTrubka,
        Cislo("%.3f", s->m_dRychlost),
        Cislo("%.2f", s->m_dMernaZtrata),
        Cislo("%.2f", s->m_dZtrataTrenim),
        Cislo("%.3f", s->m_dKsi),
        Cislo("%.2f", s->m_dZtrataMistni),
        Cislo("%.2f", s->m_dZtrataUseku),
        Cislo("%.2f", s->m_dKumulace),
        prvek ? Cislo("%.2f", s->m_dPrebytek) : CString(),
        prvek ? s->m_strTeleso : CString(),
    };
    // Shifted by one because column 0 already holds the branch.
    for (int i = 0; i < (int)std::size(bunky); ++i)
        m_Seznam.SetItemText(row, i + 1, bunky[i]);
}

// ---- the paired elements

IMPLEMENT_DYNCREATE(CTlakHodnoceni, CPropertyPage)

BEGIN_MESSAGE_MAP(CTlakHodnoceni, CPropertyPage)
    ON_WM_SIZE()
    ON_EN_KILLFOCUS(IDC_TLAK_CERPADLO, OnKillfocusCerpadlo)
    ON_BN_CLICKED(IDC_TLAK_VYKRES, OnZapisDoVykresu)
    ON_BN_CLICKED(IDC_TLAK_REGULACE, OnRegulaceDoVykresu)
END_MESSAGE_MAP()

CTlakHodnoceni::CTlakHodnoceni() : CPropertyPage(IDD_TLAK) {}

CTlakHodnoceni::~CTlakHodnoceni()
{
    SmazUseky();
}

// The sections held here are copies made by SpojSite, so deleting them leaves those of the supply
// and return pages untouched.
void CTlakHodnoceni::SmazUseky()
{
    m_Privod.SmazUseky();
}

void CTlakHodnoceni::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    VymenOvladace(pDX, *this);
}

BOOL CTlakHodnoceni::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_editCerpadlo.EnableWindow(TRUE);
    m_editCerpadlo.ShowWindow(SW_SHOW);
    m_lblCerpadlo.ShowWindow(SW_SHOW);
    m_editMinCerpadlo.ShowWindow(SW_SHOW);
    m_lblMinCerpadlo.ShowWindow(SW_SHOW);
    m_btnVykres.ShowWindow(SW_SHOW);
    m_btnRegulace.ShowWindow(SW_SHOW);
    // both write into a drawing: without a CAD connection there is none to write to
    const BOOL cad = theApp.m_nTypCAD != CAD_ZADNY;
    m_btnVykres.EnableWindow(cad);
    m_btnRegulace.EnableWindow(cad);

    VlozSloupce(m_Seznam, SloupceHodnoceniRezimu());

    SpojSite();
    // If m_dCerpadlo is zero or less, the largest joined path sum is used and returned, which is
    // the least pressure that leaves no element short.
    const double p = m_Privod.SpoctiPrednastaveni(m_dCerpadlo);
    m_dCerpadlo = m_dMinCerpadlo = p;
    // Must follow the line above: a pressure from the file changes the rows but not the minimum,
    // which is already stored. The list is filled last so that it shows the final values.
    TlakZeSouboru();
    ZobrazMinCerpadlo();
    NaplnSeznam(TRUE);
    m_editTeploty.SetWindowText(theApp.TextTeplot);
    return TRUE;
}

void CTlakHodnoceni::OnSize(UINT nType, int cx, int cy)
{
    CPropertyPage::OnSize(nType, cx, cy);
    if (m_Seznam.GetSafeHwnd() && m_Seznam.GetColumnCount_() > 0)
        RozvrhniSloupce(m_Seznam, SloupceHodnoceniRezimu());
}

// Builds this page's own list: one copy for each supply element, with the return path's loss added
// to its sum. Earlier copies are deleted first, so a new call does not double the list.
void CTlakHodnoceni::SpojSite()
{
    SmazUseky();
    CPropertySheet* arch = GetSheet_();
    CTlakPosouzeni* strany[2] = {nullptr, nullptr};
    // The first two pages are taken by position, and the cast gives null for a page of another
    // type.
    for (int i = 0; arch && i < 2 && i < arch->GetPageCount(); ++i) {
        strany[i] = dynamic_cast<CTlakPosouzeni*>(arch->GetPage(i));
        // A property page is created only when it is first opened, so the return network may not
        // be computed yet. FALSE computes it without touching its list, which has no window then.
        if (strany[i] && strany[i]->m_Privod.PocetUseku() == 0)
            strany[i]->Spocti(FALSE);
    }
    if (strany[0]) {
        const CPrivodTelesa& privod = strany[0]->m_Privod;
        for (int i = 0; i < privod.PocetUseku(); ++i) {
            const CUsekPrivodu* s = privod.Usek(i);
            if (s->m_nDruhPrvku == PRVEK_ZADNY)
                continue;
            CUsekPrivodu* u = new CUsekPrivodu;
            // Only what the settings and the list need is copied. The section name is left out, so
            // path sums cannot be rebuilt from these copies.
            u->m_nDruhPrvku = s->m_nDruhPrvku;
            u->m_strTeleso = s->m_strTeleso;
            u->m_dPrutok = s->m_dPrutok;
            u->m_dKumulace = s->m_dKumulace;
            u->m_dMinTlak = s->m_dMinTlak;
            u->m_strStoupacka = s->m_strStoupacka;
            bool nalezen = false;
            if (strany[1]) {
                const CPrivodTelesa& vratka = strany[1]->m_Privod;
                for (int j = 0; j < vratka.PocetUseku(); ++j) {
                    if (Patri(*s, *vratka.Usek(j))) {
                        // A supply path of 3000 Pa and a return path of 1200 Pa give 4200 Pa for
                        // the element.
                        u->m_dKumulace += vratka.Usek(j)->m_dKumulace;
                        nalezen = true;
                    }
                }
            }
            // The element stays in the list with the supply path's loss alone, and the user is
            // told its name.
            if (!nalezen) {
                CString text;
                text.Format("Heater '%s' - bad date!", (LPCTSTR)s->m_strTeleso);
                MessageBox(text, "Hyko - notice", MB_OK | MB_ICONWARNING);
            }
            m_Privod.m_aUseky.Add(u);
        }
    }
    // Makes SpoctiCesty keep the joined sums. Otherwise it would replace them with each copy's own
    // section loss, which was never filled in.
    m_Privod.m_bCestySpocteny = true;
}

// A positive seventh header line governs the rows; otherwise the pressure already computed is
// shown. The text put in the field is remembered in m_strCerpadlo, which lets OnKillfocusCerpadlo
// tell a user's change from rounding: 5234.6 is shown as "5235".
void CTlakHodnoceni::TlakZeSouboru()
{
    const double h = CisloZTextu(theApp.HlavickaTlaku[6]);
    if (h > 0.0) {
        m_strCerpadlo = Cislo("%.0f", h);
        m_Privod.SpoctiPrednastaveni(h);
    } else {
        m_strCerpadlo = Cislo("%.0f", m_dCerpadlo);
    }
    m_editCerpadlo.SetWindowText(m_strCerpadlo);
}

void CTlakHodnoceni::ZobrazMinCerpadlo()
{
    m_editMinCerpadlo.SetWindowText(Cislo("%.0f", m_dMinCerpadlo));
}

void CTlakHodnoceni::OnKillfocusCerpadlo()
{
    if (!m_Seznam.GetSafeHwnd())
        return;
    CString text;
    m_editCerpadlo.GetWindowText(text);
    // The field shows the pressure rounded: unless the user changed it,
    // leaving it must not compute the rows again for the rounded value.
    if (text == m_strCerpadlo)
        return;
    m_dCerpadlo = CisloZTextu(text);
    // The typed pressure governs, also where the file prescribes one, and
    // the field shows what the rows were computed for.
    m_strCerpadlo = Cislo("%.0f", m_dCerpadlo);
    if (m_strCerpadlo != text)
        m_editCerpadlo.SetWindowText(m_strCerpadlo);
    // The joined path sums stay as they are. A new pressure changes just the overplus, the setting
    // and the remainder, so the rows are then rewritten in place.
    m_Privod.SpoctiPrednastaveni(m_dCerpadlo);
    NaplnSeznam(FALSE);
}

BOOL CTlakHodnoceni::PreTranslateMessage(MSG* pMsg)
{
    // Enter takes the pump pressure and never reaches the sheet's default button.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        // Called directly because Enter does not move the focus. When the field loses the focus
        // later, its text equals the remembered one and nothing is computed twice.
        OnKillfocusCerpadlo();
        return TRUE;
    }
    return CPropertyPage::PreTranslateMessage(pMsg);
}

// bVlozit is TRUE for the first filling only. Later calls rewrite the same rows, which requires
// that the number of elements has not changed since.
void CTlakHodnoceni::NaplnSeznam(BOOL bVlozit)
{
    for (int i = 0; i < m_Privod.PocetUseku(); ++i) {
        const CUsekPrivodu* u = m_Privod.Usek(i);
        if (bVlozit)
            m_Seznam.InsertItem(i, u->m_strTeleso);
        else
            m_Seznam.SetItemText(i, 0, u->m_strTeleso);
        const char* ventil = TextVentilu(u->m_nDruhPrvku);
        // A setting of 0 is shown as "N", any other as its number.
        CString nastaveni = "N";
        if (u->m_nPrednastaveni != 0)
            nastaveni.Format("%ld", (long)u->m_nPrednastaveni);
        m_Seznam.SetItemText(i, 1, Cislo("%.2f", u->m_dKumulace));
        m_Seznam.SetItemText(i, 2, Cislo("%.2f", u->m_dPrebytek));
        m_Seznam.SetItemText(i, 3, Cislo("%.2f", u->m_dPrutok));
        m_Seznam.SetItemText(i, 4, *ventil ? ventil : " without");
        // An element kind whose valve text is empty gets " without" in the column.
        m_Seznam.SetItemText(i, 5, nastaveni);
        m_Seznam.SetItemText(i, 6, Cislo("%.0f", u->m_dZbytek));
        m_Seznam.SetItemText(i, 7, u->m_strStoupacka);
        if (RezimTeles()) {
            // In this mode a remainder above 10000 Pa, say 12000, puts a text in the last column
            // in place of the minimum pressure.
            m_Seznam.SetItemText(i, 8, u->m_dZbytek > 10000.0 ? CString("regulační šroubení")
                                                                : Cislo("%.0f", u->m_dMinTlak));
        } else if (RezimStoupacek()) {
            m_Seznam.SetItemText(i, 8, Cislo("%.0f", u->m_dMinTlak));
            // A remainder of 3500 Pa against a minimum of 3000 gives 500; a negative number means
            // the minimum is not reached.
            m_Seznam.SetItemText(i, 9, Cislo("%.0f", u->m_dZbytek - u->m_dMinTlak));
        }
    }
    RozvrhniSloupce(m_Seznam, SloupceHodnoceniRezimu());
}

// ---- the command

void CMainFrame::OnTlakovePomery()
{
    const double rozdil = theTeleso.m_dPrivod - theTeleso.m_dVratka;
    const double stredni = (theTeleso.m_dPrivod + theTeleso.m_dVratka) * 0.5;
    // A pair the diagrams cannot take would give infinite flows or negative velocities.
    if (!(rozdil > 0.0) || DejHustotuVody(stredni, 0) < 0.0) {
        CString text;
        text.Format("The pressure conditions cannot be evaluated for the supply temperature %.1f °C "
                    "and the return temperature %.1f °C:\nthe supply must be warmer than the return, "
                    "and their mean must lie within 0 to 99 °C.",
                    theTeleso.m_dPrivod, theTeleso.m_dVratka);
        MessageBox(text, CHYBA, MB_OK | MB_ICONWARNING);
        return;
    }

    RegistrujZdrojeTlaku();
    CPropertySheet arch;
    // The pages live in this function, so their networks can still be read after the dialog has
    // closed.
    CTlakPosouzeni privod, vratka;
    CTlakHodnoceni hodnoceni;
    // The letter becomes part of the file name in CPrivodTelesa::CestaSouboru, as in "_r007.txt"
    // and "_z007.txt".
    privod.m_cDruhSite = 'r';
    vratka.m_cDruhSite = 'z';
    const struct {
        CPropertyPage* stranka;
        const char* titul;
    } stranky[] = {{&privod, "Heating medium"}, {&vratka, "Return medium"}, {&hodnoceni, "In all"}};
    // The order of this table is the order in the sheet, and SpojSite relies on supply being page
    // 0 and return page 1.
    for (const auto& s : stranky) {
        s.stranka->m_strCaption = s.titul;
        s.stranka->m_psp.dwFlags |= PSP_USETITLE;
        // pszTitle points into m_strCaption, so the caption is set first and must not change while
        // the sheet uses it.
        s.stranka->m_psp.pszTitle = s.stranka->m_strCaption;
        arch.AddPage(s.stranka);
    }
    // Must be done before DoModal, because the first page computes its network while it is being
    // initialised.
    for (CTlakPosouzeni* p : {&privod, &vratka}) {
        p->m_dRozdilTeplot = rozdil;
        p->m_dStredniTeplota = stredni;
    }
    arch.SetTitle("Hyko - Evaluation of Pressure Conditions in the System", PSH_PROPTITLE);
    arch.m_psh.dwFlags |= PSH_USEHICON | PSH_NOAPPLYNOW;
    arch.m_psh.hIcon = AfxLoadIcon(IDI_HYKO_MALA, 16, 16);
    // Leaving by cancel ends here without a protocol, and so does a page that closed the sheet
    // because its file could not be read.
    if (arch.DoModal() != IDOK)
        return;

    // A user who presses OK without opening every page leaves a network uncomputed, so it is made
    // up for here. No rows are written, as the page windows are gone.
    for (CTlakPosouzeni* p : {&privod, &vratka}) {
        if (p->m_Privod.PocetUseku() == 0)
            p->Spocti(FALSE);
    }
    CStringArray nesparovana;
    // Pairs are checked on the networks themselves, so unmatched heaters are reported even if the
    // "In all" page was never opened.
    NesparovanaTelesa(privod.m_Privod, vratka.m_Privod, nesparovana);
    for (int i = 0; i < nesparovana.GetSize(); ++i) {
        CString text;
        text.Format("Heater '%s' - bad date!", (LPCTSTR)nesparovana[i]);
        MessageBox(text, CHYBA, MB_OK | MB_ICONWARNING);
    }
    ZapisProtokolTlaku(privod, vratka, hodnoceni, this);
}
