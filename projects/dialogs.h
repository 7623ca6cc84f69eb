// The dialogs of a job, a project and a document, the row picker, the
// settings dialog and the About box.
#pragma once

#include "platform/ui/afxwin.h"
#include "tables/editcore/picker_list.h"

// How a dialog starts: 1 new, 2 filled from the values in memory, 11 new
// text report, 12 new budget.
enum { REZIM_NOVY = 1, REZIM_VYPLNENY = 2, REZIM_ZPRAVA = 11, REZIM_ROZPOCET = 12 };
extern int RezimDialogu;

class CAkceDlg : public CDialog {
public:
    CAkceDlg();
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnVybrat();
protected:
    DECLARE_MESSAGE_MAP()
};

class CProjektDlg : public CDialog {
public:
    CProjektDlg();
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnCloseupDruh();
protected:
    DECLARE_MESSAGE_MAP()
};

class CDokumentDlg : public CDialog {
public:
    CDokumentDlg();
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnCloseupDruh();
protected:
    DECLARE_MESSAGE_MAP()
};

// Every row of the table at m_strCesta; OK leaves the picked row's texts in
// the values of slot A, whose header is that of the table.
class CVyberRadkuDlg : public CDialog {
public:
    CVyberRadkuDlg();
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDblclkSeznam(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    CString m_strCesta;
    CPickerListCtrl m_seznam;
protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
private:
    CRect m_okraje;  // the list's distances from the client area's edges
};

class CNastaveniSystemuDlg : public CDialog {
public:
    CNastaveniSystemuDlg();
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAcad();
    afx_msg void OnIcad();
    afx_msg void OnProchazetProgram(UINT nID);
    afx_msg void OnProchazetSlozku(UINT nID);
protected:
    DECLARE_MESSAGE_MAP()
};

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    BOOL OnInitDialog() override;
};

// Registers the templates of these dialogs.
void RegistrujDialogyDomitek();
