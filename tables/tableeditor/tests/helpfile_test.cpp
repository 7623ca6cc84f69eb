// The help file read from real files, and the copy of a picked record.
#include <fstream>
#include <string>

#include "platform/testing/environment.h"
#include "platform/testing/msgbox_script.h"
#include "tables/editcore/tests/support.h"
#include "tables/tableeditor/helpfile.h"

namespace {

using kelvo::testing::MessageBoxScript;

// Writes the text in binary, so the line ends in it reach the reader unchanged. The stream is a
// temporary, closed before the path is returned. Every call overwrites the same file, so a test
// must read one text before it writes the next.
std::string HelpFile(const std::string& text) {
  std::string path = kelvo::testing::WorkDir() + "/sorn_help.txt";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// The first number of a line is the column; the second tells the kind: -1 a hint, -2 a help table,
// 0 and up a menu line. One text mixes all three kinds, so a line that is skipped must not disturb
// those after it.
TEST(HelpFile, HintsHelpTablesAndMenuLinesComeFromTheirLines) {
  const std::string longWord(300, 'x');
  const std::string longMenu = "7 1 " + std::string(1000, 'm');
  // This line ends in CR LF and the others in LF alone; the expected hint carries no CR.
  std::string text = "3 -1 Kod materialu podle ceniku\r\n"
                     "2 -1 Cena bez DPH\n"
                     "3 -1\n"                      // two words: skipped
                     "\n"
                     "65 -1 beyond the columns\n"  // no slot: skipped
                     "0 -2 nula.dbf\n"
                     "64 -1 " + longWord + " end\n"
                     "4 -2 /data/kody.dbf and more\n"
                     "7 -2 ../mimo.dbf\n"
                     "8 -2 sub/../../mimo.dbf\n"
                     "9 -2 sub/kody.dbf\n"
                     "6 -2 nazvy.dbf\n"
                     "5 1 Ano\n"
                     "5 0 Nic\n"
                     "5 2 Ne\n"
                     "3 1 #ABC Hlinik\n" +
                     longMenu + "\n"
                     "1 -1 a b c d e f g h";  // last line without its end; words beyond 7 dropped
  sorn::HelpData help;
  // Left over from an earlier read: reading has to empty the slots the new file does not fill.
  help.hints[9] = "stale";
  sorn::ReadHelpFile(HelpFile(text).c_str(), help);
  // A hint is five word slots joined by blanks, and an unused slot still leaves its blank. Four
  // words therefore end in one blank, three in two and two in three, while five end in none.
  EXPECT_EQ(std::string("Kod materialu podle ceniku "), help.hints[3].GetString());
  EXPECT_EQ(std::string("Cena bez DPH  "), help.hints[2].GetString());
  // The word of 300 characters comes through whole, so no fixed word length cuts it.
  EXPECT_EQ(longWord + " end   ", help.hints[64].GetString());
  EXPECT_EQ(std::string("a b c d e"), help.hints[1].GetString());
  EXPECT_TRUE(help.hints[9].IsEmpty());
  // Names that would lead out of the help file's folder are kept aside, refused.
  EXPECT_TRUE(help.helpTables[4].IsEmpty());
  // The name is the third word alone; "and more" is dropped. An absolute path is refused like one
  // that climbs out.
  EXPECT_EQ(std::string("/data/kody.dbf"), help.refusedTables[4].GetString());
  EXPECT_EQ(std::string("../mimo.dbf"), help.refusedTables[7].GetString());
  EXPECT_EQ(std::string("sub/../../mimo.dbf"), help.refusedTables[8].GetString());
  EXPECT_TRUE(help.helpTables[7].IsEmpty() && help.helpTables[8].IsEmpty());
  // A subfolder is allowed, and the stored name is already joined to the help file's folder. The
  // test writes none of these tables, so a name is accepted without its file being there.
  EXPECT_EQ(kelvo::testing::WorkDir() + "/sub/kody.dbf", help.helpTables[9].GetString());
  EXPECT_TRUE(help.helpTables[0].IsEmpty());
  EXPECT_EQ(kelvo::testing::WorkDir() + "/nazvy.dbf", help.helpTables[6].GetString());
  // "5 0 Nic" counts among the five stored lines, although the menu of column 5 below does not
  // offer it.
  ASSERT_EQ(5u, help.menuLines.size());
  EXPECT_EQ(longMenu, help.menuLines[4].GetString());

  // An entry begins with the value to take: the line's number, or the word after # in its place,
  // so "3 1 #ABC Hlinik" offers ABC and not 1. Two blanks follow, then the text with the blanks of
  // its unused word slots. A column without menu lines gives an empty list.
  struct Case {
    int column;
    std::vector<std::string> entries;
  } cases[] = {{5, {"1  Ano    ", "2  Ne    "}}, {3, {"ABC  Hlinik   "}}, {6, {}}};
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const CString& e : sorn::MenuEntries(help, c.column)) got.push_back(e.GetString());
    EXPECT_EQ(c.entries, got) << "column " << c.column;
  }
}

// Neither case expects a message box. The old contents go even when there is no file to read, so
// the help of a table opened before cannot linger.
TEST(HelpFile, AMissingFileOrNoNameLeavesNoHelp) {
  sorn::HelpData help;
  help.hints[1] = "old";
  help.menuLines.push_back("1 1 x");
  sorn::ReadHelpFile((kelvo::testing::WorkDir() + "/chybi.txt").c_str(), help);
  EXPECT_TRUE(help.hints[1].IsEmpty());
  EXPECT_TRUE(help.menuLines.empty());
  sorn::ReadHelpFile("", help);
  EXPECT_TRUE(help.menuLines.empty());
}

TEST(HelpFile, MenuLinesBeyondTheSlotsStopTheReadingWithAMessage) {
  std::string text;
  for (int i = 1; i <= 260; ++i) text += "2 " + std::to_string(i) + " polozka\n";
  text += "2 -1 too late\n";
  MessageBoxScript boxes;
  boxes.Expect("Příliš mnoho řádků menu !", "SORN chyba !", MB_OK | MB_ICONERROR);
  sorn::HelpData help;
  sorn::ReadHelpFile(HelpFile(text).c_str(), help);
  EXPECT_EQ((size_t)sorn::kMaxMenuLines, help.menuLines.size());
  EXPECT_EQ(std::string("2 257 polozka"), help.menuLines.back().GetString());
  // The hint stands after the line that stopped the reading, so it is never reached; the menu
  // lines read before it are kept.
  EXPECT_TRUE(help.hints[2].IsEmpty());
  EXPECT_EQ(0u, boxes.Pending());
}

// A picked record: its columns' names and texts.
editcore::SourceLayout Picked(const std::vector<std::pair<const char*, const char*>>& columns) {
  editcore::SourceLayout picked;
  picked.fieldCount = (int)columns.size();
  // Columns count from 1: fields[0] stays unused and fieldCount leaves it out.
  picked.fields.resize(columns.size() + 1);
  for (size_t i = 0; i < columns.size(); ++i) {
    picked.fields[i + 1].name = columns[i].first;
    picked.fields[i + 1].value = columns[i].second;
  }
  return picked;
}

// Copy by name: the picker's columns reach the edited row by name, and the
// record number of VETA gains the series of the EQD_/IQD_/VQD_ tables.
TEST(CopyByName, TakesColumnsByNameAndNumbersVetaByTheTablesSeries) {
  // The number after EQD_ or IQD_ counts thousands: 12 * 1000 + 7 = 12007, and 3 * 1000 + 25 =
  // 3025 with the file name in either case. A name without a number adds nothing. 1500 stays as it
  // is, not 2 * 1000 + 1500 = 3500.
  struct Case {
    const char* file;
    const char* veta;
    const char* expected;
  } cases[] = {{"/x/EQD_12.dbf", "7", "12007"}, {"/x/iqd_3.DBF", "25", "3025"},  {"/x/cenik.dbf", "7", "7"},
               {"/x/VQD_2.dbf", "1500", "1500"}, {"/x/EQD_0.dbf", "7", "7"},     {"/x/EQD_x.dbf", "7", "7"}};
  for (const Case& c : cases) {
    dbftest::RawTable t;
    t.fields = {{"VETA", 'N', 6, 0}, {"KOD", 'C', 4, 0}, {"NAZEV", 'C', 10, 0}};
    t.records = {coretest::Record({"     1", "K1  ", "Stary     "})};
    coretest::ScriptedCore core;
    std::string path = coretest::WriteTable(kelvo::testing::WorkDir() + "/radky.dbf", t);
    ASSERT_TRUE(core.OpenTable(path.c_str()));
    // The picked names differ from the table's in case and order, so neither may matter to the
    // match.
    sorn::CopyByName(core, 1, Picked({{"nazev", "Kabel"}, {"Veta", c.veta}}), c.file);
    EXPECT_EQ(std::string(c.expected), core.CellText(1, 1).GetString()) << c.file;
    EXPECT_EQ(std::string("K1"), core.CellText(1, 2).TrimRight().GetString()) << "a column the picker lacks stays";
    EXPECT_EQ(std::string("Kabel"), core.CellText(1, 3).GetString());
    EXPECT_TRUE(core.State().changed);
    core.ReleaseTable();
  }
}

// A picked number that the edited column holds with its decimals is copied;
// one it holds only with fewer decimals, or not at all, or a text that is no
// number, keeps the whole record out, with the column named.
TEST(CopyByName, ANumberTheColumnCannotHoldKeepsTheRecordOut) {
  // Width 8 includes the sign, the point and both decimals. 12345.67 fills it exactly and -9999.9
  // does as -9999.90, while 123456.5 would need nine characters as 123456.50. -123456 is short
  // enough by itself but not with its decimals.
  struct Case {
    const char* cena;   // picked for CENA N 8.2
    const char* shown;  // the message; nullptr: copied
  } cases[] = {
      {"12345.67", nullptr},
      {"-9999.9", nullptr},
      {"123456.5", "Číslo 123456.5 se do sloupce CENA nevejde (šířka 8, 2 des. míst), záznam nebyl převzat !"},
      {"-123456", "Číslo -123456 se do sloupce CENA nevejde (šířka 8, 2 des. míst), záznam nebyl převzat !"},
      {"1234567890", "Číslo 1234567890 se do sloupce CENA nevejde (šířka 8, 2 des. míst), záznam nebyl převzat !"},
      {"kus", "Text 'kus' není číslo, do číselného sloupce CENA jej nelze zapsat, záznam nebyl převzat !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cena);
    dbftest::RawTable t;
    t.fields = {{"KOD", 'C', 4, 0}, {"CENA", 'N', 8, 2}};
    t.records = {coretest::Record({"K1  ", "    1.00"})};
    coretest::ScriptedCore core;
    std::string path = coretest::WriteTable(kelvo::testing::WorkDir() + "/ceny.dbf", t);
    ASSERT_TRUE(core.OpenTable(path.c_str()));
    // KOD comes before the number and would fit, so a copy that wrote column by column would
    // already have changed it when CENA is refused. The checks below expect K1 and an unchanged
    // table.
    const editcore::SourceLayout picked = Picked({{"KOD", "N2"}, {"cena", c.cena}});
    MessageBoxScript boxes;
    if (c.shown) boxes.Expect({.text = c.shown, .caption = "SORN chyba !", .flags = MB_OK | MB_ICONEXCLAMATION});
    EXPECT_EQ(c.shown == nullptr, sorn::CopyByName(core, 1, picked, "/x/cenik.dbf"));
    core.PlaceCellEditor();  // as the program does after a pick
    EXPECT_EQ(0u, boxes.Pending());
    EXPECT_EQ(std::string(c.shown ? "K1" : "N2"), core.CellText(1, 1).TrimRight().GetString());
    EXPECT_EQ(c.shown == nullptr, core.State().changed);
    if (!c.shown) {
      ASSERT_TRUE(core.Save());
      // The saved file is compared with the picked text itself, so a copied case must be written
      // as the table reads back: -9999.9, without the zero that fills the second decimal.
      EXPECT_NE(std::string::npos, coretest::ReadBack(path).find(std::string("R\tN2\t") + c.cena + "\n"))
          << coretest::ReadBack(path);
    }
    core.ReleaseTable();
  }
}

}  // namespace
