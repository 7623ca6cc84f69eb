// A device context's own state: its drawing attributes, mapping and saved
// states, and the metrics of its font. Shared by the drawing and the text
// calls of CDC (private to platform/ui).
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/ui/dc_p.h"

namespace ui {

inline LOGFONT defaultLogFont(const char* face, int weight = FW_NORMAL) {
  LOGFONT lf{};
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face);
  return lf;
}

inline QColor qcolor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF colorref(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

struct DcState {
  LOGPEN pen{PS_SOLID, {0, 0}, 0};
  LOGBRUSH brush{BS_SOLID, RGB(255, 255, 255), 0};
  LOGFONT font = defaultLogFont("System", FW_BOLD);
  CPen* selPen = nullptr;
  CBrush* selBrush = nullptr;
  CFont* selFont = nullptr;
  int rop = R2_COPYPEN;
  COLORREF text = 0, bk = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT align = TA_LEFT | TA_TOP;
  int mapMode = MM_TEXT;
  POINT winOrg{0, 0}, vpOrg{0, 0};
  SIZE winExt{1, 1}, vpExt{1, 1};
  POINT cur{0, 0};
};

struct FontMetrics {
  QFont ref;
  double em;       // device units
  double stretch;  // horizontal
  double ascent, descent, height, avg, maxw;  // device units
};

}  // namespace ui

struct HDC__ {
  using DcState = ui::DcState;
  using FontMetrics = ui::FontMetrics;
  CDC* owner = nullptr;
  std::unique_ptr<CDC::Device_> device;
  DcState st;
  std::vector<DcState> saved;
  bool memory = false;

  double sx() const {
    const double dx = device->dpiX, dy = device->dpiY;
    (void)dy;
    switch (st.mapMode) {
      case MM_LOMETRIC: return dx / 254.0;
      case MM_HIMETRIC: return dx / 2540.0;
      case MM_LOENGLISH: return dx / 100.0;
      case MM_HIENGLISH: return dx / 1000.0;
      case MM_TWIPS: return dx / 1440.0;
      case MM_ISOTROPIC:
      case MM_ANISOTROPIC: return st.winExt.cx ? (double)st.vpExt.cx / st.winExt.cx : 1.0;
      default: return 1.0;
    }
  }
  double sy() const {
    const double dy = device->dpiY;
    switch (st.mapMode) {
      case MM_LOMETRIC: return -dy / 254.0;
      case MM_HIMETRIC: return -dy / 2540.0;
      case MM_LOENGLISH: return -dy / 100.0;
      case MM_HIENGLISH: return -dy / 1000.0;
      case MM_TWIPS: return -dy / 1440.0;
      case MM_ISOTROPIC:
      case MM_ANISOTROPIC: return st.winExt.cy ? (double)st.vpExt.cy / st.winExt.cy : 1.0;
      default: return 1.0;
    }
  }
  QPoint toDev(int x, int y) const {
    return QPoint((int)std::lround((x - st.winOrg.x) * sx() + st.vpOrg.x),
                  (int)std::lround((y - st.winOrg.y) * sy() + st.vpOrg.y));
  }
  POINT toLog(double dx, double dy) const {
    return POINT{(LONG)std::lround((dx - st.vpOrg.x) / sx() + st.winOrg.x),
                 (LONG)std::lround((dy - st.vpOrg.y) / sy() + st.winOrg.y)};
  }
  int lenX(double dev) const { return (int)std::lround(std::fabs(dev / sx())); }
  int lenY(double dev) const { return (int)std::lround(std::fabs(dev / sy())); }

  FontMetrics font() const {
    FontMetrics m;
    m.ref = ui::qtFont(st.font, kRef());
    QFontMetricsF fm(m.ref);
    const double asc = fm.ascent(), desc = fm.descent(), cell = asc + desc;
    const double ay = std::fabs(sy());
    if (st.font.lfHeight > 0) m.em = std::lround(st.font.lfHeight * ay) * kRef() / cell;
    else if (st.font.lfHeight < 0) m.em = std::lround(-st.font.lfHeight * ay);
    else m.em = std::lround(10.0 * device->dpiY / 72.0);  // the font mapper's default: 10 points
    const double k = m.em / kRef();
    m.height = std::lround(cell * k);
    m.ascent = std::lround(asc * k);
    m.descent = m.height - m.ascent;
    const double avg = fm.averageCharWidth() * k;
    m.stretch = st.font.lfWidth > 0 && avg > 0 ? std::lround(st.font.lfWidth * std::fabs(sx())) / avg : 1.0;
    m.avg = std::lround(avg * m.stretch);
    m.maxw = std::lround(fm.maxWidth() * k * m.stretch);
    return m;
  }
  static double kRef() { return 1000.0; }
  double textWidth(const FontMetrics& m, const QString& s) const {
    return QFontMetricsF(m.ref).horizontalAdvance(s) * m.em / kRef() * m.stretch;
  }

  // The painter set up for a pen-and-brush operation; null when nothing is drawn.
  QPainter* shapePainter(bool withBrush) {
    QPainter* p = device ? device->Painter() : nullptr;
    if (!p || st.rop == R2_NOP) return nullptr;
    p->save();
    p->setTransform(device->base);
    p->setRenderHint(QPainter::Antialiasing, false);
    QColor pc = ui::qcolor(st.pen.lopnColor), bc = ui::qcolor(st.brush.lbColor);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    const bool rasterOps = p->paintEngine() && p->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    switch (st.rop) {
      case R2_BLACK: pc = bc = Qt::black; break;
      case R2_WHITE: pc = bc = Qt::white; break;
      case R2_NOTCOPYPEN:
        pc = QColor(255 - pc.red(), 255 - pc.green(), 255 - pc.blue());
        bc = QColor(255 - bc.red(), 255 - bc.green(), 255 - bc.blue());
        break;
      case R2_NOTXORPEN: mode = QPainter::RasterOp_NotSourceXorDestination; break;
      case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; break;
      case R2_MASKPEN: mode = QPainter::RasterOp_SourceAndDestination; break;
      case R2_MASKNOTPEN: mode = QPainter::RasterOp_NotSourceAndDestination; break;
      case R2_MASKPENNOT: mode = QPainter::RasterOp_SourceAndNotDestination; break;
      case R2_MERGEPEN: mode = QPainter::RasterOp_SourceOrDestination; break;
      case R2_MERGENOTPEN: mode = QPainter::RasterOp_NotSourceOrDestination; break;
      case R2_MERGEPENNOT: mode = QPainter::RasterOp_SourceOrNotDestination; break;
      case R2_NOTMASKPEN: mode = QPainter::RasterOp_NotSourceOrNotDestination; break;
      case R2_NOTMERGEPEN: mode = QPainter::RasterOp_NotSourceAndNotDestination; break;
      case R2_NOT: mode = QPainter::RasterOp_NotDestination; break;
      default: break;
    }
    if (mode != QPainter::CompositionMode_SourceOver && rasterOps) p->setCompositionMode(mode);
    // Pens: width in logical units, 0 or 1 device unit is the thinnest line;
    // the broken styles exist for thin pens only, as on Win32.
    const int style = (int)(st.pen.lopnStyle & PS_STYLE_MASK);
    if (style == PS_NULL) {
      p->setPen(Qt::NoPen);
    } else {
      int w = (int)std::lround(st.pen.lopnWidth.x * std::fabs(sx()));
      QPen pen(pc);
      if (w <= 1) {
        pen.setWidth(0);
        pen.setCosmetic(true);
        QList<qreal> dashes;
        switch (style) {
          case PS_DASH: dashes = {18, 6}; break;
          case PS_DOT: dashes = {3, 3}; break;
          case PS_DASHDOT: dashes = {9, 6, 3, 6}; break;
          case PS_DASHDOTDOT: dashes = {9, 3, 3, 3, 3, 3}; break;
          default: break;
        }
        if (!dashes.isEmpty()) pen.setDashPattern(dashes);
        pen.setCapStyle(Qt::FlatCap);
      } else {
        pen.setWidth(w);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
      }
      p->setPen(pen);
    }
    if (!withBrush || st.brush.lbStyle == BS_NULL) {
      p->setBrush(Qt::NoBrush);
    } else if (st.brush.lbStyle == BS_HATCHED) {
      static const Qt::BrushStyle hatch[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                             Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
      p->setBrush(QBrush(bc, hatch[std::min<ULONG_PTR>(st.brush.lbHatch, 5)]));
    } else {
      p->setBrush(QBrush(bc));
    }
    p->setBackgroundMode(st.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    p->setBackground(QBrush(ui::qcolor(st.bk)));
    return p;
  }
  // The painter for text and fills (the raster operation does not apply to them).
  QPainter* plainPainter() {
    QPainter* p = device ? device->Painter() : nullptr;
    if (!p) return nullptr;
    p->save();
    p->setTransform(device->base);
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setRenderHint(QPainter::TextAntialiasing, true);
    return p;
  }
  // Draws one line of text with its left end at device x and its baseline at device y.
  void drawText(QPainter* p, const FontMetrics& m, double x, double baseline, const QString& s) {
    p->save();
    p->translate(x, baseline);
    p->scale(m.em / kRef() * m.stretch, m.em / kRef());
    p->setFont(m.ref);
    p->setPen(ui::qcolor(st.text));
    p->drawText(QPointF(0, 0), s);
    p->restore();
  }
};

namespace ui {
// A logical rectangle in device units, its right and bottom edges excluded.
inline QRect devRect(const HDC__* h, int x1, int y1, int x2, int y2) {
  QPoint a = h->toDev(x1, y1), b = h->toDev(x2, y2);
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}
}  // namespace ui
