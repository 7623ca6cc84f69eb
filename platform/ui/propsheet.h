// Property sheets: a tab per page, each page a dialog of its own template.
//
// A page's window, and with it its OnInitDialog, is made the first time the
// page is shown; a page never shown is never created. Every change of page
// asks the page that goes (OnKillActive, which may refuse) and tells the page
// that comes (OnSetActive). OK ends the sheet after the active page agreed to
// go and every created page ran OnOK; Cancel runs OnCancel of every created
// page. A sheet runs modally (DoModal) or as a child window inside a dialog
// (Create with WS_CHILD); a page's GetParent() is the sheet.
#pragma once

#include <vector>

#include "platform/ui/dialog.h"

class CImageList;
class CPropertySheet;

// ---- the tab control
#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_PARAM 0x0008
#define TCN_SELCHANGE (-551)
#define TCN_SELCHANGING (-552)

struct TCITEM {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
typedef TCITEM TC_ITEM;

class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)
 public:
  int GetItemCount() const;
  int GetCurSel() const;
  int SetCurSel(int nItem);
  BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
  BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
  int InsertItem(int nItem, LPCTSTR lpszItem);
  int InsertItem(int nItem, TCITEM* pTabCtrlItem);
  BOOL DeleteItem(int nItem);
  CImageList* SetImageList(CImageList* pImageList);
  CImageList* GetImageList() const;
  // The image of tab nItem (-1: none), as the user sees it.
  int GetItemImage_(int nItem) const;
};

// ---- pages
#define PSP_DEFAULT 0x00000000
#define PSP_USETITLE 0x00000008
#define PSP_HASHELP 0x00000020

struct PROPSHEETPAGE {
  DWORD dwSize;
  DWORD dwFlags;
  UINT pszTemplate;
  LPCTSTR pszTitle;
  LPARAM lParam;
};

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
 public:
  CPropertyPage();
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
  ~CPropertyPage() override;
  void Construct(UINT nIDTemplate, UINT nIDCaption = 0);

  // TRUE lets the page become current (the default creates it when needed).
  virtual BOOL OnSetActive();
  // FALSE keeps the page current; the default validates the page's data.
  virtual BOOL OnKillActive();
  void OnOK() override;
  void OnCancel() override;
  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnQueryCancel();
  void SetModified(BOOL bChanged = TRUE);
  CPropertySheet* GetSheet_() const { return m_pSheet; }
  // The title shown on the page's tab.
  CString GetTitle_() const;

  PROPSHEETPAGE m_psp;
  CString m_strCaption;

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  friend class CPropertySheet;
  CPropertySheet* m_pSheet = nullptr;
  BOOL m_bModified = FALSE;
};

// ---- sheets
#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARD 0x00000020
#define PSH_USEPSTARTPAGE 0x00000040
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_HASHELP 0x00000200
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6
#define ID_APPLY_NOW 0x3021
#define AFX_IDC_TAB_CONTROL 0x3020

struct PROPSHEETHEADER {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HICON hIcon;
  LPCTSTR pszCaption;
  UINT nPages;
  UINT nStartPage;
};

class CPropertySheet : public CDialog {
  DECLARE_DYNAMIC(CPropertySheet)
 public:
  CPropertySheet();
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;
  void Construct(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

  void AddPage(CPropertyPage* pPage);
  void RemovePage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const { return (int)m_pages.size(); }
  CPropertyPage* GetPage(int nPage) const;
  int GetPageIndex(CPropertyPage* pPage) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  // FALSE when the current page refused to go or the new one to come.
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage);
  // nStyle PSH_PROPTITLE shows "<title> Properties".
  void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
  CTabCtrl* GetTabControl() const;
  void PressButton(int nButton);

  INT_PTR DoModal() override;
  using CDialog::Create;
  // A modeless sheet; with WS_CHILD in dwStyle it is a child window of pParentWnd.
  virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  PROPSHEETHEADER m_psh;
  CString m_strCaption;

  // ---- for the layer and the scripted user: a click on tab nPage.
  void ClickTab_(int nPage);
  // The tab change as the user makes it (the tab bar reports it).
  void TabChanged_(int nNew);
  // Puts a page's window into its tab, under the sheet.
  void PlacePage_(CPropertyPage* pPage);

 private:
  void Build_(DWORD style);
  BOOL ShowPage_(int nPage);
  void FitTabTitles_();
  CString Caption_() const;
  std::vector<CPropertyPage*> m_pages;
  CTabCtrl m_tab;
  int m_nActive = -1;
  bool m_bChild = false;
  bool m_bSwitching = false;
  int m_nCreating_ = -1;
};
