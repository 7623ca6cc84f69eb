// The text of device contexts: fonts on the device, text output, measuring and metrics.
#include "platform/ui/dc.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "platform/ui/dc_p.h"
#include "platform/ui/dc_state_p.h"
#include "platform/ui/qtbridge.h"

using namespace ui;

// ---- fonts on the device
namespace ui {

QString mapFace(const char* face) {
  static const struct {
    const char* windows;
    const char* here;
  } faces[] = {{"Times New Roman", "Liberation Serif"}, {"Times", "Liberation Serif"},
               {"Arial", "Liberation Sans"},            {"Helvetica", "Liberation Sans"},
               {"MS Sans Serif", "Liberation Sans"},    {"MS Shell Dlg", "Liberation Sans"},
               {"System", "Liberation Sans"},           {"Courier New", "Liberation Mono"},
               {"Courier", "Liberation Mono"},          {"Arial Narrow", "Liberation Sans Narrow"}};
  if (!face || !*face) return QStringLiteral("Liberation Sans");
  for (const auto& f : faces)
    if (strcasecmp(face, f.windows) == 0) return QString::fromLatin1(f.here);
  return toQt(face);
}

namespace {
// Fonts are measured at an em of 1000 pixels and scaled, so that a text
// measures the same on every device and at every size.
constexpr double kRefEm = 1000.0;

QFont refFont(const LOGFONT& lf) {
  QFont f(mapFace(lf.lfFaceName));
  f.setPixelSize((int)kRefEm);
  f.setWeight(QFont::Weight(std::clamp((int)(lf.lfWeight ? lf.lfWeight : FW_NORMAL), 100, 900)));
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::PreferOutline);
  if ((lf.lfPitchAndFamily & 0xF0) == FF_MODERN || (lf.lfPitchAndFamily & 3) == FIXED_PITCH)
    f.setStyleHint(QFont::TypeWriter);
  else if ((lf.lfPitchAndFamily & 0xF0) == FF_ROMAN)
    f.setStyleHint(QFont::Serif);
  return f;
}
}  // namespace

QFont qtFont(const LOGFONT& lf, double em) {
  QFont f = refFont(lf);
  f.setPixelSize(std::max(1, (int)std::lround(em)));
  return f;
}

void screenMetrics(CDC::Device_& d) {
  d.dpiX = d.dpiY = 96;
  QSize s(1024, 768);
  if (qGuiApp)
    if (QScreen* sc = QGuiApplication::primaryScreen()) s = sc->size();
  d.horzRes = d.physWidth = s.width();
  d.vertRes = d.physHeight = s.height();
  d.offsetX = d.offsetY = 0;
  d.printer = false;
}

}  // namespace ui

BOOL CDC::TextOut(int x, int y, LPCTSTR s, int n) {
  CString text(s ? s : "", s ? std::max(0, n) : 0);
  DCCall c = Call_("TextOut", {x, y});
  c.text = text;
  Record_(c);
  HDC__& h = *m_hDC;
  if (h.st.align & TA_UPDATECP) {
    x = h.st.cur.x;
    y = h.st.cur.y;
  }
  FontMetrics m = h.font();
  QString q = toQt(text);
  double w = h.textWidth(m, q);
  QPoint d = h.toDev(x, y);
  double left = d.x();
  UINT ha = h.st.align & TA_CENTER;
  if (ha == TA_CENTER) left -= w / 2;
  else if (ha == TA_RIGHT) left -= w;
  double baseline = d.y() + m.ascent;
  UINT va = h.st.align & TA_BASELINE;
  if (va == TA_BASELINE) baseline = d.y();
  else if (va == TA_BOTTOM) baseline = d.y() - m.descent;
  if (h.st.align & TA_UPDATECP) {
    double nx = ha == TA_RIGHT ? left : ha == TA_CENTER ? d.x() : left + w;
    h.st.cur = h.toLog(nx, d.y());
  }
  if (QPainter* p = h.plainPainter()) {
    if (h.st.bkMode == OPAQUE)
      p->fillRect(QRectF(left, baseline - m.ascent, w, m.height), qcolor(h.st.bk));
    h.drawText(p, m, left, baseline, q);
    p->restore();
  }
  return TRUE;
}

namespace {
QString stripPrefix(const QString& s) {
  QString out;
  for (int i = 0; i < s.size(); ++i) {
    if (s[i] == QLatin1Char('&')) {
      if (i + 1 < s.size() && s[i + 1] == QLatin1Char('&')) out += QLatin1Char('&');
      if (i + 1 < s.size()) ++i;
      else continue;
      if (s[i] != QLatin1Char('&')) out += s[i];
      continue;
    }
    out += s[i];
  }
  return out;
}
}  // namespace

int CDC::DrawText(LPCTSTR s, int n, LPRECT lpRect, UINT fmt) {
  if (!lpRect) return 0;
  CString text = s ? (n < 0 ? CString(s) : CString(s, n)) : CString();
  DCCall c = Call_("DrawText", {(int)lpRect->left, (int)lpRect->top, (int)lpRect->right, (int)lpRect->bottom});
  c.text = text;
  c.flags = fmt;
  if (!(fmt & DT_CALCRECT)) Record_(c);
  HDC__& h = *m_hDC;
  FontMetrics m = h.font();
  QString q = toQt(text);
  q.remove(QLatin1Char('\r'));
  if (!(fmt & DT_NOPREFIX)) q = stripPrefix(q);
  if (fmt & DT_EXPANDTABS) q.replace(QLatin1Char('\t'), QStringLiteral("        "));
  QRect box = devRect(&h, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
  const double width = box.width();
  // Lines: the text's own line ends, and with DT_WORDBREAK breaks between words.
  QStringList lines;
  if (fmt & DT_SINGLELINE) {
    QString one = q;
    one.replace(QLatin1Char('\n'), QLatin1Char(' '));
    lines << one;
  } else {
    for (const QString& para : q.split(QLatin1Char('\n'))) {
      if (!(fmt & DT_WORDBREAK)) {
        lines << para;
        continue;
      }
      QString line;
      const QStringList words = para.split(QLatin1Char(' '));
      for (int i = 0; i < words.size(); ++i) {
        QString candidate = line.isEmpty() && i == 0 ? words[i] : line + QLatin1Char(' ') + words[i];
        if (!line.isEmpty() && h.textWidth(m, candidate) > width) {
          lines << line;
          line = words[i];
        } else {
          line = candidate;
        }
      }
      lines << line;
    }
  }
  double maxw = 0;
  for (const QString& l : lines) maxw = std::max(maxw, h.textWidth(m, l));
  const double total = m.height * lines.size();
  if (fmt & DT_CALCRECT) {
    double right = (fmt & DT_WORDBREAK) ? box.left() + std::max<double>(width, maxw) : box.left() + maxw;
    POINT tl = h.toLog(box.left(), box.top()), br = h.toLog(right, box.top() + total);
    // Keep the rectangle's own direction (y up in the metric modes).
    lpRect->right = lpRect->left + (br.x - tl.x);
    lpRect->bottom = lpRect->top + (br.y - tl.y);
    return h.lenY(total);
  }
  double top = box.top();
  if (fmt & DT_SINGLELINE) {
    if (fmt & DT_VCENTER) top = box.top() + (box.height() - m.height) / 2.0;
    else if (fmt & DT_BOTTOM) top = box.top() + box.height() - m.height;
  }
  if (QPainter* p = h.plainPainter()) {
    if (!(fmt & DT_NOCLIP)) p->setClipRect(box);
    double y = top;
    for (const QString& l : lines) {
      double w = h.textWidth(m, l);
      double x = box.left();
      if (fmt & DT_CENTER) x = box.left() + (width - w) / 2;
      else if (fmt & DT_RIGHT) x = box.left() + width - w;
      if (h.st.bkMode == OPAQUE) p->fillRect(QRectF(x, y, w, m.height), qcolor(h.st.bk));
      h.drawText(p, m, x, y + m.ascent, l);
      y += m.height;
    }
    p->restore();
  }
  return h.lenY(total);
}

CSize CDC::GetTextExtent(LPCTSTR s, int n) const {
  CString text(s ? s : "", s ? std::max(0, n) : 0);
  FontMetrics m = m_hDC->font();
  double w = m_hDC->textWidth(m, toQt(text));
  return CSize(m_hDC->lenX(w), m_hDC->lenY(m.height));
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const {
  if (!tm) return FALSE;
  FontMetrics m = m_hDC->font();
  *tm = TEXTMETRIC{};
  tm->tmHeight = m_hDC->lenY(m.height);
  tm->tmAscent = m_hDC->lenY(m.ascent);
  tm->tmDescent = tm->tmHeight - tm->tmAscent;
  tm->tmInternalLeading = std::max(0L, tm->tmHeight - m_hDC->lenY(m.em));
  tm->tmAveCharWidth = m_hDC->lenX(m.avg);
  tm->tmMaxCharWidth = m_hDC->lenX(m.maxw);
  tm->tmWeight = m_hDC->st.font.lfWeight ? m_hDC->st.font.lfWeight : FW_NORMAL;
  tm->tmItalic = m_hDC->st.font.lfItalic;
  tm->tmUnderlined = m_hDC->st.font.lfUnderline;
  tm->tmStruckOut = m_hDC->st.font.lfStrikeOut;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = '?';
  tm->tmBreakChar = ' ';
  tm->tmCharSet = m_hDC->st.font.lfCharSet;
  QFontInfo fi(m.ref);
  tm->tmPitchAndFamily = fi.fixedPitch() ? 0 : 1;  // the bit is set for variable pitch, as on Win32
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = GetDeviceCaps(LOGPIXELSY);
  return TRUE;
}
int CDC::GetTextFace(int n, LPTSTR face) const {
  if (!face || n <= 0) return 0;
  snprintf(face, (size_t)n, "%s", m_hDC->st.font.lfFaceName);
  return (int)strlen(face);
}

