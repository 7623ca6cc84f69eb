// Property sheets: pages made when first shown, activation, OK and Cancel,
// and a sheet inside a dialog with tab images.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/environment.h"
#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/listctrl.h"
#include "platform/ui/propsheet.h"
#include "platform/ui/resources.h"

using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

namespace {

enum : int { IDD_PAGE1 = 9101, IDD_PAGE2, IDD_PAGE3, IDD_HOST = 9110, IDC_FIELD = 9120, IDC_SPOT = 9121 };

void RegisterPages() {
  static bool done = false;
  if (done) return;
  done = true;
  const char* titles[] = {"First", "Second", "Third"};
  for (int i = 0; i < 3; ++i) {
    DialogTemplate t(IDD_PAGE1 + i, titles[i], WS_CHILD | WS_CAPTION);
    t.Text("Value:").Edit(IDC_FIELD).Same();
    AfxRegisterDialog(t);
  }
  DialogTemplate host(IDD_HOST, "Host");
  host.Frame(IDC_SPOT).Width(40).Height(10).DefButton(IDOK, "OK").Button(IDCANCEL, "Cancel");
  AfxRegisterDialog(host);
}

std::vector<std::string>* g_log = nullptr;

class CLogPage : public CPropertyPage {
 public:
  CLogPage(UINT id, const char* name) : CPropertyPage(id), name(name) {}
  std::string name;
  bool refuseLeave = false;
  bool cancelSheetAtStart = false;
  CString value;
  void Log(const char* what) {
    if (g_log) g_log->push_back(name + " " + what);
  }
  BOOL OnInitDialog() override {
    CPropertyPage::OnInitDialog();
    Log("init");
    if (cancelSheetAtStart) static_cast<CPropertySheet*>(GetParent())->EndDialog(IDCANCEL);
    return TRUE;
  }
  BOOL OnSetActive() override {
    Log("active");
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    Log("leave");
    return refuseLeave ? FALSE : CPropertyPage::OnKillActive();
  }
  void OnOK() override {
    GetDlgItemText(IDC_FIELD, value);
    Log("ok");
  }
  void OnCancel() override { Log("cancel"); }
};

class PropSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPages();
    g_log = &log;
  }
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> log;
};

TEST_F(PropSheetTest, PagesAreMadeWhenFirstShownAndOkReachesEachMadePage) {
  CPropertySheet sheet("Sheet");
  CLogPage a(IDD_PAGE1, "A"), b(IDD_PAGE2, "B"), c(IDD_PAGE3, "C");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  sheet.AddPage(&c);
  sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_PROPTITLE;
  ScriptedUser user;
  user.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
    CString title;
    s.GetWindowText(title);
    EXPECT_EQ(CString("Sheet Properties"), title);
    EXPECT_EQ(3, s.GetPageCount());
    EXPECT_EQ(0, s.GetActiveIndex());
    EXPECT_EQ(nullptr, b.GetSafeHwnd());
    char buf[32] = {};
    TCITEM it{TCIF_TEXT, 0, 0, buf, 32, 0, 0};
    ASSERT_TRUE(s.GetTabControl()->GetItem(1, &it));
    EXPECT_EQ(CString("Second"), CString(buf));
    s.ClickTab_(2);  // the user clicks the third tab
    EXPECT_EQ(2, s.GetActiveIndex());
    EXPECT_EQ(&c, s.GetActivePage());
    EXPECT_EQ(&s, c.GetParent());
    User page(c);
    page.Type(IDC_FIELD, "42");
    EXPECT_TRUE(u.Screenshot(kelvo::testing::TempRoot() + "/sheet.png"));
    s.SetActivePage(0);
    u.End(IDOK);
  });
  EXPECT_EQ(IDOK, sheet.DoModal());
  EXPECT_EQ((std::vector<std::string>{"A init", "A active", "A leave", "C init", "C active", "C leave", "A active",
                                      "A leave", "A ok", "C ok"}),
            log);
  EXPECT_EQ(CString("42"), c.value);
  EXPECT_EQ(nullptr, b.GetSafeHwnd());
}

TEST_F(PropSheetTest, APageThatRefusesToGoStaysCurrent) {
  CPropertySheet sheet("Sheet", nullptr, 1);
  CLogPage a(IDD_PAGE1, "A"), b(IDD_PAGE2, "B");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  b.refuseLeave = true;
  ScriptedUser user;
  user.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
    EXPECT_EQ(1, s.GetActiveIndex());
    s.ClickTab_(0);
    EXPECT_EQ(1, s.GetActiveIndex());
    EXPECT_EQ(1, s.GetTabControl()->GetCurSel());
    EXPECT_FALSE(s.SetActivePage(0));
    u.Click(IDOK);  // OK asks the page too
    EXPECT_TRUE(s.IsModalRunning_());
    u.End(IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, sheet.DoModal());
  EXPECT_EQ(nullptr, a.GetSafeHwnd());
  EXPECT_EQ((std::vector<std::string>{"B init", "B active", "B leave", "B leave", "B leave", "B cancel"}), log);
}

TEST_F(PropSheetTest, APageMayEndTheSheetAsCancelledWhileItStarts) {
  CPropertySheet sheet("Sheet");
  CLogPage a(IDD_PAGE1, "A");
  a.cancelSheetAtStart = true;
  sheet.AddPage(&a);
  ScriptedUser user;  // nothing is shown, so nothing is expected
  EXPECT_EQ(IDCANCEL, sheet.DoModal());
}

TEST_F(PropSheetTest, StartPageSetBeforeTheSheetRuns) {
  CPropertySheet sheet("Sheet");
  CLogPage a(IDD_PAGE1, "A"), b(IDD_PAGE2, "B");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  EXPECT_TRUE(sheet.SetActivePage(1));
  EXPECT_EQ(1, sheet.GetActiveIndex());
  ScriptedUser user;
  user.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
    EXPECT_EQ(&b, s.GetActivePage());
    u.End(IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, sheet.DoModal());
  EXPECT_EQ((std::vector<std::string>{"B init", "B active", "B cancel"}), log);
}

class CHostDlg : public CDialog {
 public:
  CHostDlg() : CDialog(IDD_HOST) {}
  CPropertySheet sheet;
  CLogPage a{IDD_PAGE1, "A"}, b{IDD_PAGE2, "B"};
  CImageList images;
  CRect spot;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    sheet.Create(this, WS_CHILD | WS_VISIBLE, 0);
    images.Create(12, 12, 0, 2, 1);
    CTabCtrl* tab = sheet.GetTabControl();
    tab->SetImageList(&images);
    TCITEM it{TCIF_IMAGE, 0, 0, nullptr, 0, 1, 0};
    for (int i = 0; i < tab->GetItemCount(); ++i) tab->SetItem(i, &it);
    it.iImage = 0;
    tab->SetItem(sheet.GetActiveIndex(), &it);
    // The sheet goes where the frame is and takes its size, as a dialog places it.
    CRect r;
    GetDlgItem(IDC_SPOT)->GetWindowRect(&r);
    ScreenToClient(&r);
    spot = r;
    tab->MoveWindow(0, 0, r.Width(), r.Height());
    sheet.SetWindowPos(nullptr, r.left, r.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
  }
};

TEST_F(PropSheetTest, SheetAsAChildOfADialogWithTabImages) {
  CHostDlg dlg;
  ScriptedUser user;
  user.ExpectModal<CHostDlg>([&](CHostDlg& d, User& u) {
    EXPECT_EQ(&d, d.sheet.GetParent());
    EXPECT_EQ(&d.sheet, d.a.GetParent());
    EXPECT_TRUE(d.sheet.IsWindowVisible());
    CRect r;
    d.sheet.GetWindowRect(&r);
    d.ScreenToClient(&r);
    EXPECT_EQ(d.spot.left, r.left);
    EXPECT_EQ(d.spot.top, r.top);
    EXPECT_EQ(d.spot.Width(), r.Width());
    EXPECT_EQ(d.spot.Height(), r.Height());
    EXPECT_TRUE(u.Screenshot(kelvo::testing::TempRoot() + "/host.png"));
    EXPECT_EQ(0, d.sheet.GetTabControl()->GetItemImage_(0));
    EXPECT_EQ(1, d.sheet.GetTabControl()->GetItemImage_(1));
    d.sheet.ClickTab_(1);
    EXPECT_EQ(1, d.sheet.GetActiveIndex());
    User page(d.b);
    page.Type(IDC_FIELD, "x");
    u.End(IDOK);  // the dialog's own OK; the child sheet does not end it
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ((std::vector<std::string>{"A init", "A active", "A leave", "B init", "B active"}), log);
}

}  // namespace
