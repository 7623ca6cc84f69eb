#include "cadlink/connect/zelvor.h"

#include "cadlink/connect/zelvordlg.h"
#include "cadlink/connect/zelvorjadro.h"

BEGIN_MESSAGE_MAP(CZelvor, CButton)
    ON_WM_RBUTTONDBLCLK()
END_MESSAGE_MAP()

CZelvor::CZelvor()
    : m_nCAD(CAD_ZADNY), m_hIkona(nullptr), m_dTloustkaCary(0.2),
      // Nothing in the suite sets the outline parameter; it starts defined.
      m_nParametrObrysu(0), m_clrBarva(RGB(255, 0, 255)), m_nProdleva(30000), m_nOpakovani(800)
{
    VyberKnihovnu();
}

CZelvor::~CZelvor() = default;

void CZelvor::VyberKnihovnu()
{
    // Only the file is chosen: plug-ins are loaded and freed by each request
    // itself, and a module someone else loaded is left to them.
    m_strKnihovna = KnihovnaCAD(m_nCAD);
    DejNaPozadi();
}

void CZelvor::DejNaPozadi()
{
    if (m_hWnd == nullptr)
        return;
    if (CWnd* okno = GetTopLevelParent())
        okno->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CZelvor::DejNaPopredi()
{
    if (m_hWnd == nullptr)
        return;
    CWnd* okno = GetTopLevelParent();
    if (okno == nullptr)
        return;
    okno->ShowWindow(okno->IsZoomed() ? SW_SHOWMAXIMIZED : SW_RESTORE);
    // To the front and active, but not topmost: the host is an ordinary
    // window again once the request is over.
    okno->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    okno->SetForegroundWindow();
}

CZelvorOkna CZelvor::Okna()
{
    return {nullptr, [this] { DejNaPopredi(); }};
}

long CZelvor::PoStiskuStart(CString text, int n)
{
    VyberKnihovnu();
    return CZelvorPozadavek(m_strKnihovna, Okna()).Start(text, n);
}

void CZelvor::PoStiskuKonec()
{
    VyberKnihovnu();
    CZelvorPozadavek(m_strKnihovna, Okna()).Konec();
}

long CZelvor::PoStiskuPosli(CString text, VARIANT& value)
{
    VyberKnihovnu();
    return CZelvorPozadavek(m_strKnihovna, Okna()).Posli(text, value);
}

VARIANT CZelvor::PoStiskuObrys(int n)
{
    VyberKnihovnu();
    return CZelvorPozadavek(m_strKnihovna, Okna()).Obrys(n, m_dTloustkaCary, m_nParametrObrysu, m_clrBarva);
}

VARIANT CZelvor::PoStiskuAtrib()
{
    VyberKnihovnu();
    return CZelvorPozadavek(m_strKnihovna, Okna()).Atrib();
}

VARIANT CZelvor::PoStiskuUtvor()
{
    VyberKnihovnu();
    return CZelvorPozadavek(m_strKnihovna, Okna()).Utvor();
}

long CZelvor::PoStiskuVyber()
{
    VyberKnihovnu();
    return CZelvorPozadavek(m_strKnihovna, Okna()).Vyber();
}

double CZelvor::PoStiskuVzdal()
{
    VyberKnihovnu();
    return CZelvorPozadavek(m_strKnihovna, Okna()).Vzdal();
}

VARIANT CZelvor::PoStiskuPoint()
{
    VyberKnihovnu();
    return CZelvorPozadavek(m_strKnihovna, Okna()).Point();
}

VARIANT CZelvor::PoStisku2Body()
{
    VyberKnihovnu();
    return CZelvorPozadavek(m_strKnihovna, Okna()).Body2();
}

VARIANT CZelvor::PoStiskuNacti(CString name)
{
    VyberKnihovnu();
    return CZelvorPozadavek(m_strKnihovna, Okna()).Nacti(name);
}

VARIANT CZelvor::PoStiskuNajdi(CString a, CString b)
{
    VyberKnihovnu();
    return CZelvorPozadavek(m_strKnihovna, Okna()).Najdi(a, b);
}

int CZelvor::DoModal()
{
    CZelvorDlg dlg;
    dlg.m_nCAD = m_nCAD;
    dlg.m_dTloustkaCary = m_dTloustkaCary;
    dlg.m_nRed = GetRValue(m_clrBarva);
    dlg.m_nGreen = GetGValue(m_clrBarva);
    dlg.m_nBlue = GetBValue(m_clrBarva);
    dlg.m_nProdleva = m_nProdleva;
    dlg.m_nOpakovani = m_nOpakovani;
    dlg.m_strVerzeTCAD = m_strVerzeTCAD;
    const int vysledek = static_cast<int>(dlg.DoModal());
    if (vysledek == IDOK) {
        m_nCAD = dlg.m_nCAD;
        m_dTloustkaCary = dlg.m_dTloustkaCary;
        m_clrBarva = RGB(dlg.m_nRed, dlg.m_nGreen, dlg.m_nBlue);
        m_nProdleva = dlg.m_nProdleva;
        m_nOpakovani = dlg.m_nOpakovani;
        m_hIkona = dlg.m_hIkona;
        m_strVerzeTCAD = dlg.m_strVerzeTCAD;
        // The plug-in file follows the kind at once: a host that takes it
        // back after the choice must not get the file of the kind before.
        m_strKnihovna = KnihovnaCAD(m_nCAD);
    }
    return vysledek;
}

HICON CZelvor::DosadIkonu()
{
    CZelvorDlg dlg;
    dlg.m_nCAD = m_nCAD;
    dlg.m_strVerzeTCAD = m_strVerzeTCAD;
    dlg.DosadIkonu();
    m_hIkona = dlg.m_hIkona;
    m_strVerzeTCAD = dlg.m_strVerzeTCAD;
    // The host calls this at start-up as well: the plug-in file is fixed
    // without sending its window to the back, as no request follows here.
    m_strKnihovna = KnihovnaCAD(m_nCAD);
    return m_hIkona;
}

void CZelvor::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    if (DoModal() == IDOK) {
        SetIcon(m_hIkona);
        Invalidate(TRUE);
    }
    CButton::OnRButtonDblClk(nFlags, point);
}

void CZelvor::Entry()
{
    CZelvorDlg dlg;
    dlg.Entry();
}
