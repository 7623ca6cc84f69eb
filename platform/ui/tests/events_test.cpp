// Notifications of the rarer kinds, data exchange of lists, images in lists,
// and a program's start through AfxWinMain.
#include <gtest/gtest.h>

#include "platform/testing/environment.h"
#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/tests/sample.h"

using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

namespace {

enum { IDD_EVENTS = 220, IDC_EDITCOMBO = 1401, IDC_NOTIFYBTN = 1402, IDC_ROOMS = 1403, IDC_INDEX = 1404, IDC_WHEN = 1405 };

class CEventsDlg : public CDialog {
 public:
  CEventsDlg() : CDialog(IDD_EVENTS) {}
  std::vector<std::string> log;
  int index = 1;
  CString text;

 protected:
  BOOL OnInitDialog() override {
    auto* c = static_cast<CComboBox*>(GetDlgItem(IDC_EDITCOMBO));
    c->AddString("Brno");
    c->AddString("Praha");
    auto* i = static_cast<CComboBox*>(GetDlgItem(IDC_INDEX));
    for (const char* s : {"A", "B", "C"}) i->AddString(s);
    auto* l = static_cast<CListCtrl*>(GetDlgItem(IDC_ROOMS));
    l->InsertColumn(0, "Room", LVCFMT_LEFT, 100);
    l->InsertItem(0, "Kitchen");
    l->InsertItem(1, "Hall");
    return CDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_CBIndex(pDX, IDC_INDEX, index);
    DDX_CBString(pDX, IDC_EDITCOMBO, text);
  }
  afx_msg void OnEditChange() { log.push_back("CBN_EDITCHANGE"); }
  afx_msg void OnComboKill() { log.push_back("CBN_KILLFOCUS"); }
  afx_msg void OnDbl() { log.push_back("BN_DOUBLECLICKED"); }
  afx_msg void OnClicked() { log.push_back("BN_CLICKED"); }
  afx_msg void OnRClick(NMHDR* h, LRESULT*) {
    auto* l = static_cast<CListCtrl*>(GetDlgItem(IDC_ROOMS));
    log.push_back("NM_RCLICK " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(h)->iItem) + " selected " +
                  std::to_string(l->GetNextItem(-1, LVNI_SELECTED)));
  }
  afx_msg void OnDblClk(NMHDR* h, LRESULT*) {
    auto* l = static_cast<CListCtrl*>(GetDlgItem(IDC_ROOMS));
    log.push_back("NM_DBLCLK " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(h)->iItem) + " selected " +
                  std::to_string(l->GetNextItem(-1, LVNI_SELECTED)));
  }
  afx_msg void OnComboSel() { log.push_back("CBN_SELCHANGE"); }
  afx_msg void OnKey(NMHDR* h, LRESULT*) {
    log.push_back("LVN_KEYDOWN " + std::to_string(reinterpret_cast<NMLVKEYDOWN*>(h)->wVKey));
  }
  afx_msg void OnListFocus(NMHDR*, LRESULT*) { log.push_back("NM_SETFOCUS"); }
  afx_msg void OnWhen(NMHDR* h, LRESULT*) {
    auto* c = reinterpret_cast<NMDATETIMECHANGE*>(h);
    log.push_back("DTN_DATETIMECHANGE " + std::to_string(c->st.wYear) + "-" + std::to_string(c->st.wMonth) + "-" +
                  std::to_string(c->st.wDay));
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CEventsDlg, CDialog)
  ON_CBN_EDITCHANGE(IDC_EDITCOMBO, OnEditChange)
  ON_CBN_KILLFOCUS(IDC_EDITCOMBO, OnComboKill)
  ON_BN_DOUBLECLICKED(IDC_NOTIFYBTN, OnDbl)
  ON_BN_CLICKED(IDC_NOTIFYBTN, OnClicked)
  ON_NOTIFY(NM_RCLICK, IDC_ROOMS, OnRClick)
  ON_NOTIFY(NM_DBLCLK, IDC_ROOMS, OnDblClk)
  ON_CBN_SELCHANGE(IDC_EDITCOMBO, OnComboSel)
  ON_NOTIFY(LVN_KEYDOWN, IDC_ROOMS, OnKey)
  ON_NOTIFY(NM_SETFOCUS, IDC_ROOMS, OnListFocus)
  ON_NOTIFY(DTN_DATETIMECHANGE, IDC_WHEN, OnWhen)
END_MESSAGE_MAP()

class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AfxRegisterDialog(DialogTemplate(IDD_EVENTS, "Events")
                          .Combo(IDC_EDITCOMBO, CBS_DROPDOWN | WS_VSCROLL)
                          .Button(IDC_NOTIFYBTN, "&Notify", BS_PUSHBUTTON | BS_NOTIFY)
                          .ListView(IDC_ROOMS)
                          .Combo(IDC_INDEX)
                          .DateTime(IDC_WHEN)
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno"));
  }
  ScriptedUser user;
};

TEST_F(EventsTest, EditableComboTellsOfTypingAndOfLosingTheFocus) {
  CEventsDlg dlg;
  user.ExpectModal<CEventsDlg>([](CEventsDlg& d, User& u) {
    auto* c = static_cast<CComboBox*>(d.GetDlgItem(IDC_EDITCOMBO));
    c->SetCurSel(1);
    EXPECT_EQ(CString("Praha"), u.Text(IDC_EDITCOMBO));
    d.log.clear();
    u.Type(IDC_EDITCOMBO, "Br");
    EXPECT_EQ(2, (int)std::count(d.log.begin(), d.log.end(), "CBN_EDITCHANGE"));
    EXPECT_EQ(CB_ERR, c->GetCurSel()) << "typing leaves no entry selected";
    d.log.clear();
    u.Focus(IDC_ROOMS);
    EXPECT_EQ((std::vector<std::string>{"CBN_KILLFOCUS", "NM_SETFOCUS"}), d.log);
    u.End(IDOK);
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(CString("Br"), dlg.text);
  EXPECT_EQ(1, dlg.index) << "DDX_CBIndex showed and read back the index";
}

TEST_F(EventsTest, ButtonsWithNotifyReportDoubleClicks) {
  CEventsDlg dlg;
  user.ExpectModal<CEventsDlg>([](CEventsDlg& d, User& u) {
    d.log.clear();
    u.DoubleClick(IDC_NOTIFYBTN);
    EXPECT_EQ(1, (int)std::count(d.log.begin(), d.log.end(), "BN_DOUBLECLICKED"));
    EXPECT_GE((int)std::count(d.log.begin(), d.log.end(), "BN_CLICKED"), 1);
    u.End(IDCANCEL);
  });
  dlg.DoModal();
}

TEST_F(EventsTest, ListControlReportsRightClicksAndKeys) {
  CEventsDlg dlg;
  user.ExpectModal<CEventsDlg>([](CEventsDlg& d, User& u) {
    u.Select(IDC_ROOMS, 1);
    d.log.clear();
    u.Key(VK_DELETE);
    EXPECT_EQ((std::vector<std::string>{"LVN_KEYDOWN 46"}), d.log);
    d.log.clear();
    CWnd* list = d.GetDlgItem(IDC_ROOMS);
    (void)list;
    u.RightClick(IDC_ROOMS);
    ASSERT_EQ(1u, d.log.size());
    EXPECT_EQ(0u, d.log[0].find("NM_RCLICK"));
    u.End(IDCANCEL);
  });
  dlg.DoModal();
}

TEST_F(EventsTest, RowsOfAListControlAreSelectedByTheClickThatReportsThem) {
  CEventsDlg dlg;
  user.ExpectModal<CEventsDlg>([](CEventsDlg& d, User& u) {
    struct Case {
      bool right;
      int row;
      const char* heard;
    } cases[] = {
        {true, 1, "NM_RCLICK 1 selected 1"},
        {true, 0, "NM_RCLICK 0 selected 0"},
        {false, 1, "NM_DBLCLK 1 selected 1"},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(k.heard);
      d.log.clear();
      if (k.right) u.RightClickItem(IDC_ROOMS, k.row);
      else u.DoubleClickItem(IDC_ROOMS, k.row);
      EXPECT_EQ(1, (int)std::count(d.log.begin(), d.log.end(), k.heard));
    }
    u.End(IDCANCEL);
  });
  dlg.DoModal();
}

TEST_F(EventsTest, AnEditableComboWithoutSelectionTellsOfChoosingTheFirstEntry) {
  CEventsDlg dlg;
  user.ExpectModal<CEventsDlg>([](CEventsDlg& d, User& u) {
    auto* c = static_cast<CComboBox*>(d.GetDlgItem(IDC_EDITCOMBO));
    struct Case {
      const char* how;
      void (*unselect)(CComboBox*, User&);
      const char* text;  // the edit's text before the choice
    } cases[] = {
        {"as filled", [](CComboBox*, User&) {}, ""},
        {"after SetCurSel(-1)", [](CComboBox* cb, User&) { cb->SetCurSel(-1); }, ""},
        {"after typing", [](CComboBox*, User& us) { us.Type(IDC_EDITCOMBO, "Br"); }, "Br"},
        {"after SetWindowText", [](CComboBox* cb, User&) { cb->SetWindowText("Brno"); }, "Brno"},
        {"refilled", [](CComboBox* cb, User&) {
           cb->ResetContent();
           cb->AddString("Brno");
           cb->AddString("Praha");
         }, ""},
        {"after an entry added to none", [](CComboBox* cb, User& us) {
           us.Type(IDC_EDITCOMBO, "Zl");
           cb->AddString("Zlín");
           cb->DeleteString(2);
         }, "Zl"},
    };
    for (bool byArrow : {false, true}) {
      for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.how) + (byArrow ? ", arrow down" : ", chosen"));
        if (byArrow || k.how != cases[0].how) k.unselect(c, u);
        else ASSERT_EQ(CB_ERR, c->GetCurSel());
        EXPECT_EQ(CB_ERR, c->GetCurSel());
        EXPECT_EQ(CString(k.text), u.Text(IDC_EDITCOMBO));
        d.log.clear();
        if (byArrow) {
          u.Focus(IDC_EDITCOMBO);
          u.Key(VK_DOWN);
        } else {
          u.Select(IDC_EDITCOMBO, 0);
        }
        EXPECT_EQ(1, (int)std::count(d.log.begin(), d.log.end(), "CBN_SELCHANGE"));
        EXPECT_EQ(0, c->GetCurSel());
        EXPECT_EQ(CString("Brno"), u.Text(IDC_EDITCOMBO));
        c->SetCurSel(-1);
      }
    }
    u.End(IDCANCEL);
  });
  dlg.DoModal();
}

TEST_F(EventsTest, TheDatePickerTellsOfTheUsersChangesOnly) {
  CEventsDlg dlg;
  user.ExpectModal<CEventsDlg>([](CEventsDlg& d, User& u) {
    auto* when = static_cast<CDateTimeCtrl*>(d.GetDlgItem(IDC_WHEN));
    u.Focus(IDC_WHEN);
    d.log.clear();
    SYSTEMTIME st{2026, 12, 0, 18, 0, 0, 0, 0};
    when->SetTime(&st);  // the program's own change: no notification
    EXPECT_EQ(std::vector<std::string>{}, d.log);
    u.Key(VK_UP);  // the day (the first part of "d.M.yyyy") one up
    EXPECT_EQ((std::vector<std::string>{"DTN_DATETIMECHANGE 2026-12-19"}), d.log);
    d.log.clear();
    st.wDay = 1;
    when->SetTime(&st);
    EXPECT_EQ(std::vector<std::string>{}, d.log) << "a change by the program after the user's";
    u.End(IDCANCEL);
  });
  dlg.DoModal();
}

const char* const kIcons[] = {"4 2 2 1", "r c #FF0000", "g c #00FF00", "rrgg", "rrgg"};

TEST_F(EventsTest, ListItemsShowImagesOfTheirImageList) {
  AfxRegisterBitmap(502, kIcons);
  CEventsDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_EVENTS));
  CImageList il;
  ASSERT_TRUE(il.Create(502, 2, 0, CLR_NONE));
  auto* l = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_ROOMS));
  EXPECT_EQ(nullptr, l->SetImageList(&il, LVSIL_SMALL));
  l->InsertItem(2, "Bath", 1);
  LVITEM item{};
  item.mask = LVIF_IMAGE;
  item.iItem = 2;
  ASSERT_TRUE(l->GetItem(&item));
  EXPECT_EQ(1, item.iImage);
  EXPECT_EQ(&il, l->GetImageList(LVSIL_SMALL));
  dlg.DestroyWindow();
}

class CMinFrame : public CFrameWnd {
 public:
  CMinFrame() { Create(nullptr, "Min"); }
  int moves = 0;

 protected:
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* mmi) {
    mmi->ptMinTrackSize.x = 383;
    mmi->ptMinTrackSize.y = 233;
  }
  afx_msg void OnMove(int, int) { ++moves; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMinFrame, CFrameWnd)
  ON_WM_GETMINMAXINFO()
  ON_WM_MOVE()
END_MESSAGE_MAP()

TEST(FrameSizeTest, TheFrameKeepsTheMinimumItsHandlerGivesAndReportsMoves) {
  auto* f = new CMinFrame;
  ASSERT_NE(nullptr, f->m_hWnd);
  f->ActivateFrame(SW_SHOW);
  f->MoveWindow(10, 10, 100, 100);
  CRect r;
  f->GetWindowRect(&r);
  EXPECT_GE(r.Width(), 383);
  EXPECT_GE(r.Height(), 233);
  int moves = f->moves;
  f->SetWindowPos(nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_GT(f->moves, moves);
  f->DestroyWindow();  // deletes the frame
}

// A program whose document cannot be opened ends at start.
class CFailingApp : public CWinApp {
 public:
  CFailingApp() : CWinApp("Failing") {}
  BOOL InitInstance() override {
    CCommandLineInfo info;
    ParseCommandLine(info);
    m_seenFile = info.m_strFileName;
    return FALSE;
  }
  int ExitInstance() override {
    if (m_seenFile.IsEmpty()) return 1;
    return m_seenFile == "/data/Budova Nová.hko" ? 7 : 2;
  }
  CString m_seenFile;
};

}  // namespace

KELVO_CHILD_MAIN(FailingStart) {
  CFailingApp app;
  return AfxWinMain(argc, argv);
}

TEST(WinMainTest, TheCommandLineReachesTheApplicationAndExitInstanceGivesTheStatus) {
  // The system hands the program UTF-8; the application sees cp1250.
  EXPECT_EQ(7, kelvo::testing::RunChild("FailingStart", {Cp1250ToUtf8("/data/Budova Nová.hko")}));
}

TEST(WinMainTest, FlagsAndPathsOnTheCommandLine) {
  struct Case {
    std::vector<const char*> args;
    int command;
    const char* file;
    BOOL splash;
  } cases[] = {
      {{}, CCommandLineInfo::FileNew, "", TRUE},
      {{"/home/x/a.hko"}, CCommandLineInfo::FileOpen, "/home/x/a.hko", TRUE},
      {{"/Embedding"}, CCommandLineInfo::FileNew, "", TRUE},
      {{"-nologo", "b.dbf"}, CCommandLineInfo::FileOpen, "b.dbf", FALSE},
      {{"a.hko", "b.hko"}, CCommandLineInfo::FileOpen, "a.hko", TRUE},
  };
  for (const Case& c : cases) {
    CWinApp app("Flags");
    for (const char* a : c.args) app.m_args_.push_back(a);
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(c.command, info.m_nShellCommand);
    EXPECT_EQ(CString(c.file), info.m_strFileName);
    EXPECT_EQ(c.splash, info.m_bShowSplash);
  }
  CWinApp app("Flags");
  app.m_args_.push_back("/Embedding");
  CCommandLineInfo info;
  app.ParseCommandLine(info);
  EXPECT_TRUE(info.m_bRunEmbedded);
}

namespace {

enum { IDD_TREE = 240, IDC_JOBS = 106, ID_NEW = 32790, ID_PROPS = 32791 };

// A tree filled on demand, with a context menu, as a project tree is.
class CTreeDlg : public CDialog {
 public:
  CTreeDlg() : CDialog(IDD_TREE) {}
  CTreeCtrl m_tree;
  HTREEITEM job = nullptr, locked = nullptr;
  std::vector<std::string> log;
  UINT picked = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_JOBS, m_tree); }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    HTREEITEM root = m_tree.InsertItem("Seznam akcí");
    job = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "2026/01  Rodinný dům", 0, 0, 0, 0, 11, root, TVI_LAST);
    m_tree.InsertItem("Seznam projektů", job);  // placeholder until the job opens
    locked = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "2026/02  Archiv", 0, 0, 0, 0, 12, root, TVI_LAST);
    m_tree.InsertItem("Seznam projektů", locked);
    m_tree.Expand(root, TVE_EXPAND);  // the program's own expanding notifies nothing
    return TRUE;
  }
  afx_msg void OnExpanding(NMHDR* h, LRESULT* result) {
    auto* tv = reinterpret_cast<NMTREEVIEW*>(h);
    log.push_back("expanding " + std::to_string(tv->itemNew.lParam));
    if (tv->itemNew.lParam == 12) {
      *result = 1;  // refused
      return;
    }
    HTREEITEM child = m_tree.GetChildItem(tv->itemNew.hItem);
    if (child && m_tree.GetItemText(child) == "Seznam projektů") {
      m_tree.DeleteItem(child);
      m_tree.InsertItem("Projekt 1", tv->itemNew.hItem);
      m_tree.InsertItem("Projekt 2", tv->itemNew.hItem);
    }
  }
  afx_msg void OnExpanded(NMHDR* h, LRESULT*) {
    log.push_back("expanded " + std::to_string(reinterpret_cast<NMTREEVIEW*>(h)->itemNew.lParam));
  }
  afx_msg void OnRClick(NMHDR*, LRESULT*) {
    HTREEITEM sel = m_tree.GetSelectedItem();
    CRect r;
    m_tree.GetItemRect(sel, &r, TRUE);
    m_tree.ClientToScreen(&r);
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_NEW, "Nový projekt (část akce)");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, ID_PROPS, "Vlastnosti");
    picked = (UINT)menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, r.right, r.bottom, this);
  }
  afx_msg void OnDblClk(NMHDR*, LRESULT*) { log.push_back("open " + m_tree.GetItemText(m_tree.GetSelectedItem()).str()); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTreeDlg, CDialog)
  ON_NOTIFY(TVN_ITEMEXPANDING, IDC_JOBS, OnExpanding)
  ON_NOTIFY(TVN_ITEMEXPANDED, IDC_JOBS, OnExpanded)
  ON_NOTIFY(NM_RCLICK, IDC_JOBS, OnRClick)
  ON_NOTIFY(NM_DBLCLK, IDC_JOBS, OnDblClk)
END_MESSAGE_MAP()

TEST(TreeTest, BranchesFillWhenTheUserOpensThemAndTheContextMenuIsScripted) {
  AfxRegisterDialog(DialogTemplate(IDD_TREE, "Tree").Tree(IDC_JOBS).Height(10).DefButton(IDOK, "OK"));
  ScriptedUser user;
  CTreeDlg dlg;
  user.ExpectModal<CTreeDlg>([&](CTreeDlg& d, User& u) {
    EXPECT_TRUE(d.log.empty());
    u.Expand(IDC_JOBS, 1);  // the first job
    EXPECT_EQ((std::vector<std::string>{"expanding 11", "expanded 11"}), d.log);
    EXPECT_EQ(CString("Projekt 1"), d.m_tree.GetItemText(d.m_tree.GetChildItem(d.job)));
    d.log.clear();
    u.Expand(IDC_JOBS, 4);  // the second job, below the two projects
    EXPECT_EQ((std::vector<std::string>{"expanding 12"}), d.log);
    EXPECT_FALSE(d.m_tree.GetItemState(d.locked, TVIS_EXPANDED) & TVIS_EXPANDED) << "refused";
    d.log.clear();
    u.Select(IDC_JOBS, 2);
    u.RightClick(IDC_JOBS);
    EXPECT_EQ((UINT)ID_NEW, d.picked);
    u.DoubleClickItem(IDC_JOBS, 2);
    EXPECT_TRUE(std::find(d.log.begin(), d.log.end(), "open Projekt 1") != d.log.end());
    u.End(IDOK);
  });
  user.ExpectMenu(ID_NEW);
  EXPECT_EQ(IDOK, dlg.DoModal());
  ASSERT_EQ(1u, user.Menus().size());
  EXPECT_EQ((std::vector<std::string>{"Nový projekt (část akce)", "-", "Vlastnosti (disabled)"}), user.Menus()[0]);
}

// The label's rectangle (bTextOnly) is the text, not the row across the
// tree: a context menu placed at its corner opens beside the item.
TEST(TreeTest, TheLabelRectangleHoldsTheTextAloneAndTheRowSpansTheTree) {
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, nullptr, "Strom", WS_POPUP | WS_VISIBLE, 0, 0, 700, 300, nullptr, 0));
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 700, 300), &top, 7));
  HTREEITEM job = tree.InsertItem("RD1");
  HTREEITEM project = tree.InsertItem("Projekt 1", job);
  tree.Expand(job, TVE_EXPAND);
  kelvo::testing::ProcessEvents(0);
  for (HTREEITEM h : {job, project}) {
    CRect row, label;
    ASSERT_TRUE(tree.GetItemRect(h, &row, FALSE));
    ASSERT_TRUE(tree.GetItemRect(h, &label, TRUE));
    EXPECT_EQ(row.top, label.top);
    EXPECT_EQ(row.bottom, label.bottom);
    EXPECT_GE(label.left, row.left);
    EXPECT_GT(label.Width(), 10);
    EXPECT_LT(label.Width(), 150) << "the text, not the row";
    EXPECT_GT(row.right - label.right, 400);
  }
  CRect jobLabel, projectLabel;
  tree.GetItemRect(job, &jobLabel, TRUE);
  tree.GetItemRect(project, &projectLabel, TRUE);
  EXPECT_GT(projectLabel.left, jobLabel.left) << "the child is indented";
}

}  // namespace
