// The full-row report list of the record picker, on its own (it needs
// nothing but the window layer) so that every program's picker uses it,
// the project manager's too, which links no build of the editor core.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/afxwin.h"
#include "platform/ui/dc.h"
#include "platform/ui/listctrl.h"
#include "platform/ui/ownerdraw.h"

namespace editcore {

// The text itself when it fits the width with the margin, else as much of
// it as fits followed by "..." (at least one character).
CString ShortenText(CDC* dc, const CString& text, int width, int margin);

// DT_LEFT, DT_RIGHT or DT_CENTER, as the list's column is justified.
UINT ColumnTextAlign(CListCtrl& list, int col);

// Selects the font cellFont gives the cell into the DC, the list's own when
// it gives none; leaves the DC as it is when cellFont is unset.
void SelectCellFont(CDC* dc, CListCtrl& list, const std::function<CFont*(int row, int col)>& cellFont, int row,
                    int col);

}  // namespace editcore

// The list draws its rows itself when created with Create and shortens
// texts that do not fit their column with "..."; subclassed from a dialog
// template it leaves the drawing to the list.
class CPickerListCtrl : public COwnerDrawListCtrl {
  DECLARE_DYNAMIC(CPickerListCtrl)
 public:
  CPickerListCtrl();
  // The style is forced to an owner-drawn report with full-row selection.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  // Fits the columns into the list's width (less a vertical scroll bar) when
  // together they are wider: each
  // comes down to what its heading and its widest text need, and should that
  // still be too wide, the widest share what is left, their texts shortened
  // (never below their headings). Columns that fit keep the widths they were
  // given; a width the user dragged is left alone. Called again as the
  // window's size changes; the texts are measured once per fill.
  void FitColumns_();
  // The width of the list that shows every column whole as FitColumns_
  // would fit them, its frame and a vertical scroll bar included.
  int NeededWidth_();
  // Widens the window that holds the list by what the list lacks for that
  // width (the window layer keeps it within the screen).
  void WidenParentToColumns_();

  BOOL m_bFullRowSel = FALSE;
  BOOL m_bClientWidthSel = TRUE;
  int m_cxClient = 0;
  int m_cxStateImageOffset = 0;
  COLORREF m_clrText;
  COLORREF m_clrTextBk;
  COLORREF m_clrBkgnd;
  // The font of a cell (row, list column); the list's own when unset or
  // when it gives none. The budget editor's picker draws headings bold.
  std::function<CFont*(int row, int col)> m_cellFont;

 private:
  void Measure(const std::vector<int>& now);
  std::vector<int> Widths() const;
  std::vector<int> m_givenWidths;   // as the columns were inserted
  std::vector<int> m_neededWidths;  // heading and widest text, at most the given width
  std::vector<int> m_headingWidths; // the heading alone, at most the given width
  std::vector<int> m_fittedWidths;  // as FitColumns_ set them last
  int m_measuredRows = -1;
};
