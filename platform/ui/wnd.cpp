/*
 * Implements the window class and the Win32 window functions on top of Qt widgets. CreateEx makes
 * a widget with its native record, attaches the CWnd and sends WM_CREATE; later messages run
 * through WindowProc and OnWndMsg to the message map, and what no handler takes ends in
 * DefWindowProc. The record holds the shared state, such as style, children, timers and the
 * attached object, and methods find it again from m_hWnd. Handlers may destroy windows, so code
 * that dispatches must check isAlive before it uses a record again. FromHandle supplies an object
 * for windows that have none, which lets many free functions forward to the methods.
 */
#include "platform/ui/wnd.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

#include "platform/ui/app.h"
#include "platform/ui/dialog.h"
#include "platform/ui/frame.h"
#include "platform/ui/widgets_p.h"

namespace ui {
void setText(HWND__* n, const CString& text);
CString getText(HWND__* n);
bool isAlive(HWND__* n);
void focusChange(HWND__* n, HWND__* other, bool gained);
}  // namespace ui

using namespace ui;

int getCheck_(HWND__* n);
void setCheck_(HWND__* n, int state);

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() = default;
// Holds a reserved HWND value with no window behind it. The SetWindowPos method passes it on as
// m_hWnd, and the free function compares it with HWND_TOPMOST and the like.
CWnd::CWnd(HWND special) : m_hWnd(special) {}

CWnd::~CWnd() {
  HWND__* n = N(m_hWnd);
  if (n && n->wnd == this) {
    // Cleared before anything else, so that destroyNative cannot reach this half-destroyed object
    // through the record.
    n->wnd = nullptr;
    if (n->ownWrapper.get() == this) {
      // The wrapper is already being deleted; release() makes the owning pointer forget it, which
      // avoids a second delete.
      n->ownWrapper.release();  // the layer is deleting its own wrapper
    } else if (!n->destroying) {
      // An object that dies with its window still open takes the window along.
      destroyNative(n);
    }
  }
  m_hWnd = nullptr;
}

// Reports the attached object without creating one, so null can also mean a live window that
// nobody has wrapped yet.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  HWND__* n = N(hWnd);
  return n ? n->wnd : nullptr;
}

// Returns the attached object, or makes a plain CWnd for a window without one. The record owns
// that wrapper and uses it again on later calls, so callers must not delete it. Null is returned
// only for a handle without a record.
CWnd* CWnd::FromHandle(HWND hWnd) {
  HWND__* n = N(hWnd);
  if (!n) return nullptr;
  if (!n->wnd) {
    if (!n->ownWrapper) n->ownWrapper.reset(new CWnd);
    attach(n, n->ownWrapper.get());
  }
  return n->wnd;
}

// ---- creation
HWND__* createControl_(LPCTSTR className, LPCTSTR text, DWORD style, DWORD exStyle, UINT id, HWND__* parent,
                       QWidget* qtParent);

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
  // WS_CHILD is forced, so a missing parent makes the creation fail. Top-level windows go through
  // CreateEx directly.
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  // Turns the edges into position and size: a rectangle of 10, 20, 110, 70 becomes 100 by 50 at
  // 10, 20.
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr, nID, lpParam);
}

// Creates the widget and its record, attaches this object, applies geometry and state, sends
// WM_CREATE and finally shows the window. On failure it returns FALSE with no window left behind.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, UINT_PTR nIDorHMenu, LPVOID lpParam) {
  // An object stands for one window at a time; creating a second would lose the link to the first.
  if (m_hWnd) return FALSE;
  // Qt needs its application object before the first widget is constructed.
  AfxEnsureGuiApplication_(0, nullptr);
  // The structure lists height before width and y before x, so these positional values must keep
  // this order.
  CREATESTRUCT cs{lpParam, nullptr, nullptr, hWndParent, nHeight, nWidth, y, x, (LONG)dwStyle, lpszWindowName,
                  lpszClassName, dwExStyle};
  // An override may edit cs, so from here on style, parent, class, name, size and position are
  // read from it and not from the arguments.
  if (!PreCreateWindow(cs)) return FALSE;
  dwStyle = (DWORD)cs.style;
  HWND__* parent = N(cs.hwndParent);
  bool child = (dwStyle & WS_CHILD) != 0;
  if (child && !parent) return FALSE;
  HWND__* n = nullptr;
  QWidget* qtParent = parent ? parent->widget.data() : nullptr;
  if (child && parent && parent->kind == Kind::Frame) {
    // Children of a frame live in its client area.
    if (auto* mw = qobject_cast<QMainWindow*>(qtParent)) {
      // The client widget is created with the first child and shared by later ones. The record's
      // parent remains the frame, so the Qt parent and the record's parent differ; placeWidget
      // allows for that.
      if (!mw->centralWidget()) {
        auto* client = new QWidget;
        mw->setCentralWidget(client);
      }
      qtParent = mw->centralWidget();
    }
  }
  CString cls = cs.lpszClass ? cs.lpszClass : "";
  // An empty name and the two framework names mean a plain window. Other names are offered to the
  // control factory, and if it returns nothing the plain path below takes over.
  if (!cls.IsEmpty() && cls.CompareNoCase("AfxWnd") != 0 && cls.CompareNoCase("AfxFrameOrView") != 0) {
    n = createControl_(cls, cs.lpszName, dwStyle, cs.dwExStyle, (UINT)nIDorHMenu, parent, child ? qtParent : nullptr);
    if (n && n->kind == Kind::Generic) {
      // This object becomes the window's only CWnd. The layer's wrapper goes
      // only after this one is attached: dying while still attached, it
      // would take the new window with it.
      std::unique_ptr<CWnd> old(n->ownWrapper.release());
      attach(n, this);
      old.reset();
    }
  }
  if (!n) {
    QWidget* w = nullptr;
    if (child) {
      w = new KWidget(qtParent);
      w->setFocusPolicy(Qt::StrongFocus);  // any window can hold the focus
    } else {
      // A window without a caption becomes a frameless tool window, which suits popups; one with a
      // caption gets the window manager's frame.
      Qt::WindowFlags f = Qt::Window;
      if (!(dwStyle & WS_CAPTION)) f = Qt::Tool | Qt::FramelessWindowHint;
      if (cs.dwExStyle & WS_EX_TOPMOST) f |= Qt::WindowStaysOnTopHint;
      // An owned window is the window system's transient of its owner's
      // top-level window: a window manager keeps it above the owner, and
      // below the dialogs the owner opens later. Without that tie it stacks
      // it as any other window, under the owner as soon as that is raised.
      w = new KWidget(qtParent ? qtParent->window() : nullptr, f);
      // A popup that belongs to another window must not take the activation away from it when it
      // is shown.
      if (!(dwStyle & WS_CAPTION) && parent) w->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    // For a child the parameter is the control id; for a top-level window it would be a menu
    // handle, so the id is recorded as 0.
    n = makeNative(w, Kind::Generic, parent, child ? (UINT)nIDorHMenu : 0, dwStyle, child);
    n->exStyle = cs.dwExStyle;
    n->text = cs.lpszName ? cs.lpszName : "";
    if (!child) w->setWindowTitle(toQt(n->text));
  }
  // Repeated for windows from the control factory, which did not pass through the block above.
  n->exStyle = cs.dwExStyle;
  attach(n, this);
  QWidget* w = n->widget;
  // A size of zero or less keeps the widget's own: cx 200 with cy 0 gives a width of 200 and
  // leaves the height.
  if (cs.cx > 0 || cs.cy > 0) {
    w->resize(cs.cx > 0 ? cs.cx : w->width(), cs.cy > 0 ? cs.cy : w->height());
  }
  // This x value leaves the placement to Qt, and y is then ignored as well.
  if (cs.x != (int)0x80000000) w->move(cs.x, cs.y);
  if (dwStyle & WS_DISABLED) w->setEnabled(false);
  cs.hwndParent = parent ? H(parent) : nullptr;
  // Sent after the size and position are set and before the window is shown, so the handler can
  // read the geometry and create children without flicker.
  LRESULT r = SendMessage(WM_CREATE, 0, (LPARAM)&cs);
  // The handler can refuse with -1 or destroy the window itself. The second case leaves nothing to
  // clean up, so the record is tested before destroyNative.
  if (r == -1 || !isAlive(n)) {
    if (isAlive(n)) destroyNative(n);
    return FALSE;
  }
  // Qt shows a child together with its parent unless it was hidden explicitly, so a child without
  // WS_VISIBLE needs the hide(). A top-level widget starts hidden by itself.
  if (dwStyle & WS_VISIBLE) w->show();
  else if (child) w->hide();
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  HWND__* n = N(m_hWnd);
  if (!n) return FALSE;
  destroyNative(n);
  return TRUE;
}

void CWnd::PostNcDestroy() {}

// Refuses when the handle has no record or this object already has a window.
BOOL CWnd::Attach(HWND hWnd) {
  HWND__* n = N(hWnd);
  if (!n || m_hWnd) return FALSE;
  attach(n, this);
  return TRUE;
}
// Breaks the link in both directions and leaves the window open, so destroying the object
// afterwards no longer closes it.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  HWND__* n = N(h);
  if (n && n->wnd == this) n->wnd = nullptr;
  m_hWnd = nullptr;
  return h;
}
BOOL CWnd::SubclassWindow(HWND hWnd) {
  HWND__* n = N(hWnd);
  if (!n) return FALSE;
  // Subclassing the same window again counts as success, so the call can be repeated; an object
  // that holds another window is refused.
  if (n->wnd == this) return TRUE;
  if (m_hWnd) return FALSE;
  attach(n, this);
  return TRUE;
}
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (!pParent) return FALSE;
  // Looks among the direct children of pParent; an id that is not found gives FALSE and changes
  // nothing.
  HWND h = ::GetDlgItem(pParent->m_hWnd, (int)nID);
  return h ? SubclassWindow(h) : FALSE;
}
HWND CWnd::UnsubclassWindow() {
  HWND h = m_hWnd;
  HWND__* n = N(h);
  if (!n) return nullptr;
  n->wnd = nullptr;
  m_hWnd = nullptr;
  // The window goes back to the layer's wrapper if it has one. Otherwise it stays without an
  // object until FromHandle makes one.
  if (n->ownWrapper) attach(n, n->ownWrapper.get());
  return h;
}

// ---- messages
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers the message to the target window, then to its parents up to and including hWndStop. The
// first object that returns TRUE ends the walk.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND__* n = N(pMsg->hwnd); n; n = n->parent) {
    // The parent and the stop test are taken before the handler runs, because the handler may
    // destroy n.
    HWND__* parent = n->parent;
    bool stop = H(n) == hWndStop;
    if (n->wnd && n->wnd->PreTranslateMessage(pMsg)) return TRUE;
    // A destroyed window has no parent link left to follow, so the walk ends and the message
    // counts as not handled.
    if (stop || !isAlive(n)) break;
    if (parent && !isAlive(parent)) break;
  }
  return FALSE;
}

// Runs the handlers before it returns and hands back their result, unlike PostMessage.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return dispatch(N(m_hWnd), message, wParam, lParam, false);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND h = m_hWnd;
  if (!N(h)) return FALSE;
  // The zero timer runs from the event loop once the present handler has returned. The handle is
  // captured and looked up then, so a message to a window that has closed meanwhile is dropped.
  // What lParam points to must still exist at that time.
  QTimer::singleShot(0, [h, message, wParam, lParam]() {
    if (HWND__* n = N(h)) dispatch(n, message, wParam, lParam, true);
  });
  return TRUE;
}
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
  HWND__* n = N(m_hWnd);
  if (!n) return;
  // A copy is walked because a handler may create or destroy children and so change the list.
  // Those already gone are skipped by isAlive.
  std::vector<HWND__*> kids = n->children;
  for (HWND__* c : kids) {
    if (!isAlive(c)) continue;
    dispatch(c, message, wParam, lParam, false);
    // Checked again, since the dispatch just above may have closed this child.
    if (bDeep && isAlive(c) && c->wnd) c->wnd->SendMessageToDescendants(message, wParam, lParam, TRUE);
  }
}
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* w = GetDlgItem(nID);
  // A missing control yields 0, which looks the same as a result of 0 from the control.
  return w ? w->SendMessage(message, wParam, lParam) : 0;
}

// The map is tried first and the default runs only when nothing took the message. r starts at 0
// for handlers that write no result.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT r = 0;
  if (!OnWndMsg(message, wParam, lParam, &r)) r = DefWindowProc(message, wParam, lParam);
  return r;
}

// WM_COMMAND and WM_NOTIFY are routed by control id and code through their own virtual methods;
// other messages are looked up by number alone. FALSE tells WindowProc to run the default.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND) {
    if (OnCommand(wParam, lParam)) {
      *pResult = 1;
      return TRUE;
    }
    return FALSE;
  }
  if (message == WM_NOTIFY) {
    return OnNotify(wParam, lParam, pResult);
  }
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, 0, 0);
  if (!e) return FALSE;
  // Carries the raw parameters and the result pointer to the entry's function, which unpacks them
  // for the handler.
  AFX_MSGCALL call{message, wParam, lParam, pResult, nullptr};
  e->pfn(this, call);
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word is the id and the high word the code. A wParam of 0x00010065 with lParam 0 is id
  // 101 with code 1, an accelerator, and becomes CN_COMMAND; with a control in lParam the code 1
  // would stay.
  UINT nID = LOWORD(wParam);
  int nCode = HIWORD(wParam);
  // Menus (code 0) and accelerators (code 1) send no control: both are plain commands.
  if (lParam == 0) nCode = CN_COMMAND;
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr) return FALSE;
  // The entry must match both the notification code and the sender's id. With no match the message
  // goes on to the default.
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_NOTIFY, hdr->code, (UINT)hdr->idFrom);
  if (!e) return FALSE;
  AFX_MSGCALL call{WM_NOTIFY, (WPARAM)hdr->idFrom, lParam, pResult, hdr};
  e->pfn(this, call);
  return TRUE;
}

// Handles closing, check state and text itself. For the rest it returns 0 and sets
// defaultRequested on the record, a request for the widget's own behaviour.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND__* n = N(m_hWnd);
  if (!n) return 0;
  switch (message) {
    case WM_CLOSE:
      // The window may be gone after this call, so n must not be used again.
      DestroyWindow();
      return 0;
    case 0x00F0:  // BM_GETCHECK
      return getCheck_(n);
    case 0x00F1:  // BM_SETCHECK
      setCheck_(n, (int)wParam);
      return 0;
    case WM_SETTEXT:
      setText(n, CString(reinterpret_cast<LPCTSTR>(lParam)));
      return TRUE;
    default:
      // Input, paint and the rest: what the Qt widget does by itself.
      n->defaultRequested = true;
      return 0;
  }
}

// Repeats the default for the message being handled, with its original parameters; changes a
// handler made to its own arguments have no effect here. Outside a message there is nothing to
// repeat and the result is 0.
LRESULT CWnd::Default() {
  HWND__* n = N(m_hWnd);
  if (!n || !n->currentMessage) return 0;
  const MSG* m = n->currentMessage;
  return DefWindowProc(m->message, m->wParam, m->lParam);
}

// Null when no message is being handled. The pointer refers to the dispatch in progress and should
// not be kept.
const MSG* CWnd::GetCurrentMessage() {
  HWND__* n = N(m_hWnd);
  return n ? n->currentMessage : nullptr;
}

// The standard handlers do what the window does without them.
int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }

void CWnd::NotifyParent_(UINT code) { notifyCommand(N(m_hWnd), code); }

// ---- identity and relations
int CWnd::GetDlgCtrlID() const {
  HWND__* n = N(m_hWnd);
  return n ? (int)n->id : 0;
}
int CWnd::SetDlgCtrlID(int nID) {
  HWND__* n = N(m_hWnd);
  if (!n) return 0;
  int old = (int)n->id;
  // Lookups by id compare this field at the time of the call, so the new id counts at once.
  n->id = (UINT)nID;
  return old;
}
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
  HWND__* n = N(m_hWnd);
  HWND__* p = pWndNewParent ? N(pWndNewParent->m_hWnd) : nullptr;
  if (!n) return nullptr;
  // Read before the links change, since afterwards it would name the new parent.
  CWnd* old = GetParent();
  // The record must leave its old parent's list first, or it would be listed under two parents and
  // receive messages to descendants twice.
  if (n->parent) {
    auto& sib = n->parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), n), sib.end());
  }
  n->parent = p;
  if (p) {
    p->children.push_back(n);
    n->widget->setParent(p->widget);
    // Qt hides a widget when it gets a new parent, so it has to be shown again.
    n->widget->show();
  }
  return old;
}
CWnd* CWnd::GetOwner() const {
  HWND__* n = N(m_hWnd);
  if (!n) return nullptr;
  // The owner set explicitly wins and the parent is the fallback; GetParentOwner asks in the
  // opposite order.
  return FromHandle(n->owner ? H(n->owner) : (n->parent ? H(n->parent) : nullptr));
}
void CWnd::SetOwner(CWnd* pOwnerWnd) {
  HWND__* n = N(m_hWnd);
  if (n) n->owner = pOwnerWnd ? N(pOwnerWnd->m_hWnd) : nullptr;
}
CWnd* CWnd::GetTopLevelParent() const {
  HWND__* n = N(m_hWnd);
  while (n && n->parent) n = n->parent;
  // Climbs parent links and not owner links, so an owned dialog without a parent is its own
  // top-level window.
  return FromHandle(H(n));
}
CWnd* CWnd::GetParentOwner() const {
  HWND__* n = N(m_hWnd);
  if (!n) return nullptr;
  return FromHandle(n->parent ? H(n->parent) : (n->owner ? H(n->owner) : nullptr));
}
CWnd* CWnd::GetWindow(UINT nCmd) const {
  HWND__* n = N(m_hWnd);
  if (!n) return nullptr;
  switch (nCmd) {
    // Child and owner are answered before the parent test, because a window without a parent can
    // have both.
    case GW_CHILD:
      return n->children.empty() ? nullptr : FromHandle(H(n->children.front()));
    case GW_OWNER:
      return n->owner ? FromHandle(H(n->owner)) : nullptr;
    default:
      break;
  }
  if (!n->parent) return nullptr;
  // Order is that of the parent's children list, not Qt's stacking order. Raising a widget does
  // not change what next and previous return.
  auto& sib = n->parent->children;
  auto it = std::find(sib.begin(), sib.end(), n);
  switch (nCmd) {
    case GW_HWNDFIRST: return FromHandle(H(sib.front()));
    case GW_HWNDLAST: return FromHandle(H(sib.back()));
    case GW_HWNDNEXT: return (it + 1) < sib.end() ? FromHandle(H(*(it + 1))) : nullptr;
    case GW_HWNDPREV: return it > sib.begin() ? FromHandle(H(*(it - 1))) : nullptr;
    default: return nullptr;
  }
}

// isHidden() tells whether the control itself was hidden, so controls of a dialog that is not on
// screen yet still count. Likewise WA_ForceDisabled marks a control disabled on its own account,
// not through its parent.
static bool tabbable(HWND__* c) {
  return c->widget && (c->style & WS_TABSTOP) && !c->widget->isHidden() &&
         !c->widget->testAttribute(Qt::WA_ForceDisabled);
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  HWND__* n = N(m_hWnd);
  if (!n || n->children.empty()) return nullptr;
  auto& kids = n->children;
  int count = (int)kids.size();
  // Stays -1 when pWndCtl is null or is not a direct child; the search then begins at the first
  // control, or at the last when going backwards.
  int start = -1;
  if (pWndCtl)
    for (int i = 0; i < count; ++i)
      if (H(kids[i]) == pWndCtl->m_hWnd) start = i;
  // The last step comes back to the starting control, so a lone tab stop is its own successor.
  // Null means that no child qualifies.
  for (int step = 1; step <= count; ++step) {
    // The double modulo keeps the index from going negative: with 5 controls, going back one from
    // 0 gives -1, then 4. Without a start, step 1 gives index 0, or 4 backwards.
    int i = start < 0 ? (bPrevious ? count - step : step - 1)
                      : ((start + (bPrevious ? -step : step)) % count + count) % count;
    if (tabbable(kids[i])) return FromHandle(H(kids[i]));
  }
  return nullptr;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
  HWND__* n = N(m_hWnd);
  HWND__* c = pWndCtl ? N(pWndCtl->m_hWnd) : nullptr;
  if (!n || !c) return nullptr;
  auto& kids = n->children;
  auto it = std::find(kids.begin(), kids.end(), c);
  if (it == kids.end()) return nullptr;
  // The group: from the control with WS_GROUP at or before c to the one before the next WS_GROUP.
  auto first = it;
  while (first != kids.begin() && !((*first)->style & WS_GROUP)) --first;
  // With WS_GROUP on children 2 and 5 and c at 3, first goes back to 2 and last stops at 5, so the
  // group is 2, 3 and 4. Without an earlier WS_GROUP the group starts at the first child.
  auto last = it + 1;
  while (last != kids.end() && !((*last)->style & WS_GROUP)) ++last;
  std::vector<HWND__*> group(first, last);
  int pos = (int)(std::find(group.begin(), group.end(), c) - group.begin());
  int count = (int)group.size();
  // Wraps inside the group and leaves out the starting control, which is returned below when no
  // other one is shown.
  for (int step = 1; step < count; ++step) {
    int i = ((pos + (bPrevious ? -step : step)) % count + count) % count;
    if (group[i]->widget && !group[i]->widget->isHidden()) return FromHandle(H(group[i]));
  }
  return pWndCtl;
}

CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::GetDesktopWindow() { return nullptr; }
BOOL CWnd::IsChild(const CWnd* pWnd) const {
  HWND__* n = pWnd ? N(pWnd->m_hWnd) : nullptr;
  // Starts at the parent, so a window is not its own child, and matches at any depth.
  for (n = n ? n->parent : nullptr; n; n = n->parent)
    if (H(n) == m_hWnd) return TRUE;
  return FALSE;
}

DWORD CWnd::GetStyle() const {
  HWND__* n = N(m_hWnd);
  if (!n) return 0;
  // The stored bits for visible and disabled may be out of date, since Qt can change both; they
  // are removed and rebuilt from the widget.
  DWORD s = n->style & ~(WS_VISIBLE | WS_DISABLED);
  if (n->widget) {
    // A child that is not hidden keeps WS_VISIBLE even under a hidden parent. IsWindowVisible, in
    // contrast, needs the ancestors to be visible too.
    if (n->widget->isWindow() ? n->widget->isVisible() : !n->widget->isHidden()) s |= WS_VISIBLE;
    if (n->widget->testAttribute(Qt::WA_ForceDisabled)) s |= WS_DISABLED;
    if (n->widget->isMaximized()) s |= WS_MAXIMIZE;
    if (n->widget->isMinimized()) s |= WS_MINIMIZE;
  }
  return s;
}
DWORD CWnd::GetExStyle() const {
  HWND__* n = N(m_hWnd);
  return n ? n->exStyle : 0;
}
void applyStyle_(HWND__* n, DWORD oldStyle);  // controls.cpp
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
  HWND__* n = N(m_hWnd);
  if (!n) return FALSE;
  DWORD old = n->style;
  // Removal comes first, so a bit in both masks ends up set: style 5 with remove 1 and add 2
  // becomes 6.
  n->style = (n->style & ~dwRemove) | dwAdd;
  if (n->style == old) return FALSE;
  // These two bits are also widget state, so changing them has to go through the methods that show
  // or enable the widget. FALSE above means that nothing changed, not only a missing window.
  if ((dwRemove | dwAdd) & WS_VISIBLE) ShowWindow((n->style & WS_VISIBLE) ? SW_SHOW : SW_HIDE);
  if ((dwRemove | dwAdd) & WS_DISABLED) EnableWindow(!(n->style & WS_DISABLED));
  applyStyle_(n, old);
  return TRUE;
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT) {
  HWND__* n = N(m_hWnd);
  if (!n) return FALSE;
  DWORD old = n->exStyle;
  n->exStyle = (n->exStyle & ~dwRemove) | dwAdd;
  return n->exStyle != old;
}

// ---- state
void CWnd::SetWindowText(LPCTSTR lpszString) {
  HWND__* n = N(m_hWnd);
  if (n) setText(n, CString(lpszString));
}
// Copies at most nMaxCount - 1 characters and adds the final zero. "Hello" into a buffer of 4
// gives "Hel" and returns 3. A null or empty buffer is not touched.
int CWnd::GetWindowText(LPTSTR buf, int nMaxCount) const {
  if (!buf || nMaxCount <= 0) return 0;
  CString s;
  GetWindowText(s);
  int len = std::min(s.GetLength(), nMaxCount - 1);
  memcpy(buf, (LPCTSTR)s, (size_t)len);
  buf[len] = 0;
  return len;
}
void CWnd::GetWindowText(CString& rString) const {
  HWND__* n = N(m_hWnd);
  rString = n ? getText(n) : CString();
}
int CWnd::GetWindowTextLength() const {
  CString s;
  GetWindowText(s);
  return s.GetLength();
}

// Returns whether the window was disabled before, not whether the call worked. The test is on the
// widget's own flag, so a disabled parent does not count.
BOOL CWnd::EnableWindow(BOOL bEnable) {
  HWND__* n = N(m_hWnd);
  if (!n || !n->widget) return FALSE;
  BOOL wasDisabled = n->widget->testAttribute(Qt::WA_ForceDisabled);
  if (!bEnable && n->widget->hasFocus()) {
    // Win32 moves nothing; Qt would move the focus to the next widget by itself.
  }
  n->widget->setEnabled(bEnable != FALSE);
  return wasDisabled;
}
BOOL CWnd::IsWindowEnabled() const {
  HWND__* n = N(m_hWnd);
  return n && n->widget && !n->widget->testAttribute(Qt::WA_ForceDisabled);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
  HWND__* n = N(m_hWnd);
  if (!n || !n->widget) return FALSE;
  QWidget* w = n->widget;
  // Returned as the earlier state, with the same test as GetStyle. It must be read before the
  // switch changes it.
  BOOL was = w->isWindow() ? w->isVisible() : !w->isHidden();
  switch (nCmdShow) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: w->showMinimized(); break;
    case SW_RESTORE:
    // A child is not a window for Qt, so it is simply shown; a top-level window also leaves its
    // minimised or maximised state.
    case SW_SHOWNORMAL: w->isWindow() ? w->showNormal() : w->show(); break;
    default: w->show(); break;
  }
  return was;
}
BOOL CWnd::IsWindowVisible() const {
  HWND__* n = N(m_hWnd);
  return n && n->widget && n->widget->isVisible();
}
BOOL CWnd::IsIconic() const {
  HWND__* n = N(m_hWnd);
  return n && n->widget && n->widget->isMinimized();
}
BOOL CWnd::IsZoomed() const {
  HWND__* n = N(m_hWnd);
  return n && n->widget && n->widget->isMaximized();
}

// Returns the window that had the focus before, even when this one cannot take it.
CWnd* CWnd::SetFocus() {
  CWnd* old = GetFocus();
  HWND__* n = N(m_hWnd);
  if (!n || !n->widget) return old;
  // A composite control names the inner widget that takes the input; without one the window's own
  // widget gets the focus.
  QWidget* w = n->focusTarget ? n->focusTarget : n->widget.data();
  if (QWidget* win = w->window()) {
    // Keyboard focus needs an active window. activateWindow is just a request to the window
    // system, so Qt's own notion is set as well and setFocus works at once. A window that is not
    // shown is left inactive.
    if (win->isVisible() && QApplication::activeWindow() != win) {
      win->activateWindow();
      QApplication::setActiveWindow(win);
    }
  }
  w->setFocus(Qt::OtherFocusReason);
  return old;
}
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

void CWnd::SetFont(CFont* pFont, BOOL) {
  HWND__* n = N(m_hWnd);
  if (!n || !n->widget) return;
  // The pointer is stored without ownership and given back by GetFont, so the font object must
  // stay alive while it is set.
  n->font = pFont;
  QFont f;
  // When the font cannot be resolved, the widget keeps the one it has.
  if (fontResolver && fontResolver(pFont, &f)) n->widget->setFont(f);
}
CFont* CWnd::GetFont() const {
  HWND__* n = N(m_hWnd);
  return n ? n->font : nullptr;
}

// Keeps two handles, big at index 1 and small at index 0, and returns the one replaced. Either
// size becomes the title bar icon, so the last one set is shown. A null handle is recorded but
// leaves the shown icon in place.
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  HWND__* n = N(m_hWnd);
  if (!n) return nullptr;
  HICON old = n->icons[bBigIcon ? 1 : 0];
  n->icons[bBigIcon ? 1 : 0] = hIcon;
  if (n->widget && n->widget->isWindow() && hIcon) {
    if (QIcon* ic = iconOf(hIcon)) n->widget->setWindowIcon(*ic);
  }
  return old;
}
HICON CWnd::GetIcon(BOOL bBigIcon) const {
  HWND__* n = N(m_hWnd);
  return n ? n->icons[bBigIcon ? 1 : 0] : nullptr;
}

CMenu* CWnd::GetMenu() const {
  const CFrameWnd* f = dynamic_cast<const CFrameWnd*>(this);
  // The menu is a member of the frame object; it belongs to the frame and the caller must not
  // delete it.
  return f ? const_cast<CMenu*>(&f->m_menu_) : nullptr;
}
BOOL CWnd::SetMenu(CMenu*) { return FALSE; }
void CWnd::DrawMenuBar() {}
BOOL CWnd::SetForegroundWindow() {
  QWidget* w = widgetOf(this);
  if (!w) return FALSE;
  // Works on the top-level window that holds this one, because a child cannot be activated by
  // itself.
  w->window()->raise();
  w->window()->activateWindow();
  return TRUE;
}
CWnd* CWnd::SetActiveWindow() {
  // Taken first, since the call below changes the active window.
  CWnd* old = GetActiveWindow();
  SetForegroundWindow();
  return old;
}
void CWnd::BringWindowToTop() {
  if (QWidget* w = widgetOf(this)) w->raise();
}

// ---- geometry
static QRect screenRect(QWidget* w) {
  // For a top-level window the rectangle includes the window manager's frame; a child has no such
  // frame and its own area is mapped to the screen.
  if (w->isWindow()) return w->frameGeometry();
  return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}
void CWnd::GetWindowRect(LPRECT r) const {
  QWidget* w = widgetOf(this);
  if (!w || !r) return;
  // The right and bottom edges are computed from the size because a Windows rectangle excludes
  // them, while QRect::right() is the last pixel inside. Without a widget the caller's rectangle
  // is left as it was.
  QRect g = screenRect(w);
  *r = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}
void CWnd::GetClientRect(LPRECT r) const {
  QWidget* w = widgetOf(this);
  if (!w || !r) return;
  *r = CRect(0, 0, w->width(), w->height());
}
void CWnd::ScreenToClient(LPPOINT p) const {
  QWidget* w = widgetOf(this);
  if (!w || !p) return;
  QPoint q = w->mapFromGlobal(QPoint(p->x, p->y));
  p->x = q.x();
  p->y = q.y();
}
void CWnd::ScreenToClient(LPRECT r) const {
  // Converts the two corners as points, which relies on left, top and right, bottom lying next to
  // each other in the structure.
  ScreenToClient(reinterpret_cast<LPPOINT>(&r->left));
  ScreenToClient(reinterpret_cast<LPPOINT>(&r->right));
}
void CWnd::ClientToScreen(LPPOINT p) const {
  QWidget* w = widgetOf(this);
  if (!w || !p) return;
  QPoint q = w->mapToGlobal(QPoint(p->x, p->y));
  p->x = q.x();
  p->y = q.y();
}
void CWnd::ClientToScreen(LPRECT r) const {
  ClientToScreen(reinterpret_cast<LPPOINT>(&r->left));
  ClientToScreen(reinterpret_cast<LPPOINT>(&r->right));
}

// Shared by MoveWindow and SetWindowPos; move and size say which half of the values applies.
static void placeWidget(QWidget* w, int x, int y, int cx, int cy, bool move, bool size) {
  if (w->isWindow()) {
    QRect frame = w->frameGeometry();
    QRect client = w->geometry();
    // Callers give the outer size, but resize() sets the client area. With a frame of 816 by 639
    // around 800 by 600, a width of 816 becomes 800. Sizes below the frame end at 0.
    int dw = frame.width() - client.width();
    int dh = frame.height() - client.height();
    if (size) w->resize(std::max(0, cx - dw), std::max(0, cy - dh));
    if (move) w->move(x, y);
  } else {
    // Child positions are in the parent's client coordinates, whatever widget holds the child.
    HWND__* n = nativeOf(w);
    // For a child held by a frame's client widget the point is given relative to the frame. If
    // that widget starts at y 25, a y of 30 becomes 5.
    QPoint p(x, y);
    if (n && n->parent && n->parent->widget && w->parentWidget() != n->parent->widget)
      p = w->parentWidget()->mapFrom(n->parent->widget, p);
    if (size) w->resize(std::max(0, cx), std::max(0, cy));
    if (move) w->move(p);
  }
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  QWidget* w = widgetOf(this);
  if (!w) return;
  placeWidget(w, x, y, nWidth, nHeight, true, true);
  if (bRepaint) w->update();
}
void CWnd::MoveWindow(LPCRECT r, BOOL bRepaint) { MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint); }

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  // A null insert-after window is passed as a null handle, so callers that do not want to change
  // the order should set SWP_NOZORDER.
  return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

// Centres over the given window, or else over the parent or owner. If that one is missing, not
// visible or too small, the screen's available area is used.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  QWidget* w = widgetOf(this);
  if (!w) return;
  HWND__* n = N(m_hWnd);
  QWidget* over = pAlternateOwner ? widgetOf(pAlternateOwner) : nullptr;
  if (!over && n) {
    HWND__* o = n->parent ? n->parent : n->owner;
    if (o && o->widget) over = o->widget;
  }
  QRect area;
  QRect screen;
  // The screen that shows the other window is preferred, so on a desktop with several screens the
  // window opens near it.
  QScreen* onScreen = over && over->isVisible() ? over->screen() : QGuiApplication::primaryScreen();
  if (onScreen) screen = onScreen->availableGeometry();
  QRect me = screenRect(w);
  if (over && over->isVisible()) area = screenRect(over);
  // A window larger than its owner is centred on the screen instead.
  const bool onTheScreen = area.isEmpty() || me.width() > area.width() || me.height() > area.height();
  if (onTheScreen) area = screen;
  if (area.isEmpty()) return;
  // An area of 1000 by 800 at 0, 0 has its centre at 499, 399, so a window of 400 by 200 goes to
  // 299, 299.
  QPoint topLeft = area.center() - QPoint(me.width() / 2, me.height() / 2);
  // Centred on the screen it stays on it: its top left corner (with the
  // caption) first, then as much of the rest as fits.
  if (onTheScreen && w->isWindow()) {
    // The upper limit is applied first and the left edge last, so the left edge wins. On a screen
    // 1280 wide, a window of 1500 would go to -220 and is brought back to 0. The + 1 is there
    // because right() is the last pixel inside.
    topLeft.setX(std::max(screen.left(), std::min(topLeft.x(), screen.right() + 1 - me.width())));
    topLeft.setY(std::max(screen.top(), std::min(topLeft.y(), screen.bottom() + 1 - me.height())));
  }
  if (w->isWindow()) {
    w->move(topLeft);
  } else {
    // The point is in screen coordinates, while a child is moved in those of its Qt parent.
    w->move(w->parentWidget()->mapFromGlobal(topLeft));
  }
}

// ---- painting
// A list or a tree draws its rows in its viewport: what the window asks to
// repaint is asked of the viewport too (the rows of a sorted table, a block
// taken off), else the old pixels stay.
void CWnd::Invalidate(BOOL) {
  QWidget* w = widgetOf(this);
  if (!w) return;
  // update() only schedules a repaint, and Qt merges several into one; UpdateWindow paints at
  // once.
  w->update();
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) area->viewport()->update();
}
void CWnd::InvalidateRect(LPCRECT r, BOOL) {
  QWidget* w = widgetOf(this);
  if (!w) return;
  if (!r) {
    Invalidate(TRUE);
    return;
  }
  QRect q(r->left, r->top, r->right - r->left, r->bottom - r->top);
  w->update(q);
  // The viewport has its own origin. If it starts at 1, 1 inside the widget, a rectangle at 10, 10
  // must be asked for at 9, 9.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
    area->viewport()->update(q.translated(-area->viewport()->mapTo(w, QPoint(0, 0))));
}
void CWnd::UpdateWindow() {
  if (QWidget* w = widgetOf(this)) w->repaint();
}
BOOL CWnd::RedrawWindow(LPCRECT r, void*, UINT) {
  InvalidateRect(r, TRUE);
  return TRUE;
}

// ---- timers
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (*lpfnTimer)(HWND, UINT, UINT_PTR, DWORD)) {
  HWND__* n = N(m_hWnd);
  if (!n) return 0;
  // The reference points into the map, and a new id gets an empty slot. Setting a known id again
  // reuses its timer with the new interval and callback.
  QTimer*& t = n->timers[nIDEvent];
  if (!t) t = new QTimer;
  // Drops the earlier connection; otherwise the old and the new callback would both run on each
  // timeout.
  t->disconnect();
  HWND h = m_hWnd;
  QObject::connect(t, &QTimer::timeout, [h, nIDEvent, lpfnTimer]() {
    // The timeout can come after the window has closed, so the record is looked up from the handle
    // again.
    HWND__* nn = N(h);
    if (!nn) return;
    // A callback replaces the WM_TIMER message, so the window's own handler does not run for this
    // timer.
    if (lpfnTimer) lpfnTimer(h, WM_TIMER, nIDEvent, GetTickCount());
    else dispatch(nn, WM_TIMER, nIDEvent, 0, true);
  });
  // With an interval of 0 a Qt timer fires on every pass of the event loop, so 1 ms is the least.
  t->start((int)std::max<UINT>(nElapse, 1));
  // Zero is the failure value, so success with id 0 is reported as 1.
  return nIDEvent ? nIDEvent : 1;
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
  HWND__* n = N(m_hWnd);
  if (!n) return FALSE;
  auto it = n->timers.find(nIDEvent);
  if (it == n->timers.end()) return FALSE;
  // Deleting the timer stops it, and the entry goes too so that no dangling pointer stays in the
  // map.
  delete it->second;
  n->timers.erase(it);
  return TRUE;
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  // A null caption means the application's name, as the title of a message box should not be blank
  // by accident.
  if (!lpszCaption) {
    CString app = AfxGetAppName();
    return ::MessageBox(m_hWnd, lpszText, app, nType);
  }
  return ::MessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

// ---- dialog-item helpers
void CWnd::SetDlgItemText(int nID, LPCTSTR s) {
  if (CWnd* w = GetDlgItem(nID)) w->SetWindowText(s);
}
int CWnd::GetDlgItemText(int nID, LPTSTR s, int nMaxCount) const {
  CWnd* w = GetDlgItem(nID);
  if (!w) {
    // A missing control still gives a terminated empty string, so the caller can read its buffer
    // without checking the result.
    if (s && nMaxCount > 0) s[0] = 0;
    return 0;
  }
  return w->GetWindowText(s, nMaxCount);
}
int CWnd::GetDlgItemText(int nID, CString& r) const {
  CWnd* w = GetDlgItem(nID);
  if (!w) {
    r.Empty();
    return 0;
  }
  w->GetWindowText(r);
  return r.GetLength();
}
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  char buf[32];
  // The same bits give different text: 0xFFFFFFFF is written as "-1" when signed and as
  // "4294967295" when not.
  if (bSigned) snprintf(buf, sizeof buf, "%d", (int)nValue);
  else snprintf(buf, sizeof buf, "%u", nValue);
  SetDlgItemText(nID, buf);
}
// Reads a whole number strictly: spaces around it are trimmed, but other text makes it fail. A
// failure returns 0 like a real zero, so lpTrans tells them apart; it is set to FALSE first and to
// TRUE only once every test has passed.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  CString s;
  if (lpTrans) *lpTrans = FALSE;
  if (!GetDlgItem(nID)) return 0;
  GetDlgItemText(nID, s);
  s.Trim();
  const char* p = s;
  bool neg = false;
  // A minus sign is accepted for signed reading alone; otherwise the digit test below rejects it.
  if (bSigned && *p == '-') {
    neg = true;
    ++p;
  }
  if (*p < '0' || *p > '9') return 0;
  unsigned long long v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (unsigned)(*p - '0');
    // Tested after each digit, so v stays far below the 64-bit limit however long the text is.
    if (v > 0xFFFFFFFFull) return 0;
  }
  // Something follows the digits, as in "12a", so the text is not a number.
  if (*p) return 0;
  // The negative range reaches one further: "-2147483648" passes, while "2147483648" fails when
  // read as signed.
  if (bSigned && v > (neg ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
  if (lpTrans) *lpTrans = TRUE;
  // A negative value is returned in two's complement, so "-5" gives 0xFFFFFFFB and the caller
  // casts it back to int.
  return neg ? (UINT)(-(long long)v) : (UINT)v;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
  if (HWND__* n = N(::GetDlgItem(m_hWnd, nIDButton))) setCheck_(n, (int)nCheck);
}
UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
  HWND__* n = N(::GetDlgItem(m_hWnd, nIDButton));
  return n ? (UINT)getCheck_(n) : 0;
}
void CWnd::CheckRadioButton(int first, int last, int check) {
  // Covers the ids from first to last inclusive and passes over gaps. With 100, 102 and 101, the
  // middle button is checked and the other two are cleared.
  for (int id = first; id <= last; ++id)
    if (GetDlgItem(id)) CheckDlgButton(id, id == check ? BST_CHECKED : BST_UNCHECKED);
}
int CWnd::GetCheckedRadioButton(int first, int last) {
  // Returns the lowest id whose state is not 0. A result of 0 means that none is checked.
  for (int id = first; id <= last; ++id)
    if (GetDlgItem(id) && IsDlgButtonChecked(id)) return id;
  return 0;
}

// Runs DoDataExchange in the direction given by the flag. A CUserException thrown from it ends the
// exchange and becomes FALSE; fields handled before that keep their new values. Other exceptions
// pass through to the caller.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}
void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) {
  if (CWinApp* app = AfxGetApp()) app->WinHelp(dwData, nCmd);
}

// Idle update of the controls that have update handlers (ON_UPDATE_COMMAND_UI with a control id).
namespace {
// Applies an update handler's calls directly to the control in m_pOther, where a menu entry would
// otherwise be the target.
class CControlCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn) override {
    // Records that the handler has decided about the enabled state itself.
    m_bEnableChanged = TRUE;
    if (m_pOther) m_pOther->EnableWindow(bOn);
  }
  void SetCheck(int nCheck) override {
    if (m_pOther) setCheck_(N(m_pOther->m_hWnd), nCheck);
  }
  void SetText(LPCTSTR t) override {
    if (m_pOther) m_pOther->SetWindowText(t);
  }
};
}  // namespace

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  HWND__* n = N(m_hWnd);
  if (!n) return;
  // Update handlers may create or close controls, so a copy of the list is walked and each record
  // is checked before use.
  std::vector<HWND__*> kids = n->children;
  for (HWND__* c : kids) {
    // Skips controls that no handler can be bound to: those without an id, and the static ones,
    // whose low word is 0xFFFF whether the id was stored as 16 or 32 bits.
    if (!isAlive(c) || c->id == 0 || c->id == (UINT)IDC_STATIC || (c->id & 0xFFFF) == 0xFFFF) continue;
    CControlCmdUI ui;
    ui.m_nID = c->id;
    ui.m_pOther = FromHandle(H(c));
    // Only controls with an update handler are touched: the others keep their state.
    if (pTarget->OnCmdMsg(c->id, (int)CN_UPDATE_COMMAND_UI, nullptr, nullptr)) ui.DoUpdate(pTarget, FALSE);
    (void)bDisableIfNoHndler;
  }
}

// ---- Win32 free functions
BOOL IsWindow(HWND h) { return N(h) != nullptr; }
BOOL IsWindowVisible(HWND h) {
  // The lookup may create a wrapper, as these forwarding functions accept windows without an
  // object. A handle without a record gives FALSE.
  CWnd* w = CWnd::FromHandle(h);
  return w ? w->IsWindowVisible() : FALSE;
}
BOOL IsWindowEnabled(HWND h) {
  CWnd* w = CWnd::FromHandle(h);
  return w ? w->IsWindowEnabled() : FALSE;
}
BOOL EnableWindow(HWND h, BOOL b) {
  CWnd* w = CWnd::FromHandle(h);
  return w ? w->EnableWindow(b) : FALSE;
}
BOOL ShowWindow(HWND h, int n) {
  CWnd* w = CWnd::FromHandle(h);
  return w ? w->ShowWindow(n) : FALSE;
}
BOOL DestroyWindow(HWND h) {
  CWnd* w = CWnd::FromHandle(h);
  return w ? w->DestroyWindow() : FALSE;
}
HWND GetParent(HWND h) {
  HWND__* n = N(h);
  if (!n) return nullptr;
  // Falls back to the owner, so a top-level dialog reports the window that opened it.
  return n->parent ? H(n->parent) : (n->owner ? H(n->owner) : nullptr);
}
HWND GetDlgItem(HWND hDlg, int nID) {
  HWND__* n = N(hDlg);
  if (!n) return nullptr;
  // Searches direct children only and returns the first match. An nID of -1 finds the first static
  // control even when its id was stored as 0xFFFF.
  for (HWND__* c : n->children)
    if ((int)c->id == nID || (nID == -1 && (c->id & 0xFFFF) == 0xFFFF)) return H(c);
  return nullptr;
}
HWND SetFocus(HWND h) {
  HWND old = GetFocus();
  if (CWnd* w = CWnd::FromHandle(h)) w->SetFocus();
  return old;
}
HWND GetFocus() {
  // The focused Qt widget may be an inner part of a control, so nativeOf gives the window that it
  // counts as.
  QWidget* f = QApplication::focusWidget();
  return f ? H(nativeOf(f)) : nullptr;
}
HWND GetDesktopWindow() { return nullptr; }
HWND GetActiveWindow() {
  // Qt knows the active window of this application alone, so the result is null while another
  // program is in front.
  QWidget* a = QApplication::activeWindow();
  return a ? H(nativeOf(a)) : nullptr;
}
HWND GetForegroundWindow() { return GetActiveWindow(); }
BOOL SetForegroundWindow(HWND h) {
  CWnd* w = CWnd::FromHandle(h);
  return w ? w->SetForegroundWindow() : FALSE;
}

// Works in a fixed order: stacking, then geometry, then showing or hiding, then activation. The
// flags switch off single parts, and the values of a part that is switched off are ignored.
BOOL SetWindowPos(HWND hWnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  HWND__* n = N(hWnd);
  if (!n || !n->widget) return FALSE;
  QWidget* w = n->widget;
  if (!(flags & SWP_NOZORDER)) {
    if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
      bool top = after == HWND_TOPMOST;
      if (w->isWindow()) {
        // Changing a window flag makes Qt hide the window, so its visibility is remembered and
        // restored; a hidden window stays hidden.
        bool visible = w->isVisible();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, top);
        if (visible) w->show();
      }
      // Kept in step with the Qt flag, as GetExStyle reports it and the HWND_BOTTOM case relies on
      // it.
      if (top) n->exStyle |= WS_EX_TOPMOST; else n->exStyle &= ~(DWORD)WS_EX_TOPMOST;
      if (top) w->raise();
    } else if (after == HWND_BOTTOM) {
      // A window that stays on top cannot go to the bottom, so the topmost state is removed before
      // it is lowered.
      if (w->isWindow() && (n->exStyle & WS_EX_TOPMOST)) {
        bool visible = w->isVisible();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        n->exStyle &= ~(DWORD)WS_EX_TOPMOST;
        if (visible) w->show();
      }
      w->lower();
      n->zBottom_ = true;
    } else if (after == HWND_TOP) {
      w->raise();
      n->zBottom_ = false;
    } else if (HWND__* a = N(after)) {
      // Places the window directly below the given one. Qt's stackUnder works between widgets with
      // the same parent.
      if (a->widget) w->stackUnder(a->widget);
    }
    // A request for another place in the order ends the bottom state that the HWND_BOTTOM case
    // recorded.
    if (after != HWND_BOTTOM) n->zBottom_ = false;
  }
  placeWidget(w, x, y, cx, cy, !(flags & SWP_NOMOVE), !(flags & SWP_NOSIZE));
  if (flags & SWP_SHOWWINDOW) w->show();
  if (flags & SWP_HIDEWINDOW) w->hide();
  // Only a top-level window that is visible by now is activated, so this must follow the show and
  // hide above. One sent to the bottom is left out, since activating could raise it again.
  if (!(flags & SWP_NOACTIVATE) && w->isWindow() && w->isVisible() && after != HWND_BOTTOM) w->activateWindow();
  return TRUE;
}
BOOL GetWindowRect(HWND h, LPRECT r) {
  CWnd* w = CWnd::FromHandle(h);
  if (!w) return FALSE;
  w->GetWindowRect(r);
  return TRUE;
}
BOOL GetClientRect(HWND h, LPRECT r) {
  CWnd* w = CWnd::FromHandle(h);
  if (!w) return FALSE;
  w->GetClientRect(r);
  return TRUE;
}
BOOL IsIconic(HWND h) {
  CWnd* w = CWnd::FromHandle(h);
  return w ? w->IsIconic() : FALSE;
}
BOOL IsZoomed(HWND h) {
  CWnd* w = CWnd::FromHandle(h);
  return w ? w->IsZoomed() : FALSE;
}
// Goes straight to dispatch and so creates no wrapper for the window.
LRESULT SendMessage(HWND h, UINT m, WPARAM wp, LPARAM lp) { return dispatch(N(h), m, wp, lp, false); }
BOOL PostMessage(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  CWnd* w = CWnd::FromHandle(h);
  return w ? w->PostMessage(m, wp, lp) : FALSE;
}
int SetWindowText(HWND h, LPCTSTR t) {
  CWnd* w = CWnd::FromHandle(h);
  if (!w) return FALSE;
  w->SetWindowText(t);
  return TRUE;
}
int GetWindowText(HWND h, LPTSTR b, int n) {
  CWnd* w = CWnd::FromHandle(h);
  return w ? w->GetWindowText(b, n) : 0;
}
BOOL InvalidateRect(HWND h, LPCRECT r, BOOL e) {
  CWnd* w = CWnd::FromHandle(h);
  if (!w) return FALSE;
  w->InvalidateRect(r, e);
  return TRUE;
}
BOOL UpdateWindow(HWND h) {
  CWnd* w = CWnd::FromHandle(h);
  if (!w) return FALSE;
  w->UpdateWindow();
  return TRUE;
}
void PostQuitMessage(int code) {
  // Exit is asked for from the event loop, so the present handler finishes first. Without an
  // application object there is no loop to end.
  if (qApp) QTimer::singleShot(0, [code]() { QCoreApplication::exit(code); });
}
void AfxPumpMessages() {
  // Handles the events that are waiting, for at most about 50 ms, so a long task can keep the
  // windows responsive. Handlers run inside this call and may close windows that the caller is
  // using.
  if (qApp) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}
int GetSystemMetrics(int nIndex) {
  // Null when there is no screen; the sizes then fall back to 1024 by 768.
  QScreen* s = QGuiApplication::primaryScreen();
  switch (nIndex) {
    case SM_CXSCREEN: return s ? s->geometry().width() : 1024;
    case SM_CYSCREEN: return s ? s->geometry().height() : 768;
    case SM_CXVSCROLL:
      // Styles belong to QApplication, so its presence is tested before asking for the width of a
      // scroll bar.
      return qobject_cast<QApplication*>(QCoreApplication::instance())
                 ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                 : 16;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    // An index not listed above gives 0, so a caller has to be ready for that value.
    default: return 0;
  }
}
HCURSOR SetCursor(HCURSOR) { return nullptr; }
HCURSOR LoadCursor(HINSTANCE, LPCTSTR) { return nullptr; }
