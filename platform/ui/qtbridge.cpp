// Natives, input translation and message dispatch.
#include "platform/ui/qtbridge.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstring>
#include <set>

#include "platform/base/encoding.h"
#include "platform/ui/app.h"
#include "platform/ui/dialog.h"
#include "platform/ui/widgets_p.h"

namespace ui {

namespace {
// Straight to UTF-16 (every cp1250 character lies in its basic plane): lists
// of many rows turn every cell text over. The text ends at a NUL byte.
QString fromCp1250(const char* s, size_t length) {
  // One byte gives one UTF-16 unit, so length is the upper bound and the buffer is never extended.
  // For "ab", NUL, "c" with length 4 the loop stops at 2 and truncate leaves "ab".
  QString out((qsizetype)length, Qt::Uninitialized);
  QChar* d = out.data();
  size_t i = 0;
  for (; i < length && s[i]; ++i) {
    const char32_t cp = Cp1250ToCodePoint(static_cast<unsigned char>(s[i]));
    // A byte without a character in the code page becomes a question mark.
    d[i] = cp == 0xFFFD ? QChar(u'?') : QChar(static_cast<char16_t>(cp));
  }
  out.truncate((qsizetype)i);
  return out;
}
}  // namespace

QString toQt(LPCTSTR s) {
  if (!s) return QString();
  return fromCp1250(s, strlen(s));
}
QString toQt(const CString& s) { return fromCp1250(s.str().data(), s.str().size()); }
CString fromQt(const QString& t) { return CString(std::string_view(Utf8ToCp1250(t.toUtf8().toStdString()))); }

std::function<bool(CFont*, QFont*)> fontResolver;

namespace {
// Finds the window record of a widget. Only widgets that are windows of the layer are in it, not
// the inner widgets of a control.
QHash<const QWidget*, HWND__*>& registry() {
  static QHash<const QWidget*, HWND__*> r;
  return r;
}
// Decides whether a handle is valid. A record leaves this set before it is freed, so look a
// pointer up here before following it.
std::set<HWND__*>& alive() {
  static std::set<HWND__*> s;
  return s;
}
Qt::KeyboardModifiers g_modifiers;
std::set<int>& keysDown() {
  static std::set<int> s;
  return s;
}
}  // namespace

// The handle is compared and never followed, so a stale one simply gives null. The placement
// constants are no windows and are sorted out first.
HWND__* N(HWND h) {
  if (!h || h == HWND_BOTTOM || h == HWND_TOPMOST || h == HWND_NOTOPMOST) return nullptr;
  return alive().count(h) ? h : nullptr;
}
HWND H(HWND__* n) { return n; }

// Climbs to the nearest widget with a record, so an event in a combo's edit field is credited to
// the combo.
HWND__* nativeOf(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    auto it = registry().find(w);
    if (it != registry().end()) return it.value();
  }
  return nullptr;
}
QWidget* widgetOf(HWND h) {
  HWND__* n = N(h);
  return n ? n->widget.data() : nullptr;
}
QWidget* widgetOf(const CWnd* w) { return w ? widgetOf(w->m_hWnd) : nullptr; }

// ---- key translation
int vkFromQt(int key, Qt::KeyboardModifiers mods) {
  // Qt gives digits and operators the same key code on both parts of the keyboard; only this
  // modifier tells VK_NUMPAD5 from '5'.
  bool keypad = mods & Qt::KeypadModifier;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? VK_NUMPAD0 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Plus: return keypad ? VK_ADD : 0xBB;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : 0xBD;
    case Qt::Key_Asterisk: return keypad ? VK_MULTIPLY : 0;
    case Qt::Key_Slash: return keypad ? VK_DIVIDE : 0xBF;
    case Qt::Key_Period: return keypad ? VK_DECIMAL : 0xBE;
    case Qt::Key_Comma: return keypad ? VK_DECIMAL : 0xBC;
    default: return 0;
  }
}

// Not a full inverse of vkFromQt: '5' and VK_NUMPAD5 both give Key_5, so a caller that needs the
// keypad must add the modifier itself. A key not listed gives 0.
int qtKeyFromVk(int vk) {
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return Qt::Key_0 + (vk - VK_NUMPAD0);
  if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + (vk - VK_F1);
  switch (vk) {
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_TAB: return Qt::Key_Tab;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_RETURN: return Qt::Key_Return;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_SHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    case VK_MENU: return Qt::Key_Alt;
    case VK_SPACE: return Qt::Key_Space;
    case VK_ADD: return Qt::Key_Plus;
    case VK_SUBTRACT: return Qt::Key_Minus;
    case VK_MULTIPLY: return Qt::Key_Asterisk;
    case VK_DIVIDE: return Qt::Key_Slash;
    case VK_DECIMAL: return Qt::Key_Period;
    default: return 0;
  }
}

// Per-kind notifications of controls (controls.cpp).
void controlFocusNotify(HWND__* n, bool gained);
bool controlKey(HWND__* n, UINT msg, int vk);
void controlMouse(HWND__* n, UINT msg, QPoint p);
void focusChange(HWND__* n, HWND__* other, bool gained);

namespace {

// The same clock as GetTickCount, so message times can be compared with its results.
DWORD tick() {
  using namespace std::chrono;
  return (DWORD)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

WPARAM mouseKeys(Qt::MouseButtons b, Qt::KeyboardModifiers m) {
  WPARAM k = 0;
  if (b & Qt::LeftButton) k |= MK_LBUTTON;
  if (b & Qt::RightButton) k |= MK_RBUTTON;
  if (b & Qt::MiddleButton) k |= MK_MBUTTON;
  if (m & Qt::ShiftModifier) k |= MK_SHIFT;
  if (m & Qt::ControlModifier) k |= MK_CONTROL;
  return k;
}


// The window that last got WM_SETFOCUS without a WM_KILLFOCUS since. It keeps the two messages
// paired, and destroyNative clears it when that window goes.
HWND__* g_lastFocus = nullptr;

class Translator : public QObject {
 public:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (!obj->isWidgetType()) return false;
    QWidget* w = static_cast<QWidget*>(obj);
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return key(w, static_cast<QKeyEvent*>(e));
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        return mouse(w, static_cast<QMouseEvent*>(e));
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        focus(w, static_cast<QFocusEvent*>(e));
        return false;
      default:
        return false;
    }
  }

 private:
  // A window being destroyed gets no more input, even while its widget still exists.
  static HWND__* target(QWidget* w) {
    HWND__* n = nativeOf(w);
    if (!n || n->destroying) return nullptr;
    return n;
  }

  bool key(QWidget* w, QKeyEvent* e) {
    // Keyboard messages go to the focus window only, once: not to the parents
    // Qt offers an ignored key to.
    QWidget* fw = QApplication::focusWidget();
    if (fw ? w != fw : !w->isWindow()) return false;
    HWND__* n = target(w);
    // The climb in nativeOf crosses window borders. Without this test, keys in a popup that has no
    // record of its own would go to the window that opened it.
    if (!n || !n->widget || w->window() != n->widget->window()) return false;
    bool down = e->type() == QEvent::KeyPress;
    g_modifiers = e->modifiers();
    int vk = vkFromQt(e->key(), e->modifiers());
    // Recorded before any handler runs, so GetKeyState already reports this key as down during its
    // own message.
    if (down) keysDown().insert(vk); else keysDown().erase(vk);
    if (vk == 0 && e->text().isEmpty()) return false;
    bool alt = e->modifiers() & Qt::AltModifier;
    UINT msg = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    // As in Win32: repeat count 1, bit 29 for Alt, bit 30 for a key that was down before, bit 31
    // for a release. Pressing a key with Alt held gives 0x20000001.
    LPARAM lp = 1 | (alt ? (1L << 29) : 0) | (e->isAutoRepeat() ? (1L << 30) : 0) | (down ? 0 : (3L << 30));
    if (vk) {
      bool eaten = false;
      dispatch(n, msg, (WPARAM)vk, lp, true, &eaten);
      if (eaten) return true;
      // The handler may have destroyed the window. Answering true keeps Qt from delivering the key
      // to a widget that is gone, and n must not be used again.
      if (!alive().count(n)) return true;
      if (controlKey(n, msg, vk)) return true;
      if (!alive().count(n)) return true;
    }
    // Only a press with a printable character makes a character message, so Enter or Backspace
    // arrive as key messages alone.
    if (down && !e->text().isEmpty() && e->text().at(0).isPrint()) {
      CString ch = fromQt(e->text().left(1));
      if (ch.GetLength() == 1) {
        bool eaten = false;
        // The cast to BYTE keeps characters above 127 from turning negative in wParam.
        dispatch(n, alt ? WM_SYSCHAR : WM_CHAR, (WPARAM)(BYTE)ch[0], lp, true, &eaten);
        if (eaten || !alive().count(n)) return true;
      }
    }
    // Nobody took the key, so Qt's widget handles it in its own way.
    return false;
  }

  bool mouse(QWidget* w, QMouseEvent* e) {
    HWND__* n = target(w);
    if (!n || !n->widget || w->window() != n->widget->window()) return false;
    // Qt offers an unaccepted click to the parents as a copy; the window
    // under the mouse hears it once.
    static QEvent::Type lastType = QEvent::None;
    static quint64 lastStamp = 0;
    static QPointF lastPos;
    // Only compared, never followed, so it may outlast its window.
    static HWND__* lastNative = nullptr;
    if (e->type() == lastType && e->timestamp() == lastStamp && e->globalPosition() == lastPos &&
        (lastNative == n || nativeOf(w) != lastNative))
      return false;
    lastType = e->type();
    lastStamp = e->timestamp();
    lastPos = e->globalPosition();
    lastNative = n;
    g_modifiers = e->modifiers();
    UINT msg = 0;
    Qt::MouseButton b = e->button();
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        msg = b == Qt::LeftButton ? WM_LBUTTONDOWN : b == Qt::RightButton ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
        break;
      case QEvent::MouseButtonRelease:
        msg = b == Qt::LeftButton ? WM_LBUTTONUP : b == Qt::RightButton ? WM_RBUTTONUP : WM_MBUTTONUP;
        break;
      case QEvent::MouseButtonDblClick:
        msg = b == Qt::LeftButton ? WM_LBUTTONDBLCLK : b == Qt::RightButton ? WM_RBUTTONDBLCLK : WM_MBUTTONDBLCLK;
        break;
      default:
        msg = WM_MOUSEMOVE;
    }
    // The event may come from an inner widget such as a list's viewport, while the message needs
    // coordinates of the window itself.
    QPoint p = n->widget->mapFromGlobal(e->globalPosition().toPoint());
    bool eaten = false;
    dispatch(n, msg, mouseKeys(e->buttons() | b, e->modifiers()), MAKELPARAM((short)p.x(), (short)p.y()), true,
             &eaten);
    // When a handler took the message, Qt's widget does not see the event, and neither does the
    // control's own notification code.
    if (eaten || !alive().count(n)) return true;
    if (msg != WM_MOUSEMOVE) controlMouse(n, msg, p);
    return !alive().count(n);
  }

  void focus(QWidget* w, QFocusEvent* e) {
    HWND__* n = target(w);
    if (!n) return;
    // An open menu or drop-down list does not count as losing the focus, so no messages are sent.
    if (e->reason() == Qt::PopupFocusReason) return;
    if (e->type() == QEvent::FocusOut) {
      QWidget* nw = QApplication::focusWidget();
      HWND__* nn = nw ? nativeOf(nw) : nullptr;
      // Focus moving between inner widgets of one control, say from a combo to its edit field, is
      // no change. Neither is a loss by a window that was not told it had the focus.
      if (nn == n || g_lastFocus != n) return;
      // Updated before the message goes out, so a handler that moves the focus again starts from
      // the right state.
      g_lastFocus = nullptr;
      focusChange(n, nn, false);
    } else {
      if (g_lastFocus == n) return;
      HWND__* old = g_lastFocus;
      g_lastFocus = n;
      focusChange(n, old, true);
    }
  }
};

Translator* translator() {
  // Made on first use and never deleted, so the filter stays valid for as long as the application
  // calls it.
  static Translator* t = new Translator;
  return t;
}

}  // namespace


void focusChange(HWND__* n, HWND__* other, bool gained) {
  bool eaten = false;
  dispatch(n, gained ? WM_SETFOCUS : WM_KILLFOCUS, (WPARAM)H(other), 0, false, &eaten);
  // The control's notification to its parent follows only when the window's handler passed the
  // message on and the window outlived it.
  if (!eaten && alive().count(n)) controlFocusNotify(n, gained);
}

void hookWidget(HWND__*, QWidget*) {
  // One filter on the application sees every delivery, also to the inner
  // widgets of a control (a combo's edit, a list's viewport).
  static bool installed = false;
  // Before the application object exists nothing is installed and the flag stays false, so the
  // next window tries again.
  if (!installed && qApp) {
    qApp->installEventFilter(translator());
    installed = true;
  }
}

HWND__* makeNative(QWidget* w, Kind kind, HWND__* parent, UINT id, DWORD style, bool child) {
  auto* n = new HWND__;
  n->widget = w;
  n->kind = kind;
  n->id = id;
  n->style = style;
  // A child is listed in its parent's children and destroyed with it. Any other window only
  // remembers its owner, and that link is cut when the owner goes.
  if (child) {
    n->parent = parent;
    if (parent) parent->children.push_back(n);
  } else {
    n->owner = parent;
  }
  registry().insert(w, n);
  alive().insert(n);
  hookWidget(n, w);
  // destroyNative takes the record out of the live set before it deletes the widget, so this
  // handler then returns at once. It goes on only when Qt deletes the widget by itself.
  QObject::connect(w, &QObject::destroyed, [n](QObject*) {
    // The widget went with a Qt parent: the window is gone too.
    if (!alive().count(n)) return;
    registry().remove(n->widget.data());
    // An owned window's widget goes with its owner's: it is being deleted
    // already, the record must not delete it once more.
    n->widget = nullptr;
    if (!n->destroying) destroyNative(n);
  });
  return n;
}

// Keeps the link one to one from the window's side: the object attached before loses its handle.
// Null detaches.
void attach(HWND__* n, CWnd* wnd) {
  if (n->wnd == wnd) return;
  if (n->wnd) n->wnd->m_hWnd = nullptr;
  n->wnd = wnd;
  if (wnd) wnd->m_hWnd = n;
}

namespace {
// True while a message to the window or to one below it is still being handled; memory those
// handlers return to must not be freed yet.
bool subtreeBusy(HWND__* n) {
  if (n->dispatchDepth > 0) return true;
  for (HWND__* c : n->children)
    if (subtreeBusy(c)) return true;
  return false;
}
}  // namespace

void destroyNative(HWND__* n) {
  if (!alive().count(n) || n->destroying) return;
  // Set before anything else runs: a handler of WM_DESTROY that destroys the window again returns
  // at once, and input is dropped from here on.
  n->destroying = true;
  for (auto& [id, t] : n->timers) delete t;
  n->timers.clear();
  // Sent while the children and the handle are still valid, so the handler can read its controls
  // one last time.
  if (n->wnd) dispatch(n, WM_DESTROY, 0, 0, false);
  // A copy, because each child takes itself out of n->children as it goes.
  std::vector<HWND__*> kids = n->children;
  for (HWND__* c : kids) destroyNative(c);
  if (g_lastFocus == n) g_lastFocus = nullptr;
  if (n->parent) {
    auto& sib = n->parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), n), sib.end());
  }
  for (HWND__* o : alive())
    if (o->owner == n) o->owner = nullptr;
  CWnd* w = n->wnd;
  if (w) w->m_hWnd = nullptr;
  n->wnd = nullptr;
  // From here on N() gives null for this handle, and the widget's destroyed signal finds nothing
  // to do.
  alive().erase(n);
  bool busy = subtreeBusy(n);
  if (QWidget* qw = n->widget.data()) {
    registry().remove(qw);
    // With the parent going too, its widget deletes this one as a Qt child; deleting it here as
    // well is not needed.
    bool parentGoing = n->parent && n->parent->destroying;
    if (!parentGoing) {
      qw->hide();
      // A handler still running may return into the widget's code, so deletion then waits for the
      // event loop.
      if (busy) qw->deleteLater(); else delete qw;
    }
  }
  // Taken out of the record, which may be freed next, so that the object lives through its
  // PostNcDestroy below.
  std::unique_ptr<CWnd> own = std::move(n->ownWrapper);
  if (busy) {
    // Handlers of this window are still on the stack: keep the record until they return.
    QTimer::singleShot(0, [n]() { delete n; });
  } else {
    delete n;
  }
  // Last use of the object: by MFC custom an override may delete it here. The handle is already
  // cleared.
  if (w) w->PostNcDestroy();
  own.reset();
}

// Delivers one message synchronously. eaten tells the caller whether to leave out the default
// behaviour: true when pre-translation took the message or the handler did not ask for the
// default, false when no object is attached.
LRESULT dispatch(HWND__* n, UINT message, WPARAM wParam, LPARAM lParam, bool input, bool* eaten) {
  if (eaten) *eaten = false;
  if (!n || !alive().count(n)) return 0;
  MSG m{H(n), message, wParam, lParam, tick(), {0, 0}};
  // Only user input passes the pre-translation; messages the layer sends itself go straight to the
  // window.
  if (input) {
    CWinApp* app = AfxGetApp();
    BOOL taken = app ? app->PreTranslateMessage(&m) : CWnd::WalkPreTranslateTree(nullptr, &m);
    if (taken) {
      if (eaten) *eaten = true;
      return 0;
    }
    // Pre-translation can destroy the window and still not claim the message; reporting it as
    // eaten stops the caller from going on.
    if (!alive().count(n)) {
      if (eaten) *eaten = true;
      return 0;
    }
  }
  CWnd* wnd = n->wnd;
  if (!wnd) return 0;
  // Saved because a handler may send the same window another message. Without restoring, the inner
  // one's answer would be taken for the outer one's.
  bool savedDefault = n->defaultRequested;
  const MSG* savedMsg = n->currentMessage;
  n->defaultRequested = false;
  n->currentMessage = &m;
  // While this is above 0, destroyNative puts off freeing the record, which makes the lines after
  // WindowProc valid even when the handler destroyed the window.
  ++n->dispatchDepth;
  LRESULT r = wnd->WindowProc(message, wParam, lParam);
  --n->dispatchDepth;
  // Must be read before the saved value is put back.
  if (eaten) *eaten = !n->defaultRequested;
  n->defaultRequested = savedDefault;
  n->currentMessage = savedMsg;
  return r;
}

void notifyCommand(HWND__* control, UINT code) {
  if (!control || !control->parent) return;
  dispatch(control->parent, WM_COMMAND, MAKEWPARAM(control->id, code), (LPARAM)H(control), false);
}

// Fills in the header for the caller and sends it to the parent at once. Only the pointer is
// passed, so hdr has to live until the call returns.
LRESULT notify(HWND__* control, UINT code, NMHDR* hdr) {
  if (!control || !control->parent) return 0;
  hdr->hwndFrom = H(control);
  hdr->idFrom = control->id;
  hdr->code = code;
  return dispatch(control->parent, WM_NOTIFY, control->id, (LPARAM)hdr, false);
}

QWidget* paintingWidget(HWND h) {
  HWND__* n = N(h);
  // A widget is given out only while sendPaint is delivering WM_PAINT, the time when Qt allows
  // painting on it.
  return n && n->inPaint ? n->widget.data() : nullptr;
}

void runModalLoop(HWND__* dlg, const bool* ended) {
  // A nested loop: the caller waits here while events go on being handled. ended must stay valid
  // until the return.
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&]() {
    // The flag is a plain bool that signals nothing, so a timer looks at it every 20 ms. A dialog
    // destroyed without setting it ends the loop as well.
    if (*ended || !alive().count(dlg)) loop.quit();
  });
  poll.start(20);
  while (!*ended && alive().count(dlg)) loop.exec();
}

// ---- the layer's own windows
void sendSize(QWidget* w) {
  // An exact lookup without climbing, so only the window's own widget reports a size, not the
  // widgets inside it.
  HWND__* n = registry().value(w);
  if (!n || n->destroying) return;
  UINT type = w->isMinimized() ? SIZE_MINIMIZED : w->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
  dispatch(n, WM_SIZE, type, MAKELPARAM(w->width(), w->height()), false);
}
void sendMove(QWidget* w) {
  HWND__* n = registry().value(w);
  if (!n || n->destroying) return;
  // A top-level window reports its inner corner on the screen, without the frame; a child reports
  // its place in its parent.
  QPoint p = w->isWindow() ? w->geometry().topLeft() : w->pos();
  dispatch(n, WM_MOVE, 0, MAKELPARAM((short)p.x(), (short)p.y()), false);
}
void sendClose(QWidget* w) {
  HWND__* n = registry().value(w);
  if (!n || n->destroying) return;
  // Destroys nothing by itself; what closing means is left to the handler of WM_CLOSE.
  dispatch(n, WM_CLOSE, 0, 0, false);
}
bool sendPaint(QWidget* w, QPaintEvent*) {
  HWND__* n = registry().value(w);
  if (!n || n->destroying || !n->wnd) return false;
  n->inPaint = true;
  bool eaten = false;
  dispatch(n, WM_PAINT, 0, 0, false, &eaten);
  // The handler may have destroyed the window, so the flag is reset only on a live record.
  if (alive().count(n)) n->inPaint = false;
  // True when the handler painted the window without asking for the default.
  return eaten;
}
bool dialogKey(QWidget* w, QKeyEvent* e) {
  HWND__* n = registry().value(w);
  if (!n || !n->wnd) return false;
  CDialog* dlg = dynamic_cast<CDialog*>(n->wnd);
  if (!dlg) return false;
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    dlg->PressEscape_();
    return true;
  }
  // Enter on the number pad carries the keypad modifier, so that one is allowed; with Shift, Ctrl
  // or Alt the key is left to others.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier)) {
    dlg->PressEnter_();
    return true;
  }
  return false;
}

bool isAlive(HWND__* n) { return n && alive().count(n); }
const std::set<HWND__*>& allNatives() { return alive(); }
bool keyIsDown(int vk) { return keysDown().count(vk) != 0; }

}  // namespace ui

short GetKeyState(int vk) {
  // The modifiers of the input being handled (synthetic input included), else the keyboard's.
  Qt::KeyboardModifiers m = ui::g_modifiers | QGuiApplication::keyboardModifiers();
  bool down = false;
  // Modifiers and mouse buttons are read from Qt; any other key comes from the set that the
  // translator keeps while events pass through it.
  if (vk == VK_SHIFT) down = m & Qt::ShiftModifier;
  else if (vk == VK_CONTROL) down = m & Qt::ControlModifier;
  else if (vk == VK_MENU) down = m & Qt::AltModifier;
  else if (vk == VK_LBUTTON) down = QGuiApplication::mouseButtons() & Qt::LeftButton;
  else if (vk == VK_RBUTTON) down = QGuiApplication::mouseButtons() & Qt::RightButton;
  else down = ui::keyIsDown(vk);
  // The high bit means down, so the result is negative for a pressed key. The low bit, Win32's
  // toggle state, is never set.
  return down ? (short)0x8000 : 0;
}
// Gives the same answer as GetKeyState, the state as of the input handled so far.
short GetAsyncKeyState(int vk) { return GetKeyState(vk); }
DWORD GetTickCount() {
  using namespace std::chrono;
  // Counts from the steady clock's own start, so only differences mean anything; a change of the
  // system time does not disturb them.
  return (DWORD)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
