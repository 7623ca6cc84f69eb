#include "platform/testing/gui/scripted_user.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/base/encoding.h"
#include "platform/ui/modalhook.h"
#include "platform/ui/qtbridge.h"

namespace ui {
int showMessageBox(const MessageBoxRequest& r);  // the real box (platform/ui)
}

namespace kelvo::testing {

using namespace ui;

namespace {

ScriptedUser* g_current = nullptr;

// The shown window of kind W the user is to answer: the modal one in front,
// else any shown (so that a test never waits for a window it cannot reach).
template <class W>
W* shownWindow() {
  if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) return w;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* w = qobject_cast<W*>(top); w && w->isVisible()) return w;
  return nullptr;
}

std::string demangle(const char* name) {
  int status = 0;
  char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string s = status == 0 && d ? d : name;
  free(d);
  return s;
}
std::string utf8(const CString& s) { return Cp1250ToUtf8(s.str()); }
std::string describeWnd(CWnd& w) {
  CString title;
  w.GetWindowText(title);
  return demangle(typeid(w).name()) + " \"" + utf8(title) + "\"";
}

void activate(QWidget* win) {
  if (!win) return;
  if (QApplication::activeWindow() != win) {
    win->activateWindow();
    QApplication::setActiveWindow(win);
  }
}

QWidget* focusTarget(QWidget* w) {
  HWND__* n = nativeOf(w);
  return n && n->focusTarget ? n->focusTarget : w;
}

QPoint clickPoint(QWidget* w) {
  // Check boxes and radio buttons answer a click on their box and label only.
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) return QPoint(6, w->height() / 2);
  return w->rect().center();
}

}  // namespace

void ProcessEvents(int ms) {
  QElapsedTimer t;
  t.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  } while (t.elapsed() < ms);
}

bool RenderToPng(CWnd& window, const std::string& path) {
  QWidget* w = widgetOf(&window);
  if (!w) return false;
  w->ensurePolished();
  QPixmap shot = w->grab();
  // KELVO_SCREENSHOT_DIR keeps a copy of every picture for a person to look at.
  if (const char* keep = getenv("KELVO_SCREENSHOT_DIR")) {
    QString name = QString::fromUtf8(Cp1250ToUtf8(path).c_str()).section(QLatin1Char('/'), -1);
    shot.save(QString::fromUtf8(keep) + QLatin1Char('/') + name, "PNG");
  }
  return shot.save(QString::fromUtf8(Cp1250ToUtf8(path).c_str()), "PNG");
}

// ---- User
CWnd* User::Control(int id, const char* action) const {
  CWnd* c = m_wnd.GetDlgItem(id);
  if (!c) {
    ADD_FAILURE() << action << ": " << describeWnd(m_wnd) << " has no control " << id;
    return nullptr;
  }
  QWidget* w = widgetOf(c);
  if (!w || !w->isVisible()) {
    ADD_FAILURE() << action << ": control " << id << " of " << describeWnd(m_wnd) << " is not visible";
    return nullptr;
  }
  if (!w->isEnabled()) {
    ADD_FAILURE() << action << ": control " << id << " of " << describeWnd(m_wnd) << " is disabled";
    return nullptr;
  }
  return c;
}

void User::Focus(int id) {
  CWnd* c = Control(id, "Focus");
  if (!c) return;
  QWidget* w = focusTarget(widgetOf(c));
  activate(w->window());
  w->setFocus(Qt::TabFocusReason);
}

void User::Tab(bool backwards) {
  QWidget* f = QApplication::focusWidget();
  QWidget* target = f ? f : widgetOf(&m_wnd);
  if (target) QTest::keyClick(target, backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
}

void User::Type(int id, const char* text) {
  CWnd* c = Control(id, "Type");
  if (!c) return;
  Focus(id);
  QWidget* w = widgetOf(c);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->selectAll();
  else if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) cb->lineEdit()->selectAll();
  if (!text || !*text) {
    // Typing nothing over a selected text clears it.
    if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, Qt::Key_Delete);
    return;
  }
  TypeMore(id, text);
}

void User::TypeMore(int id, const char* text) {
  CWnd* c = Control(id, "Type");
  if (!c) return;
  QWidget* w = widgetOf(c);
  if (QApplication::focusWidget() == nullptr || nativeOf(QApplication::focusWidget()) != N(c->m_hWnd)) Focus(id);
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
  QString t = toQt(text);
  for (QChar ch : t) {
    if (ch == QLatin1Char('\n')) {
      QTest::keyClick(target, Qt::Key_Return);
    } else if (ch.unicode() < 0x80) {
      QTest::keyClicks(target, QString(ch));
    } else {
      // A letter beyond ASCII has no key of its own: it arrives as text, as from a Czech keyboard.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(target, &press);
      QApplication::sendEvent(target, &release);
    }
    if (!N(c->m_hWnd)) break;
  }
}

void User::Click(int id) {
  CWnd* c = Control(id, "Click");
  if (!c) return;
  QWidget* w = widgetOf(c);
  activate(w->window());
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, clickPoint(w));
}
void User::ClickAt(int id, POINT point) {
  CWnd* c = id ? Control(id, "ClickAt") : &m_wnd;
  if (!c) return;
  QWidget* w = widgetOf(c);
  if (!w) return;
  activate(w->window());
  QPoint at(point.x, point.y);
  QWidget* hit = w->childAt(at);
  if (!hit) hit = w;
  QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(w, at));
}
void User::DoubleClick(int id) {
  CWnd* c = Control(id, "DoubleClick");
  if (!c) return;
  QWidget* w = widgetOf(c);
  activate(w->window());
  // As the mouse does it: a click, then the second press that makes it a double click.
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, clickPoint(w));
  QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, clickPoint(w));
}
void User::RightClick(int id) {
  CWnd* c = Control(id, "RightClick");
  if (!c) return;
  QWidget* w = widgetOf(c);
  QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, clickPoint(w));
}
void User::RightDoubleClick(int id) {
  CWnd* c = Control(id, "RightDoubleClick");
  if (!c) return;
  QWidget* w = widgetOf(c);
  QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, clickPoint(w));
  QTest::mouseDClick(w, Qt::RightButton, Qt::NoModifier, clickPoint(w));
}

namespace {
// Entry `index` of a tree in display order (the items shown, top down).
QTreeWidgetItem* shownEntry(QTreeWidget* t, int index) {
  QTreeWidgetItem* it = t->topLevelItemCount() ? t->topLevelItem(0) : nullptr;
  for (int i = 0; it && i < index; ++i) it = t->itemBelow(it);
  return it;
}

// The viewport point of entry `index` of a list or tree (display order), scrolled into view.
bool itemPoint(QWidget* w, int index, QWidget** viewport, QPoint* p) {
  if (auto* l = qobject_cast<QListWidget*>(w)) {
    if (index < 0 || index >= l->count()) return false;
    l->scrollToItem(l->item(index));
    *viewport = l->viewport();
    *p = l->visualItemRect(l->item(index)).center();
    return true;
  }
  if (auto* t = qobject_cast<QTreeWidget*>(w)) {
    QTreeWidgetItem* it = shownEntry(t, index);
    if (!it) return false;
    t->scrollToItem(it);
    *viewport = t->viewport();
    QRect r = t->visualItemRect(it);
    *p = QPoint(r.left() + std::min(20, r.width() / 2), r.center().y());
    return true;
  }
  return false;
}

// The same for the user's `action` on control c (id), its window made the
// active one for the click; false after saying there is no such entry.
bool entryPoint(CWnd* c, int id, int index, const char* action, QWidget** viewport, QPoint* p) {
  if (!c) return false;
  if (!itemPoint(widgetOf(c), index, viewport, p)) {
    ADD_FAILURE() << action << ": control " << id << " has no entry " << index;
    return false;
  }
  activate((*viewport)->window());
  return true;
}
}  // namespace

void User::Select(int id, int index) {
  CWnd* c = Control(id, "Select");
  if (!c) return;
  QWidget* w = widgetOf(c);
  if (auto* cb = qobject_cast<QComboBox*>(w)) {
    if (index < 0 || index >= cb->count()) {
      ADD_FAILURE() << "Select: combo " << id << " has no entry " << index;
      return;
    }
    Focus(id);
    cb->setCurrentIndex(index);
    return;
  }
  QWidget* vp = nullptr;
  QPoint p;
  if (!entryPoint(c, id, index, "Select", &vp, &p)) return;
  QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, p);
}

void User::DoubleClickItem(int id, int index) {
  QWidget* vp = nullptr;
  QPoint p;
  if (!entryPoint(Control(id, "DoubleClickItem"), id, index, "DoubleClickItem", &vp, &p)) return;
  QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, p);
  QTest::mouseDClick(vp, Qt::LeftButton, Qt::NoModifier, p);
}

void User::RightClickItem(int id, int index) {
  QWidget* vp = nullptr;
  QPoint p;
  if (!entryPoint(Control(id, "RightClickItem"), id, index, "RightClickItem", &vp, &p)) return;
  QTest::mouseClick(vp, Qt::RightButton, Qt::NoModifier, p);
}

void User::Expand(int id, int index, bool open) {
  CWnd* c = Control(id, "Expand");
  auto* t = c ? qobject_cast<QTreeWidget*>(widgetOf(c)) : nullptr;
  if (!t) {
    if (c) ADD_FAILURE() << "Expand: control " << id << " is not a tree";
    return;
  }
  QTreeWidgetItem* it = shownEntry(t, index);
  if (!it) {
    ADD_FAILURE() << "Expand: tree " << id << " has no entry " << index;
    return;
  }
  if (open) t->expandItem(it);
  else t->collapseItem(it);
}

void User::DropDown(int id) {
  CWnd* c = Control(id, "DropDown");
  auto* cb = c ? qobject_cast<QComboBox*>(widgetOf(c)) : nullptr;
  if (!cb) {
    if (c) ADD_FAILURE() << "DropDown: control " << id << " is not a combo box";
    return;
  }
  Focus(id);
  cb->showPopup();
}
void User::CloseUp(int id) {
  CWnd* c = Control(id, "CloseUp");
  auto* cb = c ? qobject_cast<QComboBox*>(widgetOf(c)) : nullptr;
  if (!cb) {
    if (c) ADD_FAILURE() << "CloseUp: control " << id << " is not a combo box";
    return;
  }
  cb->hidePopup();
}
void User::Pick(int id, int index) {
  DropDown(id);
  CWnd* c = m_wnd.GetDlgItem(id);
  auto* cb = c ? qobject_cast<QComboBox*>(widgetOf(c)) : nullptr;
  if (!cb) return;
  if (index < 0 || index >= cb->count()) ADD_FAILURE() << "Pick: combo " << id << " has no entry " << index;
  else cb->setCurrentIndex(index);
  CloseUp(id);
}

void User::Key(int vk, bool shift, bool ctrl, bool alt) {
  int key = qtKeyFromVk(vk);
  if (!key) {
    ADD_FAILURE() << "Key: no key for virtual key " << vk;
    return;
  }
  Qt::KeyboardModifiers m;
  if (shift) m |= Qt::ShiftModifier;
  if (ctrl) m |= Qt::ControlModifier;
  if (alt) m |= Qt::AltModifier;
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : widgetOf(&m_wnd);
  if (!target) return;
  activate(target->window());
  QTest::keyClick(target, Qt::Key(key), m);
}
void User::KeyDown(int vk) {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : widgetOf(&m_wnd);
  if (target) QTest::keyPress(target, Qt::Key(qtKeyFromVk(vk)));
}
void User::KeyUp(int vk) {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : widgetOf(&m_wnd);
  if (target) QTest::keyRelease(target, Qt::Key(qtKeyFromVk(vk)));
}

void User::Spin(int id, int steps) {
  CWnd* c = Control(id, "Spin");
  if (!c) return;
  QList<QToolButton*> arrows = widgetOf(c)->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
  if (arrows.size() != 2) {
    ADD_FAILURE() << "Spin: control " << id << " is not a spin control";
    return;
  }
  QToolButton* b = steps >= 0 ? arrows[0] : arrows[1];
  for (int i = 0; i < std::abs(steps) && N(c->m_hWnd); ++i) QTest::mouseClick(b, Qt::LeftButton);
}

void User::Slide(int id, int steps) {
  CWnd* c = Control(id, "Slide");
  if (!c) return;
  Focus(id);
  auto* s = qobject_cast<QSlider*>(widgetOf(c));
  if (!s) {
    ADD_FAILURE() << "Slide: control " << id << " is not a slider";
    return;
  }
  Qt::Key k = steps >= 0 ? (s->orientation() == Qt::Horizontal ? Qt::Key_Right : Qt::Key_Down)
                         : (s->orientation() == Qt::Horizontal ? Qt::Key_Left : Qt::Key_Up);
  for (int i = 0; i < std::abs(steps); ++i) QTest::keyClick(s, k);
}

void User::Escape() {
  QWidget* f = QApplication::focusWidget();
  QWidget* target = f && f->window() == widgetOf(&m_wnd) ? f : widgetOf(&m_wnd);
  if (target) QTest::keyClick(target, Qt::Key_Escape);
}
void User::Enter() {
  QWidget* f = QApplication::focusWidget();
  QWidget* target = f && f->window() == widgetOf(&m_wnd) ? f : widgetOf(&m_wnd);
  if (target) QTest::keyClick(target, Qt::Key_Return);
}
void User::CloseBox() {
  if (QWidget* w = widgetOf(&m_wnd)) w->close();
}

void User::End(int code) {
  auto* dlg = dynamic_cast<CDialog*>(&m_wnd);
  if (!dlg) {
    ADD_FAILURE() << "End: " << describeWnd(m_wnd) << " is not a dialog";
    return;
  }
  std::string name = describeWnd(m_wnd);
  CWnd* b = m_wnd.GetDlgItem(code);
  QWidget* bw = b ? widgetOf(b) : nullptr;
  if (code == IDCANCEL && (!bw || !bw->isVisible())) Escape();
  else Click(code);
  if (!dlg->HasEnded_()) ADD_FAILURE() << name << " stayed open after End(" << code << ")";
  else if (dlg->ModalResult_() != code)
    ADD_FAILURE() << name << " ended with " << dlg->ModalResult_() << " after End(" << code << ")";
}

void User::Wait(int ms) { ProcessEvents(ms); }

CString User::Text(int id) const {
  CWnd* c = m_wnd.GetDlgItem(id);
  CString s;
  if (c) c->GetWindowText(s);
  else ADD_FAILURE() << "Text: no control " << id;
  return s;
}
bool User::IsEnabled(int id) const {
  CWnd* c = m_wnd.GetDlgItem(id);
  return c && c->IsWindowEnabled();
}
bool User::IsVisible(int id) const {
  CWnd* c = m_wnd.GetDlgItem(id);
  return c && c->IsWindowVisible();
}
int User::Checked(int id) const { return (int)m_wnd.IsDlgButtonChecked(id); }
bool User::HasFocus(int id) const {
  CWnd* c = m_wnd.GetDlgItem(id);
  return c && ::GetFocus() == c->m_hWnd;
}
bool User::Screenshot(const std::string& path) const { return RenderToPng(m_wnd, path); }

COLORREF User::ColourAt(int id, POINT point) const {
  QWidget* w = id ? widgetOf(Control(id, "ColourAt")) : widgetOf(&m_wnd);
  if (!w) return CLR_INVALID;
  w->ensurePolished();
  const QImage image = w->grab().toImage();
  const qreal scale = image.devicePixelRatio();
  const QPoint at(qRound(point.x * scale), qRound(point.y * scale));
  if (!image.valid(at)) return CLR_INVALID;
  const QColor c = image.pixelColor(at);
  return RGB(c.red(), c.green(), c.blue());
}

namespace {
std::string Describe(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}
}  // namespace

std::vector<std::string> OffTheScreen(CWnd& window) {
  QWidget* w = widgetOf(&window);
  if (!w || !w->isWindow()) return {"no top-level window"};
  std::vector<std::string> off;
  const QScreen* screen = w->screen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  if (!area.contains(w->frameGeometry()))
    off.push_back("window " + Describe(w->frameGeometry()) + " beyond the screen's " + Describe(area));
  for (QWidget* c : w->findChildren<QWidget*>()) {
    HWND__* n = nativeOf(c);
    if (!n || n->widget != c || c->isWindow() || !c->isVisibleTo(w)) continue;
    const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
    if (!w->rect().contains(r))
      off.push_back("control " + std::to_string(n->id) + " at " + Describe(r) + " outside the window's " +
                    Describe(w->rect()));
  }
  return off;
}

std::vector<COLORREF> User::ScreenColours(int id, RECT rect) const {
  std::vector<COLORREF> colours;
  QWidget* w = id ? widgetOf(Control(id, "ScreenColours")) : widgetOf(&m_wnd);
  if (!w || !w->window()->windowHandle()) return colours;
  ProcessEvents(0);
  QWidget* top = w->window();
  QPoint origin = w->mapTo(top, QPoint(rect.left, rect.top));
  const QImage image = top->screen()->grabWindow(top->winId(), origin.x(), origin.y(), rect.right - rect.left,
                                                 rect.bottom - rect.top).toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const COLORREF v = RGB(c.red(), c.green(), c.blue());
      if (std::find(colours.begin(), colours.end(), v) == colours.end()) colours.push_back(v);
    }
  return colours;
}

// ---- ScriptedUser
ScriptedUser::ScriptedUser() {
  m_previousUser = g_current;
  g_current = this;
  m_previousScript = ui::SetModalScript(this);
  m_previousBoxes = SetMessageBoxService([this](const MessageBoxRequest& r) { return AnswerBox(r); });
}

ScriptedUser::~ScriptedUser() {
  SetMessageBoxService(m_previousBoxes);
  ui::SetModalScript(m_previousScript);
  g_current = m_previousUser;
  for (size_t i = m_next; i < m_expected.size(); ++i)
    ADD_FAILURE() << "expected but never shown: " << Describe(m_expected[i]);
  ProcessEvents(0);
}

ScriptedUser* ScriptedUser::Current() { return g_current; }

ScriptedUser& ScriptedUser::ExpectBox(const ExpectedBox& box) {
  Expectation e;
  e.kind = Kind::Box;
  e.box = box;
  m_expected.push_back(std::move(e));
  return *this;
}
ScriptedUser& ScriptedUser::ExpectBox(const std::string& text, const std::string& caption, UINT flags, int answer) {
  ExpectedBox b;
  b.text = text;
  b.caption = caption;
  b.flags = flags;
  b.answer = answer;
  return ExpectBox(b);
}
ScriptedUser& ScriptedUser::ExpectFile(const std::string& path) {
  Expectation e;
  e.kind = Kind::File;
  e.path = path;
  m_expected.push_back(std::move(e));
  return *this;
}
ScriptedUser& ScriptedUser::ExpectFileShown(std::function<void()> look) {
  Expectation e;
  e.kind = Kind::File;
  e.cancel = true;
  e.look = look ? std::move(look) : [] {};
  m_expected.push_back(std::move(e));
  return *this;
}
ScriptedUser& ScriptedUser::ExpectMenu(UINT cmd) {
  Expectation e;
  e.kind = Kind::Menu;
  e.cmd = cmd;
  m_expected.push_back(std::move(e));
  return *this;
}

UINT ScriptedUser::RunPopupMenu(CMenu& menu) {
  std::vector<std::string> items;
  bool found = false, enabled = false;
  const Expectation* e = nullptr;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    UINT state = menu.GetMenuState((UINT)i, MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      items.push_back("-");
      continue;
    }
    CString text;
    menu.GetMenuString((UINT)i, text, MF_BYPOSITION);
    items.push_back(text.str() + ((state & MF_GRAYED) ? " (disabled)" : ""));
  }
  m_menus.push_back(items);
  e = Next(Kind::Menu, "popup menu");
  if (!e) return 0;
  UINT cmd = e->cmd;
  ++m_next;
  if (!cmd) return 0;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i)
    if (menu.GetMenuItemID(i) == cmd) {
      found = true;
      enabled = !(menu.GetMenuState((UINT)i, MF_BYPOSITION) & MF_GRAYED);
    }
  if (!found || !enabled) {
    ADD_FAILURE() << "the popup menu has no " << (found ? "enabled " : "") << "command " << cmd;
    return 0;
  }
  return cmd;
}

ScriptedUser& ScriptedUser::ExpectFileCancel() {
  Expectation e;
  e.kind = Kind::File;
  e.cancel = true;
  m_expected.push_back(std::move(e));
  return *this;
}

std::string ScriptedUser::Describe(const Expectation& e) const {
  switch (e.kind) {
    case Kind::Dialog: return "modal dialog " + demangle(e.what.c_str());
    case Kind::Menu: return "popup menu answered " + std::to_string(e.cmd);
    case Kind::File: return e.cancel ? std::string("file dialog (cancelled)") : "file dialog answered " + utf8(CString(e.path.c_str()));
    default: {
      std::string s = "message box";
      if (e.box.text) s += " \"" + utf8(CString(e.box.text->c_str())) + "\"";
      if (e.box.textContains) s += " containing \"" + utf8(CString(e.box.textContains->c_str())) + "\"";
      return s;
    }
  }
}

const ScriptedUser::Expectation* ScriptedUser::Next(Kind kind, const std::string& seen) {
  if (m_next >= m_expected.size()) {
    ADD_FAILURE() << "unexpected " << seen << " (no more expectations)";
    return nullptr;
  }
  const Expectation& e = m_expected[m_next];
  if (e.kind != kind) {
    ADD_FAILURE() << "unexpected " << seen << "; the script expected " << Describe(e);
    ++m_next;  // the expectation is spent: one mistake, one failure
    return nullptr;
  }
  return &e;
}

int ScriptedUser::AnswerBox(const MessageBoxRequest& r) {
  m_boxes.push_back(r);
  std::string seen = DescribeBox(r);
  const Expectation* e = Next(Kind::Box, seen);
  if (!e) return DefaultMessageBoxAnswer(r.flags);
  ++m_next;
  const ExpectedBox b = e->box;
  if (b.text) {
    EXPECT_EQ(*b.text, r.text.str()) << "text of " << seen;
  }
  if (b.textContains) {
    EXPECT_NE(std::string::npos, r.text.str().find(*b.textContains)) << "text of " << seen;
  }
  if (b.caption) {
    EXPECT_EQ(*b.caption, r.caption.str()) << "caption of " << seen;
  }
  if (b.flags) {
    EXPECT_EQ(*b.flags, r.flags) << "flags of " << seen;
  }
  if (m_showBoxes) {
    // The real box, answered on the screen with the script's answer; the
    // boxes it may lead to come to this script again.
    bool answered = false;
    QTimer::singleShot(0, [look = m_showBoxes, answer = b.answer, &answered, seen] {
      auto* box = shownWindow<QMessageBox>();
      if (!box) {
        ADD_FAILURE() << seen << " is not on the screen";
        return;
      }
      look();
      for (QAbstractButton* button : box->buttons()) {
        const QString t = button->text();
        const int id = t == QStringLiteral("Ano") ? IDYES : t == QStringLiteral("Ne") ? IDNO
                       : t == QStringLiteral("Storno") ? IDCANCEL : t == QStringLiteral("OK") ? IDOK : 0;
        if (id == answer) {
          answered = true;
          button->click();
          return;
        }
      }
      ADD_FAILURE() << seen << " has no button for the answer " << answer;
      box->reject();
    });
    const int shown = ui::showMessageBox(r);
    if (answered) {
      EXPECT_EQ(b.answer, shown) << seen;
    }
  }
  return b.answer;
}

void ScriptedUser::RunDialog(CDialog& dlg) {
  std::string seen = "modal dialog " + describeWnd(dlg);
  if (m_next >= m_expected.size() || m_expected[m_next].kind != Kind::Dialog || !m_expected[m_next].matches(dlg)) {
    if (m_next < m_expected.size() && m_expected[m_next].kind == Kind::Dialog) {
      ADD_FAILURE() << "unexpected " << seen << "; the script expected " << Describe(m_expected[m_next]);
      ++m_next;
    } else {
      Next(Kind::Dialog, seen);
    }
    dlg.EndDialog(IDCANCEL);
    return;
  }
  auto run = m_expected[m_next].run;
  ++m_next;
  User u(dlg);
  run(dlg, u);
  if (!dlg.HasEnded_()) ADD_FAILURE() << "the script left " << seen << " open; it ends with IDCANCEL";
}

BOOL ScriptedUser::RunFileDialog(CFileDialog& dlg) {
  m_files.push_back({dlg.Filter_(), dlg.DefaultExt_(), dlg.InitialName_(), dlg.m_bOpenFileDialog != FALSE, dlg.m_ofn.Flags});
  const Expectation* e = Next(Kind::File, dlg.m_bOpenFileDialog ? "file-open dialog" : "file-save dialog");
  if (!e) return FALSE;
  bool cancel = e->cancel;
  std::string path = e->path;
  std::function<void()> look = e->look;
  ++m_next;
  if (look) {
    // The real dialog, out of this script's hands while it is up; the user
    // cancels it once it has been looked at.
    ui::ModalScript* script = ui::SetModalScript(nullptr);
    QTimer::singleShot(0, [look] {
      auto* front = shownWindow<QFileDialog>();
      if (!front) {
        ADD_FAILURE() << "the file dialog is not on the screen";
        return;
      }
      look();
      front->reject();
    });
    dlg.DoModal();
    ui::SetModalScript(script);
    return FALSE;
  }
  if (cancel) return FALSE;
  return dlg.Choose_(path.c_str());
}

}  // namespace kelvo::testing
