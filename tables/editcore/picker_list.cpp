#include "tables/editcore/picker_list.h"

namespace editcore {

CString ShortenText(CDC* dc, const CString& text, int width, int margin) {
  if (text.IsEmpty() || dc->GetTextExtent(text).cx + margin <= width) return text;
  static const char kDots[] = "...";
  int dots = dc->GetTextExtent(kDots, 3).cx;
  int keep = text.GetLength();
  while (keep > 1 && dc->GetTextExtent(text, keep).cx + dots + margin > width) --keep;
  return text.Left(keep) + kDots;
}

UINT ColumnTextAlign(CListCtrl& list, int col) {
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
    left += w;
    CString t = GetItemText(row, c);
    if (t.IsEmpty() || w <= 0) continue;
    int margin = c == 0 ? 4 : 12;
    int inset = c == 0 ? 2 : 6;
    if (c == 0) cell.left += m_cxStateImageOffset;
    UINT align = editcore::ColumnTextAlign(*this, c);
    editcore::SelectCellFont(dc, *this, m_cellFont, row, c);
    CString shown = editcore::ShortenText(dc, t, cell.Width(), margin);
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

