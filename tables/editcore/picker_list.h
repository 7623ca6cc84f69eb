// The full-row report list of the record picker, on its own (it needs
// nothing but the window layer) so that every program's picker uses it,
// the project manager's too, which links no build of the editor core.
#pragma once

#include <functional>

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
};
