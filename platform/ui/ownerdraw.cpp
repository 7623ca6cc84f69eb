// Owner-drawn rows of a report list: a delegate hands each row to the
// window's DrawItem with a DC over the painter of the list's viewport.
#include "platform/ui/ownerdraw.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>

#include "platform/ui/dc_p.h"
#include "platform/ui/qtbridge.h"

IMPLEMENT_DYNAMIC(COwnerDrawListCtrl, CListCtrl)

namespace {

// Draws through the painter of the row being painted; the list's client
// coordinates are the viewport's moved by the header.
struct RowDevice : CDC::Device_ {
  QPainter* painter;
  RowDevice(QPainter* p, QPoint viewportInClient) : painter(p) {
    ui::screenMetrics(*this);
    base = QTransform::fromTranslate(-viewportInClient.x(), -viewportInClient.y());
  }
  QPainter* Painter() override { return painter; }
};

class RowPainter : public QStyledItemDelegate {
 public:
  RowPainter(QTreeWidget* tree, HWND list)
      : QStyledItemDelegate(tree), m_tree(tree), m_viewport(tree->viewport()), m_list(list) {
    m_viewport->installEventFilter(this);
  }

  // The view paints only the columns that meet the area to repaint (one
  // changed cell, the strip a scroll uncovered); the row is drawn whole with
  // the first of them, the painter's clip keeping the rest as it is.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The viewport is compared, never asked for: while the list is being
    // destroyed its viewport still sends events, and the list is no longer
    // a scroll area then.
    if (event->type() == QEvent::Paint && watched == m_viewport) {
      auto* paint = static_cast<QPaintEvent*>(event);
      // an area of several pieces is painted across the whole width
      m_paintLeft = paint->region().rectCount() > 1 ? 0 : paint->rect().left();
    }
    return QStyledItemDelegate::eventFilter(watched, event);
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // the view paints no cell of a column that has no width
    QHeaderView* header = m_tree->header();
    int first = header->logicalIndexAt(std::max(0, m_paintLeft));
    if (first < 0 || header->sectionSize(first) <= 0) {
      first = 0;
      while (first < header->count() && header->sectionSize(first) <= 0) ++first;
    }
    if (index.column() != first) return;
    HWND__* n = ui::N(m_list);
    auto* list = n ? dynamic_cast<COwnerDrawListCtrl*>(n->wnd) : nullptr;
    if (!list) return;
    QPoint off = m_tree->viewport()->mapTo(m_tree, QPoint(0, 0));
    QRect row(m_tree->header()->sectionViewportPosition(0), option.rect.top(), m_tree->header()->length(),
              option.rect.height());
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTVIEW;
    dis.CtlID = n->id;
    dis.itemID = (UINT)index.row();
    dis.itemAction = ODA_DRAWENTIRE;
    if (option.state & QStyle::State_Selected) dis.itemState |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus) dis.itemState |= ODS_FOCUS;
    dis.hwndItem = m_list;
    dis.rcItem = RECT{row.left() + off.x(), row.top() + off.y(), row.right() + 1 + off.x(), row.bottom() + 1 + off.y()};
    dis.itemData = (ULONG_PTR)list->GetItemData(index.row());
    p->save();
    {
      CDC dc;
      ui::setDevice(&dc, new RowDevice(p, off));
      dis.hDC = dc.m_hDC;
      list->DrawItem(&dis);
      ui::setDevice(&dc, new CDC::Device_);
    }
    p->restore();
  }

 private:
  QTreeWidget* m_tree;
  QObject* m_viewport;
  HWND m_list;
  int m_paintLeft = 0;
};

}  // namespace

BOOL COwnerDrawListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CListCtrl::Create(dwStyle, rect, pParentWnd, nID)) return FALSE;
  if (dwStyle & LVS_OWNERDRAWFIXED)
    if (auto* tree = qobject_cast<QTreeWidget*>(ui::widgetOf(this))) {
      tree->setItemDelegate(new RowPainter(tree, m_hWnd));
      tree->setUniformRowHeights(true);
    }
  return TRUE;
}

void COwnerDrawListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL COwnerDrawListCtrl::Scroll(CSize size) {
  auto* tree = qobject_cast<QTreeWidget*>(ui::widgetOf(this));
  if (!tree) return FALSE;
  QScrollBar* h = tree->horizontalScrollBar();
  QScrollBar* v = tree->verticalScrollBar();
  int oldH = h->value(), oldV = v->value();
  if (size.cx) h->setValue(oldH + size.cx);
  if (size.cy && tree->topLevelItemCount() > 0) {
    int rowHeight = std::max(1, tree->visualItemRect(tree->topLevelItem(0)).height());
    int rows = size.cy / rowHeight + (size.cy % rowHeight > 0 ? 1 : 0) - (size.cy % rowHeight < 0 ? 1 : 0);
    // the view scrolls by items vertically
    if (tree->verticalScrollMode() == QAbstractItemView::ScrollPerItem)
      v->setValue(oldV + rows);
    else
      v->setValue(oldV + rows * rowHeight);
  }
  return h->value() != oldH || v->value() != oldV;
}
