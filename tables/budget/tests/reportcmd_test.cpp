// The report command over a real budget table in the editor core: the
// header it needs, the cells it reads by column name, the file beside the
// budget.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "dbf/tests/table_files.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/msgbox_script.h"
#include "tables/budget/budget.h"
#include "tables/budget/header.h"
#include "tables/budget/report.h"

using kelvo::testing::FixtureExists;
using kelvo::testing::MessageBoxScript;
using kelvo::testing::ReadFileBytes;
using kelvo::testing::WriteFixtureFile;
using namespace zavo;

namespace {

// An editor core without a window, on a grid held in memory. The budget hooks are set in the
// constructor, so they are in place before a test opens its table.
struct Core : editcore::EditorCore {
  Core() : EditorCore(grid) { SetHooks(&TheBudgetHooks); }
  editcore::MemoryGrid grid;
};

// Fits a value to the exact width of its column, as the records have no separators: numbers to the
// right, text to the left, anything too long cut off. "4" in an N column of 8 becomes seven blanks
// and the 4. The width counts bytes, not letters.
std::string Field(const std::string& s, const dbftest::RawField& f) {
  size_t n = (size_t)f.length;
  if (s.size() >= n) return s.substr(0, n);
  return f.type == 'N' ? std::string(n - s.size(), ' ') + s : s + std::string(n - s.size(), ' ');
}

// A budget whose POLOZKA column stands before HMOTNOST: the report finds its
// cells by name, not by place.
std::string WriteBudget(const std::string& path) {
  dbftest::RawTable t;
  t.fields = {{"VETA", 'N', 6, 0},     {"NAZEV", 'C', 30, 0},     {"MJ", 'C', 4, 0},
              {"POCET", 'N', 8, 2},    {"CENA", 'N', 10, 2},      {"CAS", 'N', 6, 1},
              {"MONTAZ", 'N', 10, 2},  {"HOD_PROD", 'N', 8, 2},   {"KOEFICIENT", 'N', 6, 2},
              {"POLOZKA", 'C', 6, 0},  {"HMOTNOST", 'N', 8, 2}};
  std::vector<std::vector<std::string>> rows = {
      {"-1", "Dodávka", "", "1", "0", "0", "0", "0", "0", "1", "0"},
      {"1202", "Deskové těleso", "ks", "4", "3150", "0", "420", "0", "0", "", "28.5"},
      {"-1", "Dodávka celkem", "", "2", "0", "0", "0", "0", "0", "", "0"},
      {"0", "", "", "0", "0", "0", "0", "175.5", "1.25", "", "0"},
  };
  for (const auto& r : rows) {
    // The first byte of a dBASE record is its deletion mark; a blank means the record is live.
    std::string rec = " ";
    // Cells are matched to columns by position, so each row above must list its values in the
    // order of t.fields.
    for (size_t i = 0; i < t.fields.size(); ++i) rec += Field(r[i], t.fields[i]);
    t.records.push_back(rec);
  }
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the caller opens it.
  std::ofstream(path, std::ios::binary) << dbftest::table_bytes(t);
  return path;
}

// Runs the command twice on the same open table, first without a header file and then with one, so
// the header must be looked for at each call.
TEST(ReportCommand, NeedsTheHeaderAndWritesTheReportBesideTheBudget) {
  std::string dir = kelvo::testing::WorkDir();
  std::string table = WriteBudget(dir + "/rozpocet.dbf");
  std::string out = dir + "/rozpocet.out";
  Core core;
  ASSERT_TRUE(core.OpenTable(table.c_str()));
  {
    // The script lasts only for this block, and Pending at 0 proves that the expected box was
    // really shown.
    MessageBoxScript boxes;
    boxes.Expect("Není definovaná hlavička rozpočtu !", "GRUL chyba !", MB_OK | MB_ICONEXCLAMATION);
    EXPECT_FALSE(BuildBudgetReport(core, core.State().tablePath));
    EXPECT_EQ(0u, boxes.Pending());
    EXPECT_FALSE(FixtureExists(out));
  }
  // The header file goes by line number: the first line is the name of the job and the sixth the
  // order number, so the blank lines between them must stay.
  WriteFixtureFile(dir + "/rozpocet.had", "Akce jedna\r\n\r\n\r\n\r\n\r\nZ-17\r\n");
  // Both switches are global settings and are set here so that the price holds material and
  // assembly: 3150 + 420 = 3 570, times 4 is 14 280.
  Settings.printMat = 1;
  Settings.printMont = 1;
  ASSERT_TRUE(BuildBudgetReport(core, core.State().tablePath));
  std::string bytes = ReadFileBytes(out);
  EXPECT_NE(std::string::npos,
            bytes.find("    1202 Deskové těleso                 ks        4.0     3 570.0     14 280       28.5      114 \r\n"))
      << bytes;
  // The 1 comes from POLOZKA and the 114 above from HMOTNOST, 4 × 28.5. Cells read by place would
  // mix the two up.
  EXPECT_NE(std::string::npos, bytes.find("#2       1 Dodávka\r\n"));
  EXPECT_NE(std::string::npos, bytes.find("Akce        : Akce jedna"));
  EXPECT_NE(std::string::npos, bytes.find("Z.č.    : Z-17"));
  core.ReleaseTable();
}

}  // namespace
