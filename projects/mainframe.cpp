/*
 * Builds the main window in OnCreate in a fixed order: base window, toolbar, status bar, docking,
 * splash, then title. A failure in one of the first three returns -1, which aborts the creation.
 * The three help commands share one handler, and WinHelp turns help requests into HTML Help calls.
 */
#include "projects/mainframe.h"

#include <chrono>
#include <thread>

#include "platform/ui/help.h"

#include "projects/app.h"
#include "projects/resource.h"
#include "projects/settings.h"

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

// The leading separator is the stretching pane for messages; the indicators after it have panes of
// fixed width.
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
    // Both the bar and the frame must allow docking before DockControlBar can place the toolbar.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    CSplashWnd::SetPicture(IDB_SPLASH, 2000);
    CSplashWnd::ShowSplashScreen(this);
    // Blocks the UI thread; a wait of 0, or no splash window, skips it.
    if (CSplashWnd::Current() && s_nCekaniUvodu > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(s_nCekaniUvodu));
    m_strTitle.Format("%s [%s]", "DomitekMirto", (LPCTSTR)Nastaveni.JazykovaVerze);
    return 0;
}

void CMainFrame::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    // Only a context request carries its number; other commands pass 0.
    HtmlHelp(m_hWnd, theApp.m_pszHelpFilePath, HH_HELP_CONTEXT, nCmd == HELP_CONTEXT ? dwData : 0);
}
