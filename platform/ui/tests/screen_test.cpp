// Dialogs and property sheets on a small screen: they open inside it with
// every control on it, keep the template's sizes as their minimum where those
// fit, give the room of a larger window to their lists, and show every tab.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/gui/screen_check.h"
#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/dc.h"
#include "platform/ui/listctrl.h"
#include "platform/ui/propsheet.h"
#include "platform/ui/resources.h"

using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

namespace {

enum : int {
  IDD_HUGE = 9301,
  IDD_FITS,
  IDD_ROW,
  IDD_TAB_FIRST = 9310,
  IDD_OWNER = 9320,
  IDD_WIDE_PAGE,
  IDD_NARROW,
  IDC_LIST = 9330,
  IDC_SAVE,
  IDC_PRINT,
  IDC_NOTE,
  IDC_BUTTON_FIRST = 9340,
};

CRect Screen() { return CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)); }

class CScreenDlg : public CDialog {
 public:
  using CDialog::CDialog;
};

// The fitting dialog with a list of ten columns, `total` pixels in all.
class CColumnsDlg : public CDialog {
 public:
  CColumnsDlg(UINT id, int total, LPCTSTR caption = nullptr) : CDialog(id), m_total(total), m_caption(caption) {}

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
    if (list) {
      for (int i = 0; i < 10; ++i) list->InsertColumn(i, "Col", LVCFMT_LEFT, m_total / 10);
      list->InsertItem(0, "1");
    }
    if (m_caption) SetWindowText(m_caption);
    return TRUE;
  }
  int m_total;
  LPCTSTR m_caption;
};

class ScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Far wider and taller than any screen: a list of 400 characters by 80
    // lines, and a row of ten buttons the template made 24 characters wide.
    DialogTemplate huge(IDD_HUGE, "Huge", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    huge.ListView(IDC_LIST).Width(400).Height(80);
    for (int i = 0; i < 10; ++i) {
      huge.Button(IDC_BUTTON_FIRST + i, ("Button " + std::to_string(i + 1)).c_str()).Width(24);
      if (i) huge.Same();
    }
    huge.DefButton(IDOK, "OK").Button(IDCANCEL, "Storno");
    AfxRegisterDialog(huge);
    DialogTemplate fits(IDD_FITS, "Fits", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    fits.Text("Pipe").Edit(IDC_NOTE).Same().Width(10).ListView(IDC_LIST).Width(60).Height(10);
    fits.DefButton(IDOK, "OK").Button(IDCANCEL, "Storno");
    AfxRegisterDialog(fits);
    DialogTemplate row(IDD_ROW, "Row");
    row.Text("A label the template made sixty characters wide").Width(60);
    row.Button(IDC_SAVE, "Save").Button(IDC_PRINT, "Print").Same();
    row.DefButton(IDOK, "OK");
    AfxRegisterDialog(row);
    const char* titles[] = {"1. Identifikace budovy", "2. Charakteristika budovy", "3. Ochlazované konstrukce",
                            "4. Energetická náročnost", "5. Další údaje", "6. Energetický štítek budovy"};
    for (int i = 0; i < 6; ++i) {
      DialogTemplate t(IDD_TAB_FIRST + i, titles[i], WS_CHILD | WS_CAPTION);
      t.Text("Value:").Edit(IDC_NOTE).Same();
      AfxRegisterDialog(t);
    }
    AfxRegisterDialog(DialogTemplate(IDD_OWNER, "Owner", WS_POPUP | WS_CAPTION | WS_THICKFRAME).Text("owner"));
    DialogTemplate wide(IDD_WIDE_PAGE, "Wide", WS_CHILD | WS_CAPTION);
    wide.ListView(IDC_LIST).Width(110).Height(12);
    AfxRegisterDialog(wide);
    AfxRegisterDialog(DialogTemplate(IDD_NARROW, "Narrow").Text("Number").Combo(IDC_NOTE).Same().DefButton(IDOK, "OK"));
  }
  ScriptedUser user;
};

TEST_F(ScreenTest, ADialogLargerThanTheScreenOpensInsideItWithEveryControlUsable) {
  CScreenDlg dlg(IDD_HUGE);
  user.ExpectModal<CScreenDlg>([](CScreenDlg& d, User& u) {
    EXPECT_EQ(std::vector<std::string>{}, kelvo::testing::OffTheScreen(d));
    EXPECT_EQ(std::vector<CString>{}, AfxClippedTexts_(&d)) << "the buttons give up width, not their texts";
    CRect list;
    d.GetDlgItem(IDC_LIST)->GetWindowRect(&list);
    EXPECT_GT(list.Width(), Screen().Width() / 2) << "the list takes what the screen allows";
    EXPECT_GT(list.Height(), Screen().Height() / 2);
    u.Click(IDC_BUTTON_FIRST + 9);
    u.End(IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

TEST_F(ScreenTest, WhereTheTemplateFitsItsSizesStayTheMinimumAndTheListTakesTheRoomOfALargerDialog) {
  CScreenDlg dlg(IDD_FITS);
  user.ExpectModal<CScreenDlg>([](CScreenDlg& d, User& u) {
    CRect list, window;
    d.GetDlgItem(IDC_LIST)->GetWindowRect(&list);
    d.GetWindowRect(&window);
    CRect sixty(0, 0, 4 * 60, 8 * 10);
    d.MapDialogRect(&sixty);
    EXPECT_GE(list.Width(), sixty.Width()) << "60 characters";
    EXPECT_GE(list.Height(), sixty.Height()) << "10 lines";
    // Smaller than the template: the list does not go below it.
    d.MoveWindow(window.left, window.top, 80, 60);
    CRect smaller;
    d.GetDlgItem(IDC_LIST)->GetWindowRect(&smaller);
    EXPECT_GE(smaller.Width(), sixty.Width());
    EXPECT_GE(smaller.Height(), sixty.Height());
    d.MoveWindow(window.left, window.top, window.Width(), window.Height());
    // Larger: the list takes the room.
    d.MoveWindow(window.left, window.top, window.Width() + 150, window.Height() + 120);
    CRect grown;
    d.GetDlgItem(IDC_LIST)->GetWindowRect(&grown);
    EXPECT_GE(grown.Width(), list.Width() + 140);
    EXPECT_GE(grown.Height(), list.Height() + 110);
    u.End(IDOK);
  });
  dlg.DoModal();
}

TEST_F(ScreenTest, APushButtonAtTheEndOfARowKeepsItsOwnWidth) {
  CScreenDlg dlg(IDD_ROW);
  user.ExpectModal<CScreenDlg>([](CScreenDlg& d, User& u) {
    CRect save, print;
    d.GetDlgItem(IDC_SAVE)->GetWindowRect(&save);
    d.GetDlgItem(IDC_PRINT)->GetWindowRect(&print);
    EXPECT_LE(print.Width(), save.Width() * 3 / 2) << "Print " << print.Width() << " beside Save " << save.Width();
    EXPECT_EQ(std::vector<CString>{}, AfxClippedTexts_(&d));
    u.End(IDOK);
  });
  dlg.DoModal();
}

class TitledPage : public CPropertyPage {
 public:
  explicit TitledPage(UINT id) : CPropertyPage(id) {}
};

TEST_F(ScreenTest, ASheetShowsEveryTabsTitleWholeOnTheScreen) {
  CPropertySheet sheet("Energetický štítek budovy");
  std::vector<std::unique_ptr<TitledPage>> pages;
  for (int i = 0; i < 6; ++i) {
    pages.push_back(std::make_unique<TitledPage>(IDD_TAB_FIRST + i));
    sheet.AddPage(pages.back().get());
  }
  user.ExpectModal<CPropertySheet>([](CPropertySheet& s, User& u) {
    EXPECT_EQ(std::vector<std::string>{}, kelvo::testing::OffTheScreen(s));
    EXPECT_EQ(std::vector<CString>{}, AfxClippedTexts_(&s)) << "no tab behind scroll arrows, none cut";
    u.End(IDCANCEL);
  });
  sheet.DoModal();
}

TEST_F(ScreenTest, ASheetThatItsPagesMakeLargerStaysCentredOverItsOwner) {
  CDialog owner(IDD_OWNER);
  ASSERT_TRUE(owner.Create(IDD_OWNER));
  const CRect screen = Screen();
  owner.MoveWindow(screen.left + 20, screen.top + 20, screen.Width() - 40, screen.Height() - 40);
  owner.ShowWindow(SW_SHOW);
  CRect o;
  owner.GetWindowRect(&o);
  CPropertySheet sheet("Wide", &owner);
  TitledPage page(IDD_WIDE_PAGE);
  sheet.AddPage(&page);
  user.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
    CRect r;
    s.GetWindowRect(&r);
    EXPECT_GT(r.Width(), 400) << "the page made the sheet wide";
    EXPECT_NEAR(o.CenterPoint().x, r.CenterPoint().x, 3);
    EXPECT_NEAR(o.CenterPoint().y, r.CenterPoint().y, 3);
    EXPECT_EQ(std::vector<std::string>{}, kelvo::testing::OffTheScreen(s));
    u.End(IDCANCEL);
  });
  sheet.DoModal();
  owner.DestroyWindow();
}

// A list whose columns are wider than the template made it: the dialog opens
// wide enough to show them all where the screen allows, and stays inside the
// screen where it does not.
TEST_F(ScreenTest, ADialogAroundAListOpensWideEnoughForItsColumnsWhereTheScreenAllows) {
  struct Case {
    int columns;
    bool scrolls;
  } cases[] = {{700, false}, {900, false}, {3000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    CColumnsDlg dlg(IDD_FITS, c.columns);
    user.ExpectModal<CColumnsDlg>([&](CColumnsDlg& d, User& u) {
      EXPECT_EQ(c.scrolls, kelvo::testing::ScrollsSideways(*d.GetDlgItem(IDC_LIST)));
      EXPECT_EQ(std::vector<std::string>{}, kelvo::testing::OffTheScreen(d));
      u.End(IDOK);
    });
    dlg.DoModal();
  }
}

// As a message box, a narrow dialog is as wide as its caption with the title
// bar's icon and buttons: the caption is not cut to "Hyko - N... penings".
TEST_F(ScreenTest, ANarrowDialogIsAsWideAsItsCaption) {
  const char* caption = "Hyko - Number of Openings from the Database";
  CColumnsDlg dlg(IDD_NARROW, 0, caption);
  user.ExpectModal<CColumnsDlg>([&](CColumnsDlg& d, User& u) {
    CClientDC dc(&d);
    CFont* old = dc.SelectObject(d.GetFont());
    const int text = dc.GetTextExtent(caption).cx;
    dc.SelectObject(old);
    CRect window;
    d.GetWindowRect(&window);
    EXPECT_GE(window.Width(), text + 100);
    u.End(IDOK);
  });
  dlg.DoModal();
}

}  // namespace
