// Combo boxes and list boxes.
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "platform/ui/controls_p.h"
#include "platform/ui/qtbridge.h"

using namespace ui;
using namespace ui::ctl;

// ---- CComboBox
namespace {

// An editable combo keeps its selection in ComboState::sel, because the text in its edit can
// differ from the entry Qt holds as current. Other combos have no separate text, so Qt's current
// index is the answer.
int comboSel(HWND__* n, QComboBox* c) { return c->isEditable() ? stateOf<ComboState>(n)->sel : c->currentIndex(); }
// Writes the selection to both places comboSel may read, with notifications held back by the
// guard. An index of -1 selects nothing and also empties an editable combo's edit; comboKeepSel is
// the variant that spares the typed text.
void comboSetSel(HWND__* n, QComboBox* c, int i) {
  Guard g(n);
  stateOf<ComboState>(n)->sel = i;
  if (c->isEditable()) {
    c->setCurrentIndex(i);
    if (i >= 0) c->lineEdit()->setText(c->itemText(i));
    else c->lineEdit()->clear();
  } else {
    c->setCurrentIndex(i);
  }
}
// The entries of the list changed: the selection moves with its entry, and an
// editable combo without one keeps the text in its edit.
struct EditBefore {
  QString text;
  int pos = -1;
  // Must be built before the list is touched, since Qt may move the current entry and rewrite the
  // edit during an insertion or removal. A combo without an edit leaves the text empty and pos at
  // -1.
  explicit EditBefore(QComboBox* c) {
    if (QLineEdit* e = c->lineEdit()) {
      text = e->text();
      pos = e->cursorPosition();
    }
  }
};
// Takes the index already corrected for the list change. Only an editable combo with no selection
// needs its saved text and caret put back; in the other cases comboSetSel restores the entry.
void comboKeepSel(HWND__* n, QComboBox* c, int i, const EditBefore& before) {
  if (i >= 0 || !c->isEditable()) return comboSetSel(n, c, i);
  comboUnselectKeepingText(n, c, &before.text, before.pos);
}
// Where a sorted list puts a new entry: after the entries that do not sort behind it.
template <class Count, class At>
int sortedPos(const QString& t, Count count, At at) {
  // Scans from the front and stops at the first entry that sorts behind the new text, so equal
  // entries keep their order of arrival: "c" added to a, c, e goes to 2. This expects a list that
  // is already sorted; an entry placed out of order by InsertString can stop the scan early.
  int i = 0, n = count();
  while (i < n && sortCompare(at(i), t) <= 0) ++i;
  return i;
}
}  // namespace

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}
// Puts the entry exactly where asked, whatever the sort style; a negative index or one past the
// end appends. Returns the index really used.
int CComboBox::InsertString(int nIndex, LPCTSTR s) {
  HWND__* n = self(this);
  auto* c = qw<QComboBox>(this);
  if (!c) return CB_ERR;
  int count = c->count();
  if (nIndex < 0 || nIndex > count) nIndex = count;
  // Selection and edit text are read before the insertion, because Qt makes the first entry of an
  // empty combo current by itself.
  int sel = comboSel(n, c);
  EditBefore before(c);
  {
    Guard g(n);
    c->insertItem(nIndex, toQt(s), QVariant((qulonglong)0));
  }
  // An entry inserted at or before the selected one pushes it down: with 2 selected, inserting at
  // 1 or 2 gives 3, inserting at 4 leaves 2. With nothing selected, -1 stays -1, which undoes Qt's
  // own choice of a first entry.
  comboKeepSel(n, c, sel >= nIndex ? sel + 1 : sel, before);
  return nIndex;
}
// Only this call honours CBS_SORT; it works out the position and leaves the insertion and the
// selection to InsertString.
int CComboBox::AddString(LPCTSTR s) {
  HWND__* n = self(this);
  auto* c = qw<QComboBox>(this);
  if (!c) return CB_ERR;
  int at = c->count();
  if (n->style & CBS_SORT) {
    QString t = toQt(s);
    at = sortedPos(t, [c]() { return c->count(); }, [c](int i) { return c->itemText(i); });
  }
  return InsertString(at, s);
}
// Returns the number of entries left, not the index removed.
int CComboBox::DeleteString(UINT nIndex) {
  HWND__* n = self(this);
  auto* c = qw<QComboBox>(this);
  if (!c || (int)nIndex >= c->count()) return CB_ERR;
  int sel = comboSel(n, c);
  EditBefore before(c);
  {
    Guard g(n);
    c->removeItem((int)nIndex);
  }
  // Deleting the selected entry clears the selection and the edit. Otherwise the selection follows
  // its entry: with 3 selected, deleting 1 gives 2 and deleting 4 leaves 3.
  if (sel == (int)nIndex) comboSetSel(n, c, -1);
  else comboKeepSel(n, c, sel > (int)nIndex ? sel - 1 : sel, before);
  return c->count();
}
void CComboBox::ResetContent() {
  HWND__* n = self(this);
  auto* c = qw<QComboBox>(this);
  if (!c) return;
  Guard g(n);
  c->clear();
  // The stored selection lives outside Qt, so clearing the widget does not reset it; a stale index
  // would point into the next set of entries.
  stateOf<ComboState>(n)->sel = -1;
  if (c->isEditable()) c->lineEdit()->clear();
}
int CComboBox::GetCount() const {
  auto* c = qw<QComboBox>(this);
  return c ? c->count() : CB_ERR;
}
int CComboBox::GetCurSel() const {
  auto* c = qw<QComboBox>(this);
  return c ? comboSel(self(this), c) : CB_ERR;
}
// An index outside the list, -1 included, removes the selection and returns CB_ERR, so that result
// also follows a deliberate SetCurSel(-1).
int CComboBox::SetCurSel(int nSelect) {
  HWND__* n = self(this);
  auto* c = qw<QComboBox>(this);
  if (!c) return CB_ERR;
  if (nSelect < 0 || nSelect >= c->count()) {
    comboSetSel(n, c, -1);
    return CB_ERR;
  }
  comboSetSel(n, c, nSelect);
  return nSelect;
}
// The caller's buffer must hold GetLBTextLen() + 1 characters, as the terminator is copied too and
// no size is passed in. On CB_ERR the buffer is left untouched.
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const {
  auto* c = qw<QComboBox>(this);
  if (!c || nIndex < 0 || nIndex >= c->count()) return CB_ERR;
  CString s = fromQt(c->itemText(nIndex));
  memcpy(lpszText, (LPCTSTR)s, (size_t)s.GetLength() + 1);
  return s.GetLength();
}
// This form has no result to signal a bad index; it hands back an empty string, just as for an
// entry with empty text.
void CComboBox::GetLBText(int nIndex, CString& r) const {
  auto* c = qw<QComboBox>(this);
  r = (c && nIndex >= 0 && nIndex < c->count()) ? fromQt(c->itemText(nIndex)) : CString();
}
int CComboBox::GetLBTextLen(int nIndex) const {
  auto* c = qw<QComboBox>(this);
  if (!c || nIndex < 0 || nIndex >= c->count()) return CB_ERR;
  // Measured on the converted CString, the same text that GetLBText copies, so the two agree on
  // the buffer size.
  return fromQt(c->itemText(nIndex)).GetLength();
}
namespace {
template <class Count, class At>
int findEntry(int startAfter, const QString& t, bool exact, Count count, At at) {
  int n = count();
  // An empty list must leave here, or the modulo below would divide by zero.
  if (n <= 0) return -1;
  int start = (startAfter < -1 || startAfter >= n) ? -1 : startAfter;
  for (int k = 1; k <= n; ++k) {
    int i = (start + k) % n;
    QString s = at(i);
    if (exact ? ciCompare(s, t) == 0 : ciStartsWith(s, t)) return i;
  }
  return -1;
}
}  // namespace
// Matches entries that begin with s; FindStringExact wants the whole text.
int CComboBox::FindString(int nStartAfter, LPCTSTR s) const {
  auto* c = qw<QComboBox>(this);
  if (!c) return CB_ERR;
  return findEntry(nStartAfter, toQt(s), false, [c]() { return c->count(); }, [c](int i) { return c->itemText(i); });
}
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR s) const {
  auto* c = qw<QComboBox>(this);
  if (!c) return CB_ERR;
  return findEntry(nIndexStart, toQt(s), true, [c]() { return c->count(); }, [c](int i) { return c->itemText(i); });
}
// Selects by prefix. Without a match the present selection stays as it is.
int CComboBox::SelectString(int nStartAfter, LPCTSTR s) {
  int i = FindString(nStartAfter, s);
  if (i >= 0) SetCurSel(i);
  return i;
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR d) {
  auto* c = qw<QComboBox>(this);
  if (!c || nIndex < 0 || nIndex >= c->count()) return CB_ERR;
  c->setItemData(nIndex, QVariant((qulonglong)d));
  return 0;
}
// The error value is CB_ERR widened to DWORD_PTR, so an entry that stores that same value cannot
// be told from a bad index.
DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  auto* c = qw<QComboBox>(this);
  if (!c || nIndex < 0 || nIndex >= c->count()) return (DWORD_PTR)CB_ERR;
  return (DWORD_PTR)c->itemData(nIndex).toULongLong();
}
BOOL CComboBox::LimitText(int nMaxChars) {
  auto* c = qw<QComboBox>(this);
  if (!c || !c->isEditable()) return FALSE;
  c->lineEdit()->setMaxLength(nMaxChars <= 0 ? 32767 : nMaxChars);
  return TRUE;
}
void CComboBox::ShowDropDown(BOOL bShowIt) {
  if (auto* c = qw<QComboBox>(this)) bShowIt ? c->showPopup() : c->hidePopup();
}
BOOL CComboBox::GetDroppedState() const {
  HWND__* n = self(this);
  return n && stateOf<ComboState>(n)->dropped;
}
// A negative start removes the selection; a negative or too large end means the end of the text.
// With five characters, (1, -1) selects from 1 for a length of 4, and (9, -1) puts an empty
// selection at 5.
BOOL CComboBox::SetEditSel(int s, int e) {
  auto* c = qw<QComboBox>(this);
  if (!c || !c->isEditable()) return FALSE;
  int len = c->lineEdit()->text().length();
  if (s < 0) {
    c->lineEdit()->deselect();
    return TRUE;
  }
  if (e < 0 || e > len) e = len;
  c->lineEdit()->setSelection(std::min(s, len), e - std::min(s, len));
  return TRUE;
}
DWORD CComboBox::GetEditSel() const {
  auto* c = qw<QComboBox>(this);
  if (!c || !c->isEditable()) return 0;
  int s = c->lineEdit()->selectionStart();
  // Without a selection Qt reports the start as -1; the caret position then serves as both start
  // and end.
  if (s < 0) return MAKELONG(c->lineEdit()->cursorPosition(), c->lineEdit()->cursorPosition());
  return (DWORD)MAKELONG(s, s + c->lineEdit()->selectedText().length());
}
int CComboBox::SetDroppedWidth(UINT) { return 0; }
int CComboBox::GetTopIndex() const { return 0; }
int CComboBox::SetTopIndex(int) { return 0; }

// ---- CListBox
BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}
// Like the combo's version, it ignores the sort style and appends when the index is out of range.
// The widget owns the item once it is inserted.
int CListBox::InsertString(int nIndex, LPCTSTR s) {
  auto* l = qw<QListWidget>(this);
  if (!l) return LB_ERR;
  if (nIndex < 0 || nIndex > l->count()) nIndex = l->count();
  Guard g(self(this));
  auto* item = new QListWidgetItem(toQt(s));
  item->setData(Qt::UserRole, QVariant((qulonglong)0));
  l->insertItem(nIndex, item);
  return nIndex;
}
int CListBox::AddString(LPCTSTR s) {
  auto* l = qw<QListWidget>(this);
  if (!l) return LB_ERR;
  int at = l->count();
  if (self(this)->style & LBS_SORT) {
    QString t = toQt(s);
    at = sortedPos(t, [l]() { return l->count(); }, [l](int i) { return l->item(i)->text(); });
  }
  return InsertString(at, s);
}
int CListBox::DeleteString(UINT nIndex) {
  auto* l = qw<QListWidget>(this);
  if (!l || (int)nIndex >= l->count()) return LB_ERR;
  Guard g(self(this));
  // takeItem only detaches the item and passes its ownership to the caller, so it has to be
  // deleted here.
  delete l->takeItem((int)nIndex);
  return l->count();
}
void CListBox::ResetContent() {
  if (auto* l = qw<QListWidget>(this)) {
    Guard g(self(this));
    l->clear();
  }
}
int CListBox::GetCount() const {
  auto* l = qw<QListWidget>(this);
  return l ? l->count() : LB_ERR;
}
int CListBox::GetCurSel() const {
  auto* l = qw<QListWidget>(this);
  if (!l) return LB_ERR;
  // Qt's current row can exist without being selected, so a single-selection list is asked for its
  // selected item. In the other modes the result is the row with the caret, selected or not.
  if (l->selectionMode() == QAbstractItemView::SingleSelection) {
    auto sel = l->selectedItems();
    return sel.isEmpty() ? LB_ERR : l->row(sel.front());
  }
  return l->currentRow();
}
int CListBox::SetCurSel(int i) {
  auto* l = qw<QListWidget>(this);
  if (!l) return LB_ERR;
  Guard g(self(this));
  if (i < 0 || i >= l->count()) {
    l->clearSelection();
    // Clearing the selection leaves Qt's current row in place; it is dropped as well, so that
    // GetCaretIndex then gives -1.
    l->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    return LB_ERR;
  }
  l->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
  return i;
}
int CListBox::GetSel(int i) const {
  auto* l = qw<QListWidget>(this);
  if (!l || i < 0 || i >= l->count()) return LB_ERR;
  return l->item(i)->isSelected() ? 1 : 0;
}
// Index -1 applies the state to every entry. The current row does not move.
int CListBox::SetSel(int i, BOOL b) {
  auto* l = qw<QListWidget>(this);
  if (!l) return LB_ERR;
  Guard g(self(this));
  if (i == -1) {
    for (int k = 0; k < l->count(); ++k) l->item(k)->setSelected(b);
    return 0;
  }
  if (i < 0 || i >= l->count()) return LB_ERR;
  l->item(i)->setSelected(b);
  return 0;
}
int CListBox::GetSelCount() const {
  auto* l = qw<QListWidget>(this);
  if (!l || l->selectionMode() == QAbstractItemView::SingleSelection) return LB_ERR;
  return (int)l->selectedItems().size();
}
// Fills rg in ascending order and stops at nMax, so the result can be smaller than GetSelCount().
// A single-selection list gives LB_ERR, as there.
int CListBox::GetSelItems(int nMax, LPINT rg) const {
  auto* l = qw<QListWidget>(this);
  if (!l || l->selectionMode() == QAbstractItemView::SingleSelection) return LB_ERR;
  int k = 0;
  for (int i = 0; i < l->count() && k < nMax; ++i)
    if (l->item(i)->isSelected()) rg[k++] = i;
  return k;
}
int CListBox::GetText(int i, LPTSTR buf) const {
  CString s;
  GetText(i, s);
  // The other overload yields an empty string for a bad index, so validity is tested separately
  // before the buffer is written.
  if (!qw<QListWidget>(this) || i < 0 || i >= GetCount()) return LB_ERR;
  memcpy(buf, (LPCTSTR)s, (size_t)s.GetLength() + 1);
  return s.GetLength();
}
void CListBox::GetText(int i, CString& r) const {
  auto* l = qw<QListWidget>(this);
  r = (l && i >= 0 && i < l->count()) ? fromQt(l->item(i)->text()) : CString();
}
int CListBox::GetTextLen(int i) const {
  CString s;
  GetText(i, s);
  return s.GetLength();
}
int CListBox::FindString(int nStartAfter, LPCTSTR s) const {
  auto* l = qw<QListWidget>(this);
  if (!l) return LB_ERR;
  return findEntry(nStartAfter, toQt(s), false, [l]() { return l->count(); }, [l](int i) { return l->item(i)->text(); });
}
int CListBox::FindStringExact(int nStart, LPCTSTR s) const {
  auto* l = qw<QListWidget>(this);
  if (!l) return LB_ERR;
  return findEntry(nStart, toQt(s), true, [l]() { return l->count(); }, [l](int i) { return l->item(i)->text(); });
}
int CListBox::SelectString(int nStartAfter, LPCTSTR s) {
  int i = FindString(nStartAfter, s);
  if (i >= 0) SetCurSel(i);
  return i;
}
int CListBox::SetItemData(int i, DWORD_PTR d) {
  auto* l = qw<QListWidget>(this);
  if (!l || i < 0 || i >= l->count()) return LB_ERR;
  l->item(i)->setData(Qt::UserRole, QVariant((qulonglong)d));
  return 0;
}
DWORD_PTR CListBox::GetItemData(int i) const {
  auto* l = qw<QListWidget>(this);
  if (!l || i < 0 || i >= l->count()) return (DWORD_PTR)LB_ERR;
  return (DWORD_PTR)l->item(i)->data(Qt::UserRole).toULongLong();
}
int CListBox::GetTopIndex() const {
  auto* l = qw<QListWidget>(this);
  if (!l || !l->count()) return 0;
  // The top entry is found by a hit test just inside the upper left corner of the view; if no item
  // lies there, the answer is 0.
  QListWidgetItem* it = l->itemAt(2, 2);
  return it ? l->row(it) : 0;
}
int CListBox::SetTopIndex(int i) {
  auto* l = qw<QListWidget>(this);
  if (!l || i < 0 || i >= l->count()) return LB_ERR;
  // The view cannot scroll past its end, so for one of the last entries GetTopIndex may afterwards
  // report a smaller index.
  l->scrollToItem(l->item(i), QAbstractItemView::PositionAtTop);
  return 0;
}
int CListBox::GetCaretIndex() const {
  auto* l = qw<QListWidget>(this);
  return l ? l->currentRow() : LB_ERR;
}
int CListBox::SetCaretIndex(int i, BOOL) {
  auto* l = qw<QListWidget>(this);
  if (!l) return LB_ERR;
  Guard g(self(this));
  // NoUpdate moves the caret alone and leaves the selected entries as they are.
  l->setCurrentRow(i, QItemSelectionModel::NoUpdate);
  return 0;
}

