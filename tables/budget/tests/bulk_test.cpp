// The bulk parameter changes over a real budget table in the editor core.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "dbf/tests/table_files.h"
#include "platform/testing/environment.h"
#include "platform/testing/msgbox_script.h"
#include "tables/budget/budget.h"
#include "tables/budget/bulk.h"

using namespace zavo;

namespace {

// The budget hooks make OpenTable take the last record as the hidden one, which is why Open
// appends such a record to its rows.
struct Core : editcore::EditorCore {
  Core() : EditorCore(grid) { SetHooks(&TheBudgetHooks); }
  editcore::MemoryGrid grid;
};

// VETA NAZEV MJ POCET CENA CAS MONTAZ HOD_PROD KOEFICIENT CENA1 MONT_ROZV HL.MAT
const std::vector<dbftest::RawField> kFields = {
    {"VETA", 'N', 6, 0},       {"NAZEV", 'C', 20, 0},  {"MJ", 'C', 4, 0},       {"POCET", 'N', 8, 2},
    {"CENA", 'N', 10, 2},      {"CAS", 'N', 6, 1},     {"MONTAZ", 'N', 10, 2},  {"HOD_PROD", 'N', 8, 2},
    {"KOEFICIENT", 'N', 6, 3}, {"CENA1", 'N', 10, 2},  {"MONT_ROZV", 'N', 10, 2}, {"HL.MAT", 'N', 8, 3}};

class BulkTest : public ::testing::Test {
 protected:
  // Each row needs twelve values in the order of kFields, none longer than its field, because the
  // padding length is unsigned. K and H of the budget are 1.25 and 175 after the opening.
  void Open(const std::vector<std::vector<std::string>>& rows) {
    dbftest::RawTable t;
    t.fields = kFields;
    auto all = rows;
    all.push_back({"0", "", "", "0", "0", "0", "0", "175", "1.25", "0", "0", "0"});  // hidden K and H
    for (const auto& r : all) {
      std::string rec = " ";
      for (size_t i = 0; i < t.fields.size(); ++i) {
        size_t n = (size_t)t.fields[i].length;
        const std::string& v = r[i];
        rec += t.fields[i].type == 'N' ? std::string(n - v.size(), ' ') + v : v + std::string(n - v.size(), ' ');
      }
      t.records.push_back(rec);
    }
    std::string path = kelvo::testing::WorkDir() + "/b.dbf";
    std::ofstream(path, std::ios::binary) << dbftest::table_bytes(t);
    ASSERT_TRUE(core.OpenTable(path.c_str()));
  }
  // The changes are checked in the grid; the table itself is not saved.
  void Release() {
    // With the mark cleared, ReleaseTable finds no changes waiting to be saved.
    core.State().changed = false;
    core.ReleaseTable();
  }
  void TearDown() override { Release(); }
  std::string Text(int row, BudgetColumn c) {
    CString s = core.CellText(row, BudgetColumns[c]);
    // Blanks from the alignment of a field are dropped, so the tests compare values alone.
    s.Trim();
    return s.GetString();
  }
  Core core;
};

TEST_F(BulkTest, RecalculateRowInEachMode) {
  struct Case {
    int mode;
    const char* koef;
    const char* hlMat;
    const char* cas;
    const char* cena, *montaz;
  } cases[] = {
      {1, "", "50", "30", "240.00", "100.00"},
      {1, "", "0.001", "30", "120.00", "100.00"},  // too small a share: plain price
      {1, "", "0", "0", "120.00", "7"},             // no time: assembly kept
      {0, "1.1", "50", "30", "109.09", "100.00"},
  };
  // Mode 1 takes CENA as a price without coefficient: 100 × 1.2 = 120, divided by a share of 50 %
  // gives 240. Mode 0 swaps the row's old coefficient for the new one and ignores the share: 100 ×
  // 1.2 / 1.1 = 109.09. Assembly is 30 minutes at 200 an hour, 100.00.
  for (const auto& c : cases) {
    Open({{"1", "A", "ks", "1", "100", c.cas, "7", "", c.koef, "0", "0", c.hlMat}});
    RecalculateRow(core, 1, c.mode, 1.2, 200);
    EXPECT_EQ(c.cena, Text(1, B_CENA)) << c.mode << " " << c.hlMat;
    EXPECT_EQ(c.montaz, Text(1, B_MONTAZ)) << c.mode << " " << c.hlMat;
    EXPECT_EQ("200", Text(1, B_HOD_PROD));
    EXPECT_EQ("1.20", Text(1, B_KOEFICIENT));
    // The same core opens a new table in each case, so the previous one has to be released first.
    Release();
  }
}

TEST_F(BulkTest, BlockCommandsChangeOnlyItemRowsWithTheirValue) {
  Open({{"1", "Heading", "", "0", "110", "0", "90", "180", "1.1", "55", "11", "0"},
        {"2", "A", "ks", "1", "110", "27", "90", "180", "1.1", "55", "11", "0"},
        {"3", "B", "ks", "1", "110", "0", "90", "", "", "55", "11", "0"}});
  EXPECT_DOUBLE_EQ(180, FirstHourlyProductivity(core, 1, 3));
  EXPECT_DOUBLE_EQ(1.1, FirstCoefficient(core, 1, 3));
  // Row 3 has no coefficient of its own, so the budget's 1.25 from the hidden record is returned.
  EXPECT_DOUBLE_EQ(1.25, FirstCoefficient(core, 3, 3));
  // Without looking at the time, the assembly price is scaled by new over old productivity: 90 ×
  // 200 / 180 = 100.00.
  ChangeHourlyProductivity(core, 1, 3, 200);
  EXPECT_EQ("100.00", Text(2, B_MONTAZ));
  EXPECT_EQ("200.0", Text(2, B_HOD_PROD));
  EXPECT_EQ("90", Text(3, B_MONTAZ));  // no H of its own: skipped
  EXPECT_EQ("90", Text(1, B_MONTAZ));  // heading: skipped
  // Going from 1.1 to 1.21 multiplies by 1.1, and CENA, CENA1 and MONT_ROZV change together: 110
  // to 121, 55 to 60.50 and 11 to 12.10. Row 3 has no coefficient to start from and keeps its
  // price.
  ChangeCoefficient(core, 1, 3, 1.21);
  EXPECT_EQ("121.00", Text(2, B_CENA));
  EXPECT_EQ("60.50", Text(2, B_CENA1));
  EXPECT_EQ("12.10", Text(2, B_MONT_ROZV));
  EXPECT_EQ("1.210", Text(2, B_KOEFICIENT));
  EXPECT_EQ("110", Text(3, B_CENA));
  // Builds on the values left by the two calls before: 121 × 1.331 / 1.21 = 133.10. The assembly
  // price is worked out anew from the time; scaling the old 100 by 300 / 200 would give 150
  // instead of 135.
  ChangeParameters(core, 2, 3, 1.331, 300);
  EXPECT_EQ("133.10", Text(2, B_CENA));
  EXPECT_EQ("135.00", Text(2, B_MONTAZ));  // 27 min at 300
  EXPECT_EQ("146.41", Text(3, B_CENA));    // no K of its own counts as 1
  // Changing a block leaves the budget's own coefficient as it was.
  EXPECT_DOUBLE_EQ(1.25, BudgetCoefficient);
  // The percentage is taken from the price of the row: 12 % of 133.10 is 15.972, written as 15.97.
  // The heading in row 1 is passed over again.
  AssemblyPercent(core, 1, 3, 12);
  EXPECT_EQ("15.97", Text(2, B_MONTAZ));
  EXPECT_EQ("90", Text(1, B_MONTAZ));
}

TEST_F(BulkTest, PricesComeFromThePriceListsWithoutTheCoefficient) {
  // Price list 12: record 345 with a main-material share of 50 %, record 7
  // with none.
  dbftest::RawTable pl;
  pl.fields = {{"VETA", 'N', 6, 0}, {"TYP", 'C', 4, 0},    {"NAZEV", 'C', 20, 0},  {"MJ", 'C', 4, 0},
               {"CENA", 'N', 10, 2}, {"CAS", 'N', 6, 1},   {"DATUM", 'C', 8, 0},   {"HL.MAT", 'N', 8, 3},
               {"V.MAT", 'N', 8, 3}, {"M.MAT", 'N', 8, 3}};
  std::vector<std::vector<std::string>> recs = {{"345", "", "A", "ks", "100", "0", "", "50", "10", "5"},
                                                {"7", "", "B", "ks", "80", "0", "", "0", "0", "0"}};
  for (const auto& r : recs) {
    std::string rec = " ";
    for (size_t i = 0; i < pl.fields.size(); ++i) {
      size_t n = (size_t)pl.fields[i].length;
      rec += pl.fields[i].type == 'N' ? std::string(n - r[i].size(), ' ') + r[i] : r[i] + std::string(n - r[i].size(), ' ');
    }
    pl.records.push_back(rec);
  }
  // UpdatePrices looks for its price lists in this folder, so the list has to lie there under its
  // number before the call.
  Settings.pathData = kelvo::testing::WorkDir().c_str();
  std::ofstream(kelvo::testing::WorkDir() + "/IQD_12.dbf", std::ios::binary) << dbftest::table_bytes(pl);
  Open({{"12345", "A", "ks", "1", "1", "0", "0", "0", "0", "0", "0", "0"},
        {"12007", "B", "ks", "1", "1", "0", "0", "0", "0", "0", "0", "0"},
        {"12999", "C", "ks", "1", "1", "0", "0", "0", "0", "0", "0", "0"},
        {"0", "Atypical", "ks", "1", "1", "0", "0", "0", "0", "0", "0", "0"}});
  kelvo::testing::MessageBoxScript boxes;
  // Row 3 asks for record 999 of list 12, which does not exist. This is the one message expected:
  // row 4 has number 0, belongs to no price list and is left alone without a word.
  boxes.Expect("Věta \"12999\" v databázích nenalezena !", "GRUL chyba !", MB_OK | MB_ICONEXCLAMATION);
  UpdatePrices(core, 1, core.RowCount());
  EXPECT_EQ(0u, boxes.Pending());
  // Number 12345 leads to list 12, record 345: 100 divided by the share of 50 % is 200.00. The
  // budget's coefficient of 1.25 stays out, or the result would be 250.00.
  EXPECT_EQ("200.00", Text(1, B_CENA));
  EXPECT_EQ("50.00", Text(1, B_HL_MAT));
  EXPECT_EQ("80.00", Text(2, B_CENA));  // no share: the plain price
  EXPECT_EQ("1", Text(3, B_CENA));
  EXPECT_EQ("1", Text(4, B_CENA));
}

TEST_F(BulkTest, InsertedRecordsTakeTheirColumnsByName) {
  // Fields in another order, one the budget lacks, no CENA at all.
  dbftest::RawTable ins;
  ins.fields = {{"nazev", 'C', 10, 0}, {"EXTRA", 'C', 4, 0}, {"VETA", 'N', 6, 0}, {"MJ", 'C', 4, 0}};
  // Each text is a whole record by position: 10 characters of name, 4 of EXTRA, 6 of number and 4
  // of unit. The lower-case "nazev" must still find the budget's NAZEV.
  for (const char* r : {"  Prvni   ZZZZ     1ks  ", "  Druhy   ZZZZ     2m   ", "  Treti   ZZZZ     3kg  "})
    ins.records.push_back(std::string(" ") + r);
  std::string path = kelvo::testing::WorkDir() + "/ins.dbf";
  std::ofstream(path, std::ios::binary) << dbftest::table_bytes(ins);
  Open({{"10", "A", "ks", "1", "5", "0", "0", "0", "0", "0", "0", "0"},
        {"20", "B", "ks", "1", "5", "0", "0", "0", "0", "0", "0", "0"}});
  // The records go in from row 2 onwards in file order and push the old row 2 down to row 5. The
  // result is their number.
  EXPECT_EQ(3, InsertFile(core, path.c_str(), 2));
  ASSERT_EQ(5, core.RowCount());
  const char* order[] = {"A", "Prvni", "Druhy", "Treti", "B"};
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(order[r - 1], Text(r, B_NAZEV)) << r;
  EXPECT_EQ("2", Text(3, B_VETA));
  EXPECT_EQ("m", Text(3, B_MJ));
  // A budget column that the file does not have stays empty in the new rows.
  EXPECT_EQ("", Text(3, B_CENA));
  kelvo::testing::MessageBoxScript boxes;
  boxes.AnswerOthersWith(IDOK);
  // A file that cannot be opened gives -1, so it differs from a file with nothing to insert. The
  // grid keeps its five rows and the message names the file.
  EXPECT_EQ(-1, InsertFile(core, (kelvo::testing::WorkDir() + "/none.dbf").c_str(), 1));
  EXPECT_EQ(5, core.RowCount());
  ASSERT_FALSE(boxes.Shown().empty());
  EXPECT_NE(std::string::npos, boxes.Shown().back().text.Find("none.dbf"));
}

}  // namespace
