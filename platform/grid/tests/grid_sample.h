// A sample dialog of the grid tests: one grid from the template, bound with
// DDX_Control, and a log of the notifications its owner hears.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/grid/gridctrl.h"

enum : int {
  IDD_GRIDSAMPLE = 300,
  IDC_GRID = 1302,
  IDC_REMARK = 1303,
};

void RegisterGridSample();

// A grid that records what its overridden handlers saw, and can keep a click
// from the base class.
class CWatchingGrid : public CGridCtrl {
 public:
  std::vector<CCellID> downs;        // cells under the left button, as the override saw them
  std::vector<CCellID> pretranslated;  // cells of WM_LBUTTONDOWN in PreTranslateMessage (fixed: -1)
  bool swallowClicks = false;
  std::vector<std::string> edits;    // "row,col" of OnEditCell
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnEditCell(int nRow, int nCol, CPoint point, UINT nChar) override;
  std::vector<UINT> keys;     // keys the OnKeyDown override saw
  UINT swallowKey = 0;        // a key it keeps from the base class
  bool upperCaseEdits = false;  // OnEndEditCell stores edited texts in capitals
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnEndEditCell(int nRow, int nCol, CString str) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  DECLARE_MESSAGE_MAP()
};

class CGridSampleDlg : public CDialog {
 public:
  CGridSampleDlg() : CDialog(IDD_GRIDSAMPLE) {}
  CWatchingGrid m_grid;
  std::vector<std::string> log;  // "NM_CLICK 2,1", "GVN_ENDLABELEDIT 1,2 text", ...
  // Answers of the edit notifications (0 when unset).
  std::function<LRESULT(int row, int col)> onBegin;
  std::function<LRESULT(CGridCtrl& grid, int row, int col, const CString& text)> onEnd;
  std::function<void(CGridCtrl& grid)> setUp;  // runs in OnInitDialog
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

 protected:
  afx_msg void OnClick(NMHDR* hdr, LRESULT* result);
  afx_msg void OnDblClk(NMHDR* hdr, LRESULT* result);
  afx_msg void OnRClick(NMHDR* hdr, LRESULT* result);
  afx_msg void OnBegin(NMHDR* hdr, LRESULT* result);
  afx_msg void OnEnd(NMHDR* hdr, LRESULT* result);
  afx_msg void OnSelChanged(NMHDR* hdr, LRESULT* result);
  DECLARE_MESSAGE_MAP()
};

// The user's hands on a grid: clicks on cells and keys where the focus is.
namespace gridtest {
void Click(CGridCtrl& g, int row, int col, bool shift = false, bool ctrl = false);
void RightClick(CGridCtrl& g, int row, int col);
// A left click at a point of the grid's client area, on whatever part of it is there (a scroll bar, the editor).
void ClickAt(CGridCtrl& g, CPoint point);
void DoubleClick(CGridCtrl& g, int row, int col);
// Types the text key by key into whatever has the focus (the in-place editor once it opened).
void Type(const char* text);
void Key(int vk, bool shift = false);
}  // namespace gridtest
