// Rows given to a report list all at once: they must read back, size their
// columns, sort, select, edit and go away exactly as rows inserted one by one.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <string>
#include <vector>

#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/listctrl.h"
#include "platform/ui/qtbridge.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Compares rows given to a list in one InsertItems_ call with the behaviour of rows inserted
// singly. The fixture owns a popup window, in which MakeList creates a four-column list; Fill
// hands over the rows and Column reads a column back as text. Some tests go on to sort, select,
// edit and delete such rows, and others look at pixels, because alignment and repainting don't
// show in the stored texts. A separate test at the end checks how cell texts are converted for
// display.
class ListBulkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 520, 220, nullptr, 0));
  }
  void TearDown() override { host.DestroyWindow(); }
  // Code (left, 40 px), hidden label (0 px), name (left, 30 px: too narrow
  // for the texts) and price (right, 200 px).
  void MakeList(CListCtrl& list, UINT id, DWORD style = 0) {
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(list.Create(LVS_REPORT | WS_CHILD | WS_VISIBLE | WS_BORDER | style, CRect(0, 0, 500, 200), &host, id));
    list.InsertColumn(0, "K", LVCFMT_LEFT, 40);
    list.InsertColumn(1, "", LVCFMT_LEFT, 0);
    list.InsertColumn(2, "N", LVCFMT_LEFT, 30);
    list.InsertColumn(3, "Cena", LVCFMT_RIGHT, 200);
  }
  static int Fill(CListCtrl& list, int at, const Rows& rows) {
    // The list asks for each cell through the callback. A row shorter than the column count gives
    // null for the rest: {"b"} has a text for column 0 and null for columns 1 to 3. The pointers
    // lead into rows, which outlives the call.
    return list.InsertItems_(at, (int)rows.size(), [&](int r, int c) -> LPCTSTR {
      const std::vector<std::string>& row = rows[(size_t)r];
      return (size_t)c < row.size() ? row[(size_t)c].c_str() : nullptr;
    });
  }
  static std::vector<std::string> Column(CListCtrl& list, int col) {
    std::vector<std::string> texts;
    for (int r = 0; r < list.GetItemCount(); ++r) texts.push_back(list.GetItemText(r, col).GetString());
    return texts;
  }
  CWnd host;
};

// Mixes empty cells, accented letters and texts of very different width, with the widest name in
// the last row, so the width can't be settled by the first row alone.
const Rows kRows = {
    {"A1", "", "Řeřicha žlutá", "12.50"},
    {"A2", "*", "Mák", ""},
    {"A3", "", "", "3.00"},
    {"A4", "", "Šťovík kadeřavý a velmi dlouhý název", "1234567.89"},
};

TEST_F(ListBulkTest, RowsGivenAtOnceReadBackAndSizeTheirColumnsAsRowsGivenOneByOne) {
  CListCtrl single, bulk;
  MakeList(single, 1);
  MakeList(bulk, 2);
  for (size_t r = 0; r < kRows.size(); ++r) {
    // InsertItem already sets column 0, so the inner loop starts at 1.
    int item = single.InsertItem((int)r, kRows[r][0].c_str());
    for (int c = 1; c < 4; ++c) single.SetItemText(item, c, kRows[r][(size_t)c].c_str());
  }
  // The result is the index of the first row inserted.
  EXPECT_EQ(0, Fill(bulk, 0, kRows));
  ASSERT_EQ(4, bulk.GetItemCount());
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(Column(single, c), Column(bulk, c)) << "column " << c;
    EXPECT_EQ(single.GetColumnWidth(c), bulk.GetColumnWidth(c)) << "column " << c;
  }
  EXPECT_EQ("Šťovík kadeřavý a velmi dlouhý název", Column(bulk, 2)[3]);
  EXPECT_EQ(0, bulk.GetColumnWidth(1)) << "a hidden column stays hidden";
  EXPECT_EQ(200, bulk.GetColumnWidth(3)) << "a column wide enough keeps its width";
  // The narrow column grew to its widest text, the last row's.
  QFontMetrics fm(ui::widgetOf(&bulk)->font());
  const int widest = fm.horizontalAdvance(ui::toQt("Šťovík kadeřavý a velmi dlouhý název"));
  // The column is the text width plus 12 pixels of padding, with 2 pixels of tolerance.
  EXPECT_GE(bulk.GetColumnWidth(2), widest + 12);
  EXPECT_LE(bulk.GetColumnWidth(2), widest + 14);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(0u, bulk.GetItemData(r));
    LVITEM item{};
    // GetItem fills in only the fields named in the mask.
    item.mask = LVIF_IMAGE | LVIF_PARAM;
    item.iItem = r;
    ASSERT_TRUE(bulk.GetItem(&item));
    EXPECT_EQ(-1, item.iImage) << "a row given without an image has none";
    EXPECT_EQ(0, item.lParam);
  }
}

// A text is measured only when it may be wider than its column: one that
// needs a pixel more than the column gives must still widen it, one that
// fits exactly must not, whatever its letters and their kerning.
TEST_F(ListBulkTest, AColumnGrowsForATextOnePixelTooWideAndNotForOneThatFits) {
  // Covers digits, kerned capitals, accents, ligatures, very narrow and very wide letters, and
  // leading spaces, where a quick estimate of the width is most likely to be off.
  const char* texts[] = {"20240315", "AVATAR WAVE", "Tomáš Týřov", "LT.VA,Yo", "ffi fl 1111111",
                         "Šťovík kadeřavý", "iiiiiiiiiiiiiiiiiiii", "WWWWWWWW", "K0000001", "   12.50"};
  for (const char* text : texts) {
    // With -1 the column is one pixel short and must grow to need; with 0 it is exactly need wide
    // and must stay. Both cases therefore end at the same width.
    for (int spare : {-1, 0}) {
      CListCtrl list;
      MakeList(list, 1);
      const int need = QFontMetrics(ui::widgetOf(&list)->font()).horizontalAdvance(ui::toQt(text)) + 12;
      list.SetColumnWidth(2, need + spare);
      Fill(list, 0, {{"1", "", text}});
      EXPECT_EQ(need, list.GetColumnWidth(2)) << text << " in a column " << spare << " px from its width";
      list.DestroyWindow();
    }
  }
}

TEST_F(ListBulkTest, RowsGivenInTheMiddleMoveTheMarkAndSortSelectEditAndDeleteLikeOthers) {
  CListCtrl list;
  MakeList(list, 1);
  list.InsertItem(0, "first");
  list.InsertItem(1, "last");
  list.SetSelectionMark(1);
  // Three rows go in at index 1, so the row "last" and the mark on it move from 1 to 4.
  EXPECT_EQ(1, Fill(list, 1, {{"b"}, {"c"}, {"a"}}));
  EXPECT_EQ((std::vector<std::string>{"first", "b", "c", "a", "last"}), Column(list, 0));
  EXPECT_EQ(4, list.GetSelectionMark()) << "the mark stays on its row";

  // The first letter becomes the item data, which is what the sort callback receives: 'a' is 97,
  // 'b' 98, 'c' 99, 'f' 102 and 'l' 108.
  for (int r = 0; r < list.GetItemCount(); ++r) list.SetItemData(r, (DWORD_PTR)list.GetItemText(r, 0).GetString()[0]);
  // Row 3 is "a", which the sort brings to row 0.
  list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
  list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return (int)(a - b); }, 0);
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "first", "last"}), Column(list, 0));
  EXPECT_EQ(0, list.GetNextItem(-1, LVNI_SELECTED)) << "the selection goes with its row";
  EXPECT_EQ(1u, list.GetSelectedCount());
  list.SetItemState(0, 0, LVIS_SELECTED);

  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(1u, list.GetSelectedCount());
  EXPECT_EQ(1, list.GetNextItem(-1, LVNI_SELECTED));

  const int before = list.GetColumnWidth(2);
  list.SetItemText(2, 2, "a name much wider than thirty pixels");
  EXPECT_EQ("a name much wider than thirty pixels", Column(list, 2)[2]);
  EXPECT_GT(list.GetColumnWidth(2), before) << "an edited cell still widens its column";

  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ((std::vector<std::string>{"b", "c", "first", "last"}), Column(list, 0));
  // An empty set of rows adds nothing and still returns the index it was given.
  EXPECT_EQ(0, Fill(list, 0, {}));
  EXPECT_EQ(4, list.GetItemCount());
}

TEST_F(ListBulkTest, ASortedListPutsEachRowGivenAtOnceInItsPlace) {
  CListCtrl list;
  MakeList(list, 1, LVS_SORTASCENDING);
  list.InsertItem(0, "m");
  // The index 0 doesn't decide the place here: "z" ends up after "m" and "a" before it, each with
  // its own name in column 2.
  Fill(list, 0, {{"z", "", "last"}, {"a", "", "first"}});
  EXPECT_EQ((std::vector<std::string>{"a", "m", "z"}), Column(list, 0));
  EXPECT_EQ((std::vector<std::string>{"first", "", "last"}), Column(list, 2));
}

// Where the text of a cell lies: the mean column of its dark pixels, as a
// fraction of the cell's width from its left edge.
double TextPlace(CListCtrl& list, int item, int col) {
  CRect row;
  EXPECT_TRUE(list.GetItemRect(item, &row, LVIR_BOUNDS));
  // The row's bounds cover all columns, so the cell's left edge is found by adding up the widths
  // of the columns before it.
  int left = row.left;
  for (int c = 0; c < col; ++c) left += list.GetColumnWidth(c);
  const int width = list.GetColumnWidth(col);
  QImage img = ui::widgetOf(&list)->grab().toImage();
  double sum = 0;
  int dark = 0;
  // Leaves out a pixel at each edge of the cell so that border or grid lines aren't taken for
  // text.
  for (int y = row.top + 1; y < row.bottom - 1; ++y)
    for (int x = left + 1; x < std::min(left + width - 1, img.width()); ++x)
      if (qGray(img.pixel(x, y)) < 110) {
        sum += x - left;
        ++dark;
      }
  EXPECT_GT(dark, 5) << "the cell shows its text";
  // In a cell 200 px wide, dark pixels with a mean offset of 170 give 0.85. Without dark pixels
  // the check above has already failed, and -1 avoids a division by zero.
  return dark ? sum / dark / width : -1;
}

TEST_F(ListBulkTest, CellsOfRowsGivenAtOnceKeepTheAlignmentOfTheirColumnWhenAColumnGoes) {
  CListCtrl list;
  MakeList(list, 1);
  list.InsertColumn(4, "Mj", LVCFMT_LEFT, 100);
  // The widths are now 40, 0, 100, 200 and 100, together 440, so all the columns fit inside the
  // 500 px list and can be seen.
  list.SetColumnWidth(2, 100);
  Fill(list, 0, {{"1", "", "", "12.50", "ks"}});
  kelvo::testing::ProcessEvents(20);
  EXPECT_GT(TextPlace(list, 0, 3), 0.7) << "a right-aligned column";
  EXPECT_LT(TextPlace(list, 0, 4), 0.3);

  // The columns behind the deleted one move down by one: the price from 3 to 2, the unit from 4 to
  // 3. Their alignment must move with them.
  ASSERT_TRUE(list.DeleteColumn(2));
  EXPECT_EQ((std::vector<std::string>{"1", "", "12.50", "ks"}),
            (std::vector<std::string>{Column(list, 0)[0], Column(list, 1)[0], Column(list, 2)[0], Column(list, 3)[0]}));
  kelvo::testing::ProcessEvents(20);
  EXPECT_GT(TextPlace(list, 0, 2), 0.7) << "the price moved left and stays right-aligned";
  EXPECT_LT(TextPlace(list, 0, 3), 0.3) << "the unit moved left and stays left-aligned";

  // Now everything moves up by one, and the rows already there get an empty cell in the new
  // column.
  list.InsertColumn(0, "Nové", LVCFMT_RIGHT, 60);
  EXPECT_EQ((std::vector<std::string>{"", "1", "", "12.50", "ks"}),
            (std::vector<std::string>{Column(list, 0)[0], Column(list, 1)[0], Column(list, 2)[0], Column(list, 3)[0],
                                      Column(list, 4)[0]}));
  list.SetItemText(0, 0, "x");
  EXPECT_EQ("x", Column(list, 0)[0]);
  EXPECT_EQ("1", Column(list, 1)[0]);
  kelvo::testing::ProcessEvents(20);
  EXPECT_GT(TextPlace(list, 0, 3), 0.7);
  EXPECT_LT(TextPlace(list, 0, 4), 0.3);
}

TEST_F(ListBulkTest, ACellTheProgramChangesIsPaintedAgain) {
  CListCtrl list;
  MakeList(list, 1);
  Fill(list, 0, {{"1", "", "", "1.00"}, {"2", "", "", "2.00"}});
  // The old texts have to be on the screen first; otherwise their absence later would not prove a
  // repaint.
  kelvo::testing::ProcessEvents(20);
  EXPECT_GT(TextPlace(list, 1, 3), 0.7);
  list.SetItemText(1, 3, "");
  list.SetItemText(1, 0, "");
  // This cell is changed through SetItem and the two above through SetItemText, so both ways have
  // to cause a repaint.
  LVITEM item{};
  item.mask = LVIF_TEXT;
  item.iItem = 1;
  item.iSubItem = 2;
  item.pszText = const_cast<LPTSTR>("MMMM");
  ASSERT_TRUE(list.SetItem(&item));
  kelvo::testing::ProcessEvents(20);
  // What the screen shows of the row, not a picture painted anew: only the
  // new name, the old price and code are gone.
  CRect row;
  ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
  const int name = list.GetColumnWidth(0) + list.GetColumnWidth(1);
  QWidget* w = ui::widgetOf(&list);
  // grabWindow takes its coordinates relative to the window it grabs, so the list's origin is
  // mapped to the top-level window.
  const QPoint origin = w->mapTo(w->window(), QPoint(0, 0));
  const QImage img =
      w->window()->screen()->grabWindow(w->window()->winId(), origin.x(), origin.y(), w->width(), w->height()).toImage();
  int inName = 0, elsewhere = 0;
  for (int y = row.top + 1; y < row.bottom - 1; ++y)
    for (int x = row.left + 1; x < std::min<int>(row.right, img.width()); ++x)
      if (qGray(img.pixel(x, y)) < 110) ++(x >= name && x < name + list.GetColumnWidth(2) ? inName : elsewhere);
  EXPECT_GT(inName, 20);
  // Any dark pixel outside the name column would be a remnant of the old code or price.
  EXPECT_EQ(0, elsewhere);
}

// Cell texts are cp1250: each byte is one character of the basic plane, a
// byte without a character becomes "?", and a text ends at a NUL byte.
TEST(ListTextTest, Cp1250TextsBecomeTheirCharacters) {
  // The literal "a\x81" "b\x98" is in two pieces because a hex escape would otherwise take in the
  // b as another digit. The explicit length 5 keeps the NUL and the letters behind it inside the
  // string.
  struct Case {
    std::string cp1250;
    std::u16string shown;
  } cases[] = {
      {"", u""},
      {"abc 12.50", u"abc 12.50"},
      {"\x8A\x9A\x8E\x9E\xC8\xE8\xD8\xF8\xD9\xF9\xCC\xEC", u"ŠšŽžČčŘřŮůĚě"},
      {"\x84\x93\x80 \xA0", u"„“€ \u00A0"},
      {"a\x81" "b\x98", u"a?b?"},
      {std::string("ab\0cd", 5), u"ab"},
  };
  for (const Case& c : cases) {
    // Both ways in are checked: a CString made from the full length and a plain pointer that ends
    // at the first NUL. For the last case both must give "ab".
    EXPECT_EQ(QString::fromStdU16String(c.shown), ui::toQt(CString(std::string_view(c.cp1250)))) << c.cp1250;
    EXPECT_EQ(QString::fromStdU16String(c.shown), ui::toQt(c.cp1250.c_str())) << c.cp1250;
  }
}

}  // namespace
