// Blocks, the clipboard file, column arithmetic, sorting and finding.
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "tables/editcore/tests/support.h"

extern char** environ;

namespace coretest {
namespace {

namespace fs = std::filesystem;

// The clipboard file's path, asked of the core each time, so the tests read and write the very
// file the editor uses.
std::string Clip() { return editcore::ClipboardPath().GetString(); }

// The fixture of these tests, which run in both editors' builds; Budget() picks the expectation
// where the two differ. The core's dialogs are scripted: a test pushes an answer (accepted or not,
// 1-based column, text) to core.values before the command that asks, and core.valueModes records
// the modes asked for.
class CORE_SUITE(Blocks) : public ::testing::Test {
 protected:
  // Each table gets a file of its own. When the table open before was changed, the core asks
  // whether to save it, and the script answers No; without that expectation the question would
  // come unannounced.
  void Open(const dbftest::RawTable& t) {
    std::string path = WriteTable(kelvo::testing::WorkDir() + "/t" + std::to_string(++tables) + ".dbf", t);
    MessageBoxScript boxes;
    if (core.State().changed) boxes.Expect({.text = editcore::ThisProgram().saveQuestion, .answer = IDNO});
    ASSERT_TRUE(core.OpenTable(path.c_str()));
  }
  // KOD C 4, CENA N 8.2 with the given rows
  void OpenKodCena(const std::vector<std::pair<std::string, std::string>>& rows) {
    dbftest::RawTable t;
    t.fields = {{"KOD", 'C', 4, 0}, {"CENA", 'N', 8, 2}};
    for (auto& r : rows) {
      char c[16];
      // Numbers are right-aligned in their eight characters as the file stores them; the text
      // below is padded or cut to four.
      snprintf(c, sizeof c, "%8s", r.second.c_str());
      t.records.push_back(Record({(r.first + "    ").substr(0, 4), c}));
    }
    Open(t);
  }
  // Rows are 1-based and both ends belong to the block. The bounds are set directly and then the
  // block is switched on, so it must be off before: ToggleBlock would otherwise hide it.
  void Mark(int from, int to) {
    core.State().blockStart = from;
    core.State().blockEnd = to;
    core.ToggleBlock();
  }
  // The column's texts from the first row to the last, trimmed, so the expected values need no
  // padding.
  std::vector<std::string> Column(int c) {
    std::vector<std::string> out;
    for (int r = 1; r <= core.RowCount(); ++r) out.push_back(core.CellText(r, c).Trim().GetString());
    return out;
  }
  // The table library's slot is global (dbf_a), so the table is released before the next test
  // opens its own.
  ~CORE_SUITE(Blocks)() override { core.ReleaseTable(); }
  ScriptedCore core;
  int tables = 0;
};

TEST_F(CORE_SUITE(Blocks), CopyWritesTheClipboardFile) {
  OpenKodCena({{"X", "1"}, {"Y", "2"}, {"A1", "12.50"}, {"B7", "3.00"}});
  Mark(3, 4);
  EXPECT_TRUE(core.CanCopy());
  core.Copy();
  EXPECT_EQ(kelvo::testing::UserFolder() + "sornclip.tmp", Clip());
  // The first line gives rows and columns, then each column has its name, type, width, decimals
  // and offset: KOD is 4 wide at offset 0, so CENA starts at 4. A record line has one blank before
  // the field at offset 0.
  EXPECT_EQ("2 2\r\nKOD C 4 0 0\r\nCENA N 8 2 4\r\n A1     12.50\r\n B7      3.00\r\n", ReadFile(Clip()));
  EXPECT_TRUE(core.State().blockMode);
  EXPECT_TRUE(core.CanPaste());
}

TEST_F(CORE_SUITE(Blocks), PasteMatchesColumnsByName) {
  // Written by hand, so that this test depends on the file's format and not on Copy.
  std::ofstream(Clip(), std::ios::binary) << "2 2\r\nKOD C 4 0 0\r\nCENA N 8 2 4\r\n A1     12.50\r\n B7      3.00\r\n";
  dbftest::RawTable t;
  t.fields = {{"CENA", 'N', 8, 2}, {"NAZEV", 'C', 10, 0}, {"kod", 'C', 6, 0}};
  t.records = {Record({"    1.00", "first     ", "F     "}), Record({"    2.00", "second    ", "S     "})};
  Open(t);
  // The cursor goes to row 2, and the block is expected before that row, between "first" and
  // "second".
  core.NextRow();
  core.Paste();
  ASSERT_EQ(4, core.RowCount());
  EXPECT_EQ(4, dbf_a.record_count);
  // The columns stand in another order than in the block and "kod" differs in case, yet each value
  // finds its column. NAZEV has no counterpart in the block and stays empty in the pasted rows.
  EXPECT_EQ((std::vector<std::string>{"1.00", "12.50", "3.00", "2.00"}), Column(1));
  EXPECT_EQ((std::vector<std::string>{"first", "", "", "second"}), Column(2));
  EXPECT_EQ((std::vector<std::string>{"F", "A1", "B7", "S"}), Column(3));
  // The cursor keeps its row number and so stands on the first pasted row.
  EXPECT_EQ(2, core.State().row);
  EXPECT_TRUE(core.State().changed);
}

TEST_F(CORE_SUITE(Blocks), ADamagedClipboardFileIsRefusedAndChangesNothing) {
  // The limit differs between the programs, so the case with one column too many is built from the
  // limit of the one under test.
  int max = editcore::ThisProgram().maxFields;
  std::string longName(300, 'N');
  struct Case {
    std::string text;
    const char* shown;
  } cases[] = {
      {"", "je poškozen"},
      {"x y\r\n", "je poškozen"},
      {"1\r\n", "je poškozen"},
      {"1 1\r\n", "je poškozen"},                            // the column line is missing
      {"1 1\r\nKOD C 4 0\r\n A1 \r\n", "je poškozen"},       // four items
      {"1 1\r\nKOD C 0 0 0\r\n A1 \r\n", "je poškozen"},     // width 0
      {"1 1\r\nKOD C 129 0 0\r\n A1 \r\n", "je poškozen"},   // wider than a field can be
      {"1 1\r\nKOD C 4 0 -1\r\n A1 \r\n", "je poškozen"},    // offset before the record
      {"1 1\r\nKOD C 100 0 4000\r\n A1 \r\n", "je poškozen"},  // past the longest record
      {"1 1\r\n" + longName + " C 4 0 0\r\n A1 \r\n", "je poškozen"},
      {"-1 1\r\nKOD C 4 0 0\r\n", "je poškozen"},
      {"1 " + std::to_string(max + 1) + "\r\n", "Příliš mnoho sloupců bloku !"},
  };
  // Each case starts from a fresh table with one row. An unchanged row count and a clear changed
  // flag show that the refusal came before anything was written.
  for (const Case& c : cases) {
    OpenKodCena({{"Q", "1"}});
    std::ofstream(Clip(), std::ios::binary) << c.text;
    MessageBoxScript boxes;
    boxes.Expect({.textContains = c.shown, .caption = ErrorCaption(), .flags = MB_OK | MB_ICONEXCLAMATION});
    core.Paste();
    EXPECT_EQ(1, core.RowCount()) << c.text;
    EXPECT_FALSE(core.State().changed) << c.text;
  }
}

// A block whose price column is a wide text, pasted into CENA N 8.2: a
// price the column holds with its two decimals is pasted, any other refuses
// the whole block, with the column's width in the message.
TEST_F(CORE_SUITE(Blocks), APastedNumberTheColumnCannotHoldRefusesTheBlock) {
  // CENA has eight characters with two decimals. 12345.5 becomes 12345.50 and fills them exactly,
  // as -9999.99 does; 123456.5 would become 123456.50, which is nine.
  struct Case {
    const char* price;  // in the block's CENA C 12
    const char* shown;  // the message's text; nullptr: pasted, and saved as `back` reads
    const char* back = nullptr;
  } cases[] = {
      {"     12345.5", nullptr, "12345.5"},
      {"    -9999.99", nullptr, "-9999.99"},
      {"    123456.5", "Číslo 123456.5 se do sloupce CENA nevejde (šířka 8, 2 des. míst), nic nebylo vloženo !"},
      {"  -1234567.0", "Číslo -1234567.0 se do sloupce CENA nevejde (šířka 8, 2 des. míst), nic nebylo vloženo !"},
      {" 12345678901", "Číslo 12345678901 se do sloupce CENA nevejde (šířka 8, 2 des. míst), nic nebylo vloženo !"},
      {"       ab.c ", "Text 'ab.c' není číslo, do číselného sloupce CENA jej nelze zapsat, nic nebylo vloženo !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    OpenKodCena({{"Q", "1"}});
    // The text before the price is one character short of CENA's offset, so the blank that begins
    // each price completes KOD's four characters. A new price therefore has to start with a blank
    // and be 12 characters long.
    std::ofstream(Clip(), std::ios::binary) << "2 2\r\nKOD C 4 0 0\r\nCENA C 12 0 4\r\n A1 " << c.price
                                            << "\r\n B2         1.00\r\n";
    MessageBoxScript boxes;
    if (c.shown) boxes.Expect({.text = c.shown, .caption = ErrorCaption(), .flags = MB_OK | MB_ICONEXCLAMATION});
    core.Paste();
    if (c.shown) {
      // The second record's 1.00 would fit, so its absence shows that the block is refused as a
      // whole and not row by row.
      EXPECT_EQ((std::vector<std::string>{"1"}), Column(2)) << "nothing pasted";
      EXPECT_FALSE(core.State().changed);
      continue;
    }
    ASSERT_EQ(3, core.RowCount());
    const std::string path = core.State().tablePath.GetString();
    ASSERT_TRUE(core.Save());
    const std::string back = ReadBack(path);
    // Read from the saved file, not from the grid. The pasted rows stand before Q because the
    // cursor was on the first row.
    EXPECT_NE(std::string::npos, back.find(std::string("R\tA1\t") + c.back + "\nR\tB2\t1.0\nR\tQ\t1.0\n")) << back;
  }
}

TEST_F(CORE_SUITE(Blocks), LongAndShortRecordLinesArePastedWithinTheirColumns) {
  // The characters beyond CENA's end must be ignored, while the short line " B" ends before CENA
  // begins and has to give an empty cell.
  std::string longLine = " A1     12.50" + std::string(10000, 'x');
  std::ofstream(Clip(), std::ios::binary) << "3 2\r\nKOD C 4 0 0\r\nCENA N 8 2 4\r\n" << longLine << "\r\n B\r\n";
  OpenKodCena({{"Q", "1"}});
  core.Paste();  // two lines of the three announced are there
  EXPECT_EQ((std::vector<std::string>{"A1", "B", "Q"}), Column(1));
  EXPECT_EQ((std::vector<std::string>{"12.50", "", "1"}), Column(2));
}

TEST_F(CORE_SUITE(Blocks), CutKeepsOneRowAndNeedsTheClipboardFile) {
  OpenKodCena({{"A", "1"}, {"B", "2"}, {"C", "3"}});
  Mark(1, 3);
  core.Cut();
  // The block covers the whole table and one of its rows stays: the last in the budget editor, the
  // first in the table editor.
  EXPECT_EQ((std::vector<std::string>{Budget() ? "C" : "A"}), Column(1));
  EXPECT_FALSE(core.State().blockMode);
  // The row is in the clipboard file whether or not Cut kept it. Its value was stored as 2 and is
  // written with the column's two decimals.
  EXPECT_NE(std::string::npos, ReadFile(Clip()).find(" B       2.00"));

  // the clipboard file cannot be written: no row goes
  OpenKodCena({{"A", "1"}, {"B", "2"}, {"C", "3"}});
  fs::remove(Clip());
  // A directory in the file's place makes writing it fail. Cut has to write the block before it
  // removes rows, or the rows would be lost here.
  fs::create_directory(Clip());
  Mark(2, 3);
  {
    MessageBoxScript boxes;
    boxes.Expect({.textContains = "nelze zapsat: ", .caption = ErrorCaption(), .flags = MB_OK | MB_ICONEXCLAMATION});
    core.Cut();
  }
  EXPECT_EQ(3, core.RowCount());
  // Removes the directory again, so that later tests can write the file.
  fs::remove(Clip());
}

TEST_F(CORE_SUITE(Blocks), MarkingGrowsAndShrinksTheBlockAtItsEnd) {
  OpenKodCena({{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}});
  // The cursor row becomes the block's fixed start; the extending calls below move only its end.
  core.State().row = 2;
  core.ExtendBlock();
  EXPECT_TRUE(core.State().blockMode);
  EXPECT_FALSE(core.grid.EditorVisible());
  core.ExtendBlock();
  core.ExtendBlock();
  core.ExtendBlock();  // the last row ends it
  EXPECT_EQ(2, core.State().blockStart);
  EXPECT_EQ(4, core.State().blockEnd);
  // RowMarked counts grid rows from 0, so 3 is table row 4, the block's end at this point.
  EXPECT_TRUE(core.grid.RowMarked(3));
  core.ShrinkBlock();
  EXPECT_EQ(3, core.State().blockEnd);
  EXPECT_FALSE(core.grid.RowMarked(3));
  // Neither growing nor shrinking the block moves the cursor from its start.
  EXPECT_EQ(2, core.State().row);
  core.NextRow();  // any movement ends the block
  EXPECT_FALSE(core.State().blockMode);
  EXPECT_FALSE(core.grid.RowMarked(1));
  EXPECT_TRUE(core.grid.EditorVisible());
  core.ToggleBlock();  // and Alt+B shows it again
  EXPECT_TRUE(core.grid.RowMarked(1) && core.grid.RowMarked(2) && !core.grid.RowMarked(3));
}

TEST_F(CORE_SUITE(Blocks), PageMarkingMovesTheBlockEndByAPage) {
  OpenKodCena({{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}, {"E", "5"}, {"F", "6"}});
  // With two rows to a page the end goes from 2 to 4 to 6 and stops there; shrinking by a page
  // brings it back to 4.
  core.grid.SetRowsPerPage(2);
  core.NextRow();
  core.ExtendBlockPage();  // rows 2 .. 4
  EXPECT_EQ(2, core.State().blockStart);
  EXPECT_EQ(4, core.State().blockEnd);
  core.ExtendBlockPage();
  core.ExtendBlockPage();  // not past the last row
  EXPECT_EQ(6, core.State().blockEnd);
  EXPECT_TRUE(core.grid.RowMarked(5));
  core.ShrinkBlockPage();
  EXPECT_EQ(4, core.State().blockEnd);
  EXPECT_FALSE(core.grid.RowMarked(4) || core.grid.RowMarked(5));
  EXPECT_TRUE(core.grid.RowMarked(3));
  core.values.push_back({true, 1, "Q"});
  core.ColumnArithmetic(EditorCore::Arith::Constant);
  // A column command must use the shrunk block: rows 2 to 4 change, while rows 5 and 6, marked
  // earlier, keep their values.
  EXPECT_EQ((std::vector<std::string>{"A", "Q", "Q", "Q", "E", "F"}), Column(1));
}

TEST_F(CORE_SUITE(Blocks), BlockCommandsNeedABlock) {
  OpenKodCena({{"A", "1"}});
  MessageBoxScript boxes;
  boxes.Expect("Musí být proveden výběr řádků !", ErrorCaption(), MB_OK | MB_ICONEXCLAMATION);
  boxes.Expect("Musí být proveden výběr řádků !", ErrorCaption(), MB_OK | MB_ICONEXCLAMATION);
  core.ColumnArithmetic(EditorCore::Arith::Plus);
  core.Sort(true);
  // The refusal has to come before the value dialog, so no mode was recorded.
  EXPECT_TRUE(core.valueModes.empty());
}

TEST_F(CORE_SUITE(Blocks), ColumnArithmeticOverTheBlock) {
  struct Case {
    EditorCore::Arith op;
    const char* value;
    std::vector<std::string> after;
  } cases[] = {
      {EditorCore::Arith::Plus, "1.5", {"1.0", "3.5", "4.5", "4.0"}},
      {EditorCore::Arith::Less, "1", {"1.0", "1.0", "2.0", "4.0"}},
      {EditorCore::Arith::Multiply, "-2", {"1.0", "-4.0", "-6.0", "4.0"}},
      {EditorCore::Arith::Divide, "4", {"1.0", "0.5", "0.8", "4.0"}},
      {EditorCore::Arith::Constant, "7.26", {"1.0", "7.3", "7.3", "4.0"}},
      {EditorCore::Arith::Constant, " 7,26 ", {"1.0", "7.3", "7.3", "4.0"}},  // a decimal comma
      {EditorCore::Arith::Numbering, "10", {"1.0", "10.0", "11.0", "4.0"}},
  };
  // Only rows 2 and 3 are in the block, so the first and last values must stay. Results are
  // rounded to the column's one decimal: 3 / 4 = 0.75 is stored as 0.8 and 7.26 as 7.3. Numbering
  // gives the first block row the value itself and each next row one more.
  for (const Case& c : cases) {
    dbftest::RawTable t;
    t.fields = {{"A", 'N', 6, 1}};
    t.records = {Record({"   1.0"}), Record({"   2.0"}), Record({"   3.0"}), Record({"   4.0"})};
    Open(t);
    Mark(2, 3);
    core.values.push_back({true, 1, c.value});
    core.ColumnArithmetic(c.op);
    EXPECT_EQ(c.after, Column(1)) << c.value;
    // The changed cell still fills its six characters, so the new number was padded like the old
    // one.
    EXPECT_EQ(std::string("   3.5").size(), core.CellText(2, 1).GetLength());
    // The budget editor ends the block after column arithmetic; the table editor keeps it.
    EXPECT_EQ(!Budget(), core.State().blockMode) << c.value;
  }
}

TEST_F(CORE_SUITE(Blocks), ArithmeticRefusesZeroDivisorsAndResultsTooWide) {
  dbftest::RawTable t;
  t.fields = {{"A", 'N', 6, 1}};
  t.records = {Record({"   1.0"}), Record({" 500.0"})};
  Open(t);
  Mark(1, 2);
  // An empty value counts as zero and gets the division message. "12a" starts with digits but is
  // refused as no number, so a partial reading is not accepted.
  for (const char* zero : {"0", "", "abc", "12a"}) {
    core.values.push_back({true, 1, zero});
    MessageBoxScript boxes;
    // A value that is no number at all is refused as such, not read as zero.
    const bool cislo = std::string(zero).find_first_of("abc") == std::string::npos;
    boxes.Expect({.textContains = cislo ? "nulou nelze dělit" : "není číslo", .caption = ErrorCaption()});
    core.ColumnArithmetic(EditorCore::Arith::Divide);
    EXPECT_EQ((std::vector<std::string>{"1.0", "500.0"}), Column(1)) << zero;
    // The budget editor ends the block even after a refusal, so it is marked again. In the table
    // editor it is still on, and marking would switch it off.
    if (Budget()) Mark(1, 2);
  }
  core.values.push_back({true, 1, "1000"});
  MessageBoxScript boxes;
  // 1.0 times 1000 gives 1000.0, which just fits six characters; 500.0 would become 500000.0,
  // which needs eight. That row keeps its old value and the message counts it, while the first row
  // is changed.
  boxes.Expect({.textContains = "v 1 řádcích", .caption = ErrorCaption()});
  core.ColumnArithmetic(EditorCore::Arith::Multiply);
  EXPECT_EQ((std::vector<std::string>{"1000.0", "500.0"}), Column(1));
}

TEST_F(CORE_SUITE(Blocks), SortIsStableAndByTheColumnsType) {
  struct Case {
    char type;
    bool ascending;
    std::vector<std::string> in, out;
  } cases[] = {
      {'C', true, {"b", "A", "a", "B"}, {"A", "a", "b", "B"}},
      {'C', false, {"b", "A", "a", "B"}, {"b", "B", "A", "a"}},
      {'N', true, {"10", "9", "-1", "9.5"}, {"-1", "9", "9.5", "10"}},
      {'N', false, {"10", "9", "-1", "9.5"}, {"10", "9.5", "9", "-1"}},
      {'D', true, {"20240102", "20231231", "20240101", "19991231"}, {"19991231", "20231231", "20240101", "20240102"}},
  };
  for (const Case& c : cases) {
    dbftest::RawTable t;
    t.fields = {{"K", c.type, 8, c.type == 'N' ? 1 : 0}, {"ID", 'C', 2, 0}};
    for (size_t i = 0; i < c.in.size(); ++i) {
      char k[16];
      if (c.type == 'N')
        snprintf(k, sizeof k, "%8s", c.in[i].c_str());
      else
        snprintf(k, sizeof k, "%-8s", c.in[i].c_str());
      // The ID is the record's position on input, and only the record with ID 1 is marked deleted,
      // so it can be recognised after the sort.
      t.records.push_back(Record({k, std::to_string(i) + " "}, i == 1));
    }
    Open(t);
    Mark(1, 4);
    core.values.push_back({true, 1, ""});
    core.Sort(c.ascending);
    std::vector<std::string> keys = Column(1);
    // Compared as numbers, because the stored text may show decimals that the expected one lacks.
    if (c.type == 'N')
      for (auto& k : keys) k = std::to_string(atof(k.c_str()));
    std::vector<std::string> want = c.out;
    if (c.type == 'N')
      for (auto& k : want) k = std::to_string(atof(k.c_str()));
    EXPECT_EQ(want, keys) << c.type << c.ascending;
    EXPECT_FALSE(core.State().blockMode);
    // The sort asks only for a column, which is mode 1 of the value dialog.
    EXPECT_EQ(1, core.valueModes.back());
    // the deleted mark travels with its record (the second one in)
    for (int r = 1; r <= 4; ++r)
      EXPECT_EQ(core.CellText(r, 2).Trim() == "1", core.RowDeleted(r)) << c.type << " row " << r;
  }
}

// Enough rows of few keys that a sort which is not stable does reorder
// equal ones (four rows are below the size where a plain sort changes method).
TEST_F(CORE_SUITE(Blocks), SortKeepsTheOrderOfManyEqualKeys) {
  const int rows = 60;
  dbftest::RawTable t;
  t.fields = {{"K", 'C', 8, 0}, {"ID", 'C', 2, 0}};
  const char* keys[] = {"m", "C", "x", "c", "M", "X"};
  for (int i = 0; i < rows; ++i) {
    char k[16], id[8];
    // The six spellings are three keys when case is ignored; the shift after every five rows
    // breaks up their regular sequence.
    snprintf(k, sizeof k, "%-8s", keys[(i * 7 + i / 5) % 6]);
    // Two characters hold the ID, so the row count has to stay below 100.
    snprintf(id, sizeof id, "%2d", i);
    t.records.push_back(Record({k, id}, false));
  }
  Open(t);
  for (bool ascending : {true, false}) {
    Mark(1, rows);  // a sort ends the block
    core.values.push_back({true, 1, ""});
    core.Sort(ascending);
    int previousId = -1;
    std::string previousKey;
    for (int r = 1; r <= rows; ++r) {
      std::string key = core.CellText(r, 1).Trim().MakeLower().GetString();
      const int id = std::atoi(core.CellText(r, 2).GetString());
      // Within one key the IDs must rise, in the descending sort as well; a sort that reversed
      // equal keys would fail here.
      if (key == previousKey) {
        EXPECT_LT(previousId, id) << "row " << r << " key " << key << (ascending ? " ascending" : " descending");
      } else if (!previousKey.empty()) {
        // Where the key changes, the step must go in the sort's direction. The first row has no
        // predecessor and is skipped.
        EXPECT_EQ(ascending, previousKey < key) << "row " << r;
      }
      previousKey = key;
      previousId = id;
    }
    // The second sort starts from the first one's order, which is by id within each key again.
  }
}

TEST_F(CORE_SUITE(Blocks), FindTextFromTheCellAfterTheCursor) {
  OpenKodCena({{"aaa", "1"}, {"xABC", "2"}, {"abc", "3"}});
  core.FindText();
  EXPECT_EQ(1, core.findDialogs);
  const UINT question = MB_YESNO | MB_ICONQUESTION;
  if (Budget()) {
    // The budget editor respects case and passes over xABC. The table editor ignores case and
    // looks inside the text, so it stops there, on row 2.
    EXPECT_TRUE(core.FindNext("abc"));  // with case: only row 3
    EXPECT_EQ(3, core.State().row);
    MessageBoxScript boxes;
    boxes.Expect(editcore::kFindFromTop, QuestionCaption(), question, IDYES);
    EXPECT_TRUE(core.FindNext("abc"));  // from the top: row 3 again
    EXPECT_EQ(3, core.State().row);
    boxes.Expect(editcore::kFindFromTop, QuestionCaption(), question, IDYES);
    // Only the question about starting from the top is expected: the budget editor shows no
    // message when the text is not found.
    EXPECT_FALSE(core.FindNext("zzz"));  // silent
  } else {
    EXPECT_TRUE(core.FindNext("abc"));
    EXPECT_EQ(2, core.State().row);
    EXPECT_EQ(1, core.State().col);
    EXPECT_TRUE(core.FindNext("abc"));
    EXPECT_EQ(3, core.State().row);
    MessageBoxScript boxes;
    // the end of the table: No stays, Yes goes on from the first row
    boxes.Expect(editcore::kFindFromTop, QuestionCaption(), question, IDNO);
    EXPECT_FALSE(core.FindNext("abc"));
    EXPECT_EQ(3, core.State().row);
    boxes.Expect(editcore::kFindFromTop, QuestionCaption(), question, IDYES);
    EXPECT_TRUE(core.FindNext("abc"));
    EXPECT_EQ(2, core.State().row);
    boxes.Expect(editcore::kFindFromTop, QuestionCaption(), question, IDYES);
    boxes.Expect("Hodnota nenalezena !", ErrorCaption(), MB_OK | MB_ICONEXCLAMATION);
    EXPECT_FALSE(core.FindNext("zzz"));
    // An unsuccessful search leaves the cursor where it was.
    EXPECT_EQ(2, core.State().row);
  }
}

TEST_F(CORE_SUITE(Blocks), FindInColumnMinimumMaximumAndSum) {
  OpenKodCena({{"a", "5"}, {"b", "12.70"}, {"c", "-3"}, {"d", "-3"}});
  core.values.push_back({true, 2, "12"});
  // 12 has to find 12.70, since only the whole parts are compared.
  core.FindInColumn();  // whole numbers are compared
  EXPECT_EQ(2, core.State().row);
  EXPECT_EQ(2, core.valueModes.back());

  struct Case {
    bool maximum;
    const char* value;
    // The row expected, or 0 when none qualifies and the cursor stays on row 1. A given value is a
    // bound the result has to pass: nothing exceeds 100, and -3 is not below -3. Rows 3 and 4 both
    // hold the minimum, and the first one wins.
    int row;
  } cases[] = {{false, "", 3}, {true, "", 2}, {true, "100", 0}, {false, "-3", 0}};
  for (const Case& c : cases) {
    core.State().row = 1;
    core.values.push_back({true, 2, c.value});
    c.maximum ? core.FindMaximum() : core.FindMinimum();
    EXPECT_EQ(c.row ? c.row : 1, core.State().row) << c.maximum << c.value;
  }
  // an all-negative column still has a maximum
  OpenKodCena({{"a", "-5"}, {"b", "-2"}, {"c", "-9"}});
  core.values.push_back({true, 2, ""});
  core.FindMaximum();
  EXPECT_EQ(2, core.State().row);

  core.values.push_back({true, 2, ""});
  core.ColumnSum();
  // The sum takes in every row, -5 - 2 - 9 = -16, although the cursor stands on row 2 after the
  // search.
  EXPECT_EQ(std::string("Součet: -16.00"), core.grid.Message().GetString());
  // This answer is a cancel; the message line is then expected to show a sum of zero instead of
  // the previous one.
  core.values.push_back({false, 2, ""});
  core.ColumnSum();
  EXPECT_EQ(std::string("Součet: 0.00"), core.grid.Message().GetString());
}

TEST_F(CORE_SUITE(Blocks), TransliteratesAColumn) {
  dbftest::RawTable t;
  t.fields = {{"N", 'C', 20, 0}};
  t.records = {Record({"Řeřicha Žluťoučký   "})};
  Open(t);
  core.values.push_back({true, 1, ""});
  core.TransliterateColumn();
  // Accented letters become their base letters, and upper and lower case is kept.
  EXPECT_EQ((std::vector<std::string>{"Rericha Zlutoucky"}), Column(1));
}

// The other editor pastes the clipboard file into a table of its own and
// prints what it got.
KELVO_CHILD_MAIN(PasteFromClipboard) {
  // The directory comes from the test that starts this process. Exit codes 2 and 3 tell a table
  // that did not open from a block that was not pasted.
  std::string dir = argv[1];
  dbftest::RawTable t;
  // The columns differ from the block's in order, in the case of a name and in the width of CENA,
  // so the paste has to match them by name.
  t.fields = {{"CENA", 'N', 10, 3}, {"kod", 'C', 4, 0}};
  std::string path = WriteTable(dir + "/other.dbf", t);
  ScriptedCore core;
  if (!core.OpenTable(path.c_str())) return 2;
  if (!core.PasteClipboardFile(true)) return 3;
  for (int r = 1; r <= core.RowCount(); ++r)
    std::printf("%s|%s|%s\n", editcore::ThisProgram().name, core.CellText(r, 1).GetString(),
                core.CellText(r, 2).GetString());
  core.ReleaseTable();
  return 0;
}

TEST_F(CORE_SUITE(Blocks), ABlockCopiedHereIsPastedByTheOtherEditor) {
  OpenKodCena({{"A1", "12.50"}, {"B7", "3.00"}});
  Mark(1, 2);
  core.Copy();
  std::string out = kelvo::testing::WorkDir() + "/other.txt";
  std::string dir = kelvo::testing::WorkDir();
  std::string cmd = std::string("'") + EDITCORE_OTHER_EDITOR + "' --kelvo-child=PasteFromClipboard '" + dir +
                    "' > '" + out + "'";
  // Waits for the child to end, so its output file is complete when it is read below. Any exit
  // code but 0 stops the test.
  ASSERT_EQ(0, std::system(cmd.c_str()));
  std::string other = Budget() ? "Sorn" : "Zavo";
  // Each line starts with the name of the program that printed it, which proves that the other
  // editor's build did the pasting. The price arrives with the block's eight characters and two
  // decimals, though the receiving column is N 10.3.
  EXPECT_EQ(other + "|   12.50|A1\n" + other + "|    3.00|B7\n", ReadFile(out));
}

}  // namespace
}  // namespace coretest
