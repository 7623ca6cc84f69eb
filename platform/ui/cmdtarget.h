// Message maps and command targets.
//
// A class that handles messages declares DECLARE_MESSAGE_MAP() and lists its
// handlers between BEGIN_MESSAGE_MAP(Class, Base) and END_MESSAGE_MAP() in its
// source file, as MFC code does. Each entry binds a message (and for commands
// and notifications a code and control id) to a member function; the macros
// check the handler's signature at compile time. A message that a class's map
// does not name is looked up in the base class's map.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/collections.h"
#include "platform/base/msgbox.h"
#include "platform/base/types.h"
#include "platform/ui/cmdids.h"
#include "platform/ui/geometry.h"
#include "platform/ui/winmsg.h"

#define afx_msg

class CCmdTarget;
class CCmdUI;
class CWnd;
class CScrollBar;
class CDC;

// ---- run-time classes (RUNTIME_CLASS, DECLARE_DYNCREATE)
struct CRuntimeClass {
  const char* m_lpszClassName;
  CObject* (*m_pfnCreateObject)();
  const CRuntimeClass* m_pBaseClass;
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)
#define DECLARE_DYNAMIC(class_name)            \
 public:                                       \
  static const CRuntimeClass class##class_name; \
  const CRuntimeClass* GetRuntimeClass() const override;
#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();
#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)
#define IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, pfnNew)                          \
  const CRuntimeClass class_name::class##class_name = {#class_name, pfnNew,                  \
                                                       RUNTIME_CLASS(base_class_name)};       \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }
#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, nullptr)
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)              \
  CObject* class_name::CreateObject() { return new class_name; }      \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, class_name::CreateObject)
#define IMPLEMENT_SERIAL(class_name, base_class_name, schema) \
  IMPLEMENT_DYNCREATE(class_name, base_class_name)

// ---- message map tables
// What a handler thunk receives: the message as it arrived and where its result goes.
struct AFX_MSGCALL {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT* pResult;
  void* pExtra;  // CCmdUI* for update handlers, NMHDR* for notifications
};
typedef void (*AFX_PMSG)(CCmdTarget* target, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // WM_COMMAND, WM_NOTIFY, another WM_, or 0 at the end
  UINT nCode;     // notification code, CN_COMMAND or CN_UPDATE_COMMAND_UI
  UINT nID;       // first control or command id
  UINT nLastID;   // last id of a range
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_NOTIFY_ 0x4E  // internal: WM_NOTIFY entries routed through OnCmdMsg

#define DECLARE_MESSAGE_MAP()                    \
 protected:                                      \
  static const AFX_MSGMAP* GetThisMessageMap();  \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                     \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                               \
  {0, 0, 0, 0, nullptr}};                                                               \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                   \
  }

#define AFX_THIS_(t) static_cast<ThisClass*>(t)

// Commands (menus, toolbar, accelerators, buttons) and their update handlers.
#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), [](CCmdTarget* t, AFX_MSGCALL&) { AFX_THIS_(t)->memberFxn(); }},
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                      \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), [](CCmdTarget* t, AFX_MSGCALL& c) { \
     AFX_THIS_(t)->memberFxn((UINT)LOWORD(c.wParam));                                \
   }},
// BOOL handlers of a command (the result is not looked at: the command stops here).
#define ON_COMMAND_EX(id, memberFxn)                                                       \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), [](CCmdTarget* t, AFX_MSGCALL& c) {     \
     *c.pResult = AFX_THIS_(t)->memberFxn((UINT)LOWORD(c.wParam));                         \
   }},
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                         \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), [](CCmdTarget* t, AFX_MSGCALL& c) { \
     *c.pResult = AFX_THIS_(t)->memberFxn((UINT)LOWORD(c.wParam));                         \
   }},
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                       \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), [](CCmdTarget* t, AFX_MSGCALL& c) { \
     AFX_THIS_(t)->memberFxn(static_cast<CCmdUI*>(c.pExtra));                     \
   }},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                             \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), [](CCmdTarget* t, AFX_MSGCALL& c) { \
     AFX_THIS_(t)->memberFxn(static_cast<CCmdUI*>(c.pExtra));                         \
   }},
// Control notifications sent as WM_COMMAND.
#define ON_CONTROL(code, id, memberFxn) \
  {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), [](CCmdTarget* t, AFX_MSGCALL&) { AFX_THIS_(t)->memberFxn(); }},
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                    \
  {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(idLast), [](CCmdTarget* t, AFX_MSGCALL& c) { \
     AFX_THIS_(t)->memberFxn((UINT)LOWORD(c.wParam));                                    \
   }},
#define ON_BN_CLICKED(id, f) ON_CONTROL(BN_CLICKED, id, f)
#define ON_BN_DOUBLECLICKED(id, f) ON_CONTROL(BN_DOUBLECLICKED, id, f)
#define ON_BN_SETFOCUS(id, f) ON_CONTROL(BN_SETFOCUS, id, f)
#define ON_BN_KILLFOCUS(id, f) ON_CONTROL(BN_KILLFOCUS, id, f)
#define ON_EN_CHANGE(id, f) ON_CONTROL(EN_CHANGE, id, f)
#define ON_EN_UPDATE(id, f) ON_CONTROL(EN_UPDATE, id, f)
#define ON_EN_SETFOCUS(id, f) ON_CONTROL(EN_SETFOCUS, id, f)
#define ON_EN_KILLFOCUS(id, f) ON_CONTROL(EN_KILLFOCUS, id, f)
#define ON_EN_MAXTEXT(id, f) ON_CONTROL(EN_MAXTEXT, id, f)
#define ON_CBN_SELCHANGE(id, f) ON_CONTROL(CBN_SELCHANGE, id, f)
#define ON_CBN_DBLCLK(id, f) ON_CONTROL(CBN_DBLCLK, id, f)
#define ON_CBN_SETFOCUS(id, f) ON_CONTROL(CBN_SETFOCUS, id, f)
#define ON_CBN_KILLFOCUS(id, f) ON_CONTROL(CBN_KILLFOCUS, id, f)
#define ON_CBN_EDITCHANGE(id, f) ON_CONTROL(CBN_EDITCHANGE, id, f)
#define ON_CBN_EDITUPDATE(id, f) ON_CONTROL(CBN_EDITUPDATE, id, f)
#define ON_CBN_DROPDOWN(id, f) ON_CONTROL(CBN_DROPDOWN, id, f)
#define ON_CBN_CLOSEUP(id, f) ON_CONTROL(CBN_CLOSEUP, id, f)
#define ON_CBN_SELENDOK(id, f) ON_CONTROL(CBN_SELENDOK, id, f)
#define ON_CBN_SELENDCANCEL(id, f) ON_CONTROL(CBN_SELENDCANCEL, id, f)
#define ON_LBN_SELCHANGE(id, f) ON_CONTROL(LBN_SELCHANGE, id, f)
#define ON_LBN_DBLCLK(id, f) ON_CONTROL(LBN_DBLCLK, id, f)
#define ON_LBN_SETFOCUS(id, f) ON_CONTROL(LBN_SETFOCUS, id, f)
#define ON_LBN_KILLFOCUS(id, f) ON_CONTROL(LBN_KILLFOCUS, id, f)
#define ON_STN_CLICKED(id, f) ON_CONTROL(STN_CLICKED, id, f)
#define ON_STN_DBLCLK(id, f) ON_CONTROL(STN_DBLCLK, id, f)

// Notifications sent as WM_NOTIFY: handler(NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, memberFxn)                                                    \
  {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), [](CCmdTarget* t, AFX_MSGCALL& c) {   \
     AFX_THIS_(t)->memberFxn(static_cast<NMHDR*>(c.pExtra), c.pResult);                   \
   }},
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                       \
  {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(idLast), [](CCmdTarget* t, AFX_MSGCALL& c) { \
     NMHDR* h = static_cast<NMHDR*>(c.pExtra);                                             \
     AFX_THIS_(t)->memberFxn((UINT)h->idFrom, h, c.pResult);                               \
   }},

// Any message by number: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                        \
  {(UINT)(message), 0, 0, 0, [](CCmdTarget* t, AFX_MSGCALL& c) {              \
     *c.pResult = AFX_THIS_(t)->memberFxn(c.wParam, c.lParam);                \
   }},

#define AFX_WM_(msg, body) {(UINT)(msg), 0, 0, 0, [](CCmdTarget* t, AFX_MSGCALL& c) { (void)c; body; }},
#define ON_WM_CREATE() \
  AFX_WM_(WM_CREATE, *c.pResult = AFX_THIS_(t)->OnCreate(reinterpret_cast<LPCREATESTRUCT>(c.lParam)))
#define ON_WM_DESTROY() AFX_WM_(WM_DESTROY, AFX_THIS_(t)->OnDestroy())
#define ON_WM_CLOSE() AFX_WM_(WM_CLOSE, AFX_THIS_(t)->OnClose())
#define ON_WM_PAINT() AFX_WM_(WM_PAINT, AFX_THIS_(t)->OnPaint())
#define ON_WM_ERASEBKGND() \
  AFX_WM_(WM_ERASEBKGND, *c.pResult = AFX_THIS_(t)->OnEraseBkgnd(reinterpret_cast<CDC*>(c.wParam)))
#define ON_WM_SIZE() \
  AFX_WM_(WM_SIZE, AFX_THIS_(t)->OnSize((UINT)c.wParam, (short)LOWORD(c.lParam), (short)HIWORD(c.lParam)))
#define ON_WM_MOVE() AFX_WM_(WM_MOVE, AFX_THIS_(t)->OnMove((short)LOWORD(c.lParam), (short)HIWORD(c.lParam)))
#define ON_WM_TIMER() AFX_WM_(WM_TIMER, AFX_THIS_(t)->OnTimer((UINT_PTR)c.wParam))
#define ON_WM_SHOWWINDOW() AFX_WM_(WM_SHOWWINDOW, AFX_THIS_(t)->OnShowWindow((BOOL)c.wParam, (UINT)c.lParam))
#define ON_WM_GETMINMAXINFO() \
  AFX_WM_(WM_GETMINMAXINFO, AFX_THIS_(t)->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(c.lParam)))
#define ON_WM_SETFOCUS() AFX_WM_(WM_SETFOCUS, AFX_THIS_(t)->OnSetFocus(CWnd::FromHandle((HWND)c.wParam)))
#define ON_WM_KILLFOCUS() AFX_WM_(WM_KILLFOCUS, AFX_THIS_(t)->OnKillFocus(CWnd::FromHandle((HWND)c.wParam)))
#define AFX_KEYARGS_ (UINT) c.wParam, (UINT)LOWORD(c.lParam), (UINT)HIWORD(c.lParam)
#define ON_WM_KEYDOWN() AFX_WM_(WM_KEYDOWN, AFX_THIS_(t)->OnKeyDown(AFX_KEYARGS_))
#define ON_WM_KEYUP() AFX_WM_(WM_KEYUP, AFX_THIS_(t)->OnKeyUp(AFX_KEYARGS_))
#define ON_WM_CHAR() AFX_WM_(WM_CHAR, AFX_THIS_(t)->OnChar(AFX_KEYARGS_))
#define ON_WM_SYSKEYDOWN() AFX_WM_(WM_SYSKEYDOWN, AFX_THIS_(t)->OnSysKeyDown(AFX_KEYARGS_))
#define AFX_MOUSEARGS_ (UINT) c.wParam, CPoint(c.lParam)
#define ON_WM_MOUSEMOVE() AFX_WM_(WM_MOUSEMOVE, AFX_THIS_(t)->OnMouseMove(AFX_MOUSEARGS_))
#define ON_WM_LBUTTONDOWN() AFX_WM_(WM_LBUTTONDOWN, AFX_THIS_(t)->OnLButtonDown(AFX_MOUSEARGS_))
#define ON_WM_LBUTTONUP() AFX_WM_(WM_LBUTTONUP, AFX_THIS_(t)->OnLButtonUp(AFX_MOUSEARGS_))
#define ON_WM_LBUTTONDBLCLK() AFX_WM_(WM_LBUTTONDBLCLK, AFX_THIS_(t)->OnLButtonDblClk(AFX_MOUSEARGS_))
#define ON_WM_RBUTTONDOWN() AFX_WM_(WM_RBUTTONDOWN, AFX_THIS_(t)->OnRButtonDown(AFX_MOUSEARGS_))
#define ON_WM_RBUTTONUP() AFX_WM_(WM_RBUTTONUP, AFX_THIS_(t)->OnRButtonUp(AFX_MOUSEARGS_))
#define ON_WM_RBUTTONDBLCLK() AFX_WM_(WM_RBUTTONDBLCLK, AFX_THIS_(t)->OnRButtonDblClk(AFX_MOUSEARGS_))
#define ON_WM_HSCROLL()                                                                      \
  AFX_WM_(WM_HSCROLL, AFX_THIS_(t)->OnHScroll((UINT)LOWORD(c.wParam), (UINT)(short)HIWORD(c.wParam), \
                                               reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)c.lParam))))
#define ON_WM_VSCROLL()                                                                      \
  AFX_WM_(WM_VSCROLL, AFX_THIS_(t)->OnVScroll((UINT)LOWORD(c.wParam), (UINT)(short)HIWORD(c.wParam), \
                                               reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)c.lParam))))
#define ON_WM_CONTEXTMENU() \
  AFX_WM_(WM_CONTEXTMENU, AFX_THIS_(t)->OnContextMenu(CWnd::FromHandle((HWND)c.wParam), CPoint(c.lParam)))

// ---- command targets
class CCmdTarget : public CObject {
 public:
  static const CRuntimeClass classCCmdTarget;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* cls) const;

  // Looks up a WM_COMMAND entry (nCode CN_COMMAND, a control notification or
  // CN_UPDATE_COMMAND_UI with pExtra the CCmdUI*) in this object's maps and runs it.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

  // Wait cursor over the whole application while work runs.
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
  // The entry for a message in this object's maps (most derived first), or null.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;
  friend class CWnd;
};

// What an update handler (ON_UPDATE_COMMAND_UI) works on: one menu item, toolbar
// button, status-bar pane or dialog control, whatever the id reaches.
class CCmdUI {
 public:
  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CWnd* m_pOther = nullptr;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;

  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCTSTR lpszText);
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Runs the update handler of m_nID on target; a command without an update
  // handler is enabled when it has a command handler and, with
  // bDisableIfNoHndler, disabled otherwise. TRUE when a handler ran.
  BOOL DoUpdate(CCmdTarget* target, BOOL bDisableIfNoHndler);
};
