// The frame of the project manager with its toolbar, status bar and splash window.
#pragma once

#include "platform/ui/afxwin.h"
#include "platform/ui/controls.h"

class CSplashWnd : public CWnd {
public:
    static void EnableSplash(BOOL bEnable);
    static void ShowSplashScreen(CWnd* pParent);
    // A key or mouse press while the splash is up closes it and is swallowed.
    static BOOL PreTranslateAppMessage(MSG* pMsg);
    static CSplashWnd* Current() { return c_pSplashWnd; }
    void HideSplashScreen();
    ~CSplashWnd() override;

protected:
    BOOL Create(CWnd* pParent);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    void PostNcDestroy() override;
    CBitmap m_bitmap;
    CStatic m_obraz;
    static BOOL c_bShowSplashWnd;
    static CSplashWnd* c_pSplashWnd;
    DECLARE_MESSAGE_MAP()
};

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void WinHelp(DWORD_PTR dwData, UINT nCmd = 0x0001) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    // The whole program waits this long after showing the splash (tests set 0).
    static int s_nCekaniUvodu;

protected:
    DECLARE_MESSAGE_MAP()
};
