// Windows and message maps: dispatch, defaults, timers, input and geometry.
#include <gtest/gtest.h>

#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/tests/sample.h"

using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

namespace {

std::vector<std::string> g_log;

// A window whose handlers record what reaches them.
class CProbeWnd : public CWnd {
 public:
  int created = 0;
  int timers = 0;
  bool failCreate = false;
  CSize lastSize;
  bool destroyed = false;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT) {
    ++created;
    return failCreate ? -1 : 0;
  }
  afx_msg void OnTimer(UINT_PTR id) {
    ++timers;
    if (id == 2) KillTimer(2);
  }
  afx_msg void OnSize(UINT, int cx, int cy) { lastSize = CSize(cx, cy); }
  afx_msg void OnDestroy() { destroyed = true; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

// A derived class overrides one handler; the others come from its base's map.
class CProbeChild : public CProbeWnd {
 public:
  int ownTimers = 0;

 protected:
  afx_msg void OnTimer(UINT_PTR) { ++ownTimers; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CProbeChild, CProbeWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(WndTest, CreateRunsOnCreateAndAFailedOnCreateLeavesNoWindow) {
  CProbeWnd ok;
  ASSERT_TRUE(ok.CreateEx(0, nullptr, "Probe", WS_POPUP, 10, 10, 200, 100, nullptr, 0));
  EXPECT_EQ(1, ok.created);
  CString t;
  ok.GetWindowText(t);
  EXPECT_EQ(CString("Probe"), t);
  CProbeWnd bad;
  bad.failCreate = true;
  EXPECT_FALSE(bad.CreateEx(0, nullptr, "Bad", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
  EXPECT_EQ(nullptr, bad.m_hWnd);
  EXPECT_TRUE(ok.DestroyWindow());
  EXPECT_TRUE(ok.destroyed);
}

TEST(WndTest, MessagesNotInAClassMapGoToItsBaseMap) {
  CProbeChild w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, 0));
  EXPECT_EQ(1, w.created) << "WM_CREATE from the base's map";
  w.SendMessage(WM_TIMER, 1, 0);
  EXPECT_EQ(1, w.ownTimers);
  EXPECT_EQ(0, w.timers);
  w.DestroyWindow();
}

TEST(WndTest, TimersTickUntilKilled) {
  CProbeWnd w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, 0));
  EXPECT_EQ(2u, w.SetTimer(2, 5));
  kelvo::testing::ProcessEvents(100);
  EXPECT_EQ(1, w.timers) << "the handler killed its timer at the first tick";
  EXPECT_FALSE(w.KillTimer(2));
  w.SetTimer(1, 5);
  kelvo::testing::ProcessEvents(100);
  EXPECT_GT(w.timers, 2);
  w.DestroyWindow();
  int seen = w.timers;
  kelvo::testing::ProcessEvents(50);
  EXPECT_EQ(seen, w.timers) << "a destroyed window hears no timer";
}

TEST(WndTest, MoveWindowReportsTheNewClientSize) {
  CProbeWnd w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, 0));
  w.MoveWindow(20, 30, 300, 120);
  EXPECT_EQ(CSize(300, 120), w.lastSize);
  CRect r;
  w.GetClientRect(&r);
  EXPECT_EQ(300, r.Width());
  EXPECT_EQ(120, r.Height());
  w.DestroyWindow();
}

TEST(WndTest, TextCrossesToTheWidgetsInUtf8AndComesBackInCp1250) {
  CProbeWnd w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, 0));
  w.SetWindowText("Plzeň – Černá");
  EXPECT_EQ(QStringLiteral("Plzeň – Černá"), ui::widgetOf(&w)->windowTitle());
  CString back;
  w.GetWindowText(back);
  EXPECT_EQ(CString("Plzeň – Černá"), back);
  EXPECT_EQ(13, back.GetLength()) << "one byte a character";
  w.DestroyWindow();
}

// A dialog that looks at key-up messages before its controls, and a button
// subclassed for right double-clicks.
class CKeysDlg : public CSampleDlg {
 public:
  class CRightButton : public CButton {
   public:
    int rightDbl = 0;

   protected:
    afx_msg void OnRButtonDblClk(UINT, CPoint) {
      ++rightDbl;
      Default();
    }
    DECLARE_MESSAGE_MAP()
  };
  CRightButton m_pick;
  bool eatDigits = false;
  std::vector<std::string> seen;
  void DoDataExchange(CDataExchange* pDX) override {
    CSampleDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PICK, m_pick);
  }
  BOOL PreTranslateMessage(MSG* m) override {
    if (m->message == WM_KEYUP && m->wParam == VK_PRIOR) seen.push_back("keyup prior " + std::to_string(GetDlgCtrlID_(m->hwnd)));
    if (eatDigits && m->message == WM_CHAR && m->wParam >= '0' && m->wParam <= '9') return TRUE;
    return CSampleDlg::PreTranslateMessage(m);
  }
  static int GetDlgCtrlID_(HWND h) {
    CWnd* w = CWnd::FromHandle(h);
    return w ? w->GetDlgCtrlID() : -1;
  }
};
BEGIN_MESSAGE_MAP(CKeysDlg::CRightButton, CButton)
  ON_WM_RBUTTONDBLCLK()
END_MESSAGE_MAP()

TEST(WndInputTest, PreTranslateMessageSeesKeysFirstAndMayEatThem) {
  RegisterSampleResources();
  ScriptedUser user;
  CKeysDlg dlg;
  user.ExpectModal<CKeysDlg>([](CKeysDlg& d, User& u) {
    u.Focus(IDC_NAME);
    u.Key(VK_PRIOR);
    ASSERT_EQ(1u, d.seen.size());
    EXPECT_EQ("keyup prior 1208", d.seen[0]);
    d.eatDigits = true;
    u.Type(IDC_NAME, "a1b2");
    EXPECT_EQ(CString("ab"), u.Text(IDC_NAME));
    EXPECT_EQ(&d.m_pick, d.GetDlgItem(IDC_PICK)) << "GetDlgItem gives the subclassing object";
    u.RightDoubleClick(IDC_PICK);
    EXPECT_EQ(1, d.m_pick.rightDbl);
    u.End(IDCANCEL);
  });
  dlg.DoModal();
}

TEST(WndInputTest, ANumberOnlyEditRefusesOtherCharacters) {
  RegisterSampleResources();
  ScriptedUser user;
  CSampleDlg dlg;
  user.ExpectModal<CSampleDlg>([](CSampleDlg&, User& u) {
    u.Type(IDC_COUNT, "1a2");
    EXPECT_EQ(CString("12"), u.Text(IDC_COUNT));
    u.End(IDCANCEL);
  });
  dlg.DoModal();
}

}  // namespace

namespace {

enum { IDD_CUSTOM = 230, IDC_GRID = 1451, IDC_UNKNOWN = 1452 };

// A control class another part of the layer provides, bound by data exchange.
class CGridLike : public CWnd {
 public:
  int clicks = 0;

 protected:
  afx_msg void OnLButtonDown(UINT, CPoint) { ++clicks; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CGridLike, CWnd)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class CCustomDlg : public CDialog {
 public:
  CCustomDlg() : CDialog(IDD_CUSTOM) {}
  CGridLike m_grid;
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_GRID, m_grid); }
};

TEST(CustomControlTest, RegisteredClassesMakeTheirWidgetsAndOthersAPlainWindow) {
  static int made = 0;
  ui::registerControlClass("MFCGridCtrl", [](QWidget* parent, DWORD) {
    ++made;
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("grid"));
    return w;
  });
  AfxRegisterDialog(DialogTemplate(IDD_CUSTOM, "Custom")
                        .Control("MFCGridCtrl", "", IDC_GRID, WS_BORDER | WS_TABSTOP).Height(5)
                        .Control("SomethingElse", "", IDC_UNKNOWN, 0)
                        .DefButton(IDOK, "OK"));
  ScriptedUser user;
  CCustomDlg dlg;
  user.ExpectModal<CCustomDlg>([](CCustomDlg& d, User& u) {
    EXPECT_EQ(&d.m_grid, d.GetDlgItem(IDC_GRID));
    EXPECT_EQ(QStringLiteral("grid"), ui::widgetOf(&d.m_grid)->objectName());
    EXPECT_NE(nullptr, d.GetDlgItem(IDC_UNKNOWN));
    u.Click(IDC_GRID);
    EXPECT_EQ(1, d.m_grid.clicks);
    u.End(IDOK);
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(1, made);
}

TEST(CustomControlTest, CreateExWithAControlClassKeepsItsWindow) {
  // The object that creates a window of a registered or unknown class is its
  // CWnd from then on; the window must outlive the switch of wrappers.
  ui::registerControlClass("KelvoProbeClass", [](QWidget* parent, DWORD) { return new QWidget(parent); });
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "Host", WS_POPUP, 0, 0, 100, 100, nullptr, 0));
  for (const char* cls : {"KelvoProbeClass", "NoSuchClassAnywhere"}) {
    SCOPED_TRACE(cls);
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, host.m_hWnd, 77));
    EXPECT_TRUE(::IsWindow(child.m_hWnd));
    EXPECT_EQ(&child, CWnd::FromHandlePermanent(child.m_hWnd));
    EXPECT_EQ(&child, host.GetDlgItem(77));
    child.DestroyWindow();
  }
}

}  // namespace

namespace {

// The hook the drawing classes use: while WM_PAINT handlers run, the window's widget can be painted.
class CPainted : public CWnd {
 public:
  int paints = 0;
  bool couldDraw = false;

 protected:
  afx_msg void OnPaint() {
    ++paints;
    couldDraw = ui::paintingWidget(m_hWnd) == ui::widgetOf(this);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPainted, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(PaintTest, OnPaintRunsWithThePaintedWidgetAtHand) {
  CPainted w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr, 0));
  kelvo::testing::ProcessEvents(20);  // the new window is on the screen
  w.Invalidate();
  w.UpdateWindow();
  EXPECT_GT(w.paints, 0);
  EXPECT_TRUE(w.couldDraw);
  EXPECT_EQ(nullptr, ui::paintingWidget(w.m_hWnd)) << "only during the paint";
  HICON small = AfxLoadIcon(128, 16, 16), big = AfxLoadIcon(128, 32, 32);
  w.SetIcon(small, FALSE);
  w.SetIcon(big, TRUE);
  EXPECT_EQ(small, w.GetIcon(FALSE));
  EXPECT_EQ(big, w.GetIcon(TRUE));
  w.DestroyWindow();
}

}  // namespace
