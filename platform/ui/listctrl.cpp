// List control and image lists over QTreeWidget; the tree control is in treectrl.cpp.
#include "platform/ui/listctrl.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>

#include "platform/ui/listctrl_p.h"
#include "platform/ui/qtbridge.h"

using namespace ui;
using namespace ui::lists;

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace ui {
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

// Advances of single characters summed tell a text's width closely enough
// to pick the texts that could be wider than their column: only those are
// shaped and measured, which is what costs in a list of many rows.
class TextWidths {
 public:
  int Estimate(const QFont& font, const QString& text) {
    if (!m_fm || !(font == m_font)) {
      m_font = font;
      m_fm.emplace(font);
      m_fmf.emplace(font);
      std::fill(std::begin(m_advance), std::end(m_advance), -1.0);
    }
    qreal w = 0;
    for (QChar ch : text) {
      const char16_t u = ch.unicode();
      if (u < kCached) {
        qreal& a = m_advance[u];
        if (a < 0) a = m_fmf->horizontalAdvance(ch);
        w += a;
      } else {
        w += m_fmf->horizontalAdvance(ch);
      }
    }
    return (int)std::ceil(w);
  }
  // Kerning may make a text a little wider than its characters side by side.
  static bool MayExceed(int estimate, int room) { return estimate + estimate / 32 + 2 > room; }
  int Exact(const QString& text) const { return m_fm->horizontalAdvance(text); }

 private:
  static constexpr char16_t kCached = 0x180;  // Latin-1 and Latin Extended-A: every letter of cp1250
  QFont m_font;
  std::optional<QFontMetrics> m_fm;
  std::optional<QFontMetricsF> m_fmf;
  qreal m_advance[kCached];
};

struct ListState : ControlState {
  DWORD exStyle = 0;
  int mark = -1;
  CImageList* images[3] = {nullptr, nullptr, nullptr};
  TextWidths widths;
};

ListState* listState(HWND__* n) {
  if (!n->state) n->state.reset(new ListState);
  return static_cast<ListState*>(n->state.get());
}
Qt::Alignment colAlign(int fmt) {
  switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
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
}  // namespace ui

// ---- CListCtrl
namespace {
// Widths were given for the 8-point font of Windows: a shown column grows
// until a text of one of its cells fits in the font shown.
int cellRoom(QTreeWidget* t, int size, bool icon) {
  int room = size - 12;
  if (icon) room -= t->iconSize().width() > 0 ? t->iconSize().width() + 4 : 20;
  return room;
}
void fitColumn(QTreeWidget* t, ListState* s, QTreeWidgetItem* it, int col) {
  if (col >= t->columnCount()) return;
  const int size = t->header()->sectionSize(col);
  if (size <= 0) return;
  const QString text = it->text(col);
  const int room = cellRoom(t, size, !it->icon(col).isNull());
  if (!TextWidths::MayExceed(s->widths.Estimate(t->font(), text), room)) return;
  const int need = s->widths.Exact(text) + (size - room);
  if (need > size) t->header()->resizeSection(col, need);
}
// The view's own answer to a changed cell looks the row up among all rows,
// which a list of many rows changed cell by cell (a sort) cannot afford:
// the rows shown are painted again instead.
void setCellText(QTreeWidget* t, QTreeWidgetItem* it, int col, const QString& text) {
  {
    const QSignalBlocker quiet(t->model());
    it->setText(col, text);
  }
  t->viewport()->update();
}
// A row inserted in bulk holds only its texts, in one list of its own until
// a cell is set anew: its cells take their alignment from their column, it
// has no data and no image until given one.
class BulkItem : public QTreeWidgetItem {
 public:
  explicit BulkItem(QList<QString> texts) : m_texts(std::move(texts)) {}
  QVariant data(int column, int role) const override {
    QVariant v = QTreeWidgetItem::data(column, role);
    if (v.isValid()) return v;
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole: return column >= 0 && column < m_texts.size() ? QVariant(m_texts[column]) : v;
      case Qt::TextAlignmentRole: {
        QTreeWidget* t = treeWidget();
        return t ? t->headerItem()->data(column, Qt::TextAlignmentRole) : v;
      }
      case kDataRole: return column == 0 ? QVariant((qulonglong)0) : v;
      case kImageRole: return column == 0 ? QVariant(-1) : v;
      default: return v;
    }
  }

 private:
  const QList<QString> m_texts;
};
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
  // the rows first: a row inserted in bulk takes its alignment from the heading
  for (int i = 0; i < t->topLevelItemCount(); ++i) shift(t->topLevelItem(i));
  shift(t->headerItem());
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
int CListCtrl::TextWidth_(const CString& text, CFont* font) const {
  auto* t = tw(this);
  if (!t) return 0;
  QFont f = t->font();
  if (font && fontResolver) fontResolver(font, &f);
  return QFontMetrics(f).horizontalAdvance(toQt(text));
}
int CListCtrl::HeadingWidth_(int nCol) const {
  auto* t = tw(this);
  if (!t || nCol < 0 || nCol >= t->columnCount()) return 0;
  const QFontMetrics fm(t->header()->font());
  return std::max(t->header()->sectionSizeHint(nCol), fm.horizontalAdvance(t->headerItem()->text(nCol)) + 12);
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
BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* c) {
  auto* t = tw(this);
  if (!t || !c || nCol < 0 || nCol >= t->columnCount()) return FALSE;
  QTreeWidgetItem* head = t->headerItem();
  if ((c->mask & LVCF_TEXT) && c->pszText) head->setText(nCol, toQt(c->pszText));
  if (c->mask & LVCF_WIDTH) t->header()->resizeSection(nCol, std::max(0, c->cx));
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
  if (t->columnCount() > 0) fitColumn(t, listState(n), it, 0);
  ListState* s = listState(n);
  if (s->mark >= nItem) ++s->mark;
  if ((mask & LVIF_STATE) && (stateMask & LVIS_SELECTED) && (state & LVIS_SELECTED)) SetItemState(nItem, state, stateMask);
  return nItem;
}
int CListCtrl::InsertItems_(int nItem, int nCount, const std::function<LPCTSTR(int row, int col)>& text) {
  HWND__* n = N(m_hWnd);
  auto* t = tw(this);
  if (!t || nCount < 0) return -1;
  const int count = t->topLevelItemCount();
  if (nItem < 0 || nItem > count) nItem = count;
  const int columns = std::max(1, t->columnCount());
  if (n->style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
    // each row finds its own place
    for (int r = 0; r < nCount; ++r) {
      int at = InsertItem(count + r, text(r, 0));
      for (int c = 1; c < columns; ++c) {
        LPCTSTR s = text(r, c);
        if (s && *s) SetItemText(at, c, s);
      }
    }
    return 0;
  }
  ListState* s = listState(n);
  const QFont font = t->font();
  // What each shown column must hold: the cell texts measured as they come.
  std::vector<int> size((size_t)columns), need((size_t)columns), margin((size_t)columns);
  for (int c = 0; c < columns; ++c) {
    size[(size_t)c] = need[(size_t)c] = c < t->columnCount() ? t->header()->sectionSize(c) : 0;
    margin[(size_t)c] = need[(size_t)c] - cellRoom(t, need[(size_t)c], false);
  }
  QList<QTreeWidgetItem*> items;
  items.reserve(nCount);
  for (int r = 0; r < nCount; ++r) {
    QList<QString> texts(columns);
    for (int c = 0; c < columns; ++c) {
      LPCTSTR p = text(r, c);
      if (!p || !*p) continue;
      QString& q = texts[c];
      q = toQt(p);
      int& w = need[(size_t)c];
      if (w > 0 && TextWidths::MayExceed(s->widths.Estimate(font, q), w - margin[(size_t)c]))
        w = std::max(w, s->widths.Exact(q) + margin[(size_t)c]);
    }
    items.push_back(new BulkItem(std::move(texts)));
  }
  {
    Guard g(n);
    t->insertTopLevelItems(nItem, items);
  }
  for (int c = 0; c < t->columnCount(); ++c)
    if (need[(size_t)c] > size[(size_t)c]) t->header()->resizeSection(c, need[(size_t)c]);
  if (s->mark >= nItem) s->mark += nCount;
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
  setCellText(t, t->topLevelItem(nItem), nSubItem, toQt(text));
  fitColumn(t, listState(N(m_hWnd)), t->topLevelItem(nItem), nSubItem);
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
    setCellText(t, it, p->iSubItem, toQt(p->pszText));
    fitColumn(t, listState(N(m_hWnd)), it, p->iSubItem);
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
  if (type == LVSIL_SMALL) showImages(t, il);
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
  // all rows out and back in one move each: one by one costs a long list
  // the shifting of every row behind
  std::vector<bool> selected;
  for (int r = 0; r < t->topLevelItemCount(); ++r) selected.push_back(t->topLevelItem(r)->isSelected());
  const QList<QTreeWidgetItem*> items = t->invisibleRootItem()->takeChildren();
  std::vector<qsizetype> order((size_t)items.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = (qsizetype)i;
  std::vector<LPARAM> keys;
  for (QTreeWidgetItem* it : items) keys.push_back((LPARAM)it->data(0, kDataRole).toULongLong());
  std::stable_sort(order.begin(), order.end(),
                   [&](qsizetype a, qsizetype b) { return cmp(keys[(size_t)a], keys[(size_t)b], (LPARAM)data) < 0; });
  QList<QTreeWidgetItem*> sorted;
  sorted.reserve(items.size());
  for (qsizetype i : order) sorted.push_back(items[i]);
  t->addTopLevelItems(sorted);
  for (size_t k = 0; k < order.size(); ++k) sorted[(qsizetype)k]->setSelected(selected[(size_t)order[k]]);
  return TRUE;
}
