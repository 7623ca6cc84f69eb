// List control, tree control and image lists over QTreeWidget.
#include "platform/ui/listctrl.h"

#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

#include <algorithm>

#include "platform/ui/qtbridge.h"

using namespace ui;

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

struct HIMAGELIST__ {
  int cx = 16, cy = 16;
  std::vector<QPixmap> images;
};

namespace ui {
bool isAlive(HWND__* n);
QPixmap* bitmapOf(HBITMAP h);
QIcon* iconOf(HICON h);
}  // namespace ui

// ---- CImageList
CImageList::CImageList() = default;
CImageList::~CImageList() { DeleteImageList(); }
BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
  DeleteImageList();
  m_hImageList = new HIMAGELIST__;
  m_hImageList->cx = cx;
  m_hImageList->cy = cy;
  return TRUE;
}
BOOL CImageList::Create(UINT nBitmapID, int cx, int, COLORREF crMask) {
  CBitmap bm;
  if (!bm.LoadBitmap(nBitmapID)) return FALSE;
  QPixmap* pm = bitmapOf((HBITMAP)bm.m_hObject);
  if (!pm) return FALSE;
  if (!Create(cx, pm->height(), ILC_MASK, 0, 0)) return FALSE;
  Add(&bm, crMask);
  return TRUE;
}
BOOL CImageList::Create(LPCTSTR id, int cx, int grow, COLORREF crMask) {
  return IS_INTRESOURCE(id) ? Create((UINT)(ULONG_PTR)id, cx, grow, crMask) : FALSE;
}
BOOL CImageList::DeleteImageList() {
  delete m_hImageList;
  m_hImageList = nullptr;
  return TRUE;
}
int CImageList::Add(CBitmap* pbm, COLORREF crMask) {
  if (!m_hImageList || !pbm) return -1;
  QPixmap* pm = bitmapOf((HBITMAP)pbm->m_hObject);
  if (!pm) return -1;
  QImage img = pm->toImage().convertToFormat(QImage::Format_ARGB32);
  if (crMask != CLR_NONE) {
    QRgb mask = qRgb(GetRValue(crMask), GetGValue(crMask), GetBValue(crMask));
    for (int y = 0; y < img.height(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x)
        if ((line[x] & 0xFFFFFF) == (mask & 0xFFFFFF)) line[x] = 0;
    }
  }
  int first = (int)m_hImageList->images.size();
  int cx = m_hImageList->cx > 0 ? m_hImageList->cx : img.width();
  for (int x = 0; x + cx <= img.width(); x += cx)
    m_hImageList->images.push_back(QPixmap::fromImage(img.copy(x, 0, cx, img.height())));
  return first;
}
int CImageList::Add(CBitmap* pbm, CBitmap*) { return Add(pbm, CLR_NONE); }
int CImageList::Add(HICON hIcon) {
  if (!m_hImageList) return -1;
  QIcon* ic = iconOf(hIcon);
  if (!ic) return -1;
  m_hImageList->images.push_back(ic->pixmap(m_hImageList->cx, m_hImageList->cy));
  return (int)m_hImageList->images.size() - 1;
}
BOOL CImageList::Remove(int n) {
  if (!m_hImageList) return FALSE;
  if (n == -1) {
    m_hImageList->images.clear();
    return TRUE;
  }
  if (n < 0 || n >= (int)m_hImageList->images.size()) return FALSE;
  m_hImageList->images.erase(m_hImageList->images.begin() + n);
  return TRUE;
}
int CImageList::Replace(int n, HICON hIcon) {
  if (!m_hImageList) return -1;
  if (n == -1) return Add(hIcon);
  QIcon* ic = iconOf(hIcon);
  if (!ic || n < 0 || n >= (int)m_hImageList->images.size()) return -1;
  m_hImageList->images[(size_t)n] = ic->pixmap(m_hImageList->cx, m_hImageList->cy);
  return n;
}
int CImageList::GetImageCount() const { return m_hImageList ? (int)m_hImageList->images.size() : 0; }
BOOL CImageList::GetImageSize_(int& cx, int& cy) const {
  if (!m_hImageList) return FALSE;
  cx = m_hImageList->cx;
  cy = m_hImageList->cy;
  return TRUE;
}
HICON CImageList::ExtractIcon(int n) {
  if (!m_hImageList || n < 0 || n >= (int)m_hImageList->images.size()) return nullptr;
  return iconFromPixmap(m_hImageList->images[(size_t)n]);
}
COLORREF CImageList::SetBkColor(COLORREF) { return CLR_NONE; }

namespace {

constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelImageRole = Qt::UserRole + 2;

struct ListState : ControlState {
  DWORD exStyle = 0;
  int mark = -1;
  CImageList* images[3] = {nullptr, nullptr, nullptr};
};
struct TreeState : ControlState {
  CImageList* images[3] = {nullptr, nullptr, nullptr};
  UINT action = TVC_UNKNOWN;
};

ListState* listState(HWND__* n) {
  if (!n->state) n->state.reset(new ListState);
  return static_cast<ListState*>(n->state.get());
}
TreeState* treeState(HWND__* n) {
  if (!n->state) n->state.reset(new TreeState);
  return static_cast<TreeState*>(n->state.get());
}
QTreeWidget* tw(const CWnd* w) {
  HWND__* n = N(w->m_hWnd);
  return n ? qobject_cast<QTreeWidget*>(n->widget.data()) : nullptr;
}
struct Guard {
  HWND__* n;
  bool old;
  explicit Guard(HWND__* n) : n(n), old(n->settingText) { n->settingText = true; }
  ~Guard() { n->settingText = old; }
};

QIcon imageIcon(CImageList* il, int i) {
  if (!il || !il->m_hImageList || i < 0 || i >= (int)il->m_hImageList->images.size()) return QIcon();
  return QIcon(il->m_hImageList->images[(size_t)i]);
}

Qt::Alignment colAlign(int fmt) {
  switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

HTREEITEM toH(QTreeWidgetItem* i) { return reinterpret_cast<HTREEITEM>(i); }
QTreeWidgetItem* toItem(const QTreeWidget* t, HTREEITEM h) {
  if (!h || h == TVI_ROOT || h == TVI_FIRST || h == TVI_LAST || h == TVI_SORT) return nullptr;
  auto* item = reinterpret_cast<QTreeWidgetItem*>(h);
  // Only items of this tree are taken.
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(t)); *it; ++it)
    if (*it == item) return item;
  return nullptr;
}

}  // namespace

namespace ui {

void listStyle(HWND__* n) {
  auto* t = qobject_cast<QTreeWidget*>(n->widget.data());
  if (!t) return;
  ListState* s = listState(n);
  t->setSelectionMode((n->style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
  t->header()->setSectionsClickable(!(n->style & LVS_NOSORTHEADER));
  t->setHeaderHidden(n->style & LVS_NOCOLUMNHEADER);
  t->setAllColumnsShowFocus(true);
  QString css;
  if (s->exStyle & LVS_EX_GRIDLINES)
    // An item style of its own takes the selection's colours with it: they
    // are given again, grey while the list has not the focus, as Windows
    // shows a selection kept with LVS_SHOWSELALWAYS.
    css = QStringLiteral(
        "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
        "QTreeView::item:selected:active { background: palette(highlight); color: palette(highlighted-text); }"
        "QTreeView::item:selected:!active { background: #d4d0c8; color: palette(text); }");
  t->setStyleSheet(css);
}

void listCreate(HWND__* n) {
  auto* t = static_cast<QTreeWidget*>(n->widget.data());
  t->setColumnCount(0);
  t->setRootIsDecorated(false);
  t->setUniformRowHeights(true);
  t->setItemsExpandable(false);
  t->header()->setMinimumSectionSize(0);
  t->header()->setStretchLastSection(false);
  t->header()->setSectionsMovable(false);
  listState(n);
  listStyle(n);
  HWND h = H(n);
  QObject::connect(t->selectionModel(), &QItemSelectionModel::selectionChanged,
                   [h, t](const QItemSelection& sel, const QItemSelection& desel) {
                     HWND__* nn = N(h);
                     if (!nn || nn->destroying) return;
                     std::vector<std::pair<int, bool>> rows;
                     for (const QModelIndex& i : desel.indexes())
                       if (i.column() == 0) rows.push_back({i.row(), false});
                     for (const QModelIndex& i : sel.indexes())
                       if (i.column() == 0) rows.push_back({i.row(), true});
                     if (!nn->settingText) {
                       // The user's selection moves the selection mark.
                       QTreeWidgetItem* cur = t->currentItem();
                       if (cur) listState(nn)->mark = t->indexOfTopLevelItem(cur);
                     }
                     for (auto [row, on] : rows) {
                       NMLISTVIEW nm{};
                       nm.iItem = row;
                       nm.iSubItem = 0;
                       nm.uChanged = LVIF_STATE;
                       nm.uOldState = on ? 0 : LVIS_SELECTED;
                       nm.uNewState = on ? LVIS_SELECTED : 0;
                       if (QTreeWidgetItem* it = t->topLevelItem(row)) {
                         nm.lParam = (LPARAM)it->data(0, kDataRole).toULongLong();
                         if (it == t->currentItem()) nm.uNewState |= LVIS_FOCUSED;
                       }
                       notify(nn, LVN_ITEMCHANGED, &nm.hdr);
                       if (!isAlive(nn)) return;
                     }
                   });
  QObject::connect(t->header(), &QHeaderView::sectionClicked, [h](int col) {
    HWND__* nn = N(h);
    if (!nn) return;
    NMLISTVIEW nm{};
    nm.iItem = -1;
    nm.iSubItem = col;
    notify(nn, LVN_COLUMNCLICK, &nm.hdr);
  });
}

void listMouseNotify(HWND__* n, UINT msg, QPoint p) {
  auto* t = qobject_cast<QTreeWidget*>(n->widget.data());
  if (!t) return;
  UINT code = msg == WM_LBUTTONUP ? NM_CLICK : msg == WM_LBUTTONDBLCLK ? NM_DBLCLK
              : msg == WM_RBUTTONUP ? NM_RCLICK : msg == WM_RBUTTONDBLCLK ? NM_RDBLCLK : 0;
  if (!code) return;
  QPoint vp = t->viewport()->mapFrom(t, p);
  QModelIndex idx = t->indexAt(vp);
  NMITEMACTIVATE nm{};
  nm.iItem = idx.isValid() ? idx.row() : -1;
  nm.iSubItem = idx.isValid() ? idx.column() : 0;
  nm.ptAction = POINT{p.x(), p.y()};
  notify(n, code, &nm.hdr);
}

void treeCreate(HWND__* n) {
  auto* t = static_cast<QTreeWidget*>(n->widget.data());
  t->setColumnCount(1);
  t->setHeaderHidden(true);
  t->setRootIsDecorated(n->style & TVS_LINESATROOT);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  treeState(n);
  HWND h = H(n);
  QObject::connect(t, &QTreeWidget::currentItemChanged, [h](QTreeWidgetItem* now, QTreeWidgetItem* before) {
    HWND__* nn = N(h);
    if (!nn || nn->destroying) return;
    NMTREEVIEW nm{};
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
    if (!nn || nn->destroying || nn->settingText) return;
    NMTREEVIEW nm{};
    nm.action = on ? TVE_EXPAND : TVE_COLLAPSE;
    nm.itemNew.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    nm.itemNew.hItem = toH(item);
    nm.itemNew.lParam = (LPARAM)item->data(0, kDataRole).toULongLong();
    if (notify(nn, TVN_ITEMEXPANDING, &nm.hdr) != 0) {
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

void treeMouseNotify(HWND__* n, UINT msg, QPoint) {
  UINT code = msg == WM_LBUTTONUP ? NM_CLICK : msg == WM_LBUTTONDBLCLK ? NM_DBLCLK
              : msg == WM_RBUTTONUP ? NM_RCLICK : 0;
  if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) treeState(n)->action = TVC_BYMOUSE;
  if (!code) return;
  NMHDR h{};
  notify(n, code, &h);
  if (isAlive(n)) treeState(n)->action = TVC_BYKEYBOARD;
}

}  // namespace ui

// ---- CListCtrl
namespace {
// Widths were given for the 8-point font of Windows: a shown column grows
// until a text of one of its cells fits in the font shown. A fill sets every
// cell, so a text that cannot be wider than its column even in the font's
// widest glyphs is not measured at all.
void fitColumn(QTreeWidget* t, QTreeWidgetItem* it, int col) {
  const int size = t->header()->sectionSize(col);
  if (size <= 0 || col >= t->columnCount()) return;
  const QString text = it->text(col);
  int room = size - 12;
  if (!it->icon(col).isNull()) room -= t->iconSize().width() > 0 ? t->iconSize().width() + 4 : 20;
  const QFontMetrics fm = t->fontMetrics();
  if (fm.maxWidth() > 0 && (qsizetype)room >= text.size() * (qsizetype)fm.maxWidth()) return;
  const int need = fm.horizontalAdvance(text) + (size - room);
  if (need > size) t->header()->resizeSection(col, need);
}
}  // namespace

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysListView32", nullptr, dwStyle, rect, pParentWnd, nID);
}
int CListCtrl::InsertColumn(int nCol, LPCTSTR heading, int nFormat, int nWidth, int) {
  auto* t = tw(this);
  if (!t) return -1;
  int count = t->columnCount();
  if (nCol < 0 || nCol > count) nCol = count;
  QTreeWidgetItem* head = t->headerItem();
  std::vector<std::pair<QString, int>> heads;
  for (int c = 0; c < count; ++c) heads.push_back({head->text(c), (int)head->textAlignment(c)});
  std::vector<int> widths;
  for (int c = 0; c < count; ++c) widths.push_back(t->header()->sectionSize(c));
  t->setColumnCount(count + 1);
  // Shift the texts of the columns behind the new one.
  for (int i = 0; i < t->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = t->topLevelItem(i);
    for (int c = count; c > nCol; --c) {
      it->setText(c, it->text(c - 1));
      it->setTextAlignment(c, Qt::Alignment(it->textAlignment(c - 1)));
    }
    it->setText(nCol, QString());
    it->setTextAlignment(nCol, colAlign(nFormat));
  }
  heads.insert(heads.begin() + nCol, {toQt(heading), (int)colAlign(nFormat)});
  // Widths were given for the 8-point font of Windows: a column is at least
  // as wide as its heading in the font shown (one of width 0 stays hidden).
  int width = nWidth < 0 ? 80 : nWidth;
  if (width > 0) width = std::max(width, QFontMetrics(t->header()->font()).horizontalAdvance(toQt(heading)) + 12);
  widths.insert(widths.begin() + nCol, width);
  for (int c = 0; c <= count; ++c) {
    head->setText(c, heads[(size_t)c].first);
    head->setTextAlignment(c, Qt::Alignment(heads[(size_t)c].second));
    t->header()->resizeSection(c, widths[(size_t)c]);
  }
  head->setData(nCol, Qt::UserRole, nFormat);
  return nCol;
}
int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* c) {
  if (!c) return -1;
  return InsertColumn(nCol, (c->mask & LVCF_TEXT) ? c->pszText : "", (c->mask & LVCF_FMT) ? c->fmt : LVCFMT_LEFT,
                      (c->mask & LVCF_WIDTH) ? c->cx : -1);
}
BOOL CListCtrl::DeleteColumn(int nCol) {
  auto* t = tw(this);
  if (!t || nCol < 0 || nCol >= t->columnCount()) return FALSE;
  int count = t->columnCount();
  auto shift = [&](QTreeWidgetItem* it) {
    for (int c = nCol; c < count - 1; ++c) {
      it->setText(c, it->text(c + 1));
      it->setTextAlignment(c, Qt::Alignment(it->textAlignment(c + 1)));
    }
  };
  std::vector<int> widths;
  for (int c = 0; c < count; ++c)
    if (c != nCol) widths.push_back(t->header()->sectionSize(c));
  shift(t->headerItem());
  for (int i = 0; i < t->topLevelItemCount(); ++i) shift(t->topLevelItem(i));
  t->setColumnCount(count - 1);
  for (int c = 0; c < count - 1; ++c) t->header()->resizeSection(c, widths[(size_t)c]);
  return TRUE;
}
int CListCtrl::GetColumnWidth(int nCol) const {
  auto* t = tw(this);
  return t && nCol >= 0 && nCol < t->columnCount() ? t->header()->sectionSize(nCol) : 0;
}
BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  auto* t = tw(this);
  if (!t || nCol < 0 || nCol >= t->columnCount()) return FALSE;
  if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
    int w = cx == LVSCW_AUTOSIZE_USEHEADER ? t->header()->sectionSizeHint(nCol) : 0;
    QFontMetrics fm(t->font());
    for (int i = 0; i < t->topLevelItemCount(); ++i)
      w = std::max(w, fm.horizontalAdvance(t->topLevelItem(i)->text(nCol)) + 12);
    t->header()->resizeSection(nCol, w);
  } else {
    t->header()->resizeSection(nCol, std::max(0, cx));
  }
  return TRUE;
}
int CListCtrl::GetColumnCount_() const {
  auto* t = tw(this);
  return t ? t->columnCount() : 0;
}
BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* c) const {
  auto* t = tw(this);
  if (!t || !c || nCol < 0 || nCol >= t->columnCount()) return FALSE;
  if (c->mask & LVCF_WIDTH) c->cx = t->header()->sectionSize(nCol);
  if (c->mask & LVCF_FMT) c->fmt = t->headerItem()->data(nCol, Qt::UserRole).toInt();
  if ((c->mask & LVCF_TEXT) && c->pszText && c->cchTextMax > 0) {
    CString s = fromQt(t->headerItem()->text(nCol));
    snprintf(c->pszText, (size_t)c->cchTextMax, "%s", (LPCTSTR)s);
  }
  return TRUE;
}
int CListCtrl::InsertItem(int nItem, LPCTSTR text) { return InsertItem(LVIF_TEXT, nItem, text, 0, 0, -1, 0); }
int CListCtrl::InsertItem(int nItem, LPCTSTR text, int nImage) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, text, 0, 0, nImage, 0);
}
int CListCtrl::InsertItem(const LVITEM* p) {
  if (!p) return -1;
  return InsertItem(p->mask, p->iItem, (p->mask & LVIF_TEXT) ? p->pszText : "", p->state, p->stateMask, p->iImage,
                    p->lParam);
}
int CListCtrl::InsertItem(UINT mask, int nItem, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM lParam) {
  HWND__* n = N(m_hWnd);
  auto* t = tw(this);
  if (!t) return -1;
  int count = t->topLevelItemCount();
  if (nItem < 0 || nItem > count) nItem = count;
  if (n->style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
    QString key = toQt(text);
    bool desc = n->style & LVS_SORTDESCENDING;
    nItem = 0;
    while (nItem < count) {
      int c = QString::compare(t->topLevelItem(nItem)->text(0), key, Qt::CaseInsensitive);
      if (desc ? c < 0 : c > 0) break;
      ++nItem;
    }
  }
  auto* it = new QTreeWidgetItem;
  if (mask & LVIF_TEXT) it->setText(0, toQt(text));
  it->setData(0, kDataRole, QVariant((qulonglong)((mask & LVIF_PARAM) ? lParam : 0)));
  it->setData(0, kImageRole, (mask & LVIF_IMAGE) ? image : -1);
  for (int c = 0; c < t->columnCount(); ++c)
    it->setTextAlignment(c, colAlign(t->headerItem()->data(c, Qt::UserRole).toInt()));
  if (mask & LVIF_IMAGE) it->setIcon(0, imageIcon(listState(n)->images[LVSIL_SMALL], image));
  {
    Guard g(n);
    t->insertTopLevelItem(nItem, it);
  }
  if (t->columnCount() > 0) fitColumn(t, it, 0);
  ListState* s = listState(n);
  if (s->mark >= nItem) ++s->mark;
  if ((mask & LVIF_STATE) && (stateMask & LVIS_SELECTED) && (state & LVIS_SELECTED)) SetItemState(nItem, state, stateMask);
  return nItem;
}
BOOL CListCtrl::DeleteItem(int nItem) {
  HWND__* n = N(m_hWnd);
  auto* t = tw(this);
  if (!t || nItem < 0 || nItem >= t->topLevelItemCount()) return FALSE;
  {
    Guard g(n);
    delete t->takeTopLevelItem(nItem);
  }
  ListState* s = listState(n);
  if (s->mark == nItem) s->mark = -1;
  else if (s->mark > nItem) --s->mark;
  return TRUE;
}
BOOL CListCtrl::DeleteAllItems() {
  HWND__* n = N(m_hWnd);
  auto* t = tw(this);
  if (!t) return FALSE;
  Guard g(n);
  t->clear();
  listState(n)->mark = -1;
  return TRUE;
}
int CListCtrl::GetItemCount() const {
  auto* t = tw(this);
  return t ? t->topLevelItemCount() : 0;
}
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR text) {
  auto* t = tw(this);
  if (!t || nItem < 0 || nItem >= t->topLevelItemCount() || nSubItem < 0 || nSubItem >= std::max(1, t->columnCount()))
    return FALSE;
  t->topLevelItem(nItem)->setText(nSubItem, toQt(text));
  fitColumn(t, t->topLevelItem(nItem), nSubItem);
  return TRUE;
}
CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  auto* t = tw(this);
  if (!t || nItem < 0 || nItem >= t->topLevelItemCount()) return CString();
  return fromQt(t->topLevelItem(nItem)->text(nSubItem));
}
int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR buf, int nLen) const {
  if (!buf || nLen <= 0) return 0;
  CString s = GetItemText(nItem, nSubItem);
  int len = std::min(s.GetLength(), nLen - 1);
  memcpy(buf, (LPCTSTR)s, (size_t)len);
  buf[len] = 0;
  return len;
}
BOOL CListCtrl::SetItem(const LVITEM* p) {
  auto* t = tw(this);
  if (!t || !p || p->iItem < 0 || p->iItem >= t->topLevelItemCount()) return FALSE;
  QTreeWidgetItem* it = t->topLevelItem(p->iItem);
  if (p->mask & LVIF_TEXT) {
    it->setText(p->iSubItem, toQt(p->pszText));
    fitColumn(t, it, p->iSubItem);
  }
  if (p->mask & LVIF_PARAM) it->setData(0, kDataRole, QVariant((qulonglong)p->lParam));
  if (p->mask & LVIF_IMAGE) {
    it->setData(0, kImageRole, p->iImage);
    it->setIcon(0, imageIcon(listState(N(m_hWnd))->images[LVSIL_SMALL], p->iImage));
  }
  if (p->mask & LVIF_STATE) SetItemState(p->iItem, p->state, p->stateMask);
  return TRUE;
}
BOOL CListCtrl::GetItem(LVITEM* p) const {
  auto* t = tw(this);
  if (!t || !p || p->iItem < 0 || p->iItem >= t->topLevelItemCount()) return FALSE;
  QTreeWidgetItem* it = t->topLevelItem(p->iItem);
  if ((p->mask & LVIF_TEXT) && p->pszText && p->cchTextMax > 0) {
    CString s = fromQt(it->text(p->iSubItem));
    snprintf(p->pszText, (size_t)p->cchTextMax, "%s", (LPCTSTR)s);
  }
  if (p->mask & LVIF_PARAM) p->lParam = (LPARAM)it->data(0, kDataRole).toULongLong();
  if (p->mask & LVIF_IMAGE) p->iImage = it->data(0, kImageRole).toInt();
  if (p->mask & LVIF_STATE) p->state = GetItemState(p->iItem, p->stateMask);
  return TRUE;
}
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR d) {
  auto* t = tw(this);
  if (!t || nItem < 0 || nItem >= t->topLevelItemCount()) return FALSE;
  t->topLevelItem(nItem)->setData(0, kDataRole, QVariant((qulonglong)d));
  return TRUE;
}
DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  auto* t = tw(this);
  if (!t || nItem < 0 || nItem >= t->topLevelItemCount()) return 0;
  return (DWORD_PTR)t->topLevelItem(nItem)->data(0, kDataRole).toULongLong();
}
BOOL CListCtrl::SetItemState(int nItem, UINT state, UINT mask) {
  HWND__* n = N(m_hWnd);
  auto* t = tw(this);
  if (!t) return FALSE;
  Guard g(n);
  auto apply = [&](int row) {
    QTreeWidgetItem* it = t->topLevelItem(row);
    if (!it) return;
    if (mask & LVIS_FOCUSED) {
      if (state & LVIS_FOCUSED) t->setCurrentItem(it, 0, QItemSelectionModel::NoUpdate);
      else if (t->currentItem() == it) t->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    }
    if (mask & LVIS_SELECTED) {
      bool on = state & LVIS_SELECTED;
      if (on && t->selectionMode() == QAbstractItemView::SingleSelection) {
        t->selectionModel()->select(t->model()->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      } else {
        it->setSelected(on);
      }
    }
  };
  if (nItem == -1) {
    for (int r = 0; r < t->topLevelItemCount(); ++r) apply(r);
  } else {
    if (nItem < 0 || nItem >= t->topLevelItemCount()) return FALSE;
    apply(nItem);
  }
  return TRUE;
}
UINT CListCtrl::GetItemState(int nItem, UINT mask) const {
  auto* t = tw(this);
  if (!t || nItem < 0 || nItem >= t->topLevelItemCount()) return 0;
  QTreeWidgetItem* it = t->topLevelItem(nItem);
  UINT s = 0;
  if (it->isSelected()) s |= LVIS_SELECTED;
  if (t->currentItem() == it) s |= LVIS_FOCUSED;
  return s & mask;
}
UINT CListCtrl::GetSelectedCount() const {
  auto* t = tw(this);
  if (!t) return 0;
  UINT c = 0;
  for (int r = 0; r < t->topLevelItemCount(); ++r)
    if (t->topLevelItem(r)->isSelected()) ++c;
  return c;
}
int CListCtrl::GetSelectionMark() const {
  HWND__* n = N(m_hWnd);
  return n ? listState(n)->mark : -1;
}
int CListCtrl::SetSelectionMark(int i) {
  HWND__* n = N(m_hWnd);
  if (!n) return -1;
  int old = listState(n)->mark;
  listState(n)->mark = i;
  return old;
}
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  auto* t = tw(this);
  if (!t) return -1;
  int count = t->topLevelItemCount();
  if (nFlags & LVNI_BELOW) return nItem + 1 < count ? nItem + 1 : -1;
  if (nFlags & LVNI_ABOVE) return nItem > 0 ? nItem - 1 : -1;
  for (int r = nItem + 1; r < count; ++r) {
    QTreeWidgetItem* it = t->topLevelItem(r);
    if ((nFlags & LVNI_SELECTED) && !it->isSelected()) continue;
    if ((nFlags & LVNI_FOCUSED) && t->currentItem() != it) continue;
    return r;
  }
  return -1;
}
void* CListCtrl::GetFirstSelectedItemPosition() const {
  int i = GetNextItem(-1, LVNI_SELECTED);
  return i < 0 ? nullptr : reinterpret_cast<void*>((intptr_t)(i + 1));
}
int CListCtrl::GetNextSelectedItem(void*& pos) const {
  int i = (int)reinterpret_cast<intptr_t>(pos) - 1;
  int next = GetNextItem(i, LVNI_SELECTED);
  pos = next < 0 ? nullptr : reinterpret_cast<void*>((intptr_t)(next + 1));
  return i;
}
BOOL CListCtrl::EnsureVisible(int nItem, BOOL) {
  auto* t = tw(this);
  if (!t || nItem < 0 || nItem >= t->topLevelItemCount()) return FALSE;
  t->scrollToItem(t->topLevelItem(nItem));
  return TRUE;
}
BOOL CListCtrl::GetItemRect(int nItem, LPRECT r, UINT) const {
  auto* t = tw(this);
  if (!t || !r || nItem < 0 || nItem >= t->topLevelItemCount()) return FALSE;
  QRect q = t->visualItemRect(t->topLevelItem(nItem));
  QPoint tl = t->viewport()->mapTo(t, q.topLeft());
  *r = CRect(tl.x(), tl.y(), tl.x() + q.width(), tl.y() + q.height());
  return TRUE;
}
int CListCtrl::GetTopIndex() const {
  auto* t = tw(this);
  if (!t) return 0;
  QTreeWidgetItem* it = t->itemAt(2, 2);
  return it ? t->indexOfTopLevelItem(it) : 0;
}
int CListCtrl::GetCountPerPage() const {
  auto* t = tw(this);
  if (!t) return 0;
  int h = t->sizeHintForRow(0);
  return h > 0 ? t->viewport()->height() / h : 0;
}
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  auto* t = tw(this);
  if (pFlags) *pFlags = 0;
  if (!t) return -1;
  QModelIndex i = t->indexAt(t->viewport()->mapFrom(t, QPoint(pt.x, pt.y)));
  if (pFlags) *pFlags = i.isValid() ? 0x0004 /*LVHT_ONITEMLABEL*/ : 0x0001 /*LVHT_NOWHERE*/;
  return i.isValid() ? i.row() : -1;
}
DWORD CListCtrl::SetExtendedStyle(DWORD dw) {
  HWND__* n = N(m_hWnd);
  if (!n) return 0;
  DWORD old = listState(n)->exStyle;
  listState(n)->exStyle = dw;
  ui::listStyle(n);
  return old;
}
DWORD CListCtrl::GetExtendedStyle() const {
  HWND__* n = N(m_hWnd);
  return n ? listState(n)->exStyle : 0;
}
CImageList* CListCtrl::SetImageList(CImageList* il, int type) {
  HWND__* n = N(m_hWnd);
  auto* t = tw(this);
  if (!n || !t || type < 0 || type > 2) return nullptr;
  CImageList* old = listState(n)->images[type];
  listState(n)->images[type] = il;
  if (type == LVSIL_SMALL) {
    int cx = 16, cy = 16;
    if (il) il->GetImageSize_(cx, cy);
    t->setIconSize(QSize(cx, cy));
    for (int r = 0; r < t->topLevelItemCount(); ++r) {
      QTreeWidgetItem* it = t->topLevelItem(r);
      it->setIcon(0, imageIcon(il, it->data(0, kImageRole).toInt()));
    }
  }
  return old;
}
CImageList* CListCtrl::GetImageList(int type) const {
  HWND__* n = N(m_hWnd);
  return n && type >= 0 && type <= 2 ? listState(n)->images[type] : nullptr;
}
BOOL CListCtrl::SetBkColor(COLORREF) { return TRUE; }
BOOL CListCtrl::SetTextColor(COLORREF) { return TRUE; }
BOOL CListCtrl::SetTextBkColor(COLORREF) { return TRUE; }
BOOL CListCtrl::SortItems(int (*cmp)(LPARAM, LPARAM, LPARAM), DWORD_PTR data) {
  HWND__* n = N(m_hWnd);
  auto* t = tw(this);
  if (!t || !cmp) return FALSE;
  Guard g(n);
  std::vector<QTreeWidgetItem*> items;
  std::vector<bool> selected;
  while (t->topLevelItemCount()) {
    QTreeWidgetItem* it = t->topLevelItem(0);
    selected.push_back(it->isSelected());
    items.push_back(t->takeTopLevelItem(0));
  }
  std::vector<size_t> order(items.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return cmp((LPARAM)items[a]->data(0, kDataRole).toULongLong(), (LPARAM)items[b]->data(0, kDataRole).toULongLong(),
               (LPARAM)data) < 0;
  });
  for (size_t i : order) {
    t->addTopLevelItem(items[i]);
    items[i]->setSelected(selected[i]);
  }
  return TRUE;
}

// ---- CTreeCtrl
BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysTreeView32", nullptr, dwStyle, rect, pParentWnd, nID);
}
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
}
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selImage, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selImage, 0, 0, 0, parent, after);
}
HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCTSTR text, int image, int selImage, UINT state, UINT stateMask,
                                LPARAM lParam, HTREEITEM hParent, HTREEITEM hAfter) {
  HWND__* n = N(m_hWnd);
  auto* t = tw(this);
  if (!t) return nullptr;
  QTreeWidgetItem* parent = toItem(t, hParent);
  if (hParent && hParent != TVI_ROOT && !parent) return nullptr;
  auto* it = new QTreeWidgetItem;
  it->setText(0, (mask & TVIF_TEXT) ? toQt(text) : QString());
  it->setData(0, kDataRole, QVariant((qulonglong)((mask & TVIF_PARAM) ? lParam : 0)));
  it->setData(0, kImageRole, (mask & TVIF_IMAGE) ? image : 0);
  it->setData(0, kSelImageRole, (mask & TVIF_SELECTEDIMAGE) ? selImage : 0);
  it->setIcon(0, imageIcon(treeState(n)->images[TVSIL_NORMAL], it->data(0, kImageRole).toInt()));
  int count = parent ? parent->childCount() : t->topLevelItemCount();
  auto childAt = [&](int i) { return parent ? parent->child(i) : t->topLevelItem(i); };
  int pos = count;
  if (hAfter == TVI_FIRST) {
    pos = 0;
  } else if (hAfter == TVI_SORT) {
    pos = 0;
    while (pos < count && QString::compare(childAt(pos)->text(0), it->text(0), Qt::CaseInsensitive) <= 0) ++pos;
  } else if (QTreeWidgetItem* a = toItem(t, hAfter)) {
    for (int i = 0; i < count; ++i)
      if (childAt(i) == a) pos = i + 1;
  }
  Guard g(n);
  if (parent) parent->insertChild(pos, it);
  else t->insertTopLevelItem(pos, it);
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
  Guard g(n);
  delete it;
  return TRUE;
}
BOOL CTreeCtrl::DeleteAllItems() {
  HWND__* n = N(m_hWnd);
  auto* t = tw(this);
  if (!t) return FALSE;
  Guard g(n);
  t->clear();
  return TRUE;
}
UINT CTreeCtrl::GetCount() const {
  auto* t = tw(this);
  if (!t) return 0;
  UINT c = 0;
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
  if (h == TVI_ROOT || !h) return GetRootItem();
  QTreeWidgetItem* it = toItem(t, h);
  return it && it->childCount() ? toH(it->child(0)) : nullptr;
}
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM h) const {
  auto* t = tw(this);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
  if (!it) return nullptr;
  QTreeWidgetItem* p = it->parent();
  int i = p ? p->indexOfChild(it) : t->indexOfTopLevelItem(it);
  int count = p ? p->childCount() : t->topLevelItemCount();
  if (i + 1 >= count) return nullptr;
  return toH(p ? p->child(i + 1) : t->topLevelItem(i + 1));
}
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM h) const {
  auto* t = tw(this);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
  if (!it) return nullptr;
  QTreeWidgetItem* p = it->parent();
  int i = p ? p->indexOfChild(it) : t->indexOfTopLevelItem(it);
  if (i <= 0) return nullptr;
  return toH(p ? p->child(i - 1) : t->topLevelItem(i - 1));
}
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM h) const {
  auto* t = tw(this);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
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
    case TVGN_FIRSTVISIBLE: return toH(t->itemAt(2, 2));
    case TVGN_NEXTVISIBLE: {
      QTreeWidgetItem* it = toItem(t, h);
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
  bool on = code == TVE_EXPAND ? true : code == TVE_COLLAPSE ? false : !it->isExpanded();
  Guard g(N(m_hWnd));
  it->setExpanded(on);
  return TRUE;
}
BOOL CTreeCtrl::GetItemRect(HTREEITEM h, LPRECT r, BOOL) const {
  auto* t = tw(this);
  QTreeWidgetItem* it = t ? toItem(t, h) : nullptr;
  if (!it || !r) return FALSE;
  QRect q = t->visualItemRect(it);
  if (q.isEmpty()) return FALSE;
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
  it->setData(0, kDataRole, QVariant((qulonglong)d));
  return TRUE;
}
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
  it->setIcon(0, imageIcon(treeState(N(m_hWnd))->images[TVSIL_NORMAL], image));
  return TRUE;
}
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
  if (mask & TVIS_BOLD) {
    QFont f = it->font(0);
    f.setBold(state & TVIS_BOLD);
    it->setFont(0, f);
  }
  if ((mask & TVIS_SELECTED) && (state & TVIS_SELECTED)) SelectItem(h);
  return TRUE;
}
BOOL CTreeCtrl::GetItem(TVITEM* p) const {
  auto* t = tw(this);
  QTreeWidgetItem* it = t && p ? toItem(t, p->hItem) : nullptr;
  if (!it) return FALSE;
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
  for (QTreeWidgetItem* p = it->parent(); p; p = p->parent()) p->setExpanded(true);
  t->scrollToItem(it);
  return TRUE;
}
BOOL CTreeCtrl::SortChildren(HTREEITEM h) {
  auto* t = tw(this);
  if (!t) return FALSE;
  QTreeWidgetItem* it = toItem(t, h);
  if (it) it->sortChildren(0, Qt::AscendingOrder);
  else t->sortItems(0, Qt::AscendingOrder);
  return TRUE;
}
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  auto* t = tw(this);
  if (pFlags) *pFlags = 0;
  if (!t) return nullptr;
  QTreeWidgetItem* it = t->itemAt(t->viewport()->mapFrom(t, QPoint(pt.x, pt.y)));
  if (pFlags) *pFlags = it ? 0x0004 /*TVHT_ONITEMLABEL*/ : 0x0001 /*TVHT_NOWHERE*/;
  return toH(it);
}
CImageList* CTreeCtrl::SetImageList(CImageList* il, int type) {
  HWND__* n = N(m_hWnd);
  auto* t = tw(this);
  if (!n || !t || type < 0 || type > 2) return nullptr;
  CImageList* old = treeState(n)->images[type];
  treeState(n)->images[type] = il;
  if (type == TVSIL_NORMAL) {
    int cx = 16, cy = 16;
    if (il) il->GetImageSize_(cx, cy);
    t->setIconSize(QSize(cx, cy));
    for (QTreeWidgetItemIterator it(t); *it; ++it) (*it)->setIcon(0, imageIcon(il, (*it)->data(0, kImageRole).toInt()));
  }
  return old;
}
CImageList* CTreeCtrl::GetImageList(UINT type) const {
  HWND__* n = N(m_hWnd);
  return n && type <= 2 ? treeState(n)->images[type] : nullptr;
}
CEdit* CTreeCtrl::EditLabel(HTREEITEM) { return nullptr; }
