// The Qt side of the user-interface layer. Only platform/ui, platform/grid and
// the GUI half of platform/testing include this header; the suite sees the
// MFC-shaped classes alone.
//
// Every HWND is a HWND__: the widget behind the window, the CWnd attached to it,
// its Win32 parent, id and style, and the state a Win32 control keeps. The
// parent is the Win32 one: a control inside a group box still has the dialog
// as its parent, whatever Qt widget holds it for the layout.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/ui/wnd.h"

class QTimer;
class QPainter;
class QPixmap;
class QIcon;
class CDialog;

namespace ui {

// ---- text at the edge: cp1250 <-> Qt
QString toQt(LPCTSTR cp1250);
QString toQt(const CString& cp1250);
CString fromQt(const QString& text);

// The kinds of window the layer makes.
enum class Kind {
  Generic, Dialog, Frame, Static, Edit, Button, Combo, ListBox, ListView, Tree, Spin, Slider, DateTime,
  ToolBar, StatusBar, ScrollBar, Popup
};

// Per-kind state kept by a control (spin range and buddy, list-control columns, ...).
struct ControlState {
  virtual ~ControlState() = default;
};

}  // namespace ui

struct HWND__ {
  QPointer<QWidget> widget;   // what is shown (for dialogs the QDialog)
  QWidget* focusTarget = nullptr;  // where the keyboard focus goes (null: widget)
  CWnd* wnd = nullptr;        // the CWnd attached now
  std::unique_ptr<CWnd> ownWrapper;  // the wrapper the layer made for a template control
  HWND__* parent = nullptr;   // Win32 parent (child windows) ...
  HWND__* owner = nullptr;    // ... or owner (popups, dialogs)
  std::vector<HWND__*> children;  // in creation order = tab order = z-order
  ui::Kind kind = ui::Kind::Generic;
  UINT id = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  CString text;               // window text for kinds whose widget does not hold it
  std::map<UINT_PTR, QTimer*> timers;
  std::unique_ptr<ui::ControlState> state;
  HICON icons[2] = {nullptr, nullptr};
  CFont* font = nullptr;
  bool destroying = false;
  bool settingText = false;   // a programmatic change is in progress: no "user" notifications
  int dispatchDepth = 0;      // handlers of this window running now
  bool defaultRequested = false;  // a handler asked for the standard behaviour
  const MSG* currentMessage = nullptr;
  bool inPaint = false;
  bool zBottom_ = false;      // last placed at the bottom of the z-order
};

namespace ui {

// Width a title bar takes besides its text: the icon and three buttons.
constexpr int kTitleBarExtras = 140;

HWND__* N(HWND h);           // the native of a handle (null for null and the HWND_ markers)
HWND H(HWND__* n);
// The window a widget belongs to: the widget's own or the nearest ancestor's.
HWND__* nativeOf(const QWidget* w);
QWidget* widgetOf(HWND h);
QWidget* widgetOf(const CWnd* w);

// Makes the native for a new widget and registers it. parent: Win32 parent or owner.
HWND__* makeNative(QWidget* w, Kind kind, HWND__* parent, UINT id, DWORD style, bool child);
// Makes a control widget of a Win32 class (qtParent holds it for the layout).
HWND__* createControl(LPCTSTR className, LPCTSTR text, DWORD style, DWORD exStyle, UINT id, HWND__* parent,
                      QWidget* qtParent);
// Window classes of other parts of the layer (the grid, say): a dialog
// template or CWnd::Create naming `className` gets the widget the factory makes
// (qtParent holds it). A class nobody registered gets a plain window, so that
// DDX_Control and GetDlgItem still find the control.
using ControlFactory = std::function<QWidget*(QWidget* qtParent, DWORD style)>;
void registerControlClass(const char* className, ControlFactory factory);
// Installs the input and focus translation on a widget of a native and its inner parts.
void hookWidget(HWND__* n, QWidget* w);
// Attaches a CWnd to a native (detaching the one there before).
void attach(HWND__* n, CWnd* wnd);
// Destroys a native and its children the Win32 way (WM_DESTROY, then WM_NCDESTROY).
void destroyNative(HWND__* n);

// Sends a message to a window's WindowProc (running PreTranslateMessage first
// when `input` is true); returns the result. `eaten` tells whether a handler
// took it without asking for the standard behaviour.
LRESULT dispatch(HWND__* n, UINT message, WPARAM wParam, LPARAM lParam, bool input, bool* eaten = nullptr);
// WM_COMMAND with a control notification to the control's parent.
void notifyCommand(HWND__* control, UINT code);
// WM_NOTIFY to the control's parent; returns the handler's result.
LRESULT notify(HWND__* control, UINT code, NMHDR* hdr);

// The images of the program's resource table.
QPixmap* bitmapOf(HBITMAP h);
QIcon* iconOf(HICON h);
HICON iconFromPixmap(const QPixmap& pm);

// The active paint of a window: set while its WM_PAINT handlers run, so that a
// paint device class can draw on the widget. Null outside a paint.
QWidget* paintingWidget(HWND h);
// Where the drawing layer resolves a CFont to a Qt font (set by it; null: the widget's font).
extern std::function<bool(CFont*, QFont*)> fontResolver;

// Virtual keys <-> Qt keys (0: none).
int vkFromQt(int key, Qt::KeyboardModifiers mods);
int qtKeyFromVk(int vk);
bool isAlive(HWND__* n);
// One press of a spin's arrow as the user does it (+1 up, -1 down).
void spinStep(HWND__* n, int dir);

// The modal loop: runs until the dialog ended. Used by DoModal when no script is active.
void runModalLoop(HWND__* dlg, const bool* ended);

}  // namespace ui
