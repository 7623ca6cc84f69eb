// The tree control over a Qt tree widget.
#include "platform/ui/listctrl.h"

#include <algorithm>

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

#include "platform/ui/listctrl_p.h"
#include "platform/ui/qtbridge.h"

using namespace ui;
using namespace ui::lists;

// Ties CTreeCtrl to CWnd in the runtime class data; creation and message handling come from that
// base, while the methods below work on the Qt items directly.
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

// Extra state of a tree window, kept on its native record. The image list pointers are borrowed:
// SetImageList stores and swaps them and nothing here deletes them. They are indexed by list type,
// 0 to 2.
struct TreeState : ControlState {
  CImageList* images[3] = {nullptr, nullptr, nullptr};
  // The cause reported with the next selection change. treeMouseNotify switches it between mouse
  // and keyboard; until the first mouse message it stays unknown.
  UINT action = TVC_UNKNOWN;
};
// Creates the state on first use, so callers need no null check. The cast is unchecked: it holds
// as long as a tree's record carries no other kind of ControlState.
TreeState* treeState(HWND__* n) {
  if (!n->state) n->state.reset(new TreeState);
  return static_cast<TreeState*>(n->state.get());
}

// A handle is simply the address of the Qt item, so it stays valid while the item lives, even when
// the item moves among its siblings. A null item gives a null handle, which callers use to report
// "none".
HTREEITEM toH(QTreeWidgetItem* i) { return reinterpret_cast<HTREEITEM>(i); }
QTreeWidgetItem* toItem(const QTreeWidget* t, HTREEITEM h) {
  // The reserved handles are marker values, not addresses, so they must be sorted out before the
  // cast. Callers that accept TVI_ROOT have to test for it themselves, since null here means both
  // "root" and "unknown".
  if (!h || h == TVI_ROOT || h == TVI_FIRST || h == TVI_LAST || h == TVI_SORT) return nullptr;
  // The pointer is compared but not dereferenced until the walk has found it in the tree, so a
  // handle whose item was deleted gives null instead of a read of freed memory. The price is a
  // walk over the tree on each lookup, which counts when a caller loops over many items.
  auto* item = reinterpret_cast<QTreeWidgetItem*>(h);
  // Only items of this tree are taken.
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(t)); *it; ++it)
    if (*it == item) return item;
  return nullptr;
}

// The item `step` places from h among its siblings, or none past either end.
HTREEITEM siblingOf(const CTreeCtrl* tree, HTREEITEM h, int step) {
  auto* t = tw(tree);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
  if (!it) return nullptr;
  // A top-level item has no parent item, so its index and the sibling count must come from the
  // tree widget itself.
  QTreeWidgetItem* p = it->parent();
  int i = (p ? p->indexOfChild(it) : t->indexOfTopLevelItem(it)) + step;
  int count = p ? p->childCount() : t->topLevelItemCount();
  // With three siblings and h at index 2, step 1 gives 3, which is not below the count, so the
  // result is null; step -1 from index 0 gives -1 and ends the same way.
  if (i < 0 || i >= count) return nullptr;
  return toH(p ? p->child(i) : t->topLevelItem(i));
}

}  // namespace

namespace ui {

// Sets up the widget and turns Qt's signals into tree notifications. The connections last as long
// as the widget.
void treeCreate(HWND__* n) {
  auto* t = static_cast<QTreeWidget*>(n->widget.data());
  t->setColumnCount(1);
  t->setHeaderHidden(true);
  t->setRootIsDecorated(n->style & TVS_LINESATROOT);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  treeState(n);
  // The lambdas keep the handle and look the record up again on each signal. Signals can still
  // arrive while the window is being torn down, hence the null and destroying tests.
  HWND h = H(n);
  QObject::connect(t, &QTreeWidget::currentItemChanged, [h](QTreeWidgetItem* now, QTreeWidgetItem* before) {
    HWND__* nn = N(h);
    if (!nn || nn->destroying) return;
    // Zero initialisation matters: with no previous or no new item, the handle and lParam of that
    // side stay 0 for the handler.
    NMTREEVIEW nm{};
    // While settingText is set the change is reported with an unknown cause; otherwise the cause
    // is the one treeMouseNotify last recorded.
    nm.action = nn->settingText ? TVC_UNKNOWN : treeState(nn)->action;
    nm.itemOld.hItem = toH(before);
    nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
    if (before) nm.itemOld.lParam = (LPARAM)before->data(0, kDataRole).toULongLong();
    nm.itemNew.hItem = toH(now);
    nm.itemNew.mask = TVIF_HANDLE | TVIF_PARAM;
    if (now) nm.itemNew.lParam = (LPARAM)now->data(0, kDataRole).toULongLong();
    notify(nn, TVN_SELCHANGED, &nm.hdr);
  });
  // The user's expanding or collapsing: TVN_ITEMEXPANDING first (its handler may
  // add the children, or refuse with a non-zero result), then TVN_ITEMEXPANDED.
  // The program's own Expand notifies nothing, as on Windows.
  auto expanded = [h, t](QTreeWidgetItem* item, bool on) {
    HWND__* nn = N(h);
    // Unlike the selection handler, this one drops the signal completely while settingText is set.
    if (!nn || nn->destroying || nn->settingText) return;
    NMTREEVIEW nm{};
    nm.action = on ? TVE_EXPAND : TVE_COLLAPSE;
    nm.itemNew.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    nm.itemNew.hItem = toH(item);
    nm.itemNew.lParam = (LPARAM)item->data(0, kDataRole).toULongLong();
    // Qt has already changed the item when it emits the signal, so a refusal cannot prevent the
    // change; it is undone with setExpanded(!on). That call emits the opposite signal, which comes
    // back into this same lambda, so the Guard has to be in place first.
    if (notify(nn, TVN_ITEMEXPANDING, &nm.hdr) != 0) {
      // The handler may have destroyed the window, and with it the item, so neither may be touched
      // before this test.
      if (!isAlive(nn)) return;
      Guard g(nn);
      item->setExpanded(!on);
      return;
    }
    if (!isAlive(nn)) return;
    (void)t;
    NMTREEVIEW done = nm;
    notify(nn, TVN_ITEMEXPANDED, &done.hdr);
  };
  QObject::connect(t, &QTreeWidget::itemExpanded, [expanded](QTreeWidgetItem* i) { expanded(i, true); });
  QObject::connect(t, &QTreeWidget::itemCollapsed, [expanded](QTreeWidgetItem* i) { expanded(i, false); });
}

// Records what caused a selection change and sends the click notifications. Pressing the left
// button sets TVC_BYMOUSE, a current-item change before the release is reported with that cause,
// and the release sends NM_CLICK and returns to TVC_BYKEYBOARD.
void treeMouseNotify(HWND__* n, UINT msg, QPoint) {
  UINT code = msg == WM_LBUTTONUP ? NM_CLICK : msg == WM_LBUTTONDBLCLK ? NM_DBLCLK
              : msg == WM_RBUTTONUP ? NM_RCLICK : 0;
  if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) treeState(n)->action = TVC_BYMOUSE;
  // Presses and other messages have no notification of their own. Leaving here also keeps the
  // mouse cause in force until the release.
  if (!code) return;
  NMHDR h{};
  notify(n, code, &h);
  // A click handler may close the window, so the record is checked before its state is written.
  if (isAlive(n)) treeState(n)->action = TVC_BYKEYBOARD;
}

}  // namespace ui

// ---- CTreeCtrl
BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // CWnd::Create adds WS_CHILD, so a parent window is required. The class name is what sends the
  // creation to the control factory instead of a plain widget.
  return CWnd::Create("SysTreeView32", nullptr, dwStyle, rect, pParentWnd, nID);
}
// Passes zeros for the fields that the mask leaves out; the full version below does not read them.
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
}
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selImage, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selImage, 0, 0, 0, parent, after);
}
// Builds the item completely, finds its place among the siblings, and inserts it last. Returns
// null without creating an item if the tree is missing or the parent handle is unknown.
HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCTSTR text, int image, int selImage, UINT state, UINT stateMask,
                                LPARAM lParam, HTREEITEM hParent, HTREEITEM hAfter) {
  HWND__* n = N(m_hWnd);
  auto* t = tw(this);
  if (!t) return nullptr;
  QTreeWidgetItem* parent = toItem(t, hParent);
  // toItem gives null for TVI_ROOT as well as for a stale handle. Only null and TVI_ROOT mean top
  // level; any other unresolved parent is refused rather than inserted at the root.
  if (hParent && hParent != TVI_ROOT && !parent) return nullptr;
  auto* it = new QTreeWidgetItem;
  it->setText(0, (mask & TVIF_TEXT) ? toQt(text) : QString());
  it->setData(0, kDataRole, QVariant((qulonglong)((mask & TVIF_PARAM) ? lParam : 0)));
  it->setData(0, kImageRole, (mask & TVIF_IMAGE) ? image : 0);
  it->setData(0, kSelImageRole, (mask & TVIF_SELECTEDIMAGE) ? selImage : 0);
  // The index is read back from the role just stored, so the roles must be set first. They are
  // kept even when no image list is set yet.
  it->setIcon(0, imageIcon(treeState(n)->images[TVSIL_NORMAL], it->data(0, kImageRole).toInt()));
  int count = parent ? parent->childCount() : t->topLevelItemCount();
  auto childAt = [&](int i) { return parent ? parent->child(i) : t->topLevelItem(i); };
  // The default is to append. It holds for TVI_LAST, for null, and for an hAfter that is not a
  // child of this parent, since the search below then finds no match.
  int pos = count;
  if (hAfter == TVI_FIRST) {
    pos = 0;
  } else if (hAfter == TVI_SORT) {
    // Passes over the siblings that sort before or equal to the new text, ignoring case. With
    // "Alpha", "beta", "Gamma", a new "Beta" stops before "Gamma" at position 2, after its equal.
    // The scan ends at the first greater sibling, so it relies on siblings that are already in
    // order.
    pos = 0;
    while (pos < count && QString::compare(childAt(pos)->text(0), it->text(0), Qt::CaseInsensitive) <= 0) ++pos;
  } else if (QTreeWidgetItem* a = toItem(t, hAfter)) {
    for (int i = 0; i < count; ++i)
      if (childAt(i) == a) pos = i + 1;
  }
  Guard g(n);
  if (parent) parent->insertChild(pos, it);
  else t->insertTopLevelItem(pos, it);
  // Must follow the insertion: Qt keeps the expanded state in the view, so an item outside a tree
  // cannot take it.
  if ((mask & TVIF_STATE) && (stateMask & TVIS_EXPANDED)) it->setExpanded(state & TVIS_EXPANDED);
  return toH(it);
}
BOOL CTreeCtrl::DeleteItem(HTREEITEM h) {
  HWND__* n = N(m_hWnd);
  auto* t = tw(this);
  if (!t) return FALSE;
  if (h == TVI_ROOT) return DeleteAllItems();
  QTreeWidgetItem* it = toItem(t, h);
  if (!it) return FALSE;
  // Deleting a Qt item takes it out of the tree together with its children, and may move the
  // current item. The Guard covers the signals raised meanwhile. Handles to the whole branch are
  // stale afterwards.
  Guard g(n);
  delete it;
  return TRUE;
}
BOOL CTreeCtrl::DeleteAllItems() {
  HWND__* n = N(m_hWnd);
  auto* t = tw(this);
  if (!t) return FALSE;
  // Declared before clear() so that it is still alive while the current item disappears.
  Guard g(n);
  t->clear();
  return TRUE;
}
UINT CTreeCtrl::GetCount() const {
  auto* t = tw(this);
  if (!t) return 0;
  UINT c = 0;
  // Counts items at every depth, including those under collapsed parents.
  for (QTreeWidgetItemIterator it(t); *it; ++it) ++c;
  return c;
}
HTREEITEM CTreeCtrl::GetRootItem() const {
  auto* t = tw(this);
  return t && t->topLevelItemCount() ? toH(t->topLevelItem(0)) : nullptr;
}
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM h) const {
  auto* t = tw(this);
  if (!t) return nullptr;
  // Null is taken as the root here, so a walk can start from either value.
  if (h == TVI_ROOT || !h) return GetRootItem();
  QTreeWidgetItem* it = toItem(t, h);
  return it && it->childCount() ? toH(it->child(0)) : nullptr;
}
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM h) const { return siblingOf(this, h, 1); }
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM h) const { return siblingOf(this, h, -1); }
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM h) const {
  auto* t = tw(this);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
  // A top-level item has no parent item and gives null, not TVI_ROOT.
  return it ? toH(it->parent()) : nullptr;
}
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM h, UINT code) const {
  auto* t = tw(this);
  if (!t) return nullptr;
  switch (code) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(h);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(h);
    case TVGN_PARENT: return GetParentItem(h);
    case TVGN_CHILD: return GetChildItem(h);
    case TVGN_CARET: return GetSelectedItem();
    // Takes the item under a point just inside the viewport's top left corner, which follows the
    // scroll position. An empty tree gives null.
    case TVGN_FIRSTVISIBLE: return toH(t->itemAt(2, 2));
    case TVGN_NEXTVISIBLE: {
      QTreeWidgetItem* it = toItem(t, h);
      // Goes by displayed rows, so it enters expanded children and skips those of collapsed items,
      // unlike TVGN_NEXT, which stays among the siblings.
      return it ? toH(t->itemBelow(it)) : nullptr;
    }
    case TVGN_PREVIOUSVISIBLE: {
      QTreeWidgetItem* it = toItem(t, h);
      return it ? toH(t->itemAbove(it)) : nullptr;
    }
    default: return nullptr;
  }
}
HTREEITEM CTreeCtrl::GetSelectedItem() const {
  auto* t = tw(this);
  return t ? toH(t->currentItem()) : nullptr;
}
// A null handle clears the current item, while a handle that is not null but resolves to no item
// is refused and leaves the selection as it is.
BOOL CTreeCtrl::SelectItem(HTREEITEM h) {
  HWND__* n = N(m_hWnd);
  auto* t = tw(this);
  if (!t) return FALSE;
  QTreeWidgetItem* it = toItem(t, h);
  if (h && !it) return FALSE;
  Guard g(n);
  t->setCurrentItem(it);
  return TRUE;
}
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM h) const {
  auto* t = tw(this);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
  return it && it->childCount() > 0;
}
BOOL CTreeCtrl::Expand(HTREEITEM h, UINT code) {
  auto* t = tw(this);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
  if (!it) return FALSE;
  // Codes other than expand and collapse toggle the present state.
  bool on = code == TVE_EXPAND ? true : code == TVE_COLLAPSE ? false : !it->isExpanded();
  // setExpanded emits its signal before it returns, so the Guard must live across the call for
  // treeCreate's handler to see it.
  Guard g(N(m_hWnd));
  it->setExpanded(on);
  return TRUE;
}
// Gives the item's rectangle in the tree widget's coordinates. Without bTextOnly it is the row as
// Qt lays it out; with it, the part that the label covers.
BOOL CTreeCtrl::GetItemRect(HTREEITEM h, LPRECT r, BOOL bTextOnly) const {
  auto* t = tw(this);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
  if (!it || !r) return FALSE;
  QRect q = t->visualItemRect(it);
  // Qt returns an empty rectangle for an item that has no row on display, such as one under a
  // collapsed parent.
  if (q.isEmpty()) return FALSE;
  if (bTextOnly) {
    // the label alone, right of the item's image: a menu placed at its
    // corner opens beside the text, not at the far edge of the row
    QStyleOptionViewItem option;
    // The style computes the text position from this option, so text, font and icon must match the
    // item; a missing decoration flag would place the label as if there were no image.
    option.initFrom(t);
    option.rect = q;
    option.text = it->text(0);
    option.font = it->font(0);
    option.fontMetrics = QFontMetrics(option.font);
    option.icon = it->icon(0);
    option.decorationSize = t->iconSize().isValid() ? t->iconSize() : QSize(16, 16);
    option.features = QStyleOptionViewItem::HasDisplay;
    if (!option.icon.isNull()) option.features |= QStyleOptionViewItem::HasDecoration;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    QRect text = t->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, t);
    int margin = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    // The style may give the text the whole rest of the row, so it is cut to the label's own
    // width. With a label 40 wide and a margin of 3, a text area of 200 becomes 46.
    text.setWidth(std::min(text.width(), option.fontMetrics.horizontalAdvance(option.text) + 2 * margin));
    if (text.isValid()) q = text;
  }
  // Item rectangles are relative to the viewport, which lies inside the widget's border; callers
  // get widget coordinates.
  QPoint tl = t->viewport()->mapTo(t, q.topLeft());
  *r = CRect(tl.x(), tl.y(), tl.x() + q.width(), tl.y() + q.height());
  return TRUE;
}
CString CTreeCtrl::GetItemText(HTREEITEM h) const {
  auto* t = tw(this);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
  return it ? fromQt(it->text(0)) : CString();
}
BOOL CTreeCtrl::SetItemText(HTREEITEM h, LPCTSTR s) {
  auto* t = tw(this);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
  if (!it) return FALSE;
  it->setText(0, toQt(s));
  return TRUE;
}
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM h) const {
  auto* t = tw(this);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
  return it ? (DWORD_PTR)it->data(0, kDataRole).toULongLong() : 0;
}
BOOL CTreeCtrl::SetItemData(HTREEITEM h, DWORD_PTR d) {
  auto* t = tw(this);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
  if (!it) return FALSE;
  // Stored as a 64-bit unsigned value so that a pointer passes through the variant and back
  // unchanged.
  it->setData(0, kDataRole, QVariant((qulonglong)d));
  return TRUE;
}
// On failure both output values are left as the caller had them.
BOOL CTreeCtrl::GetItemImage(HTREEITEM h, int& image, int& selImage) const {
  auto* t = tw(this);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
  if (!it) return FALSE;
  image = it->data(0, kImageRole).toInt();
  selImage = it->data(0, kSelImageRole).toInt();
  return TRUE;
}
BOOL CTreeCtrl::SetItemImage(HTREEITEM h, int image, int selImage) {
  auto* t = tw(this);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
  if (!it) return FALSE;
  it->setData(0, kImageRole, image);
  it->setData(0, kSelImageRole, selImage);
  // The tree shows the normal image; selImage is stored and handed back by GetItemImage and
  // GetItem.
  it->setIcon(0, imageIcon(treeState(N(m_hWnd))->images[TVSIL_NORMAL], image));
  return TRUE;
}
// Reads the state from the widget instead of a stored copy, so it reflects what the user did. For
// an expanded bold item and a mask of TVIS_BOLD the result is TVIS_BOLD alone.
UINT CTreeCtrl::GetItemState(HTREEITEM h, UINT mask) const {
  auto* t = tw(this);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
  if (!it) return 0;
  UINT s = 0;
  if (it->isExpanded()) s |= TVIS_EXPANDED;
  if (t->currentItem() == it) s |= TVIS_SELECTED;
  if (it->font(0).bold()) s |= TVIS_BOLD;
  return s & mask;
}
BOOL CTreeCtrl::SetItemState(HTREEITEM h, UINT state, UINT mask) {
  auto* t = tw(this);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
  if (!it) return FALSE;
  if (mask & TVIS_EXPANDED) it->setExpanded(state & TVIS_EXPANDED);
  // Boldness lives in the item's font, where GetItemState reads it back. The font is copied and
  // changed, so its family and size survive.
  if (mask & TVIS_BOLD) {
    QFont f = it->font(0);
    f.setBold(state & TVIS_BOLD);
    it->setFont(0, f);
  }
  if ((mask & TVIS_SELECTED) && (state & TVIS_SELECTED)) SelectItem(h);
  return TRUE;
}
// Fills the fields named in p->mask and leaves the others alone. p->hItem selects the item and
// must be set by the caller.
BOOL CTreeCtrl::GetItem(TVITEM* p) const {
  auto* t = tw(this);
  QTreeWidgetItem* it = t && p ? toItem(t, p->hItem) : nullptr;
  if (!it) return FALSE;
  // snprintf cuts the text to cchTextMax - 1 characters and ends it with a zero; a null buffer or
  // a size of 0 skips the text without failing the call.
  if ((p->mask & TVIF_TEXT) && p->pszText && p->cchTextMax > 0)
    snprintf(p->pszText, (size_t)p->cchTextMax, "%s", (LPCTSTR)fromQt(it->text(0)));
  if (p->mask & TVIF_PARAM) p->lParam = (LPARAM)it->data(0, kDataRole).toULongLong();
  if (p->mask & TVIF_IMAGE) p->iImage = it->data(0, kImageRole).toInt();
  if (p->mask & TVIF_SELECTEDIMAGE) p->iSelectedImage = it->data(0, kSelImageRole).toInt();
  if (p->mask & TVIF_CHILDREN) p->cChildren = it->childCount() > 0;
  if (p->mask & TVIF_STATE) p->state = GetItemState(p->hItem, p->stateMask);
  return TRUE;
}
BOOL CTreeCtrl::SetItem(TVITEM* p) {
  auto* t = tw(this);
  QTreeWidgetItem* it = t && p ? toItem(t, p->hItem) : nullptr;
  if (!it) return FALSE;
  if (p->mask & TVIF_TEXT) it->setText(0, toQt(p->pszText));
  if (p->mask & TVIF_PARAM) it->setData(0, kDataRole, QVariant((qulonglong)p->lParam));
  // SetItemImage writes both indices, so the one missing from the mask is read from the item
  // first. With images 2 and 3 and a mask of TVIF_IMAGE with 5, the item ends up with 5 and 3.
  if (p->mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
    int img = (p->mask & TVIF_IMAGE) ? p->iImage : it->data(0, kImageRole).toInt();
    int sel = (p->mask & TVIF_SELECTEDIMAGE) ? p->iSelectedImage : it->data(0, kSelImageRole).toInt();
    SetItemImage(p->hItem, img, sel);
  }
  if (p->mask & TVIF_STATE) SetItemState(p->hItem, p->state, p->stateMask);
  return TRUE;
}
BOOL CTreeCtrl::EnsureVisible(HTREEITEM h) {
  auto* t = tw(this);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
  if (!it) return FALSE;
  // Opens the ancestors up to the top level before scrolling, because an item under a collapsed
  // parent has no row to scroll to.
  for (QTreeWidgetItem* p = it->parent(); p; p = p->parent()) p->setExpanded(true);
  t->scrollToItem(it);
  return TRUE;
}
BOOL CTreeCtrl::SortChildren(HTREEITEM h) {
  auto* t = tw(this);
  if (!t) return FALSE;
  QTreeWidgetItem* it = toItem(t, h);
  // Sorts ascending by the label in column 0. TVI_ROOT resolves to no item and takes the branch
  // that sorts from the root.
  if (it) it->sortChildren(0, Qt::AscendingOrder);
  else t->sortItems(0, Qt::AscendingOrder);
  return TRUE;
}
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  auto* t = tw(this);
  if (pFlags) *pFlags = 0;
  if (!t) return nullptr;
  // pt is in the tree widget's coordinates, while itemAt expects those of the viewport; this is
  // the reverse of the mapping in GetItemRect.
  QTreeWidgetItem* it = t->itemAt(t->viewport()->mapFrom(t, QPoint(pt.x, pt.y)));
  if (pFlags) *pFlags = it ? 0x0004 /*TVHT_ONITEMLABEL*/ : 0x0001 /*TVHT_NOWHERE*/;
  return toH(it);
}
// Returns the previous list, so the caller can release it or put it back. The tree does not own
// the new one, which has to outlive its use here.
CImageList* CTreeCtrl::SetImageList(CImageList* il, int type) {
  HWND__* n = N(m_hWnd);
  auto* t = tw(this);
  // The type indexes a three-element array and is signed here, so both ends are checked;
  // GetImageList takes it unsigned and needs the upper bound alone.
  if (!n || !t || type < 0 || type > 2) return nullptr;
  CImageList* old = treeState(n)->images[type];
  treeState(n)->images[type] = il;
  // Only the normal list changes what is shown; the other types are stored for GetImageList.
  if (type == TVSIL_NORMAL) showImages(t, il);
  return old;
}
CImageList* CTreeCtrl::GetImageList(UINT type) const {
  HWND__* n = N(m_hWnd);
  return n && type <= 2 ? treeState(n)->images[type] : nullptr;
}
CEdit* CTreeCtrl::EditLabel(HTREEITEM) { return nullptr; }
