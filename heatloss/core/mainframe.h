// The heat-loss program's frame: menu, toolbar, status bar, the commands of
// the Data menu and the toolbar, help, and the picture kept centred over its
// empty client area.
#pragma once

#include "platform/ui/afxwin.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    unsigned char m_bJenPrepocet = 0;
    CSplashWnd* m_pUvod = nullptr;
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Shown for the first time the frame has its size: the picture is centred again.
    void ActivateFrame(int nCmdShow = -1) override;
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

    // The command line that starts the table editor on a table of the data
    // folder; "" after a message when the settings cannot make one.
    static CString PrikazEditoruTabulek(UINT nIDTabulky);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnVypocet();
    afx_msg void OnTabulka(UINT nID);
    afx_msg void OnUpdateTabulka(CCmdUI* pCmdUI);
    afx_msg void OnVolbaCAD();

    // Handlers of the floor-heating design, the radiator design and the
    // energy label: their parts define them, and their commands stay
    // disabled until those parts are built into the program.
#ifdef HYKO_PODLAHOVKA
    // Also called as a function by the floor-heating design: 1 OK (or nothing asked), 2 Cancel.
    afx_msg int OnNastaveniPodlahovky();
    afx_msg void OnUpdateNastaveniPodlahovky(CCmdUI* pCmdUI);
    afx_msg void OnNavrhPodlahovky();
#endif
#ifdef HYKO_TELESA
    afx_msg void OnNavrhTeles();
    afx_msg void OnZmenenePodminky();
#endif
#ifdef HYKO_TLAK
    afx_msg void OnTlakovePomery();
#endif
#ifdef HYKO_STITEK
    afx_msg void OnEnergetickyStitek();
    afx_msg void OnUpdateEnergetickyStitek(CCmdUI* pCmdUI);
#endif

protected:
    DECLARE_MESSAGE_MAP()
};
