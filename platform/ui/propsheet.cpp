// Property sheets and pages over a QTabWidget.
#include "platform/ui/propsheet.h"

#include <QApplication>
#include <QEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QIcon>
#include <QLayout>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/ui/language.h"
#include "platform/ui/listctrl.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/resources.h"
#include "platform/ui/widgets_p.h"

using namespace ui;

namespace {
// Templates the layer builds for sheets and for pages shown inside them.
constexpr UINT kSheetTemplate = 30726;
// All pages share this one id. ShowPage_ registers an adapted copy of the page's own template
// under it just before it creates the page's window.
constexpr UINT kPageTemplate = 30727;
const char kTabClass[] = "KelvoSheetTabs";

struct TabState : ControlState {
  // Borrowed: SetImageList stores the pointer and hands the previous one back, and nothing here
  // deletes it.
  CImageList* images = nullptr;
  // Indexed by tab, -1 for no image. It may be shorter than the tab count until syncImages or
  // SetItem pads it.
  std::vector<int> itemImages;
  // Grows only when SetItem stores a parameter; GetItem reports 0 for a tab beyond its end.
  std::vector<LPARAM> params;
};

// Build_ calls this before it puts the class into a template; the flag makes later calls do
// nothing.
void registerTabClass() {
  static bool done = false;
  if (done) return;
  done = true;
  registerControlClass(kTabClass, [](QWidget* parent, DWORD) -> QWidget* {
    auto* t = new QTabWidget(parent);
    t->setUsesScrollButtons(true);
    return t;
  });
}

// Tabs with less room beside their titles, for a sheet whose titles would
// not fit its screen with the style's own.
class NarrowTabs : public QProxyStyle {
 public:
  // The proxy takes ownership of its base style, so it gets a fresh instance of the same kind.
  // Given the application's own style object, it would delete that along with itself.
  NarrowTabs(int space) : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), m_space(space) {}
  int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
    return m == PM_TabBarTabHSpace ? m_space : QProxyStyle::pixelMetric(m, o, w);
  }

 private:
  int m_space;
};

// Null when there is no live window or its widget is not a QTabWidget; the callers test for that
// instead of checking the handle themselves.
QTabWidget* tabsOf(const CWnd* w) { return qobject_cast<QTabWidget*>(widgetOf(w)); }
// Makes the state on first use, so a control that was only subclassed gets one too. If the window
// already carries state of another type, the cast gives null and the callers back out.
TabState* tabState(const CWnd* w) {
  HWND__* n = N(w->GetSafeHwnd());
  if (!n) return nullptr;
  if (!n->state) n->state.reset(new TabState);
  return dynamic_cast<TabState*>(n->state.get());
}
// Pushes the stored image numbers to the tabs. Call it after a change of the list or of any
// number, as Qt keeps its own copy of each icon.
void syncImages(const CTabCtrl* t) {
  QTabWidget* tw = tabsOf(t);
  TabState* s = tabState(t);
  if (!tw || !s) return;
  s->itemImages.resize((size_t)tw->count(), -1);
  for (int i = 0; i < tw->count(); ++i) {
    int img = s->itemImages[(size_t)i];
    QIcon icon;
    // A number outside the list leaves the icon empty, and setting that empty icon also clears a
    // picture left from an earlier list.
    if (s->images && img >= 0 && img < s->images->GetImageCount())
      if (QIcon* qi = iconOf(s->images->ExtractIcon(img))) icon = *qi;
    tw->setTabIcon(i, icon);
  }
}
}  // namespace

namespace {
struct ChildSheetFit : QObject {
  QWidget* sheet;
  QWidget* tab;
  // Parented to the tab control, so it is deleted with it; the event filters go at the same time.
  ChildSheetFit(QWidget* sheet, QWidget* tab) : QObject(tab), sheet(sheet), tab(tab) {}
  void Fit() {
    QRect g = tab->geometry();
    // QRect::right() is left + width - 1, hence the + 1. A tab control at (10, 5) of 200 x 100 has
    // right 209 and bottom 104, so the sheet becomes 210 x 105.
    QSize need(g.right() + 1, g.bottom() + 1);
    // The sheet is watched too, so its own resize comes back here; the comparison ends that
    // recursion.
    if (sheet->size() != need) sheet->resize(need);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize || e->type() == QEvent::Move || e->type() == QEvent::Show) Fit();
    // Only observes: the event still reaches its widget.
    return false;
  }
};
}  // namespace

// ---- CTabCtrl
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

int CTabCtrl::GetItemCount() const {
  QTabWidget* t = tabsOf(this);
  return t ? t->count() : 0;
}
int CTabCtrl::GetCurSel() const {
  QTabWidget* t = tabsOf(this);
  return t ? t->currentIndex() : -1;
}
// Returns the tab selected before, or -1 when n is out of range and nothing changed. In a sheet
// this moves only the tab, as the blocked signal is what leads to TabChanged_; to change the page
// use SetActivePage.
int CTabCtrl::SetCurSel(int n) {
  QTabWidget* t = tabsOf(this);
  if (!t || n < 0 || n >= t->count()) return -1;
  int old = t->currentIndex();
  // A program's selection sends no notification, as on Win32.
  QSignalBlocker block(t);
  t->setCurrentIndex(n);
  return old;
}
// The mask chooses which fields are filled in; the others stay as the caller left them.
BOOL CTabCtrl::GetItem(int n, TCITEM* item) const {
  QTabWidget* t = tabsOf(this);
  TabState* s = tabState(this);
  if (!t || !s || !item || n < 0 || n >= t->count()) return FALSE;
  // The text is cut to fit with its closing NUL: with cchTextMax 4, "General" comes back as "Gen".
  if (item->mask & TCIF_TEXT && item->pszText && item->cchTextMax > 0)
    snprintf(item->pszText, (size_t)item->cchTextMax, "%s", (LPCTSTR)fromQt(t->tabText(n)));
  if (item->mask & TCIF_IMAGE) item->iImage = GetItemImage_(n);
  if (item->mask & TCIF_PARAM) item->lParam = (size_t)n < s->params.size() ? s->params[(size_t)n] : 0;
  return TRUE;
}
BOOL CTabCtrl::SetItem(int n, TCITEM* item) {
  QTabWidget* t = tabsOf(this);
  TabState* s = tabState(this);
  if (!t || !s || !item || n < 0 || n >= t->count()) return FALSE;
  if (item->mask & TCIF_TEXT) t->setTabText(n, toQt(item->pszText ? item->pszText : ""));
  if (item->mask & TCIF_PARAM) {
    // Pads to the tab count first, so that a parameter can be set on any tab whichever tabs had
    // one before.
    s->params.resize((size_t)t->count(), 0);
    s->params[(size_t)n] = item->lParam;
  }
  if (item->mask & TCIF_IMAGE) {
    s->itemImages.resize((size_t)t->count(), -1);
    s->itemImages[(size_t)n] = item->iImage;
    syncImages(this);
  }
  return TRUE;
}
int CTabCtrl::InsertItem(int n, LPCTSTR text) {
  QTabWidget* t = tabsOf(this);
  if (!t) return -1;
  // Qt appends when n is out of range, so the index it returns, not n, is the one to use from here
  // on.
  int i = t->insertTab(n, new QWidget, toQt(text ? text : ""));
  // The image numbers may cover fewer tabs than exist, so the position is limited to their end:
  // with one number stored and a tab inserted at 2, the -1 goes in at 1.
  if (TabState* s = tabState(this)) s->itemImages.insert(s->itemImages.begin() + std::min<size_t>(i, s->itemImages.size()), -1);
  return i;
}
int CTabCtrl::InsertItem(int n, TCITEM* item) {
  int i = InsertItem(n, item && (item->mask & TCIF_TEXT) ? item->pszText : "");
  // The text is set already; this adds image and parameter, at the index where the tab really
  // landed.
  if (i >= 0 && item) SetItem(i, item);
  return i;
}
BOOL CTabCtrl::DeleteItem(int n) {
  QTabWidget* t = tabsOf(this);
  if (!t || n < 0 || n >= t->count()) return FALSE;
  t->removeTab(n);
  // Drops the tab's image number so that those of the tabs behind it move down with them.
  if (TabState* s = tabState(this); s && (size_t)n < s->itemImages.size()) s->itemImages.erase(s->itemImages.begin() + n);
  return TRUE;
}
CImageList* CTabCtrl::SetImageList(CImageList* il) {
  TabState* s = tabState(this);
  if (!s) return nullptr;
  CImageList* old = s->images;
  s->images = il;
  if (QTabWidget* t = tabsOf(this)) {
    int cx = 16, cy = 16;
    // The icon size changes only when the list reports one; without a list the tabs keep the size
    // they had.
    if (il && il->GetImageSize_(cx, cy)) t->setIconSize(QSize(cx, cy));
  }
  syncImages(this);
  return old;
}
CImageList* CTabCtrl::GetImageList() const {
  TabState* s = tabState(this);
  return s ? s->images : nullptr;
}
int CTabCtrl::GetItemImage_(int n) const {
  TabState* s = tabState(this);
  return s && n >= 0 && (size_t)n < s->itemImages.size() ? s->itemImages[(size_t)n] : -1;
}

// ---- CPropertyPage
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() { m_psp = PROPSHEETPAGE{sizeof(PROPSHEETPAGE), PSP_DEFAULT, 0, nullptr, 0}; }
CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CPropertyPage() { Construct(nIDTemplate, nIDCaption); }
CPropertyPage::CPropertyPage(LPCTSTR name, UINT nIDCaption) : CPropertyPage() {
  // The pointer may carry a numeric resource id instead of text. Only such an id is used; a real
  // name gives template 0.
  Construct(IS_INTRESOURCE(name) ? (UINT)(ULONG_PTR)name : 0, nIDCaption);
}
CPropertyPage::~CPropertyPage() {
  // Page and sheet may die in either order: a page that goes first takes itself out here, and a
  // sheet that goes first clears m_pSheet in its pages.
  if (m_pSheet) m_pSheet->RemovePage(this);
}
void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption) {
  m_nIDTemplate = nIDTemplate;
  m_nIDHelp = nIDTemplate;
  m_psp.pszTemplate = nIDTemplate;
  if (nIDCaption) {
    m_strCaption.LoadString(nIDCaption);
    m_psp.dwFlags |= PSP_USETITLE;
    // Points into m_strCaption, so the caption must be loaded first and this pointer set again
    // whenever the string changes.
    m_psp.pszTitle = m_strCaption;
  }
}
// An explicit title wins, then the caption of the page's template; with neither the tab's title is
// empty.
CString CPropertyPage::GetTitle_() const {
  if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle) return m_psp.pszTitle;
  const DialogTemplate* t = AfxFindDialog(m_psp.pszTemplate ? m_psp.pszTemplate : m_nIDTemplate);
  return t ? t->caption : CString();
}
BOOL CPropertyPage::OnInitDialog() {
  // Done before the base class runs, so that the page already sits in its tab with the sheet as
  // parent while its controls are initialised.
  if (m_pSheet) m_pSheet->PlacePage_(this);
  return CDialog::OnInitDialog();
}
BOOL CPropertyPage::OnSetActive() { return TRUE; }
// Moves the controls' data into the members; a failed validation returns FALSE, which keeps the
// user on this page.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}
// The sheet's OnOK calls this, not the page's OnOK, so an override that skips the base version
// also skips OnOK and the reset of the modified flag.
BOOL CPropertyPage::OnApply() {
  OnOK();
  m_bModified = FALSE;
  return TRUE;
}
void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
void CPropertyPage::SetModified(BOOL b) { m_bModified = b; }
BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg) { return CDialog::PreTranslateMessage(pMsg); }

// ---- CPropertySheet
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

CPropertySheet::CPropertySheet() {
  m_psh = PROPSHEETHEADER{sizeof(PROPSHEETHEADER), PSH_DEFAULT, nullptr, nullptr, nullptr, 0, 0};
}
CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) : CPropertySheet() {
  Construct(nIDCaption, pParentWnd, iSelectPage);
}
CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) : CPropertySheet() {
  Construct(pszCaption, pParentWnd, iSelectPage);
}
CPropertySheet::~CPropertySheet() {
  // The window goes while the page list is still whole. The pages themselves belong to the caller
  // and are only told that their sheet is gone.
  if (m_hWnd) DestroyWindow();
  for (CPropertyPage* p : m_pages) p->m_pSheet = nullptr;
}
void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) {
  CString s;
  s.LoadString(nIDCaption);
  Construct(s, pParentWnd, iSelectPage);
}
void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) {
  m_strCaption = pszCaption ? pszCaption : "";
  // Points into m_strCaption; SetTitle renews both together for the same reason.
  m_psh.pszCaption = m_strCaption;
  m_pParentWnd = pParentWnd;
  m_psh.nStartPage = iSelectPage;
}

void CPropertySheet::AddPage(CPropertyPage* p) {
  // A page has one place in the sheet: null and a page already added are ignored.
  if (!p || std::find(m_pages.begin(), m_pages.end(), p) != m_pages.end()) return;
  p->m_pSheet = this;
  m_pages.push_back(p);
  m_psh.nPages = (UINT)m_pages.size();
  // Before the window exists there is no tab control, and OnInitDialog makes the tabs from
  // m_pages; this branch serves a sheet already running.
  if (QTabWidget* t = tabsOf(&m_tab)) {
    auto* holder = new QWidget;
    auto* lay = new QVBoxLayout(holder);
    lay->setContentsMargins(4, 4, 4, 4);
    // Qt selects the first tab added to an empty control and would report it as a change of page.
    QSignalBlocker block(t);
    t->addTab(holder, toQt(p->GetTitle_()));
  }
}
void CPropertySheet::RemovePage(CPropertyPage* p) {
  int i = GetPageIndex(p);
  if (i >= 0) RemovePage(i);
}
void CPropertySheet::RemovePage(int n) {
  if (n < 0 || n >= GetPageCount()) return;
  CPropertyPage* p = m_pages[(size_t)n];
  // Another page takes over while this one still exists: the next for page 0, otherwise the
  // previous. The leaving page may refuse, but it is removed all the same.
  if (n == m_nActive && GetPageCount() > 1) SetActivePage(n == 0 ? 1 : n - 1);
  if (p->m_hWnd) p->DestroyWindow();
  p->m_pSheet = nullptr;
  m_pages.erase(m_pages.begin() + n);
  m_psh.nPages = (UINT)m_pages.size();
  if (QTabWidget* t = tabsOf(&m_tab)) {
    QSignalBlocker block(t);
    QWidget* holder = t->widget(n);
    t->removeTab(n);
    // removeTab only takes the holder out of the control, so it has to be deleted here; the page's
    // window inside it was destroyed above.
    delete holder;
  }
  // Follows the shift in the list. Removing active page 0 of 3 first makes page 1 active, and
  // after the erase that page is number 0. The second branch covers a page that was still active
  // because it refused to go.
  if (m_nActive > n) --m_nActive;
  else if (m_nActive == n) m_nActive = m_pages.empty() ? -1 : std::min(n, GetPageCount() - 1);
}
CPropertyPage* CPropertySheet::GetPage(int n) const {
  return n >= 0 && n < GetPageCount() ? m_pages[(size_t)n] : nullptr;
}
int CPropertySheet::GetPageIndex(CPropertyPage* p) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), p);
  return it == m_pages.end() ? -1 : (int)(it - m_pages.begin());
}
// Without a window no page is active yet, so the answer is the page the sheet will start with.
int CPropertySheet::GetActiveIndex() const { return m_hWnd ? m_nActive : (int)m_psh.nStartPage; }
CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }
CTabCtrl* CPropertySheet::GetTabControl() const { return m_tab.m_hWnd ? const_cast<CTabCtrl*>(&m_tab) : nullptr; }

CString CPropertySheet::Caption_() const {
  CString c = m_psh.pszCaption ? m_psh.pszCaption : "";
  if (m_psh.dwFlags & PSH_PROPTITLE) c += " Properties";
  return c;
}
void CPropertySheet::SetTitle(LPCTSTR text, UINT nStyle) {
  m_strCaption = text ? text : "";
  m_psh.pszCaption = m_strCaption;
  // Only the PSH_PROPTITLE bit is taken from nStyle; the sheet's other flags stay.
  m_psh.dwFlags = (m_psh.dwFlags & ~(DWORD)PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
  if (m_hWnd && !m_bChild) SetWindowText(Caption_());
}

// Registers a template made for this sheet under the fixed id, replacing nothing in the pages' own
// templates. m_bChild must be set before the call, as it decides whether there are buttons.
void CPropertySheet::Build_(DWORD style) {
  registerTabClass();
  DialogTemplate t(kSheetTemplate, Caption_(), style);
  t.Control(kTabClass, "", AFX_IDC_TAB_CONTROL, WS_CHILD | WS_VISIBLE | WS_TABSTOP).Stretch();
  if (!m_bChild) {
    // The sheet's own buttons speak the suite's language, as the system's
    // sheets do in that language version.
    t.DefButton(IDOK, ui::PlatformText("OK")).Button(IDCANCEL, ui::PlatformText("Cancel"));
    if (m_psh.dwFlags & PSH_HASHELP) t.Button(9 /*IDHELP*/, ui::PlatformText("Help"));
  }
  AfxRegisterDialog(t);
  m_nIDTemplate = kSheetTemplate;
  // No page is current yet, so the first ShowPage_ has no earlier page to return to.
  m_nActive = -1;
}

INT_PTR CPropertySheet::DoModal() {
  if (m_hWnd) return -1;
  m_bChild = false;
  Build_(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  INT_PTR r = CDialog::DoModal();
  m_nIDTemplate = 0;
  return r;
}
BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
  if (m_hWnd) return FALSE;
  // -1 stands for the default style, an ordinary visible popup with a caption.
  if (dwStyle == (DWORD)-1) dwStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
  m_bChild = (dwStyle & WS_CHILD) != 0;
  Build_(dwStyle);
  if (!CDialog::Create(kSheetTemplate, pParentWnd)) return FALSE;
  if (dwExStyle) ModifyStyleEx(0, dwExStyle);
  if (m_bChild) {
    // A child sheet belongs to its parent as any control does.
    HWND__* n = N(m_hWnd);
    HWND__* p = pParentWnd ? N(pParentWnd->GetSafeHwnd()) : nullptr;
    if (p && n->parent != p) {
      if (n->parent) {
        auto& kids = n->parent->children;
        kids.erase(std::remove(kids.begin(), kids.end(), n), kids.end());
      }
      // The parent pointer, the parent's list of children and Qt's own parent must change
      // together, as message routing uses the first two and drawing and deletion the last.
      n->parent = p;
      p->children.push_back(n);
      n->widget->setParent(p->widget);
    }
    // Its parent places it (over a frame of the dialog, say), not the parent's layout.
    if (QWidget* pw = n->widget->parentWidget(); pw && pw->layout()) pw->layout()->removeWidget(n->widget);
    // setParent hides a widget, so a visible child has to be shown again after the move.
    if (dwStyle & WS_VISIBLE) n->widget->show();
  }
  return TRUE;
}

BOOL CPropertySheet::OnInitDialog() {
  BOOL r = CDialog::OnInitDialog();
  HWND h = ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL);
  if (!h) return r;
  if (!m_tab.m_hWnd) m_tab.SubclassWindow(h);
  QTabWidget* tw = tabsOf(&m_tab);
  {
    // Without the block the first tab added would count as a change of page before the start page
    // is chosen.
    QSignalBlocker block(tw);
    for (CPropertyPage* p : m_pages) {
      auto* holder = new QWidget;
      auto* lay = new QVBoxLayout(holder);
      lay->setContentsMargins(4, 4, 4, 4);
      tw->addTab(holder, toQt(p->GetTitle_()));
    }
  }
  QObject::connect(tw, &QTabWidget::currentChanged, tw, [this](int i) { TabChanged_(i); });
  if ((m_psh.dwFlags & PSH_USEHICON) && m_psh.hIcon) SetIcon(m_psh.hIcon, FALSE);
  if (!m_bChild && tw) FitTabTitles_();
  // A start page out of range is brought back: 7 with three pages gives 2, and with no pages the
  // result is 0, which the next line does not use.
  int start = std::clamp((int)m_psh.nStartPage, 0, std::max(0, GetPageCount() - 1));
  if (GetPageCount() > 0) ShowPage_(start);
  if (m_bChild) {
    ModifyStyleEx(0, 0x00010000L /*WS_EX_CONTROLPARENT*/);
    // A child sheet is as large as its tab control: a parent that moves the
    // tab control over a frame of its own sizes the sheet with it.
    QWidget* self = widgetOf(this);
    for (QLayout* l : self->findChildren<QLayout*>()) l->setContentsMargins(0, 0, 0, 0);
    if (self->layout()) self->layout()->setContentsMargins(0, 0, 0, 0);
    QSize size = tw->sizeHint();
    // A layout would set the tab control's geometry again at its next pass and undo the one given
    // here.
    if (QLayout* l = tw->parentWidget()->layout()) l->removeWidget(tw);
    tw->setGeometry(QRect(QPoint(0, 0), size));
    auto* fit = new ChildSheetFit(self, tw);
    tw->installEventFilter(fit);
    // Both are watched: a move of the tab control resizes the sheet, and a resize of the sheet by
    // others is set back to fit.
    self->installEventFilter(fit);
    fit->Fit();
  }
  return r;
}

// The sheet is wide enough for every tab's title where its screen allows, not
// one whose last titles hide behind scroll arrows; where even the screen is
// too narrow, the tabs leave less room beside their titles.
void CPropertySheet::FitTabTitles_() {
  QTabWidget* tw = tabsOf(&m_tab);
  QWidget* top = widgetOf(this);
  if (!tw || !top || tw->count() == 0) return;
  QTabBar* bar = tw->tabBar();
  const int frame = 2 * tw->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4;
  const int room = usableArea(top).width() - 2 * top->style()->pixelMetric(QStyle::PM_LayoutLeftMargin) - frame;
  const int need = bar->sizeHint().width();
  if (need > room && room > 0) {
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    // The missing width is shared among the tabs and rounded up. With need 500, room 460 and 4
    // tabs it is (40 + 3) / 4 = 10 each, so a space of 24 becomes 14.
    const int less = (need - room + tw->count() - 1) / tw->count();
    auto* narrow = new NarrowTabs(std::max(6, space - less));
    // setStyle does not take ownership; the tab bar as parent deletes the style with itself.
    narrow->setParent(bar);
    bar->setStyle(narrow);
  }
  // Titles that fit need no scroll arrows: the sheet is then at least as wide as they are.
  if (bar->sizeHint().width() <= room) tw->setUsesScrollButtons(false);
}

// Makes the page's window the first time and shows it in its tab.
BOOL CPropertySheet::ShowPage_(int n) {
  CPropertyPage* p = GetPage(n);
  QTabWidget* tw = tabsOf(&m_tab);
  if (!p || !tw) return FALSE;
  HWND__* self = N(m_hWnd);
  if (!p->m_hWnd) {
    const UINT own = p->m_psp.pszTemplate ? p->m_psp.pszTemplate : p->m_nIDTemplate;
    const DialogTemplate* t = AfxFindDialog(own);
    if (!t) return FALSE;
    // A copy, so the page's registered template keeps its popup style and id for other uses.
    DialogTemplate child = *t;
    child.id = kPageTemplate;
    child.style = (t->style & ~(DWORD)(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME)) |
                  WS_CHILD | WS_VISIBLE;
    AfxRegisterDialog(child);
    m_nCreating_ = n;
    BOOL ok = p->CDialog::Create(kPageTemplate, this);
    m_nCreating_ = -1;
    // The page keeps its own template id instead of the shared one, because GetTitle_ and a later
    // creation look it up.
    p->m_nIDTemplate = own;
    if (!ok || !p->m_hWnd) return FALSE;
    // The page may have ended the sheet while it started.
    if (!N(m_hWnd) || N(m_hWnd) != self) return FALSE;
    // The page's OnInitDialog normally did this already; the second call changes nothing then and
    // serves a page whose override skips the base class.
    PlacePage_(p);
    // A modal sheet grows to hold its largest page shown so far, within the
    // screen; before it is shown it stays centred as it grows.
    if (QWidget* top = widgetOf(this); top && !m_bChild && fitToScreen(top)) {
      if (!top->isVisible()) CenterWindow();
      keepOnScreen(top);
    }
  }
  {
    QSignalBlocker block(tw);
    tw->setCurrentIndex(n);
  }
  int old = m_nActive;
  // Set before OnSetActive runs, so a page asking for the active page there gets itself.
  m_nActive = n;
  if (QWidget* w = widgetOf(p)) w->show();
  // A refusal counts only when there is another page to go back to; the first page shown stays
  // whatever it answers.
  if (!p->OnSetActive() && old >= 0 && old != n) {
    m_nActive = old;
    QSignalBlocker block(tw);
    tw->setCurrentIndex(old);
    return FALSE;
  }
  return TRUE;
}

// The page's window goes into its tab and has the sheet as its parent.
void CPropertySheet::PlacePage_(CPropertyPage* p) {
  int n = GetPageIndex(p);
  HWND__* pn = N(p->m_hWnd);
  HWND__* sn = N(m_hWnd);
  QTabWidget* tw = tabsOf(&m_tab);
  if (n < 0 || !pn || !sn || !tw) return;
  if (pn->parent != sn) {
    if (pn->parent) {
      auto& kids = pn->parent->children;
      kids.erase(std::remove(kids.begin(), kids.end(), pn), kids.end());
    }
    // A child window has a parent and no owner.
    if (pn->owner) pn->owner = nullptr;
    pn->parent = sn;
    sn->children.push_back(pn);
  }
  QWidget* holder = tw->widget(n);
  if (holder && pn->widget && pn->widget->parentWidget() != holder) {
    pn->widget->setParent(holder);
    holder->layout()->addWidget(pn->widget);
    pn->widget->show();
  }
}

// The single way to change page with the leaving page's consent. The page already active is not
// asked, but ShowPage_ still calls its OnSetActive.
BOOL CPropertySheet::SetActivePage(int n) {
  if (n < 0 || n >= GetPageCount()) return FALSE;
  if (!m_hWnd) {
    m_psh.nStartPage = (UINT)n;
    return TRUE;
  }
  if (CPropertyPage* cur = GetPage(m_nActive); cur && n != m_nActive && cur->m_hWnd && !cur->OnKillActive()) {
    if (QTabWidget* tw = tabsOf(&m_tab)) {
      QSignalBlocker block(tw);
      // After a click the tab bar already shows the new tab, so a refusal has to move it back,
      // without reporting that as another change.
      tw->setCurrentIndex(m_nActive);
    }
    return FALSE;
  }
  return ShowPage_(n);
}
BOOL CPropertySheet::SetActivePage(CPropertyPage* p) { return SetActivePage(GetPageIndex(p)); }

void CPropertySheet::TabChanged_(int n) {
  // The flag ignores tab changes that page handlers cause while a switch is running, so one click
  // starts one switch.
  if (m_bSwitching || n == m_nActive) return;
  m_bSwitching = true;
  SetActivePage(n);
  m_bSwitching = false;
}
void CPropertySheet::ClickTab_(int n) {
  QTabWidget* tw = tabsOf(&m_tab);
  // The signal is left on, so this takes the same path as a real click: currentChanged, then
  // TabChanged_, then SetActivePage. A disabled tab does not react.
  if (tw && n >= 0 && n < tw->count() && tw->tabBar()->isTabEnabled(n)) tw->setCurrentIndex(n);
}

void CPropertySheet::OnOK() {
  CPropertyPage* cur = GetActivePage();
  if (cur && cur->m_hWnd && !cur->OnKillActive()) return;
  for (size_t i = 0; i < m_pages.size(); ++i) {
    CPropertyPage* p = m_pages[i];
    if (p->m_hWnd && !p->OnApply()) {
      // The page that refused is brought to the front and the sheet stays open; the pages before
      // it have been applied by then.
      SetActivePage((int)i);
      return;
    }
  }
  // A child sheet has no modal loop to end; closing is up to the dialog around it.
  if (m_bChild) return;
  EndDialog(IDOK);
}
void CPropertySheet::OnCancel() {
  CPropertyPage* cur = GetActivePage();
  // Only the active page can stop the cancel; after that every created page is reset.
  if (cur && cur->m_hWnd && !cur->OnQueryCancel()) return;
  for (CPropertyPage* p : m_pages)
    if (p->m_hWnd) p->OnReset();
  if (m_bChild) return;
  EndDialog(IDCANCEL);
}
void CPropertySheet::PressButton(int b) {
  switch (b) {
    case PSBTN_OK:
    case PSBTN_FINISH: OnOK(); break;
    case PSBTN_CANCEL: OnCancel(); break;
    default: break;
  }
}
BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) { return CDialog::PreTranslateMessage(pMsg); }
