// The frame of the project manager with its toolbar, status bar and start-up picture.
#pragma once

#include "platform/ui/afxwin.h"
#include "platform/ui/controls.h"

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
