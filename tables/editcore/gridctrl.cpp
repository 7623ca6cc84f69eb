/*
 * Draws the editor's rows in a report list and turns clicks and scroll bar input into moves of the
 * current cell. Rows and columns in the core's EditorState count from 1 while list rows count from
 * 0, so the two sides differ by one row wherever they meet. PlaceEditor scrolls a cell into view
 * and lays the single edit window over it; a cell that cannot come into view waits in
 * m_pendingScroll until ViewSized runs. Without a core the input goes to the list alone, and
 * without an edit window the editor methods do nothing.
 */
#include "tables/editcore/gridctrl.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui/app.h"
#include "platform/ui/dc.h"
#include "platform/ui/frame.h"
#include "tables/editcore/editcore.h"

namespace editcore {

BEGIN_MESSAGE_MAP(CCellEdit, CEdit)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CCellEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Only a caret at 0 with nothing selected counts as the start. PlaceEditor leaves the whole text
  // selected, so for a text of three characters GetSel gives 0 and 3 and Left stays an ordinary
  // edit key.
  if (nChar == VK_LEFT) {
    int from = 0, to = 0;
    GetSel(from, to);
    if (from == 0 && to == 0) {
      SetSel(0, 0);
      if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, ID_CELL_PREVIOUS, 0);
      // SendMessage returns after the command has run. If that placed the editor anew, its text is
      // now selected; the caret goes back to 0 because the same key still reaches CEdit below.
      SetSel(0, 0);
    }
  }
  CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

// The classic selection colours: the layer's system colours have none.
static const COLORREF kHighlight = RGB(0, 0, 128);
static const COLORREF kHighlightText = RGB(255, 255, 255);

BEGIN_MESSAGE_MAP(CGridListCtrl, COwnerDrawListCtrl)
  ON_WM_LBUTTONDOWN()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

CGridListCtrl::CGridListCtrl()
    : m_textColor(GetSysColor(COLOR_WINDOWTEXT)),
      m_textBackground(GetSysColor(COLOR_WINDOW)),
      m_background(GetSysColor(COLOR_WINDOW)) {}

// The edit becomes a child of the list, so the client coordinates from CellRect serve directly for
// moving it. The list keeps only the pointer: the edit must live as long as the grid uses it. Its
// first rectangle is provisional until PlaceEditor or ViewSized moves it.
BOOL CGridListCtrl::CreateGrid(CWnd* parent, const RECT& rect, CCellEdit* edit, bool editVisible) {
  if (!Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS, rect, parent, 1))
    return FALSE;
  m_edit = edit;
  CRect at(50, 30, 100, 46);
  if (!edit->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | (editVisible ? WS_VISIBLE : 0), at, this, 2))
    return FALSE;
  edit->SetFont(GetFont());
  return TRUE;
}

void CGridListCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  if (!dc) return;
  int row = (int)dis->itemID;
  CRect full(dis->rcItem);
  // Block bounds count from 1 and include both ends: blockStart 3 and blockEnd 5 highlight list
  // rows 2 to 4. The block colours win over the grey of a deleted record.
  bool inBlock = m_core && m_core->State().blockMode && m_core->State().blockStart <= row + 1 &&
                 row + 1 <= m_core->State().blockEnd;
  COLORREF text = inBlock ? kHighlightText : m_textColor;
  if (!inBlock && GetItemText(row, 0) == kDeletedMark) text = GetSysColor(COLOR_GRAYTEXT);
  COLORREF back = inBlock ? kHighlight : m_background;
  dc->FillSolidRect(&full, back);
  CFont* oldFont = GetFont() ? dc->SelectObject(GetFont()) : nullptr;
  COLORREF oldText = dc->SetTextColor(text);
  COLORREF oldBack = dc->SetBkColor(back);
  int n = GetColumnCount_();
  int left = full.left;
  for (int c = 0; c < n; ++c) {
    int w = GetColumnWidth(c);
    CRect cell(left, full.top, left + w, full.bottom);
    left += w;
    CString t = GetItemText(row, c);
    if (c == 0) {
      if (w <= 0) continue;  // the label column is hidden
      CString shown = ShortenText(dc, t, w - m_stateOffset, 4);
      CRect r(cell.left + 2, cell.top, cell.right - 2, cell.bottom);
      dc->DrawText(shown, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
      continue;
    }
    if (t.IsEmpty() || w <= 0) continue;
    UINT align = editcore::ColumnTextAlign(*this, c);
    editcore::SelectCellFont(dc, *this, m_cellFont, row, c);
    // The 12 pixels are the two insets of 6 used for the rectangle below: a column 80 wide leaves
    // 68 for the text.
    CString shown = ShortenText(dc, t, w, 12);
    // A shortened text is drawn from the left even in a right-aligned column.
    if (shown != t) align = DT_LEFT;
    CRect r(cell.left + 6, cell.top, cell.right - 6, cell.bottom);
    dc->DrawText(shown, &r, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
  }
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBack);
  if (oldFont) dc->SelectObject(oldFont);
}

void CGridListCtrl::InsertRow(int row) {
  InsertItem(row, "");
}

void CGridListCtrl::AppendRows(int count, const std::function<const char*(int row, int col)>& text) {
  InsertItems_(GetItemCount(), count, text);
}

void CGridListCtrl::InsertColumn(int col, const CString& title, bool rightAligned, int width) {
  CListCtrl::InsertColumn(col, title, rightAligned ? LVCFMT_RIGHT : LVCFMT_LEFT, width);
}

// Columns go from the last to the first, so no remaining column changes its index on the way.
void CGridListCtrl::DeleteAllColumns() {
  while (GetColumnCount_() > 0) CListCtrl::DeleteColumn(GetColumnCount_() - 1);
}

void CGridListCtrl::SetColumn(int col, const CString& title, int width) {
  if (col < 0 || col >= GetColumnCount_()) return;
  // the list renames a column only by making it anew: its texts go along
  std::vector<CString> texts((size_t)GetItemCount());
  for (int r = 0; r < GetItemCount(); ++r) texts[(size_t)r] = GetItemText(r, col);
  LVCOLUMN lvc{};
  lvc.mask = LVCF_FMT;
  // Only the format is asked for: the alignment must be read before the column is deleted, since
  // the new one takes it over.
  GetColumn(col, &lvc);
  CListCtrl::DeleteColumn(col);
  CListCtrl::InsertColumn(col, title, lvc.fmt & LVCFMT_JUSTIFYMASK, width);
  for (int r = 0; r < GetItemCount(); ++r) SetItemText(r, col, texts[(size_t)r]);
}

// The buffer holds 64 bytes with the terminator, so a longer title comes back cut.
CString CGridListCtrl::ColumnTitle(int col) const {
  char buffer[64] = "";
  LVCOLUMN lvc{};
  lvc.mask = LVCF_TEXT;
  lvc.pszText = buffer;
  lvc.cchTextMax = sizeof buffer;
  GetColumn(col, &lvc);
  return buffer;
}

// A font height may be negative in LOGFONT, hence the absolute value: -13 gives 13 pixels per
// character. Without a usable font the unit is 8.
int CGridListCtrl::CharUnit() const {
  LOGFONT lf{};
  CFont* font = GetFont();
  if (font && font->GetLogFont(&lf) && lf.lfHeight) return std::abs((int)lf.lfHeight);
  return 8;
}

bool CGridListCtrl::EnsureRowVisible(int row) {
  if (row < 0 || row >= GetItemCount()) return false;
  return EnsureVisible(row, FALSE) != FALSE;
}

// The mark is the list's own selection bit; the mask leaves the other states of the item, such as
// the focus, as they are.
void CGridListCtrl::SetRowMarked(int row, bool marked) {
  SetItemState(row, marked ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

bool CGridListCtrl::RowMarked(int row) const { return (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0; }

// positions gets one entry more than there are columns, the last being the right edge. Widths 0,
// 80, 40 in a row whose left bound is -30 give positions -30, -30, 50, 90. When the row has no
// rectangle the positions start from 0.
void CGridListCtrl::ComputeColumnPositions(int row, std::vector<int>& widths, std::vector<int>& positions) const {
  int n = GetColumnCount_();
  widths.assign((size_t)n, 0);
  positions.assign((size_t)n + 1, 0);
  for (int i = 0; i < n; ++i) widths[(size_t)i] = GetColumnWidth(i);
  CRect bounds;
  if (row >= 0 && GetItemRect(row, &bounds, LVIR_BOUNDS)) positions[0] = bounds.left;
  for (int i = 0; i < n; ++i) positions[(size_t)i + 1] = positions[(size_t)i] + widths[(size_t)i];
}

CString CGridListCtrl::EditorText() const {
  CString text;
  if (m_edit && m_edit->GetSafeHwnd()) m_edit->GetWindowText(text);
  return text;
}

// The horizontal extent comes from the column widths and the vertical one from the row's label
// rectangle. A column out of range gives a rectangle of zero width at the row's height.
CRect CGridListCtrl::CellRect(int row, int col) const {
  std::vector<int> widths, positions;
  ComputeColumnPositions(row, widths, positions);
  CRect label;
  GetItemRect(row, &label, LVIR_LABEL);
  if (col < 0 || col >= (int)widths.size()) return CRect(0, label.top, 0, label.bottom);
  return CRect(positions[(size_t)col], label.top, positions[(size_t)col] + widths[(size_t)col], label.bottom);
}

int CGridListCtrl::ScrollCellIntoView(int row, int col) {
  CRect client;
  GetClientRect(&client);
  // The cell's height also stands for the header row's height in the tests below.
  const int h = CellRect(row, col).Height();
  // Until its parent lays it out the list has the few pixels it was made
  // with: a cell and the header row above it cannot both fit, and every pass
  // would swing the rows down and up again. The cell comes into view when
  // the view is given its size (ViewSized).
  if (h <= 0 || client.Height() < 2 * h) {
    m_pendingScroll = {row, col};
    return 0;
  }
  m_pendingScroll.reset();
  // A pass moves one row, or the columns the whole way: never more passes
  // than rows, plus the one across. A pass that undoes the one before, or
  // leaves the cell where it was (the list has not laid out its rows yet),
  // shows the cell cannot come into this view: it waits for the view's size.
  const int passes = GetItemCount() + 1;
  CRect before;
  CSize last(0, 0);
  int pass = 0;
  for (; pass < passes; ++pass) {
    CRect cell = CellRect(row, col);
    if (pass > 0 && cell == before) {
      m_pendingScroll = {row, col};
      return pass;
    }
    before = cell;
    CSize step(0, 0);
    // Vertical steps come first, and columns move only once the row fits. With h 16 and a client
    // top of 0, a cell top of 10 lies under the header (10 - 16 < 0), so the step is -16.
    if (client.bottom < cell.bottom)
      step.cy = h;
    else if (cell.top - h < client.top)
      step.cy = -h;
    else if (cell.right > client.right)
      step.cx = cell.right - client.right;
    else if (cell.left < client.left)
      step.cx = cell.left - client.left;
    // Vertical steps all have the size h, so an undoing step is the exact negative. Horizontal
    // steps vary in size, so there a change of sign is enough.
    if ((step.cy && step.cy == -last.cy) || (step.cx && last.cx && (step.cx < 0) != (last.cx < 0))) {
      m_pendingScroll = {row, col};
      return pass;
    }
    if ((step.cx == 0 && step.cy == 0) || !Scroll(step)) return pass;
    last = step;
  }
  return pass;
}

void CGridListCtrl::ViewSized() {
  if (!m_pendingScroll) return;
  // The pair is copied, not referenced: ScrollCellIntoView resets m_pendingScroll while row and
  // col are still needed.
  const auto [row, col] = *m_pendingScroll;
  // The waiting row may have been deleted since it was stored; the request is then dropped.
  if (row < 0 || row >= GetItemCount()) {
    m_pendingScroll.reset();
    return;
  }
  ScrollCellIntoView(row, col);
  // A cell still waiting leaves the editor where it is until the next size. Otherwise only the
  // window moves, and text, selection and focus stay untouched.
  if (m_pendingScroll || !m_edit || !m_edit->GetSafeHwnd()) return;
  CRect cell = CellRect(row, col);
  m_edit->MoveWindow(&cell);
}

// The cell is measured after both scrolls, since they change its rectangle. The selection is set
// after the text it has to cover. Visibility is not changed here; that is left to ShowEditor.
void CGridListCtrl::PlaceEditor(int row, int col, const CString& text, int limit) {
  if (!m_edit || !m_edit->GetSafeHwnd()) return;
  EnsureRowVisible(row);
  ScrollCellIntoView(row, col);
  CRect cell = CellRect(row, col);
  m_edit->MoveWindow(&cell);
  m_edit->LimitText(limit);
  m_edit->SetWindowText(text);
  m_edit->SetSel(0, -1);
  m_edit->SetFocus();
}

void CGridListCtrl::ShowEditor(bool show) {
  if (m_edit && m_edit->GetSafeHwnd()) m_edit->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

bool CGridListCtrl::EditorVisible() const {
  return m_edit && m_edit->GetSafeHwnd() && m_edit->IsWindowVisible();
}

void CGridListCtrl::SetStatus(const CString& rowPane, const CString& message) {
  m_rowPane = rowPane;
  if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
    if (auto* bar = dynamic_cast<CStatusBar*>(frame->GetMessageBar())) {
      // A status bar without the row indicator gives a negative index, and then only m_rowPane
      // holds the text.
      int pane = bar->CommandToIndex(ID_INDICATOR_ROW);
      if (pane >= 0) bar->SetPaneText(pane, rowPane);
    }
  SetMessage(message);
}

void CGridListCtrl::SetMessage(const CString& message) {
  m_message = message;
  if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
    if (auto* bar = dynamic_cast<CStatusBar*>(frame->GetMessageBar())) bar->SetPaneText(0, message);
}

// Finds the cell by walking down from the top visible row. A hit goes to the core alone and the
// list does not see the click; a click outside the field cells, or during a block in the budget
// program, goes to the list as usual.
void CGridListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_core && m_core->State().gridCreated) {
    EditorState& s = m_core->State();
    if (!(s.blockMode && ThisProgram().budget)) {
      int top = GetTopIndex(), count = GetItemCount();
      for (int r = top; r < count; ++r) {
        CRect label;
        if (!GetItemRect(r, &label, LVIR_LABEL)) break;
        if (point.y < label.top || point.y > label.bottom) continue;
        std::vector<int> widths, positions;
        ComputeColumnPositions(r, widths, positions);
        // The hidden label column is skipped. Both edges count as inside, so a click exactly on a
        // shared border goes to the left column.
        for (int c = 1; c < (int)widths.size(); ++c)
          if (positions[(size_t)c] <= point.x && point.x <= positions[(size_t)c] + widths[(size_t)c]) {
            m_core->MoveTo(r + 1, c);
            return;
          }
        break;
      }
    }
  }
  CListCtrl::OnLButtonDown(nFlags, point);
}

void CGridListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (m_core && m_core->State().gridCreated && !m_core->State().blockMode) {
    EditorState& s = m_core->State();
    int N = GetItemCount(), p = std::max(1, GetCountPerPage());
    bool place = true;
    // Codes 0 to 7 are the real movements, SB_LINEUP to SB_BOTTOM; SB_ENDSCROLL is 8 and commits
    // nothing. When the cell cannot be committed, 99 leads to the default case: the row stays and
    // the editor remains shown over the text.
    if (nSBCode <= 7 && !m_core->CommitCell()) nSBCode = 99;
    switch (nSBCode) {
      case SB_LINEUP: s.row = std::max(1, s.row - 1); break;
      case SB_LINEDOWN: s.row = std::max(1, std::min(N, s.row + 1)); break;
      case SB_PAGEUP: s.row = std::max(1, s.row - p); break;
      // Row 95 of 100 with a page of 20 goes to 100, not 115. The outer maximum keeps the row at 1
      // when the table is empty.
      case SB_PAGEDOWN: s.row = std::max(1, std::min(N, s.row + p)); break;
      case SB_THUMBPOSITION:
      case SB_THUMBTRACK: place = false; break;
      case SB_TOP: s.row = 1; break;
      case SB_BOTTOM: s.row = std::max(1, N); break;
      case SB_ENDSCROLL:
        // Dragging leaves the current row alone; on release it becomes the top visible one. With
        // top index 40 that is row 41, limited to the last row.
        if (s.lastVScroll == SB_THUMBPOSITION || s.lastVScroll == SB_THUMBTRACK)
          s.row = std::min(std::max(1, N), GetTopIndex() + 1);
        break;
      default: place = false;
    }
    // The editor stays hidden while the scrolling goes on and is shown again at SB_ENDSCROLL.
    if (nSBCode <= 7) ShowEditor(false);
    if (place) {
      m_core->PlaceCellEditor();
      if (nSBCode == SB_ENDSCROLL) ShowEditor(true);
    }
  }
  // Must be stored after the switch, which still needs the code of the previous message to
  // recognise the end of a drag.
  if (m_core) m_core->State().lastVScroll = (int)nSBCode;
  CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

// Moves the current column the way OnVScroll moves the row, with three columns as a page. The end
// of scrolling is handled first, without a commit, and shows the editor again.
void CGridListCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (m_core && m_core->State().gridCreated && !m_core->State().blockMode && dbf_a.field_count > 0) {
    EditorState& s = m_core->State();
    int n = dbf_a.field_count;
    if (nSBCode == SB_ENDSCROLL) {
      m_core->PlaceCellEditor();
      ShowEditor(true);
    } else if (m_core->CommitCell()) {
      ShowEditor(false);
      bool place = true;
      switch (nSBCode) {
        case SB_LINELEFT: s.col = std::max(1, s.col - 1); break;
        case SB_LINERIGHT: s.col = std::min(n, s.col + 1); break;
        case SB_PAGELEFT: s.col = std::max(1, s.col - 3); break;
        case SB_PAGERIGHT: s.col = std::min(n, s.col + 3); break;
        case SB_LEFT: s.col = 1; break;
        case SB_RIGHT: s.col = n; break;
        default:
          // The thumb position is taken as thousandths of the columns: position 500 with 20 fields
          // gives column 10, and position 0 is raised to 1. The editor is placed only when the
          // scrolling ends.
          s.col = std::max(1, std::min(n, (int)(n * (double)nPos * 0.001)));
          place = false;
      }
      if (place) m_core->PlaceCellEditor();
    }
  }
  CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

}  // namespace editcore
