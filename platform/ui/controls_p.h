// State and helpers shared by the files of the layer's standard controls:
// the core (creation, text, keys) and the families of controls (private to platform/ui).
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/qtbridge.h"

namespace ui {

// Steps of a spin, shared with the scripted user (controls.cpp).
int spinPos(HWND__* n, bool* error);
void spinSetPos(HWND__* n, int pos);
// A button's check state and a control's style change (controls.cpp).
int getCheck(HWND__* n);
void setCheck(HWND__* n, int state);
void applyStyle(HWND__* n, DWORD old);

namespace ctl {

// ---- per-kind state
struct ButtonState : ControlState {
  HICON icon = nullptr;
  HBITMAP bitmap = nullptr;
};
struct ComboState : ControlState {
  int sel = -1;  // editable combos: the selected entry (typing clears it)
  bool dropped = false;
};
struct SpinState : ControlState {
  int lower = 100, upper = 0, pos = 0, base = 10;
  HWND buddy = nullptr;
};
struct SliderState : ControlState {
  std::vector<int> tics;
  int pendingCode = -1;
};
struct DateState : ControlState {
  bool none = false;
};
struct StaticState : ControlState {
  HBITMAP bitmap = nullptr;
  HICON icon = nullptr;
};

template <class T>
T* stateOf(HWND__* n) {
  if (!n->state) n->state.reset(new T);
  return static_cast<T*>(n->state.get());
}

// An editable combo without a selection has no current entry in Qt either, or
// choosing the entry Qt still holds would change nothing and tell nobody. The
// edit keeps its text (and caret).
void comboUnselectKeepingText(HWND__* n, QComboBox* c, const QString* text = nullptr, int pos = -1);

inline HWND__* self(const CWnd* w) { return N(w->m_hWnd); }
template <class W>
W* qw(const CWnd* w) {
  HWND__* n = self(w);
  return n ? qobject_cast<W*>(n->widget.data()) : nullptr;
}

void showButtonText(HWND__* n);
QString editToQt(HWND__* n, const CString& s);
CString editFromQt(HWND__* n, const QString& t);

inline bool ciStartsWith(const QString& s, const QString& prefix) { return s.startsWith(prefix, Qt::CaseInsensitive); }
inline int ciCompare(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }
// Sorted lists order their entries as the Czech Windows the programs came from:
// without regard to case, accented letters with (or right after) their base letter.
int sortCompare(const QString& a, const QString& b);

// Changes made by the program, not the user: no notification goes out meanwhile.
struct Guard {
  HWND__* n;
  bool old;
  explicit Guard(HWND__* n) : n(n), old(n->settingText) { n->settingText = true; }
  ~Guard() { n->settingText = old; }
};

}  // namespace ctl
}  // namespace ui
