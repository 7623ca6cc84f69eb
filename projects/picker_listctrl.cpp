/*
 * Creates the picker's list in report mode whatever view the caller asks for, starting from the
 * system's window colours.
 */
#include "projects/picker_listctrl.h"

IMPLEMENT_DYNAMIC(CPickerListCtrl, CListCtrl)

CPickerListCtrl::CPickerListCtrl()
    : m_clrText(::GetSysColor(COLOR_WINDOWTEXT)),
      m_clrTextBk(::GetSysColor(COLOR_WINDOW)),
      m_clrBkgnd(::GetSysColor(COLOR_WINDOW))
{
}

BOOL CPickerListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The view bits are cleared first, since OR alone could leave a different view type.
    dwStyle = (dwStyle & ~LVS_TYPEMASK) | LVS_REPORT | LVS_OWNERDRAWFIXED;
    if (!CListCtrl::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_bFullRowSel = TRUE;
    return TRUE;
}
