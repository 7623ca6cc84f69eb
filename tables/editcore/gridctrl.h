// The editor's grid on screen: a report list with one row per record and
// one column per field, and the edit laid over the current cell.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/afxwin.h"
#include "platform/ui/controls.h"
#include "platform/ui/listctrl.h"
#include "platform/ui/ownerdraw.h"
#include "tables/editcore/grid.h"
#include "tables/editcore/picker_list.h"

namespace editcore {

class EditorCore;

// Command ids of the cursor and block commands.
enum : UINT {
  ID_CELL_ENTER = 32771,
  ID_CELL_UP = 32772,
  ID_CELL_DOWN = 32773,
  ID_CELL_PREVIOUS = 32774,
  ID_CELL_NEXT = 32775,
  ID_BLOCK_EXTEND = 32776,
  ID_BLOCK_SHRINK = 32777,
  ID_CELL_ESCAPE = 32778,
  ID_ROW_INSERT = 32779,
  ID_ROW_DELETE = 32780,
  ID_COLUMN_INSERT = 32781,
  ID_COLUMN_DELETE = 32782,
  ID_FIND_TEXT = 32783,
  ID_PAGE_DOWN = 32784,
  ID_PAGE_UP = 32785,
  ID_FIRST_ROW = 32787,
  ID_LAST_ROW = 32788,
  ID_COLUMN_PLUS = 32789,
  ID_COLUMN_LESS = 32790,
  ID_COLUMN_MULTIPLY = 32791,
  ID_COLUMN_DIVIDE = 32792,
  ID_COLUMN_CONSTANT = 32793,
  ID_SORT_UP = 32795,
  ID_SORT_DOWN = 32797,
  ID_BLOCK_BEGIN = 32800,
  ID_BLOCK_END = 32801,
  ID_BLOCK_SHOW = 32802,
  ID_BLOCK_EXTEND_PAGE = 32805,
  ID_BLOCK_SHRINK_PAGE = 32806,
  ID_COLUMN_MODIFY = 32809,
  ID_FIND_MINIMUM = 32811,
  ID_FIND_MAXIMUM = 32812,
  ID_COLUMN_NUMBERING = 32814,
  ID_COLUMN_TRANSLITERATE = 32817,
  ID_FIND_IN_COLUMN = 32818,
  ID_COLUMN_SUM = 32819,
  ID_CELL_EDIT = 32840,
  ID_INDICATOR_ROW = 61446,
};

class CCellEdit : public CEdit {
 public:
  // Left at the start of the text goes to the previous cell.
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()
};

class CGridListCtrl : public COwnerDrawListCtrl, public GridModel {
 public:
  CGridListCtrl();
  // The window and the cell edit over it, filling rect of the parent.
  BOOL CreateGrid(CWnd* parent, const RECT& rect, CCellEdit* edit, bool editVisible);
  void SetCore(EditorCore* core) { m_core = core; }
  CCellEdit* Edit() const { return m_edit; }

  int m_fullRow = 0;
  int m_clientWidthFlag = 1;
  int m_clientWidth = 0;
  int m_stateOffset = 0;
  COLORREF m_textColor;
  COLORREF m_textBackground;
  COLORREF m_background;

  // Rows are drawn here: the block in the highlight colours, rows of
  // deleted records in grey.
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  // The column positions of the current row in client coordinates.
  void ComputeColumnPositions(int row, std::vector<int>& widths, std::vector<int>& positions) const;

  // GridModel
  int RowCount() const override { return GetItemCount(); }
  int ColumnCount() const override { return GetColumnCount_(); }
  CString Text(int row, int col) const override { return GetItemText(row, col); }
  void SetText(int row, int col, const CString& text) override { SetItemText(row, col, text); }
  void InsertRow(int row) override;
  void AppendRows(int count, const std::function<const char*(int row, int col)>& text) override;
  void DeleteRow(int row) override { DeleteItem(row); }
  void DeleteAllRows() override { DeleteAllItems(); }
  void InsertColumn(int col, const CString& title, bool rightAligned, int width) override;
  void DeleteColumn(int col) override { CListCtrl::DeleteColumn(col); }
  void DeleteAllColumns() override;
  void SetColumn(int col, const CString& title, int width) override;
  CString ColumnTitle(int col) const override;
  int ColumnWidth(int col) const override { return GetColumnWidth(col); }
  int CharUnit() const override;
  int RowsPerPage() const override { return GetCountPerPage(); }
  int TopRow() const override { return GetTopIndex(); }
  bool EnsureRowVisible(int row) override;
  void SetRowMarked(int row, bool marked) override;
  bool RowMarked(int row) const override;
  void RedrawRows() override { Invalidate(); }
  // The cell (row 0-based, column of the list) in client coordinates.
  CRect CellRect(int row, int col) const;
  // Scrolls until the cell lies in the client area below the header row;
  // a view not laid out yet keeps the cell for ViewSized. Returns the
  // scrolls made.
  int ScrollCellIntoView(int row, int col);
  // The parent gave the list its size: the cell the editor waits on is
  // brought into view and the editor put over it.
  void ViewSized();
  CString EditorText() const override;
  void PlaceEditor(int row, int col, const CString& text, int limit) override;
  void ShowEditor(bool show) override;
  bool EditorVisible() const override;
  void SetStatus(const CString& rowPane, const CString& message) override;
  void SetMessage(const CString& message) override;
  void BeginWait() override { BeginWaitCursor(); }
  void EndWait() override { EndWaitCursor(); }

  // The font of a field's cell (row 0-based, list column); the list's own
  // when unset or when it gives none. The budget editor draws headings bold.
  std::function<CFont*(int row, int col)> m_cellFont;

  // What the panes show (also when the frame has no status bar).
  CString m_rowPane, m_message;

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  DECLARE_MESSAGE_MAP()

 private:
  CCellEdit* m_edit = nullptr;
  EditorCore* m_core = nullptr;
  std::optional<std::pair<int, int>> m_pendingScroll;
};

}  // namespace editcore
