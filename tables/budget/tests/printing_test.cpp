// The report's text export and its paging for the printer, over real report
// files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/msgbox_script.h"
#include "tables/budget/budget.h"
#include "tables/budget/header.h"
#include "tables/budget/printing.h"

using kelvo::testing::FixtureExists;
using kelvo::testing::MessageBoxScript;
using kelvo::testing::ReadFileBytes;
using kelvo::testing::WriteFixtureFile;
using namespace zavo;

namespace {

// The exporter takes the job numbers and price switches from program-wide variables, so each test
// starts by setting all of them. Both prices on and the sum off give the widest header, the one in
// kHeaderB.
struct Export : ::testing::Test {
  void SetUp() override {
    dir = kelvo::testing::WorkDir();
    BudgetHeader = BudgetHeaderRecord{};
    BudgetHeader.ZakCislo = "Z-17";
    BudgetHeader.ArchCislo = "A-3";
    Settings.printMat = 1;
    Settings.printMont = 1;
    Settings.printCena = 0;
  }
  std::string Run(const std::string& report) {
    WriteFixtureFile(dir + "/r.out", report);
    // Not an ASSERT, because those return without a value and cannot stand in a function that
    // returns a string.
    EXPECT_TRUE(WriteTextExport((dir + "/r.out").c_str(), (dir + "/r.txt").c_str()));
    return ReadFileBytes(dir + "/r.txt");
  }
  std::string dir;
};

// The three blanks at each line's end are there to be trimmed by the export. With `to` below
// `from` the result is empty.
std::string Lines(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += "radek " + std::to_string(i) + "   \r\n";
  return s;
}

// The order number left in its width, the archive number right in its own.
std::string Line1(int padOrder, int padArchive) {
  // The page number is fixed at 2 because the export's first page carries that number. With both
  // paddings at 36 the line is 9 + 36 + 7 + 36 + 8 = 96 columns, as wide as the dashed rule.
  return "Z.č. Z-17" + std::string(padOrder, ' ') + " - 2 - " + std::string(padArchive, ' ') + "A.č. A-3";
}

const std::string kHeaderB =
    Line1(36, 36) + "\r\n"
    "     SKP Název skupiny                  KD                      Materiál              Montáž\r\n"
    "    Věta Název                          Mj         Ks      Za kus     Celkem     Za kus   Celkem\r\n"
    + std::string(96, '-') + "\r\n";

// Just the two characters of a mark go, so the indentation after "#2" stays, and a line holding
// nothing but a mark becomes an empty line. The form feed comes from the report itself; no header
// follows it, unlike the page break the exporter makes when a page is full.
TEST_F(Export, MarksLeftOutBlanksTrimmedAndAFormFeedPageHasNoHeader) {
  std::string txt = Run(
      "#2       1 Dodávka   \r\n"
      "    1202 Deskové těleso      \r\n"
      "#8\r\n"
      "\f\r\n"
      "#9\r\n"
      "Rekapitulace\r\n");
  EXPECT_EQ(kHeaderB +
                "       1 Dodávka\r\n"
                "    1202 Deskové těleso\r\n"
                "\r\n"
                "\f\r\n"
                "\r\n"
                "Rekapitulace\r\n",
            txt);
}

TEST_F(Export, APageOfFiftyNineLinesOpensTheNextWithItsHeader) {
  std::string txt = Run(Lines(1, 57));
  // the header's four lines and 55 report lines fill the page
  size_t ff = txt.find("\f\r\n");
  ASSERT_NE(std::string::npos, ff);
  // "radek 55\r\n" is 10 bytes, so the form feed must come directly behind it, with no blank line
  // between.
  EXPECT_EQ(txt.rfind("radek 55\r\n", ff) + 10, ff);
  std::string next = txt.substr(ff + 3);
  EXPECT_EQ(0u, next.find("Z.č. Z-17"));
  EXPECT_NE(std::string::npos, next.find(" - 3 - "));
  EXPECT_NE(std::string::npos, next.find("---\r\nradek 56\r\nradek 57\r\n"));
  EXPECT_EQ(std::string::npos, next.find('\f'));
}

// With the sum on and one price ticked there is a single pair of columns under "Cena". One price
// without the sum gets the same header as both prices. With neither price ticked no price column
// appears, even though the sum is on.
TEST_F(Export, TheHeaderFollowsThePriceSwitches) {
  struct Case {
    int mat, mont, cena;
    std::string line1;
    const char* line2;
    const char* line3;
  } cases[] = {
      {1, 0, 1, Line1(26, 27),
       "     SKP Název skupiny                  KD                       Cena",
       "    Věta Název                          Mj         Ks      Za kus     Celkem"},
      {0, 1, 0, Line1(36, 36),
       "     SKP Název skupiny                  KD                      Materiál              Montáž",
       "    Věta Název                          Mj         Ks      Za kus     Celkem     Za kus   Celkem"},
      {0, 0, 1, Line1(14, 15), "     SKP Název skupiny                  KD",
       "    Věta Název                          Mj         Ks"},
  };
  for (const Case& c : cases) {
    Settings.printMat = c.mat;
    Settings.printMont = c.mont;
    Settings.printCena = c.cena;
    std::string l3 = c.line3;
    // The rule is as long as the third line, so it shrinks along with the columns.
    EXPECT_EQ(c.line1 + "\r\n" + c.line2 + "\r\n" + l3 + "\r\n" + std::string(l3.size(), '-') +
                  "\r\nx\r\n",
              Run("x\r\n"))
        << c.mat << c.mont << c.cena;
  }
}

TEST_F(Export, NoReportOrNoExportFileShowsTheLibrarysMessageAndWritesNothing) {
  {
    MessageBoxScript boxes;
    std::string missing = dir + "/chybi.out";
    boxes.Expect("Nelze otevřít soubor " + missing + " v režimu r !", "GRUL chyba !", MB_OK | MB_ICONSTOP);
    EXPECT_FALSE(WriteTextExport(missing.c_str(), (dir + "/chybi.txt").c_str()));
    // The report is opened before the export file is created, so a missing report leaves no empty
    // export behind.
    EXPECT_FALSE(FixtureExists(dir + "/chybi.txt"));
  }
  WriteFixtureFile(dir + "/r.out", "x\r\n");
  // Here the report exists but the target folder does not, so the message names the export file
  // and the mode "w".
  std::string bad = dir + "/neni/r.txt";
  MessageBoxScript boxes;
  boxes.Expect("Nelze otevřít soubor " + bad + " v režimu w !", "GRUL chyba !", MB_OK | MB_ICONSTOP);
  EXPECT_FALSE(WriteTextExport((dir + "/r.out").c_str(), bad.c_str()));
}

TEST(ExportPath, BesideTheBudget) {
  EXPECT_EQ(CString("/data/Rozpočty/RD1.txt"), ExportPathOf("/data/Rozpočty/RD1.dbf"));
}

TEST(Paging, PagesEndByTheLineCountOrBeforeAFormFeed) {
  std::string dir = kelvo::testing::WorkDir();
  struct Case {
    std::string report;
    int R;
    std::vector<int> starts;
  } cases[] = {
      // 150 items with 60 lines a page, then the cover sheet
      {Lines(1, 150) + "\f\r\n" + Lines(1, 10), 60, {1, 61, 122, 151, 162}},
      // an empty listing: page 1 holds the header only
      {"\f\r\n" + Lines(1, 5), 60, {1, 1, 7}},
      // margins past the page: every line opens a page of its own
      {Lines(1, 3), 0, {1, 1, 2, 3, 4}},
      {"", 60, {1, 1}},
  };
  for (const Case& c : cases) {
    WriteFixtureFile(dir + "/p.out", c.report);
    std::vector<int> starts;
    EXPECT_EQ((int)c.starts.size() - 1, PageReportFile((dir + "/p.out").c_str(), c.R, starts)) << c.R;
    EXPECT_EQ(c.starts, starts);
  }
}

// With R = 0 the first page is empty and each line then has its own page, so n lines make n + 1
// pages. 509 lines fill the table exactly, while 510 lines need one page too many and give -1. The
// table of starts needs one entry beyond the page limit for the closing line.
TEST(Paging, MoreThanTheTableHoldsIsRefused) {
  std::string dir = kelvo::testing::WorkDir();
  std::vector<int> starts;
  WriteFixtureFile(dir + "/p.out", Lines(1, 509));
  EXPECT_EQ(kMaxReportPages, PageReportFile((dir + "/p.out").c_str(), 0, starts));
  EXPECT_EQ(kMaxReportPages + 1, (int)starts.size());
  WriteFixtureFile(dir + "/p.out", Lines(1, 510));
  EXPECT_EQ(-1, PageReportFile((dir + "/p.out").c_str(), 0, starts));
  WriteFixtureFile(dir + "/p.out", Lines(1, 5000));
  EXPECT_EQ(-1, PageReportFile((dir + "/p.out").c_str(), 0, starts));
}

}  // namespace
