// The budget editor's windows: the application, the main frame, the budget
// document over the editor core, the database window and the small dialogs
// the budget commands open.
#pragma once

#include "platform/ui/afxwin.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/dialog.h"
#include "platform/ui/docview.h"
#include "platform/ui/frame.h"
#include "platform/ui/listctrl.h"
#include "tables/budget/budget.h"
#include "tables/editcore/picker.h"
#include "tables/editcore/sorndoc.h"

namespace zavo {

enum : UINT {
  IDR_ZAVO = 128,
  IDD_ABOUT = 100,
  IDD_NABIDKA = 138,
  IDD_VYBER = 144,
  IDD_PARAMETRY = 146,
  IDD_ATYPICKA = 154,
  IDR_NABIDKA_MENU = 155,
  IDR_NABIDKA_ACCEL = 156,
  IDD_CISLO_VETY = 157,
  IDD_ZAKLADNI = 159,
  IDD_HODNOTA = 160,
  // The database window's tree images, ten from this number.
  IDI_TREE_FIRST = 300,
  ID_DATABASE_WINDOW = 32811,
  ID_FIND_RECORD = 32813,
  ID_EDIT_DATABASE = 32829,
  ID_DATABASE_MAINTENANCE = 32827,
  ID_BASIC_SETTINGS = 32832,
  ID_BUDGET_HEADER = 32821,
  ID_PRINT_PAGE = 32804,
  ID_INSERT_FILE = 32814,
  ID_REPORT = 32831,
  ID_TEXT_EXPORT = 32833,
  IDC_TREE = 1014,
  IDC_PICKER_LIST = 102,
  IDC_ABOUT_1 = 1239,
  IDC_ABOUT_2 = 1240,
};

void RegisterZavoResources();
// The toolbar's strip and the tree's images.
void RegisterZavoImages();

class CNabidkaSystemuDlg;

// ---------------------------------------------------------------- application

class CZavoApp : public CWinApp {
 public:
  CZavoApp();
  BOOL InitInstance() override;
  int ExitInstance() override;
  CString m_strJazyk, m_strTitul, m_strVerze;
  bool m_started = false;
  CNabidkaSystemuDlg* m_database = nullptr;

 protected:
  afx_msg void OnAppAbout();
  DECLARE_MESSAGE_MAP()
};

CZavoApp& App();

// ---------------------------------------------------------------- frame

class CMainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)
 public:
  CMainFrame();
  ~CMainFrame() override;
  CToolBar m_wndToolBar;
  CStatusBar m_wndStatusBar;
  // F3: the database window shown or hidden, its menu item checked with it.
  void ToggleDatabaseWindow();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDatabaseMaintenance();
  afx_msg void OnDatabaseWindow();
  afx_msg void OnUpdateDatabaseWindow(CCmdUI* pCmdUI);
  afx_msg void OnBasicSettings();
  afx_msg void OnBudgetHeader();
  afx_msg void OnReport();
  afx_msg void OnUpdateTableLoaded(CCmdUI* pCmdUI);
  afx_msg void OnUpdateBlock(CCmdUI* pCmdUI);
  afx_msg void OnUpdateNever(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()
};

CMainFrame* MainFrame();
// The database window went away without F3: its menu item loses the mark.
void DatabaseWindowHidden();

// ---------------------------------------------------------------- document

class CZavoDoc : public editcore::CSornDoc {
  DECLARE_DYNCREATE(CZavoDoc)
 public:
  CZavoDoc();
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
  BOOL CanCloseFrame(CFrameWnd* pFrame) override;
  void SetTitle(LPCTSTR lpszTitle) override;
  // Save: Save As while the budget has no name of its own.
  bool SaveBudget();
  bool SaveBudgetAs();
  // The font of a budget cell: bold for the name of a heading row.
  CFont* CellFont(int row, int col);

 protected:
  afx_msg void OnFileSave() { SaveBudget(); }
  afx_msg void OnFileSaveAsBudget() { SaveBudgetAs(); }
  afx_msg void OnFileOpenBudget();
  afx_msg void OnDatabaseWindow();
  // Commands whose dialogs this program does not have yet: shown disabled.
  afx_msg void OnUnify();
  afx_msg void OnInsertFile();
  afx_msg void OnInsertFileRecalculated();
  afx_msg void OnUpdatePrices();
  afx_msg void OnSetParameters();
  afx_msg void OnChangeParameters();
  afx_msg void OnChangeHourlyProductivity();
  afx_msg void OnChangeCoefficient();
  afx_msg void OnTextExport();
  afx_msg void OnAssemblyPercent();
  afx_msg void OnPrintPage();
  afx_msg void OnUpdateReportExists(CCmdUI* pCmdUI);
  afx_msg void OnNotHere() {}
  afx_msg void OnNotHere(UINT) {}
  afx_msg void OnUpdateNotHere(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()

 private:
  CFont m_normal, m_bold;
};

// The document of the running program, when a budget window exists.
CZavoDoc* Document();

// ---------------------------------------------------------------- small dialogs

class CZakladniNastaveniDlg : public CDialog {
 public:
  CZakladniNastaveniDlg() : CDialog(IDD_ZAKLADNI) {}

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnBrowseEditor();
  afx_msg void OnBrowseBudgets();
  afx_msg void OnBrowseData();
  DECLARE_MESSAGE_MAP()
};

class CAtypickaPolozkaDlg : public CDialog {
 public:
  CAtypickaPolozkaDlg() : CDialog(IDD_ATYPICKA) {}
  CString m_nazev, m_cena, m_pocet, m_montaz, m_mj;

 protected:
  void OnOK() override;
};

class CHodnotaDlg : public CDialog {
 public:
  CHodnotaDlg() : CDialog(IDD_HODNOTA) {}

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};

class CCisloVetyDlg : public CDialog {
 public:
  CCisloVetyDlg() : CDialog(IDD_CISLO_VETY) {}

 protected:
  void OnOK() override;
};

class CParametryPolozkyDlg : public CDialog {
 public:
  CParametryPolozkyDlg() : CDialog(IDD_PARAMETRY) {}

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};

class CZavoAboutDlg : public CDialog {
 public:
  CZavoAboutDlg() : CDialog(IDD_ABOUT) {}

 protected:
  BOOL OnInitDialog() override;
};

// Texts the value and record-number dialogs exchange with their callers.
extern CString ValueText, ValueCaption, ValuePrompt;

// ---------------------------------------------------------------- database window

class CNabidkaSystemuDlg : public CDialog {
 public:
  CNabidkaSystemuDlg() : CDialog(IDD_NABIDKA) {}
  ~CNabidkaSystemuDlg() override;
  CFindReplaceDialog* FindDialog() const { return m_find; }
  CTreeCtrl m_tree;
  CImageList m_images;
  CMenu m_menu;
  HTREEITEM m_sentences = nullptr, m_subtotals = nullptr, m_atypical = nullptr, m_priceLists = nullptr;
  CString m_searchText;
  CFindReplaceDialog* m_find = nullptr;

  // Choosing the selected entry (Enter, double-click).
  void OnOK() override;
  void OnCancel() override;
  // The searches over all price lists: true on a hit (the picker then ran).
  bool SearchText(const CString& text);
  bool SearchRecord(long number);
  // The path of a price-list entry's table ("" when the entry names none).
  static CString TablePathOf(const CString& itemText);
  // Runs the picker on a price list; preselect is 1-based (0: none).
  virtual void RunPicker(const CString& path, int n, const CString& title, int preselect);
  // The table the last search found, and its row (for the picker and the tests).
  CString m_hitPath;
  int m_hitRow = 0;

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void BuildTree();
  void ClearPending();
  void AfterChoice();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnFindText();
  afx_msg LRESULT OnFindRequest(WPARAM, LPARAM lParam);
  afx_msg void OnFindRecord();
  afx_msg void OnEditDatabase();
  afx_msg void OnDblClkTree(NMHDR*, LRESULT* result);
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------- price-list picker

class CVyberZCenikuDlg : public CDialog {
 public:
  CVyberZCenikuDlg() : CDialog(IDD_VYBER) {}
  CString m_path, m_title;
  int m_n = 0;
  int m_preselect = 0;  // 1-based, 0: none
  int m_picks = 0;
  CPickerListCtrl& List() { return m_list; }
  void SelectRow(int row);
  // Bold for the name of a heading row (no unit), else the list's weight.
  CFont* CellFont(int row, int col);
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  bool LoadPriceList();
  void Close(int code);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnFindText();
  afx_msg void OnFindRecord();
  afx_msg void OnDblClkList(NMHDR*, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  CPickerListCtrl m_list;
  CFont m_normal, m_bold;
  bool m_loaded = false;
  CString m_searchText;
};

}  // namespace zavo
