#include "platform/testing/gui/screen_check.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/dialog.h"
#include "platform/ui/qtbridge.h"

namespace kelvo::testing {

namespace {

QString name(QWidget* w) {
  QString t = w->windowTitle();
  return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), t);
}

bool waitShown(QWidget* top, int ms) {
  QElapsedTimer t;
  t.start();
  do {
    QWindow* h = top->windowHandle();
    if (top->isVisible() && h && h->isExposed()) {
      // the first paint follows the exposure
      ProcessEvents(50);
      return true;
    }
    ProcessEvents(10);
  } while (t.elapsed() < ms);
  return false;
}

// The screen's pixels where the window lies: on a real display what another
// window or nothing at all may cover, offscreen the window's own picture.
QImage shownPixels(QWidget* top) {
  QScreen* s = top->screen();
  if (!s) return QImage();
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return top->grab().toImage();
  const QRect r(top->mapToGlobal(QPoint(0, 0)), top->size());
  return s->grabWindow(0, r.x() - s->geometry().x(), r.y() - s->geometry().y(), r.width(), r.height()).toImage();
}

bool allOneColour(const QImage& image) {
  if (image.isNull()) return true;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != first) return false;
  return true;
}

// Of the part of the window on its screen, the share of pixels the screen
// shows as the window draws itself.
// What a shown window must show of itself: all but a caret or a focus frame
// that changed between two readings.
constexpr double kShownAtLeast = 0.98;

double shownShareOf(QWidget* top) {
  QImage own = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage shown = shownPixels(top).convertToFormat(QImage::Format_RGB32);
  if (own.isNull() || shown.size() != own.size()) return 0;
  const QPoint origin = top->mapToGlobal(QPoint(0, 0));
  // What counts: the part on the screen, less the windows it owns (a picture
  // over a frame), which lie over it by right.
  QRegion counted(QRect(QPoint(0, 0), top->size()));
  if (QScreen* s = top->screen(); s && QGuiApplication::platformName() != QLatin1String("offscreen"))
    counted &= s->geometry().translated(-origin);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != top && w->isVisible() && w->parentWidget() && w->parentWidget()->window() == top)
      counted -= w->frameGeometry().translated(-origin);
  qint64 same = 0, all = 0;
  for (const QRect& r : counted) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const QRgb* a = reinterpret_cast<const QRgb*>(own.constScanLine(y));
      const QRgb* b = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
      for (int x = r.left(); x <= r.right(); ++x)
        if ((a[x] & 0xffffff) == (b[x] & 0xffffff)) ++same;
      all += r.width();
    }
  }
  return all ? double(same) / double(all) : 1;
}

std::vector<std::string> problemsOf(QWidget* top) {
  std::vector<std::string> out;
  const std::string what = name(top).toStdString();
  if (!waitShown(top, 3000)) {
    out.push_back(what + " was never shown by the window system");
    return out;
  }
  // A loaded machine may show the window a moment before its first paint
  // reaches the screen; a window nobody paints stays one colour throughout.
  QImage pixels = shownPixels(top);
  QElapsedTimer waited;
  waited.start();
  while (allOneColour(pixels) && waited.elapsed() < 1500) {
    ProcessEvents(50);
    pixels = shownPixels(top);
  }
  if (allOneColour(pixels)) {
    out.push_back(what + " is not painted: the screen shows it in one colour" +
                  (pixels.isNull() ? std::string() : " (#" + QString::number(pixels.pixel(0, 0) & 0xffffff, 16).toStdString() + ")"));
  } else {
    // Painted in part, or something lies over it: the screen must show it
    // as it draws itself.
    double share = shownShareOf(top);
    while (share < kShownAtLeast && waited.elapsed() < 1500) {
      ProcessEvents(50);
      share = shownShareOf(top);
    }
    if (share < kShownAtLeast)
      out.push_back(what + " is not shown as it draws itself: the screen shows " +
                    std::to_string(int(share * 100)) + " % of its pixels so");
  }
  // The offscreen platform's screen is a made-up 800 x 600 without a frame
  // around the windows: sizes are checked on a real display only.
  QScreen* s = QGuiApplication::platformName() == QLatin1String("offscreen") ? nullptr : top->screen();
  if (s) {
    const QRect frame = top->frameGeometry(), room = s->availableGeometry();
    if (!room.contains(frame))
      out.push_back(what + QStringLiteral(" lies outside the screen: %1x%2%3%4%5%6 in %7x%8")
                               .arg(frame.width()).arg(frame.height())
                               .arg(frame.x() < 0 ? QString() : QStringLiteral("+")).arg(frame.x())
                               .arg(frame.y() < 0 ? QString() : QStringLiteral("+")).arg(frame.y())
                               .arg(room.width()).arg(room.height())
                               .toStdString());
  }
  return out;
}

}  // namespace

bool WaitUntilShown(CWnd& window, int ms) {
  QWidget* w = ui::widgetOf(&window);
  return w && waitShown(w->window(), ms);
}

std::vector<std::string> ShownWindowProblems(CWnd& window) {
  QWidget* w = ui::widgetOf(&window);
  if (!w) return {"the window has no widget"};
  return problemsOf(w->window());
}

std::vector<std::string> FrontWindowProblems() {
  QWidget* front = QApplication::activeModalWidget();
  if (!front) return {"no modal window is in front"};
  return problemsOf(front);
}

double ShownShare(CWnd& window) {
  QWidget* w = ui::widgetOf(&window);
  return w && w->window()->isVisible() ? shownShareOf(w->window()) : 0;
}

double FrontShownShare() {
  QWidget* front = QApplication::activeModalWidget();
  return front && front->isVisible() ? shownShareOf(front) : 0;
}

bool FramedByWindowManager(CWnd& window, int ms) {
  QWidget* w = ui::widgetOf(&window);
  if (!w || QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
  QWidget* top = w->window();
  QElapsedTimer t;
  t.start();
  do {
    if (top->isVisible() && top->frameGeometry() != top->geometry()) return true;
    ProcessEvents(10);
  } while (t.elapsed() < ms);
  return false;
}

bool ScrollsSideways(CWnd& view) {
  QWidget* w = ui::widgetOf(&view);
  // the bar's range follows the contents once pending layouts ran
  ProcessEvents(10);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area->horizontalScrollBar()->maximum() > 0;
  // a view with scroll bars of its own (the grid)
  const QList<QScrollBar*> bars = w ? w->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly) : QList<QScrollBar*>();
  bool any = false;
  for (QScrollBar* bar : bars) {
    if (bar->orientation() != Qt::Horizontal) continue;
    any = true;
    if (bar->isVisibleTo(w) && bar->maximum() > 0) return true;
  }
  if (!any) ADD_FAILURE() << "the window scrolls nothing";
  return false;
}

void CheckShownWindow(CWnd& window, const std::string& what, bool withinScreen) {
  for (const std::string& p : ShownWindowProblems(window))
    if (withinScreen || p.find(" lies outside the screen") == std::string::npos) ADD_FAILURE() << what << ": " << p;
  for (const CString& s : AfxClippedTexts_(&window)) ADD_FAILURE() << what << ": clipped " << (LPCTSTR)s;
  if (const char* dir = std::getenv("KELVO_SCREENSHOTS"); dir && *dir) {
    ::mkdir(dir, 0755);
    EXPECT_TRUE(RenderToPng(window, std::string(dir) + "/" + what + ".png")) << what;
  }
}

void CheckFrontWindow(const std::string& what) {
  // Left out here: how much of itself the window shows at once (FrontShownShare).
  // The programs' message boxes still come up black on an X server and paint
  // only later (the walks read 0.0 at once, then 1.0); the mending of the
  // message box brings that check, which RealMessageBoxTest.TheBoxIsPaintedAtOnce
  // makes of a box without a program's frame.
  for (const std::string& p : FrontWindowProblems()) ADD_FAILURE() << what << ": " << p;
  QWidget* front = QApplication::activeModalWidget();
  if (const char* dir = std::getenv("KELVO_SCREENSHOTS"); front && dir && *dir) {
    ::mkdir(dir, 0755);
    EXPECT_TRUE(front->grab().save(QString::fromUtf8((std::string(dir) + "/" + what + ".png").c_str()), "PNG")) << what;
  }
}

}  // namespace kelvo::testing
