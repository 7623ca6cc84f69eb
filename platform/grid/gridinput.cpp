// The grid as the user works it: moves of the focus cell and the selection,
// the mouse (clicks, drags, resizing of rows and columns), the keys and the
// start and end of editing.
#include "platform/grid/gridctrl.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>
#include <cstdarg>

#include "platform/grid/grid_p.h"
#include "platform/ui/qtbridge.h"

using grid::Cell;
using grid::Mouse;
using grid::alive;
using grid::clearSelection;
using grid::selectCells;

namespace {
// A GVN_ display-info notification of a cell to the owner.
LRESULT sendDispInfo(const CGridCtrl* g, UINT code, int nRow, int nCol, const CString& text) {
  CWnd* owner = g->GetOwner();
  if (!g->m_hWnd || !owner || !owner->m_hWnd) return 0;
  GV_DISPINFO di{};
  di.hdr.hwndFrom = g->m_hWnd;
  di.hdr.idFrom = (UINT_PTR)g->GetDlgCtrlID();
  di.hdr.code = code;
  di.item.row = nRow;
  di.item.col = nCol;
  di.item.mask = GVIF_TEXT | GVIF_PARAM | GVIF_STATE;
  di.item.strText = text;
  di.item.lParam = g->GetItemData(nRow, nCol);
  di.item.nState = g->GetItemState(nRow, nCol);
  return ::SendMessage(owner->m_hWnd, WM_NOTIFY, di.hdr.idFrom, (LPARAM)&di);
}
}  // namespace

// ---- the user's moves of the focus cell and the selection
namespace {
// Moves the focus to `cell` as a click or a key does (nFlags: MK_SHIFT extends
// the selection from the anchor, MK_CONTROL adds to or takes from it).
// Returns false when the grid's window went while the owner was told.
bool userMove(CGridCtrl* g, CGridCtrl::Data& d, CCellID cell, UINT nFlags) {
  HWND h = g->m_hWnd;
  g->SendMessageToParent(cell.row, cell.col, GVN_SELCHANGING);
  if (!alive(h, g) || !g->IsValid(cell)) return false;
  CCellID anchor = d.anchor;
  d.focus = cell;
  if (d.selectable) {
    bool single = d.singleRow;
    bool shift = (nFlags & MK_SHIFT) && anchor.IsValid() && !(single && d.listMode);
    bool ctrl = (nFlags & MK_CONTROL) && !single;
    int lastCol = g->GetColumnCount() - 1;
    if (shift) {
      clearSelection(d);
      int r1 = single ? cell.row : anchor.row;
      if (d.listMode) selectCells(d, r1, 0, cell.row, lastCol, true);
      else selectCells(d, r1, anchor.col, cell.row, cell.col, true);
    } else if (ctrl) {
      bool on = !(d.cells[(size_t)cell.row][(size_t)cell.col].state & GVIS_SELECTED);
      if (d.listMode) selectCells(d, cell.row, 0, cell.row, lastCol, on);
      else selectCells(d, cell.row, cell.col, cell.row, cell.col, on);
      d.anchor = cell;
    } else {
      clearSelection(d);
      if (d.listMode) selectCells(d, cell.row, 0, cell.row, lastCol, true);
      else selectCells(d, cell.row, cell.col, cell.row, cell.col, true);
      d.anchor = cell;
    }
  } else {
    d.anchor = cell;
  }
  g->EnsureVisible(cell);
  g->Refresh();
  g->SendMessageToParent(cell.row, cell.col, GVN_SELCHANGED);
  return alive(h, g);
}

// The heading border under the point: the column (row) whose far edge it is, or -1.
int borderAt(const std::vector<int>& sizes, int fixed, int scroll, int pos) {
  int edge = 0;
  for (int i = 0; i < (int)sizes.size(); ++i) {
    edge += sizes[(size_t)i];
    int e = i >= fixed ? edge - scroll : edge;
    if (i >= fixed && e < 0) continue;
    if (std::abs(pos - e) <= grid::kResizeGrip && sizes[(size_t)i] >= 0) return i;
  }
  return -1;
}
}  // namespace

namespace {
enum class Edge { None, Column, Row };
// Whether the point is on a border between headings that may be dragged.
Edge sizingEdge(const CGridCtrl* g, const CGridCtrl::Data& d, CPoint p, int* index) {
  int fixedW = g->GetFixedColumnWidth(), fixedH = g->GetFixedRowHeight();
  if (d.colResize && d.fixedRows > 0 && p.y < fixedH) {
    int c = borderAt(d.colWidths, d.fixedCols, d.scrollX, p.x);
    if (c >= 0) {
      *index = c;
      return Edge::Column;
    }
  }
  if (d.rowResize && d.fixedCols > 0 && p.x < fixedW) {
    int r = borderAt(d.rowHeights, d.fixedRows, d.scrollY, p.y);
    if (r >= 0) {
      *index = r;
      return Edge::Row;
    }
  }
  return Edge::None;
}

bool inCellArea(const CGridCtrl* g, const CGridCtrl::Data& d, CPoint p) {
  CRect client;
  g->GetClientRect(&client);
  return p.x >= 0 && p.y >= 0 && p.x < client.right - d.vbarWidth && p.y < client.bottom - d.hbarHeight;
}
}  // namespace

// ---- mouse
void CGridCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  Data& d = *m_d;
  d.downInGrid = false;
  d.editOnUp = false;
  if (!inCellArea(this, d, point)) {
    Default();  // the scroll bars
    return;
  }
  HWND h = m_hWnd;
  if (GetFocus() != this) SetFocus();  // an open edit ends here
  if (!alive(h, this)) return;
  d.downInGrid = true;
  d.lastMouse = point;
  int index = -1;
  Edge edge = sizingEdge(this, d, point, &index);
  if (edge != Edge::None) {
    d.mouse = edge == Edge::Column ? Mouse::SizingColumn : Mouse::SizingRow;
    d.sizingIndex = index;
    CRect r;
    GetCellRect(edge == Edge::Column ? 0 : index, edge == Edge::Column ? index : 0, &r);
    d.sizingStart = edge == Edge::Column ? r.left : r.top;
    return;
  }
  CCellID cell = GetCellFromPt(point);
  d.downCell = cell;
  if (!cell.IsValid()) return;
  if (cell.row < d.fixedRows || cell.col < d.fixedCols) {
    if (cell.row < d.fixedRows && cell.col < d.fixedCols) {
      if (d.selectable && d.fixedRowSelection && d.fixedColSelection && !d.listMode) SelectAllCells();
    } else if (cell.row < d.fixedRows) {
      OnFixedRowClick(cell);
    } else {
      OnFixedColumnClick(cell);
    }
    return;
  }
  d.editOnUp = cell == d.focus && !(nFlags & (MK_SHIFT | MK_CONTROL));
  if (!userMove(this, d, cell, nFlags)) return;
  d.mouse = d.selectable && !(d.singleRow && d.listMode) ? Mouse::Selecting : Mouse::None;
}

void CGridCtrl::OnFixedRowClick(CCellID& cell) {
  Data& d = *m_d;
  HWND h = m_hWnd;
  SendMessageToParent(cell.row, cell.col, GVN_COLUMNCLICK);
  if (!alive(h, this) || !IsValid(cell)) return;
  if (!d.selectable || !d.fixedRowSelection || d.listMode || d.fixedRows >= GetRowCount()) return;
  d.focus = d.anchor = CCellID(d.fixedRows, cell.col);
  clearSelection(d);
  selectCells(d, d.fixedRows, cell.col, GetRowCount() - 1, cell.col, true);
  Refresh();
}

void CGridCtrl::OnFixedColumnClick(CCellID& cell) {
  Data& d = *m_d;
  if (!d.selectable || !d.fixedColSelection || d.fixedCols >= GetColumnCount()) return;
  d.focus = d.anchor = CCellID(cell.row, d.fixedCols);
  clearSelection(d);
  selectCells(d, cell.row, d.fixedCols, cell.row, GetColumnCount() - 1, true);
  Refresh();
}

void CGridCtrl::OnMouseMove(UINT nFlags, CPoint point) {
  Data& d = *m_d;
  d.lastMouse = point;
  QWidget* w = ui::widgetOf(this);
  if (d.mouse == Mouse::SizingColumn || d.mouse == Mouse::SizingRow) {
    if (d.mouse == Mouse::SizingColumn) SetColumnWidth(d.sizingIndex, std::max(0, (int)point.x - d.sizingStart));
    else SetRowHeight(d.sizingIndex, std::max(0, (int)point.y - d.sizingStart));
    d.expandLast = false;
    return;
  }
  if (d.mouse == Mouse::Selecting && (nFlags & MK_LBUTTON)) {
    if (!inCellArea(this, d, point) || point.x < GetFixedColumnWidth() || point.y < GetFixedRowHeight()) {
      SetTimer(grid::kAutoScrollTimer, 60);
      return;
    }
    KillTimer(grid::kAutoScrollTimer);
    CCellID cell = GetCellFromPt(point, FALSE);
    if (cell.IsValid() && cell != d.focus) {
      d.editOnUp = false;
      userMove(this, d, cell, MK_SHIFT);
    }
    return;
  }
  if (w && !(nFlags & (MK_LBUTTON | MK_RBUTTON))) {
    int index = -1;
    Edge edge = inCellArea(this, d, point) ? sizingEdge(this, d, point, &index) : Edge::None;
    if (edge == Edge::Column) w->setCursor(Qt::SplitHCursor);
    else if (edge == Edge::Row) w->setCursor(Qt::SplitVCursor);
    else w->unsetCursor();
  }
  Default();
}

void CGridCtrl::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != grid::kAutoScrollTimer) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  Data& d = *m_d;
  if (d.mouse != Mouse::Selecting || !d.focus.IsValid()) {
    KillTimer(nIDEvent);
    return;
  }
  // Beyond an edge while selecting: the selection grows by a cell that way.
  CRect client;
  GetClientRect(&client);
  CCellID next = d.focus;
  if (d.lastMouse.y >= client.bottom - d.hbarHeight) ++next.row;
  else if (d.lastMouse.y < GetFixedRowHeight()) --next.row;
  if (d.lastMouse.x >= client.right - d.vbarWidth) ++next.col;
  else if (d.lastMouse.x < GetFixedColumnWidth()) --next.col;
  next.row = std::clamp(next.row, d.fixedRows, GetRowCount() - 1);
  next.col = std::clamp(next.col, d.fixedCols, GetColumnCount() - 1);
  if (next != d.focus && IsValid(next)) userMove(this, d, next, MK_SHIFT);
}

void CGridCtrl::OnLButtonUp(UINT, CPoint point) {
  Data& d = *m_d;
  KillTimer(grid::kAutoScrollTimer);
  Mouse was = d.mouse;
  d.mouse = Mouse::None;
  if (was == Mouse::SizingColumn || was == Mouse::SizingRow) return;
  if (!d.downInGrid) {
    Default();
    return;
  }
  d.downInGrid = false;
  bool edit = d.editOnUp;
  d.editOnUp = false;
  CCellID cell = GetCellFromPt(point);
  HWND h = m_hWnd;
  SendMessageToParent(cell.row, cell.col, NM_CLICK);
  if (!alive(h, this)) return;
  // A second click on the focus cell edits it.
  if (edit && cell == d.downCell && cell == d.focus && IsCellEditable(cell.row, cell.col))
    OnEditCell(cell.row, cell.col, point, VK_LBUTTON);
}

void CGridCtrl::OnLButtonDblClk(UINT, CPoint point) {
  Data& d = *m_d;
  d.editOnUp = false;
  d.downInGrid = false;
  if (!inCellArea(this, d, point)) {
    Default();
    return;
  }
  int index = -1;
  if (sizingEdge(this, d, point, &index) == Edge::Column) {
    d.mouse = Mouse::None;
    AutoSizeColumn(index);
    return;
  }
  CCellID cell = GetCellFromPt(point);
  SendMessageToParent(cell.row, cell.col, NM_DBLCLK);
}

void CGridCtrl::OnRButtonDown(UINT, CPoint point) {
  if (!inCellArea(this, *m_d, point)) {
    Default();
    return;
  }
  if (GetFocus() != this) SetFocus();
}

void CGridCtrl::OnRButtonUp(UINT, CPoint point) {
  if (!inCellArea(this, *m_d, point)) {
    Default();
    return;
  }
  CCellID cell = GetCellFromPt(point);
  SendMessageToParent(cell.row, cell.col, NM_RCLICK);
}

void CGridCtrl::OnKillFocus(CWnd* pNewWnd) {
  Data& d = *m_d;
  if (d.mouse != Mouse::None) {
    KillTimer(grid::kAutoScrollTimer);
    d.mouse = Mouse::None;
  }
  CWnd::OnKillFocus(pNewWnd);
}

// ---- keys
void CGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  Data& d = *m_d;
  int rows = GetRowCount(), cols = GetColumnCount();
  if (d.fixedRows >= rows || d.fixedCols >= cols) {
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    return;
  }
  CCellID cur = d.focus.IsValid() ? d.focus : CCellID(d.fixedRows, d.fixedCols);
  CCellID next = cur;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  CRect visible;
  CCellRange shown = GetVisibleNonFixedCellRange(&visible);
  int page = shown.IsValid() ? std::max(1, shown.GetRowSpan() - 1) : 1;
  switch (nChar) {
    case VK_DOWN: ++next.row; break;
    case VK_UP: --next.row; break;
    case VK_RIGHT: ++next.col; break;
    case VK_LEFT: --next.col; break;
    case VK_NEXT: next.row += page; break;
    case VK_PRIOR: next.row -= page; break;
    case VK_HOME:
      next.col = d.fixedCols;
      if (ctrl) next.row = d.fixedRows;
      break;
    case VK_END:
      next.col = cols - 1;
      if (ctrl) next.row = rows - 1;
      break;
    case VK_F2:
    case VK_RETURN:
      if (d.focus.IsValid() && IsCellEditable(d.focus.row, d.focus.col)) {
        CRect r;
        GetCellRect(d.focus.row, d.focus.col, &r);
        OnEditCell(d.focus.row, d.focus.col, r.TopLeft(), nChar);
        return;
      }
      CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
      return;
    default:
      CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
      return;
  }
  next.row = std::clamp(next.row, d.fixedRows, rows - 1);
  next.col = std::clamp(next.col, d.fixedCols, cols - 1);
  if (next != d.focus) userMove(this, d, next, GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0);
}

void CGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  Data& d = *m_d;
  if (nChar >= 0x20 && nChar != 0x7F && d.focus.IsValid() && IsCellEditable(d.focus.row, d.focus.col)) {
    CRect r;
    GetCellRect(d.focus.row, d.focus.col, &r);
    OnEditCell(d.focus.row, d.focus.col, r.TopLeft(), nChar);
    return;
  }
  CWnd::OnChar(nChar, nRepCnt, nFlags);
}

// ---- editing
BOOL CGridCtrl::IsEditing_() const { return m_d->edit != nullptr; }
CWnd* CGridCtrl::GetEditWnd_() const { return m_d->edit; }

void CGridCtrl::OnEditCell(int nRow, int nCol, CPoint, UINT nChar) {
  if (!m_hWnd || !IsCellEditable(nRow, nCol)) return;
  Data& d = *m_d;
  if (d.edit) {
    // Another edit is open: it ends first, keeping its text.
    d.edit->EndEdit(TRUE, 0);
    if (!m_hWnd || d.edit || !IsCellEditable(nRow, nCol)) return;
  }
  HWND h = m_hWnd;
  EnsureVisible(nRow, nCol);
  if (sendDispInfo(this, GVN_BEGINLABELEDIT, nRow, nCol, GetItemText(nRow, nCol)) < 0) return;
  if (!alive(h, this) || !IsCellEditable(nRow, nCol) || d.edit) return;
  CRect r;
  GetCellRect(nRow, nCol, &r);
  r.right -= 1;
  r.bottom -= 1;
  auto* e = new CInPlaceEdit_(m_hWnd, nRow, nCol);
  UINT first = (nChar >= 0x20 && nChar != 0x7F && nChar != VK_F2 && nChar != VK_LBUTTON) ? nChar : 0;
  if (nChar == VK_RETURN) first = 0;
  if (!e->Open(r, GetItemFormat(nRow, nCol), GetItemText(nRow, nCol), first)) {
    delete e;
    return;
  }
  d.edit = e;
  d.editCell = CCellID(nRow, nCol);
  e->SetFocus();
}

void CGridCtrl::OnEndEditCell(int nRow, int nCol, CString str) {
  if (!IsValid(nRow, nCol)) return;
  CString old = GetItemText(nRow, nCol);
  if (str == old) return;
  HWND h = m_hWnd;
  SetItemText(nRow, nCol, str);
  LRESULT r = sendDispInfo(this, GVN_ENDLABELEDIT, nRow, nCol, str);
  if (!alive(h, this) || !IsValid(nRow, nCol)) return;
  if (r < 0) {
    SetItemText(nRow, nCol, old);
  } else {
    SetModified(TRUE, nRow, nCol);
    RedrawCell(nRow, nCol);
  }
}

void GridAccess_::EndEdit(CGridCtrl& g, CInPlaceEdit_* e, BOOL bKeep, const CString& text, UINT nLastKey) {
  CGridCtrl::Data& d = *g.m_d;
  if (d.edit != e) return;
  d.edit = nullptr;
  CCellID cell = d.editCell;
  HWND h = g.m_hWnd;
  // Ended by a key: the focus goes back to the grid, not to the next control.
  if (nLastKey && CWnd::GetFocus() == e) g.SetFocus();
  e->CloseLater();
  if (!alive(h, &g)) return;
  if (bKeep) g.OnEndEditCell(cell.row, cell.col, text);
  if (!alive(h, &g)) return;
  if ((nLastKey == VK_DOWN || nLastKey == VK_UP) && g.IsValid(cell)) {
    CCellID next(cell.row + (nLastKey == VK_DOWN ? 1 : -1), cell.col);
    if (next.row >= d.fixedRows && next.row < g.GetRowCount()) userMove(&g, d, next, 0);
  }
  g.Refresh();
}
