// CDialog and dialog data exchange.
//
// A dialog is made from the template registered under its id (resources.h).
// DoModal creates it, runs OnInitDialog before it is shown, and returns what
// EndDialog was given: IDOK from OnOK, IDCANCEL from OnCancel (Esc and the
// close box send IDCANCEL even when no Cancel button is visible, unless the
// IDCANCEL control is disabled), -1 when the template is missing. Under the
// scripted user of the tests, the script of the dialog's class runs in place
// of the user and nothing blocks.
#pragma once

#include <vector>

#include "platform/ui/wnd.h"

class CEdit;

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  virtual INT_PTR DoModal();
  // Modeless: the window exists until DestroyWindow; shown when the template has WS_VISIBLE.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void OnSetFont(CFont* pFont);

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID);
  DWORD GetDefID() const;
  void MapDialogRect(LPRECT lpRect) const;

  UINT m_nIDHelp = 0;
  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

  // ---- for the layer and the scripted user
  BOOL IsModalRunning_() const { return m_bModal && !m_bEnded; }
  BOOL HasEnded_() const { return m_bEnded; }
  int ModalResult_() const { return m_nModalResult; }
  // The buttons Esc and Enter press: IDCANCEL (unless disabled) and the default button.
  void PressEscape_();
  void PressEnter_();
  void CloseBox_();

  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

 protected:
  // Creates the window and its controls from the template and runs WM_INITDIALOG.
  BOOL CreateIndirect_(UINT nIDTemplate, CWnd* pParentWnd, bool modal);
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  int m_nModalResult = -1;
  bool m_bModal = false;
  bool m_bEnded = false;
  UINT m_nDefID = 0;
  friend void DialogInit_(CDialog*);
};

// ---- for tests of layouts
// Every text of a window's visible controls that does not fit in the room
// its control gives it (labels, buttons, group captions, texts of read-only
// edits and of combo boxes, list headers and cells), one line each: the
// control's id, the text and the widths needed and given. Empty when nothing
// is cut off.
std::vector<CString> AfxClippedTexts_(const CWnd* pWnd);

// ---- data exchange
class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  // The control being exchanged; Fail() puts the focus on it and ends the exchange.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  [[noreturn]] void Fail();
  int m_idLastControl = 0;
  BOOL m_bEditLastControl = FALSE;
};

// Thrown by CDataExchange::Fail; UpdateData catches it and returns FALSE.
class CUserException {};
[[noreturn]] void AfxThrowUserException();

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Text of an edit (or any control): numbers shown with "%d", "%ld", "%u",
// "%.15g"; a text that is not a number shows "Please enter an integer." or
// "Please enter a number." and keeps the dialog open on that control.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The index of the checked button of the group that starts at nIDC (-1: none).
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, SYSTEMTIME& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CString& value);

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
