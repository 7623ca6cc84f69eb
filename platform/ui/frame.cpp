// Frames, menus, toolbars and status bars over QMainWindow.
#include "platform/ui/frame.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <set>

#include "platform/ui/app.h"
#include "platform/ui/modalhook.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/widgets_p.h"

using namespace ui;

namespace ui {
bool isAlive(HWND__* n);
bool appLoopRunning();
}  // namespace ui

// ---- menus: an HMENU is a Qt menu (or the frame's menu bar); its actions are the items.
struct HMENU__ {
  QPointer<QWidget> widget;  // QMenu or QMenuBar
  bool owned = false;
  std::unique_ptr<CMenu> temp;  // the CMenu that FromHandle hands out
};

namespace {
QHash<const QWidget*, HMENU__*>& menuHandles() {
  static QHash<const QWidget*, HMENU__*> h;
  return h;
}
// Handles whose menu still exists; a CMenu may outlive its menu (a frame's bar goes with the frame).
std::set<const HMENU__*>& liveMenus() {
  static std::set<const HMENU__*> s;
  return s;
}
bool live(HMENU h) { return h && liveMenus().count(h); }
HMENU handleOf(QWidget* w) {
  if (!w) return nullptr;
  HMENU__*& h = menuHandles()[w];
  if (!h) {
    h = new HMENU__;
    h->widget = w;
    liveMenus().insert(h);
    QObject::connect(w, &QObject::destroyed, [w]() {
      HMENU__* m = menuHandles().take(w);
      liveMenus().erase(m);
      if (m && !m->temp) delete m;
      else if (m) {
        m->temp->m_hMenu = nullptr;
        CMenu* c = m->temp.release();
        delete m;
        delete c;
      }
    });
  }
  return h;
}
QList<QAction*> actionsOf(HMENU h) {
  if (!live(h) || !h->widget) return {};
  return h->widget->actions();
}
UINT actionId(QAction* a) { return a->data().isValid() ? a->data().toUInt() : 0; }
QAction* findAction(HMENU h, UINT nID, UINT flags) {
  QList<QAction*> acts = actionsOf(h);
  if (flags & MF_BYPOSITION) return nID < (UINT)acts.size() ? acts[(int)nID] : nullptr;
  for (QAction* a : acts) {
    if (a->menu()) {
      if (QAction* f = findAction(handleOf(a->menu()), nID, flags)) return f;
    } else if (!a->isSeparator() && actionId(a) == nID) {
      return a;
    }
  }
  return nullptr;
}
void addItems(QWidget* menu, const MenuNode& node, CFrameWnd* frame);
QAction* makeItem(QWidget* menu, const MenuNode& it, CFrameWnd* frame) {
  QAction* a = nullptr;
  if (it.flags & MF_SEPARATOR) {
    a = new QAction(menu);
    a->setSeparator(true);
    menu->addAction(a);
    return a;
  }
  if (it.flags & MF_POPUP) {
    auto* sub = new QMenu(toQt(it.text), menu);
    addItems(sub, it, frame);
    if (auto* bar = qobject_cast<QMenuBar*>(menu)) a = bar->addMenu(sub);
    else a = static_cast<QMenu*>(menu)->addMenu(sub);
    return a;
  }
  a = new QAction(toQt(it.text), menu);
  a->setData(it.id);
  if (it.flags & MF_CHECKED) {
    a->setCheckable(true);
    a->setChecked(true);
  }
  if (it.flags & (MF_GRAYED | MF_DISABLED)) a->setEnabled(false);
  menu->addAction(a);
  return a;
}
void addItems(QWidget* menu, const MenuNode& node, CFrameWnd* frame) {
  for (const MenuNode& it : node.items) makeItem(menu, it, frame);
}
}  // namespace

CMenu::CMenu() = default;
CMenu::~CMenu() { DestroyMenu(); }
CMenu* CMenu::FromHandle(HMENU h) {
  if (!live(h)) return nullptr;
  if (!h->temp) {
    h->temp.reset(new CMenu);
    h->temp->m_hMenu = h;
  }
  return h->temp.get();
}
BOOL CMenu::LoadMenu(UINT id) {
  const MenuNode* node = AfxFindMenu(id);
  if (!node) return FALSE;
  DestroyMenu();
  auto* m = new QMenu;
  addItems(m, *node, nullptr);
  m_hMenu = handleOf(m);
  m_hMenu->owned = true;
  return TRUE;
}
BOOL CMenu::CreatePopupMenu() {
  DestroyMenu();
  m_hMenu = handleOf(new QMenu);
  m_hMenu->owned = true;
  return TRUE;
}
BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  HMENU h = m_hMenu;
  m_hMenu = nullptr;
  if (!live(h)) return FALSE;
  if (h->owned && h->widget && h->temp.get() != this) delete h->widget.data();
  return TRUE;
}
BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text) {
  if (!live(m_hMenu) || !m_hMenu->widget) return FALSE;
  MenuNode n;
  n.text = text ? text : "";
  n.flags = flags;
  if (flags & MF_POPUP) {
    HMENU sub = reinterpret_cast<HMENU>(id);
    if (!live(sub) || !sub->widget) return FALSE;
    auto* qm = qobject_cast<QMenu*>(sub->widget.data());
    qm->setTitle(toQt(n.text));
    if (auto* bar = qobject_cast<QMenuBar*>(m_hMenu->widget.data())) bar->addMenu(qm);
    else static_cast<QMenu*>(m_hMenu->widget.data())->addMenu(qm);
    sub->owned = false;
    return TRUE;
  }
  n.id = (UINT)id;
  makeItem(m_hMenu->widget, n, nullptr);
  return TRUE;
}
BOOL CMenu::InsertMenu(UINT pos, UINT flags, UINT_PTR id, LPCTSTR text) {
  if (!live(m_hMenu) || !m_hMenu->widget) return FALSE;
  QAction* before = findAction(m_hMenu, pos, flags & MF_BYPOSITION);
  MenuNode n;
  n.text = text ? text : "";
  n.flags = flags & ~MF_BYPOSITION;
  n.id = (UINT)id;
  QAction* a = makeItem(m_hMenu->widget, n, nullptr);
  if (before) {
    QWidget* owner = qobject_cast<QWidget*>(before->parent()) ? qobject_cast<QWidget*>(before->parent()) : m_hMenu->widget.data();
    m_hMenu->widget->removeAction(a);
    owner->insertAction(before, a);
  }
  return TRUE;
}
BOOL CMenu::ModifyMenu(UINT pos, UINT flags, UINT_PTR id, LPCTSTR text) {
  QAction* a = findAction(m_hMenu, pos, flags & MF_BYPOSITION);
  if (!a) return FALSE;
  if (text) a->setText(toQt(text));
  a->setData((UINT)id);
  a->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
  if (flags & MF_CHECKED) {
    a->setCheckable(true);
    a->setChecked(true);
  }
  return TRUE;
}
BOOL CMenu::DeleteMenu(UINT pos, UINT flags) {
  QAction* a = findAction(m_hMenu, pos, flags & MF_BYPOSITION);
  if (!a) return FALSE;
  delete a;
  return TRUE;
}
UINT CMenu::CheckMenuItem(UINT nID, UINT nCheck) {
  QAction* a = findAction(m_hMenu, nID, nCheck & MF_BYPOSITION);
  if (!a) return (UINT)-1;
  UINT old = a->isChecked() ? MF_CHECKED : MF_UNCHECKED;
  a->setCheckable(true);
  a->setChecked(nCheck & MF_CHECKED);
  return old;
}
UINT CMenu::EnableMenuItem(UINT nID, UINT nEnable) {
  QAction* a = findAction(m_hMenu, nID, nEnable & MF_BYPOSITION);
  if (!a) return (UINT)-1;
  UINT old = a->isEnabled() ? MF_ENABLED : MF_GRAYED;
  a->setEnabled(!(nEnable & (MF_GRAYED | MF_DISABLED)));
  return old;
}
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
  QAction* a = findAction(m_hMenu, nID, nFlags & MF_BYPOSITION);
  if (!a) return (UINT)-1;
  UINT s = 0;
  if (a->isChecked()) s |= MF_CHECKED;
  if (!a->isEnabled()) s |= MF_GRAYED;
  if (a->isSeparator()) s |= MF_SEPARATOR;
  if (a->menu()) s |= MF_POPUP | ((UINT)a->menu()->actions().size() << 8);
  return s;
}
int CMenu::GetMenuString(UINT nID, CString& r, UINT nFlags) const {
  QAction* a = findAction(m_hMenu, nID, nFlags & MF_BYPOSITION);
  r = a ? fromQt(a->text()) : CString();
  return r.GetLength();
}
int CMenu::GetMenuItemCount() const { return live(m_hMenu) ? (int)actionsOf(m_hMenu).size() : -1; }
UINT CMenu::GetMenuItemID(int pos) const {
  QList<QAction*> acts = actionsOf(m_hMenu);
  if (pos < 0 || pos >= acts.size()) return (UINT)-1;
  QAction* a = acts[pos];
  if (a->menu()) return (UINT)-1;
  if (a->isSeparator()) return 0;
  return actionId(a);
}
CMenu* CMenu::GetSubMenu(int pos) const {
  QList<QAction*> acts = actionsOf(m_hMenu);
  if (pos < 0 || pos >= acts.size() || !acts[pos]->menu()) return nullptr;
  return FromHandle(handleOf(acts[pos]->menu()));
}
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT) {
  auto* m = live(m_hMenu) ? qobject_cast<QMenu*>(m_hMenu->widget.data()) : nullptr;
  if (!m) return FALSE;
  UINT id = 0;
  if (ModalScript* s = GetModalScript()) {
    id = s->RunPopupMenu(*this);
    // The user can only pick what the menu offers, enabled.
    QAction* a = id ? findAction(m_hMenu, id, MF_BYCOMMAND) : nullptr;
    if (id && (!a || !a->isEnabled() || !a->isVisible())) id = 0;
  } else {
    QAction* a = m->exec(QPoint(x, y));
    id = a ? actionId(a) : 0;
  }
  if (nFlags & TPM_RETURNCMD) return (BOOL)id;
  if (id && pWnd) pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
  return TRUE;
}

// ---- update-handler targets
namespace {
class CMenuCmdUI : public CCmdUI {
 public:
  QAction* action = nullptr;
  void Enable(BOOL b) override {
    m_bEnableChanged = TRUE;
    action->setEnabled(b);
  }
  void SetCheck(int c) override {
    action->setCheckable(true);
    action->setChecked(c != 0);
  }
  void SetText(LPCTSTR t) override { action->setText(toQt(t)); }
};
class CTestCmdUI : public CCmdUI {
 public:
  BOOL enabled = TRUE;
  int check = 0;
  void Enable(BOOL b) override {
    m_bEnableChanged = TRUE;
    enabled = b;
  }
  void SetCheck(int c) override { check = c; }
};
}  // namespace

// ---- control bars
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

void CControlBar::SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
void CControlBar::EnableDocking(DWORD dwDockStyle) {
  m_dwDockStyle = dwDockStyle;
  if (auto* tb = qobject_cast<QToolBar*>(widgetOf(this))) {
    Qt::ToolBarAreas areas;
    if (dwDockStyle & CBRS_ALIGN_TOP) areas |= Qt::TopToolBarArea;
    if (dwDockStyle & CBRS_ALIGN_BOTTOM) areas |= Qt::BottomToolBarArea;
    if (dwDockStyle & CBRS_ALIGN_LEFT) areas |= Qt::LeftToolBarArea;
    if (dwDockStyle & CBRS_ALIGN_RIGHT) areas |= Qt::RightToolBarArea;
    tb->setAllowedAreas(areas ? areas : Qt::TopToolBarArea);
    tb->setMovable(dwDockStyle != 0);
  }
}

namespace {
CString stringPart(UINT id, int part) {
  CString s;
  s.LoadString(id);
  int nl = s.Find('\n');
  if (part == 0) return nl < 0 ? s : s.Left(nl);
  return nl < 0 ? CString() : s.Mid(nl + 1);
}
}  // namespace

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;
BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateEx(pParentWnd, 0, dwStyle, CRect(), nID); }
BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID) {
  auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
  auto* mw = frame ? qobject_cast<QMainWindow*>(widgetOf(frame)) : nullptr;
  if (!mw) return FALSE;
  auto* tb = new QToolBar(mw);
  tb->setFloatable(false);
  tb->setMovable(false);
  HWND__* n = makeNative(tb, Kind::ToolBar, N(frame->m_hWnd), nID, dwStyle | WS_CHILD, true);
  attach(n, this);
  m_pFrame = frame;
  m_dwStyle = dwStyle;
  Qt::ToolBarArea area = (dwStyle & CBRS_ALIGN_BOTTOM) ? Qt::BottomToolBarArea
                         : (dwStyle & CBRS_ALIGN_LEFT) ? Qt::LeftToolBarArea
                         : (dwStyle & CBRS_ALIGN_RIGHT) ? Qt::RightToolBarArea : Qt::TopToolBarArea;
  mw->addToolBar(area, tb);
  tb->setVisible(dwStyle & WS_VISIBLE);
  frame->m_bars_.push_back(this);
  return TRUE;
}
BOOL CToolBar::LoadToolBar(UINT id) {
  const ToolBarTemplate* t = AfxFindToolBar(id);
  if (!t) return FALSE;
  m_cx = t->width;
  m_cy = t->height;
  m_nBitmap = id;
  return SetButtons(t->buttons.data(), (int)t->buttons.size());
}
BOOL CToolBar::LoadBitmap(UINT id) {
  m_nBitmap = id;
  Rebuild_();
  return TRUE;
}
BOOL CToolBar::SetButtons(const UINT* ids, int count) {
  m_ids.assign(ids, ids + count);
  Rebuild_();
  return TRUE;
}
void CToolBar::SetSizes(SIZE button, SIZE image) {
  (void)button;
  m_cx = image.cx;
  m_cy = image.cy;
  Rebuild_();
}
namespace {
// The desktop's icon names of the framework's standard commands.
const char* themeIconName(UINT id) {
  switch (id) {
    case ID_FILE_NEW: return "document-new";
    case ID_FILE_OPEN: return "document-open";
    case ID_FILE_SAVE: return "document-save";
    case ID_FILE_SAVE_AS: return "document-save-as";
    case ID_FILE_PRINT: return "document-print";
    case ID_FILE_PRINT_PREVIEW: return "document-print-preview";
    case ID_EDIT_CUT: return "edit-cut";
    case ID_EDIT_COPY: return "edit-copy";
    case ID_EDIT_PASTE: return "edit-paste";
    case ID_EDIT_UNDO: return "edit-undo";
    case ID_EDIT_REDO: return "edit-redo";
    case ID_EDIT_FIND: return "edit-find";
    case ID_EDIT_REPLACE: return "edit-find-replace";
    case ID_APP_ABOUT: return "help-about";
    case ID_APP_EXIT: return "application-exit";
    case ID_HELP:
    case ID_HELP_INDEX: return "help-contents";
    default: return nullptr;
  }
}
// A standard command's icon of the desktop's theme; null when the theme has
// none, and the program's own drawing stays. Without a desktop's theme the
// icon theme of the dependency list stands in.
QIcon themeIcon(UINT id) {
  const char* name = themeIconName(id);
  if (!name) return QIcon();
  static const bool once = [] {
    // Without a desktop session Qt looks only in its own resources.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& d :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory))
      if (!paths.contains(d)) paths << d;
    QIcon::setThemeSearchPaths(paths);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
      QIcon::setThemeName(QStringLiteral("Adwaita"));
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
      QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    return true;
  }();
  (void)once;
  const QString n = QString::fromLatin1(name);
  if (QIcon::hasThemeIcon(n)) return QIcon::fromTheme(n);
  return QIcon();
}
}  // namespace

void CToolBar::Rebuild_() {
  auto* tb = qobject_cast<QToolBar*>(widgetOf(this));
  if (!tb) return;
  tb->clear();
  tb->setIconSize(QSize(m_cx, m_cy));
  QPixmap strip;
  if (m_nBitmap)
    if (QPixmap* pm = bitmapOf(AfxLoadBitmap(m_nBitmap))) strip = *pm;
  int image = 0;
  HWND frameHwnd = m_pFrame ? m_pFrame->m_hWnd : nullptr;
  for (UINT id : m_ids) {
    if (id == ID_SEPARATOR) {
      tb->addSeparator();
      continue;
    }
    QPixmap icon = strip.isNull() ? QPixmap() : strip.copy(image * m_cx, 0, m_cx, strip.height());
    ++image;
    const QIcon theme = themeIcon(id);
    QAction* a = tb->addAction(theme.isNull() ? QIcon(icon) : theme, QString());
    a->setData(id);
    a->setProperty("kelvoThemeIcon", theme.isNull() ? QString() : theme.name());
    CString tip = stringPart(id, 1);
    CString prompt = stringPart(id, 0);
    a->setToolTip(toQt(tip));
    a->setText(toQt(tip.IsEmpty() ? prompt : tip));
    a->setStatusTip(toQt(prompt));
    QObject::connect(a, &QAction::triggered, [frameHwnd, id]() {
      if (HWND__* f = N(frameHwnd)) dispatch(f, WM_COMMAND, MAKEWPARAM(id, 0), 0, false);
    });
    QObject::connect(a, &QAction::hovered, [frameHwnd, id]() {
      if (auto* f = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(frameHwnd))) f->SetMessageText(stringPart(id, 0));
    });
  }
}
int CToolBar::GetCount() const { return (int)m_ids.size(); }
CString CToolBar::ThemeIcon_(int i) const {
  auto* tb = qobject_cast<QToolBar*>(widgetOf(this));
  if (!tb || i < 0 || i >= tb->actions().size()) return CString();
  return fromQt(tb->actions()[i]->property("kelvoThemeIcon").toString());
}
UINT CToolBar::GetItemID(int i) const { return i >= 0 && i < (int)m_ids.size() ? m_ids[(size_t)i] : 0; }
int CToolBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < m_ids.size(); ++i)
    if (m_ids[i] == id) return (int)i;
  return -1;
}
namespace {
QAction* toolAction(const CToolBar* bar, int index) {
  auto* tb = qobject_cast<QToolBar*>(widgetOf(bar));
  if (!tb) return nullptr;
  QList<QAction*> acts = tb->actions();
  return index >= 0 && index < acts.size() ? acts[index] : nullptr;
}
}  // namespace
UINT CToolBar::GetButtonStyle(int i) const {
  QAction* a = toolAction(this, i);
  if (!a) return 0;
  if (a->isSeparator()) return TBBS_SEPARATOR;
  return (a->isCheckable() ? TBBS_CHECKBOX : 0) | (a->isChecked() ? TBBS_CHECKED : 0) |
         (a->isEnabled() ? 0 : TBBS_DISABLED);
}
void CToolBar::SetButtonStyle(int i, UINT style) {
  QAction* a = toolAction(this, i);
  if (!a || a->isSeparator()) return;
  a->setCheckable(style & TBBS_CHECKBOX);
  a->setChecked(style & TBBS_CHECKED);
  a->setEnabled(!(style & TBBS_DISABLED));
}
void CToolBar::GetItemRect(int i, LPRECT r) const {
  auto* tb = qobject_cast<QToolBar*>(widgetOf(this));
  QAction* a = toolAction(this, i);
  if (!tb || !a || !r) return;
  QRect g = tb->actionGeometry(a);
  *r = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}
CString CToolBar::GetToolTip_(int i) const {
  QAction* a = toolAction(this, i);
  return a ? fromQt(a->toolTip()) : CString();
}
CString CToolBar::GetPrompt_(int i) const {
  QAction* a = toolAction(this, i);
  return a ? fromQt(a->statusTip()) : CString();
}
BOOL CToolBar::IsButtonEnabled_(int i) const {
  QAction* a = toolAction(this, i);
  return a && a->isEnabled();
}
BOOL CToolBar::IsButtonChecked_(int i) const {
  QAction* a = toolAction(this, i);
  return a && a->isChecked();
}
BOOL CToolBar::ClickButton_(UINT id) {
  QAction* a = toolAction(this, CommandToIndex(id));
  if (!a || !a->isEnabled()) return FALSE;
  a->trigger();
  return TRUE;
}
void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL bDisableIfNoHndler) {
  auto* tb = qobject_cast<QToolBar*>(widgetOf(this));
  if (!tb) return;
  for (QAction* a : tb->actions()) {
    if (a->isSeparator()) continue;
    CMenuCmdUI ui;
    ui.action = a;
    ui.m_nID = a->data().toUInt();
    ui.DoUpdate(target, bDisableIfNoHndler);
  }
}

CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;
BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateEx(pParentWnd, 0, dwStyle, nID); }
BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID) {
  auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
  auto* mw = frame ? qobject_cast<QMainWindow*>(widgetOf(frame)) : nullptr;
  if (!mw) return FALSE;
  auto* sb = new QStatusBar(mw);
  sb->setSizeGripEnabled(false);
  mw->setStatusBar(sb);
  HWND__* n = makeNative(sb, Kind::StatusBar, N(frame->m_hWnd), nID, dwStyle | WS_CHILD, true);
  attach(n, this);
  m_pFrame = frame;
  m_dwStyle = dwStyle;
  sb->setVisible(dwStyle & WS_VISIBLE);
  frame->m_bars_.push_back(this);
  return TRUE;
}
namespace {
CString indicatorText(UINT id) {
  CString s;
  if (s.LoadString(id)) return s;
  switch (id) {
    case ID_INDICATOR_CAPS: return "CAP";
    case ID_INDICATOR_NUM: return "NUM";
    case ID_INDICATOR_SCRL: return "SCRL";
    case ID_INDICATOR_OVR: return "OVR";
    case ID_INDICATOR_REC: return "REC";
    case ID_INDICATOR_EXT: return "EXT";
    default: return CString();
  }
}
QList<QLabel*> paneLabels(const CStatusBar* bar) {
  auto* sb = qobject_cast<QStatusBar*>(widgetOf(bar));
  if (!sb) return {};
  QList<QLabel*> labels;
  for (QObject* o : sb->children())
    if (auto* l = qobject_cast<QLabel*>(o); l && l->property("kelvoPane").isValid()) labels.push_back(l);
  std::sort(labels.begin(), labels.end(),
            [](QLabel* a, QLabel* b) { return a->property("kelvoPane").toInt() < b->property("kelvoPane").toInt(); });
  return labels;
}
}  // namespace
BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  auto* sb = qobject_cast<QStatusBar*>(widgetOf(this));
  if (!sb) return FALSE;
  for (QLabel* l : paneLabels(this)) delete l;
  m_panes.clear();
  for (int i = 0; i < count; ++i) {
    // Key indicators start off; their update handlers light them while the key is locked.
    bool key = ids[i] == ID_INDICATOR_CAPS || ids[i] == ID_INDICATOR_NUM || ids[i] == ID_INDICATOR_SCRL ||
               ids[i] == ID_INDICATOR_OVR;
    Pane p{ids[i], i == 0 ? (UINT)SBPS_STRETCH : 0u, 0, CString(), !key};
    if (ids[i] == ID_SEPARATOR && i == 0) {
      if (!p.text.LoadString(AFX_IDS_IDLEMESSAGE)) p.text = "Ready";
    } else if (ids[i] != ID_SEPARATOR) {
      p.text = indicatorText(ids[i]);
    }
    auto* l = new QLabel(sb);
    l->setProperty("kelvoPane", i);
    QFontMetrics fm(l->font());
    p.width = fm.horizontalAdvance(toQt(p.text)) + 8;
    if (i == 0) sb->addWidget(l, 1);
    else {
      l->setMinimumWidth(p.width);
      l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      sb->addPermanentWidget(l);
    }
    m_panes.push_back(p);
    Apply_(i);
  }
  return TRUE;
}
void CStatusBar::Apply_(int i) {
  QList<QLabel*> labels = paneLabels(this);
  if (i < 0 || i >= labels.size() || i >= (int)m_panes.size()) return;
  const Pane& p = m_panes[(size_t)i];
  // A disabled pane shows no text, as the key indicators do while their key is off.
  labels[i]->setText(p.enabled && !(p.style & SBPS_DISABLED) ? toQt(p.text) : QString());
}
BOOL CStatusBar::SetPaneText(int i, LPCTSTR text, BOOL) {
  if (i < 0 || i >= (int)m_panes.size()) return FALSE;
  m_panes[(size_t)i].text = text ? text : "";
  Apply_(i);
  return TRUE;
}
CString CStatusBar::GetPaneText(int i) const {
  return i >= 0 && i < (int)m_panes.size() ? m_panes[(size_t)i].text : CString();
}
int CStatusBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < m_panes.size(); ++i)
    if (m_panes[i].id == id) return (int)i;
  return -1;
}
UINT CStatusBar::GetItemID(int i) const { return i >= 0 && i < (int)m_panes.size() ? m_panes[(size_t)i].id : 0; }
void CStatusBar::SetPaneInfo(int i, UINT id, UINT style, int cx) {
  if (i < 0 || i >= (int)m_panes.size()) return;
  m_panes[(size_t)i].id = id;
  m_panes[(size_t)i].style = style;
  m_panes[(size_t)i].width = cx;
  QList<QLabel*> labels = paneLabels(this);
  if (i < labels.size() && i > 0) labels[i]->setMinimumWidth(cx);
  Apply_(i);
}
void CStatusBar::GetPaneInfo(int i, UINT& id, UINT& style, int& cx) const {
  if (i < 0 || i >= (int)m_panes.size()) return;
  id = m_panes[(size_t)i].id;
  style = m_panes[(size_t)i].style;
  cx = m_panes[(size_t)i].width;
}
UINT CStatusBar::GetPaneStyle(int i) const { return i >= 0 && i < (int)m_panes.size() ? m_panes[(size_t)i].style : 0; }
void CStatusBar::SetPaneStyle(int i, UINT style) {
  if (i < 0 || i >= (int)m_panes.size()) return;
  m_panes[(size_t)i].style = style;
  Apply_(i);
}
BOOL CStatusBar::IsPaneEnabled_(int i) const {
  return i >= 0 && i < (int)m_panes.size() && m_panes[(size_t)i].enabled && !(m_panes[(size_t)i].style & SBPS_DISABLED);
}
void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL) {
  for (size_t i = 0; i < m_panes.size(); ++i) {
    if (m_panes[i].id == ID_SEPARATOR) continue;
    class PaneUI : public CCmdUI {
     public:
      CStatusBar* bar;
      int index;
      void Enable(BOOL b) override {
        m_bEnableChanged = TRUE;
        bar->m_panes[(size_t)index].enabled = b;
        bar->Apply_(index);
      }
      void SetText(LPCTSTR t) override { bar->SetPaneText(index, t); }
    } ui;
    ui.bar = this;
    ui.index = (int)i;
    ui.m_nID = m_panes[i].id;
    ui.DoUpdate(target, FALSE);
  }
}

// ---- CFrameWnd
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
  ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
  ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(0x80000000, 0x80000000, 0, 0);

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDResource_ = nIDResource;
  m_nIDHelp = nIDResource;
  m_strTitle = stringPart(nIDResource, 0);
  return Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0,
                pContext);
}

BOOL CFrameWnd::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
  if (m_hWnd) return FALSE;
  AfxEnsureGuiApplication_(0, nullptr);
  CREATESTRUCT cs{pContext, AfxGetInstanceHandle(), nullptr, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  (int)(rect.bottom - rect.top), (int)(rect.right - rect.left), (int)rect.top, (int)rect.left, (LONG)dwStyle,
                  lpszWindowName, "AfxFrameOrView", dwExStyle};
  if (!PreCreateWindow(cs)) return FALSE;
  auto* mw = new KMainWindow;
  HWND__* n = makeNative(mw, Kind::Frame, pParentWnd ? N(pParentWnd->m_hWnd) : nullptr, 0, (DWORD)cs.style, false);
  n->exStyle = cs.dwExStyle;
  n->text = cs.lpszName ? cs.lpszName : "";
  attach(n, this);
  mw->setWindowTitle(toQt(n->text));
  if (cs.cx > 0 && cs.cy > 0) mw->resize(cs.cx, cs.cy);
  else mw->resize(800, 600);
  if (cs.x != (int)0x80000000) mw->move(cs.x, cs.y);
  UINT menuId = IS_INTRESOURCE(lpszMenuName) ? (UINT)(ULONG_PTR)lpszMenuName : 0;
  if (menuId) {
    if (AfxFindMenu(menuId)) BuildMenu_();
    SetIcon(AfxLoadIcon(menuId, 32, 32), TRUE);
    SetIcon(AfxLoadIcon(menuId, 16, 16), FALSE);
  }
  m_pCreateContext_ = pContext;
  LRESULT r = SendMessage(WM_CREATE, 0, (LPARAM)&cs);
  m_pCreateContext_ = nullptr;
  if (r == -1 || !isAlive(n)) {
    if (isAlive(n)) {
      // The window goes, the object stays with its creator.
      attach(n, nullptr);
      destroyNative(n);
    }
    m_hWnd = nullptr;
    return FALSE;
  }
  OnUpdateFrameTitle(TRUE);
  return TRUE;
}

void CFrameWnd::BuildMenu_() {
  auto* mw = qobject_cast<QMainWindow*>(widgetOf(this));
  const MenuNode* node = AfxFindMenu(m_nIDResource_);
  if (!mw || !node) return;
  QMenuBar* bar = mw->menuBar();
  bar->clear();
  addItems(bar, *node, this);
  m_menu_.m_hMenu = handleOf(bar);
  HWND h = m_hWnd;
  std::function<void(QWidget*)> wire = [&](QWidget* menu) {
    for (QAction* a : menu->actions()) {
      if (QMenu* sub = a->menu()) {
        QObject::connect(sub, &QMenu::aboutToShow, [h, sub]() {
          if (auto* f = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h))) f->UpdateMenu_(handleOf(sub));
        });
        // The message pane shows the idle text again when the menu closes.
        QObject::connect(sub, &QMenu::aboutToHide, [h]() {
          if (auto* f = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h))) f->SetMessageText(AFX_IDS_IDLEMESSAGE);
        });
        wire(sub);
      } else if (!a->isSeparator()) {
        QObject::connect(a, &QAction::triggered, [h, a]() {
          if (HWND__* f = N(h)) dispatch(f, WM_COMMAND, MAKEWPARAM(actionId(a), 0), 0, false);
        });
        QObject::connect(a, &QAction::hovered, [h, a]() {
          if (auto* f = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h)))
            f->SetMessageText(stringPart(actionId(a), 0));
        });
      }
    }
  };
  wire(bar);
  RefreshRecentMenu_();
}

void CFrameWnd::RefreshRecentMenu_() {
  CWinApp* app = AfxGetApp();
  if (!app || !live(m_menu_.m_hMenu) || !m_menu_.m_hMenu->widget) return;
  // The placeholder item of the menu stands where the list goes and shows only while it is empty.
  QAction* placeholder = nullptr;
  std::function<void(QWidget*)> find = [&](QWidget* m) {
    for (QAction* a : m->actions()) {
      if (a->menu()) find(a->menu());
      else if (a->property("kelvoMruPlaceholder").toBool()) placeholder = a;
    }
  };
  find(m_menu_.m_hMenu->widget);
  if (!placeholder) {
    placeholder = findAction(m_menu_.m_hMenu, ID_FILE_MRU_FILE1, MF_BYCOMMAND);
    if (!placeholder) return;
    placeholder->setProperty("kelvoMruPlaceholder", true);
  }
  QWidget* menu = qobject_cast<QWidget*>(placeholder->parent());
  if (!menu) return;
  for (QAction* a : menu->actions())
    if (a->property("kelvoRecent").toBool()) delete a;
  const auto& files = app->RecentFiles_();
  placeholder->setVisible(files.empty());
  placeholder->setData(files.empty() ? QVariant(ID_FILE_MRU_FILE1) : QVariant());
  QList<QAction*> acts = menu->actions();
  int at = (int)acts.indexOf(placeholder);
  QAction* before = at + 1 < acts.size() ? acts[at + 1] : nullptr;
  HWND h = m_hWnd;
  for (size_t i = 0; i < files.size(); ++i) {
    CString text;
    text.Format("&%d %s", (int)i + 1, (LPCTSTR)files[i]);
    auto* a = new QAction(toQt(text), menu);
    UINT id = ID_FILE_MRU_FILE1 + (UINT)i;
    a->setData(id);
    a->setProperty("kelvoRecent", true);
    menu->insertAction(before, a);
    QObject::connect(a, &QAction::triggered, [h, id]() {
      if (HWND__* f = N(h)) dispatch(f, WM_COMMAND, MAKEWPARAM(id, 0), 0, false);
    });
  }
}

void CFrameWnd::UpdateMenu_(HMENU menu) {
  for (QAction* a : actionsOf(menu)) {
    if (a->isSeparator() || a->menu()) continue;
    CMenuCmdUI ui;
    ui.action = a;
    ui.m_nID = actionId(a);
    // Every entry of the recent-file list is enabled with its list.
    if (ui.m_nID > ID_FILE_MRU_FILE1 && ui.m_nID <= ID_FILE_MRU_LAST) ui.m_nID = ID_FILE_MRU_FILE1;
    ui.DoUpdate(this, m_bAutoMenuEnable);
  }
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  CCreateContext* ctx = static_cast<CCreateContext*>(lpcs->lpCreateParams);
  if (!OnCreateClient(lpcs, ctx)) return -1;
  return 0;
}
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* ctx) {
  if (ctx && ctx->m_pNewViewClass) return CreateView(ctx, AFX_IDW_PANE_FIRST) != nullptr;
  return TRUE;
}
CWnd* CFrameWnd::CreateView(CCreateContext* ctx, UINT nID) {
  if (!ctx || !ctx->m_pNewViewClass) return nullptr;
  auto* view = dynamic_cast<CWnd*>(ctx->m_pNewViewClass->CreateObject());
  if (!view) return nullptr;
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, ctx)) {
    if (!view->m_hWnd) delete view;
    return nullptr;
  }
  if (auto* mw = qobject_cast<QMainWindow*>(widgetOf(this))) mw->setCentralWidget(widgetOf(view));
  if (auto* v = dynamic_cast<CView*>(view); v && !m_pViewActive) m_pViewActive = v;
  return view;
}
void CFrameWnd::SetActiveView(CView* v, BOOL bNotify) {
  CView* old = m_pViewActive;
  m_pViewActive = v;
  if (bNotify && old && old != v) old->OnActivateView(FALSE, v, old);
  if (bNotify && v && old != v) v->OnActivateView(TRUE, v, old);
}
CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }
void CFrameWnd::ActivateFrame(int nCmdShow) {
  QWidget* w = widgetOf(this);
  if (!w) return;
  ApplyMinSize_();
  if (nCmdShow == -1) nCmdShow = w->isMinimized() ? SW_RESTORE : SW_SHOW;
  ShowWindow(nCmdShow);
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
  w->activateWindow();
}
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  if (!m_pViewActive && pDoc) {
    POSITION pos = pDoc->GetFirstViewPosition();
    if (CView* v = pos ? pDoc->GetNextView(pos) : nullptr) m_pViewActive = v;
  }
  if (m_pViewActive) {
    m_pViewActive->OnInitialUpdate();
    m_pViewActive->OnActivateView(TRUE, m_pViewActive, nullptr);
  }
  OnUpdateFrameTitle(TRUE);
  if (bMakeVisible) {
    CWinApp* app = AfxGetApp();
    ActivateFrame(app && app->m_pMainWnd == this ? app->m_nCmdShow : -1);
  }
}
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CDocument* doc = GetActiveDocument();
  CString title = m_strTitle;
  if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && doc && !doc->GetTitle().IsEmpty())
    title = doc->GetTitle() + " - " + m_strTitle;
  SetWindowText(title);
}

void CFrameWnd::EnableDocking(DWORD) {}
void CFrameWnd::DockControlBar(CControlBar* pBar, UINT, LPCRECT) {
  auto* mw = qobject_cast<QMainWindow*>(widgetOf(this));
  auto* tb = qobject_cast<QToolBar*>(widgetOf(pBar));
  if (mw && tb) mw->addToolBar(Qt::TopToolBarArea, tb);
}
void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL) {
  if (QWidget* w = widgetOf(pBar)) w->setVisible(bShow);
}
void CFrameWnd::RecalcLayout(BOOL) {}
CControlBar* CFrameWnd::GetControlBar(UINT nID) {
  for (CControlBar* b : m_bars_)
    if (b->m_hWnd && (UINT)b->GetDlgCtrlID() == nID) return b;
  return nullptr;
}
void CFrameWnd::SetMessageText(LPCTSTR text) {
  if (auto* sb = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR))) {
    if (sb->GetCount_() > 0) sb->SetPaneText(0, text);
  }
}
void CFrameWnd::SetMessageText(UINT nID) {
  CString text = stringPart(nID, 0);
  if (text.IsEmpty() && nID == AFX_IDS_IDLEMESSAGE) text = "Ready";
  SetMessageText(text);
}
CWnd* CFrameWnd::GetMessageBar() { return GetControlBar(AFX_IDW_STATUS_BAR); }
void CFrameWnd::SetMinClientSize_(int cx, int cy) {
  m_minCx_ = cx;
  m_minCy_ = cy;
  ApplyMinSize_();
}
void CFrameWnd::ApplyMinSize_() {
  auto* mw = qobject_cast<QMainWindow*>(widgetOf(this));
  if (!mw) return;
  if (m_minCx_ || m_minCy_) {
    QWidget* client = mw->centralWidget();
    if (client) client->setMinimumSize(m_minCx_, m_minCy_);
  }
  // A WM_GETMINMAXINFO handler gives the smallest frame the user may drag to.
  MINMAXINFO mmi{};
  SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
  if (mmi.ptMinTrackSize.x > 0 || mmi.ptMinTrackSize.y > 0)
    mw->setMinimumSize(std::max(0, (int)mmi.ptMinTrackSize.x), std::max(0, (int)mmi.ptMinTrackSize.y));
}

void CFrameWnd::UpdateCmdUI_() {
  for (CControlBar* b : m_bars_)
    if (b->m_hWnd) b->OnUpdateCmdUI(this, TRUE);
}
BOOL CFrameWnd::IsMenuCommandEnabled_(UINT nID) {
  CTestCmdUI ui;
  ui.m_nID = nID;
  ui.DoUpdate(this, m_bAutoMenuEnable);
  if (QAction* a = findAction(m_menu_.m_hMenu, nID, MF_BYCOMMAND)) {
    CMenuCmdUI mu;
    mu.action = a;
    mu.m_nID = nID;
    mu.DoUpdate(this, m_bAutoMenuEnable);
  }
  return ui.enabled;
}
BOOL CFrameWnd::RunMenuCommand_(UINT nID) {
  if (!IsMenuCommandEnabled_(nID)) return FALSE;
  SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
  return TRUE;
}
CString CFrameWnd::MenuItemText_(UINT nID) {
  QAction* a = findAction(m_menu_.m_hMenu, nID, MF_BYCOMMAND);
  return a ? fromQt(a->text()) : CString();
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN) return FALSE;
  const std::vector<ACCEL>* table = AfxFindAccelerators(m_nIDResource_);
  if (!table) return FALSE;
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
  for (const ACCEL& a : *table) {
    if (!(a.fVirt & FVIRTKEY) || a.key != pMsg->wParam) continue;
    if (bool(a.fVirt & FSHIFT) != shift || bool(a.fVirt & FCONTROL) != ctrl || bool(a.fVirt & FALT) != alt) continue;
    // A disabled command's accelerator does nothing, as its menu item would.
    if (IsMenuCommandEnabled_(a.cmd)) SendMessage(WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return TRUE;
  }
  return FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app ? app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}
BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  if (lParam == 0 && nID != 0) {
    // Commands from menus, toolbar and keys: one that has become disabled is dropped.
    CTestCmdUI ui;
    ui.m_nID = nID;
    ui.DoUpdate(this, FALSE);
    if (!ui.enabled) return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CFrameWnd::OnClose() {
  CDocument* doc = GetActiveDocument();
  if (doc && !doc->CanCloseFrame(this)) return;
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    if (!doc && !app->SaveAllModified()) return;
    HWND self = m_hWnd;
    app->CloseAllDocuments(FALSE);
    if (!::IsWindow(self)) return;  // closing the document took the frame (and this object)
  }
  DestroyWindow();
}
void CFrameWnd::OnDestroy() {
  for (CControlBar* b : m_bars_) b->m_pFrame = nullptr;
  m_bars_.clear();
  Default();
}
void CFrameWnd::OnSize(UINT, int, int) { Default(); }
BOOL CFrameWnd::DestroyWindow() { return CWnd::DestroyWindow(); }
void CFrameWnd::PostNcDestroy() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    app->m_pMainWnd = nullptr;
    if (appLoopRunning()) PostQuitMessage(0);
  }
  delete this;
}
BOOL CFrameWnd::OnBarCheck(UINT nID) {
  CControlBar* bar = GetControlBar(nID);
  if (!bar) return FALSE;
  QWidget* w = widgetOf(bar);
  ShowControlBar(bar, w && w->isHidden(), FALSE);
  return TRUE;
}
void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
  CControlBar* bar = GetControlBar(pCmdUI->m_nID);
  if (!bar) {
    pCmdUI->ContinueRouting();
    return;
  }
  QWidget* w = widgetOf(bar);
  pCmdUI->SetCheck(w && !w->isHidden());
}
// Qt tells of pressed modifiers only, not whether Caps, Num or Scroll Lock is
// on, and there is no portable way to ask the system; GetKeyState never sets
// the toggle bit, so these panes stay blank rather than guess.
void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
  int vk = pCmdUI->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL : pCmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK : VK_SCROLL;
  pCmdUI->Enable(GetKeyState(vk) & 1);
}
void CFrameWnd::OnHelp() { WinHelp(0, 0x0003 /*HELP_CONTENTS*/); }
