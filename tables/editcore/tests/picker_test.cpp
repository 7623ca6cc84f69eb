// The record picker as a real dialog over real tables (offscreen).
#include <cstdlib>

#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/app.h"
#include "tables/editcore/picker.h"
#include "tables/editcore/tests/support.h"

namespace coretest {
namespace {

using editcore::CCopyFromFileDlg;
using editcore::Picker;
using editcore::PickerLayout;
using editcore::RunPicker;
using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

// VETA N 4, NAZEV C 20: the picker's table, different in shape from the
// edited price list so that a missed swap of the layouts shows.
dbftest::RawTable Materials() {
  dbftest::RawTable t;
  t.fields = {{"VETA", 'N', 4, 0}, {"NAZEV", 'C', 20, 0}};
  t.records = {Record({"   1", "Ocel                "}), Record({"   2", "Kabel CYKY          "}),
               Record({"   3", "Hliník              "}), Record({"   4", "Kabel měděný        "})};
  return t;
}

class CORE_SUITE(Picker) : public ::testing::Test {
 protected:
  void SetUp() override {
    Picker() = editcore::PickerState();
    // the edited table stands in slot A while the picker runs
    edited = WriteTable(kelvo::testing::WorkDir() + "/cenik.dbf", PriceList());
    ASSERT_TRUE(core.OpenTable(edited.c_str()));
    Picker().file = WriteTable(kelvo::testing::WorkDir() + "/materialy.dbf", Materials()).c_str();
  }
  void TearDown() override { core.ReleaseTable(); }
  void ExpectEditedLayout() {
    EXPECT_EQ(4, dbf_a.field_count);
    EXPECT_STREQ("KOD", dbf_a.field_name[1]);
    EXPECT_EQ(20, dbf_a.field_length[2]);
  }
  CWinApp app{"Sorn"};
  ScriptedCore core;
  std::string edited;
};

TEST_F(CORE_SUITE(Picker), OkHandsThePickedRowOverAndReselectsItNextTime) {
  ScriptedUser user;
  user.ExpectModal<CCopyFromFileDlg>([](CCopyFromFileDlg& d, User& u) {
    EXPECT_EQ(4, d.List().GetItemCount());
    EXPECT_EQ(3, d.List().GetColumnCount_());
    EXPECT_EQ(std::string("   2"), d.List().GetItemText(1, 1).GetString());
    EXPECT_EQ(-1, d.List().GetNextItem(-1, LVNI_SELECTED));  // nothing picked before
    u.Select(editcore::IDC_PICKER_LIST, 2);
    u.Enter();
  });
  ASSERT_TRUE(RunPicker());
  ExpectEditedLayout();
  ASSERT_EQ(2, PickerLayout().fieldCount);
  EXPECT_EQ(std::string("VETA"), PickerLayout().fields[1].name.GetString());
  EXPECT_EQ(std::string("   3"), PickerLayout().fields[1].value.GetString());
  EXPECT_EQ(std::string("Hliník"), PickerLayout().fields[2].value.TrimRight().GetString());

  user.ExpectModal<CCopyFromFileDlg>([](CCopyFromFileDlg& d, User& u) {
    EXPECT_EQ(2, d.List().GetNextItem(-1, LVNI_SELECTED));
    EXPECT_TRUE(u.HasFocus(editcore::IDC_PICKER_LIST));
    // the picked row is drawn in the highlight colours, the others plain
    CRect picked, other;
    d.List().GetItemRect(2, &picked, LVIR_BOUNDS);
    d.List().GetItemRect(1, &other, LVIR_BOUNDS);
    kelvo::testing::ProcessEvents(0);
    COLORREF mark = u.ColourAt(editcore::IDC_PICKER_LIST, CPoint(picked.left + 2, picked.CenterPoint().y));
    EXPECT_TRUE(GetBValue(mark) > 100 && GetRValue(mark) < 60 && GetGValue(mark) < 60) << std::hex << mark;
    EXPECT_EQ(RGB(255, 255, 255), u.ColourAt(editcore::IDC_PICKER_LIST, CPoint(other.left + 2, other.CenterPoint().y)));
    if (const char* dir = std::getenv("KELVO_SCREENSHOTS"))
      u.Screenshot(std::string(dir) + "/copy_from_file_" + editcore::ThisProgram().name + ".png");
    u.Enter();
  });
  ASSERT_TRUE(RunPicker());
  EXPECT_EQ(std::string("   3"), PickerLayout().fields[1].value.GetString());
  EXPECT_EQ(0u, user.Pending());
}

TEST_F(CORE_SUITE(Picker), OkWithoutARowAndCancelPickNothing) {
  ScriptedUser user;
  user.ExpectModal<CCopyFromFileDlg>([](CCopyFromFileDlg&, User& u) { u.Enter(); });
  EXPECT_FALSE(RunPicker());
  ExpectEditedLayout();
  user.ExpectModal<CCopyFromFileDlg>([](CCopyFromFileDlg&, User& u) {
    u.Select(editcore::IDC_PICKER_LIST, 1);
    u.Escape();
  });
  EXPECT_FALSE(RunPicker());
  ExpectEditedLayout();
  EXPECT_EQ(-1, Picker().lastRow);
}

TEST_F(CORE_SUITE(Picker), AMissingTableShowsItsMessageAndLeavesTheEditedLayout) {
  Picker().file = (kelvo::testing::WorkDir() + "/chybi.dbf").c_str();
  ScriptedUser user;
  user.ExpectBox({.textContains = "chybi.dbf", .answer = IDOK});  // the table library's own
  user.ExpectBox({.textContains = "chybi.dbf", .answer = IDOK});
  user.ExpectModal<CCopyFromFileDlg>([](CCopyFromFileDlg& d, User& u) {
    EXPECT_EQ(0, d.List().GetItemCount());
    u.Enter();
  });
  EXPECT_FALSE(RunPicker());
  ExpectEditedLayout();
  ASSERT_EQ(2u, user.Boxes().size());
  EXPECT_NE(std::string::npos, std::string(user.Boxes()[1].text.GetString()).find("Nelze otevřít soubor"));
  EXPECT_EQ(ErrorCaption(), user.Boxes()[1].caption.GetString());
}

TEST_F(CORE_SUITE(Picker), CtrlFSearchesAllCellsUpperCasedFromTheNextRow) {
  ScriptedUser user;
  user.ExpectModal<CCopyFromFileDlg>([&](CCopyFromFileDlg& d, User& u) {
    u.Focus(editcore::IDC_PICKER_LIST);
    u.Key('F', false, true);
    CFindReplaceDialog* find = d.FindDialog();
    ASSERT_NE(nullptr, find);
    User f(*find);
    f.Type(0x480, "kab");
    f.Click(IDOK);
    EXPECT_EQ(1, d.List().GetNextItem(-1, LVNI_SELECTED));
    f.Click(IDOK);
    EXPECT_EQ(3, d.List().GetNextItem(-1, LVNI_SELECTED));
    user.ExpectBox("Hodnota \"KAB\" " + std::string(Budget() ? "v databázi " : "") + "nenalezena !", ErrorCaption(),
                   MB_OK | MB_ICONEXCLAMATION);
    f.Click(IDOK);
    kelvo::testing::ProcessEvents(0);
    EXPECT_EQ(nullptr, d.FindDialog());
    u.Enter();
  });
  ASSERT_TRUE(RunPicker());
  EXPECT_EQ(std::string("Kabel měděný"), PickerLayout().fields[2].value.TrimRight().GetString());
  EXPECT_EQ(std::string("kab"), Picker().searchText.GetString());
}

TEST_F(CORE_SUITE(Picker), TheListFillsTheDialogWhenItIsResized) {
  ScriptedUser user;
  user.ExpectModal<CCopyFromFileDlg>([](CCopyFromFileDlg& d, User& u) {
    d.MoveWindow(0, 0, 900, 600);
    kelvo::testing::ProcessEvents(0);
    CRect client, list;
    d.GetClientRect(&client);
    d.List().GetWindowRect(&list);
    d.ScreenToClient(&list);
    EXPECT_EQ(client.Width(), list.Width());
    EXPECT_EQ(client.Height(), list.Height());
    EXPECT_GT(client.Width(), 700);
    u.Escape();
  });
  EXPECT_FALSE(RunPicker());
}

// A list of a price list's shape in a window whose width the case sets:
// the columns as given where they fit, else what their texts need, else the
// widest share what is left, never below their headings.
class CORE_SUITE(PickerColumns) : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Picker", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 300, nullptr, 0));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 1000, 300), &parent, 101));
    list.InsertColumn(0, "Řádek", LVCFMT_RIGHT, 0);
    for (size_t c = 0; c < std::size(kHeadings); ++c)
      list.InsertColumn((int)c + 1, kHeadings[c], c == 0 ? LVCFMT_RIGHT : LVCFMT_LEFT, kGiven[c]);
    const char* rows[][4] = {{"101", "Trubka Cu polotvrdá", "m", "dodává výrobce"},
                             {"110", "Koleno 90°", "ks", ""},
                             {"1200", "Ventil", "", "na objednávku"}};
    for (int r = 0; r < 3; ++r) {
      list.InsertItem(r, "");
      for (int c = 0; c < 4; ++c) list.SetItemText(r, c + 1, rows[r][c]);
    }
    // as the list draws them, with the margin it keeps beside a whole text
    for (size_t c = 0; c < 4; ++c) {
      heading[c + 1] = list.HeadingWidth_((int)c + 1);
      needed[c + 1] = heading[c + 1];
      for (auto& row : rows)
        if (*row[c]) needed[c + 1] = std::max(needed[c + 1], list.TextWidth_(row[c]) + 12);
    }
  }
  void Fit(int width) {
    // the scroll bar's room on top of the width the columns get
    list.MoveWindow(0, 0, width + ::GetSystemMetrics(SM_CXVSCROLL), 300);
    list.FitColumns_();
  }
  std::vector<int> Widths() {
    std::vector<int> w;
    for (int c = 0; c < list.GetColumnCount_(); ++c) w.push_back(list.GetColumnWidth(c));
    return w;
  }
  static constexpr const char* kHeadings[4] = {"VETA", "NAZEV", "MJ", "POZNAMKA"};
  static constexpr int kGiven[4] = {48, 320, 40, 240};
  CWinApp app{"Sorn"};
  CWnd parent;
  CPickerListCtrl list;
  int heading[5] = {}, needed[5] = {};
};

TEST_F(CORE_SUITE(PickerColumns), ColumnsComeDownToTheirTextsThenShareTheRestNeverBelowTheirHeadings) {
  // the texts need far less than the given widths: the sample's case
  ASSERT_LT(needed[2], kGiven[1]);
  ASSERT_LT(needed[4], kGiven[3]);
  const int given = 48 + 320 + 40 + 240;
  Fit(given);
  EXPECT_EQ((std::vector<int>{0, 48, 320, 40, 240}), Widths());
  const int texts = needed[1] + needed[2] + needed[3] + needed[4];
  Fit(texts + 30);
  EXPECT_EQ((std::vector<int>{0, needed[1], needed[2], needed[3], needed[4]}), Widths());
  // too narrow for the texts: the two widest (names, notes) share what is left
  const int narrow = needed[1] + needed[3] + 2 * heading[4] + 10;
  ASSERT_LT(heading[4], needed[4]);
  Fit(narrow);
  std::vector<int> w = Widths();
  EXPECT_EQ(needed[1], w[1]);
  EXPECT_EQ(needed[3], w[3]);
  EXPECT_EQ(w[2], w[4]);
  EXPECT_LT(w[2], needed[2]);
  EXPECT_LT(w[4], needed[4]);
  EXPECT_LE(w[1] + w[2] + w[3] + w[4], narrow);
  EXPECT_GE(w[1] + w[2] + w[3] + w[4], narrow - 1);
  // narrower than the headings: they stay whole, the list scrolls
  Fit(60);
  EXPECT_EQ((std::vector<int>{0, heading[1], heading[2], heading[3], heading[4]}), Widths());
  // and the given widths come back where they fit again
  Fit(given);
  EXPECT_EQ((std::vector<int>{0, 48, 320, 40, 240}), Widths());
}

TEST_F(CORE_SUITE(PickerColumns), AWidthTheUserDraggedIsLeftAloneAndARefilledListIsMeasuredAgain) {
  Fit(300);
  list.SetColumnWidth(2, 250);
  Fit(200);
  EXPECT_EQ(250, list.GetColumnWidth(2));
  // a new fill: its widths are the given ones
  list.DeleteAllItems();
  list.InsertItem(0, "");
  list.SetItemText(0, 2, "Kohout");
  list.SetColumnWidth(2, 320);
  Fit(needed[1] + heading[2] + needed[3] + needed[4] + 100);
  EXPECT_LT(list.GetColumnWidth(2), needed[2]);
  EXPECT_GE(list.GetColumnWidth(2), heading[2]);
}

}  // namespace
}  // namespace coretest
