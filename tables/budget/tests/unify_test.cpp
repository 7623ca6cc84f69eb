// Unification of equal sections over a real budget table in the editor core.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "dbf/tests/table_files.h"
#include "platform/testing/environment.h"
#include "tables/budget/budget.h"
#include "tables/budget/unify.h"

using namespace zavo;

namespace {

// The core runs on a grid in memory, with the budget hooks set before any table is opened.
struct Core : editcore::EditorCore {
  Core() : EditorCore(grid) { SetHooks(&TheBudgetHooks); }
  editcore::MemoryGrid grid;
};

// The cells that the cases vary; the other columns are filled with 0 when the record is built.
struct R {
  const char* veta;
  const char* nazev;
  const char* mj;
  const char* pocet;
};

// Pads to the column width, numbers on the left and text on the right. The value must not be
// longer than the column, counted in bytes, because the unsigned difference would wrap round.
std::string Pad(const std::string& v, const dbftest::RawField& f) {
  size_t n = (size_t)f.length;
  return f.type == 'N' ? std::string(n - v.size(), ' ') + v : v + std::string(n - v.size(), ' ');
}

// "veta nazev pocet" of the rows, trimmed, one per line.
std::string Listing(Core& core) {
  std::string s;
  // Rows count from 1, and RowCount leaves out the hidden last record, so that record does not
  // appear in the expected listings.
  for (int r = 1; r <= core.RowCount(); ++r) {
    for (BudgetColumn c : {B_VETA, B_NAZEV, B_POCET}) {
      CString t = core.CellText(r, BudgetColumns[c]);
      t.Trim();
      // Prints the count without padding or trailing zeros, so 5.00 and 5 list alike.
      if (c == B_POCET) t.Format("%g", std::atof(t));
      s += std::string(t.GetString()) + (c == B_POCET ? "\n" : "|");
    }
  }
  return s;
}

// Sections are equal when their veta and nazev match. The later one then gives its items to the
// first, and equal items add their counts: in the first case 2 + 3 = 5, and two rows go, the
// second heading and its merged item.
TEST(Unify, MergesEqualSectionsInsideTheBlock) {
  struct Case {
    const char* what;
    std::vector<R> rows;
    // The block, both ends included. Where it ends at row 3 of 4, the second heading is inside but
    // its item is not, and nothing merges.
    int first, last;
    // Written as Listing prints it, with trimmed cells. In the case of leading blanks the items
    // "x" and " x" therefore both read x, but they stay on two rows because they differ in the
    // table.
    const char* expected;
  } cases[] = {
      {"equal items add up",
       {{"0", "A", "", "0"}, {"5", "x", "ks", "2"}, {"0", "A", "", "0"}, {"5", "x  ", "ks", "3"}, {"6", "y", "ks", "1"}},
       1, 5, "0|A|0\n5|x|5\n6|y|1\n"},
      {"different items move under the first section",
       {{"12300", "A", "", "0"}, {"1", "x", "ks", "1"}, {"12400", "B", "", "0"}, {"2", "z", "ks", "1"},
        {"12300", "A", "", "0"}, {"3", "y", "ks", "1"}},
       1, 6, "12300|A|0\n1|x|1\n3|y|1\n12400|B|0\n2|z|1\n"},
      {"only a-z ignore case; leading blanks count",
       {{"0", "Potrubí", "", "0"}, {"1", "x", "ks", "1"}, {"0", "POTRUBí", "", "0"}, {"1", " x", "ks", "1"},
        {"0", "POTRUBÍ", "", "0"}, {"1", "x", "ks", "1"}},
       1, 6, "0|Potrubí|0\n1|x|1\n1|x|1\n0|POTRUBÍ|0\n1|x|1\n"},
      {"empty rows shrink inside the block only",
       {{"0", "A", "", "0"}, {"0", "", "", "0"}, {"0", "", "", "0"}, {"0", "", "", "0"}, {"1", "x", "ks", "1"},
        {"0", "", "", "0"}, {"0", "", "", "0"}},
       1, 5, "0|A|0\n0||0\n1|x|1\n0||0\n0||0\n"},
      {"the block limits the merge",
       {{"0", "A", "", "0"}, {"1", "x", "ks", "1"}, {"0", "A", "", "0"}, {"1", "x", "ks", "1"}}, 1, 3,
       "0|A|0\n1|x|1\n0|A|0\n1|x|1\n"},
      {"a heading without items of its own merges nothing",
       {{"0", "A", "", "0"}, {"0", "A", "", "0"}, {"1", "x", "ks", "1"}, {"0", "B", "", "0"}, {"0", "A", "", "0"},
        {"0", "B", "", "0"}, {"2", "z", "ks", "1"}},
       1, 7, "0|A|0\n0|A|0\n1|x|1\n0|B|0\n0|A|0\n0|B|0\n2|z|1\n"},
      {"subtotals stay",
       {{"0", "A", "", "0"}, {"1", "x", "ks", "1"}, {"-99", "Mezisoučet", "", "0"}, {"0", "A", "", "0"},
        {"1", "x", "ks", "1"}},
       1, 5, "0|A|0\n1|x|2\n-99|Mezisoučet|0\n"},
  };
  int n = 0;
  for (const auto& c : cases) {
    dbftest::RawTable t;
    t.fields = {{"VETA", 'N', 6, 0},  {"NAZEV", 'C', 20, 0},  {"MJ", 'C', 4, 0},      {"POCET", 'N', 8, 2},
                {"CENA", 'N', 10, 2}, {"CAS", 'N', 6, 1},     {"MONTAZ", 'N', 10, 2}, {"HOD_PROD", 'N', 8, 2},
                {"KOEFICIENT", 'N', 6, 2}};
    // A copy, since the case is const and one more record has to be added.
    auto rows = c.rows;
    rows.push_back({"0", "", "", "0"});  // the hidden record
    for (const auto& r : rows) {
      // Nine values in the order of t.fields; a new column there needs a value here.
      std::vector<std::string> v = {r.veta, r.nazev, r.mj, r.pocet, "0", "0", "0", "0", "0"};
      std::string rec = " ";
      for (size_t i = 0; i < t.fields.size(); ++i) rec += Pad(v[i], t.fields[i]);
      t.records.push_back(rec);
    }
    // Numbered, so that each case has a table file of its own.
    std::string path = kelvo::testing::WorkDir() + "/u" + std::to_string(++n) + ".dbf";
    std::ofstream(path, std::ios::binary) << dbftest::table_bytes(t);
    Core core;
    ASSERT_TRUE(core.OpenTable(path.c_str())) << c.what;
    // The block is set in the state as well as passed in, because the merge also has to move the
    // end of the marked block, which is checked below.
    core.State().blockStart = c.first;
    core.State().blockEnd = c.last;
    int before = core.RowCount();
    int removed = UnifySections(core, c.first, c.last);
    std::string listing = Listing(core);
    EXPECT_EQ(c.expected, listing) << c.what;
    // The returned count must equal the rows that are really gone, and the block must shrink by
    // the same number. In the case of the empty rows, three become one, so two go and the block
    // end moves from 5 to 3.
    EXPECT_EQ(before - removed, core.RowCount()) << c.what;
    EXPECT_EQ(c.last - removed, core.State().blockEnd) << c.what;
    // Clears the mark that the merge may have set, so the table is released as if nothing waited
    // to be saved.
    core.State().changed = false;
    core.ReleaseTable();
  }
}

}  // namespace
