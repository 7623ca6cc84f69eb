// Spins, sliders, date pickers, tooltips and scroll bars.
#include "platform/ui/controls.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

#include "platform/ui/controls_p.h"
#include "platform/ui/qtbridge.h"

using namespace ui;
using namespace ui::ctl;

// ---- CSpinButtonCtrl
BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("msctls_updown32", nullptr, dwStyle, rect, pParentWnd, nID);
}
void CSpinButtonCtrl::SetRange(short lo, short hi) { SetRange32(lo, hi); }
// The bounds are stored as given, without sorting: lower may exceed upper, as it does in a new
// spin with 100 and 0. The position is not adjusted here.
void CSpinButtonCtrl::SetRange32(int lo, int hi) {
  HWND__* n = self(this);
  if (!n) return;
  SpinState* s = stateOf<SpinState>(n);
  s->lower = lo;
  s->upper = hi;
}
DWORD CSpinButtonCtrl::GetRange() const {
  int lo, hi;
  GetRange(lo, hi);
  // The upper bound goes into the low word and the lower into the high word, each cut to 16 bits.
  // An upper bound of 70000 would come back as 4464; the overload with two references returns the
  // full values.
  return (DWORD)MAKELONG(hi, lo);
}
void CSpinButtonCtrl::GetRange(int& lo, int& hi) const {
  HWND__* n = self(this);
  lo = n ? stateOf<SpinState>(n)->lower : 0;
  hi = n ? stateOf<SpinState>(n)->upper : 0;
}
int CSpinButtonCtrl::SetPos(int nPos) {
  HWND__* n = self(this);
  if (!n) return 0;
  // The old position is read before the new one is set, since it is the result of the call.
  int old = spinPos(n, nullptr);
  spinSetPos(n, nPos);
  return old;
}
int CSpinButtonCtrl::GetPos() const {
  HWND__* n = self(this);
  if (!n) return 0;
  bool err = false;
  int p = spinPos(n, &err);
  // The low word carries the position and the high word is 1 when spinPos reported an error. Only
  // 16 bits of the position fit; GetPos32 returns it whole and reports the error separately.
  return (int)MAKELONG(p, err ? 1 : 0);
}
int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const {
  HWND__* n = self(this);
  bool err = false;
  int p = n ? spinPos(n, &err) : 0;
  // lpbError may be null when the caller does not care about the error.
  if (lpbError) *lpbError = err;
  return p;
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
  HWND__* n = self(this);
  if (!n) return nullptr;
  SpinState* s = stateOf<SpinState>(n);
  CWnd* old = CWnd::FromHandle(s->buddy);
  // The buddy is remembered by its window handle, not by the CWnd, and null detaches it. The
  // previous buddy had to be looked up before this line replaces it.
  s->buddy = pWndBuddy ? pWndBuddy->m_hWnd : nullptr;
  return old;
}
CWnd* CSpinButtonCtrl::GetBuddy() const {
  HWND__* n = self(this);
  return n ? CWnd::FromHandle(stateOf<SpinState>(n)->buddy) : nullptr;
}
int CSpinButtonCtrl::SetBase(int nBase) {
  HWND__* n = self(this);
  // Only decimal and hexadecimal are accepted. Any other base returns 0 and changes nothing.
  if (!n || (nBase != 10 && nBase != 16)) return 0;
  int old = stateOf<SpinState>(n)->base;
  stateOf<SpinState>(n)->base = nBase;
  return old;
}
int CSpinButtonCtrl::GetBase() const {
  HWND__* n = self(this);
  return n ? stateOf<SpinState>(n)->base : 10;
}

// ---- CSliderCtrl
BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("msctls_trackbar32", nullptr, dwStyle, rect, pParentWnd, nID);
}
void CSliderCtrl::SetRange(int lo, int hi, BOOL) {
  if (auto* s = qw<QSlider>(this)) {
    // Narrowing the range can force Qt to move the value, which would emit signals as if the user
    // had dragged the slider; they stay blocked for the duration of the change.
    QSignalBlocker b(s);
    s->setRange(lo, hi);
  }
}
void CSliderCtrl::GetRange(int& lo, int& hi) const {
  auto* s = qw<QSlider>(this);
  lo = s ? s->minimum() : 0;
  hi = s ? s->maximum() : 0;
}
// Both single-bound setters pass the other bound through unchanged. Qt never lets the maximum fall
// below the minimum: on a range 0 to 10, a new minimum of 20 gives 20 to 20, while a new maximum
// of -5 gives 0 to 0.
void CSliderCtrl::SetRangeMin(int lo, BOOL r) { SetRange(lo, GetRangeMax(), r); }
void CSliderCtrl::SetRangeMax(int hi, BOOL r) { SetRange(GetRangeMin(), hi, r); }
int CSliderCtrl::GetRangeMin() const {
  auto* s = qw<QSlider>(this);
  return s ? s->minimum() : 0;
}
int CSliderCtrl::GetRangeMax() const {
  auto* s = qw<QSlider>(this);
  return s ? s->maximum() : 0;
}
int CSliderCtrl::GetPos() const {
  auto* s = qw<QSlider>(this);
  return s ? s->value() : 0;
}
void CSliderCtrl::SetPos(int nPos) {
  if (auto* s = qw<QSlider>(this)) {
    QSignalBlocker b(s);
    // Qt clamps the value to the current range, so the range must be set first: 50 set on a slider
    // that still ends at 10 becomes 10.
    s->setValue(nPos);
  }
}
void CSliderCtrl::SetTicFreq(int nFreq) {
  if (auto* s = qw<QSlider>(this)) s->setTickInterval(nFreq);
}
BOOL CSliderCtrl::SetTic(int nTic) {
  HWND__* n = self(this);
  // Both ends of the range are allowed. The test uses the range of this moment; a later SetRange
  // leaves the stored tics alone.
  if (!n || nTic < GetRangeMin() || nTic > GetRangeMax()) return FALSE;
  stateOf<SliderState>(n)->tics.push_back(nTic);
  return TRUE;
}
void CSliderCtrl::ClearTics(BOOL) {
  HWND__* n = self(this);
  if (n) stateOf<SliderState>(n)->tics.clear();
}
// The two ends always count as tics once the slider exists; the rest comes either from the tick
// interval or from the tics added with SetTic.
int CSliderCtrl::GetNumTics() const {
  HWND__* n = self(this);
  auto* s = qw<QSlider>(this);
  if (!n || !s) return 0;
  int ends = 2;
  // The -1 keeps the maximum from being counted twice: 0 to 100 at interval 10 gives 99 / 10 = 9
  // inner tics, 11 in all. The max with 0 covers an empty range, and the interval test avoids a
  // division by zero.
  if (s->tickInterval() > 0 && (n->style & TBS_AUTOTICKS))
    return ends + std::max(0, (s->maximum() - s->minimum() - 1) / s->tickInterval());
  return ends + (int)stateOf<SliderState>(n)->tics.size();
}
int CSliderCtrl::SetLineSize(int nSize) {
  auto* s = qw<QSlider>(this);
  if (!s) return 0;
  int old = s->singleStep();
  s->setSingleStep(nSize);
  return old;
}
int CSliderCtrl::GetLineSize() const {
  auto* s = qw<QSlider>(this);
  return s ? s->singleStep() : 0;
}
int CSliderCtrl::SetPageSize(int nSize) {
  auto* s = qw<QSlider>(this);
  if (!s) return 0;
  int old = s->pageStep();
  s->setPageStep(nSize);
  return old;
}
int CSliderCtrl::GetPageSize() const {
  auto* s = qw<QSlider>(this);
  return s ? s->pageStep() : 0;
}

// ---- CDateTimeCtrl
BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysDateTimePick32", nullptr, dwStyle, rect, pParentWnd, nID);
}
DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME st) const {
  HWND__* n = self(this);
  auto* d = qw<QDateTimeEdit>(this);
  if (!n || !d || !st) return (DWORD)GDT_ERROR;
  // The empty state is kept beside the widget, which still holds a date. In this case *st is not
  // written, so callers must look at the result first.
  if (stateOf<DateState>(n)->none) return GDT_NONE;
  // Qt numbers the days from Monday 1 to Sunday 7, SYSTEMTIME from Sunday 0. The remainder by 7
  // turns Sunday into 0 and leaves the other days alone.
  QDateTime dt = d->dateTime();
  *st = SYSTEMTIME{(WORD)dt.date().year(), (WORD)dt.date().month(), (WORD)(dt.date().dayOfWeek() % 7),
                   (WORD)dt.date().day(), (WORD)dt.time().hour(), (WORD)dt.time().minute(),
                   (WORD)dt.time().second(), (WORD)dt.time().msec()};
  return GDT_VALID;
}
BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* st) {
  HWND__* n = self(this);
  auto* d = qw<QDateTimeEdit>(this);
  if (!n || !d) return FALSE;
  // A null time means "no date" and is accepted only by a control with DTS_SHOWNONE. Just the flag
  // changes; the widget keeps its last date.
  if (!st) {
    if (!(n->style & DTS_SHOWNONE)) return FALSE;
    stateOf<DateState>(n)->none = true;
    return TRUE;
  }
  QDate date(st->wYear, st->wMonth, st->wDay);
  QTime time(st->wHour, st->wMinute, st->wSecond);
  // Refuses impossible values such as 31 February before anything is changed, so a failed call
  // keeps both the date and the empty state.
  if (!date.isValid() || !time.isValid()) return FALSE;
  Guard g(n);
  stateOf<DateState>(n)->none = false;
  d->setDateTime(QDateTime(date, time));
  return TRUE;
}
BOOL CDateTimeCtrl::SetFormat(LPCTSTR fmt) {
  auto* d = qw<QDateTimeEdit>(this);
  if (!d) return FALSE;
  if (!fmt) {
    d->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    return TRUE;
  }
  // Win32 pictures read as Qt's, but for the AM/PM marker and one-letter years.
  QString in = toQt(fmt), out;
  // Each pass consumes either one quoted piece or one run of equal characters. For example "h:mm
  // tt" becomes "h:mm AP", and "d.M.y" becomes "d.M.yy".
  for (int i = 0; i < in.size();) {
    QChar c = in[i];
    // Quoted text is copied with its quotes, so letters inside it are not taken for fields.
    if (c == QLatin1Char('\'')) {
      int j = in.indexOf(QLatin1Char('\''), i + 1);
      // A quote that is never closed takes in the rest of the picture.
      if (j < 0) j = in.size() - 1;
      out += in.mid(i, j - i + 1);
      i = j + 1;
      continue;
    }
    int run = 1;
    while (i + run < in.size() && in[i + run] == c) ++run;
    if (c == QLatin1Char('t')) out += QStringLiteral("AP");
    else if (c == QLatin1Char('y') && run == 1) out += QStringLiteral("yy");
    else if (c == QLatin1Char('y') && run == 3) out += QStringLiteral("yyyy");
    else out += QString(run, c);
    i += run;
  }
  d->setDisplayFormat(out);
  return TRUE;
}
BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* lo, const SYSTEMTIME* hi) {
  auto* d = qw<QDateTimeEdit>(this);
  if (!d) return FALSE;
  // Each limit is optional; a null pointer leaves that side as it was. Only the day is used, not
  // the time in the structure.
  if (lo) d->setMinimumDate(QDate(lo->wYear, lo->wMonth, lo->wDay));
  if (hi) d->setMaximumDate(QDate(hi->wYear, hi->wMonth, hi->wDay));
  return TRUE;
}

// ---- CToolTipCtrl
CToolTipCtrl::~CToolTipCtrl() {
  // The tips are set on the tools' own widgets, which can outlive this object. Applying the
  // inactive state takes them off again.
  m_bActive = FALSE;
  Apply_();
}
BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD) {
  return CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 0, 0, pParentWnd ? pParentWnd->m_hWnd : nullptr, 0);
}
BOOL CToolTipCtrl::DestroyWindow() {
  m_bActive = FALSE;
  // Has to run before the list is cleared, as Apply_ reaches the widgets only through m_tools.
  Apply_();
  m_tools.clear();
  return CWnd::DestroyWindow();
}
// A tool is identified by its window and id together. Adding the same pair again replaces its text
// instead of making a second entry. A null text is stored as an empty one.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR text, LPCRECT, UINT_PTR id) {
  if (!pWnd || !pWnd->m_hWnd) return FALSE;
  for (Tool& t : m_tools)
    if (t.hwnd == pWnd->m_hWnd && t.id == id) {
      t.text = text ? text : "";
      Apply_();
      return TRUE;
    }
  m_tools.push_back({pWnd->m_hWnd, id, text ? text : ""});
  Apply_();
  return TRUE;
}
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT r, UINT_PTR id) {
  CString s;
  s.LoadString(nIDText);
  return AddTool(pWnd, s, r, id);
}
void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR id) {
  if (!pWnd) return;
  for (auto it = m_tools.begin(); it != m_tools.end(); ++it)
    if (it->hwnd == pWnd->m_hWnd && it->id == id) {
      // The tip is taken off the widget here, because Apply_ no longer visits a tool that has left
      // the list.
      if (QWidget* w = widgetOf(it->hwnd)) w->setToolTip(QString());
      m_tools.erase(it);
      // Erasing invalidates the iterator, so the loop must end here; AddTool keeps each pair
      // unique, so there is no second match to look for.
      return;
    }
}
void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* pWnd, UINT_PTR id) {
  if (!pWnd) return;
  for (Tool& t : m_tools)
    if (t.hwnd == pWnd->m_hWnd && t.id == id) t.text = text ? text : "";
  Apply_();
}
void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR id) const {
  str.Empty();
  if (!pWnd) return;
  for (const Tool& t : m_tools)
    if (t.hwnd == pWnd->m_hWnd && t.id == id) str = t.text;
}
void CToolTipCtrl::Activate(BOOL b) {
  m_bActive = b;
  Apply_();
}
void CToolTipCtrl::RelayEvent(LPMSG) {}
void CToolTipCtrl::SetDelayTime(UINT) {}
int CToolTipCtrl::SetMaxTipWidth(int) { return 0; }
int CToolTipCtrl::GetToolCount() const { return (int)m_tools.size(); }
// Brings the widgets in line with m_tools and m_bActive, so it follows each change of either. A
// widget has one tip: if several tools share a window, the last in the list wins. Windows without
// a widget are skipped.
void CToolTipCtrl::Apply_() {
  for (const Tool& t : m_tools)
    if (QWidget* w = widgetOf(t.hwnd)) w->setToolTip(m_bActive ? toQt(t.text) : QString());
}

// ---- CScrollBar
int CScrollBar::GetScrollPos() const {
  auto* s = qw<QScrollBar>(this);
  return s ? s->value() : 0;
}
int CScrollBar::SetScrollPos(int nPos, BOOL) {
  auto* s = qw<QScrollBar>(this);
  if (!s) return 0;
  int old = s->value();
  // Moving the bar from code must not look like the user scrolling, so its signals are blocked
  // while the value changes.
  QSignalBlocker b(s);
  s->setValue(nPos);
  return old;
}
void CScrollBar::SetScrollRange(int lo, int hi, BOOL) {
  if (auto* s = qw<QScrollBar>(this)) s->setRange(lo, hi);
}
void CScrollBar::GetScrollRange(LPINT lo, LPINT hi) const {
  auto* s = qw<QScrollBar>(this);
  // Either pointer may be null if the caller wants only one bound.
  if (lo) *lo = s ? s->minimum() : 0;
  if (hi) *hi = s ? s->maximum() : 0;
}
