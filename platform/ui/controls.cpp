// The standard controls over Qt widgets: their creation, text, check state,
// focus, keys and styles. Each family's own calls are in controls_buttons.cpp
// (statics, edits, buttons), controls_lists.cpp (combos, list boxes) and
// controls_spin.cpp (spins, sliders, dates, tooltips, scroll bars).
#include "platform/ui/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSlider>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>
#include <string>

#include "platform/ui/controls_p.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gdiobj.h"
#include "platform/ui/listctrl.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/widgets_p.h"

using namespace ui;

namespace ui {
bool isAlive(HWND__* n);
void listCreate(HWND__* n);          // listctrl.cpp
void treeCreate(HWND__* n);
void listMouseNotify(HWND__* n, UINT msg, QPoint p);
void treeMouseNotify(HWND__* n, UINT msg, QPoint p);
}  // namespace ui

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace ui::ctl {

// An editable combo without a selection has no current entry in Qt either, or
// choosing the entry Qt still holds would change nothing and tell nobody. The
// edit keeps its text (and caret).
void comboUnselectKeepingText(HWND__* n, QComboBox* c, const QString* text, int pos) {
  stateOf<ComboState>(n)->sel = -1;
  QLineEdit* e = c->lineEdit();
  if (c->currentIndex() < 0 && (!text || *text == e->text())) return;
  QString t = text ? *text : e->text();
  if (!text) pos = e->cursorPosition();
  bool old = n->settingText;
  n->settingText = true;
  c->setCurrentIndex(-1);
  e->setText(t);
  if (pos >= 0) e->setCursorPosition(pos);
  n->settingText = old;
}

// Win32 texts use '&' for mnemonics as Qt does, but Qt reads them only in a
// label with a buddy: any other label would show them as they are. So a label
// with a buddy leaves them to Qt, and the others are drawn here as Windows
// draws them: "&&" as '&', "&x" as an underlined x; SS_NOPREFIX shows the text
// as it is.
void showLabelText(HWND__* n, QLabel* l) {
  QString t = toQt(n->text);
  bool prefix = !(n->style & SS_NOPREFIX);
  if (l->buddy()) {
    if (!prefix) t.replace(QLatin1Char('&'), QStringLiteral("&&"));
    l->setTextFormat(Qt::PlainText);
    l->setText(t);
    return;
  }
  if (!prefix || !t.contains(QLatin1Char('&'))) {
    l->setTextFormat(Qt::PlainText);
    l->setText(t);
    return;
  }
  QString plain, html;
  bool underlined = false;
  auto add = [&](QChar c, bool mark) {
    plain += c;
    QString e = c == QLatin1Char('\n') ? QStringLiteral("<br>") : QString(c).toHtmlEscaped();
    // Rich text folds runs of spaces; a label keeps them.
    if (c == QLatin1Char(' ') && plain.size() > 1 && plain[plain.size() - 2] == QLatin1Char(' '))
      e = QStringLiteral("&nbsp;");
    if (mark && c != QLatin1Char('\n')) {
      e = QStringLiteral("<u>") + e + QStringLiteral("</u>");
      underlined = true;
    }
    html += e;
  };
  for (int i = 0; i < t.size(); ++i) {
    if (t[i] == QLatin1Char('\r')) continue;
    if (t[i] != QLatin1Char('&')) {
      add(t[i], false);
    } else if (i + 1 < t.size()) {
      ++i;
      add(t[i], t[i] != QLatin1Char('&'));
    }
  }
  if (underlined) {
    l->setTextFormat(Qt::RichText);
    l->setText(html);
  } else {
    l->setTextFormat(Qt::PlainText);
    l->setText(plain);
  }
}

// A push button with BS_ICON or BS_BITMAP shows its image only; its caption
// stays its window text.
bool imageOnlyButton(HWND__* n) {
  return n->kind == Kind::Button && (n->style & (BS_ICON | BS_BITMAP)) &&
         qobject_cast<QPushButton*>(n->widget.data());
}
void showButtonText(HWND__* n) {
  auto* b = qobject_cast<QAbstractButton*>(n->widget.data());
  if (!b) return;
  b->setText(imageOnlyButton(n) ? QString() : toQt(n->text));
  b->setAccessibleName(toQt(n->text));
}

QString editToQt(HWND__* n, const CString& s) {
  QString t = toQt(s);
  if (n->style & ES_MULTILINE) t.remove(QLatin1Char('\r'));
  return t;
}
CString editFromQt(HWND__* n, const QString& t) {
  if (n->style & ES_MULTILINE) {
    QString c = t;
    c.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return fromQt(c);
  }
  return fromQt(t);
}
// Sorted lists order their entries as the Czech Windows the programs came from:
// without regard to case, accented letters with (or right after) their base letter.
int sortCompare(const QString& a, const QString& b) {
  static const QCollator collator = [] {
    QCollator c(QLocale(QLocale::Czech, QLocale::Czechia));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator.compare(a, b);
}

}  // namespace ui::ctl

using namespace ui::ctl;

namespace {

class KPushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
};

// Check boxes and radio buttons change their state on a click only in their
// automatic forms; radio buttons of a group (up to the next WS_GROUP) exclude each other.
class KCheck : public QCheckBox {
 public:
  explicit KCheck(QWidget* p) : QCheckBox(p) {}
 protected:
  void nextCheckState() override {
    HWND__* n = nativeOf(this);
    if (!n) return;
    DWORD t = n->style & BS_TYPEMASK;
    if (t == BS_AUTOCHECKBOX) setChecked(!isChecked());
    else if (t == BS_AUTO3STATE)
      setCheckState(checkState() == Qt::Unchecked ? Qt::Checked
                    : checkState() == Qt::Checked ? Qt::PartiallyChecked : Qt::Unchecked);
  }
};

class KRadio : public QRadioButton {
 public:
  explicit KRadio(QWidget* p) : QRadioButton(p) { setAutoExclusive(false); }
 protected:
  void nextCheckState() override {
    HWND__* n = nativeOf(this);
    if (!n) return;
    if ((n->style & BS_TYPEMASK) != BS_AUTORADIOBUTTON) return;
    setChecked(true);
    HWND__* parent = n->parent;
    if (!parent) return;
    auto& kids = parent->children;
    auto it = std::find(kids.begin(), kids.end(), n);
    if (it == kids.end()) return;
    auto first = it;
    while (first != kids.begin() && !((*first)->style & WS_GROUP)) --first;
    for (auto k = first; k != kids.end(); ++k) {
      if (k != first && ((*k)->style & WS_GROUP)) break;
      if (*k == n || (*k)->kind != Kind::Button) continue;
      DWORD t = (*k)->style & BS_TYPEMASK;
      if (t != BS_AUTORADIOBUTTON && t != BS_RADIOBUTTON) continue;
      if (auto* r = qobject_cast<QRadioButton*>((*k)->widget.data())) r->setChecked(false);
    }
  }
};

class KCombo : public QComboBox {
 public:
  explicit KCombo(QWidget* p) : QComboBox(p) {}
  void showPopup() override {
    HWND__* n = nativeOf(this);
    if (!n) return;
    notifyCommand(n, CBN_DROPDOWN);
    if (!isAlive(n)) return;
    stateOf<ComboState>(n)->dropped = true;
    QComboBox::showPopup();
  }
  void hidePopup() override {
    HWND__* n = nativeOf(this);
    QComboBox::hidePopup();
    if (!n || !isAlive(n)) return;
    ComboState* s = stateOf<ComboState>(n);
    if (!s->dropped) return;
    s->dropped = false;
    notifyCommand(n, CBN_CLOSEUP);
  }
};

// A group box whose title has several lines. Qt gives a title one line, so a
// title of more lines is drawn here under the top of the frame, and the box
// makes room for it above its contents.
class KGroupBox : public QGroupBox {
 public:
  explicit KGroupBox(QWidget* p) : QGroupBox(p) {}
  void setCaption(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char('\r'));
    lines_ = t.split(QLatin1Char('\n'));
    while (lines_.size() > 1 && lines_.back().isEmpty()) lines_.pop_back();
    if (lines_.size() <= 1) {
      lines_.clear();
      setTitle(t.trimmed());
    } else {
      setTitle(QString());
    }
    fitMargins();
    updateGeometry();
    update();
  }
  // The lines of a title of several lines (empty for a title of one).
  const QStringList& captionLines() const { return lines_; }
  QRect captionRect() const {
    if (lines_.isEmpty()) return QRect();
    QFontMetrics fm(font());
    int w = 0;
    for (const QString& l : lines_) w = std::max(w, fm.horizontalAdvance(QString(l).remove(QLatin1Char('&'))));
    return QRect(kIndent, baseTop_, w, fm.height() * (int)lines_.size());
  }
  QSize minimumSizeHint() const override {
    QSize s = QGroupBox::minimumSizeHint();
    if (!lines_.isEmpty()) s = s.expandedTo(QSize(captionRect().right() + kIndent, captionRect().bottom() + kIndent));
    return s;
  }
  QSize sizeHint() const override { return QGroupBox::sizeHint().expandedTo(minimumSizeHint()); }

 protected:
  bool event(QEvent* e) override {
    bool r = QGroupBox::event(e);
    // Qt sets the margins anew when the style or the font change.
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange || e->type() == QEvent::Polish ||
        e->type() == QEvent::ContentsRectChange)
      fitMargins();
    return r;
  }
  void paintEvent(QPaintEvent* e) override {
    QGroupBox::paintEvent(e);
    if (lines_.isEmpty()) return;
    QPainter p(this);
    QFontMetrics fm(font());
    int y = baseTop_;
    for (const QString& l : lines_) {
      style()->drawItemText(&p, QRect(kIndent, y, width() - 2 * kIndent, fm.height()),
                            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(), l,
                            QPalette::WindowText);
      y += fm.height();
    }
  }

 private:
  static constexpr int kIndent = 8;
  QStringList lines_;
  int baseTop_ = 0;  // the top margin Qt wants without the title
  int extra_ = 0;    // the room added for the title
  bool fitting_ = false;
  void fitMargins() {
    if (fitting_) return;
    fitting_ = true;
    QMargins m = contentsMargins();
    if (m.top() != baseTop_ + extra_) baseTop_ = m.top();  // Qt's own, set since the last fit
    extra_ = lines_.isEmpty() ? 0 : QFontMetrics(font()).height() * (int)lines_.size() + 2;
    if (m.top() != baseTop_ + extra_) setContentsMargins(m.left(), baseTop_ + extra_, m.right(), m.bottom());
    fitting_ = false;
  }
};

// Up-down arrows.
class KSpin : public QWidget {
 public:
  KSpin(QWidget* p, bool horz) : QWidget(p) {
    QBoxLayout* l = horz ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    up = new QToolButton(this);
    down = new QToolButton(this);
    up->setArrowType(horz ? Qt::RightArrow : Qt::UpArrow);
    down->setArrowType(horz ? Qt::LeftArrow : Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
      b->setAutoRepeat(true);
      b->setFocusPolicy(Qt::NoFocus);
      b->setFixedSize(16, 11);
    }
    if (horz) {
      l->addWidget(down);
      l->addWidget(up);
    } else {
      l->addWidget(up);
      l->addWidget(down);
    }
    setFocusPolicy(Qt::NoFocus);
  }
  QToolButton* up;
  QToolButton* down;
};

}  // namespace

// ---- steps of a spin, shared with the scripted user
namespace ui {

int spinPos(HWND__* n, bool* error) {
  SpinState* s = stateOf<SpinState>(n);
  if (error) *error = false;
  if (HWND__* b = N(s->buddy); b && (n->style & UDS_SETBUDDYINT)) {
    CString t;
    CWnd::FromHandle(H(b))->GetWindowText(t);
    t.Remove(' ');
    char* end = nullptr;
    long v = strtol(t, &end, s->base == 16 ? 16 : 10);
    if (t.IsEmpty() || (end && *end)) {
      if (error) *error = true;
      return s->pos;
    }
    s->pos = (int)v;
  }
  return s->pos;
}

void spinSetPos(HWND__* n, int pos) {
  SpinState* s = stateOf<SpinState>(n);
  int lo = std::min(s->lower, s->upper), hi = std::max(s->lower, s->upper);
  s->pos = std::clamp(pos, lo, hi);
  if (HWND__* b = N(s->buddy); b && (n->style & UDS_SETBUDDYINT)) {
    char buf[32];
    snprintf(buf, sizeof buf, s->base == 16 ? "0x%X" : "%d", s->pos);
    CWnd::FromHandle(H(b))->SetWindowText(buf);
  }
}

// One press of an arrow (up: +1, down: -1) as the user does it.
void spinStep(HWND__* n, int dir) {
  if (!isAlive(n)) return;
  SpinState* s = stateOf<SpinState>(n);
  int pos = spinPos(n, nullptr);
  int delta = s->lower <= s->upper ? dir : -dir;
  NMUPDOWN nm{};
  nm.iPos = pos;
  nm.iDelta = delta;
  if (notify(n, UDN_DELTAPOS, &nm.hdr) != 0) return;
  if (!isAlive(n)) return;
  int lo = std::min(s->lower, s->upper), hi = std::max(s->lower, s->upper);
  int np = pos + nm.iDelta;
  if (np > hi) np = (n->style & UDS_WRAP) ? lo : hi;
  if (np < lo) np = (n->style & UDS_WRAP) ? hi : lo;
  if (np != pos) spinSetPos(n, np);
  else s->pos = np;
  if (n->parent)
    dispatch(n->parent, (n->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, s->pos),
             (LPARAM)H(n), false);
}

HWND__* spinOfBuddy(HWND__* buddy) {
  if (!buddy->parent) return nullptr;
  for (HWND__* c : buddy->parent->children)
    if (c->kind == Kind::Spin && c->state && static_cast<SpinState*>(c->state.get())->buddy == H(buddy)) return c;
  return nullptr;
}

void setText(HWND__* n, const CString& text) {
  QWidget* w = n->widget;
  if (!w) return;
  switch (n->kind) {
    case Kind::Static:
      n->text = text;
      if (auto* l = qobject_cast<QLabel*>(w)) {
        DWORD t = n->style & SS_TYPEMASK;
        if (t != SS_BITMAP && t != SS_ICON) showLabelText(n, l);
      }
      return;
    case Kind::Button:
      n->text = text;
      if (qobject_cast<QAbstractButton*>(w)) showButtonText(n);
      else if (auto* g = dynamic_cast<KGroupBox*>(w)) g->setCaption(toQt(text));
      return;
    case Kind::Edit: {
      n->settingText = true;
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(editToQt(n, text));
        // As on Windows, a field shows the beginning of a text set into it; a
        // read-only one narrower than its text would show only its end.
        if (e->isReadOnly()) e->setCursorPosition(0);
      } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(editToQt(n, text));
      n->settingText = false;
      // As on Windows, the program's own change is a change too.
      notifyCommand(n, EN_CHANGE);
      return;
    }
    case Kind::Combo:
      if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) {
        n->settingText = true;
        c->setCurrentIndex(-1);
        c->lineEdit()->setText(toQt(text));
        stateOf<ComboState>(n)->sel = -1;
        n->settingText = false;
      }
      n->text = text;
      return;
    case Kind::DateTime:
    case Kind::Spin:
    case Kind::Slider:
    case Kind::ListBox:
    case Kind::ListView:
    case Kind::Tree:
    case Kind::ScrollBar:
      n->text = text;
      return;
    default:
      n->text = text;
      if (w->isWindow()) w->setWindowTitle(toQt(text));
      return;
  }
}

CString getText(HWND__* n) {
  QWidget* w = n->widget;
  if (!w) return CString();
  switch (n->kind) {
    case Kind::Edit:
      if (auto* e = qobject_cast<QLineEdit*>(w)) return editFromQt(n, e->text());
      if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return editFromQt(n, p->toPlainText());
      return CString();
    case Kind::Combo:
      if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable()) return fromQt(c->lineEdit()->text());
        return c->currentIndex() >= 0 ? fromQt(c->currentText()) : CString();
      }
      return CString();
    case Kind::DateTime:
      if (auto* d = qobject_cast<QDateTimeEdit*>(w)) return fromQt(d->text());
      return CString();
    default:
      return n->text;
  }
}

int getCheck(HWND__* n) {
  if (!n || !n->widget) return 0;
  if (auto* c = qobject_cast<QCheckBox*>(n->widget.data())) {
    switch (c->checkState()) {
      case Qt::Checked: return BST_CHECKED;
      case Qt::PartiallyChecked: return BST_INDETERMINATE;
      default: return BST_UNCHECKED;
    }
  }
  if (auto* b = qobject_cast<QAbstractButton*>(n->widget.data())) return b->isCheckable() && b->isChecked();
  return 0;
}

void setCheck(HWND__* n, int state) {
  if (!n || !n->widget) return;
  if (auto* c = qobject_cast<QCheckBox*>(n->widget.data())) {
    c->setCheckState(state == BST_CHECKED ? Qt::Checked : state == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                                                      : Qt::Unchecked);
  } else if (auto* b = qobject_cast<QAbstractButton*>(n->widget.data())) {
    if (b->isCheckable()) b->setChecked(state != 0);
  }
}

void controlFocusNotify(HWND__* n, bool gained) {
  switch (n->kind) {
    case Kind::Edit: notifyCommand(n, gained ? EN_SETFOCUS : EN_KILLFOCUS); break;
    case Kind::Combo: notifyCommand(n, gained ? CBN_SETFOCUS : CBN_KILLFOCUS); break;
    case Kind::ListBox: notifyCommand(n, gained ? LBN_SETFOCUS : LBN_KILLFOCUS); break;
    case Kind::Button:
      if (n->style & BS_NOTIFY) notifyCommand(n, gained ? BN_SETFOCUS : BN_KILLFOCUS);
      break;
    case Kind::ListView:
    case Kind::Tree: {
      NMHDR h{};
      notify(n, gained ? NM_SETFOCUS : NM_KILLFOCUS, &h);
      break;
    }
    default: break;
  }
}

// Input that a control turns into notifications of its own, after the message
// map had its say. TRUE: the control took the input.
bool controlKey(HWND__* n, UINT msg, int vk) {
  if (msg != WM_KEYDOWN) return false;
  if (n->kind == Kind::Edit && (vk == VK_UP || vk == VK_DOWN)) {
    if (HWND__* spin = spinOfBuddy(n); spin && (spin->style & UDS_ARROWKEYS)) {
      spinStep(spin, vk == VK_UP ? 1 : -1);
      return true;
    }
  }
  if (n->kind == Kind::Edit && vk == VK_RETURN && (n->style & ES_MULTILINE) && !(n->style & ES_WANTRETURN)) {
    // Enter in a multi-line edit without ES_WANTRETURN presses the dialog's default button.
    for (HWND__* p = n->parent; p; p = p->parent)
      if (auto* dlg = dynamic_cast<CDialog*>(p->wnd)) {
        dlg->PressEnter_();
        return true;
      }
  }
  if (n->kind == Kind::ListView) {
    NMLVKEYDOWN k{};
    k.wVKey = (WORD)vk;
    notify(n, LVN_KEYDOWN, &k.hdr);
  } else if (n->kind == Kind::Tree) {
    NMTVKEYDOWN k{};
    k.wVKey = (WORD)vk;
    notify(n, TVN_KEYDOWN, &k.hdr);
  }
  return false;
}

void controlMouse(HWND__* n, UINT msg, QPoint p) {
  if (n->kind == Kind::Button && msg == WM_LBUTTONDBLCLK) {
    DWORD t = n->style & BS_TYPEMASK;
    if ((n->style & BS_NOTIFY) || t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON || t == BS_OWNERDRAW)
      notifyCommand(n, BN_DOUBLECLICKED);
  } else if (n->kind == Kind::Static && (n->style & SS_NOTIFY)) {
    if (msg == WM_LBUTTONUP) notifyCommand(n, STN_CLICKED);
    if (msg == WM_LBUTTONDBLCLK) notifyCommand(n, STN_DBLCLK);
  } else if (n->kind == Kind::ListView) {
    listMouseNotify(n, msg, p);
  } else if (n->kind == Kind::Tree) {
    treeMouseNotify(n, msg, p);
  }
}

void applyStyle(HWND__* n, DWORD old) {
  QWidget* w = n->widget;
  if (!w) return;
  DWORD changed = old ^ n->style;
  if (n->kind == Kind::Edit) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      e->setReadOnly(n->style & ES_READONLY);
      e->setEchoMode((n->style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
      Qt::Alignment a = (n->style & ES_RIGHT) ? Qt::AlignRight : (n->style & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
      e->setAlignment(a | Qt::AlignVCenter);
      if (changed & ES_NUMBER)
        e->setValidator((n->style & ES_NUMBER)
                            ? new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e)
                            : nullptr);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
      p->setReadOnly(n->style & ES_READONLY);
    }
  } else if (n->kind == Kind::Button) {
    if (auto* b = qobject_cast<QPushButton*>(w)) b->setDefault((n->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    if (changed & (BS_ICON | BS_BITMAP)) showButtonText(n);
  } else if (n->kind == Kind::ListView || n->kind == Kind::Tree) {
    extern void listStyle(HWND__*);
    if (n->kind == Kind::ListView) listStyle(n);
  }
}

QPixmap* bitmapOf(HBITMAP h);
QIcon* iconOf(HICON h);

namespace {
std::map<std::string, ControlFactory>& controlClasses() {
  static std::map<std::string, ControlFactory> m;
  return m;
}
}  // namespace
void registerControlClass(const char* className, ControlFactory factory) {
  // Class names compare without regard to case, as window classes do.
  CString upper = className;
  upper.MakeUpper();
  controlClasses()[upper.str()] = std::move(factory);
}

HWND__* createControl(LPCTSTR className, LPCTSTR text, DWORD style, DWORD exStyle, UINT id, HWND__* parent,
                      QWidget* qtParent) {
  CString cls = className;
  CString caption = text ? text : "";
  QWidget* w = nullptr;
  Kind kind;
  CWnd* wrapper = nullptr;
  if (cls.CompareNoCase("BUTTON") == 0) {
    kind = Kind::Button;
    DWORD t = style & BS_TYPEMASK;
    if (t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE) {
      auto* c = new KCheck(qtParent);
      c->setTristate(t == BS_3STATE || t == BS_AUTO3STATE);
      w = c;
    } else if (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON) {
      w = new KRadio(qtParent);
    } else if (t == BS_GROUPBOX) {
      w = new KGroupBox(qtParent);
    } else {
      auto* b = new KPushButton(qtParent);
      b->setAutoDefault(false);
      w = b;
    }
    wrapper = new CButton;
  } else if (cls.CompareNoCase("EDIT") == 0) {
    kind = Kind::Edit;
    if (style & ES_MULTILINE) {
      auto* p = new QPlainTextEdit(qtParent);
      p->setTabChangesFocus(true);
      if (!(style & WS_HSCROLL) && !(style & ES_AUTOHSCROLL)) p->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      else p->setLineWrapMode(QPlainTextEdit::NoWrap);
      w = p;
    } else {
      auto* e = new QLineEdit(qtParent);
      e->setMaxLength(30000);
      w = e;
    }
    wrapper = new CEdit;
  } else if (cls.CompareNoCase("STATIC") == 0) {
    kind = Kind::Static;
    DWORD t = style & SS_TYPEMASK;
    if (t == SS_BLACKFRAME || t == SS_GRAYFRAME || t == SS_WHITEFRAME || t == SS_ETCHEDFRAME ||
        t == SS_BLACKRECT || t == SS_GRAYRECT || t == SS_WHITERECT || t == SS_ETCHEDHORZ || t == SS_ETCHEDVERT) {
      auto* f = new QFrame(qtParent);
      if (t == SS_ETCHEDHORZ) f->setFrameShape(QFrame::HLine);
      else if (t == SS_ETCHEDVERT) f->setFrameShape(QFrame::VLine);
      else f->setFrameShape(QFrame::Box);
      f->setFrameShadow(t == SS_ETCHEDFRAME || t == SS_ETCHEDHORZ || t == SS_ETCHEDVERT ? QFrame::Sunken
                                                                                       : QFrame::Plain);
      w = f;
    } else {
      auto* l = new QLabel(qtParent);
      Qt::Alignment a = t == SS_CENTER ? Qt::AlignHCenter : t == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
      // In a row beside its field a label sits at the field's height.
      l->setAlignment(a | Qt::AlignVCenter);
      l->setWordWrap(t == SS_LEFT || t == SS_CENTER || t == SS_RIGHT);
      if (style & SS_SUNKEN) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      w = l;
    }
    wrapper = new CStatic;
  } else if (cls.CompareNoCase("COMBOBOX") == 0) {
    kind = Kind::Combo;
    auto* c = new KCombo(qtParent);
    DWORD t = style & 3;
    c->setEditable(t == CBS_DROPDOWN || t == CBS_SIMPLE);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(12);
    // Widths were given for the 8-point font of Windows: the box grows
    // until its longest entry fits in the font shown.
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    if (c->isEditable()) c->setCompleter(nullptr);
    w = c;
    wrapper = new CComboBox;
  } else if (cls.CompareNoCase("LISTBOX") == 0) {
    kind = Kind::ListBox;
    auto* l = new QListWidget(qtParent);
    l->setSelectionMode((style & LBS_EXTENDEDSEL) ? QAbstractItemView::ExtendedSelection
                        : (style & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                    : QAbstractItemView::SingleSelection);
    w = l;
    wrapper = new CListBox;
  } else if (cls.CompareNoCase("SysListView32") == 0) {
    kind = Kind::ListView;
    w = new QTreeWidget(qtParent);
    wrapper = new CListCtrl;
  } else if (cls.CompareNoCase("SysTreeView32") == 0) {
    kind = Kind::Tree;
    w = new QTreeWidget(qtParent);
    wrapper = new CTreeCtrl;
  } else if (cls.CompareNoCase("msctls_updown32") == 0) {
    kind = Kind::Spin;
    w = new KSpin(qtParent, style & UDS_HORZ);
    wrapper = new CSpinButtonCtrl;
  } else if (cls.CompareNoCase("msctls_trackbar32") == 0) {
    kind = Kind::Slider;
    auto* s = new QSlider((style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, qtParent);
    if (style & TBS_VERT) s->setInvertedAppearance(true);
    s->setRange(0, 100);
    s->setPageStep(20);
    s->setSingleStep(1);
    if (!(style & TBS_NOTICKS))
      s->setTickPosition((style & TBS_BOTH) ? QSlider::TicksBothSides
                         : (style & TBS_TOP) ? QSlider::TicksAbove : QSlider::TicksBelow);
    if (style & TBS_AUTOTICKS) s->setTickInterval(1);
    w = s;
    wrapper = new CSliderCtrl;
  } else if (cls.CompareNoCase("SysDateTimePick32") == 0) {
    kind = Kind::DateTime;
    auto* d = new QDateTimeEdit(QDateTime::currentDateTime(), qtParent);
    if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) {
      d->setDisplayFormat(QLocale().timeFormat(QLocale::ShortFormat));
    } else {
      d->setDisplayFormat((style & DTS_LONGDATEFORMAT) ? QLocale().dateFormat(QLocale::LongFormat)
                                                       : QStringLiteral("d.M.yyyy"));
      d->setCalendarPopup(!(style & DTS_UPDOWN));
    }
    w = d;
    wrapper = new CDateTimeCtrl;
  } else if (cls.CompareNoCase("SCROLLBAR") == 0) {
    kind = Kind::ScrollBar;
    w = new QScrollBar((style & 1) ? Qt::Vertical : Qt::Horizontal, qtParent);
    wrapper = new CScrollBar;
  } else if (!qtParent) {
    return nullptr;  // a top-level window of an unknown class is a plain window (CWnd::CreateEx)
  } else {
    kind = Kind::Generic;
    CString upper = cls;
    upper.MakeUpper();
    auto f = controlClasses().find(upper.str());
    w = f != controlClasses().end() ? f->second(qtParent, style) : nullptr;
    if (!w) {
      w = new KWidget(qtParent);
      w->setFocusPolicy(Qt::StrongFocus);
    }
    wrapper = new CWnd;
  }
  bool child = (style & WS_CHILD) || qtParent;
  HWND__* spinBuddy = nullptr;
  if (kind == Kind::Spin && (style & UDS_AUTOBUDDY) && parent && !parent->children.empty())
    spinBuddy = parent->children.back();
  HWND__* n = makeNative(w, kind, parent, id, style | (child ? WS_CHILD : 0), child);
  n->exStyle = exStyle;
  n->ownWrapper.reset(wrapper);
  attach(n, wrapper);
  HWND h = H(n);
  auto live = [h]() -> HWND__* { return N(h); };
  if (!(style & WS_TABSTOP) && kind != Kind::Static) {
    // Win32 skips controls without WS_TABSTOP when tabbing; a click still focuses them.
    w->setFocusPolicy(kind == Kind::Button && (style & BS_TYPEMASK) == BS_GROUPBOX ? Qt::NoFocus : Qt::ClickFocus);
  }
  switch (kind) {
    case Kind::Button:
      if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QObject::connect(b, &QAbstractButton::clicked, [live]() {
          if (HWND__* nn = live()) notifyCommand(nn, BN_CLICKED);
        });
        if (auto* pb = qobject_cast<QPushButton*>(w)) pb->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        b->setCheckable(qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w));
      }
      break;
    case Kind::Edit:
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        QObject::connect(e, &QLineEdit::textChanged, [live]() {
          HWND__* nn = live();
          if (nn && !nn->settingText) notifyCommand(nn, EN_CHANGE);
        });
      } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        QObject::connect(p, &QPlainTextEdit::textChanged, [live]() {
          HWND__* nn = live();
          if (nn && !nn->settingText) notifyCommand(nn, EN_CHANGE);
        });
      }
      break;
    case Kind::Combo: {
      auto* c = static_cast<QComboBox*>(w);
      QObject::connect(c, &QComboBox::currentIndexChanged, [live](int index) {
        HWND__* nn = live();
        if (!nn || nn->settingText) return;
        stateOf<ComboState>(nn)->sel = index;
        notifyCommand(nn, CBN_SELCHANGE);
      });
      if (c->isEditable()) {
        QObject::connect(c->lineEdit(), &QLineEdit::textEdited, [live]() {
          HWND__* nn = live();
          if (!nn || nn->settingText) return;
          comboUnselectKeepingText(nn, static_cast<QComboBox*>(nn->widget.data()));
          notifyCommand(nn, CBN_EDITCHANGE);
        });
      }
      break;
    }
    case Kind::ListBox: {
      auto* l = static_cast<QListWidget*>(w);
      QObject::connect(l, &QListWidget::itemSelectionChanged, [live]() {
        HWND__* nn = live();
        if (nn && !nn->settingText) notifyCommand(nn, LBN_SELCHANGE);
      });
      QObject::connect(l, &QListWidget::itemDoubleClicked, [live]() {
        if (HWND__* nn = live()) notifyCommand(nn, LBN_DBLCLK);
      });
      break;
    }
    case Kind::ListView:
      listCreate(n);
      break;
    case Kind::Tree:
      treeCreate(n);
      break;
    case Kind::Spin: {
      auto* s = static_cast<KSpin*>(w);
      stateOf<SpinState>(n)->buddy = spinBuddy ? H(spinBuddy) : nullptr;
      QObject::connect(s->up, &QToolButton::clicked, [live]() {
        if (HWND__* nn = live()) spinStep(nn, 1);
      });
      QObject::connect(s->down, &QToolButton::clicked, [live]() {
        if (HWND__* nn = live()) spinStep(nn, -1);
      });
      break;
    }
    case Kind::Slider: {
      auto* s = static_cast<QSlider*>(w);
      auto send = [live](int code, int pos) {
        HWND__* nn = live();
        if (!nn || !nn->parent) return;
        WPARAM wp = MAKEWPARAM(code, (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? pos : 0);
        dispatch(nn->parent, (nn->style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL, wp, (LPARAM)H(nn), false);
      };
      QObject::connect(s, &QSlider::actionTriggered, [live, s, send](int action) {
        HWND__* nn = live();
        if (!nn) return;
        int code = -1;
        switch (action) {
          case QAbstractSlider::SliderSingleStepAdd: code = TB_LINEDOWN; break;
          case QAbstractSlider::SliderSingleStepSub: code = TB_LINEUP; break;
          case QAbstractSlider::SliderPageStepAdd: code = TB_PAGEDOWN; break;
          case QAbstractSlider::SliderPageStepSub: code = TB_PAGEUP; break;
          case QAbstractSlider::SliderToMinimum: code = TB_TOP; break;
          case QAbstractSlider::SliderToMaximum: code = TB_BOTTOM; break;
          case QAbstractSlider::SliderMove: code = TB_THUMBTRACK; break;
          default: break;
        }
        if (code < 0) return;
        // The position is the new one when the parent hears of it, as on Windows.
        int pos = s->sliderPosition();
        QSignalBlocker block(s);
        s->setValue(pos);
        send(code, pos);
        if (code != TB_THUMBTRACK) send(TB_ENDTRACK, 0);
      });
      QObject::connect(s, &QSlider::sliderReleased, [s, send]() {
        send(TB_THUMBPOSITION, s->value());
        send(TB_ENDTRACK, 0);
      });
      break;
    }
    case Kind::DateTime: {
      auto* d = static_cast<QDateTimeEdit*>(w);
      QObject::connect(d, &QDateTimeEdit::dateTimeChanged, [live](const QDateTime& dt) {
        HWND__* nn = live();
        if (!nn || nn->settingText) return;
        stateOf<DateState>(nn)->none = false;
        NMDATETIMECHANGE c{};
        c.dwFlags = GDT_VALID;
        c.st.wYear = (WORD)dt.date().year();
        c.st.wMonth = (WORD)dt.date().month();
        c.st.wDay = (WORD)dt.date().day();
        c.st.wDayOfWeek = (WORD)(dt.date().dayOfWeek() % 7);
        c.st.wHour = (WORD)dt.time().hour();
        c.st.wMinute = (WORD)dt.time().minute();
        c.st.wSecond = (WORD)dt.time().second();
        notify(nn, DTN_DATETIMECHANGE, &c.hdr);
      });
      break;
    }
    default:
      break;
  }
  applyStyle(n, 0);
  if (kind == Kind::Static && ((style & SS_TYPEMASK) == SS_BITMAP || (style & SS_TYPEMASK) == SS_ICON)) {
    n->text = caption;
  } else if (!caption.IsEmpty() || kind == Kind::Static || kind == Kind::Button) {
    n->settingText = true;
    setText(n, caption);
    n->settingText = false;
  }
  if (style & WS_DISABLED) w->setEnabled(false);
  return n;
}

}  // namespace ui

namespace ui {
// A label got a buddy: Qt now reads its mnemonic itself.
void labelBuddyChanged(HWND__* n) {
  if (auto* l = qobject_cast<QLabel*>(n->widget.data()); l && n->kind == Kind::Static) showLabelText(n, l);
}
}  // namespace ui

// Seen by wnd.cpp under these names.
int getCheck_(HWND__* n) { return ui::getCheck(n); }
void setCheck_(HWND__* n, int s) { ui::setCheck(n, s); }
void applyStyle_(HWND__* n, DWORD old) { ui::applyStyle(n, old); }
HWND__* createControl_(LPCTSTR c, LPCTSTR t, DWORD s, DWORD e, UINT id, HWND__* p, QWidget* q) {
  return ui::createControl(c, t, s, e, id, p, q);
}

