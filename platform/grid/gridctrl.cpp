// The grid's cells, switches and behaviour. The user's mouse, keys and
// editing are in gridinput.cpp, drawing in gridview.cpp, the in-place editor
// in inplaceedit.cpp.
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

IMPLEMENT_DYNCREATE(CGridCtrl, CWnd)

BEGIN_MESSAGE_MAP(CGridCtrl, CWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_TIMER()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

void changed(CGridCtrl* g) {
  if (grid::GridView* v = grid::viewOf(g)) v->Relayout();
}

int sumOf(const std::vector<int>& v, int from, int to) {
  int s = 0;
  for (int i = std::max(0, from); i < to && i < (int)v.size(); ++i) s += v[(size_t)i];
  return s;
}

bool hasApp() { return qApp != nullptr; }

}  // namespace

namespace grid {

QFont gridFont(const CGridCtrl* g) {
  if (GridView* v = viewOf(g)) return v->font();
  return QApplication::font();
}

GridView* viewOf(const CGridCtrl* g) { return g ? dynamic_cast<GridView*>(ui::widgetOf(g)) : nullptr; }

}  // namespace grid

namespace {

// The size a cell's text needs (all its lines; wrapped at wrapWidth when the format word-wraps).
QSize textExtent(const CGridCtrl* g, const Cell& c, int wrapWidth) {
  if (!hasApp()) return QSize(c.text.GetLength() * 7, 16);
  QFontMetrics fm(grid::gridFont(g));
  if (c.text.IsEmpty()) return QSize(0, fm.height());
  bool wrap = (c.format & DT_WORDBREAK) && !(c.format & DT_SINGLELINE) && wrapWidth > 0;
  QRect r = fm.boundingRect(QRect(0, 0, wrap ? wrapWidth : 1 << 20, 1 << 20),
                            Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0), ui::toQt(c.text));
  return r.size();
}

}  // namespace

// ---- construction
CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols) : m_d(new Data) {
  if (hasApp()) {
    QFontMetrics fm(QApplication::font());
    m_d->defRowHeight = fm.height() + 2 * grid::kMarginY + 2;
    m_d->defColWidth = fm.averageCharWidth() * 10 + 2 * grid::kMarginX;
  }
  SetRowCount(nRows);
  SetColumnCount(nCols);
  SetFixedRowCount(nFixedRows);
  SetFixedColumnCount(nFixedCols);
}

CGridCtrl::~CGridCtrl() {
  // The window goes while the cells are still here, the editor with it.
  if (m_hWnd) DestroyWindow();
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle) {
  if (m_hWnd || !pParentWnd) return FALSE;
  HWND__* parent = ui::N(pParentWnd->m_hWnd);
  if (!parent || !parent->widget) return FALSE;
  // Made as a dialog template makes its controls, then taken over by this object.
  HWND__* n = ui::createControl(GRIDCTRL_CLASSNAME, nullptr, dwStyle | WS_CHILD, 0, nID, parent, parent->widget);
  if (!n || !SubclassWindow(ui::H(n))) return FALSE;
  MoveWindow(&rect, FALSE);
  if (dwStyle & WS_DISABLED) EnableWindow(FALSE);
  ShowWindow((dwStyle & WS_VISIBLE) ? SW_SHOW : SW_HIDE);
  changed(this);
  return TRUE;
}

BOOL CGridCtrl::DestroyWindow() {
  m_d->edit = nullptr;
  return CWnd::DestroyWindow();
}

// ---- size
namespace {
std::vector<Cell> newRow(const CGridCtrl::Data& d, int cols) {
  std::vector<Cell> row((size_t)cols);
  for (int c = 0; c < cols; ++c)
    if (d.colFormats[(size_t)c] != grid::kNoFormat) row[(size_t)c].format = d.colFormats[(size_t)c];
  return row;
}
}  // namespace

// An edit open on a grid whose rows or columns change is dropped: its cell may
// be gone. The focus stays in the grid rather than wander to another control.
namespace {
void dropEdit(CGridCtrl* g, CGridCtrl::Data& d) {
  CInPlaceEdit_* e = d.edit;
  if (!e) return;
  d.edit = nullptr;
  e->m_bEnded = TRUE;
  if (g->m_hWnd && CWnd::GetFocus() == e) g->SetFocus();
  e->CloseLater();
}
}  // namespace
#define DROP_EDIT_() dropEdit(this, *m_d)

namespace {
void clampCells(CGridCtrl::Data& d) {
  int rows = (int)d.cells.size();
  int cols = (int)d.colWidths.size();
  d.fixedRows = std::min(d.fixedRows, rows);
  d.fixedCols = std::min(d.fixedCols, cols);
  auto clampId = [&](CCellID& id) {
    if (id.row >= rows || id.col >= cols) id = CCellID();
  };
  clampId(d.focus);
  clampId(d.anchor);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (r < d.fixedRows || c < d.fixedCols) d.cells[(size_t)r][(size_t)c].state &= ~(UINT)GVIS_SELECTED;
}
}  // namespace

BOOL CGridCtrl::SetRowCount(int nRows) {
  if (nRows < 0) return FALSE;
  DROP_EDIT_();
  Data& d = *m_d;
  int cols = (int)d.colWidths.size();
  while ((int)d.cells.size() < nRows) {
    d.cells.push_back(newRow(d, cols));
    d.rowHeights.push_back(d.defRowHeight);
  }
  d.cells.resize((size_t)nRows);
  d.rowHeights.resize((size_t)nRows);
  clampCells(d);
  changed(this);
  return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int nCols) {
  if (nCols < 0) return FALSE;
  DROP_EDIT_();
  Data& d = *m_d;
  if (nCols != (int)d.colWidths.size()) d.expandLast = false;
  d.colWidths.resize((size_t)nCols, d.defColWidth);
  d.colFormats.resize((size_t)nCols, grid::kNoFormat);
  for (auto& row : d.cells) row.resize((size_t)nCols);
  clampCells(d);
  changed(this);
  return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int nFixedRows) {
  if (nFixedRows < 0) return FALSE;
  if (nFixedRows > GetRowCount()) SetRowCount(nFixedRows);
  m_d->fixedRows = nFixedRows;
  if (m_d->focus.IsValid() && m_d->focus.row < nFixedRows) m_d->focus = CCellID();
  clampCells(*m_d);
  changed(this);
  return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols) {
  if (nFixedCols < 0) return FALSE;
  if (nFixedCols > GetColumnCount()) SetColumnCount(nFixedCols);
  m_d->fixedCols = nFixedCols;
  if (m_d->focus.IsValid() && m_d->focus.col < nFixedCols) m_d->focus = CCellID();
  clampCells(*m_d);
  changed(this);
  return TRUE;
}

int CGridCtrl::GetRowCount() const { return (int)m_d->cells.size(); }
int CGridCtrl::GetColumnCount() const { return (int)m_d->colWidths.size(); }
int CGridCtrl::GetFixedRowCount() const { return m_d->fixedRows; }
int CGridCtrl::GetFixedColumnCount() const { return m_d->fixedCols; }

int CGridCtrl::InsertRow(LPCTSTR strHeading, int nRow) {
  DROP_EDIT_();
  Data& d = *m_d;
  if (d.colWidths.empty()) SetColumnCount(1);
  int rows = GetRowCount();
  if (nRow < 0 || nRow > rows) nRow = rows;
  d.cells.insert(d.cells.begin() + nRow, newRow(d, GetColumnCount()));
  d.rowHeights.insert(d.rowHeights.begin() + nRow, d.defRowHeight);
  for (CCellID* id : {&d.focus, &d.anchor})
    if (id->IsValid() && id->row >= nRow) ++id->row;
  d.cells[(size_t)nRow][0].text = strHeading ? strHeading : "";
  changed(this);
  return nRow;
}

int CGridCtrl::InsertColumn(LPCTSTR strHeading, UINT nFormat, int nColumn) {
  DROP_EDIT_();
  Data& d = *m_d;
  if (d.cells.empty()) SetRowCount(1);
  int cols = GetColumnCount();
  if (nColumn < 0 || nColumn > cols) nColumn = cols;
  d.expandLast = false;
  d.colWidths.insert(d.colWidths.begin() + nColumn, d.defColWidth);
  d.colFormats.insert(d.colFormats.begin() + nColumn, nFormat);
  for (auto& row : d.cells) {
    Cell c;
    c.format = nFormat;
    row.insert(row.begin() + nColumn, c);
  }
  for (CCellID* id : {&d.focus, &d.anchor})
    if (id->IsValid() && id->col >= nColumn) ++id->col;
  d.cells[0][(size_t)nColumn].text = strHeading ? strHeading : "";
  changed(this);
  return nColumn;
}

BOOL CGridCtrl::DeleteRow(int nRow) {
  if (nRow < 0 || nRow >= GetRowCount()) return FALSE;
  DROP_EDIT_();
  Data& d = *m_d;
  d.cells.erase(d.cells.begin() + nRow);
  d.rowHeights.erase(d.rowHeights.begin() + nRow);
  if (nRow < d.fixedRows) --d.fixedRows;
  for (CCellID* id : {&d.focus, &d.anchor}) {
    if (id->row == nRow) *id = CCellID();
    else if (id->row > nRow) --id->row;
  }
  clampCells(d);
  changed(this);
  return TRUE;
}

BOOL CGridCtrl::DeleteColumn(int nColumn) {
  if (nColumn < 0 || nColumn >= GetColumnCount()) return FALSE;
  DROP_EDIT_();
  Data& d = *m_d;
  d.expandLast = false;
  d.colWidths.erase(d.colWidths.begin() + nColumn);
  d.colFormats.erase(d.colFormats.begin() + nColumn);
  for (auto& row : d.cells) row.erase(row.begin() + nColumn);
  if (nColumn < d.fixedCols) --d.fixedCols;
  for (CCellID* id : {&d.focus, &d.anchor}) {
    if (id->col == nColumn) *id = CCellID();
    else if (id->col > nColumn) --id->col;
  }
  clampCells(d);
  changed(this);
  return TRUE;
}

BOOL CGridCtrl::DeleteNonFixedRows() { return SetRowCount(GetFixedRowCount()); }

BOOL CGridCtrl::DeleteAllItems() {
  DROP_EDIT_();
  Data& d = *m_d;
  d.cells.clear();
  d.rowHeights.clear();
  d.colWidths.clear();
  d.colFormats.clear();
  d.fixedRows = d.fixedCols = 0;
  d.focus = d.anchor = CCellID();
  d.scrollX = d.scrollY = 0;
  d.expandLast = false;
  changed(this);
  return TRUE;
}

// ---- cells
BOOL CGridCtrl::IsValid(int nRow, int nCol) const {
  return nRow >= 0 && nCol >= 0 && nRow < GetRowCount() && nCol < GetColumnCount();
}
BOOL CGridCtrl::IsValid(const CCellRange& range) const {
  return range.IsValid() && IsValid(range.GetMinRow(), range.GetMinCol()) &&
         IsValid(range.GetMaxRow(), range.GetMaxCol());
}

#define CELL_OR_(ret)                   \
  if (!IsValid(nRow, nCol)) return ret; \
  Cell& c = m_d->cells[(size_t)nRow][(size_t)nCol]
#define CCELL_OR_(ret)                  \
  if (!IsValid(nRow, nCol)) return ret; \
  const Cell& c = m_d->cells[(size_t)nRow][(size_t)nCol]

BOOL CGridCtrl::SetItem(const GV_ITEM* p) {
  if (!p) return FALSE;
  int nRow = p->row, nCol = p->col;
  if (!IsValid(nRow, nCol)) return FALSE;
  if (p->mask & GVIF_TEXT) SetItemText(nRow, nCol, p->strText);
  if (p->mask & GVIF_PARAM) SetItemData(nRow, nCol, p->lParam);
  if (p->mask & GVIF_IMAGE) SetItemImage(nRow, nCol, p->iImage);
  if (p->mask & GVIF_STATE) SetItemState(nRow, nCol, p->nState);
  if (p->mask & GVIF_FORMAT) SetItemFormat(nRow, nCol, p->nFormat);
  if (p->mask & GVIF_BKCLR) SetItemBkColour(nRow, nCol, p->crBkClr);
  if (p->mask & GVIF_FGCLR) SetItemFgColour(nRow, nCol, p->crFgClr);
  return TRUE;
}

BOOL CGridCtrl::GetItem(GV_ITEM* p) const {
  if (!p) return FALSE;
  int nRow = p->row, nCol = p->col;
  CCELL_OR_(FALSE);
  if (p->mask & GVIF_TEXT) p->strText = c.text;
  if (p->mask & GVIF_PARAM) p->lParam = c.data;
  if (p->mask & GVIF_IMAGE) p->iImage = c.image;
  if (p->mask & GVIF_STATE) p->nState = GetItemState(nRow, nCol);
  if (p->mask & GVIF_FORMAT) p->nFormat = c.format;
  if (p->mask & GVIF_BKCLR) p->crBkClr = c.bk;
  if (p->mask & GVIF_FGCLR) p->crFgClr = c.fg;
  if (p->mask & GVIF_MARGIN) p->nMargin = grid::kMarginX;
  return TRUE;
}

BOOL CGridCtrl::SetItemText(int nRow, int nCol, LPCTSTR str) {
  CELL_OR_(FALSE);
  c.text = str ? str : "";
  RedrawCell(nRow, nCol);
  return TRUE;
}

BOOL CGridCtrl::SetItemTextFmt(int nRow, int nCol, LPCTSTR szFmt, ...) {
  if (!IsValid(nRow, nCol) || !szFmt) return FALSE;
  CString s;
  va_list args;
  va_start(args, szFmt);
  s.FormatV(szFmt, args);
  va_end(args);
  return SetItemText(nRow, nCol, s);
}

CString CGridCtrl::GetItemText(int nRow, int nCol) const {
  CCELL_OR_(CString());
  return c.text;
}

BOOL CGridCtrl::SetItemData(int nRow, int nCol, LPARAM lParam) {
  CELL_OR_(FALSE);
  c.data = lParam;
  return TRUE;
}
LPARAM CGridCtrl::GetItemData(int nRow, int nCol) const {
  CCELL_OR_(0);
  return c.data;
}

BOOL CGridCtrl::SetItemImage(int nRow, int nCol, int iImage) {
  CELL_OR_(FALSE);
  c.image = iImage;
  RedrawCell(nRow, nCol);
  return TRUE;
}
int CGridCtrl::GetItemImage(int nRow, int nCol) const {
  CCELL_OR_(-1);
  return c.image;
}

BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT state) {
  CELL_OR_(FALSE);
  UINT own = GVIS_READONLY | GVIS_MODIFIED | GVIS_DROPHILITED;
  c.state = (c.state & ~own) | (state & own);
  if (!IsCellFixed(nRow, nCol)) {
    if (state & GVIS_SELECTED) c.state |= GVIS_SELECTED;
    else c.state &= ~(UINT)GVIS_SELECTED;
  }
  CCellID cell(nRow, nCol);
  if (state & GVIS_FOCUSED) m_d->focus = cell;
  changed(this);
  return TRUE;
}

UINT CGridCtrl::GetItemState(int nRow, int nCol) const {
  CCELL_OR_(0);
  UINT s = c.state;
  if (m_d->focus == CCellID(nRow, nCol)) s |= GVIS_FOCUSED;
  if (nRow < m_d->fixedRows) s |= GVIS_FIXED | GVIS_FIXEDROW;
  if (nCol < m_d->fixedCols) s |= GVIS_FIXED | GVIS_FIXEDCOL;
  return s;
}

BOOL CGridCtrl::SetItemFormat(int nRow, int nCol, UINT nFormat) {
  CELL_OR_(FALSE);
  c.format = nFormat;
  RedrawCell(nRow, nCol);
  return TRUE;
}
UINT CGridCtrl::GetItemFormat(int nRow, int nCol) const {
  CCELL_OR_(0);
  return c.format;
}

BOOL CGridCtrl::SetItemBkColour(int nRow, int nCol, COLORREF cr) {
  CELL_OR_(FALSE);
  c.bk = cr;
  RedrawCell(nRow, nCol);
  return TRUE;
}
COLORREF CGridCtrl::GetItemBkColour(int nRow, int nCol) const {
  CCELL_OR_(CLR_DEFAULT);
  return c.bk;
}
BOOL CGridCtrl::SetItemFgColour(int nRow, int nCol, COLORREF cr) {
  CELL_OR_(FALSE);
  c.fg = cr;
  RedrawCell(nRow, nCol);
  return TRUE;
}
COLORREF CGridCtrl::GetItemFgColour(int nRow, int nCol) const {
  CCELL_OR_(CLR_DEFAULT);
  return c.fg;
}

BOOL CGridCtrl::IsCellFixed(int nRow, int nCol) const {
  return IsValid(nRow, nCol) && (nRow < m_d->fixedRows || nCol < m_d->fixedCols);
}
BOOL CGridCtrl::IsCellEditable(int nRow, int nCol) const {
  return m_d->editable && IsValid(nRow, nCol) && !IsCellFixed(nRow, nCol) &&
         !(m_d->cells[(size_t)nRow][(size_t)nCol].state & GVIS_READONLY);
}
BOOL CGridCtrl::IsCellSelected(int nRow, int nCol) const {
  CCELL_OR_(FALSE);
  return (c.state & GVIS_SELECTED) != 0;
}
BOOL CGridCtrl::IsCellVisible(int nRow, int nCol) const {
  CRect r;
  if (!GetCellRect(nRow, nCol, &r)) return FALSE;
  CRect client;
  GetClientRect(&client);
  client.right -= m_d->vbarWidth;
  client.bottom -= m_d->hbarHeight;
  if (nCol >= m_d->fixedCols) client.left = GetFixedColumnWidth();
  if (nRow >= m_d->fixedRows) client.top = GetFixedRowHeight();
  CRect both;
  return both.IntersectRect(&r, &client);
}

CCellID CGridCtrl::GetNextItem(const CCellID& start, int nFlags) const {
  UINT want = (UINT)nFlags & 0xFFFF;
  auto match = [&](int r, int c) { return (GetItemState(r, c) & want) == want; };
  int rows = GetRowCount(), cols = GetColumnCount();
  if ((nFlags & GVNI_AREA) == GVNI_AREA) {
    for (int r = std::max(0, start.row); r < rows; ++r)
      for (int c = std::max(0, start.col); c < cols; ++c)
        if (CCellID(r, c) != start && match(r, c)) return CCellID(r, c);
    return CCellID();
  }
  if (nFlags & GVNI_ABOVE) {
    for (int r = start.row - 1; r >= 0 && IsValid(r, start.col); --r)
      if (match(r, start.col)) return CCellID(r, start.col);
    return CCellID();
  }
  if (nFlags & GVNI_BELOW) {
    for (int r = start.row + 1; IsValid(r, start.col); ++r)
      if (match(r, start.col)) return CCellID(r, start.col);
    return CCellID();
  }
  if (nFlags & GVNI_TOLEFT) {
    for (int c = start.col - 1; c >= 0 && IsValid(start.row, c); --c)
      if (match(start.row, c)) return CCellID(start.row, c);
    return CCellID();
  }
  if (nFlags & GVNI_TORIGHT) {
    for (int c = start.col + 1; IsValid(start.row, c); ++c)
      if (match(start.row, c)) return CCellID(start.row, c);
    return CCellID();
  }
  // All cells after the start, row by row (from the first cell when the start is none).
  long first = start.IsValid() ? (long)start.row * cols + start.col + 1 : 0;
  for (long i = first; i < (long)rows * cols; ++i)
    if (match((int)(i / cols), (int)(i % cols))) return CCellID((int)(i / cols), (int)(i % cols));
  return CCellID();
}

BOOL CGridCtrl::GetModified(int nRow, int nCol) const {
  if (nRow < 0 || nCol < 0) {
    if (m_d->modified) return TRUE;
    for (const auto& row : m_d->cells)
      for (const Cell& c : row)
        if (c.state & GVIS_MODIFIED) return TRUE;
    return FALSE;
  }
  CCELL_OR_(FALSE);
  return (c.state & GVIS_MODIFIED) != 0;
}

void CGridCtrl::SetModified(BOOL bModified, int nRow, int nCol) {
  if (nRow < 0 || nCol < 0) {
    m_d->modified = bModified;
    if (!bModified)
      for (auto& row : m_d->cells)
        for (Cell& c : row) c.state &= ~(UINT)GVIS_MODIFIED;
    return;
  }
  if (!IsValid(nRow, nCol)) return;
  Cell& c = m_d->cells[(size_t)nRow][(size_t)nCol];
  if (bModified) c.state |= GVIS_MODIFIED;
  else c.state &= ~(UINT)GVIS_MODIFIED;
}

// ---- colours and lines
#define COLOUR_(Set, Get, member)          \
  void CGridCtrl::Set(COLORREF clr) {      \
    m_d->member = clr;                     \
    Refresh();                             \
  }                                        \
  COLORREF CGridCtrl::Get() const { return m_d->member; }
COLOUR_(SetTextColor, GetTextColor, textColor)
COLOUR_(SetTextBkColor, GetTextBkColor, textBk)
COLOUR_(SetFixedTextColor, GetFixedTextColor, fixedText)
COLOUR_(SetFixedBkColor, GetFixedBkColor, fixedBk)
COLOUR_(SetBkColor, GetBkColor, bk)
COLOUR_(SetGridLineColor, GetGridLineColor, gridLine)
void CGridCtrl::SetGridLines(int n) {
  m_d->gridLines = n;
  Refresh();
}
int CGridCtrl::GetGridLines() const { return m_d->gridLines; }

// ---- sizes
BOOL CGridCtrl::SetRowHeight(int nRow, int height) {
  if (nRow < 0 || nRow >= GetRowCount() || height < 0) return FALSE;
  m_d->rowHeights[(size_t)nRow] = height;
  changed(this);
  return TRUE;
}
int CGridCtrl::GetRowHeight(int nRow) const {
  return nRow >= 0 && nRow < GetRowCount() ? m_d->rowHeights[(size_t)nRow] : -1;
}
BOOL CGridCtrl::SetColumnWidth(int nCol, int width) {
  if (nCol < 0 || nCol >= GetColumnCount() || width < 0) return FALSE;
  m_d->colWidths[(size_t)nCol] = width;
  if (nCol + 1 == GetColumnCount()) m_d->lastColBase = width;
  changed(this);
  return TRUE;
}
int CGridCtrl::GetColumnWidth(int nCol) const {
  return nCol >= 0 && nCol < GetColumnCount() ? m_d->colWidths[(size_t)nCol] : -1;
}
int CGridCtrl::GetFixedRowHeight() const { return sumOf(m_d->rowHeights, 0, m_d->fixedRows); }
int CGridCtrl::GetFixedColumnWidth() const { return sumOf(m_d->colWidths, 0, m_d->fixedCols); }
long CGridCtrl::GetVirtualWidth() const { return sumOf(m_d->colWidths, 0, GetColumnCount()); }
long CGridCtrl::GetVirtualHeight() const { return sumOf(m_d->rowHeights, 0, GetRowCount()); }

BOOL CGridCtrl::AutoSizeRow(int nRow) {
  if (nRow < 0 || nRow >= GetRowCount()) return FALSE;
  int h = 0;
  for (int c = 0; c < GetColumnCount(); ++c) {
    int wrap = m_d->colWidths[(size_t)c] - 2 * grid::kMarginX;
    h = std::max(h, textExtent(this, m_d->cells[(size_t)nRow][(size_t)c], wrap).height());
  }
  if (GetColumnCount() == 0) return FALSE;
  return SetRowHeight(nRow, h + 2 * grid::kMarginY + 2);
}

BOOL CGridCtrl::AutoSizeColumn(int nCol, UINT nAutoSizeStyle) {
  if (nCol < 0 || nCol >= GetColumnCount()) return FALSE;
  if (nAutoSizeStyle == GVS_DEFAULT) nAutoSizeStyle = GVS_BOTH;
  int w = -1;
  int imageW = 0, imageH = 0;
  if (m_d->images) m_d->images->GetImageSize_(imageW, imageH);
  for (int r = 0; r < GetRowCount(); ++r) {
    bool fixed = r < m_d->fixedRows;
    if (fixed ? !(nAutoSizeStyle & GVS_HEADER) : !(nAutoSizeStyle & GVS_DATA)) continue;
    const Cell& c = m_d->cells[(size_t)r][(size_t)nCol];
    int cw = textExtent(this, c, 0).width();
    if (c.image >= 0 && m_d->images) cw += imageW + grid::kMarginX;
    w = std::max(w, cw);
  }
  if (w < 0) return FALSE;
  return SetColumnWidth(nCol, w + 2 * grid::kMarginX + 2);
}

void CGridCtrl::AutoSizeRows() {
  for (int r = 0; r < GetRowCount(); ++r) AutoSizeRow(r);
}
void CGridCtrl::AutoSizeColumns(UINT nAutoSizeStyle) {
  for (int c = 0; c < GetColumnCount(); ++c) AutoSizeColumn(c, nAutoSizeStyle);
}
void CGridCtrl::AutoSize(UINT nAutoSizeStyle) {
  AutoSizeColumns(nAutoSizeStyle);
  AutoSizeRows();
}

namespace {
// The width and height the cells may take without scrolling.
CSize cellArea(const CGridCtrl* g) {
  CRect r;
  g->GetClientRect(&r);
  int w = r.Width(), h = r.Height();
  int extent = 0;
  if (grid::GridView* v = grid::viewOf(g)) extent = v->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  if (g->GetVirtualHeight() > h) w -= extent;
  return CSize(std::max(0, w), std::max(0, h));
}
}  // namespace

void CGridCtrl::ExpandLastColumn() {
  int cols = GetColumnCount();
  if (cols == 0 || !m_hWnd) return;
  Data& d = *m_d;
  if (!d.expandLast) d.lastColBase = d.colWidths[(size_t)cols - 1];
  d.expandLast = true;
  GridAccess_::AfterResize(*this);
}

void GridAccess_::AfterResize(CGridCtrl& g) {
  CGridCtrl::Data& d = *g.m_d;
  int cols = g.GetColumnCount();
  if (!d.expandLast || cols == 0) return;
  int others = sumOf(d.colWidths, 0, cols - 1);
  int want = std::max(d.lastColBase, (int)cellArea(&g).cx - others);
  if (want != d.colWidths[(size_t)cols - 1]) {
    d.colWidths[(size_t)cols - 1] = want;
    changed(&g);
  }
}

void CGridCtrl::ExpandColumnsToFit(BOOL bExpandFixed) {
  int first = bExpandFixed ? 0 : m_d->fixedCols;
  int n = GetColumnCount() - first;
  if (n <= 0 || !m_hWnd) return;
  int spare = (int)cellArea(this).cx - (int)GetVirtualWidth();
  if (spare <= 0) return;
  for (int c = first; c < GetColumnCount(); ++c) m_d->colWidths[(size_t)c] += spare / n;
  m_d->colWidths.back() += spare % n;
  changed(this);
}

void CGridCtrl::ExpandRowsToFit(BOOL bExpandFixed) {
  int first = bExpandFixed ? 0 : m_d->fixedRows;
  int n = GetRowCount() - first;
  if (n <= 0 || !m_hWnd) return;
  CRect r;
  GetClientRect(&r);
  int spare = r.Height() - (int)GetVirtualHeight();
  if (spare <= 0) return;
  for (int i = first; i < GetRowCount(); ++i) m_d->rowHeights[(size_t)i] += spare / n;
  m_d->rowHeights.back() += spare % n;
  changed(this);
}

BOOL CGridCtrl::GetCellRect(int nRow, int nCol, LPRECT pRect) const {
  if (!IsValid(nRow, nCol) || !pRect) return FALSE;
  int x = sumOf(m_d->colWidths, 0, nCol) - (nCol >= m_d->fixedCols ? m_d->scrollX : 0);
  int y = sumOf(m_d->rowHeights, 0, nRow) - (nRow >= m_d->fixedRows ? m_d->scrollY : 0);
  *pRect = CRect(x, y, x + m_d->colWidths[(size_t)nCol], y + m_d->rowHeights[(size_t)nRow]);
  return TRUE;
}

namespace {
// The index whose span holds `pos` among sizes[from..), -1 when none does.
int indexAt(const std::vector<int>& sizes, int from, int start, int pos) {
  for (int i = from; i < (int)sizes.size(); ++i) {
    if (pos >= start && pos < start + sizes[(size_t)i]) return i;
    start += sizes[(size_t)i];
  }
  return -1;
}
}  // namespace

CCellID CGridCtrl::GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck) const {
  CRect client;
  GetClientRect(&client);
  if (m_hWnd &&
      (point.x < 0 || point.y < 0 || point.x >= client.right - m_d->vbarWidth ||
       point.y >= client.bottom - m_d->hbarHeight))
    return CCellID();
  const Data& d = *m_d;
  int fixedW = GetFixedColumnWidth(), fixedH = GetFixedRowHeight();
  int col, row;
  if (point.x < fixedW) col = bAllowFixedCellCheck ? indexAt(d.colWidths, 0, 0, point.x) : -1;
  else col = d.fixedCols < GetColumnCount() ? indexAt(d.colWidths, d.fixedCols, fixedW, point.x + d.scrollX) : -1;
  if (point.y < fixedH) row = bAllowFixedCellCheck ? indexAt(d.rowHeights, 0, 0, point.y) : -1;
  else row = d.fixedRows < GetRowCount() ? indexAt(d.rowHeights, d.fixedRows, fixedH, point.y + d.scrollY) : -1;
  return CCellID(row, col);
}

CCellRange CGridCtrl::GetCellRange() const {
  if (GetRowCount() == 0 || GetColumnCount() == 0) return CCellRange();
  return CCellRange(0, 0, GetRowCount() - 1, GetColumnCount() - 1);
}

CCellRange CGridCtrl::GetVisibleNonFixedCellRange(LPRECT pRect) const {
  CRect client;
  GetClientRect(&client);
  int right = client.right - m_d->vbarWidth - 1, bottom = client.bottom - m_d->hbarHeight - 1;
  int fixedW = GetFixedColumnWidth(), fixedH = GetFixedRowHeight();
  CCellID tl = GetCellFromPt(CPoint(fixedW, fixedH));
  if (!tl.IsValid()) return CCellRange();
  CCellID br = GetCellFromPt(CPoint(right, bottom));
  int maxRow = br.row >= 0 ? br.row : GetRowCount() - 1;
  int maxCol = br.col >= 0 ? br.col : GetColumnCount() - 1;
  if (pRect) *pRect = CRect(fixedW, fixedH, right + 1, bottom + 1);
  return CCellRange(tl.row, tl.col, maxRow, maxCol);
}

// ---- focus and selection
CCellID CGridCtrl::GetFocusCell() const { return m_d->focus; }

CCellID CGridCtrl::SetFocusCell(CCellID cell) {
  CCellID old = m_d->focus;
  m_d->focus = IsValid(cell) ? cell : CCellID();
  if (m_d->focus.IsValid()) m_d->anchor = m_d->focus;
  Refresh();
  return old;
}
CCellID CGridCtrl::SetFocusCell(int nRow, int nCol) { return SetFocusCell(CCellID(nRow, nCol)); }

namespace grid {
void selectCells(CGridCtrl::Data& d, int r1, int c1, int r2, int c2, bool on) {
  int rows = (int)d.cells.size(), cols = (int)d.colWidths.size();
  if (r1 > r2) std::swap(r1, r2);
  if (c1 > c2) std::swap(c1, c2);
  for (int r = std::max(r1, d.fixedRows); r <= r2 && r < rows; ++r)
    for (int c = std::max(c1, d.fixedCols); c <= c2 && c < cols; ++c) {
      UINT& s = d.cells[(size_t)r][(size_t)c].state;
      s = on ? (s | GVIS_SELECTED) : (s & ~(UINT)GVIS_SELECTED);
    }
}
void clearSelection(CGridCtrl::Data& d) {
  for (auto& row : d.cells)
    for (Cell& c : row) c.state &= ~(UINT)GVIS_SELECTED;
}
}  // namespace grid

void CGridCtrl::SetSelectedRange(const CCellRange& range, BOOL bForceRepaint, BOOL bSelectCells) {
  SetSelectedRange(range.GetMinRow(), range.GetMinCol(), range.GetMaxRow(), range.GetMaxCol(), bForceRepaint,
                   bSelectCells);
}

void CGridCtrl::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint,
                                 BOOL bSelectCells) {
  clearSelection(*m_d);
  if (bSelectCells && nMinRow >= 0 && nMinCol >= 0 && nMaxRow >= 0 && nMaxCol >= 0)
    selectCells(*m_d, nMinRow, nMinCol, nMaxRow, nMaxCol, true);
  Refresh();
  if (bForceRepaint) UpdateWindow();
}

CCellRange CGridCtrl::GetSelectedRange() const {
  int r1 = -1, c1 = -1, r2 = -1, c2 = -1;
  for (int r = 0; r < GetRowCount(); ++r)
    for (int c = 0; c < GetColumnCount(); ++c)
      if (m_d->cells[(size_t)r][(size_t)c].state & GVIS_SELECTED) {
        if (r1 < 0 || r < r1) r1 = r;
        if (c1 < 0 || c < c1) c1 = c;
        r2 = std::max(r2, r);
        c2 = std::max(c2, c);
      }
  return CCellRange(r1, c1, r2, c2);
}

int CGridCtrl::GetSelectedCount() const {
  int n = 0;
  for (const auto& row : m_d->cells)
    for (const Cell& c : row)
      if (c.state & GVIS_SELECTED) ++n;
  return n;
}

void CGridCtrl::ResetSelectedRange() {
  clearSelection(*m_d);
  Refresh();
}

void CGridCtrl::SelectAllCells() {
  clearSelection(*m_d);
  selectCells(*m_d, 0, 0, GetRowCount() - 1, GetColumnCount() - 1, true);
  Refresh();
}

void CGridCtrl::SelectRows(CCellID cell) {
  if (!IsValid(cell)) return;
  clearSelection(*m_d);
  selectCells(*m_d, cell.row, 0, cell.row, GetColumnCount() - 1, true);
  Refresh();
}

void CGridCtrl::SelectColumns(CCellID cell) {
  if (!IsValid(cell)) return;
  clearSelection(*m_d);
  selectCells(*m_d, 0, cell.col, GetRowCount() - 1, cell.col, true);
  Refresh();
}

void CGridCtrl::EnsureVisible(CCellID cell) { EnsureVisible(cell.row, cell.col); }

void CGridCtrl::EnsureVisible(int nRow, int nCol) {
  if (!IsValid(nRow, nCol) || !m_hWnd) return;
  Data& d = *m_d;
  CRect client;
  GetClientRect(&client);
  if (nRow >= d.fixedRows) {
    int avail = client.Height() - d.hbarHeight - GetFixedRowHeight();
    int top = sumOf(d.rowHeights, d.fixedRows, nRow), bottom = top + d.rowHeights[(size_t)nRow];
    if (top < d.scrollY) d.scrollY = top;
    else if (bottom > d.scrollY + avail) d.scrollY = std::min(top, bottom - avail);
  }
  if (nCol >= d.fixedCols) {
    int avail = client.Width() - d.vbarWidth - GetFixedColumnWidth();
    int left = sumOf(d.colWidths, d.fixedCols, nCol), right = left + d.colWidths[(size_t)nCol];
    if (left < d.scrollX) d.scrollX = left;
    else if (right > d.scrollX + avail) d.scrollX = std::min(left, right - avail);
  }
  changed(this);
}

// ---- switches
#define SWITCH_(Set, Get, member)      \
  void CGridCtrl::Set(BOOL b) {        \
    m_d->member = b;                   \
    Refresh();                         \
  }                                    \
  BOOL CGridCtrl::Get() const { return m_d->member; }
SWITCH_(SetEditable, IsEditable, editable)
SWITCH_(EnableSelection, IsSelectable, selectable)
SWITCH_(SetListMode, GetListMode, listMode)
SWITCH_(SetSingleRowSelection, GetSingleRowSelection, singleRow)
SWITCH_(SetFixedRowSelection, GetFixedRowSelection, fixedRowSelection)
SWITCH_(SetFixedColumnSelection, GetFixedColumnSelection, fixedColSelection)
SWITCH_(EnableTitleTips, GetTitleTips, titleTips)
SWITCH_(SetTrackFocusCell, GetTrackFocusCell, trackFocus)
SWITCH_(SetFrameFocusCell, GetFrameFocusCell, frameFocus)
SWITCH_(EnableDragAndDrop, GetDragAndDrop, dragAndDrop)
SWITCH_(SetColumnResize, GetColumnResize, colResize)
SWITCH_(SetRowResize, GetRowResize, rowResize)

void CGridCtrl::SetImageList(CImageList* pList) {
  m_d->images = pList;
  Refresh();
}
CImageList* CGridCtrl::GetImageList() const { return m_d->images; }

// ---- redrawing
void CGridCtrl::Refresh() { changed(this); }

BOOL CGridCtrl::RedrawCell(int nRow, int nCol) {
  if (!IsValid(nRow, nCol)) return FALSE;
  CRect r;
  GetCellRect(nRow, nCol, &r);
  if (m_hWnd) InvalidateRect(&r, FALSE);
  return TRUE;
}
BOOL CGridCtrl::RedrawRow(int row) {
  if (row < 0 || row >= GetRowCount()) return FALSE;
  Refresh();
  return TRUE;
}
BOOL CGridCtrl::RedrawColumn(int col) {
  if (col < 0 || col >= GetColumnCount()) return FALSE;
  Refresh();
  return TRUE;
}

// ---- notifications
LRESULT CGridCtrl::SendMessageToParent(int nRow, int nCol, int nMessage) const {
  if (!m_hWnd) return 0;
  CWnd* owner = GetOwner();
  if (!owner || !owner->m_hWnd) return 0;
  NM_GRIDVIEW nm{};
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
  nm.hdr.code = (UINT)nMessage;
  nm.iRow = nRow;
  nm.iColumn = nCol;
  return ::SendMessage(owner->m_hWnd, WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm);
}

