// The start-up picture shared by the programs.
#include "platform/ui/splash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include "platform/ui/app.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/winmsg.h"

#ifndef WM_NCLBUTTONDOWN
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCMBUTTONDOWN 0x00A7
#endif

CSplashWnd* CSplashWnd::c_pSplashWnd = nullptr;
BOOL CSplashWnd::c_bShowSplashWnd = TRUE;
UINT CSplashWnd::c_nIDBitmap = 0;
UINT CSplashWnd::c_nHideAfterMs = 0;

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashWnd::~CSplashWnd() {
  if (c_pSplashWnd == this) c_pSplashWnd = nullptr;
  if (m_pSlot && *m_pSlot == this) *m_pSlot = nullptr;
}

void CSplashWnd::SetPicture(UINT nIDBitmap, UINT nHideAfterMs) {
  c_nIDBitmap = nIDBitmap;
  c_nHideAfterMs = nHideAfterMs;
}

void CSplashWnd::EnableSplash(BOOL bEnable) { c_bShowSplashWnd = bEnable; }

namespace {

// How long the picture may take to come on the screen before the program goes on.
constexpr int kShowWithinMs = 1000;

// Waits until the window system shows the picture's window and has its
// pixels. The program may go on working, or sleep, right after showing the
// picture without serving its events: the window system maps and exposes a
// window only after the request, and a window painted before its exposure
// stays empty on the screen. The user's input waits meanwhile.
void showOnScreen(CWnd& uvod) {
  // A picture shown again while this waits (the frame moved meanwhile) is
  // left to the loop that runs anyway.
  static bool waiting = false;
  QPointer<QWidget> w = ui::widgetOf(&uvod);
  if (waiting || !w || !w->isVisible()) return;
  waiting = true;
  QElapsedTimer t;
  t.start();
  const auto exposed = [&w]() { return w && w->windowHandle() && w->windowHandle()->isExposed(); };
  while (w && !exposed() && t.elapsed() < kShowWithinMs) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    if (w && !exposed()) QThread::msleep(2);
  }
  waiting = false;
  if (!exposed()) return;
  w->repaint();
  // Shown again while a modal window is open (its frame was moved under
  // it): the window the user has to answer stays in front.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != w->window()) modal->raise();
}

}  // namespace

void CSplashWnd::ShowSplash(CWnd* pParent, CSplashWnd** pSlot) {
  if (!c_bShowSplashWnd || c_pSplashWnd != nullptr) return;
  auto* uvod = new CSplashWnd;
  uvod->m_pSlot = pSlot;
  if (!uvod->Create(pParent)) {
    delete uvod;
    return;
  }
  c_pSplashWnd = uvod;
  if (pSlot) *pSlot = uvod;
  showOnScreen(*uvod);
}

void CSplashWnd::HideSplash() {
  if (c_pSplashWnd == nullptr) return;
  CWnd* hlavni = AfxGetMainWnd();
  c_pSplashWnd->DestroyWindow();
  if (hlavni && hlavni->m_hWnd) hlavni->UpdateWindow();
}

BOOL CSplashWnd::PreTranslateAppMessage(MSG* pMsg) {
  if (c_pSplashWnd == nullptr) return FALSE;
  switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      HideSplash();
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CSplashWnd::Create(CWnd* pParent) {
  if (!c_nIDBitmap || !m_bitmap.LoadBitmap(c_nIDBitmap)) return FALSE;
  BITMAP bm{};
  m_bitmap.GetBitmap(&bm);
  if (bm.bmWidth <= 0 || bm.bmHeight <= 0) return FALSE;
  return CreateEx(0, "AfxWnd", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, bm.bmWidth, bm.bmHeight,
                  pParent ? pParent->m_hWnd : nullptr, 0);
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CenterWindow();
  // The bitmap is copied 1:1 into the top left corner.
  BITMAP bm{};
  m_bitmap.GetBitmap(&bm);
  if (m_obraz.Create("", WS_CHILD | WS_VISIBLE | SS_BITMAP, CRect(0, 0, bm.bmWidth, bm.bmHeight), this))
    m_obraz.SetBitmap(m_bitmap);
  if (c_nHideAfterMs > 0) SetTimer(1, c_nHideAfterMs, nullptr);
  return 0;
}

void CSplashWnd::OnPaint() { Default(); }

void CSplashWnd::OnTimer(UINT_PTR) { HideSplash(); }

void CSplashWnd::PostNcDestroy() { delete this; }
