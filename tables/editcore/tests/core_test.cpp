// The core over a grid without a window: cells, the cursor, rows, columns.
#include "tables/editcore/tests/support.h"

namespace coretest {
namespace {

// Drives the editing core the way a user would, with the grid replaced by one the test can type
// into and read. The fixture opens a price list before the test body, and tests that need another
// shape call Open again with their own table. Typed text goes through grid.Type into the cell
// editor and reaches the table when a move such as NextCell commits it. CellText then gives the
// stored, padded text. The header sits in the shared dbf_a, whose field arrays count from 1, so it
// describes the table opened last. Budget() picks the expected result where the two editors behave
// differently.
class CORE_SUITE(Core) : public ::testing::Test {
 protected:
  void SetUp() override { Open(PriceList()); }
  // The ASSERT leaves only this function when it fails, so the calling test goes on. A repeated
  // call writes over the same cenik.dbf that core already has open.
  void Open(const dbftest::RawTable& t) {
    path = WriteTable(kelvo::testing::WorkDir() + "/cenik.dbf", t);
    ASSERT_TRUE(core.OpenTable(path.c_str()));
  }
  // Ten rows of one text column A (C 5) and one numeric B (N 6.1).
  void OpenNumbers(int rows) {
    dbftest::RawTable t;
    t.fields = {{"A", 'C', 5, 0}, {"B", 'N', 6, 1}};
    for (int i = 1; i <= rows; ++i) {
      char b[8];
      // Fills the N 6.1 field exactly: 10 becomes "  10.0". Column A is padded likewise, so row 10
      // holds "r10  ".
      snprintf(b, sizeof b, "%6.1f", (double)i);
      t.records.push_back(Record({"r" + std::to_string(i) + std::string(5 - 1 - std::to_string(i).size(), ' '), b}));
    }
    Open(t);
  }
  ScriptedCore core;
  std::string path;
};

TEST_F(CORE_SUITE(Core), FormatsCellsToTheFieldsWidthAndDecimals) {
  struct Case {
    int column;
    const char* typed;
    const char* stored;
  } cases[] = {
      {3, "", "    0.00"},         // no value
      {3, "12.345", "   12.35"},   // rounded to the decimals
      {3, "-7", "   -7.00"},
      {1, "ABCDEFG", "ABCD"},      // text cut to the width
      {1, "x", "x   "},            // and padded to it
      {4, "20240229", "20240229"},  // a date is kept as text
  };
  for (const Case& c : cases) {
    CString t = c.typed;
    EXPECT_TRUE(EditorCore::FormatCell(t, c.column)) << c.typed;
    EXPECT_EQ(std::string(c.stored), t.GetString()) << c.typed;
  }
  // With two decimals this needs 12 characters and the field has 8. A refused text must come back
  // as it was typed, not half formatted.
  CString wide = "123456789";
  EXPECT_FALSE(EditorCore::FormatCell(wide, 3));
  EXPECT_EQ(std::string("123456789"), wide.GetString());
}

// The eight typed digits would fit the field as they stand. Only the added ".00" takes them to 11
// characters, so the check has to look at the formatted text.
TEST_F(CORE_SUITE(Core), ANumberWiderThanItsFieldIsRefusedAndTheCursorStays) {
  core.State().col = 3;
  // State().col was set directly, so the editor has to be brought to that cell before anything is
  // typed into it.
  core.PlaceCellEditor();
  core.grid.Type("99999999");
  MessageBoxScript boxes;
  boxes.Expect({.textContains = "CENA", .caption = ErrorCaption(), .answer = IDOK});
  core.NextCell();
  EXPECT_EQ(3, core.State().col);
  EXPECT_EQ(std::string("12.50"), core.CellText(1, 3).Trim().GetString());
  EXPECT_FALSE(core.State().changed);
}

TEST_F(CORE_SUITE(Core), ATypedTextThatIsNoNumberIsRefusedInANumericColumn) {
  // Blanks round the number, a decimal comma, a plus sign and a trailing point are accepted;
  // exponents and "inf" are not, although the C library's number parsing would take both. The en
  // dash literal is split in two because a hex escape would otherwise swallow the digits 12 after
  // it.
  struct Case {
    const char* typed;
    const char* stored;  // nullptr: refused, the cell keeps 12.50
  } cases[] = {
      {"abc", nullptr}, {"12a", nullptr}, {"1.2.3", nullptr}, {"-", nullptr}, {"1e3", nullptr},
      {"inf", nullptr}, {"\x96" "12", nullptr},  // an en dash is no minus sign
      {"-12", "  -12.00"}, {" 3,5 ", "    3.50"}, {"+7.", "    7.00"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A table of its own for each typing: the one open holds its lock.
    const std::string own = WriteTable(kelvo::testing::WorkDir() + "/cenik" + std::to_string(++n) + ".dbf", PriceList());
    ScriptedCore e;
    ASSERT_TRUE(e.OpenTable(own.c_str()));
    e.State().col = 3;
    e.PlaceCellEditor();
    e.grid.Type(c.typed);
    MessageBoxScript boxes;
    // The script has to be told of the box before NextCell, which is the call that raises it.
    if (!c.stored) boxes.Expect({.textContains = "není číslo", .caption = ErrorCaption(), .answer = IDOK});
    e.NextCell();
    if (!c.stored) {
      EXPECT_EQ(3, e.State().col) << c.typed;
      EXPECT_EQ(std::string("12.50"), e.CellText(1, 3).Trim().GetString()) << c.typed;
      EXPECT_FALSE(e.State().changed) << c.typed;
      e.grid.Type("12.50");  // the user mends it, so the table closes cleanly
    } else {
      EXPECT_EQ(std::string(c.stored), e.CellText(1, 3).GetString()) << c.typed;
    }
  }
}

TEST_F(CORE_SUITE(Core), LoadsRowsColumnsAndPlacesTheEditor) {
  EXPECT_EQ(3, core.RowCount());
  EXPECT_EQ(5, core.grid.ColumnCount());  // the hidden label column and four fields
  EXPECT_EQ(0, core.grid.ColumnWidth(0));
  EXPECT_TRUE(core.grid.ColumnRightAligned(3));
  EXPECT_FALSE(core.grid.ColumnRightAligned(1));
  // Widths are multiples of this unit, so it is read from the state and the check does not depend
  // on a font.
  int unit = core.State().charUnit;
  EXPECT_EQ((Budget() ? 4 : 6) * unit, core.grid.ColumnWidth(1));  // KOD: width 4, name 3
  EXPECT_EQ(std::string("A1"), core.grid.EditorText().GetString());
  // The limit is the width of the field under the cursor, here KOD with 4.
  EXPECT_EQ(4, core.grid.EditorLimit());
  EXPECT_EQ(std::string("1/3"), core.grid.RowPane().GetString());
  EXPECT_EQ(std::string("Připraven"), core.grid.Message().GetString());
  // the deleted record is a row of its own, marked
  EXPECT_TRUE(core.RowDeleted(3));
  EXPECT_FALSE(core.RowDeleted(1));
  core.LastRow();
  EXPECT_EQ(std::string("3/3"), core.grid.RowPane().GetString());
  EXPECT_EQ(std::string("Záznam je označen jako smazaný"), core.grid.Message().GetString());
}

// The hint follows the cursor: column 2 has one, and going on to column 3, which has none, brings
// the ready text back.
TEST_F(CORE_SUITE(Core), ColumnHintsShowInTheMessagePaneOfTheTableEditor) {
  core.hints[2] = "Název položky";
  core.NextCell();
  EXPECT_EQ(std::string(Budget() ? "Připraven" : "Název položky"), core.grid.Message().GetString());
  core.NextCell();
  EXPECT_EQ(std::string("Připraven"), core.grid.Message().GetString());
}

TEST_F(CORE_SUITE(Core), TabAndShiftTabWalkTheCells) {
  OpenNumbers(10);
  // The start cell is set anew for each case, so no result depends on the case before. At the last
  // cell of the last row the table editor goes back to column 1 of that same row and appends
  // nothing; Shift+Tab in column 1 does not climb to the row above.
  struct Case {
    int row, col;
    bool forward;
    int row2, col2;
  } cases[] = {
      {4, 1, true, 4, 2},
      {4, 2, true, Budget() ? 4 : 5, Budget() ? 2 : 1},   // the budget editor stays at the last column
      {10, 2, true, 10, Budget() ? 2 : 1},                // the last row stays
      {4, 2, false, 4, 1},
      {4, 1, false, 4, 1},
  };
  for (const Case& c : cases) {
    core.State().row = c.row;
    core.State().col = c.col;
    core.PlaceCellEditor();
    c.forward ? core.NextCell() : core.PreviousCell();
    EXPECT_EQ(c.row2, core.State().row) << c.row << "/" << c.col << (c.forward ? " Tab" : " Shift+Tab");
    EXPECT_EQ(c.col2, core.State().col) << c.row << "/" << c.col;
  }
}

// Moving right stores "Z9" padded to the four characters of KOD. Shift+Tab in column 1 has nowhere
// to go, so it acts like Escape: the editor shows the stored text again.
TEST_F(CORE_SUITE(Core), TypedTextIsCommittedByMovingAndDroppedByShiftTabInColumnOne) {
  core.grid.Type("Z9");
  core.NextCell();
  EXPECT_EQ(std::string("Z9  "), core.CellText(1, 1).GetString());
  EXPECT_TRUE(core.State().changed);
  core.PreviousCell();
  core.grid.Type("QQ");
  core.PreviousCell();  // column 1: nothing committed
  EXPECT_EQ(std::string("Z9  "), core.CellText(1, 1).GetString());
  EXPECT_EQ(std::string("Z9"), core.grid.EditorText().GetString());
  core.grid.Type("QQ");
  core.Escape();
  EXPECT_EQ(std::string("Z9"), core.grid.EditorText().GetString());
}

TEST_F(CORE_SUITE(Core), DownAppendsARowAtTheEndAndUpStopsAtTheTop) {
  OpenNumbers(10);
  core.LastRow();
  core.NextRow();
  EXPECT_EQ(11, core.RowCount());
  EXPECT_EQ(11, core.State().row);
  EXPECT_EQ(11, dbf_a.record_count);
  // TopRow counts from 0 while State().row counts from 1. The two checks together say that index
  // 10 lies between the first and the last visible row.
  EXPECT_LE(core.grid.TopRow(), 10);  // row 11 (index 10) is in view
  EXPECT_GE(core.grid.TopRow() + core.grid.RowsPerPage() - 1, 10);
  EXPECT_EQ(std::string("11/11"), core.grid.RowPane().GetString());
  core.FirstRow();
  core.PreviousRow();
  EXPECT_EQ(1, core.State().row);
  // With four rows a page, PageDown goes from 1 to 5, then 9, and the third stops at 11 instead of
  // 13. PageUp from there gives 7.
  core.grid.SetRowsPerPage(4);
  core.PageDown();
  EXPECT_EQ(5, core.State().row);
  core.PageDown();
  core.PageDown();
  EXPECT_EQ(11, core.State().row);
  core.PageUp();
  EXPECT_EQ(7, core.State().row);
}

// With no rows there is no cell for the editor to sit on, so it stays hidden until NextRow has
// made the first one.
TEST_F(CORE_SUITE(Core), DownOnAnEmptyTableMakesRowOne) {
  dbftest::RawTable t;
  t.fields = {{"A", 'C', 5, 0}};
  Open(t);
  EXPECT_EQ(0, core.RowCount());
  EXPECT_FALSE(core.grid.EditorVisible());
  core.NextRow();
  EXPECT_EQ(1, core.RowCount());
  EXPECT_EQ(1, core.State().row);
  EXPECT_TRUE(core.grid.EditorVisible());
  core.NextRow();
  EXPECT_EQ(2, core.RowCount());
}

TEST_F(CORE_SUITE(Core), InsertAndDeleteRows) {
  dbftest::RawTable t;
  t.fields = {{"A", 'C', 3, 0}};
  t.records = {Record({"old"})};
  Open(t);
  core.DeleteRow();  // the only row stays
  EXPECT_EQ(1, core.RowCount());
  // The new row goes in at the cursor and pushes "old" down to row 2, which also shows that the
  // refused delete left the text alone. Its cells are empty strings, not blanks padded to the
  // width.
  core.InsertRow();
  EXPECT_EQ(2, core.RowCount());
  EXPECT_EQ(std::string(""), core.CellText(1, 1).GetString());
  EXPECT_EQ(std::string("old"), core.CellText(2, 1).GetString());
  core.State().row = 2;
  // The last row goes, so the cursor has to step back to a row that still exists.
  core.DeleteRow();
  EXPECT_EQ(1, core.RowCount());
  EXPECT_EQ(1, core.State().row);
  EXPECT_EQ(1, dbf_a.record_count);
}

TEST_F(CORE_SUITE(Core), InsertColumnShiftsFieldsAndRecomputesOffsets) {
  dbftest::RawTable t;
  t.fields = {{"A", 'C', 10, 0}, {"B", 'C', 9, 0}, {"C", 'N', 10, 2}};
  t.records = {Record({"aaaaaaaaaa", "bbbbbbbbb", "      1.00"})};
  Open(t);
  // 10 + 9 + 10 for the fields and one byte for the deletion mark.
  ASSERT_EQ(30, dbf_a.record_length);
  // The new column takes the place of the one under the cursor, so from column 2 it lands between
  // A and B.
  core.NextCell();
  core.columns.push_back({true, ColumnDef{"NEW", 'C', 5, 0}});
  core.InsertColumn();
  EXPECT_EQ(4, dbf_a.field_count);
  EXPECT_EQ(35, dbf_a.record_length);
  // Offsets leave the deletion mark out: NEW starts after A at 10, B after NEW at 15 and C after B
  // at 24.
  int offsets[] = {0, 10, 15, 24};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(offsets[i - 1], dbf_a.field_offset[i]) << i;
  EXPECT_STREQ("NEW", dbf_a.field_name[2]);
  EXPECT_STREQ("B", dbf_a.field_name[3]);
  EXPECT_EQ(std::string(""), core.CellText(1, 2).GetString());
  EXPECT_EQ(std::string("bbbbbbbbb"), core.CellText(1, 3).GetString());
  EXPECT_EQ(std::string("NEW"), core.grid.ColumnTitle(2).GetString());
  EXPECT_FALSE(core.grid.ColumnRightAligned(2));
  EXPECT_EQ(2, core.State().col);

  // modify: the width changes the record length by the difference
  core.columns.push_back({true, ColumnDef{"NEW2", 'N', 7, 2}});
  core.ModifyColumn();
  // The old width of 5 goes and the new 7 comes: 35 - 5 + 7.
  EXPECT_EQ(37, dbf_a.record_length);
  EXPECT_EQ('N', dbf_a.field_type[2]);
  EXPECT_EQ(std::string("NEW2"), core.grid.ColumnTitle(2).GetString());

  // delete: asked, then the field goes; No keeps it
  core.State().col = 4;
  {
    MessageBoxScript boxes;
    boxes.Expect("Opravdu zrušit sloupec ?", QuestionCaption(), MB_YESNO | MB_ICONQUESTION, IDNO);
    boxes.Expect("Opravdu zrušit sloupec ?", QuestionCaption(), MB_YESNO | MB_ICONQUESTION, IDYES);
    core.DeleteColumn();
    EXPECT_EQ(4, dbf_a.field_count);
    core.DeleteColumn();
  }
  EXPECT_EQ(3, dbf_a.field_count);
  EXPECT_EQ(3, core.State().col);
  // C was 10 wide, so 37 - 10. It was also the last column, which is why the cursor moves from 4
  // to 3.
  EXPECT_EQ(27, dbf_a.record_length);
}

TEST_F(CORE_SUITE(Core), ColumnLimitsAreRefused) {
  // the build's field count
  dbftest::RawTable t;
  for (int i = 1; i <= editcore::ThisProgram().maxFields; ++i) t.fields.push_back({"F" + std::to_string(i), 'C', 2, 0});
  Open(t);
  {
    MessageBoxScript boxes;
    boxes.Expect({.textContains = "další sloupec nelze vložit", .caption = ErrorCaption(), .answer = IDOK});
    // No column definition is queued here: the field count is checked before one is asked for.
    core.InsertColumn();  // no dialog is shown
  }
  // the record length
  dbftest::RawTable wide;
  for (int i = 1; i <= 32; ++i) wide.fields.push_back({"W" + std::to_string(i), 'C', 127, 0});
  Open(wide);
  ASSERT_EQ(32 * 127 + 1, dbf_a.record_length);
  // 4065 + 100 is 4165, over the limit of 4096. This can be known only once the width is given, so
  // a definition is queued this time. The 32 fields have to stay below maxFields, or the field
  // count would refuse first.
  core.columns.push_back({true, ColumnDef{"X", 'C', 100, 0}});
  {
    MessageBoxScript boxes;
    boxes.Expect({.textContains = "delší než 4096", .caption = ErrorCaption(), .answer = IDOK});
    core.InsertColumn();
  }
  EXPECT_EQ(32, dbf_a.field_count);
  // the last column
  dbftest::RawTable one;
  one.fields = {{"A", 'C', 3, 0}};
  Open(one);
  {
    MessageBoxScript boxes;
    boxes.Expect({.text = "Poslední sloupec tabulky nelze zrušit !", .caption = ErrorCaption(), .answer = IDOK});
    core.DeleteColumn();
  }
  EXPECT_EQ(1, dbf_a.field_count);
}

// CheckColumnDef returns an empty string for a good definition and otherwise the warning to show.
// Its second argument is the greatest width, so 128 passes and 129 does not. "ABCDEFGHIJK" fails
// by its eleventh character, "S MEZEROU" by its blank.
TEST(CORE_SUITE(ColumnDialog), ChecksNamesWidthsAndDecimals) {
  struct Case {
    ColumnDef def;
    const char* warning;
  } cases[] = {
      {{"CENA", 'N', 8, 2}, ""},
      {{"KOD_2", 'C', 128, 0}, ""},
      {{"A", 'C', 0, 0}, "Šířka sloupce musí být alespoň 1 !"},
      {{"A", 'C', 129, 0}, "Šířka sloupce může být nejvýše 128 !"},
      {{"A", 'N', 5, 5}, "Počet des. míst musí být menší než šířka !"},
      {{"A", 'X', 5, 0}, "Chybný druh sloupce !"},
      {{"", 'C', 5, 0}, "Název sloupce musí mít 1 až 10 znaků z písmen, číslic a '_' !"},
      {{"ABCDEFGHIJK", 'C', 5, 0}, "Název sloupce musí mít 1 až 10 znaků z písmen, číslic a '_' !"},
      {{"S MEZEROU", 'C', 5, 0}, "Název sloupce musí mít 1 až 10 znaků z písmen, číslic a '_' !"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::string(c.warning), editcore::CheckColumnDef(c.def, 128).GetString()) << c.def.name.GetString();
}

TEST(CORE_SUITE(Transliterate), ReplacesTheCzechLetters) {
  std::string t = "Řeřicha Žluťoučký ĚŠČŘŽÝÁÍÉÚŮĎŤŇÓ ěščřžýáíéúůďťňó äö";
  // The letters are replaced in place and the string keeps its size, so a Czech letter has to be a
  // single byte in this source. Letters outside the Czech set, such as ä and ö, are left as they
  // are.
  int n = editcore::Transliterate(t.data());
  EXPECT_EQ((int)t.size(), n);
  EXPECT_EQ(std::string("Rericha Zlutoucky ESCRZYAIEUUDTNO escrzyaieuudtno äö"), t);
}

}  // namespace
}  // namespace coretest
