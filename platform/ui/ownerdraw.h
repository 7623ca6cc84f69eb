// Report lists that draw their rows themselves (LVS_OWNERDRAWFIXED): the
// list calls DrawItem once for each row it shows, with a DC on its client
// area and the row's whole rectangle, in place of drawing the row's texts.
#pragma once

#include "platform/ui/dc.h"
#include "platform/ui/listctrl.h"

#ifndef LVS_OWNERDRAWFIXED
#define LVS_OWNERDRAWFIXED 0x0400
#endif
#define ODT_LISTVIEW 102
#define ODA_DRAWENTIRE 0x0001
#define ODS_SELECTED 0x0001
#define ODS_FOCUS 0x0010

struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;      // the row
  UINT itemAction;  // ODA_DRAWENTIRE
  UINT itemState;   // ODS_SELECTED, ODS_FOCUS
  HWND hwndItem;
  HDC hDC;          // CDC::FromHandle gives the DC to draw with
  RECT rcItem;      // the row across every column, in client coordinates
  ULONG_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

class COwnerDrawListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(COwnerDrawListCtrl)
 public:
  // With LVS_OWNERDRAWFIXED in dwStyle the rows go to DrawItem.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  // Scrolls the contents by size.cx pixels and size.cy pixels (rounded to
  // whole rows, as the report view scrolls); FALSE when nothing moved.
  BOOL Scroll(CSize size);
};
