// The grid's widget: drawing the cells, the scroll bars, title tips.
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

#include "platform/grid/grid_p.h"
#include "platform/ui/qtbridge.h"

namespace grid {

namespace {

QColor qc(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

const QColor kHighlight(0, 120, 215);
const QColor kHighlightText(255, 255, 255);

// Registers the window class once, when the library is loaded.
const bool g_registered = [] {
  ui::registerControlClass(GRIDCTRL_CLASSNAME, [](QWidget* parent, DWORD) -> QWidget* { return new GridView(parent); });
  return true;
}();

Qt::Alignment alignmentOf(UINT f) {
  Qt::Alignment a = (f & DT_CENTER) ? Qt::AlignHCenter : (f & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
  a |= (f & DT_VCENTER) ? Qt::AlignVCenter : (f & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
  return a;
}

bool wraps(UINT f) { return (f & DT_WORDBREAK) && !(f & DT_SINGLELINE); }

}  // namespace

GridView::GridView(QWidget* parent) : QWidget(parent) {
  (void)g_registered;
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_h = new QScrollBar(Qt::Horizontal, this);
  m_v = new QScrollBar(Qt::Vertical, this);
  for (QScrollBar* b : {m_h, m_v}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->hide();
  }
  QObject::connect(m_h, &QScrollBar::valueChanged, this, [this](int v) {
    if (m_syncing) return;
    if (CGridCtrl* g = Grid()) GridAccess_::D(*g).scrollX = v;
    update();
  });
  QObject::connect(m_v, &QScrollBar::valueChanged, this, [this](int v) {
    if (m_syncing) return;
    if (CGridCtrl* g = Grid()) GridAccess_::D(*g).scrollY = v;
    update();
  });
}

CGridCtrl* GridView::Grid() const {
  HWND__* n = ui::nativeOf(this);
  return n && n->widget == this ? dynamic_cast<CGridCtrl*>(n->wnd) : nullptr;
}

QSize GridView::sizeHint() const { return QSize(320, 160); }

void GridView::Relayout() {
  CGridCtrl* g = Grid();
  if (!g) {
    update();
    return;
  }
  CGridCtrl::Data& d = GridAccess_::D(*g);
  int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  int w = width(), h = height();
  long totalW = g->GetVirtualWidth(), totalH = g->GetVirtualHeight();
  bool needV = totalH > h;
  bool needH = totalW > w - (needV ? extent : 0);
  if (needH && !needV) needV = totalH > h - extent;
  d.vbarWidth = needV ? extent : 0;
  d.hbarHeight = needH ? extent : 0;
  int areaW = w - d.vbarWidth, areaH = h - d.hbarHeight;
  int maxX = std::max(0, (int)totalW - areaW), maxY = std::max(0, (int)totalH - areaH);
  d.scrollX = std::clamp(d.scrollX, 0, maxX);
  d.scrollY = std::clamp(d.scrollY, 0, maxY);
  m_syncing = true;
  m_h->setRange(0, maxX);
  m_h->setPageStep(std::max(1, areaW - g->GetFixedColumnWidth()));
  m_h->setSingleStep(std::max(1, d.defColWidth / 4));
  m_h->setValue(d.scrollX);
  m_v->setRange(0, maxY);
  m_v->setPageStep(std::max(1, areaH - g->GetFixedRowHeight()));
  m_v->setSingleStep(std::max(1, d.defRowHeight));
  m_v->setValue(d.scrollY);
  m_syncing = false;
  m_h->setGeometry(0, h - extent, areaW, extent);
  m_v->setGeometry(w - extent, 0, extent, areaH);
  m_h->setVisible(needH);
  m_v->setVisible(needV);
  update();
}

void GridView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (CGridCtrl* g = Grid()) GridAccess_::AfterResize(*g);
  Relayout();
}

void GridView::wheelEvent(QWheelEvent* e) {
  if (m_v->isVisible()) {
    int steps = e->angleDelta().y() / 120;
    m_v->setValue(m_v->value() - steps * 3 * m_v->singleStep());
    e->accept();
    return;
  }
  QWidget::wheelEvent(e);
}

void GridView::keyPressEvent(QKeyEvent* e) {
  // Keys the grid did not take go on to the dialog (Esc, Enter).
  e->ignore();
}

bool GridView::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    CGridCtrl* g = Grid();
    auto* he = static_cast<QHelpEvent*>(e);
    if (g && g->GetTitleTips()) {
      CCellID cell = g->GetCellFromPt(CPoint(he->pos().x(), he->pos().y()));
      CRect r;
      if (cell.IsValid() && g->GetCellRect(cell, &r) && !g->IsEditing_()) {
        QString text = ui::toQt(g->GetItemText(cell.row, cell.col));
        UINT f = g->GetItemFormat(cell.row, cell.col);
        QRect box(r.left + kMarginX, r.top + kMarginY, r.Width() - 2 * kMarginX, r.Height() - 2 * kMarginY);
        QRect need = fontMetrics().boundingRect(box, (int)(alignmentOf(f) | (wraps(f) ? Qt::TextWordWrap : 0)), text);
        if (!text.isEmpty() && (need.width() > box.width() || need.height() > box.height())) {
          QToolTip::showText(he->globalPos(), text, this, QRect(r.left, r.top, r.Width(), r.Height()));
          return true;
        }
      }
    }
    QToolTip::hideText();
    e->ignore();
    return true;
  }
  return QWidget::event(e);
}

void GridView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  CGridCtrl* g = Grid();
  if (!g) {
    p.fillRect(rect(), Qt::white);
    return;
  }
  Paint(p, *g);
}

void GridView::Paint(QPainter& p, CGridCtrl& g) {
  const CGridCtrl::Data& d = GridAccess_::D(g);
  int areaW = width() - d.vbarWidth, areaH = height() - d.hbarHeight;
  p.fillRect(QRect(0, 0, width(), height()), qc(d.bk));
  int rows = g.GetRowCount(), cols = g.GetColumnCount();
  int fixedW = g.GetFixedColumnWidth(), fixedH = g.GetFixedRowHeight();
  QFontMetrics fm(font());

  auto drawCell = [&](int r, int c, const QRect& rc) {
    const Cell& cell = d.cells[(size_t)r][(size_t)c];
    bool fixed = r < d.fixedRows || c < d.fixedCols;
    QColor bk = qc(cell.bk != CLR_DEFAULT ? cell.bk : fixed ? d.fixedBk : d.textBk);
    QColor fg = qc(cell.fg != CLR_DEFAULT ? cell.fg : fixed ? d.fixedText : d.textColor);
    bool focused = d.focus == CCellID(r, c);
    if (!fixed && (cell.state & GVIS_SELECTED) && !(focused && d.frameFocus)) {
      bk = kHighlight;
      fg = kHighlightText;
    }
    if (fixed && d.trackFocus && d.focus.IsValid() &&
        ((r == d.focus.row && c < d.fixedCols) || (c == d.focus.col && r < d.fixedRows)))
      bk = bk.darker(118);
    p.fillRect(rc, bk);
    if (fixed) {
      p.setPen(QColor(255, 255, 255));
      p.drawLine(rc.topLeft(), rc.topRight());
      p.drawLine(rc.topLeft(), rc.bottomLeft());
      p.setPen(QColor(128, 128, 128));
      p.drawLine(rc.bottomLeft(), rc.bottomRight());
      p.drawLine(rc.topRight(), rc.bottomRight());
    } else {
      p.setPen(qc(d.gridLine));
      if (d.gridLines & GVL_HORZ) p.drawLine(rc.bottomLeft(), rc.bottomRight());
      if (d.gridLines & GVL_VERT) p.drawLine(rc.topRight(), rc.bottomRight());
    }
    QRect box = rc.adjusted(kMarginX, kMarginY, -kMarginX - 1, -kMarginY - 1);
    if (cell.image >= 0 && d.images && cell.image < d.images->GetImageCount()) {
      int cx = 0, cy = 0;
      d.images->GetImageSize_(cx, cy);
      if (HICON ic = d.images->ExtractIcon(cell.image)) {
        if (QIcon* qi = ui::iconOf(ic))
          p.drawPixmap(box.left(), box.top() + (box.height() - cy) / 2, qi->pixmap(cx, cy));
        DestroyIcon(ic);
      }
      box.setLeft(box.left() + cx + kMarginX);
    }
    if (!cell.text.IsEmpty()) {
      QString t = ui::toQt(cell.text);
      t.remove(QLatin1Char('\r'));
      if ((cell.format & DT_END_ELLIPSIS) && !t.contains(QLatin1Char('\n')) && !wraps(cell.format))
        t = fm.elidedText(t, Qt::ElideRight, box.width());
      p.setPen(fg);
      p.save();
      p.setClipRect(rc.adjusted(1, 1, -1, -1), Qt::IntersectClip);
      p.drawText(box, (int)(alignmentOf(cell.format) | (wraps(cell.format) ? Qt::TextWordWrap : 0)), t);
      p.restore();
    }
    if (focused && d.frameFocus && !fixed) {
      p.setPen(QPen(fg == kHighlightText ? kHighlightText : QColor(0, 0, 0), 1));
      p.drawRect(rc.adjusted(1, 1, -2, -2));
    }
  };

  // Non-fixed cells, then the fixed rows and columns over them, the corner last.
  auto pass = [&](int r0, int r1, int c0, int c1, const QRect& clip) {
    if (clip.width() <= 0 || clip.height() <= 0) return;
    p.save();
    p.setClipRect(clip);
    for (int r = r0; r < r1; ++r) {
      CRect rr;
      g.GetCellRect(r, std::max(0, c0), &rr);
      if (rr.bottom <= clip.top()) continue;
      if (rr.top >= clip.bottom() + 1) break;
      for (int c = c0; c < c1; ++c) {
        CRect cr;
        g.GetCellRect(r, c, &cr);
        if (cr.right <= clip.left()) continue;
        if (cr.left >= clip.right() + 1) break;
        if (cr.Width() <= 0 || cr.Height() <= 0) continue;
        drawCell(r, c, QRect(cr.left, cr.top, cr.Width(), cr.Height()));
      }
    }
    p.restore();
  };
  pass(d.fixedRows, rows, d.fixedCols, cols, QRect(fixedW, fixedH, areaW - fixedW, areaH - fixedH));
  pass(0, d.fixedRows, d.fixedCols, cols, QRect(fixedW, 0, areaW - fixedW, std::min(fixedH, areaH)));
  pass(d.fixedRows, rows, 0, d.fixedCols, QRect(0, fixedH, std::min(fixedW, areaW), areaH - fixedH));
  pass(0, d.fixedRows, 0, d.fixedCols, QRect(0, 0, std::min(fixedW, areaW), std::min(fixedH, areaH)));
  if (d.vbarWidth && d.hbarHeight)
    p.fillRect(QRect(areaW, areaH, d.vbarWidth, d.hbarHeight), palette().color(QPalette::Window));
  HWND__* n = ui::nativeOf(this);
  if (n && (n->style & WS_BORDER)) {
    p.setPen(QColor(128, 128, 128));
    p.drawRect(0, 0, width() - 1, height() - 1);
  }
}

}  // namespace grid
