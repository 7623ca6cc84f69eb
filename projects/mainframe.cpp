#include "projects/mainframe.h"

#include <chrono>
#include <thread>

#include "platform/ui/help.h"

#ifndef WM_NCLBUTTONDOWN
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCMBUTTONDOWN 0x00A7
#endif
#include "projects/app.h"
#include "projects/resource.h"
#include "projects/settings.h"

// ---- splash

BOOL CSplashWnd::c_bShowSplashWnd = TRUE;
CSplashWnd* CSplashWnd::c_pSplashWnd = nullptr;

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashWnd::~CSplashWnd()
{
    if (c_pSplashWnd == this)
        c_pSplashWnd = nullptr;
}

void CSplashWnd::EnableSplash(BOOL bEnable)
{
    c_bShowSplashWnd = bEnable;
}

void CSplashWnd::ShowSplashScreen(CWnd* pParent)
{
    if (!c_bShowSplashWnd || c_pSplashWnd != nullptr)
        return;
    auto* uvod = new CSplashWnd;
    if (!uvod->Create(pParent)) {
        delete uvod;
        return;
    }
    c_pSplashWnd = uvod;
    uvod->UpdateWindow();
}

BOOL CSplashWnd::PreTranslateAppMessage(MSG* pMsg)
{
    if (c_pSplashWnd == nullptr)
        return FALSE;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        c_pSplashWnd->HideSplashScreen();
        return TRUE;
    default:
        return FALSE;
    }
}

void CSplashWnd::HideSplashScreen()
{
    CWnd* hlavni = AfxGetMainWnd();
    DestroyWindow();
    if (hlavni && hlavni->m_hWnd)
        hlavni->UpdateWindow();
}

BOOL CSplashWnd::Create(CWnd* pParent)
{
    if (!m_bitmap.LoadBitmap(IDB_SPLASH))
        return FALSE;
    BITMAP bm{};
    m_bitmap.GetBitmap(&bm);
    if (bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return FALSE;
    return CreateEx(0, "AfxWnd", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, bm.bmWidth, bm.bmHeight,
                    pParent ? pParent->m_hWnd : nullptr, 0);
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CenterWindow();
    BITMAP bm{};
    m_bitmap.GetBitmap(&bm);
    if (m_obraz.Create("", WS_CHILD | WS_VISIBLE | SS_BITMAP, CRect(0, 0, bm.bmWidth, bm.bmHeight), this))
        m_obraz.SetBitmap(m_bitmap);
    SetTimer(1, 2000, nullptr);
    return 0;
}

void CSplashWnd::OnPaint()
{
    Default();
}

void CSplashWnd::OnTimer(UINT_PTR)
{
    HideSplashScreen();
}

void CSplashWnd::PostNcDestroy()
{
    delete this;
}

// ---- frame

int CMainFrame::s_nCekaniUvodu = 2000;

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_HELP_FINDER, OnHelp)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_CONTEXT_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

const UINT INDIKATORY[] = {ID_SEPARATOR, ID_INDICATOR_VYROBCE, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                           ID_INDICATOR_SCRL};

}  // namespace

CMainFrame::CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(INDIKATORY, sizeof(INDIKATORY) / sizeof(INDIKATORY[0])))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    CSplashWnd::ShowSplashScreen(this);
    if (CSplashWnd::Current() && s_nCekaniUvodu > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(s_nCekaniUvodu));
    m_strTitle.Format("%s [%s]", "DomitekMirto", (LPCTSTR)Nastaveni.JazykovaVerze);
    return 0;
}

void CMainFrame::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    HtmlHelp(m_hWnd, theApp.m_pszHelpFilePath, HH_HELP_CONTEXT, nCmd == HELP_CONTEXT ? dwData : 0);
}
