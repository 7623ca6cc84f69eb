// The printed line and the page arithmetic of the table's print.
#include "tables/editcore/tests/support.h"
#include "tables/tableeditor/print.h"

namespace {

TEST(PrintedLine, PadsEachColumnToItsWidthOrNameAndCountsAsItPrints) {
  dbftest::RawTable t;
  t.fields = {{"KOD", 'C', 4, 0}, {"NAZEV", 'C', 30, 0}, {"POZNAMKA", 'C', 2, 0}};
  t.records = {coretest::Record({"A1  ", std::string(30, 'n'), "ab"})};
  coretest::ScriptedCore core;
  ASSERT_TRUE(core.OpenTable(coretest::WriteTable(kelvo::testing::WorkDir() + "/tisk.dbf", t).c_str()));
  std::vector<bool> both = {false, true, true, false};
  EXPECT_EQ("KOD  NAZEV" + std::string(25, ' ') + " ", sorn::PrintedLine(both, nullptr).GetString());
  EXPECT_EQ(36, sorn::PrintedWidth(both));
  // a name longer than its field widens the printed column, and the width
  // shown before printing counts it so
  std::vector<bool> note = {false, false, false, true};
  CString values[4] = {"", "", "", "abcdefghijk"};
  EXPECT_EQ(std::string("abcdefgh "), sorn::PrintedLine(note, values).GetString());
  EXPECT_EQ(9, sorn::PrintedWidth(note));
  EXPECT_EQ(std::string(""), sorn::PrintedLine({false, false, false, false}, values).GetString());
  core.ReleaseTable();
}

TEST(PrintPages, RowsFillPagesUnderTheirHeadingAndTooLargeMarginsPrintNothing) {
  EXPECT_EQ(58, sorn::LinesPerPage(3000, 50, 50, 50));
  struct Case {
    int rows, lines, pages;
  } cases[] = {{114, 58, 2}, {115, 58, 3}, {0, 58, 1}, {1, 2, 1}, {3, 2, 3}, {5, 1, 0}, {5, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(c.pages, sorn::PageCount(c.rows, c.lines)) << c.rows << " / " << c.lines;
  EXPECT_EQ(0, sorn::LinesPerPage(3000, 2000, 1500, 50));
  EXPECT_EQ(0, sorn::LinesPerPage(3000, 50, 50, 0));
}

}  // namespace
