/*
 * Draws the rows of an owner-drawn report list and fits its columns into the window. DrawItem
 * paints one row cell by cell, with small helpers choosing alignment and font and cutting a text
 * that is too long. The fitting rests on Measure, whose widths FitColumns_ and NeededWidth_ share;
 * both measure again when the row or column count differs from the one measured. The widths set
 * last are remembered too, and columns that no longer match them count as dragged by the user and
 * are left alone.
 */
#include "tables/editcore/picker_list.h"

#include <algorithm>
#include <numeric>

namespace editcore {

CString ShortenText(CDC* dc, const CString& text, int width, int margin) {
  if (text.IsEmpty() || dc->GetTextExtent(text).cx + margin <= width) return text;
  static const char kDots[] = "...";
  int dots = dc->GetTextExtent(kDots, 3).cx;
  // Drops one character at a time until text, dots and margin fit. With 10 pixels a character,
  // dots of 9, a margin of 12 and a width of 60, four characters need 61 and three need 51, so
  // three stay. One character stays even where it does not fit.
  int keep = text.GetLength();
  while (keep > 1 && dc->GetTextExtent(text, keep).cx + dots + margin > width) --keep;
  return text.Left(keep) + kDots;
}

UINT ColumnTextAlign(CListCtrl& list, int col) {
  // Zeroed first, so a column whose format cannot be read counts as left-aligned.
  LVCOLUMN lvc{};
  lvc.mask = LVCF_FMT;
  list.GetColumn(col, &lvc);
  return (lvc.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT    ? DT_RIGHT
         : (lvc.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? DT_CENTER
                                                           : DT_LEFT;
}

void SelectCellFont(CDC* dc, CListCtrl& list, const std::function<CFont*(int row, int col)>& cellFont, int row,
                    int col) {
  if (!cellFont) return;
  CFont* font = cellFont(row, col);
  // The previous cell may have left its own font in the DC, so a cell without one has to select
  // the list's font again.
  if (!font) font = list.GetFont();
  if (font) dc->SelectObject(font);
}

}  // namespace editcore

// The classic selection colours: the layer's system colours have none.
static const COLORREF kPickerHighlight = RGB(0, 0, 128);
static const COLORREF kPickerHighlightText = RGB(255, 255, 255);

IMPLEMENT_DYNAMIC(CPickerListCtrl, COwnerDrawListCtrl)

CPickerListCtrl::CPickerListCtrl()
    : m_clrText(::GetSysColor(COLOR_WINDOWTEXT)),
      m_clrTextBk(::GetSysColor(COLOR_WINDOW)),
      m_clrBkgnd(::GetSysColor(COLOR_WINDOW)) {}

BOOL CPickerListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // The view type is a value within the mask, not a single flag, so the old type is cleared before
  // the report type is set.
  dwStyle = (dwStyle & ~(DWORD)LVS_TYPEMASK) | LVS_REPORT | LVS_OWNERDRAWFIXED;
  if (!COwnerDrawListCtrl::Create(dwStyle, rect, pParentWnd, nID)) return FALSE;
  SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  m_bFullRowSel = TRUE;
  return TRUE;
}

void CPickerListCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  if (!dc) return;
  int row = (int)dis->itemID;
  CRect full(dis->rcItem);
  bool focus = CWnd::GetFocus() == this;
  // Without the focus a selected row is painted as a plain one, unless the style asks for the
  // selection to stay visible.
  bool selected = (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) &&
                  (focus || (GetStyle() & LVS_SHOWSELALWAYS));
  COLORREF text = selected ? kPickerHighlightText : m_clrText;
  COLORREF back = selected ? kPickerHighlight : m_clrBkgnd;
  dc->FillSolidRect(&full, back);
  CFont* oldFont = GetFont() ? dc->SelectObject(GetFont()) : nullptr;
  COLORREF oldText = dc->SetTextColor(text);
  COLORREF oldBack = dc->SetBkColor(back);
  int left = full.left;
  for (int c = 0; c < GetColumnCount_(); ++c) {
    int w = GetColumnWidth(c);
    CRect cell(left, full.top, left + w, full.bottom);
    // Moved on before the skip below, so that an empty cell still takes its width and the next one
    // starts in the right place.
    left += w;
    CString t = GetItemText(row, c);
    if (t.IsEmpty() || w <= 0) continue;
    // The margin is twice the inset, one for each side: a later column 100 wide leaves 88 for its
    // text.
    int margin = c == 0 ? 4 : 12;
    int inset = c == 0 ? 2 : 6;
    if (c == 0) cell.left += m_cxStateImageOffset;
    UINT align = editcore::ColumnTextAlign(*this, c);
    editcore::SelectCellFont(dc, *this, m_cellFont, row, c);
    CString shown = editcore::ShortenText(dc, t, cell.Width(), margin);
    // A shortened text starts at the left edge whatever the column's justification.
    if (shown != t) align = DT_LEFT;
    CRect r(cell.left + inset, cell.top, cell.right - inset, cell.bottom);
    dc->DrawText(shown, &r, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
  }
  if (focus && (GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED)) {
    CBrush frame(RGB(128, 128, 128));
    dc->FrameRect(&full, &frame);
  }
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBack);
  if (oldFont) dc->SelectObject(oldFont);
}


// Column 0 is not measured and keeps its given width in all three lists. For another column given
// 200, with a heading of 60 and a widest text of 90, the heading width is 60 and the needed width
// 90 + 12 = 102.
void CPickerListCtrl::Measure(const std::vector<int>& now) {
  const int columns = (int)now.size(), rows = GetItemCount();
  m_givenWidths = now;
  m_neededWidths = m_headingWidths = now;
  m_measuredRows = rows;
  // the margin the drawing keeps beside a text it does not shorten
  const int margin = 12;
  for (int c = 1; c < columns; ++c) {
    const int given = m_givenWidths[(size_t)c];
    if (given <= 0) continue;  // a hidden column stays hidden
    const int head = std::min(given, HeadingWidth_(c));
    int need = head;
    // a column as wide as it was given has nothing to give up: no need to measure on
    for (int r = 0; r < rows && need < given; ++r) {
      const CString text = GetItemText(r, c);
      if (text.IsEmpty()) continue;
      // the cell's own font where it has one, and never less than the list's
      CFont* font = m_cellFont ? m_cellFont(r, c) : nullptr;
      need = std::max(need, std::max(TextWidth_(text), font ? TextWidth_(text, font) : 0) + margin);
    }
    m_headingWidths[(size_t)c] = head;
    m_neededWidths[(size_t)c] = std::min(need, given);
  }
}

std::vector<int> CPickerListCtrl::Widths() const {
  std::vector<int> now((size_t)GetColumnCount_());
  for (size_t c = 0; c < now.size(); ++c) now[c] = GetColumnWidth((int)c);
  return now;
}

int CPickerListCtrl::NeededWidth_() {
  if (!GetSafeHwnd()) return 0;
  const std::vector<int> now = Widths();
  if (m_givenWidths.size() != now.size() || m_measuredRows != GetItemCount()) {
    Measure(now);
    // Recorded as fitted, so that the next FitColumns_ does not take these widths for the user's
    // own and give up.
    m_fittedWidths = now;
  }
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  return std::accumulate(m_neededWidths.begin(), m_neededWidths.end(), 0) + ::GetSystemMetrics(SM_CXVSCROLL) +
         window.Width() - client.Width();
}

void CPickerListCtrl::WidenParentToColumns_() {
  CWnd* parent = GetParent();
  if (!parent) return;
  CRect list;
  GetWindowRect(&list);
  if (const int more = NeededWidth_() - list.Width(); more > 0) {
    CRect r;
    parent->GetWindowRect(&r);
    parent->MoveWindow(r.left, r.top, r.Width() + more, r.Height());
  }
}

void CPickerListCtrl::FitColumns_() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  // room kept for the vertical scroll bar, shown or not
  const int width = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
  const int columns = GetColumnCount_(), rows = GetItemCount();
  if (columns <= 1 || width <= 0) return;
  const std::vector<int> now = Widths();
  const bool refilled = (int)m_givenWidths.size() != columns || m_measuredRows != rows;
  if (!refilled && now != m_fittedWidths) return;  // the user's own widths
  if (refilled) Measure(now);
  // The list's total width with no column above the cap, except where its heading needs more.
  // Column 0 counts in full, since its heading width equals its given width.
  auto total = [&](int cap) {
    int sum = 0;
    for (size_t c = 0; c < (size_t)columns; ++c) sum += std::max(m_headingWidths[c], std::min(m_neededWidths[c], cap));
    return sum;
  };
  std::vector<int> fit = m_givenWidths;
  if (std::accumulate(fit.begin(), fit.end(), 0) > width) {
    // The widest columns come down to one common width, the largest that fits.
    int low = 0, high = *std::max_element(m_neededWidths.begin(), m_neededWidths.end());
    // Binary search; mid rounds up so that low = mid makes progress. With column 0 at 40, needs of
    // 300, 120 and 80, small headings and a width of 400, the cap ends at 160: 40 + 160 + 120 +
    // 80. If even the headings are too wide, it ends at 0 and the headings decide.
    while (low < high) {
      const int mid = (low + high + 1) / 2;
      if (total(mid) <= width) low = mid;
      else high = mid - 1;
    }
    for (size_t c = 1; c < (size_t)columns; ++c) fit[c] = std::max(m_headingWidths[c], std::min(m_neededWidths[c], low));
  }
  for (int c = 0; c < columns; ++c)
    if (fit[(size_t)c] != now[(size_t)c]) SetColumnWidth(c, fit[(size_t)c]);
  // Read back rather than assumed: if the control set another width than asked, the next call
  // would mistake the difference for a drag.
  for (int c = 0; c < columns; ++c) fit[(size_t)c] = GetColumnWidth(c);
  m_fittedWidths = fit;
}
