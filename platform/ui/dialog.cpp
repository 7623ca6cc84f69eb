// CDialog: templates laid out with Qt layouts, the modal run and data exchange.
#include "platform/ui/dialog.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolButton>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTreeWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/modalhook.h"
#include "platform/ui/resources.h"
#include "platform/ui/widgets_p.h"

using namespace ui;

namespace ui {
bool isAlive(HWND__* n);
void labelBuddyChanged(HWND__* n);  // controls.cpp
}

namespace {
ModalScript* g_script = nullptr;
}
namespace ui {
ModalScript* SetModalScript(ModalScript* s) {
  ModalScript* old = g_script;
  g_script = s;
  return old;
}
ModalScript* GetModalScript() { return g_script; }
}  // namespace ui

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {
  m_nIDHelp = nIDTemplate;
}
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {
  if (IS_INTRESOURCE(lpszTemplateName)) m_nIDTemplate = (UINT)(ULONG_PTR)lpszTemplateName;
  m_nIDHelp = m_nIDTemplate;
}
CDialog::~CDialog() {
  if (m_hWnd) DestroyWindow();
}

namespace {

// The text a label shows: its mnemonics are marked up, a line break may be too.
QString shownText(const QLabel* l) {
  const QString t = l->text();
  if (l->textFormat() == Qt::PlainText || !Qt::mightBeRichText(t)) return t;
  QString plain = QTextDocumentFragment::fromHtml(t).toPlainText();
  plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
  plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return plain;
}

// Marks of the sizes a template gave its controls beyond what they need: a
// dialog that would not fit its screen gives them up (fitToScreen).
const char kTemplateWidth[] = "kelvoTemplateWidth";
const char kTemplateHeight[] = "kelvoTemplateHeight";

// Builds the controls of a template into the dialog, row by row.
struct Container {
  QWidget* widget;
  QGridLayout* grid;
  std::vector<std::vector<QWidget*>> rows;
  std::vector<int> stretchRows;
  // Rows holding a list, a grid or a field of several lines: they take the
  // room a larger dialog gives where no row was told to.
  std::vector<int> scrollingRows;
};

void finishContainer(Container& c) {
  size_t maxCols = 1;
  for (auto& r : c.rows) maxCols = std::max(maxCols, r.size());
  for (size_t r = 0; r < c.rows.size(); ++r) {
    auto& row = c.rows[r];
    for (size_t col = 0; col < row.size(); ++col) {
      int span = col + 1 == row.size() ? (int)(maxCols - col) : 1;
      // A push button that ends a row keeps its own width rather than take
      // the rest of the row, as on a dialog drawn to measure.
      const bool keepsWidth = col > 0 && col + 1 == row.size() && qobject_cast<QPushButton*>(row[col]);
      c.grid->addWidget(row[col], (int)r, (int)col, 1, span, keepsWidth ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment());
    }
  }
  for (int r : c.stretchRows.empty() ? c.scrollingRows : c.stretchRows) c.grid->setRowStretch(r, 1);
  c.grid->setColumnStretch((int)maxCols - 1, 1);
}

bool isButtonRowItem(const DialogItem& it) {
  if (it.inPlace || it.className.CompareNoCase("BUTTON") != 0) return false;
  DWORD t = it.style & BS_TYPEMASK;
  if (t != BS_PUSHBUTTON && t != BS_DEFPUSHBUTTON) return false;
  return it.id == IDOK || it.id == IDCANCEL || it.id == IDYES || it.id == IDNO || it.id == 9 /*IDHELP*/;
}

void buildTemplate(HWND__* dlg, const DialogTemplate& t) {
  QWidget* w = dlg->widget;
  auto* outer = new QVBoxLayout(w);
  auto* body = new QWidget(w);
  outer->addWidget(body, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  std::vector<Container> stack;
  stack.push_back(Container{body, new QGridLayout(body), {}, {}, {}});
  stack.back().grid->setContentsMargins(0, 0, 0, 0);
  bool anyButtonRow = false;
  QFontMetrics fm(w->font());
  HWND__* pendingLabel = nullptr;
  for (const DialogItem& it : t.items) {
    if (it.endGroup) {
      if (stack.size() > 1) {
        finishContainer(stack.back());
        stack.pop_back();
      }
      continue;
    }
    bool toButtons = isButtonRowItem(it);
    Container& c = stack.back();
    HWND__* n = createControl(it.className, it.text, it.style, it.exStyle, (UINT)it.id, dlg,
                              toButtons ? w : c.widget);
    if (!n) continue;
    QWidget* cw = n->widget;
    if (it.widthChars > 0) {
      cw->setMinimumWidth(it.widthChars * fm.averageCharWidth() + 8);
      cw->setProperty(kTemplateWidth, true);
    }
    // A label that may wrap keeps a line of up to 60 characters whole: a
    // layout would otherwise break it into lines that its row cannot hold.
    if (auto* l = qobject_cast<QLabel*>(cw); l && l->wordWrap() && it.widthChars <= 0) {
      int widest = 0;
      for (const QString& line : shownText(l).split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(line));
      l->setMinimumWidth(std::min(widest + 2, 60 * fm.averageCharWidth()));
    }
    int lines = it.heightLines;
    if (!lines && (n->kind == Kind::ListBox || n->kind == Kind::ListView || n->kind == Kind::Tree ||
                   (n->kind == Kind::Edit && (it.style & ES_MULTILINE))))
      lines = 6;
    if (lines) {
      cw->setMinimumHeight(lines * fm.height() + 8);
      cw->setProperty(kTemplateHeight, true);
    }
    if (toButtons) {
      buttons->addWidget(cw);
      anyButtonRow = true;
    } else {
      if (!it.sameRow || c.rows.empty()) c.rows.emplace_back();
      c.rows.back().push_back(cw);
      if (it.stretch) c.stretchRows.push_back((int)c.rows.size() - 1);
      else if (qobject_cast<QAbstractScrollArea*>(cw)) c.scrollingRows.push_back((int)c.rows.size() - 1);
    }
    if (!(it.style & WS_VISIBLE)) cw->hide();
    // A label's mnemonic moves to the control after it.
    if (pendingLabel && n->kind != Kind::Static) {
      if (auto* l = qobject_cast<QLabel*>(pendingLabel->widget.data())) {
        l->setBuddy(cw);
        labelBuddyChanged(pendingLabel);
      }
      pendingLabel = nullptr;
    }
    if (n->kind == Kind::Static && it.text.Find('&') >= 0 && !(it.style & SS_NOPREFIX)) pendingLabel = n;
    if (it.imageId) {
      CWnd* wrapper = CWnd::FromHandle(H(n));
      if ((it.style & SS_TYPEMASK) == SS_ICON) static_cast<CStatic*>(wrapper)->SetIcon(AfxLoadIcon(it.imageId));
      else if (n->kind == Kind::Static) static_cast<CStatic*>(wrapper)->SetBitmap(AfxLoadBitmap(it.imageId));
      else if (n->kind == Kind::Button) static_cast<CButton*>(wrapper)->SetIcon(AfxLoadIcon(it.imageId));
    }
    if (n->kind == Kind::Button && (it.style & BS_TYPEMASK) == BS_GROUPBOX) {
      auto* g = static_cast<QGroupBox*>(cw);
      stack.push_back(Container{g, new QGridLayout(g), {}, {}, {}});
    }
  }
  while (!stack.empty()) {
    finishContainer(stack.back());
    stack.pop_back();
  }
  if (anyButtonRow) outer->addLayout(buttons);
  else delete buttons;
}

}  // namespace

BOOL CDialog::CreateIndirect_(UINT nIDTemplate, CWnd* pParentWnd, bool modal) {
  if (m_hWnd) return FALSE;
  const DialogTemplate* t = AfxFindDialog(nIDTemplate);
  if (!t) return FALSE;
  AfxEnsureGuiApplication_(0, nullptr);
  m_nIDTemplate = nIDTemplate;
  m_bModal = modal;
  m_bEnded = false;
  m_nModalResult = -1;
  CWnd* owner = pParentWnd ? pParentWnd : (modal ? AfxGetMainWnd() : nullptr);
  HWND__* on = owner ? N(owner->GetSafeHwnd()) : nullptr;
  bool child = (t->style & WS_CHILD) != 0;
  // A popup dialog is owned by the top-level window of the one given; a child
  // dialog (a page) lives inside the window given.
  if (!child && on && on->widget && on->widget->window() && nativeOf(on->widget->window()))
    on = nativeOf(on->widget->window());
  if (child && !on) return FALSE;
  QWidget* qtParent = on ? on->widget.data() : nullptr;
  QWidget* w;
  if (child) {
    w = new KWidget(qtParent);
    if (qtParent && qtParent->layout()) qtParent->layout()->addWidget(w);
  } else {
    auto* d = new KDialog(qtParent);
    d->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    d->setSizeGripEnabled(false);
    w = d;
  }
  HWND__* n = makeNative(w, child ? Kind::Generic : Kind::Dialog, on, 0, t->style, child);
  attach(n, this);
  n->text = t->caption;
  w->setWindowTitle(toQt(t->caption));
  buildTemplate(n, *t);
  for (HWND__* c : n->children)
    if (c->kind == Kind::Button && (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && !m_nDefID) m_nDefID = c->id;
  w->adjustSize();
  if (!child) CenterWindow();
  // WM_INITDIALOG: the controls exist, the window is not shown yet.
  BOOL focusDefault = OnInitDialog();
  if (!isAlive(n) || m_hWnd != H(n)) return FALSE;
  if (focusDefault) {
    if (CWnd* first = GetNextDlgTabItem(nullptr)) {
      if (QWidget* fw = widgetOf(first)) fw->setFocus(Qt::TabFocusReason);
    }
  }
  return TRUE;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

namespace ui {
QMargins frameMarginsOf(const QWidget* w) {
  const QRect frame = w->frameGeometry(), client = w->geometry();
  if (w->isVisible() && frame != client)
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
  // Not mapped yet: a caption a little taller than a line of text, thin borders.
  const int border = 4;
  const int caption = std::max(w->style()->pixelMetric(QStyle::PM_TitleBarHeight), QFontMetrics(w->font()).height() + 12);
  return QMargins(border, caption + border, border, border);
}

QRect usableArea(const QWidget* w) {
  const QWidget* owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
  QScreen* screen = owner && owner->isVisible() ? owner->screen() : w->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return QRect();
  return screen->availableGeometry().marginsRemoved(frameMarginsOf(w));
}

bool fitToScreen(QWidget* w) {
  const QRect area = usableArea(w);
  if (area.isEmpty()) return false;
  w->ensurePolished();
  auto relayout = [w] {
    for (QWidget* c : w->findChildren<QWidget*>()) c->updateGeometry();
    for (QLayout* l : w->findChildren<QLayout*>()) l->invalidate();
    if (w->layout()) {
      w->layout()->invalidate();
      w->layout()->activate();
    }
    return w->minimumSizeHint();
  };
  relayout();
  QSize want = w->sizeHint().expandedTo(w->minimumSizeHint());
  // A list in report view would rather show all its columns than scroll
  // sideways: the dialog opens as much wider as its widest such list needs.
  int columnsNeed = 0;
  for (QTreeWidget* t : w->findChildren<QTreeWidget*>()) {
    const HWND__* n = nativeOf(t);
    if (!n || n->kind != Kind::ListView || t->header()->isHidden() || !t->isVisibleTo(w)) continue;
    const int need = t->header()->length() + 2 * t->frameWidth() +
                     t->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, t);
    columnsNeed = std::max(columnsNeed, need - t->width());
  }
  if (columnsNeed > 0) want.setWidth(std::max(want.width(), w->width() + columnsNeed));
  // As a message box, a dialog is at least as wide as its caption in the
  // title bar: a narrow picker must not show "Hyko - N... penings" above it.
  if (!w->windowTitle().isEmpty())
    want.setWidth(std::max(want.width(), QFontMetrics(w->font()).horizontalAdvance(w->windowTitle()) + kTitleBarExtras));
  // Lists, grids and multi-line fields scroll: they give up the template's
  // size first, down to a few lines of a few words. Then controls the template
  // made wider or taller than their texts need come down to that need.
  for (int stage = 0; stage < 2; ++stage) {
    const QSize minimum = w->minimumSizeHint();
    const int overW = minimum.width() - area.width(), overH = minimum.height() - area.height();
    if (overW <= 0 && overH <= 0) break;
    for (QWidget* c : w->findChildren<QWidget*>()) {
      const bool scrolls = qobject_cast<QAbstractScrollArea*>(c) != nullptr;
      if (scrolls != (stage == 0)) continue;
      const QFontMetrics fm(c->font());
      QSize m = c->minimumSize();
      const QSize floor = scrolls ? QSize(12 * fm.averageCharWidth(), 4 * fm.height()) : c->sizeHint();
      if (overW > 0 && c->property(kTemplateWidth).toBool()) m.setWidth(std::min(m.width(), std::max(floor.width(), m.width() - overW)));
      if (overH > 0 && c->property(kTemplateHeight).toBool()) m.setHeight(std::min(m.height(), std::max(floor.height(), m.height() - overH)));
      if (m != c->minimumSize()) c->setMinimumSize(m);
    }
    relayout();
  }
  // It never shrinks below what it is (OnInitDialog may have sized it) but to fit.
  const QSize size = w->size().expandedTo(want).boundedTo(area.size()).expandedTo(w->minimumSizeHint());
  if (size == w->size()) return false;
  w->resize(size);
  return true;
}

void keepOnScreen(QWidget* w) {
  const QRect area = usableArea(w);
  if (area.isEmpty()) return;
  // Qt places a window by its frame once it knows the frame, by its client
  // area before.
  const QRect client = w->geometry(), known = w->frameGeometry();
  const QPoint frame = client.topLeft() - known.topLeft();
  // The caption first: what does not fit goes over the right and bottom edges.
  const int x = std::max(area.left(), std::min(client.left(), area.right() + 1 - client.width()));
  const int y = std::max(area.top(), std::min(client.top(), area.bottom() + 1 - client.height()));
  if (x != client.left() || y != client.top()) w->move(x - frame.x(), y - frame.y());
}
}  // namespace ui

namespace {
// The window manager tells a window's frame only once it has mapped it, and
// may place it itself: for its first moments the window moves back to keep
// its frame on the screen, a few times at most, never fighting the manager.
struct FrameWatch : QObject {
  QWidget* w;
  int corrections = 0;
  bool pending = false;
  explicit FrameWatch(QWidget* w) : QObject(w), w(w) {
    w->installEventFilter(this);
    QTimer::singleShot(3000, this, [this] {
      this->w->removeEventFilter(this);
      deleteLater();
    });
  }
  bool eventFilter(QObject*, QEvent* e) override {
    const auto t = e->type();
    const bool placed = t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show || t == QEvent::Paint ||
                        t == QEvent::WindowActivate;
    // Looked at once the events of the moment are done: the frame may come
    // with no move of the window.
    if (placed && !pending && corrections < 3) {
      pending = true;
      QTimer::singleShot(0, this, [this] {
        pending = false;
        if (w->frameGeometry() == w->geometry()) return;
        const QRect before = w->frameGeometry();
        keepOnScreen(w);
        if (w->frameGeometry() != before) ++corrections;
      });
    }
    return false;
  }
};

// Sized and placed before the window is mapped; once mapped, its frame is
// known and it grows to what OnInitDialog filled in (list entries, texts).
void showActive(QWidget* w, CWnd* dlg) {
  if (fitToScreen(w)) dlg->CenterWindow();
  keepOnScreen(w);
  // (OnInitDialog may have shown the window already.)
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) new FrameWatch(w);
  w->show();
  if (fitToScreen(w)) dlg->CenterWindow();
  keepOnScreen(w);
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
  w->activateWindow();
  QApplication::setActiveWindow(w);
}
}  // namespace

INT_PTR CDialog::DoModal() {
  QWidget* previousActive = QApplication::activeWindow();
  QPointer<QWidget> prevGuard(previousActive);
  if (!CreateIndirect_(m_nIDTemplate, m_pParentWnd, true)) {
    if (m_hWnd) DestroyWindow();
    return m_bEnded ? m_nModalResult : -1;
  }
  HWND__* n = N(m_hWnd);
  QWidget* w = n->widget;
  if (!m_bEnded) {
    w->setWindowModality(Qt::ApplicationModal);
    showActive(w, this);
    if (g_script) {
      g_script->RunDialog(*this);
      if (!m_bEnded && isAlive(n)) EndDialog(IDCANCEL);
    } else {
      runModalLoop(n, &m_bEnded);
    }
  }
  int result = m_nModalResult;
  if (m_hWnd) DestroyWindow();
  if (prevGuard && prevGuard->isVisible()) {
    prevGuard->activateWindow();
    QApplication::setActiveWindow(prevGuard);
  }
  return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  if (!CreateIndirect_(nIDTemplate, pParentWnd, false)) return FALSE;
  const DialogTemplate* t = AfxFindDialog(nIDTemplate);
  if (t && (t->style & WS_VISIBLE) && m_hWnd) {
    if (QWidget* w = widgetOf(this)) w->isWindow() ? showActive(w, this) : w->show();
  }
  return TRUE;
}
BOOL CDialog::Create(LPCTSTR name, CWnd* pParentWnd) {
  return IS_INTRESOURCE(name) ? Create((UINT)(ULONG_PTR)name, pParentWnd) : FALSE;
}

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  m_bEnded = true;
  if (QWidget* w = widgetOf(this)) w->hide();
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}
void CDialog::OnCancel() { EndDialog(IDCANCEL); }
void CDialog::OnSetFont(CFont*) {}
void CDialog::OnClose() { Default(); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }
BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDialog::PressEscape_() {
  HWND__* cancel = N(::GetDlgItem(m_hWnd, IDCANCEL));
  if (cancel && cancel->widget && cancel->widget->testAttribute(Qt::WA_ForceDisabled)) return;
  SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)H(cancel));
}
void CDialog::PressEnter_() {
  UINT id = m_nDefID ? m_nDefID : IDOK;
  // A push button with the focus is the default button at that moment.
  if (HWND__* f = N(::GetFocus()); f && f->parent == N(m_hWnd) && f->kind == Kind::Button) {
    DWORD t = f->style & BS_TYPEMASK;
    if (t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON) id = f->id;
  }
  HWND__* b = N(::GetDlgItem(m_hWnd, (int)id));
  if (b && b->widget && (b->widget->testAttribute(Qt::WA_ForceDisabled) || b->widget->isHidden())) return;
  SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)H(b));
}
void CDialog::CloseBox_() { SendMessage(WM_CLOSE, 0, 0); }

void CDialog::NextDlgCtrl() const {
  CWnd* next = GetNextDlgTabItem(GetFocus());
  if (next) const_cast<CDialog*>(this)->GotoDlgCtrl(next);
}
void CDialog::PrevDlgCtrl() const {
  CWnd* prev = GetNextDlgTabItem(GetFocus(), TRUE);
  if (prev) const_cast<CDialog*>(this)->GotoDlgCtrl(prev);
}
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (!pWndCtrl) return;
  pWndCtrl->SetFocus();
  if (HWND__* c = N(pWndCtrl->m_hWnd); c && c->kind == Kind::Edit) static_cast<CEdit*>(pWndCtrl)->SetSel(0, -1);
}
void CDialog::SetDefID(UINT nID) {
  if (HWND__* old = N(::GetDlgItem(m_hWnd, (int)m_nDefID)))
    if (old->kind == Kind::Button && (old->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      static_cast<CButton*>(CWnd::FromHandle(H(old)))->SetButtonStyle(BS_PUSHBUTTON);
  m_nDefID = nID;
  if (HWND__* b = N(::GetDlgItem(m_hWnd, (int)nID)))
    if (b->kind == Kind::Button && (b->style & BS_TYPEMASK) == BS_PUSHBUTTON)
      static_cast<CButton*>(CWnd::FromHandle(H(b)))->SetButtonStyle(BS_DEFPUSHBUTTON);
}
DWORD CDialog::GetDefID() const { return MAKELONG(m_nDefID ? m_nDefID : IDOK, 0x534B /*DC_HASDEFID*/); }
void CDialog::MapDialogRect(LPRECT r) const {
  // Dialog units of the font the dialog shows: 4 horizontal and 8 vertical units per character.
  const QWidget* w = widgetOf(this);
  QFontMetrics fm(w ? w->font() : QApplication::font());
  int bx = fm.averageCharWidth(), by = fm.height();
  r->left = r->left * bx / 4;
  r->right = r->right * bx / 4;
  r->top = r->top * by / 8;
  r->bottom = r->bottom * by / 8;
}

// The close box of a dialog is its Cancel.
LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    PressEscape_();
    return 0;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

// ---- data exchange
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
  m_idLastControl = nIDC;
  m_bEditLastControl = FALSE;
  return ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
}
HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND h = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return h;
}
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_idLastControl) {
    if (CWnd* c = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
      c->SetFocus();
      if (m_bEditLastControl) {
        if (HWND__* n = N(c->m_hWnd); n && n->kind == Kind::Edit) static_cast<CEdit*>(c)->SetSel(0, -1);
      }
    }
  }
  throw CUserException();
}
void AfxThrowUserException() { throw CUserException(); }

namespace {
CString ctrlText(CDataExchange* pDX, int id, bool edit) {
  HWND h = edit ? pDX->PrepareEditCtrl(id) : pDX->PrepareCtrl(id);
  CString s;
  if (CWnd* w = CWnd::FromHandle(h)) w->GetWindowText(s);
  return s;
}
void setCtrlText(CDataExchange* pDX, int id, LPCTSTR text) {
  HWND h = pDX->PrepareEditCtrl(id);
  if (CWnd* w = CWnd::FromHandle(h)) w->SetWindowText(text);
}
[[noreturn]] void failWith(CDataExchange* pDX, LPCTSTR text) {
  AfxMessageBox(text, MB_ICONEXCLAMATION);
  pDX->Fail();
}
bool blank(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return *p == 0;
}
bool parseLong(const CString& s, long long& v, bool allowSign) {
  const char* p = s;
  while (*p == ' ' || *p == '\t') ++p;
  if (!*p) return false;
  if (!allowSign && *p == '-') return false;
  errno = 0;
  char* end = nullptr;
  v = strtoll(p, &end, 10);
  if (end == p || errno == ERANGE) return false;
  return blank(end);
}
bool parseDouble(const CString& s, double& v) {
  const char* p = s;
  while (*p == ' ' || *p == '\t') ++p;
  if (!*p) return false;
  char* end = nullptr;
  v = strtod(p, &end);
  if (end == p) return false;
  return blank(end) && std::isfinite(v);
}
template <class T>
void ddxInteger(CDataExchange* pDX, int id, T& value, bool isSigned, const char* fmt) {
  if (pDX->m_bSaveAndValidate) {
    long long v;
    CString s = ctrlText(pDX, id, true);
    if (!parseLong(s, v, isSigned) || v < (long long)std::numeric_limits<T>::min() ||
        v > (long long)std::numeric_limits<T>::max())
      failWith(pDX, isSigned ? "Please enter an integer." : "Please enter a positive integer.");
    value = (T)v;
  } else {
    CString s;
    s.Format(fmt, value);
    setCtrlText(pDX, id, s);
  }
}
}  // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.m_hWnd) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h || !rControl.SubclassWindow(h)) {
    CString msg;
    msg.Format("Control %d is missing from the dialog.", nIDC);
    AfxMessageBox(msg, MB_ICONSTOP);
    AfxThrowUserException();
  }
}
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  if (pDX->m_bSaveAndValidate) value = ctrlText(pDX, nIDC, true);
  else setCtrlText(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen) {
  if (pDX->m_bSaveAndValidate) {
    CString s = ctrlText(pDX, nIDC, true);
    snprintf(value, (size_t)nMaxLen, "%s", (LPCTSTR)s);
  } else {
    setCtrlText(pDX, nIDC, value);
  }
}
void DDX_Text(CDataExchange* pDX, int nIDC, int& v) { ddxInteger(pDX, nIDC, v, true, "%d"); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& v) { ddxInteger(pDX, nIDC, v, false, "%u"); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& v) { ddxInteger(pDX, nIDC, v, true, "%ld"); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& v) { ddxInteger(pDX, nIDC, v, true, "%hd"); }
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& v) {
  int i = v;
  if (pDX->m_bSaveAndValidate) {
    ddxInteger(pDX, nIDC, i, false, "%d");
    if (i > 255) failWith(pDX, "Please enter an integer between 0 and 255.");
    v = (BYTE)i;
  } else {
    ddxInteger(pDX, nIDC, i, false, "%d");
  }
}
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  if (pDX->m_bSaveAndValidate) {
    double v;
    if (!parseDouble(ctrlText(pDX, nIDC, true), v)) failWith(pDX, "Please enter a number.");
    value = v;
  } else {
    CString s;
    s.Format("%.15g", value);
    setCtrlText(pDX, nIDC, s);
  }
}
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
  double d = value;
  if (pDX->m_bSaveAndValidate) {
    DDX_Text(pDX, nIDC, d);
    value = (float)d;
  } else {
    CString s;
    s.Format("%.6g", d);
    setCtrlText(pDX, nIDC, s);
  }
}
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  HWND__* n = N(h);
  if (!n) return;
  extern int getCheck_(HWND__*);
  extern void setCheck_(HWND__*, int);
  if (pDX->m_bSaveAndValidate) value = getCheck_(n);
  else setCheck_(n, value);
}
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  HWND__* first = N(h);
  if (!first || !first->parent) return;
  extern int getCheck_(HWND__*);
  extern void setCheck_(HWND__*, int);
  auto& kids = first->parent->children;
  auto it = std::find(kids.begin(), kids.end(), first);
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (; it != kids.end(); ++it) {
    HWND__* c = *it;
    if (c != first && (c->style & WS_GROUP)) break;
    DWORD t = c->style & BS_TYPEMASK;
    if (c->kind != Kind::Button || (t != BS_RADIOBUTTON && t != BS_AUTORADIOBUTTON)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (getCheck_(c)) value = index;
    } else {
      setCheck_(c, index == value);
    }
    ++index;
  }
}
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  auto* c = static_cast<CComboBox*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
  if (!c) return;
  if (pDX->m_bSaveAndValidate) index = c->GetCurSel();
  else c->SetCurSel(index);
}
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  auto* c = static_cast<CComboBox*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
  if (!c) return;
  if (pDX->m_bSaveAndValidate) {
    c->GetWindowText(value);
  } else if ((c->GetStyle() & 3) == CBS_DROPDOWNLIST) {
    c->SelectString(-1, value);
  } else {
    c->SetWindowText(value);
  }
}
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  auto* c = static_cast<CComboBox*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
  if (!c) return;
  if (pDX->m_bSaveAndValidate) {
    c->GetWindowText(value);
  } else {
    int i = c->FindStringExact(-1, value);
    if (i >= 0) c->SetCurSel(i);
    else if ((c->GetStyle() & 3) != CBS_DROPDOWNLIST) c->SetWindowText(value);
  }
}
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  auto* l = static_cast<CListBox*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
  if (!l) return;
  if (pDX->m_bSaveAndValidate) index = l->GetCurSel();
  else l->SetCurSel(index);
}
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  auto* l = static_cast<CListBox*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
  if (!l) return;
  if (pDX->m_bSaveAndValidate) {
    int i = l->GetCurSel();
    if (i >= 0) l->GetText(i, value);
    else value.Empty();
  } else {
    l->SelectString(-1, value);
  }
}
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
  auto* s = static_cast<CSliderCtrl*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
  if (!s) return;
  if (pDX->m_bSaveAndValidate) value = s->GetPos();
  else s->SetPos(value);
}
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, SYSTEMTIME& value) {
  auto* d = static_cast<CDateTimeCtrl*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
  if (!d) return;
  if (pDX->m_bSaveAndValidate) d->GetTime(&value);
  else d->SetTime(&value);
}
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CString& value) {
  auto* d = static_cast<CDateTimeCtrl*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
  if (!d) return;
  if (pDX->m_bSaveAndValidate) {
    d->GetWindowText(value);
  } else {
    int day, month, year;
    if (sscanf(value, "%d.%d.%d", &day, &month, &year) == 3 || sscanf(value, "%d-%d-%d", &year, &month, &day) == 3) {
      SYSTEMTIME st{(WORD)year, (WORD)month, 0, (WORD)day, 0, 0, 0, 0};
      d->SetTime(&st);
    }
  }
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
    CString msg;
    msg.Format("Enter no more than %d characters.", nChars);
    failWith(pDX, msg);
  } else if (!pDX->m_bSaveAndValidate && pDX->m_idLastControl) {
    HWND__* n = N(::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, pDX->m_idLastControl));
    if (n && n->kind == Kind::Edit) static_cast<CEdit*>(CWnd::FromHandle(H(n)))->LimitText(nChars);
    if (n && n->kind == Kind::Combo) static_cast<CComboBox*>(CWnd::FromHandle(H(n)))->LimitText(nChars);
  }
}
void DDV_MinMaxInt(CDataExchange* pDX, int v, int lo, int hi) {
  if (pDX->m_bSaveAndValidate && (v < lo || v > hi)) {
    CString msg;
    msg.Format("Please enter an integer between %d and %d.", lo, hi);
    failWith(pDX, msg);
  }
}
void DDV_MinMaxLong(CDataExchange* pDX, long v, long lo, long hi) {
  if (pDX->m_bSaveAndValidate && (v < lo || v > hi)) {
    CString msg;
    msg.Format("Please enter an integer between %ld and %ld.", lo, hi);
    failWith(pDX, msg);
  }
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT v, UINT lo, UINT hi) {
  if (pDX->m_bSaveAndValidate && (v < lo || v > hi)) {
    CString msg;
    msg.Format("Please enter an integer between %u and %u.", lo, hi);
    failWith(pDX, msg);
  }
}
void DDV_MinMaxDouble(CDataExchange* pDX, const double& v, double lo, double hi) {
  if (pDX->m_bSaveAndValidate && (v < lo || v > hi)) {
    CString msg;
    msg.Format("Please enter a number between %g and %g.", lo, hi);
    failWith(pDX, msg);
  }
}

// ---- clipped texts
namespace {
QString withoutMnemonic(QString t) {
  t.replace(QLatin1String("&&"), QString(QChar(1)));
  t.remove(QLatin1Char('&'));
  t.replace(QChar(1), QLatin1Char('&'));
  return t;
}
void noteClipped(std::vector<CString>& out, const QWidget* w, const char* what, const QString& text, int need,
                 int have) {
  if (need <= have) return;
  HWND__* n = nativeOf(w);
  CString line;
  line.Format("%u %s \"%s\": %d > %d", n ? n->id : 0u, what, (LPCTSTR)fromQt(text), need, have);
  out.push_back(line);
}
}  // namespace

std::vector<CString> AfxClippedTexts_(const CWnd* pWnd) {
  std::vector<CString> out;
  QWidget* top = widgetOf(pWnd);
  if (!top) return out;
  for (QWidget* w : top->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(top) || w->isWindow()) continue;
    const QFontMetrics fm(w->font());
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->text().isEmpty()) continue;
      const QString t = shownText(l);
      const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
      if (l->wordWrap()) {
        noteClipped(out, w, "label", t, l->heightForWidth(l->width()), l->height());
      } else {
        int widest = 0;
        for (const QString& line : t.split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(line));
        const int lines = (int)t.count(QLatin1Char('\n')) + 1;
        noteClipped(out, w, "label", t, widest, room.width());
        noteClipped(out, w, "label height", t, lines * fm.height(), room.height() + 1);
      }
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      if (!g->title().isEmpty())
        noteClipped(out, w, "group", g->title(), fm.horizontalAdvance(withoutMnemonic(g->title())) + 16, g->width());
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (b->text().isEmpty()) continue;
      // Qt's own measure of the button: indicator, icon, text and padding.
      const QString t = withoutMnemonic(b->text());
      int need = b->sizeHint().width();
      if (qobject_cast<QPushButton*>(w)) {
        need = fm.horizontalAdvance(t) + 6;
        if (!b->icon().isNull()) need += b->iconSize().width() + 4;
      }
      noteClipped(out, w, "button", t, need, b->width());
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      if (!c->currentText().isEmpty())
        noteClipped(out, w, "combo", c->currentText(),
                    fm.horizontalAdvance(c->currentText()) + c->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8,
                    c->width());
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // A field the user types into scrolls its text; a read-only one only shows it.
      if (e->isReadOnly() && !e->text().isEmpty() && e->echoMode() == QLineEdit::Normal &&
          !qobject_cast<QComboBox*>(e->parentWidget()))
        noteClipped(out, w, "edit", e->text(), fm.horizontalAdvance(e->text()) + 6, e->width());
    } else if (auto* t = qobject_cast<QTreeWidget*>(w); t && nativeOf(w) && nativeOf(w)->kind == Kind::ListView) {
      QHeaderView* h = t->header();
      const QFontMetrics hm(h->font());
      for (int col = 0; col < t->columnCount(); ++col) {
        const int size = h->isHidden() ? t->columnWidth(col) : h->sectionSize(col);
        if (size <= 0) continue;  // a hidden column
        if (!h->isHidden()) {
          // A heading may be given in lines of its own; a space that ends a
          // line takes no room.
          const QString heading = t->headerItem()->text(col);
          int widest = 0;
          const QStringList lines = heading.split(QLatin1Char('\n'));
          for (QString line : lines) {
            while (lines.size() > 1 && line.endsWith(QLatin1Char(' '))) line.chop(1);
            widest = std::max(widest, hm.horizontalAdvance(line));
          }
          noteClipped(out, w, "header", heading, widest + 8, size);
          // (a header not laid out yet has no height to tell)
          if (h->height() > 0)
            noteClipped(out, w, "header height", heading, (int)lines.size() * hm.height(), h->height());
        }
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
          const QString cell = t->topLevelItem(i)->text(col);
          if (!cell.isEmpty()) noteClipped(out, w, "cell", cell, fm.horizontalAdvance(cell) + 8, size);
        }
      }
    } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
      // A tab's title is cut when the tab lies beyond the bar's visible part
      // (behind its scroll arrows) or is narrower than its text.
      int room = bar->width();
      for (QToolButton* arrow : bar->findChildren<QToolButton*>())
        if (arrow->isVisibleTo(bar)) room = std::min(room, arrow->x());
      for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        noteClipped(out, w, "tab", bar->tabText(i), tab.right() + 1, room);
        noteClipped(out, w, "tab start", bar->tabText(i), 0, tab.left());
        noteClipped(out, w, "tab", bar->tabText(i), fm.horizontalAdvance(withoutMnemonic(bar->tabText(i))) + 4, tab.width());
      }
    } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
      for (int i = 0; i < lw->count(); ++i)
        noteClipped(out, w, "entry", lw->item(i)->text(), fm.horizontalAdvance(lw->item(i)->text()) + 6,
                    lw->viewport()->width());
    }
  }
  return out;
}
