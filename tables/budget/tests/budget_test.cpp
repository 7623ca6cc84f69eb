// The budget rules against real tables: the column checks, the hidden last
// record with K and H, the name width, the pricing of picked price-list
// records and the heading block, read back with dbfread where files count.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "dbf/tests/table_files.h"
#include "platform/base/launch.h"
#include "platform/base/paths.h"
#include "platform/base/profile.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/msgbox_script.h"
#include "tables/budget/budget.h"

using kelvo::testing::MessageBoxScript;
using namespace zavo;

namespace {

// With the budget hooks set, OpenTable and SaveTable of the plain editor core follow the budget's
// rules for columns and the hidden last record.
struct Core : editcore::EditorCore {
  Core() : EditorCore(grid) { SetHooks(&TheBudgetHooks); }
  editcore::MemoryGrid grid;
};

std::string Pad(const std::string& s, size_t n) { return s.size() >= n ? s.substr(0, n) : s + std::string(n - s.size(), ' '); }
// Right-aligns a number in its field. The text must not be longer than n, because n - s.size() is
// unsigned and would wrap round; Pad cuts such a text instead.
std::string RPad(const std::string& s, size_t n) { return std::string(n - s.size(), ' ') + s; }

// VETA N 6, NAZEV C 20, MJ C 4, POCET N 8.2, CENA N 10.2, CAS N 6.1, MONTAZ N 10.2,
// HOD_PROD N 8.2, KOEFICIENT N 6.2, POLOZKA C 6
dbftest::RawTable Budget(const std::vector<std::vector<std::string>>& rows) {
  dbftest::RawTable t;
  t.fields = {{"VETA", 'N', 6, 0},    {"NAZEV", 'C', 20, 0},   {"MJ", 'C', 4, 0},
              {"POCET", 'N', 8, 2},   {"CENA", 'N', 10, 2},    {"CAS", 'N', 6, 1},
              {"MONTAZ", 'N', 10, 2}, {"HOD_PROD", 'N', 8, 2}, {"KOEFICIENT", 'N', 6, 2},
              {"POLOZKA", 'C', 6, 0}};
  for (const auto& r : rows) {
    // The leading blank is the deletion mark of a dbf record and means "not deleted". The row must
    // then supply a value for each of the ten fields, since r[i] is not checked.
    std::string rec = " ";
    for (size_t i = 0; i < t.fields.size(); ++i) {
      const auto& f = t.fields[i];
      rec += f.type == 'N' ? RPad(r[i], (size_t)f.length) : Pad(r[i], (size_t)f.length);
    }
    t.records.push_back(rec);
  }
  return t;
}

std::string Write(const std::string& path, const dbftest::RawTable& t) {
  std::ofstream(path, std::ios::binary) << dbftest::table_bytes(t);
  return path;
}

// Counts "R\t" at the start of the text or right after a line end, so a field that merely ends in
// R before its tab is not taken for a record.
size_t RecordLines(const std::string& back) {
  size_t n = 0;
  for (size_t at = 0; (at = back.find("R\t", at)) != std::string::npos; at += 2)
    if (at == 0 || back[at - 1] == '\n') ++n;
  return n;
}

// Dumps the table through a separate reader, so that a save is not checked with the code that
// wrote it. The tests look for lines of tab-separated parts, "F" for a field and "R" for a record;
// a failed run returns a text that none of them matches.
std::string ReadBack(const std::string& path) {
  std::string out = kelvo::testing::MakeTempDir("readback") + "/out.txt";
  std::string cmd = std::string("/usr/bin/python3 ") + ZAVO_READ_TABLE + " '" + path + "' > '" + out + "'";
  if (std::system(cmd.c_str()) != 0) return "<dbfread failed>";
  return kelvo::testing::ReadFileBytes(out);
}

// The numbers agree with each other: 30 minutes at 180 an hour give the assembly price 90. The
// hidden record carries a different H and K, 175.5 and 1.25, so a test can tell whose values were
// used.
const std::vector<std::string> kItem = {"12345", "Ventil DN 20", "ks", "2", "110", "30", "90", "180", "1.1", "A7"};
const std::vector<std::string> kHidden = {"0", "", "", "0", "0", "0", "0", "175.5", "1.25", ""};

// A price list in slot B: VETA, TYP, NAZEV, MJ, CENA, CAS, DATUM, HL.MAT, CENA1.
void PriceListSlot(bool withHlMat = true) {
  const char* names[] = {"VETA", "TYP", "NAZEV", "MJ", "CENA", "CAS", "DATUM", "HL.MAT", "CENA1"};
  // Seven fields leave out the last two names, HL.MAT and CENA1, which the structure check does
  // not require.
  dbf_b.field_count = withHlMat ? 9 : 7;
  for (int i = 1; i <= dbf_b.field_count; ++i) {
    snprintf(dbf_b.field_name[i], DBF_NAME_SIZE, "%s", names[i - 1]);
    dbf_b.field_length[i] = 20;
    dbf_b.value[i][0] = 0;
  }
  // Besides checking, this call fills PriceListColumns, which SetPrice uses to find its field.
  // PriceListSlot therefore has to run before any SetPrice.
  ASSERT_EQ(1, CheckPriceListStructure());
}

void SetPrice(int column, const char* value) { snprintf(dbf_b.value[PriceListColumns[column]], DBF_VALUE_SIZE, "%s", value); }

class BudgetTest : public ::testing::Test {
 protected:
  // These are globals that the tests change and that opening a table changes too. Resetting them
  // keeps one test's coefficient or pending item out of the next.
  void SetUp() override {
    Settings = ZavoSettings();
    BudgetCoefficient = 1.0;
    HourlyProductivity = 180.0;
    ItemQuantity = 1.0;
    PendingAtypical = PendingAtypicalItem();
  }
  std::string dir = kelvo::testing::MakeTempDir("budget");
};

TEST(FormatAmount, DecimalsFollowTheSize) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{10000, "10000.0"}, {10000.4, "10000"}, {1000, "1000.00"}, {1000.26, "1000.3"},
               {-12345, "-12345.00"}, {0, "0.00"}, {275, "275.00"}, {999.999, "1000.00"}};
  // Above 10000 no decimals are written, above 1000 one, otherwise two. The limits themselves
  // belong to the lower step, so 10000 gives "10000.0" and 10000.4 gives "10000". The size is
  // judged before rounding, hence 999.999 becomes "1000.00", and a negative amount such as -12345
  // keeps two decimals.
  for (const Case& c : cases) {
    char out[65];
    FormatAmount(c.value, out);
    EXPECT_STREQ(c.text, out) << c.value;
  }
}

TEST(ColumnChecks, RequiredColumnsByNameWithoutCase) {
  struct Case {
    std::vector<const char*> names;
    bool priceList;
    bool accepted;
    int nazev;  // expected field number of NAZEV when accepted
  } cases[] = {
      {{"VETA", "nazev", "MJ", "POCET", "CENA", "CAS", "MONTAZ", "HOD_PROD", "KOEFICIENT"}, false, true, 2},
      {{"VETA", "NAZEV", "MJ", "POCET", "CENA", "CAS", "MONTAZ", "HOD_PROD", "KOEFICIENT", "NAZEV"}, false, true, 10},
      {{"VETA", "NAZEV", "MJ", "POCET", "CENA", "CAS", "MONTAZ", "KOEFICIENT"}, false, false, 0},
      {{"VETA", "TYP", "NAZEV", "MJ", "CENA", "CAS", "DATUM"}, true, true, 3},
      {{"VETA", "TYP", "NAZEV", "MJ", "CENA", "CAS"}, true, false, 0},
      {{}, false, false, 0},
  };
  // Names match in either case, and of two columns with the same name the later one counts, so
  // NAZEV is found at 10 and not at 2. Leaving out HOD_PROD or DATUM is enough for a refusal, as
  // is a table without fields.
  for (const Case& c : cases) {
    // The two checks read different slots: the price list is looked for in dbf_b, the budget in
    // dbf_a. Field numbers start at 1 in both.
    DbfLayout& slot = c.priceList ? dbf_b : dbf_a;
    slot.field_count = (int)c.names.size();
    for (size_t i = 0; i < c.names.size(); ++i) snprintf(slot.field_name[i + 1], DBF_NAME_SIZE, "%s", c.names[i]);
    MessageBoxScript boxes;
    if (!c.accepted) {
      boxes.Expect(c.priceList ? "Nekompatabilní (neúplná) struktura ceníku !"
                               : "Nekompatabilní (neúplná) struktura rozpočtu !",
                   "GRUL chyba !", MB_OK | MB_ICONEXCLAMATION);
    }
    int ok = c.priceList ? CheckPriceListStructure() : CheckBudgetStructure();
    EXPECT_EQ(c.accepted ? 1 : 0, ok) << c.names.size();
    if (c.accepted) {
      EXPECT_EQ(c.nazev, c.priceList ? PriceListColumns[P_NAZEV] : BudgetColumns[B_NAZEV]);
    }
  }
}

TEST_F(BudgetTest, HiddenLastRecordCarriesKAndHAndComesBackOnSave) {
  std::string path = Write(dir + "/r.dbf", Budget({kItem, kHidden}));
  Settings.nameWidth = 8;
  Core core;
  ASSERT_TRUE(core.OpenTable(path.c_str()));
  // The file holds two records, but the last one is hidden and supplies K and H, which leaves one
  // row to edit.
  EXPECT_EQ(1, core.RowCount());
  EXPECT_DOUBLE_EQ(1.25, BudgetCoefficient);
  EXPECT_DOUBLE_EQ(175.5, HourlyProductivity);
  // the whole name shows until it is saved in the width of the setting
  EXPECT_EQ("Ventil DN 20", std::string(core.CellText(1, 2)));
  // Changing the budget's coefficient must reach the hidden record alone: after the save it
  // carries 1.4 with H still 175.5, while the item keeps its own 1.1. The name is cut to eight
  // characters, "Ventil D", in a field of the same width.
  BudgetCoefficient = 1.4;
  ASSERT_EQ(1, core.SaveTable());
  std::string back = ReadBack(path);
  EXPECT_NE(std::string::npos, back.find("F\tNAZEV\tC\t8\t0\n")) << back;
  EXPECT_NE(std::string::npos, back.find("R\t12345\tVentil D\tks\t2.0\t110.0\t30.0\t90.0\t180.0\t1.1\tA7\n")) << back;
  EXPECT_NE(std::string::npos, back.find("R\t0\t\t\t0.0\t0.0\t0.0\t0.0\t175.5\t1.4\t\n")) << back;
  core.ReleaseTable();
}

TEST_F(BudgetTest, TablesWithoutItemsOrWithAnItemLast) {
  // no record: K and H stay, one hidden record is written
  std::string empty = Write(dir + "/e.dbf", Budget({}));
  // A value other than the 1.0 from SetUp shows that opening an empty table really leaves the
  // coefficient alone.
  BudgetCoefficient = 1.3;
  {
    Core core;
    ASSERT_TRUE(core.OpenTable(empty.c_str()));
    EXPECT_EQ(0, core.RowCount());
    EXPECT_DOUBLE_EQ(1.3, BudgetCoefficient);
    ASSERT_EQ(1, core.SaveTable());
    core.ReleaseTable();
  }
  std::string back = ReadBack(empty);
  EXPECT_EQ(1u, RecordLines(back)) << back;
  EXPECT_NE(std::string::npos, back.find("\t180.0\t1.3\t\n")) << back;
  // an item last: it is taken as the hidden record
  std::string two = Write(dir + "/t.dbf", Budget({kItem, kItem}));
  Core core;
  ASSERT_TRUE(core.OpenTable(two.c_str()));
  EXPECT_EQ(1, core.RowCount());
  // The 1.3 of the first half gives way to the 1.1 in the last record, and of the two records one
  // stays visible.
  EXPECT_DOUBLE_EQ(1.1, BudgetCoefficient);
  core.ReleaseTable();
}

TEST_F(BudgetTest, RefusedTablesLeaveTheOpenBudgetAlone) {
  std::string good = Write(dir + "/good.dbf", Budget({kItem, kHidden}));
  dbftest::RawTable noHod = Budget({kItem});
  // Field 7, counted from 0, is HOD_PROD. Renaming it takes away a required column without
  // changing the record layout.
  noHod.fields[7].name = "HODINY";
  std::string bad = Write(dir + "/bad.dbf", noHod);
  std::string locked = Write(dir + "/locked.dbf", Budget({kItem, kItem, kHidden}));
  CKeyFile otherProgram;
  // The key file stands beside the table under the same base name. While someone else holds it,
  // opening locked.dbf is refused.
  ASSERT_TRUE(otherProgram.Acquire((dir + "/locked.key").c_str()));
  Core core;
  ASSERT_TRUE(core.OpenTable(good.c_str()));
  {
    MessageBoxScript boxes;
    boxes.Expect("Nekompatabilní (neúplná) struktura rozpočtu !", "GRUL chyba !", MB_OK | MB_ICONEXCLAMATION);
    EXPECT_FALSE(core.OpenTable(bad.c_str()));
  }
  {
    MessageBoxScript boxes;
    boxes.Expect({.textContains = "je již otevřen jinou aplikací, zkuste později !", .caption = "GRUL chyba !"});
    EXPECT_FALSE(core.OpenTable(locked.c_str()));
  }
  // After both refusals the first budget must still be complete: its path, its row, its column
  // numbers and its key file. A refused table may not leave its own values in this shared state.
  EXPECT_EQ(good, std::string(core.State().tablePath));
  EXPECT_EQ(1, core.RowCount());
  EXPECT_EQ(1, BudgetColumns[B_VETA]);
  EXPECT_TRUE(FileExists((dir + "/good.key").c_str()));
  // the own lock is no other program's
  EXPECT_TRUE(core.OpenTable(good.c_str()));
  core.ReleaseTable();
  // Releasing the table has to remove the key file, or the budget would stay locked for the next
  // program.
  EXPECT_FALSE(FileExists((dir + "/good.key").c_str()));
}

// Runs in a child process because the file-size limit and the ignored signal hold for the whole
// process and would disturb the other tests. Exit codes 2, 3 and 4 tell a missing argument, a
// failed opening and an unexpected save result apart.
KELVO_CHILD_MAIN(SaveBeyondTheSizeLimit) {
  if (argc < 2) return 2;
  Core core;
  if (!core.OpenTable(argv[1])) return 3;
  // Makes the table outgrow the limit below. In the layout of the test file a record takes 85
  // bytes, so 52 rows and the hidden record need 4505 bytes, against the 1500 allowed.
  for (int i = 0; i < 50; ++i) core.InsertEmptyRow(1);
  // a write that fails half-way: the file-size limit binds root as well
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = {1500, 1500};
  setrlimit(RLIMIT_FSIZE, &limit);
  kelvo::testing::MessageBoxScript boxes;
  boxes.AnswerOthersWith(IDOK);
  int saved = core.SaveTable();
  core.ReleaseTable();
  return saved == 0 && !boxes.Shown().empty() ? 0 : 4;
}

TEST_F(BudgetTest, AFailingWriteLeavesTheBudgetAsItWas) {
  std::string path = Write(dir + "/crash.dbf", Budget({kItem, kItem, kHidden}));
  std::string before = kelvo::testing::ReadFileBytes(path);
  // The child returns 0 if the save reported failure and a message was shown. Without that check
  // an unchanged file would prove nothing.
  EXPECT_EQ(0, kelvo::testing::RunChild("SaveBeyondTheSizeLimit", {path}));
  EXPECT_EQ(before, kelvo::testing::ReadFileBytes(path));
}

TEST_F(BudgetTest, SaveAsTakesTheCompanionsAlong) {
  kelvo::testing::WriteFixtureFile(dir + "/a.had", "header");
  kelvo::testing::WriteFixtureFile(dir + "/b.out", "keep");
  // Companions are found by the table's base name. The header a.had is copied to b.had, while a
  // companion missing at the source leaves the target's old one in place.
  CopyCompanions((dir + "/a.dbf").c_str(), (dir + "/b.dbf").c_str());
  EXPECT_EQ("header", kelvo::testing::ReadFileBytes(dir + "/b.had"));
  EXPECT_EQ("keep", kelvo::testing::ReadFileBytes(dir + "/b.out"));  // no a.out: b.out stays
  // The name counts as unnamed with or without a folder and an extension and in either case, but
  // it must match as a whole: "Nový1" is a name of its own.
  EXPECT_TRUE(IsUnnamed("/x/Nový.dbf"));
  EXPECT_TRUE(IsUnnamed("nový"));
  EXPECT_FALSE(IsUnnamed("/x/Nový1.dbf"));
  // The number follows "IQD_" in the file name, again in either case and with or without folder
  // and extension.
  EXPECT_EQ(12, PriceListNumber("/data/IQD_12.dbf"));
  EXPECT_EQ(7, PriceListNumber("iqd_7"));
}

TEST(NameWidth, KeptWithinTheLibrary) {
  struct Case {
    int setting, field, record, expected;
  } cases[] = {{30, 20, 200, 30}, {0, 20, 200, 20}, {129, 20, 200, 20}, {128, 20, 200, 128},
               {100, 20, 4050, 20}, {60, 20, 4056, 60}};
  // A setting of 0 or above 128 falls back to the width of the field. So does one that makes the
  // record too long: 4050 - 20 + 100 = 4130 is refused, while 4056 - 20 + 60 = 4096 still passes.
  for (const Case& c : cases) {
    Settings.nameWidth = c.setting;
    EXPECT_EQ(c.expected, UsableNameWidth(c.field, c.record)) << c.setting << " " << c.record;
  }
  Settings = ZavoSettings();
}

// The budget grid with the sample budget's columns and one current row.
struct PickFixture : BudgetTest {
  void SetUp() override {
    BudgetTest::SetUp();
    path = Write(dir + "/pick.dbf", Budget({{"", "konec", "ks", "1", "1", "1", "1", "1", "1", ""}, kHidden}));
    ASSERT_TRUE(core.OpenTable(path.c_str()));
    // Set after OpenTable, which has just taken 1.25 and 175.5 from the hidden record. Assigned
    // earlier, these values would be overwritten and the expected prices would not come out.
    BudgetCoefficient = 1.1;
    HourlyProductivity = 180;
  }
  void TearDown() override { core.ReleaseTable(); }
  std::string Cell(int r, int b) { return std::string(core.CellText(r, BudgetColumns[b])); }
  std::string path;
  Core core;
};

TEST_F(PickFixture, PricingOfAnItem) {
  struct Case {
    const char* cena;
    const char* hlMat;
    bool hasHlMat;
    const char* typ;
    const char* nazev;
    const char* expectCena;
    const char* expectNazev;
  } cases[] = {
      {"100", "40", true, "DN 20", "Ventil", "275.00", "DN 20 Ventil"},
      {"100", "0", true, "   ", "Ventil", "110.00", "Ventil"},
      {"100", "0.0005", true, "", "Ventil", "110.00", "Ventil"},
      {"100", "", false, "DN 20", "Ventil", "110.00", "DN 20 Ventil"},
      {"20000", "", false, "", "Kotel", "22000", "Kotel"},
  };
  // The price is CENA times the coefficient, divided by the main-material share in percent: 100 ×
  // 1.1 / 0.40 = 275.00. A share of 0 or 0.0005, or no such column, gives the plain 110.00, and
  // 20000 × 1.1 shows as "22000" by the rule of FormatAmount. A TYP that is empty or blank puts
  // nothing before the name.
  for (const Case& c : cases) {
    PriceListSlot(c.hasHlMat);
    SetPrice(P_VETA, "345");
    SetPrice(P_TYP, c.typ);
    SetPrice(P_NAZEV, c.nazev);
    SetPrice(P_MJ, "ks");
    SetPrice(P_CENA, c.cena);
    SetPrice(P_CAS, "30");
    if (c.hasHlMat) SetPrice(P_HL_MAT, c.hlMat);
    ItemQuantity = 3;
    // Each case prices a fresh row, so no cell can pass with a value left by the case before.
    core.InsertEmptyRow(1);
    core.State().row = 1;
    PriceListItemToRow(core, 1, 12);
    // The budget's number joins the price list and its record: list 12 and record 345 give 12345.
    EXPECT_EQ("12345", Cell(1, B_VETA));
    EXPECT_EQ(c.expectCena, Cell(1, B_CENA)) << c.cena << " " << c.hlMat;
    EXPECT_EQ(c.expectNazev, Cell(1, B_NAZEV));
    // The time is in minutes and the productivity per hour: 30 × 180 / 60 = 90.00.
    EXPECT_EQ("90.00", Cell(1, B_MONTAZ));
    EXPECT_EQ("180", Cell(1, B_HOD_PROD));
    EXPECT_EQ("1.10", Cell(1, B_KOEFICIENT));
    EXPECT_EQ("3.00", Cell(1, B_POCET));
    EXPECT_EQ("ks", Cell(1, B_MJ));
    // the budget's own columns the price list does not fill stay empty
    EXPECT_EQ("", Cell(1, B_POLOZKA));
  }
}

TEST_F(PickFixture, AHeadingTakesNoTypeNoPriceAndALongNameIsBounded) {
  PriceListSlot();
  SetPrice(P_VETA, "300");
  SetPrice(P_TYP, "DN 20");
  SetPrice(P_NAZEV, "Armatury");
  SetPrice(P_CENA, "50");
  core.InsertEmptyRow(1);
  core.State().row = 1;
  // The argument 0 enters the record as a heading. Number and name are written, but TYP stays out
  // of the name, and price and quantity stay empty although the price list has a price of 50.
  PriceListItemToRow(core, 0, 12);
  EXPECT_EQ("12300", Cell(1, B_VETA));
  EXPECT_EQ("Armatury", Cell(1, B_NAZEV));
  EXPECT_EQ("", Cell(1, B_CENA));
  EXPECT_EQ("", Cell(1, B_POCET));
  // TYP and NAZEV of the library's full size joined into the row's text
  std::string longText(DBF_VALUE_SIZE - 1, 'x');
  SetPrice(P_TYP, longText.c_str());
  SetPrice(P_NAZEV, longText.c_str());
  SetPrice(P_MJ, "m");
  PriceListItemToRow(core, 1, 12);
  // The joined name is cut at 64 characters, more than the 20 of the table's field, because the
  // grid holds the longer text until a save applies the field width.
  EXPECT_EQ(64u, Cell(1, B_NAZEV).size());
}

// Picker rows in slot B's field order: VETA TYP NAZEV MJ CENA CAS DATUM HL.MAT CENA1
struct Rows : PickerRows {
  std::vector<std::vector<std::string>> rows;
  int Count() const override { return (int)rows.size(); }
  // Picker rows count from 0, columns from 1 like the fields of a dbf slot, hence the shift of the
  // column alone.
  CString Cell(int row, int col) const override { return rows[(size_t)row][(size_t)col - 1].c_str(); }
};

TEST_F(PickFixture, HeadingBlockOnceForPicksUnderOneHeading) {
  PriceListSlot();
  Rows pl;
  pl.rows = {{"100", "", "Potrubí", "", "", "", "", "", ""},
             {"110", "", "Měděné", "", "", "", "", "", ""},
             {"111", "15x1", "Trubka Cu", "m", "80", "12", "20250101", "100", ""},
             {"112", "18x1", "Trubka Cu", "m", "95", "14", "20250101", "100", ""}};
  int parameterDialogs = 0;
  // Stands in for the parameters dialog: returning true means that it was confirmed, and the
  // counter shows how often it was asked for.
  auto ask = [&] {
    ++parameterDialogs;
    return true;
  };
  ASSERT_EQ(1, core.State().row);
  // Picks row 2, counted from 0, which is record 111 of price list 7. The result is the number of
  // rows inserted: one empty row, two headings and the item make 4.
  EXPECT_EQ(4, PickRecord(core, pl, 2, 7, ask));
  // empty row, the two headings in price-list order, the item, the old row
  ASSERT_EQ(5, core.RowCount());
  EXPECT_EQ("", Cell(1, B_NAZEV));
  EXPECT_EQ("7100", Cell(2, B_VETA));
  EXPECT_EQ("Potrubí", Cell(2, B_NAZEV));
  EXPECT_EQ("7110", Cell(3, B_VETA));
  EXPECT_EQ("7111", Cell(4, B_VETA));
  EXPECT_EQ("15x1 Trubka Cu", Cell(4, B_NAZEV));
  EXPECT_EQ("konec", Cell(5, B_NAZEV));
  // The current row has moved down with the old row, so the next pick is inserted between the last
  // item and "konec".
  EXPECT_EQ(5, core.State().row);
  // the second pick finds its heading above and inserts only the item
  EXPECT_EQ(1, PickRecord(core, pl, 3, 7, ask));
  ASSERT_EQ(6, core.RowCount());
  EXPECT_EQ("7112", Cell(5, B_VETA));
  EXPECT_EQ("konec", Cell(6, B_NAZEV));
  EXPECT_EQ(2, parameterDialogs);
  // Cancel in the parameters dialog inserts nothing
  EXPECT_EQ(0, PickRecord(core, pl, 3, 7, [] { return false; }));
  EXPECT_EQ(6, core.RowCount());
  // and the save keeps the rows and one hidden record after them
  ASSERT_EQ(1, core.SaveTable());
  std::string back = ReadBack(path);
  // Six rows in the grid and the hidden record make seven.
  EXPECT_EQ(7u, RecordLines(back)) << back;
  // The second item traced to the file: 95 × 1.1 with a share of 100 % gives 104.5, and 14 minutes
  // at 180 an hour give 42.
  EXPECT_NE(std::string::npos, back.find("R\t7112\t18x1 Trubka Cu\tm\t1.0\t104.5\t14.0\t42.0\t180.0\t1.1\t\n")) << back;
}

TEST_F(PickFixture, APendingAtypicalItemBorrowsOnlyUnitAndAssembly) {
  PriceListSlot();
  Rows pl;
  pl.rows = {{"5", "DN 20", "Ventil", "ks", "100", "30", "20250101", "40", ""}};
  // The pending item brings its own quantity, name and price. The price list's 100 and its share
  // of 40 % must therefore leave no trace in the row.
  PendingAtypical = {true, "4", "Zvláštní armatura", "999"};
  bool asked = false;
  // The lambda assigns and returns true, so asked would stay set if the dialog were called even
  // once.
  EXPECT_EQ(1, PickRecord(core, pl, 0, 12, [&] { return asked = true; }));
  EXPECT_FALSE(asked);
  // The pending item is used up by one pick; if it stayed set, the next pick would be taken for it
  // as well.
  EXPECT_FALSE(PendingAtypical.set);
  // The number is 0 and not 12005, since the row no longer stands for a price-list record.
  EXPECT_EQ("0", Cell(1, B_VETA));
  EXPECT_EQ("Zvláštní armatura", Cell(1, B_NAZEV));
  EXPECT_EQ("4", Cell(1, B_POCET));
  EXPECT_EQ("999", Cell(1, B_CENA));
  EXPECT_EQ("ks", Cell(1, B_MJ));
  EXPECT_EQ("90.00", Cell(1, B_MONTAZ));
  EXPECT_EQ(2, core.RowCount());  // no heading block
}

TEST_F(BudgetTest, FindPriceListRecordByNumber) {
  dbftest::RawTable t;
  t.fields = {{"VETA", 'N', 5, 0}, {"TYP", 'C', 4, 0}, {"NAZEV", 'C', 10, 0}, {"MJ", 'C', 3, 0},
              {"CENA", 'N', 8, 2}, {"CAS", 'N', 5, 1}, {"DATUM", 'D', 8, 0}, {"POUZITI", 'N', 1, 0}};
  t.records = {" " + RPad("10", 5) + "    " + Pad("Topení", 10) + "   " + RPad("", 8) + RPad("", 5) + "20250101" + "0",
               " " + RPad("11", 5) + "DN15" + Pad("Ventil", 10) + "ks " + RPad("120.00", 8) + RPad("20.0", 5) +
                   "20250101" + "0",
               " " + RPad("12", 5) + "DN20" + Pad("Staré", 10) + "ks " + RPad("90.00", 8) + RPad("20.0", 5) +
                   "20250101" + "4"};
  // The lookup forms the file name from this folder and the list number, so list 9 is read from
  // IQD_9.dbf.
  Settings.pathData = dir.c_str();
  Write(dir + "/IQD_9.dbf", t);
  // The result is the record's position counted from 1, which leaves 0 free for "not found". The
  // record found stays loaded in dbf_b, where the next line reads its name.
  EXPECT_EQ(2, FindPriceListRecord(9, 11));
  EXPECT_STREQ("Ventil", dbf_b.value[PriceListColumns[P_NAZEV]]);
  EXPECT_EQ(0, FindPriceListRecord(9, 12));  // withdrawn from use
  EXPECT_EQ(0, FindPriceListRecord(9, 99));
  MessageBoxScript boxes;
  boxes.Expect({.textContains = "IQD_8.dbf", .caption = "GRUL chyba !"});
  // A missing price list also gives 0, but with a message that names the file, unlike a record
  // that is merely absent.
  EXPECT_EQ(0, FindPriceListRecord(8, 11));
}

TEST(Settings, DefaultsAtFirstStartAndFoldersFilledEveryTime) {
  // A null key deletes the whole section, which gives the state of a first start. The folder
  // written next is the one value LoadSettings must keep, while the other folders are filled from
  // the program's folder.
  WriteProfileString(kSection, nullptr, nullptr);
  WriteProfileString(kSection, "PathData", "/own/data");
  LoadSettings("/opt/zavo/");
  EXPECT_EQ(50, Settings.pointsLeft);
  EXPECT_EQ(40, Settings.fontHeight);
  EXPECT_EQ(50, Settings.fontHeight2);
  EXPECT_EQ(30, Settings.nameWidth);
  EXPECT_EQ(1, Settings.printMat);
  EXPECT_EQ(0, Settings.printCena);
  EXPECT_EQ("07/99", std::string(Settings.cu));
  EXPECT_EQ("/own/data", std::string(Settings.pathData));
  EXPECT_EQ("/opt/zavo/Rozpočty", std::string(Settings.pathRozpocty));
  EXPECT_EQ("/opt/zavo/Sorn.exe", std::string(Settings.dataBaseEditor));
  Settings.pointsRight = 77;
  Settings.cu = std::string(80, 'c').c_str();
  SaveSettings();
  // Clears the settings in memory, so the values compared below can come from the saved profile
  // alone. The 80 characters of cu return as 63.
  Settings = ZavoSettings();
  LoadSettings("/opt/zavo/");
  EXPECT_EQ(77, Settings.pointsRight);
  EXPECT_EQ(63, Settings.cu.GetLength());
  // A program path may begin with a quotation mark, which does not belong to the folder. A bare
  // program name has no folder and gives "".
  EXPECT_EQ("/opt/zavo/", std::string(ProgramFolderOf("\"/opt/zavo/Zavo")));
  EXPECT_EQ("", std::string(ProgramFolderOf("Zavo")));
  WriteProfileString(kSection, nullptr, nullptr);
}

TEST(DatabaseEditor, ThePathReachesTheEditorAsOneArgument) {
  // Each path has a character that quoting can break. The backslash at the end is the hardest
  // case, since it stands right before the closing quotation mark and must not cancel it.
  for (const char* path : {"/tmp/a b/c.dbf", "/x/\"q\".dbf", "/y/back\\slash\\", "plain.dbf"}) {
    std::vector<CString> args = SplitCommandLine(QuoteArgument("/bin/editor") + " " + QuoteArgument(path));
    ASSERT_EQ(2u, args.size()) << path;
    EXPECT_EQ(std::string(path), std::string(args[1]));
  }
  std::string dir = kelvo::testing::MakeTempDir("editor");
  // The script writes a "|" after each argument, so a path split at its blank would show up as two
  // parts. The blank in the script's own name tests the program part of the command line in the
  // same way.
  std::string script = kelvo::testing::WriteFixtureFile(dir + "/ed itor", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/args\"\n");
  chmod(script.c_str(), 0755);
  Settings.dataBaseEditor = script.c_str();
  ASSERT_TRUE(StartDatabaseEditor((dir + "/price list.dbf").c_str()));
  // The editor runs on its own after the start, so the test waits up to two seconds for its output
  // file.
  for (int i = 0; i < 200 && !kelvo::testing::FixtureExists(dir + "/args"); ++i) usleep(10000);
  // The shell creates the file before printf writes into it; the short pause lets the text arrive.
  usleep(20000);
  EXPECT_EQ(dir + "/price list.dbf|", kelvo::testing::ReadFileBytes(dir + "/args"));
  Settings.dataBaseEditor = (dir + "/missing").c_str();
  MessageBoxScript boxes;
  boxes.Expect({.textContains = "Nelze spustit", .caption = "GRUL chyba !", .flags = MB_OK | MB_ICONINFORMATION});
  EXPECT_FALSE(StartDatabaseEditor("x.dbf"));
  Settings = ZavoSettings();
}

}  // namespace
