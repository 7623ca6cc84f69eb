// The print report built from budget rows and a header: the number format,
// the control rows, the group sums and the cost summary, and the whole file
// of a sample budget against its golden copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "tables/budget/report.h"

using kelvo::testing::ReadFileBytes;
using namespace zavo;

namespace {

// veta, nazev, mj, pocet, cena, montaz, hmotnost, polozka (kd, cena1 after)
ReportRow Row(const char* veta, const char* nazev, const char* mj = "", const char* pocet = "", const char* cena = "",
              const char* montaz = "", const char* hmotnost = "", const char* polozka = "", const char* kd = "",
              const char* cena1 = "") {
  ReportRow r;
  r.veta = veta, r.nazev = nazev, r.mj = mj, r.pocet = pocet, r.cena = cena, r.montaz = montaz;
  r.hmotnost = hmotnost, r.polozka = polozka, r.kd = kd, r.cena1 = cena1;
  return r;
}

// Splits at newlines without keeping them. A newline at the very end adds no extra element, while
// a blank line inside the text comes back as an empty string, so indexes match the printed lines.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// For tests that check only the text and the sums: the messages are dropped here, while st stays
// with the caller, who reads the group totals from it afterwards.
std::string Items(const ReportInput& in, ReportStateRecord& st) {
  std::vector<CString> messages;
  return ReportItems(in, st, messages);
}

// The number is rounded before its digits are grouped: 999.995 with one decimal becomes 1000.0 and
// so gains a separator, "1 000.0". The padding makes up for the separators, so 5.5 and 1500 with
// the same w and d both give ten characters and the columns stay aligned.
TEST(ReportNumber, GroupsDigitsAndKeepsTheirWidth) {
  struct Case {
    double x;
    int w, d;
    const char* text;
  } cases[] = {
      {1234567.891, 8, 0, " 1 234 568"}, {5.5, 5, 1, "       5.5"},     {1500, 5, 1, "   1 500.0"},
      {-1500, 8, 0, "    -1 500"},     {-150.5, 5, 1, "    -150.5"},   {-250000, 10, 0, "   -250 000"},
      {999.995, 5, 1, "   1 000.0"},    {0, 6, 0, "       0"},        {12.3456, 7, 3, "       12.346"},
      {-1234567, 8, 0, "-1 234 567"},   {-12345678, 8, 0, "-12 345 678"},
      // Too wide for the field: the millions widen it instead of vanishing.
      {1000000, 5, 1, "1 000 000.0"},   {123456789, 8, 0, "123 456 789"}, {-2000000, 6, 0, "-2 000 000"},
  };
  // The value and width are added to a failure because the loop would otherwise not tell which
  // case broke.
  for (const auto& c : cases) EXPECT_EQ(CString(c.text), FormatReportNumber(c.x, c.w, c.d)) << c.x << " " << c.w;
}

// Covers the four shapes a row can take: an item with amounts, a wholly empty row, a heading with
// a number and a heading with a name only. Blanks are compared too, since the report is laid out
// by fixed columns.
TEST(ReportItems, ItemLinesHeadingsAndEmptyRowsInTheirColumns) {
  ReportInput in;
  // Lets the kd cell print; it is the 4 at the end of the "Heading" line.
  in.hasKd = true;
  // The item costs 2 × (1000 + 500) = 3 000 and weighs 2 × 10 = 20. The heading shows its polozka
  // 117 in place of its veta 3, and the last row, with veta 0 and no polozka, shows no number at
  // all.
  in.rows = {Row("12", "Radiator", "ks", "2", "1000", "500", "10"), Row("0", ""),
             Row("3", "Heading", "", "", "", "", "", "117", "4"), Row("0", "Name only")};
  ReportStateRecord st;
  auto lines = LinesOf(Items(in, st));
  ASSERT_EQ(4u, lines.size());
  EXPECT_EQ("      12 Radiator                       ks        2.0     1 500.0      3 000       10.0       20 ", lines[0]);
  // 96 columns of figures and one closing blank.
  EXPECT_EQ(97u, lines[0].size());
  // Total amount ends in column 76, total weight in column 96.
  EXPECT_EQ("3 000", lines[0].substr(71, 5));
  EXPECT_EQ("20", lines[0].substr(94, 2));
  // The empty row gives an empty line without the "#1" mark that the headings carry.
  EXPECT_EQ("", lines[1]);
  EXPECT_EQ("#1     117 Heading                        4", lines[2]);
  EXPECT_EQ("#1         Name only                      ", lines[3]);
  // No group row came before the item, so its amounts gather in entry 0, and GroupCount stays 0
  // because that entry is not counted as a group.
  EXPECT_DOUBLE_EQ(3000, st.GroupEntry[0].priceTotal);
  EXPECT_DOUBLE_EQ(20, st.GroupEntry[0].weightTotal);
  EXPECT_EQ(0, st.GroupCount);
}

// A section row with pocet 1 opens the section and one with pocet 2 closes it. The same item, 2 ×
// (100 + 50), runs through each case: a plain group keeps 300, section -6 drops the material and
// halves the assembly to 2 × 50 / 2 = 50, section -7 turns the parts into -200 and -100, and
// without material prices only the assembly 2 × 50 = 100 is left.
TEST(ReportItems, SectionsChangeTheAmountsTheirWay) {
  struct Case {
    const char* what;
    std::vector<ReportRow> rows;
    int printMat;
    // What entry 1 holds after the run. In the two nested cases the -1 group is never closed, so
    // this also shows that amounts reach the group as the rows are read, not at its end row.
    double groupPrice;
    const char* endLine;  // the section end line
  } cases[] = {
      {"group", {Row("-1", "Topení", "", "1", "", "", "", "1"), Row("1", "A", "ks", "2", "100", "50"),
                 Row("-1", "Konec", "", "2")}, 1, 300,
       "#2         Konec                                                           300 "},
      {"half assembly", {Row("-1", "G", "", "1"), Row("-6", "Půl", "", "1"), Row("1", "A", "ks", "2", "100", "50"),
                         Row("-6", "Půl konec", "", "2")}, 1, 50,
       "#2         Půl konec                                                                            50"},
      {"negated", {Row("-1", "G", "", "1"), Row("-7", "Minus", "", "1"), Row("1", "A", "ks", "2", "100", "50"),
                   Row("-7", "Minus konec", "", "2")}, 1, -300,
       "#2         Minus konec                                                    -200                -100"},
      {"no prices", {Row("-1", "G", "", "1"), Row("1", "A", "ks", "2", "100", "50"), Row("-1", "Konec", "", "2")}, 0,
       100, "#2         Konec                                                               "},
  };
  for (const auto& c : cases) {
    ReportInput in;
    in.rows = c.rows;
    in.printMat = c.printMat;
    // A new state for each case, since the sums would otherwise carry over from the case before.
    ReportStateRecord st;
    auto lines = LinesOf(Items(in, st));
    EXPECT_NEAR(c.groupPrice, st.GroupEntry[1].priceTotal, 1e-9) << c.what;
    // Stops here if the report is too short, because the next check indexes the last line but one.
    ASSERT_GE(lines.size(), 2u) << c.what;
    // One more line follows the section end, so the end line is the last but one.
    EXPECT_EQ(c.endLine, lines[lines.size() - 2]) << c.what;
    // Counted after the mark: the first amount ends in column 76, the second in 96.
    const std::string& end = lines[lines.size() - 2];
    // The 2 skips the "#2" mark. With it gone, index 75 is column 76, where the first amount ends,
    // and index 76 must be the blank that parts it from the next column.
    if (end.size() >= 2 + 77 && end[2 + 75] != ' ') {
      EXPECT_EQ(' ', end[2 + 76]) << c.what;
    }
    // Anything beyond column 77 means a second amount was printed, and then the line must end
    // exactly in column 96.
    if (end.size() > 2 + 77) {
      EXPECT_EQ(2u + 96u, end.size()) << c.what;
    }
  }
}

// One run through the control rows that change how later rows are read: the VAT rate, the VAT
// sections, the price switch and the page break. The order of the rows matters, as each acts on
// what follows it.
TEST(ReportItems, WeightPricedItemsVatRowsAndThePriceColumn) {
  ReportInput in;
  in.hasCena1 = true;
  // The pipe puts 10 × 200 = 2000 kg into the group. The "kg" item after the 998 row then prints
  // 2.0 units at 30, which is 60, and its own pocet of 5 is not used. The -22 row with 2 switches
  // to cena1, so the first valve costs 70, and the one with 1 switches back, so the second costs
  // 100.
  in.rows = {Row("-1", "G", "", "1"),
             Row("1", "Trubka", "m", "10", "10", "0", "200"),
             Row("2", "Za kg", "", "", "", "", "", "998"),
             Row("3", "Nátěr", "kg", "5", "30", "0", "1"),
             Row("-18", "", "", "10"),
             Row("-16", "ignored", "", "1"),
             Row("-17", "ignored", "", "2"),
             Row("-22", "", "", "2"),
             Row("4", "Ventil", "ks", "1", "100", "0", "", "", "", "70"),
             Row("-22", "", "", "1"),
             Row("5", "Ventil", "ks", "1", "100", "0", "", "", "", "70"),
             Row("-20", "")};
  ReportStateRecord st;
  std::string text = Items(in, st);
  // The weight-priced item takes 2000 kg of the group as 2 units, adds no weight.
  EXPECT_NE(std::string::npos, text.find("       3 Nátěr                          kg        2.0        30.0         60 "));
  // Still the weight of the pipe alone: had the item priced by weight added its own, the total
  // would be more than 2000.
  EXPECT_DOUBLE_EQ(2000, st.GroupEntry[1].weightTotal);
  // The texts of the VAT rows are built by the report, and their nazev "ignored" is not printed.
  // The 10% comes from the -18 row; no row sets the 22%, so it is the value the state starts with.
  EXPECT_NE(std::string::npos, text.find("#2         DPH materiálu 10%:\n"));
  EXPECT_NE(std::string::npos, text.find("#2         DPH montázních prací 22%:\n"));
  EXPECT_NE(std::string::npos, text.find("       4 Ventil                         ks        1.0        70.0         70 "));
  EXPECT_NE(std::string::npos, text.find("       5 Ventil                         ks        1.0       100.0        100 "));
  // The closing -20 row becomes a form feed on a line of its own.
  EXPECT_EQ("\f\n", text.substr(text.size() - 2));
  // VAT sections do not take over the group.
  EXPECT_EQ(CString("G"), st.GroupEntry[1].name);
  // Pipe 10 × 10, weight-priced item 2 × 30, then the valve at each of its two prices.
  EXPECT_DOUBLE_EQ(100 + 60 + 70 + 100, st.GroupEntry[1].priceTotal);
  // With the same rows but no cena1 column, the -22 row with 2 has no second price to use, so 70.0
  // must not appear. A second state keeps the first run's sums out of it.
  in.hasCena1 = false;
  ReportStateRecord st2;
  EXPECT_EQ(std::string::npos, Items(in, st2).find("70.0"));
}

// Opens two groups more than there are entries, each with one item worth 10 and none of them
// closed.
TEST(ReportItems, GroupsPastTheLastEntryGoToItAndAreReported) {
  ReportInput in;
  for (int g = 1; g <= kMaxGroups + 2; ++g) {
    // The temporary string lives until the end of the whole statement, long enough for Row to take
    // its text.
    in.rows.push_back(Row("-1", "G", "", "1", "", "", "", std::to_string(g).c_str()));
    in.rows.push_back(Row("1", "A", "ks", "1", "10"));
  }
  ReportStateRecord st;
  std::vector<CString> messages;
  ReportItems(in, st, messages);
  // The count stops at the limit, which is also the highest index used, because entry 0 is kept
  // for items outside a group.
  EXPECT_EQ(kMaxGroups, st.GroupCount);
  EXPECT_EQ(kMaxGroups, st.GroupEntry[kMaxGroups].polozka);
  // The last entry keeps its own polozka but takes 10 from its own item and 10 from each of the
  // two surplus groups. Money is never lost from the total, it only lands in the wrong subtotal,
  // hence one message for each surplus group.
  EXPECT_DOUBLE_EQ(30, st.GroupEntry[kMaxGroups].priceTotal);
  ASSERT_EQ(2u, messages.size());
  EXPECT_NE(std::string::npos, std::string(messages[0].GetString()).find("Příliš mnoho mezisoučtů !"));
}

// A row with an impossible number is left out whole: not printed, not summed, and not allowed to
// open a group or set a rate. It is put between a good item and the group's end, so any trace of
// it would show in the expected 300.
TEST(ReportItems, RowsWithNumbersOutOfRangeAreReportedAndLeftOutOfTheSums) {
  // Thirty-six nines parse as a finite double but fit no integer type, so the check cannot rely on
  // infinity alone.
  const std::string big36(36, '9');
  // The overflow case has valid cells, 1e200 each, and only their product passes the largest
  // double, about 1.8e308. The range must therefore be checked on the results as well as on the
  // cells.
  struct Case {
    const char* what;
    ReportRow row;
  } cases[] = {
      {"VETA 1e300", Row("1e300", "Huge code", "ks", "1", "10")},
      {"VETA of 36 digits", Row(big36.c_str(), "Long code", "ks", "1", "10")},
      {"POCET x CENA overflows", Row("7", "Overflow", "ks", "1e200", "1e200")},
      {"CENA infinite", Row("7", "Infinite", "ks", "1", "inf")},
      {"POLOZKA 1e300", Row("7", "Bad item", "ks", "1", "10", "", "", "1e300")},
      {"VAT rate 1e300", Row("-18", "Rate", "", "1e300")},
      {"group code -1e300", Row("-1e300", "Group", "", "1")},
  };
  for (const auto& c : cases) {
    ReportInput in;
    in.rows = {Row("-1", "G", "", "1", "", "", "", "1"), Row("1", "A", "ks", "2", "100", "50"), c.row,
               Row("-1", "Konec", "", "2")};
    ReportStateRecord st;
    std::vector<CString> messages;
    std::string text = ReportItems(in, st, messages);
    // Exactly one message for each bad row. It must name the row by its nazev, so that the user
    // can find it.
    ASSERT_EQ(1u, messages.size()) << c.what;
    EXPECT_NE(std::string::npos, std::string(messages[0].GetString()).find(c.row.nazev.GetString()))
        << c.what;
    EXPECT_NE(std::string::npos, std::string(messages[0].GetString()).find("mimo rozsah")) << c.what;
    // The case with code -1e300 has pocet 1 like a group start and must not be counted as a second
    // group.
    EXPECT_EQ(1, st.GroupCount) << c.what;
    EXPECT_DOUBLE_EQ(300, st.GroupEntry[1].priceTotal) << c.what;
    EXPECT_EQ(std::string::npos, text.find(c.row.nazev.GetString())) << c.what;
    // Compared with a fresh record, so the test does not depend on what the starting rate is.
    EXPECT_EQ(ReportStateRecord().VatRate1, st.VatRate1) << c.what;
  }
  // A number the report cannot place shows as stars of the field's width.
  EXPECT_EQ(CString("*********"), FormatReportNumber(1e300, 5, 1).Left(9));
  // Infinity and NaN fill the same width as an ordinary number; otherwise the columns after them
  // would shift.
  EXPECT_EQ(FormatReportNumber(5, 8, 0).GetLength(), FormatReportNumber(HUGE_VAL, 8, 0).GetLength());
  EXPECT_EQ(FormatReportNumber(5, 8, 0).GetLength(), FormatReportNumber(-NAN, 8, 0).GetLength());
}

// Builds the groups by hand instead of from rows, so the summary is tested apart from the row
// reading.
TEST(CostSummary, LinesSecondaryCostsAndCompletionActivity) {
  ReportStateRecord st;
  st.GroupCount = 4;
  int codes[] = {0, -1, -1, -3, -6};
  double prices[] = {0, 1000, 500, 200, 9999};
  for (int i = 1; i <= 4; ++i) st.GroupEntry[i].code = codes[i], st.GroupEntry[i].priceTotal = prices[i];
  BudgetHeaderRecord h;
  h.GZS = "3.25";
  h.ProvozniVlivy = "2";
  // The three coefficients work as multiplier, scale of the base and second multiplier, as the K10
  // check below spells out.
  h.Koeficienty = "0.5,1.2,1.1";
  CostSummary c = ComputeCostSummary(st, h);
  EXPECT_DOUBLE_EQ(1500, c.line[1]);
  EXPECT_DOUBLE_EQ(200, c.line[3]);
  // 1500 + 200. The percentages below are taken from this sum: 3.25% is 55.25 and 2% is 34,
  // together 89.25, printed as 55, 34 and 89.
  EXPECT_DOUBLE_EQ(1700, c.S6);
  EXPECT_EQ(CString("        55"), FormatReportNumber(c.G, 8, 0));
  EXPECT_EQ(CString("        34"), FormatReportNumber(c.P, 8, 0));
  EXPECT_EQ(CString("        89"), FormatReportNumber(c.S9, 8, 0));
  // 0.5 × 1.1 × 2040 to the power 0.952842, about 783.
  EXPECT_NEAR(0.5 * 1.1 * std::pow(1.2 * 1700, 0.952842), c.K10, 1e-3);
  // S11 is added from the unrounded parts, not from the figures as printed.
  EXPECT_DOUBLE_EQ(c.S6 + c.S9 + c.K10, c.S11);
  EXPECT_DOUBLE_EQ(0, c.S12);
  // Coefficients left out of the text count as 1, while an empty text means no completion activity
  // at all.
  EXPECT_NEAR(0.5 * std::pow(1700, 0.952842), CompletionActivity("0.5", 1700), 1e-3);
  EXPECT_EQ(0, CompletionActivity("", 1700));
  // A negative base has no real power: no completion activity, not NaN.
  EXPECT_EQ(0, CompletionActivity("0.5,1.2,1.1", -100));
}

// ---------------------------------------------------------------- the whole file

ReportInput SampleBudget() {
  // The shared sample of the whole-file tests. The golden copy and the figures worked by hand both
  // depend on it, so a change to any cell here must be carried into both.
  ReportInput in;
  in.hasKd = true;
  in.hasCena1 = true;
  in.cu = "07/99";
  in.processor = "KELVO Vrelin";
  BudgetHeaderRecord& h = in.header;
  h.Akce1 = "Bytový dům Na Výsluní";
  h.Akce2 = "Praha 4";
  h.Projekt1 = "Vytápění";
  h.Investor = "Stavby s.r.o.";
  h.ZakCislo = "Z-17";
  h.ArchCislo = "A-42";
  h.Smlouva = "12/2004";
  h.Koeficienty = "0.5,1.2,1.1";
  h.GZS = "3.25";
  h.ProvozniVlivy = "2";
  h.RocniNarust1 = "1.05";
  h.RocniNarust2 = "1.04";
  h.Vypracoval = "Novák";
  h.Kontroloval = "Dvořák";
  h.Datum = "1.1.2005";
  // Sections -6 and -7 lie inside the -1 group, so their amounts count towards its total. The
  // first item has a second price of 2990 that must stay unused, since the -22 row with 2 comes
  // only later, in the -3 section.
  in.rows = {
      Row("-1", "Dodávka a montáž", "", "1", "", "", "", "1"),
      Row("1201", "Otopná tělesa", "", "", "", "", "", "733", "2"),
      Row("1202", "Deskové těleso 22/600/1000", "ks", "4", "3150", "420", "28.5", "", "", "2990"),
      Row("1203", "Ventil termostatický", "ks", "4", "480.5", "95", "0.4"),
      Row("0", ""),
      Row("-6", "Přesun montáže", "", "1"),
      Row("1204", "Demontáž těles", "ks", "2", "0", "300"),
      Row("-6", "Přesun montáže celkem", "", "2"),
      Row("-7", "Odpočet", "", "1"),
      Row("1205", "Vrácený ventil", "ks", "1", "480.5", "95", "0.4"),
      Row("-7", "Odpočet celkem", "", "2"),
      Row("-1", "Dodávka a montáž celkem", "", "2"),
      Row("-20", ""),
      Row("-3", "Zemní práce", "", "1", "", "", "", "3"),
      Row("-22", "", "", "2"),
      Row("1301", "Výkop rýhy", "m3", "12.5", "380", "150", "", "", "", "350"),
      Row("-22", "", "", "1"),
      Row("-3", "Zemní práce celkem", "", "2"),
      Row("-18", "", "", "5"),
      Row("-16", "", "", "1"),
      Row("-17", "", "", "2"),
  };
  return in;
}

TEST(ReportFile, SampleBudgetMatchesItsGoldenCopy) {
  std::string out = kelvo::testing::WorkDir() + "/rozpocet.out";
  std::vector<CString> messages;
  // Stops the test if nothing was written, as the comparisons below would then only report a
  // missing file.
  ASSERT_TRUE(WriteReportFile(out.c_str(), SampleBudget(), messages));
  EXPECT_TRUE(messages.empty());
  std::string bytes = ReadFileBytes(out);
  std::string golden = ReadFileBytes(ZAVO_GOLDEN "/sample.out");
  // Set the variable to a path to save the bytes of this run there. This comes before the
  // comparison, so a report that differs can be saved and inspected, and the comparison still runs
  // against the old golden copy.
  if (const char* keep = std::getenv("ZAVO_WRITE_GOLDEN")) std::ofstream(keep, std::ios::binary) << bytes;
  EXPECT_EQ(golden, bytes);
  // Every line ends in CR LF, the cover sheet is the last page.
  EXPECT_EQ(std::string::npos, bytes.find("\r\r"));
  // Stops at the first bad line instead of reporting every one of them.
  for (size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1)) ASSERT_EQ('\r', bytes[i - 1]);
  // The last form feed followed by the "#9" cover mark must come after the grand total.
  EXPECT_GT(bytes.rfind("\f\r\n\r\n#9"), bytes.rfind("S O U Č T Y   C E L K E M"));
}

// Beside the golden copy, the sample's figures worked by hand from its rows:
//   1202: 4 × (3150 + 420) = 14 280, weight 4 × 28.5 = 114
//   1203: 4 × (480.5 + 95) = 2 302 (575.5 each), weight 1.6 → 2
//   1204 (half assembly): 300 / 2 = 150 each, 2 × 150 = 300, the section's second total 300
//   1205 (deduction): −1 × 575.5 = −576 (rounded); section −480.5 → −481 and −95
//   group 1: 14 280 + 2 302 + 300 − 575.5 = 16 306.5 → 16 307; weight 114 + 1.6 − 0.4 = 115.2 → 115
//   1301 (second price after −22 with 2): 12.5 × (350 + 150) = 6 250
//   in all: 16 306.5 + 6 250 = 22 556.5 → 22 557
TEST(ReportFile, SampleBudgetFiguresWorkedByHand) {
  // Reads the figures back as words, so unlike the golden copy it does not depend on spacing and
  // shows whether the arithmetic itself is right.
  std::string out = kelvo::testing::WorkDir() + "/rozpocet.out";
  std::vector<CString> messages;
  ASSERT_TRUE(WriteReportFile(out.c_str(), SampleBudget(), messages));
  // A first word may occur on several lines, so each key holds a list of lines, and each line is a
  // list of words.
  std::map<std::string, std::vector<std::vector<std::string>>> lines;  // by first word after the mark
  std::istringstream in(ReadFileBytes(out));
  for (std::string line; std::getline(in, line);) {
    // Cuts the two characters of the mark, so a marked line is filed under its real first word.
    if (line.rfind("#", 0) == 0) line = line.substr(2);
    std::istringstream words(line);
    std::vector<std::string> w;
    // Splitting at white space also swallows the CR left at the line's end. It parts grouped
    // digits too, so 14 280 arrives as "14" and "280", and the expected lists below are written
    // that way.
    for (std::string x; words >> x;) w.push_back(x);
    if (!w.empty()) lines[w[0]].push_back(w);
  }
  // The last n words of a line, or all of them if there are fewer, so a short line fails the
  // comparison instead of reading before its start.
  auto tail = [](const std::vector<std::string>& w, size_t n) {
    return std::vector<std::string>(w.end() - std::min(n, w.size()), w.end());
  };
  using V = std::vector<std::string>;
  ASSERT_EQ(1u, lines["1202"].size());
  EXPECT_EQ((V{"ks", "4.0", "3", "570.0", "14", "280", "28.5", "114"}), tail(lines["1202"][0], 8));
  EXPECT_EQ((V{"ks", "4.0", "575.5", "2", "302", "0.4", "2"}), tail(lines["1203"][0], 7));
  EXPECT_EQ((V{"ks", "2.0", "150.0", "300", "0.0", "0"}), tail(lines["1204"][0], 6));
  // The weight of the deducted valve, -1 × 0.4, rounds to zero and must print as 0 without a minus
  // sign.
  EXPECT_EQ((V{"ks", "-1.0", "575.5", "-576", "0.4", "0"}), tail(lines["1205"][0], 6));
  const std::string text = ReadFileBytes(out);
  // Finds section lines by name, since their names hold several words. It takes the figures from
  // the rest of the first line with that name; a missing name gives an empty list and so a plain
  // mismatch.
  auto after = [&](const char* name, size_t n) {
    size_t at = text.find(name);
    if (at == std::string::npos) return V{};
    std::istringstream words(text.substr(at + std::strlen(name), text.find('\n', at) - at - std::strlen(name)));
    V w;
    for (std::string x; words >> x;) w.push_back(x);
    return tail(w, n);
  };
  EXPECT_EQ((V{"300"}), after("Přesun montáže celkem", 1));
  // Halves round away from zero: -480.5 gives -481, where rounding to even would give -480. The 16
  // 306.5 and 22 556.5 below go up for the same reason.
  EXPECT_EQ((V{"-481", "-95"}), after("Odpočet celkem", 2));
  EXPECT_EQ((V{"16", "307", "115"}), after("Dodávka a montáž celkem", 3));
  // Uses the second price: 350 + 150 = 500 each, and not 380 + 150 = 530.
  EXPECT_EQ((V{"12.5", "500.0", "6", "250", "0.0", "0"}), tail(lines["1301"][0], 6));
  EXPECT_EQ((V{"22", "557", "115"}), after("S O U Č T Y   C E L K E M", 3));
}

// The folder in the path is never created, so the write must fail, and the one message must tell
// the user which folder is gone.
TEST(ReportFile, FailedWriteKeepsTheEarlierReport) {
  std::string out = kelvo::testing::WorkDir() + "/missing/rozpocet.out";
  std::vector<CString> messages;
  EXPECT_FALSE(WriteReportFile(out.c_str(), SampleBudget(), messages));
  ASSERT_EQ(1u, messages.size());
  EXPECT_EQ("Soubor " + out + " nelze zapsat: složka " + kelvo::testing::WorkDir() + "/missing už neexistuje !",
            std::string(messages[0].GetString()));
  // Only the extension of the last path part changes; the dot in the folder name stays as it is.
  EXPECT_EQ(CString("/a/b.c/rozp.out"), ReportPathOf("/a/b.c/rozp.dbf"));
}

// A header value out of range does not stop the report: the file is still written, the figures it
// spoils are starred and one message says so.
TEST(ReportFile, HeaderNumbersOutOfRangeAreStarredAndSaid) {
  std::string out = kelvo::testing::WorkDir() + "/rozpocet.out";
  ReportInput in = SampleBudget();
  in.header.GZS = std::string(36, '9').c_str();
  std::vector<CString> messages;
  ASSERT_TRUE(WriteReportFile(out.c_str(), in, messages));
  ASSERT_EQ(1u, messages.size());
  EXPECT_NE(std::string::npos, std::string(messages[0].GetString()).find("mimo rozsah"));
  std::string bytes = ReadFileBytes(out);
  EXPECT_NE(std::string::npos, bytes.find("**********")) << "the figures the header made too big";
  // The lowest 32-bit integer is what converting a too large double commonly yields, so finding it
  // would mean a number was converted without a range check.
  EXPECT_EQ(std::string::npos, bytes.find("-2147483648"));
}

// The same bad value goes into the four numeric header cells at once, and each place that prints
// one must show four stars.
TEST(ReportFile, HeaderRatesNoNumberCanShowAreStarredOnTheCoverSheet) {
  // Each header number as a user could type it: too big for a double, the
  // double that is the lowest 64-bit integer, and not a number.
  const char* rates[] = {"1e999", "-9.2233720368547758e18", "nan"};
  for (const char* r : rates) {
    ReportInput in = SampleBudget();
    in.header.GZS = r;
    in.header.ProvozniVlivy = r;
    in.header.RocniNarust1 = r;
    in.header.RocniNarust2 = r;
    std::string out = kelvo::testing::WorkDir() + "/rozpocet.out";
    std::vector<CString> messages;
    ASSERT_TRUE(WriteReportFile(out.c_str(), in, messages)) << r;
    std::string bytes = ReadFileBytes(out);
    // Only the cover sheet is searched, from the last "#9" mark on.
    std::string cover = bytes.substr(bytes.rfind("#9"));
    // These are searched for as plain parts of the text, so the sample's header must not contain
    // words with "inf" or "nan" in them.
    for (const char* bad : {"inf", "nan", "9223372036854775808"}) EXPECT_EQ(std::string::npos, cover.find(bad)) << r;
    EXPECT_NE(std::string::npos, cover.find("GZS ****%")) << r;
    EXPECT_NE(std::string::npos, cover.find("Provozní vlivy ****%")) << r;
    EXPECT_NE(std::string::npos, cover.find("Přepočet indexem **** z 12")) << r;
    ASSERT_FALSE(messages.empty()) << r;
    // A bad header can give more than one message, so only the last is checked.
    EXPECT_NE(std::string::npos, std::string(messages.back().GetString()).find("mimo rozsah")) << r;
  }
}

// A link stands at the report's path plus ".tmp" and points to another file. Writing through that
// name would overwrite the other file, so its text must be unchanged while the report still comes
// out complete.
TEST(ReportFile, WritesNoFileALinkBesideItPointsTo) {
  std::string out = kelvo::testing::WorkDir() + "/rozpocet.out";
  std::string victim = kelvo::testing::WriteFixtureFile(kelvo::testing::WorkDir() + "/victim.txt", "keep me");
  // symlink fails if the name is already taken, so a leftover from another run stops the test
  // here.
  ASSERT_EQ(0, ::symlink(victim.c_str(), (out + ".tmp").c_str()));
  std::vector<CString> messages;
  ASSERT_TRUE(WriteReportFile(out.c_str(), SampleBudget(), messages));
  EXPECT_EQ("keep me", ReadFileBytes(victim));
  EXPECT_EQ(ReadFileBytes(ZAVO_GOLDEN "/sample.out"), ReadFileBytes(out));
}

// With material prices switched off, only the cost summary disappears from the cover sheet; the
// signatures and the line of totals must remain.
TEST(ReportFile, WithoutPricesTheCoverSheetHasNoCostSummary) {
  ReportInput in = SampleBudget();
  in.printMat = 0;
  std::string out = kelvo::testing::WorkDir() + "/bez.out";
  std::vector<CString> messages;
  ASSERT_TRUE(WriteReportFile(out.c_str(), in, messages));
  std::string bytes = ReadFileBytes(out);
  EXPECT_EQ(std::string::npos, bytes.find("ZÁKLADNÍ NÁKLADY"));
  EXPECT_NE(std::string::npos, bytes.find("Kontroloval  : Dvořák"));
  EXPECT_NE(std::string::npos, bytes.find("S O U Č T Y   C E L K E M"));
}

}  // namespace
