#include "cadlink/connect/zelvordlg.h"

#include "platform/ui/dc.h"
#include "cadlink/connect/detekce.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// ---- the library's resources -------------------------------------------------

// Our own pictures for the CAD kinds: a rounded tile in the colour of the
// CAD family with white bars that tell the versions of a family apart.
struct Obrazek {
    UINT id;
    const char* barva;
    int pruhy;
};

const Obrazek kObrazky[] = {
    {IDI_ZELVOR_DIALOG, "#6A3D9A", 0},   {IDI_CAD_ZADNY, "#808080", 0},
    {IDI_CAD_ACAD14, "#B22222", 1},       {IDI_CAD_ACAD15, "#B22222", 2},
    {IDI_CAD_ACAD02, "#B22222", 3},       {IDI_CAD_ACAD04, "#B22222", 4},
    {IDI_CAD_ACAD05, "#B22222", 5},       {IDI_CAD_ACAD06, "#B22222", 6},
    {IDI_CAD_ICAD22, "#1F5FA8", 1},       {IDI_CAD_ICAD30, "#1F5FA8", 2},
    {IDI_CAD_ACADLT_R9, "#E07000", 1},    {IDI_CAD_ACADLT_R10, "#E07000", 2},
    {IDI_CAD_ACADLT_R2000, "#E07000", 3}, {IDI_CAD_ACADLT_R8, "#E07000", 4},
    {IDI_CAD_TCAD8, "#2E8B57", 1},        {IDI_CAD_TCAD9, "#2E8B57", 2},
    {IDI_CAD_TCAD10, "#2E8B57", 3},
};

std::vector<std::string> KresliObrazek(const Obrazek& o)
{
    const int n = 32;
    std::vector<std::string> xpm;
    xpm.push_back("32 32 3 1");
    xpm.push_back("  c None");
    xpm.push_back(std::string(". c ") + o.barva);
    xpm.push_back("# c #FFFFFF");
    for (int y = 0; y < n; ++y) {
        std::string radek(n, '.');
        for (int x = 0; x < n; ++x) {
            const bool roh = (x < 3 || x > n - 4) && (y < 3 || y > n - 4) &&
                             ((x < 3 ? 3 - x : x - (n - 4)) + (y < 3 ? 3 - y : y - (n - 4)) > 3);
            if (roh)
                radek[x] = ' ';
        }
        if (o.pruhy == 0 && y >= 14 && y <= 17)
            for (int x = 6; x < n - 6; ++x)
                radek[x] = '#';
        for (int p = 0; p < o.pruhy; ++p) {
            const int x0 = 5 + p * 4;
            if (y >= 8 && y < n - 8)
                for (int x = x0; x < x0 + 2 && x < n - 3; ++x)
                    radek[x] = '#';
        }
        xpm.push_back(radek);
    }
    return xpm;
}

void RegistrujDialog()
{
    DialogTemplate d(IDD_ZELVOR, " Klient *CADů !");
    d.Font("MS Sans Serif", 8);
    struct Druh {
        int tlacitko, radio;
        const char* titulek;
        const char* popis;
    };
    static const Druh druhy[] = {
        {21009, 21063, "Bez CADů", "Zadávání\nz &klávesnice"},
        {21010, 21064, "AutoCAD&14", "AutoCAD\nr&14"},
        {21011, 21065, "AutoCAD&LT", "AutoCAD\n200x(i) &LT"},
        {21012, 21066, "AutoCAD200&0", "AutoCAD\n200&0(i)"},
        {21013, 21067, "AutoCAD200&2", "AutoCAD\n200&2"},
        {21014, 21068, "AutoCAD200&4", "AutoCAD\n200&4"},
        {21015, 21069, "ArchDeskTop&30", "AutoCAD\n200&5"},
        {21016, 21070, "AutoCAD200&6", "AutoCAD\n200&6"},
        {21017, 21071, "&IntelliCAD22", "&IntelliCAD\nBricsnet"},
        {21018, 21072, "I&ntelliCAD30", "I&ntelliCAD\nCADopia"},
        {21019, 21073, "TurboCAD&80", "IMSI\n&TurboCAD"},
    };
    d.Group(" Zdroj dat nastavit pro: ");
    for (size_t i = 0; i < std::size(druhy); ++i) {
        d.Button(druhy[i].tlacitko, druhy[i].titulek, BS_PUSHBUTTON | BS_ICON | BS_FLAT);
        if (i)
            d.Same();
    }
    for (size_t i = 0; i < std::size(druhy); ++i) {
        d.Text(druhy[i].popis, -1, SS_CENTER);
        if (i)
            d.Same();
    }
    for (size_t i = 0; i < std::size(druhy); ++i) {
        d.Radio(druhy[i].radio, "", BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
        if (i)
            d.Same();
    }
    d.EndGroup();
    d.DefButton(IDOK, "&OK").InPlace();

    d.Group("  Pomocné čáry  ");
    d.Group("  Barva  ");
    const struct {
        const char* popis;
        int slider, edit, spin;
    } slozky[] = {
        {"&Red:", IDC_ZELVOR_SLIDER_RED, IDC_ZELVOR_EDIT_RED, IDC_ZELVOR_SPIN_RED},
        {"&Green:", IDC_ZELVOR_SLIDER_GREEN, IDC_ZELVOR_EDIT_GREEN, IDC_ZELVOR_SPIN_GREEN},
        {"&Blue:", IDC_ZELVOR_SLIDER_BLUE, IDC_ZELVOR_EDIT_BLUE, IDC_ZELVOR_SPIN_BLUE},
    };
    for (const auto& s : slozky) {
        d.Text(s.popis);
        d.Slider(s.slider, TBS_HORZ | TBS_AUTOTICKS).Same().Width(20);
        d.Edit(s.edit, ES_LEFT | ES_NUMBER | ES_READONLY).Same().Width(4);
        d.Spin(s.spin, UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS).Same();
    }
    // The sample is a small box of its own: what follows it takes the rest of the row.
    d.Frame(IDC_ZELVOR_VZOREK, SS_GRAYFRAME).Same().Width(6);
    d.Text("").Same();
    d.EndGroup();
    d.Group(" Tlo&ušťka  ");
    d.Edit(IDC_ZELVOR_EDIT_TLOUSTKA, ES_LEFT | ES_READONLY).Width(6);
    d.Spin(IDC_ZELVOR_SPIN_TLOUSTKA, UDS_ARROWKEYS).Same();
    d.Slider(IDC_ZELVOR_SLIDER_TLOUSTKA, TBS_HORZ | TBS_AUTOTICKS).Same().Width(20);
    d.EndGroup();
    d.Group("  &Vzorek  ");
    d.EndGroup();
    d.Group("  &Prodleva [ms]  ", IDC_ZELVOR_GRP_PRODLEVA);
    d.Edit(IDC_ZELVOR_EDIT_PRODLEVA, ES_LEFT | ES_NUMBER).Width(8);
    d.Spin(IDC_ZELVOR_SPIN_PRODLEVA, UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS).Same();
    d.EndGroup();
    d.Group("  Op&akování [ms]  ", IDC_ZELVOR_GRP_OPAKOVANI).Same();
    d.Edit(IDC_ZELVOR_EDIT_OPAKOVANI, ES_LEFT | ES_NUMBER).Width(8);
    d.Spin(IDC_ZELVOR_SPIN_OPAKOVANI, UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS).Same();
    d.EndGroup();
    d.EndGroup();
    AfxRegisterDialog(d);
}

void RegistrujProstredky()
{
    static std::once_flag jednou;
    std::call_once(jednou, [] {
        // The XPM texts stay for the life of the process: the registry of
        // images keeps pointers into them.
        static std::vector<std::vector<std::string>> texty;
        static std::vector<std::vector<const char*>> ukazatele;
        texty.reserve(std::size(kObrazky));
        ukazatele.reserve(std::size(kObrazky));
        for (const Obrazek& o : kObrazky) {
            texty.push_back(KresliObrazek(o));
            std::vector<const char*> u;
            for (const std::string& r : texty.back())
                u.push_back(r.c_str());
            ukazatele.push_back(u);
            AfxRegisterIcon(o.id, ukazatele.back().data());
        }
        RegistrujDialog();
    });
}

// Kinds in the dialog: button, radio, the ProgID that enables them.
struct DruhDialogu {
    int nCAD, tlacitko, radio;
};
const DruhDialogu kDruhy[] = {
    {CAD_ZADNY, 21009, 21063},  {CAD_ACAD14, 21010, 21064}, {CAD_ACADLT, 21011, 21065},
    {CAD_ACAD15, 21012, 21066}, {CAD_ACAD02, 21013, 21067}, {CAD_ACAD04, 21014, 21068},
    {CAD_ACAD05, 21015, 21069}, {CAD_ACAD06, 21016, 21070}, {CAD_ICAD22, 21017, 21071},
    {CAD_ICAD30, 21018, 21072}, {CAD_TCAD80, 21019, 21073},
};

const DruhDialogu* NajdiDruh(int nCAD)
{
    for (const DruhDialogu& d : kDruhy)
        if (d.nCAD == nCAD)
            return &d;
    return nullptr;
}

}  // namespace

HICON IkonaZelvoru(UINT id, int size)
{
    RegistrujProstredky();
    static std::map<std::pair<UINT, int>, HICON> ikony;
    static std::mutex zamek;
    std::lock_guard<std::mutex> g(zamek);
    HICON& h = ikony[{id, size}];
    if (h == nullptr)
        h = AfxLoadIcon(id, size, size);
    return h;
}

// ---- CZelvorDlg -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CZelvorDlg, CDialog)
    ON_BN_CLICKED(21009, OnCadZadny)
    ON_BN_CLICKED(21010, OnAcad14)
    ON_BN_CLICKED(21011, OnAcadLT)
    ON_BN_CLICKED(21012, OnAcad15)
    ON_BN_CLICKED(21013, OnAcad02)
    ON_BN_CLICKED(21014, OnAcad04)
    ON_BN_CLICKED(21015, OnAcad05)
    ON_BN_CLICKED(21016, OnAcad06)
    ON_BN_CLICKED(21017, OnIcad22)
    ON_BN_CLICKED(21018, OnIcad30)
    ON_BN_CLICKED(21019, OnTcad80)
    ON_BN_CLICKED(21063, OnRadioZadny)
    ON_BN_CLICKED(21064, OnRadioAcad14)
    ON_BN_CLICKED(21065, OnRadioAcadLT)
    ON_BN_CLICKED(21066, OnRadioAcad15)
    ON_BN_CLICKED(21067, OnRadioAcad02)
    ON_BN_CLICKED(21068, OnRadioAcad04)
    ON_BN_CLICKED(21069, OnRadioAcad05)
    ON_BN_CLICKED(21070, OnRadioAcad06)
    ON_BN_CLICKED(21071, OnRadioIcad22)
    ON_BN_CLICKED(21072, OnRadioIcad30)
    ON_BN_CLICKED(21073, OnRadioTcad80)
    ON_WM_PAINT()
    ON_WM_HSCROLL()
    ON_NOTIFY(UDN_DELTAPOS, IDC_ZELVOR_SPIN_RED, OnDeltaposSpinRed)
    ON_NOTIFY(UDN_DELTAPOS, IDC_ZELVOR_SPIN_GREEN, OnDeltaposSpinGreen)
    ON_NOTIFY(UDN_DELTAPOS, IDC_ZELVOR_SPIN_BLUE, OnDeltaposSpinBlue)
    ON_NOTIFY(UDN_DELTAPOS, IDC_ZELVOR_SPIN_TLOUSTKA, OnDeltaposSpinTloustkaCary)
END_MESSAGE_MAP()

CZelvorDlg::CZelvorDlg(CWnd* pParent) : CDialog(IDD_ZELVOR, pParent)
{
    RegistrujProstredky();
    m_hModul = AfxGetInstanceHandle();
}

CZelvorDlg::~CZelvorDlg() = default;

void CZelvorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 21016, m_btnAcad06);
    DDX_Control(pDX, IDC_ZELVOR_VZOREK, m_stcVzorek);
    DDX_Control(pDX, IDC_ZELVOR_SPIN_TLOUSTKA, m_spinTloustka);
    DDX_Control(pDX, IDC_ZELVOR_SLIDER_TLOUSTKA, m_sldTloustka);
    DDX_Control(pDX, IDC_ZELVOR_EDIT_TLOUSTKA, m_edtTloustka);
    DDX_Control(pDX, IDC_ZELVOR_EDIT_PRODLEVA, m_edtProdleva);
    DDX_Control(pDX, IDC_ZELVOR_EDIT_OPAKOVANI, m_edtOpakovani);
    DDX_Control(pDX, IDC_ZELVOR_SPIN_PRODLEVA, m_spinProdleva);
    DDX_Control(pDX, IDC_ZELVOR_SPIN_OPAKOVANI, m_spinOpakovani);
    DDX_Control(pDX, IDC_ZELVOR_GRP_OPAKOVANI, m_grpOpakovani);
    DDX_Control(pDX, IDC_ZELVOR_GRP_PRODLEVA, m_grpProdleva);
    DDX_Control(pDX, IDC_ZELVOR_SPIN_RED, m_spinRed);
    DDX_Control(pDX, IDC_ZELVOR_SPIN_GREEN, m_spinGreen);
    DDX_Control(pDX, IDC_ZELVOR_SPIN_BLUE, m_spinBlue);
    DDX_Control(pDX, IDC_ZELVOR_SLIDER_RED, m_sldRed);
    DDX_Control(pDX, IDC_ZELVOR_SLIDER_GREEN, m_sldGreen);
    DDX_Control(pDX, IDC_ZELVOR_SLIDER_BLUE, m_sldBlue);
    DDX_Control(pDX, 21019, m_btnTcad80);
    DDX_Control(pDX, 21018, m_btnIcad30);
    DDX_Control(pDX, 21017, m_btnIcad22);
    DDX_Control(pDX, 21015, m_btnAcad05);
    DDX_Control(pDX, 21014, m_btnAcad04);
    DDX_Control(pDX, 21013, m_btnAcad02);
    DDX_Control(pDX, 21012, m_btnAcad15);
    DDX_Control(pDX, 21011, m_btnAcadLT);
    DDX_Control(pDX, 21010, m_btnAcad14);
    DDX_Control(pDX, 21009, m_btnZadny);
}

HICON CZelvorDlg::NainstalovanyTCAD(int velikost)
{
    const UINT id = DetekujTurboCAD(&m_strVerzeTCAD);
    return id ? IkonaZelvoru(id, 16 * velikost) : nullptr;
}

HICON CZelvorDlg::NyniAktivovaneLT(int velikost)
{
    const UINT id = DetekujAutoCADLT();
    return id ? IkonaZelvoru(id, 16 * velikost) : nullptr;
}

void CZelvorDlg::DosadIkonu()
{
    HINSTANCE puvodni = AfxGetResourceHandle();
    AfxSetResourceHandle(m_hModul);
    if (m_nCAD == CAD_ACADLT)
        m_hIkona = NyniAktivovaneLT(1);
    else if (m_nCAD == CAD_TCAD80)
        m_hIkona = NainstalovanyTCAD(1);
    else
        m_hIkona = IkonaZelvoru(IkonaDruhu(m_nCAD), 16);
    AfxSetResourceHandle(puvodni);
}

BOOL CZelvorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hPuvodniProstredky = AfxGetResourceHandle();
    AfxSetResourceHandle(m_hModul);
    SetIcon(IkonaZelvoru(IDI_ZELVOR_DIALOG, 16), FALSE);

    for (const DruhDialogu& d : kDruhy) {
        CButton* b = static_cast<CButton*>(GetDlgItem(d.tlacitko));
        if (b == nullptr)
            continue;
        if (d.nCAD == CAD_ACADLT) {
            HICON h = NyniAktivovaneLT(2);
            if (h == nullptr) {
                GetDlgItem(21011)->EnableWindow(FALSE);
                GetDlgItem(21065)->EnableWindow(FALSE);
                if (m_nCAD == CAD_ACADLT)
                    m_nCAD = CAD_ZADNY;
            } else {
                b->SetIcon(h);
            }
        } else if (d.nCAD == CAD_TCAD80) {
            if (HICON h = NainstalovanyTCAD(2))
                b->SetIcon(h);
        } else {
            b->SetIcon(IkonaZelvoru(IkonaDruhu(d.nCAD), 32));
        }
    }

    for (CSliderCtrl* s : {&m_sldRed, &m_sldGreen, &m_sldBlue, &m_sldTloustka}) {
        s->SetTic(85);
        s->SetTicFreq(10);
        s->SetLineSize(10);
        s->SetPageSize(s == &m_sldTloustka ? 200 : 51);
    }
    m_sldRed.SetRange(0, 255);
    m_sldGreen.SetRange(0, 255);
    m_sldBlue.SetRange(0, 255);
    m_sldTloustka.SetRange(0, 2000);
    m_spinRed.SetRange(0, 255);
    m_spinGreen.SetRange(0, 255);
    m_spinBlue.SetRange(0, 255);
    m_spinTloustka.SetRange(0, 2000);
    m_spinTloustka.SetPos(static_cast<int>(m_dTloustkaCary * 1000));
    m_sldRed.SetPos(m_nRed);
    m_sldGreen.SetPos(m_nGreen);
    m_sldBlue.SetPos(m_nBlue);
    m_sldTloustka.SetPos(static_cast<int>(m_dTloustkaCary * 1000));

    ZobrazNastavenouTloustkuCary();

    UrciObdelnikVzorku();

    UpDateRGBValuesFromSlider();
    UpDateRGBValuesFromSpin();

    // Delays and repeats are given in milliseconds, far beyond 16 bits.
    m_spinProdleva.SetRange32(1, 300000);
    m_spinOpakovani.SetRange32(1, 300000);
    m_spinProdleva.SetPos32(m_nProdleva);
    m_spinOpakovani.SetPos32(m_nOpakovani);

    ZvolDruh(NajdiDruh(m_nCAD) ? m_nCAD : CAD_ZADNY, false);
    ZobrazNainstalovaniVsechCADu();
    return FALSE;
}

BOOL CZelvorDlg::DestroyWindow()
{
    if (m_hPuvodniProstredky) {
        AfxSetResourceHandle(m_hPuvodniProstredky);
        m_hPuvodniProstredky = nullptr;
    }
    return CDialog::DestroyWindow();
}

void CZelvorDlg::ZvolDruh(int nCAD, bool zRadia)
{
    const DruhDialogu* d = NajdiDruh(nCAD);
    if (d == nullptr)
        return;
    m_nCAD = nCAD;
    if (nCAD == CAD_ACADLT)
        m_hIkona = NyniAktivovaneLT(2);
    else if (nCAD == CAD_TCAD80)
        m_hIkona = NainstalovanyTCAD(1);
    else
        m_hIkona = IkonaZelvoru(IkonaDruhu(nCAD), 16);
    CheckRadioButton(IDC_ZELVOR_RADIO_ZADNY, IDC_ZELVOR_RADIO_TCAD80, d->radio);
    EnableExpandedControls(nCAD != CAD_ZADNY);
    if (nCAD != CAD_ZADNY)
        ZobrazitVolbyLT(nCAD == CAD_ACADLT);
    SetDefID(d->tlacitko);
    if (zRadia)
        if (CWnd* b = GetDlgItem(d->tlacitko))
            b->SetFocus();
}

void CZelvorDlg::OnCadZadny() { ZvolDruh(CAD_ZADNY, false); }
void CZelvorDlg::OnAcad14() { ZvolDruh(CAD_ACAD14, false); }
void CZelvorDlg::OnAcadLT() { ZvolDruh(CAD_ACADLT, false); }
void CZelvorDlg::OnAcad15() { ZvolDruh(CAD_ACAD15, false); }
void CZelvorDlg::OnAcad02() { ZvolDruh(CAD_ACAD02, false); }
void CZelvorDlg::OnAcad04() { ZvolDruh(CAD_ACAD04, false); }
void CZelvorDlg::OnAcad05() { ZvolDruh(CAD_ACAD05, false); }
void CZelvorDlg::OnAcad06() { ZvolDruh(CAD_ACAD06, false); }
void CZelvorDlg::OnIcad22() { ZvolDruh(CAD_ICAD22, false); }
void CZelvorDlg::OnIcad30() { ZvolDruh(CAD_ICAD30, false); }
void CZelvorDlg::OnTcad80() { ZvolDruh(CAD_TCAD80, false); }
void CZelvorDlg::OnRadioZadny() { ZvolDruh(CAD_ZADNY, true); }
void CZelvorDlg::OnRadioAcad14() { ZvolDruh(CAD_ACAD14, true); }
void CZelvorDlg::OnRadioAcadLT() { ZvolDruh(CAD_ACADLT, true); }
void CZelvorDlg::OnRadioAcad15() { ZvolDruh(CAD_ACAD15, true); }
void CZelvorDlg::OnRadioAcad02() { ZvolDruh(CAD_ACAD02, true); }
void CZelvorDlg::OnRadioAcad04() { ZvolDruh(CAD_ACAD04, true); }
void CZelvorDlg::OnRadioAcad05() { ZvolDruh(CAD_ACAD05, true); }
void CZelvorDlg::OnRadioAcad06() { ZvolDruh(CAD_ACAD06, true); }
void CZelvorDlg::OnRadioIcad22() { ZvolDruh(CAD_ICAD22, true); }
void CZelvorDlg::OnRadioIcad30() { ZvolDruh(CAD_ICAD30, true); }
void CZelvorDlg::OnRadioTcad80() { ZvolDruh(CAD_TCAD80, true); }

void CZelvorDlg::ZobrazNainstalovani(LPCTSTR progId, int idTlacitka, int idRadia)
{
    const BOOL ano = JeZaregistrovano(progId);
    if (CWnd* b = GetDlgItem(idTlacitka))
        b->EnableWindow(ano);
    if (CWnd* r = GetDlgItem(idRadia))
        r->EnableWindow(ano);
}

void CZelvorDlg::ZobrazNainstalovaniVsechCADu()
{
    ZobrazNainstalovani("AutoCAD.Application.14", 21010, 21064);
    ZobrazNainstalovani("AutoCAD.Application.15", 21012, 21066);
    ZobrazNainstalovani("AutoCAD.Application.15", 21013, 21067);
    ZobrazNainstalovani("AutoCAD.Application.16", 21014, 21068);
    ZobrazNainstalovani("AutoCAD.Application.16.1", 21015, 21069);
    ZobrazNainstalovani("AutoCAD.Application.16.2", 21016, 21070);
    ZobrazNainstalovani("Icad.Application.1", 21017, 21071);
    ZobrazNainstalovani("Icad.Application.1", 21018, 21072);
    ZobrazNainstalovani("TurboCAD.Application.4", 21019, 21073);
}

int CZelvorDlg::UrciPripustnouHodnotu(int t) const
{
    return ::UrciPripustnouHodnotu(m_nCAD, t);
}

void CZelvorDlg::ZobrazNastavenouTloustkuCary()
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", m_dTloustkaCary);
    SetDlgItemText(IDC_ZELVOR_EDIT_TLOUSTKA, text);
}

void CZelvorDlg::ZobrazitVolbyLT(int zobrazit)
{
    for (int id : {IDC_ZELVOR_GRP_PRODLEVA, IDC_ZELVOR_GRP_OPAKOVANI})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(zobrazit);
    for (int id : {IDC_ZELVOR_EDIT_PRODLEVA, IDC_ZELVOR_SPIN_PRODLEVA, IDC_ZELVOR_EDIT_OPAKOVANI,
                   IDC_ZELVOR_SPIN_OPAKOVANI})
        if (CWnd* w = GetDlgItem(id)) {
            w->EnableWindow(zobrazit);
            w->ShowWindow(zobrazit ? SW_SHOW : SW_HIDE);
        }
}

void CZelvorDlg::EnableExpandedControls(int povolit)
{
    CWnd* ok = GetDlgItem(IDOK);
    for (CWnd* w = ok ? ok->GetWindow(GW_HWNDNEXT) : nullptr; w; w = w->GetWindow(GW_HWNDNEXT))
        w->EnableWindow(povolit);
}

UINT CZelvorDlg::OpravHodnotu(NMUPDOWN* pNMUpDown) const
{
    return ::OpravHodnotu(pNMUpDown->iPos, pNMUpDown->iDelta);
}

void CZelvorDlg::UpDateRGBValuesFromSlider()
{
    m_spinRed.SetPos(m_sldRed.GetPos());
    m_spinGreen.SetPos(m_sldGreen.GetPos());
    m_spinBlue.SetPos(m_sldBlue.GetPos());
}

void CZelvorDlg::UpDateRGBValuesFromSpin()
{
    UrciObdelnikVzorku();
    m_clrVzorek = GetColor();
    InvalidateRect(&m_rectVzorek, FALSE);
    UpdateWindow();
}

COLORREF CZelvorDlg::GetColor() const
{
    return RGB(m_nRed, m_nGreen, m_nBlue);
}

void CZelvorDlg::SetColor(COLORREF& barva)
{
    // The background of the dialog's painting: the system's face colour.
    barva = RGB(0xF0, 0xF0, 0xF0);
}

void CZelvorDlg::Entry()
{
}

// The sample is painted inside its frame wherever the frame is now: the
// dialog's layout may still move it after OnInitDialog.
void CZelvorDlg::UrciObdelnikVzorku()
{
    CRect r;
    m_stcVzorek.GetWindowRect(&r);
    ScreenToClient(&r);
    const LONG okraj = (r.right - r.left) / 22;
    m_rectVzorek = {r.left + okraj, r.top + okraj, r.right - okraj, r.bottom - okraj};
}

void CZelvorDlg::OnPaint()
{
    UrciObdelnikVzorku();
    m_nRed = m_sldRed.GetPos();
    m_nGreen = m_sldGreen.GetPos();
    m_nBlue = m_sldBlue.GetPos();
    m_clrVzorek = GetColor();
    {
        CPaintDC dc(this);
        dc.FillSolidRect(&m_rectVzorek, m_clrVzorek);
    }
    UpDateRGBValuesFromSlider();
}

void CZelvorDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CWnd* w = reinterpret_cast<CWnd*>(pScrollBar);
    const int id = w ? w->GetDlgCtrlID() : 0;
    if (id == IDC_ZELVOR_SLIDER_TLOUSTKA) {
        const int t = UrciPripustnouHodnotu(m_sldTloustka.GetPos());
        m_dTloustkaCary = t * 0.001;
        m_spinTloustka.SetPos(t);
        ZobrazNastavenouTloustkuCary();
    } else if (id == IDC_ZELVOR_SLIDER_RED || id == IDC_ZELVOR_SLIDER_GREEN ||
               id == IDC_ZELVOR_SLIDER_BLUE) {
        if (id == IDC_ZELVOR_SLIDER_RED)
            m_nRed = m_sldRed.GetPos();
        else if (id == IDC_ZELVOR_SLIDER_GREEN)
            m_nGreen = m_sldGreen.GetPos();
        else
            m_nBlue = m_sldBlue.GetPos();
        UpDateRGBValuesFromSlider();
        UpDateRGBValuesFromSpin();
    }
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CZelvorDlg::ZmenaBarvy(int& slozka, CSliderCtrl& slider, NMHDR* pNMHDR, LRESULT* pResult)
{
    slozka = static_cast<int>(OpravHodnotu(reinterpret_cast<NMUPDOWN*>(pNMHDR)));
    slider.SetPos(slozka);
    UpDateRGBValuesFromSpin();
    *pResult = 0;
}

void CZelvorDlg::OnDeltaposSpinRed(NMHDR* pNMHDR, LRESULT* pResult)
{
    ZmenaBarvy(m_nRed, m_sldRed, pNMHDR, pResult);
}

void CZelvorDlg::OnDeltaposSpinGreen(NMHDR* pNMHDR, LRESULT* pResult)
{
    ZmenaBarvy(m_nGreen, m_sldGreen, pNMHDR, pResult);
}

void CZelvorDlg::OnDeltaposSpinBlue(NMHDR* pNMHDR, LRESULT* pResult)
{
    ZmenaBarvy(m_nBlue, m_sldBlue, pNMHDR, pResult);
}

void CZelvorDlg::OnDeltaposSpinTloustkaCary(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMUPDOWN* u = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    long v = long(u->iPos) + long(u->iDelta);
    v = v < 0 ? 0 : v > 2000 ? 2000 : v;
    NastavTloustku(UrciPripustnouHodnotu(int(v)));
    *pResult = 0;
}

void CZelvorDlg::NastavTloustku(int t)
{
    m_dTloustkaCary = t * 0.001;
    ZobrazNastavenouTloustkuCary();
    m_sldTloustka.SetPos(t);
}

void CZelvorDlg::OnOK()
{
    if (m_nCAD == CAD_ACADLT) {
        m_nOpakovani = m_spinOpakovani.GetPos32();
        m_nProdleva = m_spinProdleva.GetPos32();
    }
    CDialog::OnOK();
}
