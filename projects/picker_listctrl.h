// CPickerListCtrl: the full-row report list of the record picker. Kept free
// of anything but the window layer, so that every program's picker uses it.
#pragma once

#include "platform/ui/afxwin.h"
#include "platform/ui/dc.h"
#include "platform/ui/listctrl.h"

#ifndef LVS_OWNERDRAWFIXED
#define LVS_OWNERDRAWFIXED 0x0400
#endif

class CPickerListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CPickerListCtrl)
public:
    CPickerListCtrl();
    // The style is forced to an owner-drawn report with full-row selection.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL m_bFullRowSel = FALSE;
    BOOL m_bClientWidthSel = TRUE;
    int m_cxClient = 0;
    int m_cxStateImageOffset = 0;
    COLORREF m_clrText;
    COLORREF m_clrTextBk;
    COLORREF m_clrBkgnd;
};
