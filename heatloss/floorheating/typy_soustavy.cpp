/*
 * Runs the four property pages on which a floor construction is entered, together with their
 * dialog templates and symbol pictures. Each page's constructor lists its fields once, and that
 * list drives the template, the edit controls, the tooltips, the display and the take-over of
 * typed values. When a field loses the focus, its text is parsed, checked and stored, the values
 * that depend on it are computed, and the page is shown anew; a refusal restores the old values
 * and returns the focus. The resources have to be registered before a page gets its window.
 */
#include "heatloss/floorheating/typy_soustavy.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <string>

#include "heatloss/floorheating/obrazky_soustavy.h"
#include "heatloss/floorheating/parametry_soustavy.h"
#include "heatloss/floorheating/resource_soustavy.h"
#include "platform/base/msgbox.h"
#include "platform/ui/dc.h"
#include "platform/ui/resources.h"
#include "platform/ui/symbols.h"

namespace {

const char* const CHYBA = "Hyko - error";
// Three decimals serve resistances and conductivities, one serves millimetres and temperatures. An
// editable field is read back from its text on leaving, changed or not, so its value then becomes
// what the format shows.
const char* const R3 = "%.3f";
const char* const R1 = "%.1f";

// Tooltips shared by the pages.
const char* const TIP_R_B = "Heat Resistance Top Layer [m2.K/W]";
const char* const TIP_R_U = "Heat Resistance Bearing Layer [m2.K/W]";
const char* const TIP_R_U_BC = "Heat Resistance Bearing layer [m2.K/W]";
const char* const TIP_S_U = "Layer Height Over Pipes [mm]";
const char* const TIP_LAMBDA_U = "Thermal Conductivity of roznášecí vrstvy [W/m.K]";
const char* const TIP_R_IZ = "Heat Resistance of Thermal Insulation [m2.K/W]";
const char* const TIP_S_IZ = "Height Thermal Insulation [mm]";
const char* const TIP_LAMBDA_IZ = "Thermal Conductivity of Thermal Insulation [W/m.K]";
const char* const TIP_R_STROP = "Heat Resistance of Ceiling [m2.K/W]";
const char* const TIP_R_OMITKA = "Heat Resistance of Plaster [m2.K/W]";
const char* const TIP_R_ALFA_STROP = "Heat Resistance on Lower Side of Ceiling [m2.K/W]";
const char* const TIP_TI = "Indoor Temperature [°C]";
const char* const TIP_TU = "Temperature Under Floor [°C]";
const char* const TIP_A_Z = "Experimental Coefficient [-]";
const char* const TIP_NASTAV = "For Setting This Type System";

// Conductivities must stay above zero, because a thickness is divided by them to get a resistance.
bool JeVodivost(RolePole role)
{
    return role == POLE_LAMBDA_U || role == POLE_LAMBDA_IZ || role == POLE_VODIVOST;
}

// An ordinary editable number. Without a role it stands alone: taking it changes no other value on
// the page.
PoleStranky Cislo(int id, UINT obrazek, const char* tip, const char* format, double* hodnota,
                  RolePole role = POLE_SAMOSTATNE)
{
    return PoleStranky{id, obrazek, nullptr, tip, format, hodnota, role, false, false};
}

PoleStranky Teplota(int id, double* hodnota)
{
    // The role keeps the value from being taken back and the read-only style keeps it from being
    // typed over; the pointer is there only for display.
    return PoleStranky{id, IDB_THETA_I, nullptr, TIP_TI, R1, hodnota, POLE_ZOBRAZENE, true, false};
}

PoleStranky Nastav(int id)
{
    // A button has no value and no format, so display and take-over pass it by.
    PoleStranky p{id, 0, "&Set", TIP_NASTAV, nullptr, nullptr, POLE_ZOBRAZENE, false, false};
    p.druh = 1;
    return p;
}

// One page's template: the fields in two columns beside the figure.
void RegistrujStranku(UINT idd, const char* titulek, const std::vector<PoleStranky>& pole)
{
    DialogTemplate t(idd, titulek, WS_CHILD | WS_CAPTION);
    t.Font("MS Sans Serif", 8);
    // The order in which a page adds its fields is also their order on screen. An odd field goes
    // to the left: the 19 entries of page B are split into 10 and 9.
    const size_t vlevo = (pole.size() + 1) / 2;
    // Lays out the fields from od up to, but not including, po, so the two calls share the
    // boundary without repeating a field.
    auto sloupec = [&](size_t od, size_t po) {
        bool prvni = true;
        for (size_t i = od; i < po; ++i) {
            const PoleStranky& p = pole[i];
            (void)prvni;
            prvni = false;
            if (p.druh == 1) {
                t.Button(p.id, p.popis).InPlace();
                continue;
            }
            if (p.druh == 2) {
                t.Check(p.id, p.popis, BS_AUTOCHECKBOX | BS_MULTILINE);
                continue;
            }
            // The label before an edit field is its symbol picture, or its text when it has no
            // picture.
            if (p.obrazek)
                t.Picture(-1, p.obrazek);
            else
                t.Text(p.popis);
            DWORD styl = ES_RIGHT | ES_AUTOHSCROLL;
            if (p.jenCteni)
                styl |= ES_READONLY;
            t.Edit(p.id, styl).Same().Width(9);
            if (p.zakazane)
                t.Disabled();
            // Beside a picture the text serves as the unit after the field, as "[%]" does for psi.
            // Without a picture it has already been used as the label, as with "L/T".
            if (p.obrazek && p.popis)
                t.Text(p.popis).Same();
        }
    };
    t.Group("");
    sloupec(0, vlevo);
    t.EndGroup();
    // An empty static control that only reserves the room for the figure; PocatekObrazku later
    // reads its rectangle.
    t.Text("", IDC_SOUSTAVA_OBRAZEK).Same().Width(62).Height(21);
    t.Group("").Same();
    sloupec(vlevo, pole.size());
    t.EndGroup();
    AfxRegisterDialog(t);
}

// The tab marks: a filled and an empty ring, 12 px each, on the transparent grey.
const char* const ZnackyTypu[] = {
    "24 12 3 1",
    "g c #404040",
    "k c #000000",
    "w c #FFFFFF",
    "gggggggggggggggggggggggg",
    "ggggkkkkggggggggkkkkgggg",
    "ggkkkkkkkkggggkkwwwwkkgg",
    "ggkkkkkkkkggggkwwwwwwkgg",
    "gkkkkkkkkkkggkwwwwwwwwkg",
    "gkkkkkkkkkkggkwwwwwwwwkg",
    "gkkkkkkkkkkggkwwwwwwwwkg",
    "gkkkkkkkkkkggkwwwwwwwwkg",
    "ggkkkkkkkkggggkwwwwwwkgg",
    "ggkkkkkkkkggggkkwwwwkkgg",
    "ggggkkkkggggggggkkkkgggg",
    "gggggggggggggggggggggggg",
};

}  // namespace

// Reads a whole text as one finite number. On failure the caller's variable is left untouched, so
// the value held so far can be passed in.
BOOL CtiZadaneCislo(const CString& text, double& hodnota)
{
    std::string s = (LPCTSTR)text;
    size_t a = s.find_first_not_of(" \t");
    size_t b = s.find_last_not_of(" \t");
    if (a == std::string::npos)
        return FALSE;
    s = s.substr(a, b - a + 1);
    // from_chars knows only the point, whatever the locale is, so a comma is turned into one
    // first.
    for (char& z : s) {
        if (z == ',')
            z = '.';
    }
    const char* zacatek = s.c_str();
    const char* konec = zacatek + s.size();
    // from_chars does not accept a leading plus, so it is stepped over.
    if (*zacatek == '+')
        ++zacatek;
    double v = 0.0;
    // The fixed format reads no exponent: "1e3" stops at the "e" and is refused by the test for an
    // unread rest.
    const auto r = std::from_chars(zacatek, konec, v, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != konec || !std::isfinite(v))
        return FALSE;
    hodnota = v;
    return TRUE;
}

// ---- the shared page

IMPLEMENT_DYNAMIC(CParamSoustTyp, CPropertyPage)

BEGIN_MESSAGE_MAP(CParamSoustTyp, CPropertyPage)
    ON_WM_PAINT()
    ON_CONTROL_RANGE(EN_SETFOCUS, 1256, 1390, OnSetFocusPole)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 1256, 1390, OnKillFocusPole)
    ON_BN_CLICKED(IDC_A_NASTAV, OnNastav)
    ON_BN_CLICKED(IDC_B_NASTAV, OnNastav)
    ON_BN_CLICKED(IDC_C_NASTAV, OnNastav)
    ON_BN_CLICKED(IDC_S_NASTAV, OnNastav)
END_MESSAGE_MAP()

CParamSoustTyp::CParamSoustTyp(UINT nIDTemplate, int idNastav, int typ)
    : CPropertyPage(nIDTemplate), m_nIdNastav(idNastav), m_nTyp(typ)
{
}

// The page owns the edit objects that PridejPole created; entries for buttons and boxes are null,
// which delete allows.
CParamSoustTyp::~CParamSoustTyp()
{
    for (CEdit* e : m_aEdit)
        delete e;
}

// Both vectors grow together, so the same index gives a field and its control. Only numeric
// fields, of kind 0, get an edit object.
void CParamSoustTyp::PridejPole(const PoleStranky& pole)
{
    m_aPole.push_back(pole);
    m_aEdit.push_back(pole.druh == 0 ? new CEdit : nullptr);
}

// The pointer leads into the vector of fields, so it holds only until another field is added.
const PoleStranky* CParamSoustTyp::NajdiPole(int id) const
{
    for (const PoleStranky& p : m_aPole) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

// Gives the first field with the role. Roles that several fields share, such as POLE_R_DOLE,
// therefore have to be walked over and not looked up here.
const PoleStranky* CParamSoustTyp::PoleRole(RolePole role) const
{
    for (const PoleStranky& p : m_aPole) {
        if (p.role == role && p.hodnota)
            return &p;
    }
    return nullptr;
}

// Null when the page has no value in this role, which lets one take-over routine serve pages with
// different fields.
double* CParamSoustTyp::Hodnota(RolePole role) const
{
    const PoleStranky* p = PoleRole(role);
    return p ? p->hodnota : nullptr;
}

void CParamSoustTyp::RegistrujZdroje()
{
    // Further calls do nothing, so any user of the pages may call this first.
    static bool hotovo = false;
    if (hotovo)
        return;
    hotovo = true;
    // Temporary pages are built just to read their field lists, so a template cannot differ from
    // the page that will use it.
    CParamSoustTypA a;
    CParamSoustTypB b;
    CParamSoustTypC c;
    CParamSoustTypS s;
    RegistrujStranku(IDD_SOUSTAVA_A, "Type  A", a.Pole());
    RegistrujStranku(IDD_SOUSTAVA_B, "Type  B", b.Pole());
    RegistrujStranku(IDD_SOUSTAVA_C, "Type  C", c.Pole());
    RegistrujStranku(IDD_SOUSTAVA_S, "Type  S", s.Pole());

    AfxRegisterBitmap(IDB_ZNACKY_TYPU, ZnackyTypu);
    AfxRegisterSymbolBitmap(IDB_R_LAMBDA_B, u8"R", u8"λ,B");
    AfxRegisterSymbolBitmap(IDB_R_LAMBDA_U, u8"R", u8"λ,u");
    AfxRegisterSymbolBitmap(IDB_S_U, u8"s", u8"u");
    AfxRegisterSymbolBitmap(IDB_LAMBDA_U, u8"λ", u8"u");
    AfxRegisterSymbolBitmap(IDB_R_LAMBDA_IZ, u8"R", u8"λ,iz");
    AfxRegisterSymbolBitmap(IDB_S_IZ, u8"s", u8"iz");
    AfxRegisterSymbolBitmap(IDB_LAMBDA_IZ, u8"λ", u8"iz");
    AfxRegisterSymbolBitmap(IDB_R_LAMBDA_STROP, u8"R", u8"λ,strop");
    AfxRegisterSymbolBitmap(IDB_R_LAMBDA_OMITKA, u8"R", u8"λ,omítka");
    AfxRegisterSymbolBitmap(IDB_R_ALFA_STROP, u8"R", u8"α,strop");
    AfxRegisterSymbolBitmap(IDB_THETA_I, u8"θ", u8"i");
    AfxRegisterSymbolBitmap(IDB_THETA_U, u8"θ", u8"u");
    AfxRegisterSymbolBitmap(IDB_A_Z, u8"a", u8"Z");
    AfxRegisterSymbolBitmap(IDB_S_WL, u8"s", u8"WL");
    AfxRegisterSymbolBitmap(IDB_LAMBDA_WL, u8"λ", u8"WL");
    AfxRegisterSymbolBitmap(IDB_S_H, u8"s", u8"h");
    AfxRegisterSymbolBitmap(IDB_S_L, u8"s", u8"l");
    AfxRegisterSymbolBitmap(IDB_LAMBDA_W, u8"λ", u8"W");
    AfxRegisterSymbolBitmap(IDB_PSI, u8"ψ", nullptr);
    AfxRegisterSymbolBitmap(IDB_R_ALFA, u8"R", u8"α");
}

void CParamSoustTyp::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (size_t i = 0; i < m_aPole.size(); ++i) {
        if (m_aEdit[i])
            DDX_Control(pDX, m_aPole[i].id, *m_aEdit[i]);
    }
    DDX_Control(pDX, m_nIdNastav, m_btnNastav);
}

BOOL CParamSoustTyp::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The tips are attached after the base class has set up the dialog, because they need the
    // windows of the controls.
    m_ToolTip.Create(this);
    for (const PoleStranky& p : m_aPole) {
        CWnd* w = GetDlgItem(p.id);
        if (w && p.tip)
            m_ToolTip.AddTool(w, p.tip);
    }
    m_ToolTip.Activate(TRUE);
    // The call is virtual: page B first derives its thickness, page C also sets its box.
    ZobrazHodnoty();
    return TRUE;
}

BOOL CParamSoustTyp::PreTranslateMessage(MSG* pMsg)
{
    // Only mouse messages are of use to the tooltip; keys go straight to the base class.
    if (pMsg->message >= WM_MOUSEMOVE && pMsg->message <= WM_MBUTTONDBLCLK)
        m_ToolTip.RelayEvent(pMsg);
    return CPropertyPage::PreTranslateMessage(pMsg);
}

void CParamSoustTyp::ZobrazPole(const PoleStranky& p)
{
    // Values may be set before the page has a window; they are then shown by OnInitDialog.
    if (!p.hodnota || !m_hWnd)
        return;
    CString text;
    text.Format(p.format, *p.hodnota);
    SetDlgItemText(p.id, text);
}

void CParamSoustTyp::ZobrazHodnoty()
{
    for (const PoleStranky& p : m_aPole)
        ZobrazPole(p);
}

// Averages the two insulation heights over one spacing: the strip of width D counts with s_l, the
// rest with s_h. With T 0.2, D 0.016 and heights 22 and 6 this is (0.184 * 22 + 0.016 * 6) / 0.2 =
// 20.72. T and D must be in the same unit, which then cancels out, and a spacing of zero gives 0.
void CParamSoustTyp::OdvodSiz()
{
    double* siz = Hodnota(POLE_S_IZ);
    double* sh = Hodnota(POLE_S_H);
    double* sl = Hodnota(POLE_S_L);
    if (!siz || !sh || !sl || !m_pT || !m_pD)
        return;
    const double t = *m_pT, d = *m_pD;
    *siz = t != 0.0 ? ((t - d) * *sh + d * *sl) / t : 0.0;
}

// Puts the old value back on screen before the message appears. The flag spans both the box and
// the return of the focus, because each makes a field lose the focus, and that would start another
// take-over and possibly another message.
void CParamSoustTyp::Odmitni(const PoleStranky& pole, const CString& text)
{
    ZobrazPole(pole);
    m_bOdmita = true;
    ::MessageBox(NULL, text, CHYBA, MB_OK | MB_ICONEXCLAMATION);
    // The message box runs its own message loop, so the window is looked at again before it is
    // used.
    if (m_hWnd) {
        if (CWnd* w = GetDlgItem(pole.id)) {
            w->SetFocus();
            // The whole text is selected, so the next key replaces it.
            static_cast<CEdit*>(w)->SetSel(0, -1);
        }
    }
    m_bOdmita = false;
}

// Takes one field over and brings its dependent values in line. FALSE means refused, with the
// message already shown and the old values in place; a field with nothing to take counts as
// success.
BOOL CParamSoustTyp::PrevezmiPole(int id)
{
    const PoleStranky* pole = NajdiPole(id);
    if (!pole || !pole->hodnota || pole->zakazane || pole->role == POLE_ZOBRAZENE || !m_hWnd)
        return TRUE;
    // A read-only field keeps its full stored value instead of its rounded text, so page B
    // computes with 20.72 and not with the 20.7 on screen.
    double v = *pole->hodnota;
    if (!pole->jenCteni) {
        CString text;
        GetDlgItemText(id, text);
        if (!CtiZadaneCislo(text, v)) {
            CString zprava;
            zprava.Format("\"%s\" is not a number.", (LPCTSTR)text.Trim());
            Odmitni(*pole, zprava);
            return FALSE;
        }
        // Written as a negated comparison, so that anything not clearly above zero is refused.
        if (JeVodivost(pole->role) && !(v > 0.0)) {
            Odmitni(*pole, "A thermal conductivity must be above zero.");
            return FALSE;
        }
    }

    // The resistances below the pipes divide the heat flow downwards.
    auto soucetDole = [this] {
        double soucet = 0.0;
        for (const PoleStranky& p : m_aPole) {
            if (p.hodnota && (p.role == POLE_R_IZ || p.role == POLE_R_DOLE))
                soucet += *p.hodnota;
        }
        return soucet;
    };
    // All values are saved, not just the typed one, because the steps below may change a partner
    // value too.
    std::vector<double> puvodni;
    for (const PoleStranky& p : m_aPole)
        puvodni.push_back(p.hodnota ? *p.hodnota : 0.0);
    // Has to be summed before the new value is stored, as the check at the end compares the two
    // sums.
    const double predtim = soucetDole();

    *pole->hodnota = v;
    double* lambdaU = Hodnota(POLE_LAMBDA_U);
    double* su = Hodnota(POLE_S_U);
    double* rU = Hodnota(POLE_R_U);
    double* lambdaIz = Hodnota(POLE_LAMBDA_IZ);
    double* siz = Hodnota(POLE_S_IZ);
    double* rIz = Hodnota(POLE_R_IZ);
    // Thickness is in millimetres, hence the factor: 42 * 0.001 / 1.2 = 0.035. A conductivity of
    // zero, which a page may hold without its being typed, leaves the resistance as it is.
    auto odporU = [&] {
        if (lambdaU && su && rU && *lambdaU != 0.0)
            *rU = *su * 0.001 / *lambdaU;
    };
    auto odporIz = [&] {
        if (lambdaIz && siz && rIz && *lambdaIz != 0.0)
            *rIz = *siz * 0.001 / *lambdaIz;
    };
    switch (pole->role) {
    case POLE_LAMBDA_U:
    case POLE_S_U:
        odporU();
        break;
    // The resistance now leads and the thickness follows: 1.2 * 0.05 * 1000 = 60 mm. The
    // conductivity is taken as given.
    case POLE_R_U:
        if (lambdaU && su)
            *su = *lambdaU * *rU * 1000.0;
        break;
    case POLE_LAMBDA_IZ:
        odporIz();
        break;
    case POLE_S_IZ:
        // Where the thickness is derived, it is computed anew from the two heights before the
        // resistance follows from it.
        if (m_bOdvozenaIzolace)
            OdvodSiz();
        odporIz();
        break;
    case POLE_R_IZ:
        // On page B the typed resistance stands beside the derived thickness and does not
        // overwrite it; on the other pages the thickness follows the resistance.
        if (m_bOdvozenaIzolace)
            OdvodSiz();
        else if (lambdaIz && siz)
            *siz = *lambdaIz * *rIz * 1000.0;
        break;
    // The heights move only the thickness. The resistance of the insulation stays until the
    // thickness or its conductivity is taken.
    case POLE_S_H:
    case POLE_S_L:
        OdvodSiz();
        break;
    default:
        break;
    }

    const double potom = soucetDole();
    // Refused only if this step changed the sum, so an unrelated field can still be edited in a
    // room whose sum is zero already. If just 0.17 is left below the pipes, typing 0 for it brings
    // the sum to zero and everything is restored.
    if (potom != predtim && !(potom > 0.0)) {
        for (size_t i = 0; i < m_aPole.size(); ++i) {
            if (m_aPole[i].hodnota)
                *m_aPole[i].hodnota = puvodni[i];
        }
        Odmitni(*pole,
                "The heat resistances below the pipes (insulation, ceiling, plaster and the lower side of "
                "the ceiling) must not add up to zero.");
        return FALSE;
    }
    // The whole page is shown again, since partner values may have moved and the typed text still
    // has to get its format.
    ZobrazHodnoty();
    return TRUE;
}

// Takes the field being edited without waiting for it to lose the focus. FALSE tells the caller
// that the entry was refused; a focus outside this page's number fields gives TRUE.
BOOL CParamSoustTyp::PrevezmiAktivniPole()
{
    CWnd* fokus = CWnd::GetFocus();
    if (!fokus || !m_hWnd)
        return TRUE;
    for (const PoleStranky& p : m_aPole) {
        if (p.druh == 0 && GetDlgItem(p.id) == fokus)
            return PrevezmiPole(p.id);
    }
    return TRUE;
}

// Where the figure's point (0, 0) lies in client coordinates. The figure is centred in its place,
// or set to the left and top edge when it is larger. A place 300 wide at 0 and a figure from -10
// to 230 give 30 + 10 = 40.
CPoint CParamSoustTyp::PocatekObrazku() const
{
    CPoint pocatek(0, 0);
    CWnd* misto = GetDlgItem(IDC_SOUSTAVA_OBRAZEK);
    const CRect rozsah = RozsahRezu();
    if (misto) {
        CRect r;
        misto->GetWindowRect(&r);
        ScreenToClient(&r);
        pocatek = CPoint(r.left + std::max(0, (r.Width() - rozsah.Width()) / 2),
                         r.top + std::max(0, (r.Height() - rozsah.Height()) / 2));
    }
    return CPoint(pocatek.x - rozsah.left, pocatek.y - rozsah.top);
}

void CParamSoustTyp::OnSetFocusPole(UINT id)
{
    const PoleStranky* p = NajdiPole((int)id);
    // The message map covers a whole range of control ids, so buttons, boxes and shown-only fields
    // have to be sorted out here.
    if (!p || p->druh != 0 || p->role == POLE_ZOBRAZENE)
        return;
    if (CEdit* e = static_cast<CEdit*>(GetDlgItem((int)id)))
        e->SetSel(0, -1);
}

void CParamSoustTyp::OnKillFocusPole(UINT id)
{
    // While a refusal is under way, the loss of focus comes from the message box or from the focus
    // going back, not from the user leaving a field.
    if (m_bOdmita)
        return;
    PrevezmiPole((int)id);
}

void CParamSoustTyp::OnNastav()
{
    // The cast gives null when the parent is another kind of window; the type is then not set.
    if (CSoustavaTypu* sheet = dynamic_cast<CSoustavaTypu*>(GetParent()))
        sheet->NastavTyp();
    m_btnNastav.EnableWindow(FALSE);
}

void CParamSoustTyp::OnPaint()
{
    // CPaintDC has to exist even though nothing is drawn with it: it validates the region, without
    // which WM_PAINT would keep coming. The client context draws the whole figure, not only the
    // invalid part.
    CPaintDC platnost(this);
    CClientDC dc(this);
    const CPoint pocatek = PocatekObrazku();
    // From here on coordinates are those of the figure, as KresliRezSoustavy and the letters below
    // use them.
    dc.SetViewportOrg(pocatek.x, pocatek.y);
    KresliRezSoustavy(dc, m_nTyp, Vyztuhy());
    // The letters of the dimensions.
    CFont* pismo = GetFont();
    CFont* puvodni = pismo ? dc.SelectObject(pismo) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    // The heights of the letters depend on the construction type, because the figures differ; type
    // 2 carries an L where the others have a D.
    const int kotaT = m_nTyp == 4 ? 45 : 8;
    dc.TextOut(201, kotaT, "T");
    if (m_nTyp == 2)
        dc.TextOut(171, 284, "L");
    else
        dc.TextOut(344, m_nTyp == 4 ? 81 : (m_nTyp == 3 ? 81 : 79), "D");
    // The page's font must not remain selected when the context is destroyed.
    if (puvodni)
        dc.SelectObject(puvodni);
}

// ---- page A

IMPLEMENT_DYNCREATE(CParamSoustTypA, CParamSoustTyp)

BEGIN_MESSAGE_MAP(CParamSoustTypA, CParamSoustTyp)
END_MESSAGE_MAP()

CParamSoustTypA::CParamSoustTypA() : CParamSoustTyp(IDD_SOUSTAVA_A, IDC_A_NASTAV, 1)
{
    // Fields with a role take part in the follow-ups of PrevezmiPole; the top layer's resistance
    // has none and stands alone.
    PridejPole(Cislo(IDC_A_R_B, IDB_R_LAMBDA_B, TIP_R_B, R3, &m_dRLambdaB));
    PridejPole(Cislo(IDC_A_R_U, IDB_R_LAMBDA_U, TIP_R_U, R3, &m_dRLambdaU, POLE_R_U));
    PridejPole(Cislo(IDC_A_S_U, IDB_S_U, TIP_S_U, R1, &m_dSu, POLE_S_U));
    PridejPole(Cislo(IDC_A_LAMBDA_U, IDB_LAMBDA_U, TIP_LAMBDA_U, R3, &m_dLambdaU, POLE_LAMBDA_U));
    PridejPole(Cislo(IDC_A_R_IZ, IDB_R_LAMBDA_IZ, TIP_R_IZ, R3, &m_dRLambdaIz, POLE_R_IZ));
    PridejPole(Cislo(IDC_A_S_IZ, IDB_S_IZ, TIP_S_IZ, R1, &m_dSiz, POLE_S_IZ));
    PridejPole(Cislo(IDC_A_LAMBDA_IZ, IDB_LAMBDA_IZ, TIP_LAMBDA_IZ, R3, &m_dLambdaIz, POLE_LAMBDA_IZ));
    // These three resistances and that of the insulation make up the sum below the pipes that must
    // stay above zero.
    PridejPole(Cislo(IDC_A_R_STROP, IDB_R_LAMBDA_STROP, TIP_R_STROP, R3, &m_dRLambdaStrop, POLE_R_DOLE));
    PridejPole(Cislo(IDC_A_R_OMITKA, IDB_R_LAMBDA_OMITKA, TIP_R_OMITKA, R3, &m_dRLambdaOmitka, POLE_R_DOLE));
    PridejPole(Cislo(IDC_A_R_ALFA_STROP, IDB_R_ALFA_STROP, TIP_R_ALFA_STROP, R3, &m_dRAlfaStrop, POLE_R_DOLE));
    PridejPole(Teplota(IDC_A_TI, &m_dTi));
    PridejPole(Cislo(IDC_A_TU, IDB_THETA_U, TIP_TU, R1, &m_dTu));
    PridejPole(Cislo(IDC_A_A_Z, IDB_A_Z, TIP_A_Z, R3, &m_dAZ));
    PridejPole(Nastav(IDC_A_NASTAV));
}

// ---- page B

IMPLEMENT_DYNCREATE(CParamSoustTypB, CParamSoustTyp)

BEGIN_MESSAGE_MAP(CParamSoustTypB, CParamSoustTyp)
END_MESSAGE_MAP()

CParamSoustTypB::CParamSoustTypB() : CParamSoustTyp(IDD_SOUSTAVA_B, IDC_B_NASTAV, 2)
{
    // With this flag the insulation thickness comes from s_h, s_l, T and D. The pointers lead to
    // members of the same object and so stay valid as long as the page does.
    m_bOdvozenaIzolace = true;
    m_pT = &m_dT;
    m_pD = &m_dD;
    PridejPole(Cislo(IDC_B_R_B, IDB_R_LAMBDA_B, TIP_R_B, R3, &m_dRLambdaB));
    PridejPole(Cislo(IDC_B_R_U, IDB_R_LAMBDA_U, TIP_R_U_BC, R3, &m_dRLambdaU, POLE_R_U));
    PridejPole(Cislo(IDC_B_S_U, IDB_S_U, TIP_S_U, R1, &m_dSu, POLE_S_U));
    PridejPole(Cislo(IDC_B_LAMBDA_U, IDB_LAMBDA_U, TIP_LAMBDA_U, R3, &m_dLambdaU, POLE_LAMBDA_U));
    PridejPole(Cislo(IDC_B_S_WL, IDB_S_WL, "Height Conducting Lamellae [mm]", R1, &m_dSWL));
    PridejPole(Cislo(IDC_B_LAMBDA_WL, IDB_LAMBDA_WL, "Heat Resistance of Conducting Lamellae [W/m.K]", R3,
                     &m_dLambdaWL, POLE_VODIVOST));
    PridejPole(Cislo(IDC_B_R_IZ, IDB_R_LAMBDA_IZ, TIP_R_IZ, R3, &m_dRLambdaIz, POLE_R_IZ));
    PridejPole(Cislo(IDC_B_S_H, IDB_S_H, "Height Thermal Insulation Lower Lamella [mm]", R1, &m_dSh, POLE_S_H));
    PridejPole(Cislo(IDC_B_S_L, IDB_S_L, "Height Thermal Insulation Lover Pipe [mm]", R1, &m_dSl, POLE_S_L));
    PridejPole(Cislo(IDC_B_LAMBDA_IZ, IDB_LAMBDA_IZ, TIP_LAMBDA_IZ, R3, &m_dLambdaIz, POLE_LAMBDA_IZ));
    PridejPole(Cislo(IDC_B_R_STROP, IDB_R_LAMBDA_STROP, TIP_R_STROP, R3, &m_dRLambdaStrop, POLE_R_DOLE));
    PridejPole(Cislo(IDC_B_R_OMITKA, IDB_R_LAMBDA_OMITKA, TIP_R_OMITKA, R3, &m_dRLambdaOmitka, POLE_R_DOLE));
    PridejPole(Cislo(IDC_B_R_ALFA_STROP, IDB_R_ALFA_STROP, TIP_R_ALFA_STROP, R3, &m_dRAlfaStrop, POLE_R_DOLE));
    // Read-only, but with the role of a thickness: it cannot be typed over, yet leaving it still
    // computes the resistance of the insulation.
    PoleStranky siz = Cislo(IDC_B_S_IZ, IDB_S_IZ, TIP_S_IZ, R1, &m_dSiz, POLE_S_IZ);
    siz.jenCteni = true;
    PridejPole(siz);
    PridejPole(Teplota(IDC_B_TI, &m_dTi));
    PridejPole(Cislo(IDC_B_TU, IDB_THETA_U, TIP_TU, R1, &m_dTu));
    PridejPole(Nastav(IDC_B_NASTAV));
    PridejPole(Cislo(IDC_B_A_Z, IDB_A_Z, TIP_A_Z, R3, &m_dAZ));
    // The field has no symbol picture, so its text becomes the label in front of it.
    PoleStranky lt = Cislo(IDC_B_LT, 0, "Proportion [1]", R3, &m_dLT);
    lt.popis = "L/T";
    PridejPole(lt);
}

void CParamSoustTypB::ZobrazHodnoty()
{
    // Derived before display, so newly loaded heights or spacing show at once. The resistance of
    // the insulation is not touched here.
    OdvodSiz();
    CParamSoustTyp::ZobrazHodnoty();
}

// ---- page C

IMPLEMENT_DYNCREATE(CParamSoustTypC, CParamSoustTyp)

BEGIN_MESSAGE_MAP(CParamSoustTypC, CParamSoustTyp)
    ON_BN_CLICKED(IDC_C_VYZTUHY, OnVyztuhy)
END_MESSAGE_MAP()

CParamSoustTypC::CParamSoustTypC() : CParamSoustTyp(IDD_SOUSTAVA_C, IDC_C_NASTAV, 3)
{
    PridejPole(Cislo(IDC_C_R_B, IDB_R_LAMBDA_B, TIP_R_B, R3, &m_dRLambdaB));
    PridejPole(Cislo(IDC_C_R_U, IDB_R_LAMBDA_U, TIP_R_U_BC, R3, &m_dRLambdaU, POLE_R_U));
    PridejPole(Cislo(IDC_C_S_U, IDB_S_U, TIP_S_U, R1, &m_dSu, POLE_S_U));
    PridejPole(Cislo(IDC_C_LAMBDA_U, IDB_LAMBDA_U, TIP_LAMBDA_U, R3, &m_dLambdaU, POLE_LAMBDA_U));
    PridejPole(Cislo(IDC_C_R_IZ, IDB_R_LAMBDA_IZ, TIP_R_IZ, R3, &m_dRLambdaIz, POLE_R_IZ));
    PridejPole(Cislo(IDC_C_S_IZ, IDB_S_IZ, TIP_S_IZ, R1, &m_dSiz, POLE_S_IZ));
    PridejPole(Cislo(IDC_C_LAMBDA_IZ, IDB_LAMBDA_IZ, TIP_LAMBDA_IZ, R3, &m_dLambdaIz, POLE_LAMBDA_IZ));
    PridejPole(Cislo(IDC_C_R_STROP, IDB_R_LAMBDA_STROP, TIP_R_STROP, R3, &m_dRLambdaStrop, POLE_R_DOLE));
    PridejPole(Cislo(IDC_C_R_OMITKA, IDB_R_LAMBDA_OMITKA, TIP_R_OMITKA, R3, &m_dRLambdaOmitka, POLE_R_DOLE));
    PridejPole(Cislo(IDC_C_R_ALFA_STROP, IDB_R_ALFA_STROP, TIP_R_ALFA_STROP, R3, &m_dRAlfaStrop, POLE_R_DOLE));
    // The box holds no number, so it gets no edit object; its control is a separate member of the
    // page. It has no tip either, and the tooltip leaves it out.
    PoleStranky box{IDC_C_VYZTUHY, 0, "Bracing (members)\nin bearing layer", nullptr, nullptr, nullptr,
                    POLE_ZOBRAZENE, false, false};
    box.druh = 2;
    PridejPole(box);
    PridejPole(Cislo(IDC_C_LAMBDA_W, IDB_LAMBDA_W, "Heat Resistance Reinforcement [W/m.K]", R3, &m_dLambdaW,
                     POLE_VODIVOST));
    // Beside the symbol picture this text is placed after the field as its unit.
    PoleStranky psi = Cislo(IDC_C_PSI, IDB_PSI, "Proportion [%]", R1, &m_dPsi);
    psi.popis = "[%]";
    PridejPole(psi);
    PridejPole(Teplota(IDC_C_TI, &m_dTi));
    PridejPole(Cislo(IDC_C_TU, IDB_THETA_U, TIP_TU, R1, &m_dTu));
    PridejPole(Nastav(IDC_C_NASTAV));
    PridejPole(Cislo(IDC_C_A_Z, IDB_A_Z, TIP_A_Z, R3, &m_dAZ));
}

void CParamSoustTypC::DoDataExchange(CDataExchange* pDX)
{
    CParamSoustTyp::DoDataExchange(pDX);
    // The base class attaches only the number fields and the Set button, so the box is attached
    // here.
    DDX_Control(pDX, IDC_C_VYZTUHY, m_btnVyztuhy);
}

void CParamSoustTypC::ZobrazHodnoty()
{
    // The box may not have a window yet when values are shown. The check is set first, because
    // PovolVyztuhy reads the state of the box and not the member.
    if (m_btnVyztuhy.m_hWnd) {
        m_btnVyztuhy.SetCheck(m_bVyztuhy ? BST_CHECKED : BST_UNCHECKED);
        PovolVyztuhy();
    }
    CParamSoustTyp::ZobrazHodnoty();
}

// Enables or greys the two bracing fields after the box; the values in them are kept, so they are
// there again when it is checked once more.
void CParamSoustTypC::PovolVyztuhy()
{
    const BOOL zapnuto = m_btnVyztuhy.GetCheck() == BST_CHECKED;
    if (CWnd* w = GetDlgItem(IDC_C_LAMBDA_W))
        w->EnableWindow(zapnuto);
    if (CWnd* w = GetDlgItem(IDC_C_PSI))
        w->EnableWindow(zapnuto);
}

void CParamSoustTypC::OnVyztuhy()
{
    // The member is updated before the repaint, as the figure is to show the new state.
    m_bVyztuhy = m_btnVyztuhy.GetCheck() == BST_CHECKED ? 1 : 0;
    PovolVyztuhy();
    // The band is given in figure coordinates and moved to its place on the page. Invalidating
    // just this part limits the erasing to the layer that changed, and UpdateWindow paints at
    // once.
    CRect pas = PasVyztuh();
    pas.OffsetRect(PocatekObrazku());
    InvalidateRect(&pas, TRUE);
    UpdateWindow();
}

// ---- page S

IMPLEMENT_DYNCREATE(CParamSoustTypS, CParamSoustTyp)

BEGIN_MESSAGE_MAP(CParamSoustTypS, CParamSoustTyp)
END_MESSAGE_MAP()

CParamSoustTypS::CParamSoustTypS() : CParamSoustTyp(IDD_SOUSTAVA_S, IDC_S_NASTAV, 4)
{
    PridejPole(Cislo(IDC_S_R_B, IDB_R_LAMBDA_B, TIP_R_B, R3, &m_dRLambdaB));
    PridejPole(Cislo(IDC_S_R_U, IDB_R_LAMBDA_U, TIP_R_U, R3, &m_dRLambdaU, POLE_R_U));
    PridejPole(Cislo(IDC_S_S_U, IDB_S_U, TIP_S_U, R1, &m_dSu, POLE_S_U));
    PridejPole(Cislo(IDC_S_LAMBDA_U, IDB_LAMBDA_U, TIP_LAMBDA_U, R3, &m_dLambdaU, POLE_LAMBDA_U));
    PridejPole(Cislo(IDC_S_R_IZ, IDB_R_LAMBDA_IZ, TIP_R_IZ, R3, &m_dRLambdaIz, POLE_R_IZ));
    PridejPole(Cislo(IDC_S_S_IZ, IDB_S_IZ, TIP_S_IZ, R1, &m_dSiz, POLE_S_IZ));
    PridejPole(Cislo(IDC_S_LAMBDA_IZ, IDB_LAMBDA_IZ, TIP_LAMBDA_IZ, R3, &m_dLambdaIz, POLE_LAMBDA_IZ));
    PridejPole(Cislo(IDC_S_R_OMITKA, IDB_R_LAMBDA_OMITKA, TIP_R_OMITKA, R3, &m_dRLambdaOmitka, POLE_R_DOLE));
    // Disabled, so it is not taken from the screen, but its role still counts it in the sum below
    // the pipes.
    PoleStranky alfaStrop = Cislo(IDC_S_R_ALFA_STROP, IDB_R_ALFA_STROP, TIP_R_ALFA_STROP, R3, &m_dRAlfaStrop,
                                  POLE_R_DOLE);
    alfaStrop.zakazane = true;
    PridejPole(alfaStrop);
    PridejPole(Teplota(IDC_S_TI, &m_dTi));
    PridejPole(Cislo(IDC_S_TU, IDB_THETA_U, TIP_TU, R1, &m_dTu));
    PridejPole(Nastav(IDC_S_NASTAV));
    PridejPole(Cislo(IDC_S_A_Z, IDB_A_Z, TIP_A_Z, R3, &m_dAZ));
    PridejPole(Cislo(IDC_S_R_STROP, IDB_R_LAMBDA_STROP, TIP_R_STROP, R3, &m_dRLambdaStrop, POLE_R_DOLE));
    // Shown only: it is disabled, its role keeps it from being taken, and it does not enter the
    // sum below the pipes.
    PoleStranky alfa{IDC_S_R_ALFA, IDB_R_ALFA, nullptr, nullptr, R3, &m_dSuchyParametr, POLE_ZOBRAZENE, false, true};
    PridejPole(alfa);
}
