// Qt widget classes of the layer's own windows (private to platform/ui).
#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMargins>
#include <QRect>
#include <QMainWindow>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QWidget>

#include "platform/ui/qtbridge.h"

namespace ui {

// Sends WM_SIZE / WM_MOVE / WM_CLOSE / WM_PAINT for the layer's own windows.
void sendSize(QWidget* w);
void sendMove(QWidget* w);
void sendClose(QWidget* w);
// Runs WM_PAINT handlers; false when nobody drew (the widget paints itself).
bool sendPaint(QWidget* w, QPaintEvent* e);
// Esc/Enter/close of a dialog widget.
bool dialogKey(QWidget* w, QKeyEvent* e);

// The window manager's frame around a top-level window: as reported once the
// window is mapped, estimated from the style before.
QMargins frameMarginsOf(const QWidget* w);
// Where a top-level window's client area may lie on the screen it opens on.
QRect usableArea(const QWidget* w);
// Sizes a top-level window to what its layout wants within usableArea: what
// the template sized generously gives up first. False when it did not change.
bool fitToScreen(QWidget* w);
// Moves a top-level window (with its frame) inside usableArea.
void keepOnScreen(QWidget* w);

// A Windows filter ("desc|*.a;*.b||") for a Qt file dialog.
QString qtFilter(const CString& filter);
void setFileDialogFilter(QFileDialog& dlg, const CString& filter);

template <class Base>
class KWin : public Base {
 public:
  using Base::Base;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    Base::resizeEvent(e);
    sendSize(this);
  }
  void moveEvent(QMoveEvent* e) override {
    Base::moveEvent(e);
    sendMove(this);
  }
  void closeEvent(QCloseEvent* e) override {
    // Closing is the window's business (WM_CLOSE); Qt never closes it by itself.
    e->ignore();
    sendClose(this);
  }
  void paintEvent(QPaintEvent* e) override {
    if (!sendPaint(this, e)) Base::paintEvent(e);
  }
};

class KWidget : public KWin<QWidget> {
 public:
  using KWin<QWidget>::KWin;
};

class KDialog : public KWin<QDialog> {
 public:
  using KWin<QDialog>::KWin;
  void done(int) override {}
  void accept() override {}
  void reject() override {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (!dialogKey(this, e)) QDialog::keyPressEvent(e);
  }
};

class KMainWindow : public KWin<QMainWindow> {
 public:
  using KWin<QMainWindow>::KWin;
};

}  // namespace ui
