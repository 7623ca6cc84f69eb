// The project manager DomitekMirto: its application object.
#pragma once

#include "platform/ui/afxwin.h"

class CDomitekApp : public CWinApp {
public:
    CDomitekApp();
    BOOL InitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    int ExitInstance() override;

    afx_msg void OnAppAbout();
    afx_msg void OnNastaveniSystemu();
    afx_msg void OnFileNew();
    afx_msg void OnImportAkce();
    afx_msg void OnDatabaze();
    afx_msg void OnUpdateFileNew(CCmdUI* pCmdUI);

    CString m_strVerze = "3.6.x";
    CString m_strProgramFolder;

protected:
    DECLARE_MESSAGE_MAP()
};

extern CDomitekApp theApp;

// Registers the program's resources (menus, strings, dialogs, images).
void RegistrujZdrojeDomitek();
