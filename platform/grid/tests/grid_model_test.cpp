// The grid's cells, rows and columns, selection and sizes, as the program sets them.
#include <gtest/gtest.h>

#include <clocale>

#include "platform/grid/gridctrl.h"

namespace {

// A grid set up the way a dialog does before the window exists: a heading row
// inserted into an empty grid, columns inserted with their formats, rows appended.
void BuildHeadedGrid(CGridCtrl& g) {
  g.InsertRow("Konstrukce");
  g.SetFixedRowCount(1);
  g.SetFixedColumnCount(1);
  g.InsertColumn("Plocha", DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  g.InsertColumn("U", DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  for (const char* kind : {"Střecha", "Stěna", "Podlaha"}) g.InsertRow(kind);
}

TEST(GridModel, InsertingIntoAnEmptyGridMakesTheHeadingCellsAndColumnsKeepTheirFormat) {
  CGridCtrl g;
  BuildHeadedGrid(g);
  EXPECT_EQ(4, g.GetRowCount());
  EXPECT_EQ(3, g.GetColumnCount());
  EXPECT_EQ(CString("Konstrukce"), g.GetItemText(0, 0));
  EXPECT_EQ(CString("Plocha"), g.GetItemText(0, 1));
  EXPECT_EQ(CString("U"), g.GetItemText(0, 2));
  EXPECT_EQ(CString("Stěna"), g.GetItemText(2, 0));
  EXPECT_EQ(CString(""), g.GetItemText(2, 1));
  // Rows appended after the columns take each column's format.
  EXPECT_EQ((UINT)(DT_CENTER | DT_VCENTER | DT_SINGLELINE), g.GetItemFormat(3, 1));
  EXPECT_EQ((UINT)(DT_RIGHT | DT_VCENTER | DT_SINGLELINE), g.GetItemFormat(3, 2));
  EXPECT_EQ(0, g.GetItemData(3, 2)) << "new cells carry 0";
  EXPECT_EQ(4, g.InsertRow("Celkem", -1)) << "the index of the appended row";
}

TEST(GridModel, RowsAndColumnsThatMoveTakeTheirCellsAlong) {
  CGridCtrl g(4, 3, 1, 0);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      g.SetItemTextFmt(r, c, "%d/%d", r, c);
      g.SetItemData(r, c, r * 10 + c);
    }
  g.SetItemBkColour(2, 1, RGB(1, 2, 3));
  g.SetItemState(2, 2, GVIS_READONLY);
  g.SetRowHeight(2, 44);
  g.SetFocusCell(2, 1);

  EXPECT_EQ(1, g.InsertRow("new", 1));
  EXPECT_EQ(CString("new"), g.GetItemText(1, 0));
  EXPECT_EQ(CString("2/1"), g.GetItemText(3, 1));
  EXPECT_EQ(21, g.GetItemData(3, 1));
  EXPECT_EQ(RGB(1, 2, 3), g.GetItemBkColour(3, 1));
  EXPECT_TRUE(g.GetItemState(3, 2) & GVIS_READONLY);
  EXPECT_EQ(44, g.GetRowHeight(3));
  EXPECT_EQ(CCellID(3, 1), g.GetFocusCell()) << "the focus stays on its cell";
  EXPECT_EQ(CLR_DEFAULT, g.GetItemBkColour(1, 1));

  ASSERT_TRUE(g.DeleteRow(1));
  EXPECT_EQ(CString("2/1"), g.GetItemText(2, 1));
  EXPECT_EQ(CString("1/0"), g.GetItemText(1, 0));
  EXPECT_EQ(CCellID(2, 1), g.GetFocusCell());

  ASSERT_TRUE(g.DeleteColumn(0));
  EXPECT_EQ(CString("2/1"), g.GetItemText(2, 0));
  EXPECT_EQ(22, g.GetItemData(2, 1));
  EXPECT_EQ(CCellID(2, 0), g.GetFocusCell());
  ASSERT_TRUE(g.DeleteRow(2));
  EXPECT_FALSE(g.GetFocusCell().IsValid()) << "the focus cell went with its row";
  EXPECT_FALSE(g.DeleteRow(3));
  EXPECT_FALSE(g.DeleteColumn(-1));
}

TEST(GridModel, CountsAndFixedCountsBoundEachOther) {
  struct Case {
    int rows, cols, fixedRows, fixedCols;
    int wantRows, wantCols, wantFixedRows, wantFixedCols;
  } cases[] = {
      {5, 4, 1, 1, 5, 4, 1, 1},
      {1, 1, 3, 2, 3, 2, 3, 2},  // more fixed rows than rows: rows are added
      {0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    CGridCtrl g;
    g.SetRowCount(k.rows);
    g.SetColumnCount(k.cols);
    g.SetFixedRowCount(k.fixedRows);
    g.SetFixedColumnCount(k.fixedCols);
    EXPECT_EQ(k.wantRows, g.GetRowCount());
    EXPECT_EQ(k.wantCols, g.GetColumnCount());
    EXPECT_EQ(k.wantFixedRows, g.GetFixedRowCount());
    EXPECT_EQ(k.wantFixedCols, g.GetFixedColumnCount());
  }
  CGridCtrl g(6, 4, 2, 1);
  g.SetSelectedRange(0, 0, 5, 3);
  EXPECT_EQ(CCellRange(2, 1, 5, 3), g.GetSelectedRange()) << "fixed cells are never selected";
  g.SetFocusCell(4, 2);
  g.SetRowCount(1);
  EXPECT_EQ(1, g.GetFixedRowCount()) << "fewer rows than fixed rows";
  EXPECT_FALSE(g.GetFocusCell().IsValid());
  EXPECT_EQ(0, g.GetSelectedCount());
  EXPECT_EQ((UINT)(GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL), g.GetItemState(0, 0));
  EXPECT_TRUE(g.DeleteAllItems());
  EXPECT_EQ(0, g.GetRowCount());
  EXPECT_EQ(0, g.GetFixedColumnCount());
}

TEST(GridModel, CellsOutsideTheGridRefuseEveryChange) {
  CGridCtrl g(2, 2);
  CCellID outside[] = {CCellID(-1, 0), CCellID(0, -1), CCellID(2, 0), CCellID(0, 2)};
  for (CCellID c : outside) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    EXPECT_FALSE(g.SetItemText(c.row, c.col, "x"));
    EXPECT_FALSE(g.SetItemTextFmt(c.row, c.col, "%d", 1));
    EXPECT_FALSE(g.SetItemData(c.row, c.col, 5));
    EXPECT_FALSE(g.SetItemFormat(c.row, c.col, DT_RIGHT));
    EXPECT_FALSE(g.SetItemBkColour(c.row, c.col, RGB(9, 9, 9)));
    EXPECT_FALSE(g.SetItemState(c.row, c.col, GVIS_READONLY));
    EXPECT_EQ(CString(), g.GetItemText(c.row, c.col));
    EXPECT_EQ(0, g.GetItemData(c.row, c.col));
    EXPECT_EQ(0u, g.GetItemState(c.row, c.col));
    EXPECT_FALSE(g.IsCellEditable(c.row, c.col));
  }
  EXPECT_FALSE(g.SetRowHeight(2, 10));
  EXPECT_FALSE(g.SetColumnWidth(-1, 10));
  EXPECT_FALSE(g.SetFocusCell(5, 5).IsValid());
  EXPECT_FALSE(g.GetFocusCell().IsValid()) << "a focus cell outside the grid is none";
}

TEST(GridModel, FormattedTextsFollowPrintfAndTheNumericLocale) {
  CGridCtrl g(1, 1);
  struct Case {
    const char* fmt;
    double d;
    long l;
    const char* want;
  } cases[] = {
      {"%.1f", 10.0, 0, "10.0"},
      {"%9.2f", 3.14159, 0, "     3.14"},
      {"%ld", 0.0, 42, "42"},
      {"%.3f", 0.0754, 0, "0.075"},
  };
  for (const Case& k : cases) {
    if (CString(k.fmt).Find('l') >= 0) g.SetItemTextFmt(0, 0, k.fmt, k.l);
    else g.SetItemTextFmt(0, 0, k.fmt, k.d);
    EXPECT_EQ(CString(k.want), g.GetItemText(0, 0)) << k.fmt;
  }
  if (std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8")) {
    g.SetItemTextFmt(0, 0, "%.1f", 10.0);
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(CString("10,0"), g.GetItemText(0, 0));
  }
}

TEST(GridModel, StatesOfTheCellAndOfTheGridComeTogether) {
  CGridCtrl g(3, 3, 1, 1);
  g.SetItemState(1, 1, GVIS_READONLY);
  EXPECT_FALSE(g.IsCellEditable(1, 1));
  EXPECT_TRUE(g.IsCellEditable(2, 2));
  EXPECT_FALSE(g.IsCellEditable(0, 2)) << "fixed cells are not edited";
  g.SetItemState(2, 2, g.GetItemState(2, 2) | GVIS_FOCUSED | GVIS_SELECTED);
  EXPECT_EQ(CCellID(2, 2), g.GetFocusCell());
  EXPECT_TRUE(g.IsCellSelected(2, 2));
  EXPECT_EQ((UINT)(GVIS_FOCUSED | GVIS_SELECTED), g.GetItemState(2, 2));
  g.SetItemState(2, 2, g.GetItemState(2, 2) | GVIS_READONLY);
  EXPECT_EQ(CCellID(2, 2), g.GetFocusCell()) << "a round trip of the state keeps the focus";
  EXPECT_TRUE(g.IsCellSelected(2, 2));
  EXPECT_FALSE(g.IsCellEditable(2, 2));
  g.SetItemState(2, 2, 0);
  EXPECT_EQ(CCellID(2, 2), g.GetFocusCell()) << "the focus moves only to a cell given GVIS_FOCUSED";
  EXPECT_FALSE(g.IsCellSelected(2, 2));
  EXPECT_TRUE(g.IsCellEditable(2, 2));
  g.SetEditable(FALSE);
  EXPECT_FALSE(g.IsCellEditable(2, 2));
  g.SetItemState(2, 1, GVIS_SELECTED);
  g.SetItemState(1, 2, GVIS_SELECTED);
  EXPECT_EQ(CCellRange(1, 1, 2, 2), g.GetSelectedRange()) << "the bounds of scattered selected cells";
  EXPECT_EQ(2, g.GetSelectedCount());
}

TEST(GridModel, NextItemWalksTheCellsWithTheAskedStates) {
  CGridCtrl g(4, 4, 1, 1);
  g.SetItemState(1, 3, GVIS_SELECTED);
  g.SetItemState(2, 1, GVIS_SELECTED);
  g.SetItemState(3, 1, GVIS_SELECTED | GVIS_READONLY);
  struct Case {
    CCellID start;
    int flags;
    CCellID want;
  } cases[] = {
      {CCellID(), GVNI_SELECTED, CCellID(1, 3)},
      {CCellID(1, 3), GVNI_SELECTED, CCellID(2, 1)},
      {CCellID(2, 1), GVNI_SELECTED | GVNI_ALL, CCellID(3, 1)},
      {CCellID(3, 1), GVNI_SELECTED, CCellID()},
      {CCellID(), GVNI_SELECTED | GVNI_READONLY, CCellID(3, 1)},
      {CCellID(3, 1), GVNI_SELECTED | GVNI_ABOVE, CCellID(2, 1)},
      {CCellID(1, 1), GVNI_SELECTED | GVNI_BELOW, CCellID(2, 1)},
      {CCellID(1, 0), GVNI_SELECTED | GVNI_TORIGHT, CCellID(1, 3)},
      {CCellID(1, 3), GVNI_SELECTED | GVNI_TOLEFT, CCellID()},
      {CCellID(0, 0), GVNI_FIXED | GVNI_TORIGHT, CCellID(0, 1)},
      {CCellID(1, 1), GVNI_SELECTED | GVNI_AREA, CCellID(1, 3)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.start.row) + "," + std::to_string(k.start.col) + " flags " +
                 std::to_string(k.flags));
    EXPECT_EQ(k.want, g.GetNextItem(k.start, k.flags));
  }
}

TEST(GridModel, AutoSizingMeasuresEveryLineOfTheText) {
  CGridCtrl g(2, 2);
  g.SetItemText(0, 0, "Plocha");
  g.SetItemText(1, 0, "Součinitel\nprostupu\ntepla");
  g.SetItemText(0, 1, "A very much longer heading text");
  ASSERT_TRUE(g.AutoSizeRow(0));
  ASSERT_TRUE(g.AutoSizeRow(1));
  EXPECT_GT(g.GetRowHeight(1), 2 * g.GetRowHeight(0)) << "three lines need about three times the height";
  g.SetColumnWidth(0, 5);
  g.SetColumnWidth(1, 5);
  g.AutoSizeColumns();
  EXPECT_GT(g.GetColumnWidth(1), g.GetColumnWidth(0)) << "the longer text needs the wider column";
  int oneLine = g.GetColumnWidth(0);
  g.SetItemText(1, 0, "Součinitel");
  g.AutoSizeColumn(0);
  EXPECT_EQ(oneLine, g.GetColumnWidth(0)) << "the widest line counts, not the whole text";
  EXPECT_FALSE(g.AutoSizeRow(5));
}

TEST(GridModel, ItemsCarryTheMaskedMembersOnly) {
  CGridCtrl g(2, 2);
  GV_ITEM it;
  it.row = 1;
  it.col = 1;
  it.mask = GVIF_TEXT | GVIF_PARAM;
  it.strText = "abc";
  it.lParam = 7;
  it.nFormat = DT_RIGHT;
  ASSERT_TRUE(g.SetItem(&it));
  EXPECT_EQ(CString("abc"), g.GetItemText(1, 1));
  EXPECT_EQ(7, g.GetItemData(1, 1));
  EXPECT_NE((UINT)DT_RIGHT, g.GetItemFormat(1, 1)) << "the format was not in the mask";
  GV_ITEM back;
  back.row = 1;
  back.col = 1;
  back.mask = GVIF_TEXT;
  ASSERT_TRUE(g.GetItem(&back));
  EXPECT_EQ(CString("abc"), back.strText);
  EXPECT_EQ(0, back.lParam);
  it.row = 3;
  EXPECT_FALSE(g.SetItem(&it));
}

}  // namespace
