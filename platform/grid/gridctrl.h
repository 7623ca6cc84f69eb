// CGridCtrl: a grid of text cells with fixed heading rows and columns, cell
// colours, formats and item data, a focus cell and a selection, in-place
// editing, and the notifications a dialog hears from it.
//
// The cells live in the CGridCtrl object, so a grid can be set up before its
// window exists; the window only shows them. It is made by Create, or by a
// dialog template and bound with DDX_Control:
//   .Control(GRIDCTRL_CLASSNAME, "", IDC_GRID, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER).Width(80).Height(14)
//
// The owner hears WM_NOTIFY with an NM_GRIDVIEW (row and column of the cell):
//   NM_CLICK, NM_DBLCLK, NM_RCLICK      a click, double click or right click on a cell
//                                       (row and column -1 outside the cells)
//   GVN_BEGINLABELEDIT                  before an edit starts; a result of -1 refuses it
//   GVN_ENDLABELEDIT                    after an edit changed the text, which is already in
//                                       the cell; a negative result puts the old text back
//   GVN_SELCHANGING, GVN_SELCHANGED     around a move of the focus cell by the user
//   GVN_COLUMNCLICK                     a click on a heading cell of a fixed row
// The edit notifications carry a GV_DISPINFO, which begins like an NM_GRIDVIEW.
//
// A derived grid changes the behaviour through the virtual handlers
// (OnLButtonDown, OnKeyDown, OnEditCell, OnEndEditCell, ...) and calls the
// base class for the standard behaviour.
#pragma once

#include <memory>

#include "platform/ui/afxwin.h"
#include "platform/ui/dc.h"  // DT_ flags: the text formats of cells
#include "platform/ui/listctrl.h"

// The window class of the grid in dialog templates.
#define GRIDCTRL_CLASSNAME _T("KelvoGridCtrl")


// ---- cell states
#define GVIS_FOCUSED 0x0001
#define GVIS_SELECTED 0x0002
#define GVIS_DROPHILITED 0x0004
#define GVIS_READONLY 0x0008
#define GVIS_FIXED 0x0010
#define GVIS_FIXEDROW 0x0020
#define GVIS_FIXEDCOL 0x0040
#define GVIS_MODIFIED 0x0080

// ---- what GetNextItem looks for: cells with these states ...
#define GVNI_FOCUSED GVIS_FOCUSED
#define GVNI_SELECTED GVIS_SELECTED
#define GVNI_DROPHILITED GVIS_DROPHILITED
#define GVNI_READONLY GVIS_READONLY
#define GVNI_FIXED GVIS_FIXED
#define GVNI_MODIFIED GVIS_MODIFIED
// ... and where: in one direction from the start cell, or all cells after it
// row by row (GVNI_ALL, also when no direction is given).
#define GVNI_ABOVE 0x00010000
#define GVNI_BELOW 0x00020000
#define GVNI_TOLEFT 0x00040000
#define GVNI_TORIGHT 0x00080000
#define GVNI_ALL 0x00100000
#define GVNI_AREA (GVNI_BELOW | GVNI_TORIGHT)

// ---- the members of a GV_ITEM that SetItem/GetItem use
#define GVIF_TEXT 0x0001
#define GVIF_IMAGE 0x0002
#define GVIF_PARAM 0x0004
#define GVIF_STATE 0x0008
#define GVIF_BKCLR 0x0010
#define GVIF_FGCLR 0x0020
#define GVIF_FORMAT 0x0040
#define GVIF_MARGIN 0x0100
#define GVIF_ALL (GVIF_TEXT | GVIF_IMAGE | GVIF_PARAM | GVIF_STATE | GVIF_BKCLR | GVIF_FGCLR | GVIF_FORMAT | GVIF_MARGIN)

// ---- grid lines
#define GVL_NONE 0
#define GVL_HORZ 1
#define GVL_VERT 2
#define GVL_BOTH 3

// ---- what AutoSizeColumn(s) measure: the fixed cells, the others, or both
#define GVS_DEFAULT 0
#define GVS_HEADER 1
#define GVS_DATA 2
#define GVS_BOTH 3

// ---- notifications (besides NM_CLICK, NM_DBLCLK, NM_RCLICK)
#define GVN_SELCHANGING LVN_ITEMCHANGING
#define GVN_SELCHANGED LVN_ITEMCHANGED
#define GVN_DELETEITEM LVN_DELETEITEM
#define GVN_BEGINLABELEDIT LVN_BEGINLABELEDIT
#define GVN_ENDLABELEDIT LVN_ENDLABELEDIT
#define GVN_COLUMNCLICK LVN_COLUMNCLICK
#define GVN_BEGINDRAG (LVN_FIRST - 9)
#define GVN_BEGINRDRAG (LVN_FIRST - 11)

// The in-place editor's control id (a child of the grid).
#define IDC_INPLACE_CONTROL 8

// One cell by row and column; -1 is none.
class CCellID {
 public:
  int row, col;
  explicit CCellID(int nRow = -1, int nCol = -1) : row(nRow), col(nCol) {}
  BOOL IsValid() const { return row >= 0 && col >= 0; }
  bool operator==(const CCellID& o) const { return row == o.row && col == o.col; }
  bool operator!=(const CCellID& o) const { return !(*this == o); }
};

// A rectangle of cells, bounds included; invalid while any bound is -1.
class CCellRange {
 public:
  explicit CCellRange(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1) {
    Set(nMinRow, nMinCol, nMaxRow, nMaxCol);
  }
  void Set(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1) {
    m_nMinRow = nMinRow;
    m_nMinCol = nMinCol;
    m_nMaxRow = nMaxRow;
    m_nMaxCol = nMaxCol;
  }
  BOOL IsValid() const {
    return m_nMinRow >= 0 && m_nMinCol >= 0 && m_nMaxRow >= 0 && m_nMaxCol >= 0 && m_nMinRow <= m_nMaxRow &&
           m_nMinCol <= m_nMaxCol;
  }
  BOOL InRange(int row, int col) const {
    return IsValid() && row >= m_nMinRow && row <= m_nMaxRow && col >= m_nMinCol && col <= m_nMaxCol;
  }
  BOOL InRange(const CCellID& cell) const { return InRange(cell.row, cell.col); }
  int Count() const { return IsValid() ? GetRowSpan() * GetColSpan() : 0; }
  CCellID GetTopLeft() const { return CCellID(m_nMinRow, m_nMinCol); }
  int GetMinRow() const { return m_nMinRow; }
  int GetMinCol() const { return m_nMinCol; }
  int GetMaxRow() const { return m_nMaxRow; }
  int GetMaxCol() const { return m_nMaxCol; }
  void SetMinRow(int r) { m_nMinRow = r; }
  void SetMinCol(int c) { m_nMinCol = c; }
  void SetMaxRow(int r) { m_nMaxRow = r; }
  void SetMaxCol(int c) { m_nMaxCol = c; }
  int GetRowSpan() const { return m_nMaxRow - m_nMinRow + 1; }
  int GetColSpan() const { return m_nMaxCol - m_nMinCol + 1; }
  bool operator==(const CCellRange& o) const {
    return m_nMinRow == o.m_nMinRow && m_nMinCol == o.m_nMinCol && m_nMaxRow == o.m_nMaxRow &&
           m_nMaxCol == o.m_nMaxCol;
  }
  bool operator!=(const CCellRange& o) const { return !(*this == o); }

 private:
  int m_nMinRow, m_nMinCol, m_nMaxRow, m_nMaxCol;
};

// A cell's contents as SetItem/GetItem exchange them; `mask` names the members
// that count. Row and column come first, so that a GV_DISPINFO reads as an
// NM_GRIDVIEW too.
struct GV_ITEM {
  int row = 0;
  int col = 0;
  UINT mask = 0;
  UINT nState = 0;
  UINT nFormat = 0;
  int iImage = -1;
  COLORREF crBkClr = CLR_DEFAULT;
  COLORREF crFgClr = CLR_DEFAULT;
  LPARAM lParam = 0;
  UINT nMargin = 0;
  CString strText;
};

struct NM_GRIDVIEW {
  NMHDR hdr;
  int iRow;
  int iColumn;
};
typedef NM_GRIDVIEW* LPNM_GRIDVIEW;

struct GV_DISPINFO {
  NMHDR hdr;
  GV_ITEM item;
};

class CInPlaceEdit_;

class CGridCtrl : public CWnd {
  DECLARE_DYNCREATE(CGridCtrl)
 public:
  CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
  ~CGridCtrl() override;

  BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID,
              DWORD dwStyle = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);
  BOOL DestroyWindow() override;

  // ---- size of the grid; new cells are empty, with item data 0
  BOOL SetRowCount(int nRows = 10);
  BOOL SetColumnCount(int nCols = 10);
  // More fixed rows (columns) than rows (columns) add rows (columns).
  BOOL SetFixedRowCount(int nFixedRows = 1);
  BOOL SetFixedColumnCount(int nFixedCols = 1);
  int GetRowCount() const;
  int GetColumnCount() const;
  int GetFixedRowCount() const;
  int GetFixedColumnCount() const;

  // Inserts a row before nRow (-1: appends) with the heading in its first
  // cell; a grid without columns gets one. Its cells take their column's
  // format (InsertColumn). Returns the new row's index, -1 on failure.
  int InsertRow(LPCTSTR strHeading, int nRow = -1);
  // Inserts a column before nColumn (-1: appends) with the heading in row 0;
  // a grid without rows gets one. The format applies to the column's cells,
  // those of rows inserted later included. Returns the index, -1 on failure.
  int InsertColumn(LPCTSTR strHeading, UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE, int nColumn = -1);
  // Rows and columns that go take their cells with them; the others keep theirs.
  BOOL DeleteRow(int nRow);
  BOOL DeleteColumn(int nColumn);
  BOOL DeleteNonFixedRows();
  BOOL DeleteAllItems();

  // ---- cells (every call is FALSE / empty for a cell outside the grid)
  BOOL SetItem(const GV_ITEM* pItem);
  BOOL GetItem(GV_ITEM* pItem) const;
  BOOL SetItemText(int nRow, int nCol, LPCTSTR str);
  // The text from a printf format (under the program's numeric locale).
  BOOL SetItemTextFmt(int nRow, int nCol, LPCTSTR szFmt, ...) __attribute__((format(printf, 4, 5)));
  CString GetItemText(int nRow, int nCol) const;
  BOOL SetItemData(int nRow, int nCol, LPARAM lParam);
  LPARAM GetItemData(int nRow, int nCol) const;
  BOOL SetItemImage(int nRow, int nCol, int iImage);
  int GetItemImage(int nRow, int nCol) const;
  // GVIS_READONLY and GVIS_MODIFIED are the cell's own; GVIS_SELECTED selects
  // it (and its absence deselects it); GVIS_FOCUSED makes it the focus cell
  // (its absence leaves the focus where it is); the fixed states follow from
  // the fixed counts. So SetItemState(r, c, GetItemState(r, c) | GVIS_READONLY)
  // changes nothing but the read-only state.
  BOOL SetItemState(int nRow, int nCol, UINT state);
  UINT GetItemState(int nRow, int nCol) const;
  BOOL SetItemFormat(int nRow, int nCol, UINT nFormat);
  UINT GetItemFormat(int nRow, int nCol) const;
  // CLR_DEFAULT: the grid's colour for cells of that kind.
  BOOL SetItemBkColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
  COLORREF GetItemBkColour(int nRow, int nCol) const;
  BOOL SetItemFgColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
  COLORREF GetItemFgColour(int nRow, int nCol) const;
  BOOL IsValid(int nRow, int nCol) const;
  BOOL IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }
  BOOL IsValid(const CCellRange& range) const;
  BOOL IsCellFixed(int nRow, int nCol) const;
  BOOL IsCellEditable(int nRow, int nCol) const;
  BOOL IsCellSelected(int nRow, int nCol) const;
  BOOL IsCellVisible(int nRow, int nCol) const;
  // The next cell from `start` with all the states of nFlags, in its direction; invalid when none.
  CCellID GetNextItem(const CCellID& start, int nFlags) const;
  BOOL GetModified(int nRow = -1, int nCol = -1) const;
  void SetModified(BOOL bModified = TRUE, int nRow = -1, int nCol = -1);

  // ---- default colours
  void SetTextColor(COLORREF clr);
  COLORREF GetTextColor() const;
  void SetTextBkColor(COLORREF clr);
  COLORREF GetTextBkColor() const;
  void SetFixedTextColor(COLORREF clr);
  COLORREF GetFixedTextColor() const;
  void SetFixedBkColor(COLORREF clr);
  COLORREF GetFixedBkColor() const;
  void SetBkColor(COLORREF clr);  // the area beyond the cells
  COLORREF GetBkColor() const;
  void SetGridLineColor(COLORREF clr);
  COLORREF GetGridLineColor() const;
  void SetGridLines(int nWhichLines = GVL_BOTH);
  int GetGridLines() const;

  // ---- sizes in pixels
  BOOL SetRowHeight(int nRow, int height);
  int GetRowHeight(int nRow) const;
  BOOL SetColumnWidth(int nCol, int width);
  int GetColumnWidth(int nCol) const;
  int GetFixedRowHeight() const;
  int GetFixedColumnWidth() const;
  long GetVirtualWidth() const;
  long GetVirtualHeight() const;
  // Fit to the texts (all their lines; word-wrapped cells at the column's width).
  BOOL AutoSizeRow(int nRow);
  BOOL AutoSizeColumn(int nCol, UINT nAutoSizeStyle = GVS_BOTH);
  void AutoSizeRows();
  void AutoSizeColumns(UINT nAutoSizeStyle = GVS_BOTH);
  void AutoSize(UINT nAutoSizeStyle = GVS_BOTH);
  // Widens the last column so that the columns fill the window, also when the
  // window is resized later (until the columns change).
  void ExpandLastColumn();
  // Spreads the spare width over the columns (the fixed ones too unless told).
  void ExpandColumnsToFit(BOOL bExpandFixed = TRUE);
  void ExpandRowsToFit(BOOL bExpandFixed = TRUE);
  BOOL GetCellRect(int nRow, int nCol, LPRECT pRect) const;
  BOOL GetCellRect(const CCellID& cell, LPRECT pRect) const { return GetCellRect(cell.row, cell.col, pRect); }
  // The cell at a point of the client area; without bAllowFixedCellCheck a
  // fixed row or column counts as none (-1).
  CCellID GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck = TRUE) const;
  CCellRange GetCellRange() const;
  CCellRange GetVisibleNonFixedCellRange(LPRECT pRect = nullptr) const;

  // ---- focus cell and selection
  CCellID GetFocusCell() const;
  // Returns the focus cell before; (-1, -1) takes the focus cell away.
  CCellID SetFocusCell(CCellID cell);
  CCellID SetFocusCell(int nRow, int nCol);
  // Selects the cells of the range (with bSelectCells; otherwise it only
  // clears the selection); a range of -1 selects nothing.
  void SetSelectedRange(const CCellRange& range, BOOL bForceRepaint = FALSE, BOOL bSelectCells = TRUE);
  void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint = FALSE,
                        BOOL bSelectCells = TRUE);
  // The smallest range holding every selected cell; invalid when none is.
  CCellRange GetSelectedRange() const;
  int GetSelectedCount() const;
  void ResetSelectedRange();
  void SelectAllCells();
  void SelectRows(CCellID currentCell);
  void SelectColumns(CCellID currentCell);
  // Scrolls so that the cell is in view (as far as the window allows).
  void EnsureVisible(CCellID cell);
  void EnsureVisible(int nRow, int nCol);

  // ---- switches
  void SetEditable(BOOL bEditable = TRUE);
  BOOL IsEditable() const;
  void EnableSelection(BOOL bEnable = TRUE);
  BOOL IsSelectable() const;
  // A click selects the whole row.
  void SetListMode(BOOL bEnableListMode = TRUE);
  BOOL GetListMode() const;
  // At most one row selected (list mode).
  void SetSingleRowSelection(BOOL bSing = TRUE);
  BOOL GetSingleRowSelection() const;
  // A click on a heading of a fixed row selects its column / of a fixed column its row.
  void SetFixedRowSelection(BOOL bSelect);
  BOOL GetFixedRowSelection() const;
  void SetFixedColumnSelection(BOOL bSelect);
  BOOL GetFixedColumnSelection() const;
  // A tip shows the whole text of a cell too narrow for it.
  void EnableTitleTips(BOOL bEnable = TRUE);
  BOOL GetTitleTips() const;
  // The headings of the focus cell's row and column stand out.
  void SetTrackFocusCell(BOOL bTrack);
  BOOL GetTrackFocusCell() const;
  // A frame around the focus cell.
  void SetFrameFocusCell(BOOL bFrame);
  BOOL GetFrameFocusCell() const;
  void EnableDragAndDrop(BOOL bAllow = TRUE);
  BOOL GetDragAndDrop() const;
  // The border between headings can be dragged to resize a column or row.
  void SetColumnResize(BOOL bResize = TRUE);
  BOOL GetColumnResize() const;
  void SetRowResize(BOOL bResize = TRUE);
  BOOL GetRowResize() const;
  // Cells show image iImage of the list left of their text.
  void SetImageList(CImageList* pList);
  CImageList* GetImageList() const;

  // ---- redrawing
  void Refresh();
  BOOL RedrawCell(int nRow, int nCol);
  BOOL RedrawCell(const CCellID& cell) { return RedrawCell(cell.row, cell.col); }
  BOOL RedrawRow(int row);
  BOOL RedrawColumn(int col);

  // WM_NOTIFY with an NM_GRIDVIEW for the cell to the owner; returns its result.
  LRESULT SendMessageToParent(int nRow, int nCol, int nMessage) const;

  // ---- the behaviour a derived grid may change
  afx_msg virtual void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg virtual void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg virtual void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg virtual void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg virtual void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg virtual void OnTimer(UINT_PTR nIDEvent);
  afx_msg virtual void OnKillFocus(CWnd* pNewWnd);
  // Starts an edit of the cell (nChar: the character typed, or VK_LBUTTON,
  // VK_RETURN, VK_F2): asks the owner with GVN_BEGINLABELEDIT and opens the
  // in-place editor. Nothing happens for cells that cannot be edited.
  virtual void OnEditCell(int nRow, int nCol, CPoint point, UINT nChar);
  // An edit ended with the text `str`: stores a changed text and tells the owner.
  virtual void OnEndEditCell(int nRow, int nCol, CString str);
  // A click on a cell of a fixed row (column); selects the column (row) when allowed.
  virtual void OnFixedRowClick(CCellID& cell);
  virtual void OnFixedColumnClick(CCellID& cell);
  // Whether an edit is open now (and on which cell).
  BOOL IsEditing_() const;
  CWnd* GetEditWnd_() const;

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  struct Data;  // the cells and switches, known to the grid's own sources only

 private:
  std::unique_ptr<Data> m_d;
  friend struct GridAccess_;
  friend class CInPlaceEdit_;
};
