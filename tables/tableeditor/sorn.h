// The table editor Sorn: one dBASE table in the editor core's grid, with
// the help file's hints, value menus and help tables, the record picker's
// commands and the table's print.
#pragma once

#include "platform/ui/afxwin.h"
#include "platform/ui/app.h"
#include "platform/ui/dialog.h"
#include "platform/ui/frame.h"
#include "tables/editcore/picker.h"
#include "tables/editcore/sorndoc.h"
#include "tables/tableeditor/helpfile.h"
#include "tables/tableeditor/print.h"

// The settings file of the table editor: one name in the user folder,
// whatever the program file is called, so that the project manager's keys
// reach it also when a language copy of the program runs.
inline constexpr const char* kSornIniFile = "Sorn.INI";
inline constexpr const char* kSornSection = "sorn";

class CSornApp : public CWinApp {
 public:
  CSornApp();
  BOOL InitInstance() override;
  int ExitInstance() override;

  // Settings of the section "sorn". "FileHelpTable" names the table the
  // help file describes (the project manager writes both for the table it
  // opens); another table gets no help. Without it the help file applies
  // to every table, as one set by hand does.
  CString m_strFileHelp, m_strFileHelpTable, m_strFileRef, m_strFileData;
  sorn::HelpData m_help;
  // Picker tables the commands remember.
  CString m_strByFile, m_strSubTable;
  bool m_bByFile = false, m_bSubTable = false;

  // Section "sorn" and the help file for the table about to be opened
  // (start, and tests).
  void ReadSettings(const CString& table = CString());
  void WriteMargins();

 protected:
  afx_msg void OnAppAbout();
  DECLARE_MESSAGE_MAP()
};

extern CSornApp theApp;

// The resources of the program: menu, keys, toolbar, icon, dialogs.
void RegisterSornResources();

class CMainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)
 public:
  CMainFrame();
  CStatusBar& StatusBar() { return m_wndStatusBar; }
  CToolBar& ToolBar() { return m_wndToolBar; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()
  CStatusBar m_wndStatusBar;
  CToolBar m_wndToolBar;
};

// The editor core's document with the commands of the table editor.
class CTableDoc : public editcore::CSornDoc {
  DECLARE_DYNCREATE(CTableDoc)
 public:
  CTableDoc();
  ~CTableDoc() override;
  static CTableDoc* Current();

  afx_msg void OnByFile();
  afx_msg void OnHelpMenu();
  afx_msg void OnHelpFile();
  afx_msg void OnFileData();
  afx_msg void OnPrintPage();

 protected:
  afx_msg void OnUpdateHelpMenu(CCmdUI* pCmdUI);
  afx_msg void OnUpdateHelpFile(CCmdUI* pCmdUI);
  afx_msg void OnUpdateFileData(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()
  void CopyPicked();
};

// The view under the grid, which also prints the table.
class CTableView : public editcore::CSornView {
  DECLARE_DYNCREATE(CTableView)
 public:
  CTableView();
  ~CTableView() override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CFont* m_pFont = nullptr;
  std::vector<bool> m_printed;
};

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
};

// The value menu of F4.
class CSelectFormListDlg : public CDialog {
 public:
  CSelectFormListDlg(const std::vector<CString>& entries, CWnd* parent = nullptr);
  CString m_strChosen;  // the first word of the entry taken, or empty

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnDoubleClick();
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<CString> m_entries;
};
