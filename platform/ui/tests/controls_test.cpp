// Controls: their Win32 operations and the notifications their users hear.
#include <gtest/gtest.h>

#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/tests/sample.h"

using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

namespace {

enum { IDD_LISTS = 210, IDC_PLAIN = 1301, IDC_SORTED = 1302, IDC_MULTI = 1303, IDC_TREE = 1304, IDC_DATE = 1305 };

// Fixture serving two kinds of test. Some call the controls of `lists` directly; it is a modeless
// dialog made anew for each test, so their indexes start from empty controls. Tests of
// notifications run a CSampleDlg under `user` instead and read what its log recorded.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSampleResources();
    // The template has to be registered before Create looks it up by its id.
    AfxRegisterDialog(DialogTemplate(IDD_LISTS, "Lists")
                          .Combo(IDC_PLAIN)
                          .Combo(IDC_SORTED, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL)
                          .List(IDC_MULTI, LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_SORT | WS_VSCROLL)
                          .Tree(IDC_TREE)
                          .DateTime(IDC_DATE)
                          .DefButton(IDOK, "OK"));
    // A fatal failure in SetUp makes gtest skip the test body, so Plain() and Sorted() are not
    // called on a dialog that was never created.
    ASSERT_TRUE(lists.Create(IDD_LISTS));
  }
  // The cast is unchecked: it relies on the template having made a combo box under this id, and on
  // `lists` still existing.
  CComboBox& Plain() { return *static_cast<CComboBox*>(lists.GetDlgItem(IDC_PLAIN)); }
  CComboBox& Sorted() { return *static_cast<CComboBox*>(lists.GetDlgItem(IDC_SORTED)); }
  CDialog lists;
  ScriptedUser user;
};

TEST_F(ControlsTest, SelectStringPicksTheFirstEntryBeginningWithTheTextInAnyCase) {
  CComboBox& c = Plain();
  // This box has no CBS_SORT, so indexes follow the order of adding: Praha 0, Plzeň 1, Brno 2,
  // praha-východ 3, Ostrava 4. The expected results below depend on that order.
  for (const char* s : {"Praha", "Plzeň", "Brno", "praha-východ", "Ostrava"}) c.AddString(s);
  // The search begins at the entry after `startAfter` and goes round, so -1 begins at the top.
  // From 0, "praha" passes entries 1 and 2 and finds 3; from 3 it tries 4, wraps and finds 0. An
  // empty text is a prefix of anything and gives the first entry.
  struct Case {
    int startAfter;
    const char* text;
    int found;
  } cases[] = {
      {-1, "pl", 1}, {-1, "PRAHA", 0}, {0, "praha", 3}, {3, "praha", 0},  // wraps to the top
      {-1, "plzEŇ", 1}, {-1, "x", CB_ERR}, {-1, "", 0}, {4, "b", 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.text) + " after " + std::to_string(k.startAfter));
    // Dropping the selection left by the previous case lets the check after FindString tell "did
    // not select" from "selected earlier".
    c.SetCurSel(-1);
    EXPECT_EQ(k.found, c.FindString(k.startAfter, k.text));
    EXPECT_EQ(-1, c.GetCurSel()) << "FindString does not select";
    EXPECT_EQ(k.found, c.SelectString(k.startAfter, k.text));
    // CB_ERR is -1, so for a text without a match the same comparison proves that nothing became
    // selected.
    EXPECT_EQ(k.found, c.GetCurSel());
  }
  // The exact search also ignores case but compares the whole text, so a mere prefix such as
  // "Prah" fails.
  EXPECT_EQ(0, c.FindStringExact(-1, "PRAHA"));
  EXPECT_EQ(CB_ERR, c.FindStringExact(-1, "Prah"));
}

TEST_F(ControlsTest, ComboEntriesKeepWin32Indexes) {
  CComboBox& s = Sorted();
  // AddString returns the place the entry got at that moment. "brno" goes in before "Ostrava" and
  // pushes it to 1, "Praha" lands at 2, then "Čáslav" takes 1 and leaves Ostrava at 2, the index
  // used from here on.
  EXPECT_EQ(0, s.AddString("Ostrava"));
  EXPECT_EQ(0, s.AddString("brno"));
  EXPECT_EQ(2, s.AddString("Praha"));
  EXPECT_EQ(1, s.AddString("Čáslav")) << "sorted without regard to case, Czech letters by their base letter";
  EXPECT_EQ(CB_ERR, s.GetCurSel()) << "adding entries selects nothing";
  s.SetItemData(2, 77);
  s.SetCurSel(2);
  CString t;
  s.GetLBText(2, t);
  EXPECT_EQ(CString("Ostrava"), t);
  s.GetWindowText(t);
  EXPECT_EQ(CString("Ostrava"), t);
  // An entry put in at 0 moves Ostrava from 2 to 3; both the selection and the item data 77 have
  // to move along with it.
  s.InsertString(0, "Aš");
  EXPECT_EQ(3, s.GetCurSel()) << "the selection moves with its entry";
  EXPECT_EQ(77u, s.GetItemData(3));
  s.DeleteString(3);
  EXPECT_EQ(CB_ERR, s.GetCurSel()) << "deleting the selected entry leaves no selection";
  EXPECT_EQ(4, s.GetCount());
  s.ResetContent();
  EXPECT_EQ(0, s.GetCount());
}

TEST_F(ControlsTest, ComboNotificationsComeInTheWin32Order) {
  CSampleDlg dlg;
  // Without this, OK would be refused because the script leaves the name empty.
  dlg.m_requireName = false;
  // The script is queued first and runs inside DoModal, which returns once the script has ended
  // the dialog.
  user.ExpectModal<CSampleDlg>([](CSampleDlg& d, User& u) {
    u.Focus(IDC_PLACE);
    // Clearing after Focus keeps the focus notifications out of the exact comparisons below.
    d.log.Clear();
    d.m_place.SetCurSel(0);
    EXPECT_TRUE(d.log.events.empty()) << "the program's own selection is not a change";
    // Pick goes through the dropped-down list, so the change is reported between opening and
    // closing. Select, further down, changes the entry without opening the list and yields the
    // change alone.
    u.Pick(IDC_PLACE, 1);
    EXPECT_EQ((std::vector<std::string>{"CBN_DROPDOWN", "CBN_SELCHANGE Brno", "CBN_CLOSEUP 1"}), d.log.events);
    d.log.Clear();
    u.Select(IDC_PLACE, 2);
    EXPECT_EQ((std::vector<std::string>{"CBN_SELCHANGE Plzeň"}), d.log.events);
    u.End(IDOK);
  });
  dlg.DoModal();
}

TEST_F(ControlsTest, SpinAsksItsParentBeforeEachStepAndTheParentMayRefuse) {
  for (bool refuse : {true, false}) {
    SCOPED_TRACE(refuse ? "refused" : "allowed");
    // A new dialog for each pass brings the count back to its starting value 2.
    CSampleDlg dlg;
    dlg.m_refuseDelta = refuse;
    user.ExpectModal<CSampleDlg>([&](CSampleDlg& d, User& u) {
      auto* spin = static_cast<CSpinButtonCtrl*>(d.GetDlgItem(IDC_COUNT_SPIN));
      EXPECT_EQ(d.GetDlgItem(IDC_COUNT), spin->GetBuddy()) << "the buddy is the control before";
      EXPECT_EQ(CString("2"), u.Text(IDC_COUNT));
      u.Spin(IDC_COUNT_SPIN, 1);
      // The notification carries the old position and the step, 2 and 1, since it is sent before
      // the position changes; that is what lets the parent refuse.
      EXPECT_TRUE(d.log.Has("UDN_DELTAPOS 2 1"));
      EXPECT_EQ(CString(refuse ? "2" : "3"), u.Text(IDC_COUNT));
      if (!refuse) {
        // From 3 a step of 5 would reach 8 but stops at 5; stepping back by 2 then gives 3.
        u.Spin(IDC_COUNT_SPIN, 5);
        EXPECT_EQ(CString("5"), u.Text(IDC_COUNT)) << "held at the top of the range";
        u.Spin(IDC_COUNT_SPIN, -2);
        // UDM_GETPOS keeps the position in the low word and an error flag in the high word, hence
        // LOWORD; GetPos32 needs no such cut.
        EXPECT_EQ(3, LOWORD(spin->GetPos()));
        u.Type(IDC_COUNT, "4");
        EXPECT_EQ(4, spin->GetPos32()) << "the position is read back from the buddy";
        // Key names no control, so it goes to the field that Type has just left with the focus.
        u.Key(VK_UP);
        EXPECT_EQ(CString("5"), u.Text(IDC_COUNT)) << "arrow keys in the buddy step the spin";
      }
      u.End(IDCANCEL);
    });
    dlg.DoModal();
  }
}

TEST_F(ControlsTest, ListControlReportsSelectionAndKeepsItsColumns) {
  CSampleDlg dlg;
  user.ExpectModal<CSampleDlg>([](CSampleDlg& d, User& u) {
    auto* list = static_cast<CListCtrl*>(d.GetDlgItem(IDC_LIST));
    EXPECT_EQ(0, list->GetColumnWidth(2)) << "a column of width 0 stays hidden";
    EXPECT_EQ(80, list->GetColumnWidth(0));
    EXPECT_EQ(CString("24"), list->GetItemText(2, 1));
    EXPECT_EQ(0u, list->GetSelectedCount());
    EXPECT_EQ(-1, list->GetNextItem(-1, LVNI_SELECTED));
    u.Select(IDC_LIST, 1);
    EXPECT_TRUE(d.log.Has("selected 1"));
    EXPECT_EQ(1u, list->GetSelectedCount());
    // Starting from -1 includes row 0 in the search; the function looks at the rows after the one
    // given.
    EXPECT_EQ(1, list->GetNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(1, list->GetSelectionMark());
    EXPECT_EQ(101u, list->GetItemData(list->GetNextItem(-1, LVNI_SELECTED)));
    d.log.Clear();
    // Selecting row 2 must first release row 1, and the log has to show the two changes in that
    // order.
    list->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ((std::vector<std::string>{"deselected 1", "selected 2"}), d.log.events) << "single selection";
    EXPECT_EQ(1, list->GetSelectionMark()) << "the program's selection leaves the mark";
    d.log.Clear();
    u.DoubleClickItem(IDC_LIST, 0);
    EXPECT_TRUE(d.log.Has("NM_DBLCLK 0"));
    // Deleting row 0 moves "Hall" up from row 1, so row numbers kept from before no longer fit.
    EXPECT_TRUE(list->DeleteItem(0));
    EXPECT_EQ(2, list->GetItemCount());
    EXPECT_EQ(CString("Hall"), list->GetItemText(0, 0));
    // The new column takes index 1: the cell text "20" moves from subitem 1 to 2, and the hidden
    // column from 2 to 3 with its width still 0.
    list->InsertColumn(1, "Area", LVCFMT_RIGHT, 50);
    EXPECT_EQ(CString("20"), list->GetItemText(0, 2)) << "later columns move right";
    EXPECT_EQ(0, list->GetColumnWidth(3));
    list->DeleteAllItems();
    EXPECT_EQ(0, list->GetItemCount());
    u.End(IDCANCEL);
  });
  dlg.DoModal();
}

TEST_F(ControlsTest, SliderTellsItsParentOfEachMove) {
  CSampleDlg dlg;
  user.ExpectModal<CSampleDlg>([](CSampleDlg& d, User& u) {
    auto* s = static_cast<CSliderCtrl*>(d.GetDlgItem(IDC_LEVEL));
    u.Focus(IDC_LEVEL);
    d.log.Clear();
    // A position set by the program must stay silent, so that handlers are not triggered by their
    // own updates.
    s->SetPos(7);
    EXPECT_TRUE(d.log.events.empty());
    // One step from 7 to 8 sends two messages; comparing the whole log catches a missing or an
    // extra one.
    u.Slide(IDC_LEVEL, 1);
    EXPECT_EQ((std::vector<std::string>{"WM_HSCROLL 1 0 1080", "WM_HSCROLL 8 0 1080"}), d.log.events);
    EXPECT_EQ(8, s->GetPos());
    s->SetPageSize(3);
    EXPECT_EQ(3, s->GetPageSize());
    u.End(IDCANCEL);
  });
  dlg.DoModal();
}

TEST_F(ControlsTest, ListBoxWithSeveralSelectedEntries) {
  auto* l = static_cast<CListBox*>(lists.GetDlgItem(IDC_MULTI));
  // LBS_SORT orders the entries as a, b, c, so the selected indexes 0 and 2 stand for "a" and "c".
  for (const char* s : {"c", "a", "b"}) l->AddString(s);
  CString t;
  l->GetText(0, t);
  EXPECT_EQ(CString("a"), t);
  l->SetSel(0);
  l->SetSel(2);
  // The array has room for more than is selected; GetSelItems returns how many indexes it wrote,
  // in ascending order.
  int sel[3] = {};
  EXPECT_EQ(2, l->GetSelCount());
  EXPECT_EQ(2, l->GetSelItems(3, sel));
  EXPECT_EQ(0, sel[0]);
  EXPECT_EQ(2, sel[1]);
  EXPECT_EQ(1, l->FindStringExact(-1, "B"));
}

TEST_F(ControlsTest, TreeItemsWithDataAndSelection) {
  auto* t = static_cast<CTreeCtrl*>(lists.GetDlgItem(IDC_TREE));
  // The mask declares only text and data valid, so the four zeros for images and state are ignored
  // and 7 becomes the item data.
  HTREEITEM job = t->InsertItem(TVIF_TEXT | TVIF_PARAM, "Zakázka", 0, 0, 0, 0, 7, TVI_ROOT, TVI_LAST);
  HTREEITEM p2 = t->InsertItem("Projekt 2", job);
  // TVI_FIRST puts this item ahead of "Projekt 2" although it is added later.
  HTREEITEM p1 = t->InsertItem("Projekt 1", job, TVI_FIRST);
  EXPECT_EQ(p1, t->GetChildItem(job));
  EXPECT_EQ(p2, t->GetNextSiblingItem(p1));
  EXPECT_EQ(job, t->GetParentItem(p2));
  EXPECT_EQ(7u, t->GetItemData(job));
  EXPECT_TRUE(t->ItemHasChildren(job));
  EXPECT_EQ(3u, t->GetCount());
  t->Expand(job, TVE_EXPAND);
  EXPECT_TRUE(t->GetItemState(job, TVIS_EXPANDED) & TVIS_EXPANDED);
  t->SelectItem(p2);
  EXPECT_EQ(p2, t->GetSelectedItem());
  EXPECT_EQ(CString("Projekt 2"), t->GetItemText(t->GetNextItem(nullptr, TVGN_CARET)));
  // Deleting the parent takes both children with it, so the count drops from 3 to 0 and p1 and p2
  // must not be used again.
  t->DeleteItem(job);
  EXPECT_EQ(0u, t->GetCount());
}

// Siblings are counted among the items of one parent, the top level
// included, and run out at either end.
TEST_F(ControlsTest, TreeSiblingsStayAmongTheirParentsItems) {
  auto* t = static_cast<CTreeCtrl*>(lists.GetDlgItem(IDC_TREE));
  HTREEITEM a = t->InsertItem("A", TVI_ROOT);
  HTREEITEM b = t->InsertItem("B", TVI_ROOT);
  HTREEITEM a1 = t->InsertItem("A1", a);
  HTREEITEM a2 = t->InsertItem("A2", a);
  HTREEITEM b1 = t->InsertItem("B1", b);
  EXPECT_EQ(b, t->GetNextSiblingItem(a));
  EXPECT_EQ(a, t->GetPrevSiblingItem(b));
  EXPECT_EQ(nullptr, t->GetNextSiblingItem(b));
  EXPECT_EQ(nullptr, t->GetPrevSiblingItem(a));
  EXPECT_EQ(a1, t->GetPrevSiblingItem(a2));
  EXPECT_EQ(nullptr, t->GetNextSiblingItem(a2)) << "not on into the next parent's items";
  EXPECT_EQ(nullptr, t->GetPrevSiblingItem(b1));
  EXPECT_EQ(nullptr, t->GetNextSiblingItem(nullptr));
  t->DeleteAllItems();
}

TEST_F(ControlsTest, DateTimeKeepsTheDateItIsGiven) {
  auto* d = static_cast<CDateTimeCtrl*>(lists.GetDlgItem(IDC_DATE));
  // The third field is the day of the week, passed as 0. SetTime does not rely on it; GetTime
  // returns the 5 worked out from the date.
  SYSTEMTIME st{2026, 12, 0, 18, 0, 0, 0, 0};
  EXPECT_TRUE(d->SetTime(&st));
  SYSTEMTIME back{};
  EXPECT_EQ((DWORD)GDT_VALID, d->GetTime(&back));
  EXPECT_EQ(2026, back.wYear);
  EXPECT_EQ(12, back.wMonth);
  EXPECT_EQ(18, back.wDay);
  EXPECT_EQ(5, back.wDayOfWeek) << "a Friday";
  // 30 February is not a date, so SetTime has to report failure.
  SYSTEMTIME bad{2026, 2, 0, 30, 0, 0, 0, 0};
  EXPECT_FALSE(d->SetTime(&bad));
}

// A strip of two 4x4 images, magenta as the mask colour.
const char* const kStrip[] = {"8 4 3 1", "m c #FF00FF", "r c #FF0000", "b c #0000FF",
                              "mrrrbbbm", "rrrrbbbb", "rrrrbbbb", "mrrrbbbm"};

TEST_F(ControlsTest, ImageListCutsAStripAndMasksItsColour) {
  AfxRegisterBitmap(501, kStrip);
  CImageList il;
  // The cell width of 4 cuts the strip 8 pixels wide into 8 / 4 = 2 images; the height of 4 comes
  // from the bitmap itself.
  ASSERT_TRUE(il.Create(501, 4, 0, RGB(255, 0, 255)));
  EXPECT_EQ(2, il.GetImageCount());
  int cx = 0, cy = 0;
  il.GetImageSize_(cx, cy);
  EXPECT_EQ(4, cx);
  EXPECT_EQ(4, cy);
  CBitmap missing;
  EXPECT_TRUE(missing.LoadBitmap(777)) << "an image nobody drew is a placeholder, not a failure";
  // Starting from zeros, the width check fails if GetBitmap fills in nothing.
  BITMAP bm{};
  missing.GetBitmap(&bm);
  EXPECT_GT(bm.bmWidth, 0);
}

}  // namespace
