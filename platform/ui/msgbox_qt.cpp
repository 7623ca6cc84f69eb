// The real message box behind the service of platform/base.
#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "platform/base/msgbox.h"
#include "platform/ui/qtbridge.h"

namespace ui {

namespace {
// A box without a Cancel button waits for the user's choice, as on Windows:
// neither Esc nor the close box answers it. Qt would take "Ne" for them, and
// a "No" may mean "delete the rescue copy".
struct MustChoose : QObject {
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Close) {
      e->ignore();
      return true;
    }
    return e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape;
  }
};
}  // namespace

int showMessageBox(const MessageBoxRequest& r) {
  QMessageBox box;
  QWidget* owner = widgetOf(r.owner);
  if (owner) {
    box.setParent(owner->window(), Qt::Dialog);
    box.setWindowModality(Qt::WindowModal);
  }
  box.setWindowTitle(toQt(r.caption));
  box.setText(toQt(r.text));
  switch (r.flags & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  // The buttons in Win32 order with their answers; texts as the system shows them.
  struct B {
    const char* text;
    int id;
    QMessageBox::ButtonRole role;
  };
  std::vector<B> buttons;
  switch (r.flags & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {{"OK", IDOK, QMessageBox::AcceptRole}, {"Storno", IDCANCEL, QMessageBox::RejectRole}}; break;
    case MB_ABORTRETRYIGNORE:
      buttons = {{"P\xF8" "eru\x9A" "it", IDABORT, QMessageBox::RejectRole},
                 {"Opakovat", IDRETRY, QMessageBox::AcceptRole},
                 {"Ignorovat", IDIGNORE, QMessageBox::AcceptRole}};
      break;
    case MB_YESNOCANCEL:
      buttons = {{"Ano", IDYES, QMessageBox::YesRole}, {"Ne", IDNO, QMessageBox::NoRole},
                 {"Storno", IDCANCEL, QMessageBox::RejectRole}};
      break;
    case MB_YESNO: buttons = {{"Ano", IDYES, QMessageBox::YesRole}, {"Ne", IDNO, QMessageBox::NoRole}}; break;
    case MB_RETRYCANCEL:
      buttons = {{"Opakovat", IDRETRY, QMessageBox::AcceptRole}, {"Storno", IDCANCEL, QMessageBox::RejectRole}};
      break;
    default: buttons = {{"OK", IDOK, QMessageBox::AcceptRole}}; break;
  }
  std::vector<QPushButton*> made;
  for (const B& b : buttons) made.push_back(box.addButton(toQt(b.text), b.role));
  size_t def = (r.flags & MB_DEFMASK) >> 8;
  if (def < made.size()) box.setDefaultButton(made[def]);
  // Esc answers Cancel where there is one (and OK for a lone OK), as on Windows.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].id == IDCANCEL || (buttons.size() == 1 && buttons[i].id == IDOK)) box.setEscapeButton(made[i]);
  // As on Windows a box is at least as wide as its caption with the title
  // bar's icon and buttons; a short text must not leave "Hyk...ror" above
  // it. Last, as the box lays itself out anew for its icon and buttons.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int caption = QFontMetrics(QApplication::font()).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
    grid->addItem(new QSpacerItem(caption, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  MustChoose mustChoose;
  const bool anyCancel = std::any_of(buttons.begin(), buttons.end(), [](const B& b) { return b.id == IDCANCEL; });
  if (buttons.size() > 1 && !anyCancel) box.installEventFilter(&mustChoose);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  for (size_t i = 0; i < made.size(); ++i)
    if (made[i] == clicked) return buttons[i].id;
  for (const B& b : buttons)
    if (b.id == IDCANCEL) return IDCANCEL;
  return DefaultMessageBoxAnswer(r.flags);
}

}  // namespace ui
