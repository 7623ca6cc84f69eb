// Statics, edits and buttons.
#include "platform/ui/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include "platform/ui/controls_p.h"
#include "platform/ui/qtbridge.h"

using namespace ui;
using namespace ui::ctl;

// ---- CStatic
BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
  HWND__* n = self(this);
  if (!n) return nullptr;
  StaticState* s = stateOf<StaticState>(n);
  HBITMAP old = s->bitmap;
  s->bitmap = hBitmap;
  if (auto* l = qobject_cast<QLabel*>(n->widget.data())) {
    if (QPixmap* pm = bitmapOf(hBitmap)) l->setPixmap(*pm);
    else l->clear();
  }
  return old;
}
HBITMAP CStatic::GetBitmap() const {
  HWND__* n = self(this);
  return n ? stateOf<StaticState>(n)->bitmap : nullptr;
}
HICON CStatic::SetIcon(HICON hIcon) {
  HWND__* n = self(this);
  if (!n) return nullptr;
  StaticState* s = stateOf<StaticState>(n);
  HICON old = s->icon;
  s->icon = hIcon;
  if (auto* l = qobject_cast<QLabel*>(n->widget.data())) {
    if (QIcon* ic = iconOf(hIcon)) l->setPixmap(ic->pixmap(32, 32));
    else l->clear();
  }
  return old;
}
HICON CStatic::GetIcon() const {
  HWND__* n = self(this);
  return n ? stateOf<StaticState>(n)->icon : nullptr;
}

// ---- CEdit
BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}
void CEdit::SetSel(int start, int end, BOOL) {
  HWND__* n = self(this);
  if (!n) return;
  if (auto* e = qobject_cast<QLineEdit*>(n->widget.data())) {
    int len = e->text().length();
    if (start == -1) {
      e->deselect();
      return;
    }
    if (end < 0 || end > len) end = len;
    start = std::clamp(start, 0, len);
    if (end < start) std::swap(start, end);
    e->setSelection(start, end - start);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(n->widget.data())) {
    QTextCursor c = p->textCursor();
    int len = p->document()->characterCount() - 1;
    if (start == -1) {
      c.clearSelection();
    } else {
      if (end < 0 || end > len) end = len;
      c.setPosition(std::clamp(start, 0, len));
      c.setPosition(std::clamp(end, 0, len), QTextCursor::KeepAnchor);
    }
    p->setTextCursor(c);
  }
}
void CEdit::SetSel(DWORD sel, BOOL b) { SetSel((int)(short)LOWORD(sel), (int)(short)HIWORD(sel), b); }
void CEdit::GetSel(int& start, int& end) const {
  start = end = 0;
  HWND__* n = self(this);
  if (!n) return;
  if (auto* e = qobject_cast<QLineEdit*>(n->widget.data())) {
    if (e->hasSelectedText()) {
      start = e->selectionStart();
      end = start + (int)e->selectedText().length();
    } else {
      start = end = e->cursorPosition();
    }
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(n->widget.data())) {
    start = p->textCursor().selectionStart();
    end = p->textCursor().selectionEnd();
  }
}
DWORD CEdit::GetSel() const {
  int s, e;
  GetSel(s, e);
  return (DWORD)MAKELONG(s, e);
}
void CEdit::ReplaceSel(LPCTSTR text, BOOL) {
  HWND__* n = self(this);
  if (!n) return;
  if (auto* e = qobject_cast<QLineEdit*>(n->widget.data())) e->insert(toQt(text));
  else if (auto* p = qobject_cast<QPlainTextEdit*>(n->widget.data())) p->insertPlainText(editToQt(n, text));
}
void CEdit::Clear() { ReplaceSel(""); }
void CEdit::Copy() {
  if (auto* e = qw<QLineEdit>(this)) e->copy();
  else if (auto* p = qw<QPlainTextEdit>(this)) p->copy();
}
void CEdit::Cut() {
  if (auto* e = qw<QLineEdit>(this)) e->cut();
  else if (auto* p = qw<QPlainTextEdit>(this)) p->cut();
}
void CEdit::Paste() {
  if (auto* e = qw<QLineEdit>(this)) e->paste();
  else if (auto* p = qw<QPlainTextEdit>(this)) p->paste();
}
BOOL CEdit::Undo() {
  if (auto* e = qw<QLineEdit>(this)) {
    e->undo();
    return TRUE;
  }
  if (auto* p = qw<QPlainTextEdit>(this)) {
    p->undo();
    return TRUE;
  }
  return FALSE;
}
BOOL CEdit::CanUndo() const {
  if (auto* e = qw<QLineEdit>(this)) return e->isUndoAvailable();
  if (auto* p = qw<QPlainTextEdit>(this)) return p->document()->isUndoAvailable();
  return FALSE;
}
void CEdit::LimitText(int nChars) {
  if (auto* e = qw<QLineEdit>(this)) e->setMaxLength(nChars <= 0 ? 32767 : nChars);
}
UINT CEdit::GetLimitText() const {
  if (auto* e = qw<QLineEdit>(this)) return (UINT)e->maxLength();
  return 32767;
}
BOOL CEdit::SetReadOnly(BOOL b) {
  HWND__* n = self(this);
  if (!n) return FALSE;
  ModifyStyle(b ? 0 : ES_READONLY, b ? ES_READONLY : 0);
  return TRUE;
}
void CEdit::SetPasswordChar(TCHAR ch) { ModifyStyle(ch ? 0 : ES_PASSWORD, ch ? ES_PASSWORD : 0); }
int CEdit::GetLineCount() const {
  if (auto* p = qw<QPlainTextEdit>(this)) return p->document()->blockCount();
  return 1;
}
int CEdit::LineLength(int nLine) const {
  if (auto* p = qw<QPlainTextEdit>(this)) {
    QTextBlock b = nLine < 0 ? p->textCursor().block() : p->document()->findBlock(nLine);
    return b.isValid() ? (int)b.text().length() : 0;
  }
  return GetWindowTextLength();
}
int CEdit::GetLine(int nIndex, LPTSTR buf, int nMax) const {
  CString line;
  if (auto* p = qw<QPlainTextEdit>(this)) {
    QTextBlock b = p->document()->findBlockByNumber(nIndex);
    if (b.isValid()) line = fromQt(b.text());
  } else if (nIndex == 0) {
    GetWindowText(line);
  }
  int len = std::min(line.GetLength(), nMax);
  memcpy(buf, (LPCTSTR)line, (size_t)len);
  return len;
}
BOOL CEdit::GetModify() const {
  if (auto* e = qw<QLineEdit>(this)) return e->isModified();
  if (auto* p = qw<QPlainTextEdit>(this)) return p->document()->isModified();
  return FALSE;
}
void CEdit::SetModify(BOOL b) {
  if (auto* e = qw<QLineEdit>(this)) e->setModified(b);
  else if (auto* p = qw<QPlainTextEdit>(this)) p->document()->setModified(b);
}

// ---- CButton
BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}
int CButton::GetCheck() const { return ui::getCheck(self(this)); }
void CButton::SetCheck(int nCheck) { ui::setCheck(self(this), nCheck); }
UINT CButton::GetState() const {
  auto* b = qw<QAbstractButton>(this);
  if (!b) return 0;
  return (UINT)ui::getCheck(self(this)) | (b->isDown() ? 0x0004 : 0) | (b->hasFocus() ? 0x0008 : 0);
}
void CButton::SetState(BOOL bHighlight) {
  if (auto* b = qw<QAbstractButton>(this)) b->setDown(bHighlight);
}
UINT CButton::GetButtonStyle() const {
  HWND__* n = self(this);
  return n ? (UINT)(n->style & 0xFFFF) : 0;
}
void CButton::SetButtonStyle(UINT nStyle, BOOL) {
  HWND__* n = self(this);
  if (!n) return;
  DWORD old = n->style;
  n->style = (n->style & ~0xFFFFu) | (nStyle & 0xFFFF);
  ui::applyStyle(n, old);
}
HICON CButton::SetIcon(HICON hIcon) {
  HWND__* n = self(this);
  if (!n) return nullptr;
  ButtonState* s = stateOf<ButtonState>(n);
  HICON old = s->icon;
  s->icon = hIcon;
  if (auto* b = qobject_cast<QAbstractButton*>(n->widget.data())) {
    QIcon* ic = iconOf(hIcon);
    b->setIcon(ic ? *ic : QIcon());
    if (ic) b->setIconSize(QSize(32, 32));
    showButtonText(n);
  }
  return old;
}
HICON CButton::GetIcon() const {
  HWND__* n = self(this);
  return n ? stateOf<ButtonState>(n)->icon : nullptr;
}
HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
  HWND__* n = self(this);
  if (!n) return nullptr;
  ButtonState* s = stateOf<ButtonState>(n);
  HBITMAP old = s->bitmap;
  s->bitmap = hBitmap;
  if (auto* b = qobject_cast<QAbstractButton*>(n->widget.data())) {
    QPixmap* pm = bitmapOf(hBitmap);
    b->setIcon(pm ? QIcon(*pm) : QIcon());
    if (pm) b->setIconSize(pm->size());
    showButtonText(n);
  }
  return old;
}
HBITMAP CButton::GetBitmap() const {
  HWND__* n = self(this);
  return n ? stateOf<ButtonState>(n)->bitmap : nullptr;
}

