// The in-place editor of a grid cell.
#include <QPointer>
#include <QTimer>

#include "platform/grid/grid_p.h"
#include "platform/ui/qtbridge.h"

BEGIN_MESSAGE_MAP(CInPlaceEdit_, CEdit)
  ON_WM_KEYDOWN()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BOOL CInPlaceEdit_::Open(const RECT& rect, UINT nFormat, const CString& text, UINT nFirstChar) {
  CWnd* grid = CWnd::FromHandlePermanent(m_hGrid);
  if (!grid) return FALSE;
  m_bMultiLine = text.Find('\n') >= 0;
  DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
  style |= (nFormat & DT_RIGHT) ? ES_RIGHT : (nFormat & DT_CENTER) ? ES_CENTER : ES_LEFT;
  if (m_bMultiLine) style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
  if (!Create(style, rect, grid, IDC_INPLACE_CONTROL)) return FALSE;
  SetFont(grid->GetFont(), FALSE);
  if (nFirstChar) {
    SetWindowText(CString((char)nFirstChar));
    SetSel(1, 1);
  } else {
    CString t = text;
    if (m_bMultiLine) t.Replace("\n", "\r\n");
    SetWindowText(t);
    SetSel(0, -1);
  }
  if (QWidget* w = ui::widgetOf(this)) w->raise();
  return TRUE;
}

void CInPlaceEdit_::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    case VK_RETURN:
      if (m_bMultiLine && GetKeyState(VK_CONTROL) < 0) break;  // a new line
      EndEdit(TRUE, VK_RETURN);
      return;
    case VK_ESCAPE:
      EndEdit(FALSE, VK_ESCAPE);
      return;
    case VK_UP:
    case VK_DOWN:
      if (m_bMultiLine) break;
      EndEdit(TRUE, nChar);
      return;
    default:
      break;
  }
  CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceEdit_::OnKillFocus(CWnd* pNewWnd) {
  CEdit::OnKillFocus(pNewWnd);
  EndEdit(TRUE, 0);
}

void CInPlaceEdit_::EndEdit(BOOL bKeep, UINT nLastKey) {
  if (m_bEnded) return;
  m_bEnded = TRUE;
  CString text;
  GetWindowText(text);
  text.Replace("\r\n", "\n");
  auto* grid = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(m_hGrid));
  if (grid) GridAccess_::EndEdit(*grid, this, bKeep, text, nLastKey);
  else CloseLater();
}

void CInPlaceEdit_::CloseLater() {
  QWidget* w = ui::widgetOf(this);
  if (!w) return;
  w->hide();
  // The window may be inside its own handler now: it goes once that returned.
  QPointer<QWidget> guard(w);
  QTimer::singleShot(0, w, [guard]() {
    if (!guard) return;
    HWND__* n = ui::nativeOf(guard);
    if (n && n->widget == guard.data() && n->wnd) n->wnd->DestroyWindow();
  });
}

void CInPlaceEdit_::PostNcDestroy() { delete this; }
