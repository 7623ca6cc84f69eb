// The start-up picture as the user sees it: on the screen as soon as it is
// shown, though the program goes on working without serving its events;
// above the window it belongs to and under the boxes that window opens; gone
// with that window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

#include "platform/testing/gui/screen_check.h"
#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/resources.h"
#include "platform/ui/splash.h"

namespace ui {
int showMessageBox(const MessageBoxRequest& r);
}

namespace {

constexpr UINT IDB_PICTURE = 9401;
constexpr int kWidth = 160, kHeight = 90;
constexpr QRgb kBlue = 0x1f4e9c, kYellow = 0xf2c230;

// Stripes of 10 pixels, blue and yellow: nothing the window under it or an
// empty window shows.
const char* const* Stripes() {
  static std::vector<std::string> lines;
  static std::vector<const char*> xpm;
  if (xpm.empty()) {
    lines.push_back(std::to_string(kWidth) + " " + std::to_string(kHeight) + " 2 1");
    lines.push_back("b c #1F4E9C");
    lines.push_back("y c #F2C230");
    for (int y = 0; y < kHeight; ++y) lines.push_back(std::string(kWidth, (y / 10) % 2 ? 'y' : 'b'));
    for (const std::string& l : lines) xpm.push_back(l.c_str());
  }
  return xpm.data();
}

class SplashWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AfxRegisterBitmap(IDB_PICTURE, Stripes());
    CSplashWnd::SetPicture(IDB_PICTURE);
    CSplashWnd::EnableSplash(TRUE);
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 100, 520, 360, nullptr, 0));
    ASSERT_TRUE(kelvo::testing::WaitUntilShown(owner));
  }
  void TearDown() override {
    CSplashWnd::HideSplash();
    if (owner.m_hWnd) owner.DestroyWindow();
    kelvo::testing::ProcessEvents(0);
  }
  CWnd owner;
  CSplashWnd* picture = nullptr;
};

TEST_F(SplashWndTest, ThePictureIsOnTheScreenWhenShowingItReturns) {
  CSplashWnd::ShowSplash(&owner, &picture);
  ASSERT_NE(nullptr, picture);
  // Read before any event is served: a program may sleep or work right after.
  EXPECT_GE(kelvo::testing::ShownShare(*picture), 0.99);
  // The bitmap 1:1, centred over its owner.
  CRect o, s;
  owner.GetWindowRect(&o);
  picture->GetWindowRect(&s);
  EXPECT_EQ(CSize(kWidth, kHeight), s.Size());
  EXPECT_NEAR(o.CenterPoint().x, s.CenterPoint().x, 1);
  EXPECT_NEAR(o.CenterPoint().y, s.CenterPoint().y, 1);
  const QImage own = ui::widgetOf(picture)->grab().toImage();
  EXPECT_EQ(kBlue, own.pixel(5, 5) & 0xffffff);
  EXPECT_EQ(kYellow, own.pixel(kWidth - 5, 15) & 0xffffff);
  EXPECT_EQ(kBlue, own.pixel(kWidth / 2, kHeight - 5) & 0xffffff);
}

// A window owned by another goes when its owner goes, as on Windows.
TEST_F(SplashWndTest, ThePictureGoesWithItsOwner) {
  CSplashWnd::ShowSplash(&owner, &picture);
  ASSERT_NE(nullptr, picture);
  owner.DestroyWindow();
  kelvo::testing::ProcessEvents(0);
  EXPECT_EQ(nullptr, picture);
  EXPECT_EQ(nullptr, CSplashWnd::Current());
}

TEST_F(SplashWndTest, ThePictureStaysAboveItsOwnerAndUnderTheBoxItOpens) {
  if (!kelvo::testing::FramedByWindowManager(owner))
    GTEST_SKIP() << "stacking needs a window manager on a real X server (scripts/x-tests.sh)";
  CSplashWnd::ShowSplash(&owner, &picture);
  ASSERT_NE(nullptr, picture);
  // The user clicks the frame: the window manager raises and activates it.
  owner.SetForegroundWindow();
  for (int i = 0; i < 200 && QApplication::activeWindow() != ui::widgetOf(&owner); ++i) kelvo::testing::ProcessEvents(10);
  kelvo::testing::ProcessEvents(200);
  EXPECT_GE(kelvo::testing::ShownShare(*picture), 0.99) << "the owner covers its picture";

  // A box over the frame lies over the picture too, also when the frame
  // moves under it and shows its picture anew, as the heat-loss frame does.
  double box = -1, afterMove = -1;
  QTimer::singleShot(0, [&]() {
    const std::vector<std::string> problems = kelvo::testing::FrontWindowProblems();
    EXPECT_EQ(std::vector<std::string>{}, problems);
    kelvo::testing::ProcessEvents(200);
    box = kelvo::testing::FrontShownShare();
    CRect r;
    owner.GetWindowRect(&r);
    owner.SetWindowPos(nullptr, r.left + 30, r.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CSplashWnd::HideSplash();
    CSplashWnd::ShowSplash(&owner, &picture);
    // What the program asked of the window system goes out, as when its loop
    // waits for the next event.
    QGuiApplication::sync();
    kelvo::testing::ProcessEvents(200);
    afterMove = kelvo::testing::FrontShownShare();
    if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) b->defaultButton()->click();
  });
  ui::showMessageBox(MessageBoxRequest{owner.m_hWnd, CString("Ulo\x9Eit pracovn\xED soubor ?"), CString("dotaz"), MB_YESNOCANCEL | MB_ICONQUESTION});
  EXPECT_GE(box, 0.99) << "the picture covers the box";
  EXPECT_GE(afterMove, 0.99) << "the picture shown anew covers the box";
  kelvo::testing::ProcessEvents(200);
  ASSERT_NE(nullptr, picture);
  EXPECT_GE(kelvo::testing::ShownShare(*picture), 0.99) << "the picture is not back once the box went";
}

}  // namespace
