// Open, save and the lock file, on real tables read back by dbfread.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/paths.h"
#include "tables/editcore/tests/support.h"

namespace coretest {
namespace {

namespace fs = std::filesystem;

// Takes real tables through opening, editing, saving and releasing, and judges the result by the
// files left on disk. A test writes a price list, opens it in a ScriptedCore, types into the grid
// and saves, then reads the table back through ReadBack or as raw bytes. Opening also creates a
// lock beside the table, with the same name and the ending .key; it moves along when the editor
// goes to another table and disappears with ReleaseTable. The message boxes are scripted before
// the call that raises them, and their answers decide which way a save or an open goes on.
class CORE_SUITE(Files) : public ::testing::Test {
 protected:
  std::string Dir() { return kelvo::testing::WorkDir(); }
  // Writes a fresh price list over whatever has that name and returns its path. Tests that need
  // two tables pass different names.
  std::string Table(const std::string& name = "cenik.dbf") { return WriteTable(Dir() + "/" + name, PriceList()); }
};

TEST_F(CORE_SUITE(Files), EditedTableIsReadBackWithItsTextNumbersDatesAndDeletedRecord) {
  std::string path = Table();
  ScriptedCore core;
  ASSERT_TRUE(core.OpenTable(path.c_str()));
  EXPECT_EQ(std::string("KELVO key"), ReadFile(Dir() + "/cenik.key"));
  // row 2: a new name and price; a new row 4 below
  core.NextRow();
  core.NextCell();
  core.grid.Type("Žluťoučký kůň");
  core.NextCell();
  core.grid.Type("1234.5");
  core.NextCell();
  core.grid.Type("20251224");
  core.LastRow();
  core.NextRow();
  // Names the cell outright, so the test does not rely on the column NextRow leaves the cursor in.
  core.MoveTo(4, 1);
  core.grid.Type("N1");
  core.NextCell();
  ASSERT_TRUE(core.Save());
  EXPECT_FALSE(core.State().changed);
  // The new row was given only its code, so its price reads back as zero and its date as none.
  // ReadBack lists the deleted record last, though in the file it is still the third, as
  // RowDeleted(3) shows further down.
  EXPECT_EQ("F\tKOD\tC\t4\t0\nF\tNAZEV\tC\t20\t0\nF\tCENA\tN\t8\t2\nF\tDATUM\tD\t8\t0\n"
            "R\tA1\tŘeřicha žlutá\t12.5\t20240131\n"
            "R\tB7\tŽluťoučký kůň\t1234.5\t20251224\n"
            "R\tN1\t\t0.0\t<None>\n"
            "D\tC3\tVentil\t100.0\t20240615\n",
            ReadBack(path));
  // and the editor reads back what it wrote
  ScriptedCore again;
  // The lock has to go first, or the second editor would find the table taken.
  core.ReleaseTable();
  ASSERT_TRUE(again.OpenTable(path.c_str()));
  EXPECT_EQ(4, again.RowCount());
  EXPECT_TRUE(again.RowDeleted(3));
  EXPECT_EQ(std::string("Žluťoučký kůň"), again.CellText(2, 2).GetString());
  again.ReleaseTable();
  EXPECT_FALSE(fs::exists(Dir() + "/cenik.key"));
}

TEST_F(CORE_SUITE(Files), AnEmptyGridSavesAHeaderWithNoRecords) {
  std::string path = Table();
  ScriptedCore core;
  ASSERT_TRUE(core.OpenTable(path.c_str()));
  // The block covers all three records, so Cut tries to empty the table.
  core.State().blockStart = 1;
  core.State().blockEnd = 3;
  core.ToggleBlock();
  core.Cut();
  ASSERT_EQ(1, core.RowCount());  // one row always stays
  // The grid counts rows from 0. Going to it directly gets round the core's rule that one row
  // remains.
  core.grid.DeleteRow(0);         // as a program that empties its grid does
  ASSERT_TRUE(core.SaveTable());
  std::string bytes = ReadFile(path);
  // A dbf header is 32 bytes, 32 more for each of the four fields and one closing byte, 161 in
  // all. The exact size also shows that no end mark follows.
  EXPECT_EQ(32u * 4 + 33, bytes.size());
  // The record count starts at byte 4, low byte first.
  EXPECT_EQ(0, bytes[4]);
  core.ReleaseTable();
}

// A save that cannot write leaves the table as it was and says so.
TEST_F(CORE_SUITE(Files), AFailedSaveKeepsTheFileAndSaysSo) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can capture nothing and get both paths as
    // arguments. It runs after the table is open and before it is saved.
    void (*spoil)(const std::string& dir, const std::string& path);
  } cases[] = {
      // the table's folder replaced by a file: nothing can be made in it
      {"folder gone", [](const std::string& dir, const std::string&) {
         fs::rename(dir, dir + ".kept");
         std::ofstream(dir) << "not a folder";
       }},
      // the table replaced by a folder: the new file cannot take its place
      {"table is a folder", [](const std::string&, const std::string& path) {
         fs::rename(path, path + ".kept");
         fs::create_directory(path);
       }},
  };
  for (const Case& c : cases) {
    // Each case ruins its own folder, so the next one starts from a whole one.
    std::string dir = kelvo::testing::MakeTempDir("save");
    std::string path = WriteTable(dir + "/cenik.dbf", PriceList());
    std::string before = ReadFile(path);
    ScriptedCore core;
    ASSERT_TRUE(core.OpenTable(path.c_str()));
    // Nothing moves the cursor after this, so Save itself has to take the text out of the editor.
    core.grid.Type("ZZ");
    c.spoil(dir, path);
    {
      MessageBoxScript boxes;
      boxes.Expect({.textContains = "cenik.dbf", .caption = ErrorCaption(), .answer = IDOK});
      // The second box offers another name. Answering No ends the save, which then reports failure
      // and leaves the changes marked as unsaved.
      boxes.Expect({.textContains = "zůstal beze změny", .caption = ErrorCaption(), .answer = IDNO});
      EXPECT_FALSE(core.Save()) << c.what;
    }
    EXPECT_TRUE(core.State().changed) << c.what;
    // the old table is untouched where it was moved aside
    std::string kept = fs::exists(dir + ".kept") ? dir + ".kept/cenik.dbf" : path + ".kept";
    EXPECT_EQ(before, ReadFile(kept)) << c.what;
    // Not every one of these paths exists in both cases, and removing a missing one is no error.
    // ReleaseTable comes after them and so also meets a lock file that is already gone.
    fs::remove_all(dir);
    fs::remove_all(dir + ".kept");
    fs::remove(path + ".kept");
    core.ReleaseTable();
  }
}

TEST_F(CORE_SUITE(Files), AFailedSaveOffersSaveAs) {
  std::string dir = kelvo::testing::MakeTempDir("saveas");
  std::string path = WriteTable(dir + "/cenik.dbf", PriceList());
  ScriptedCore core;
  ASSERT_TRUE(core.OpenTable(path.c_str()));
  fs::remove(path);
  // A folder under the table's name makes the plain save fail while the folder around it can still
  // be written.
  fs::create_directory(path);
  // The name the core gets when it asks where to save, used once the second box is answered Yes.
  core.savePaths.push_back(Dir() + "/kopie.dbf");
  MessageBoxScript boxes;
  boxes.AnswerOthersWith(IDOK);
  boxes.Expect({.textContains = "cenik.dbf", .answer = IDOK});
  boxes.Expect({.textContains = "Uložit ji pod jiným jménem ?", .answer = IDYES});
  EXPECT_TRUE(core.Save());
  EXPECT_EQ(Dir() + "/kopie.dbf", core.State().tablePath.GetString());
  EXPECT_TRUE(fs::exists(Dir() + "/kopie.key"));
  // Saving under a new name moves the lock: the one beside the old table must not stay behind and
  // keep others out.
  EXPECT_FALSE(fs::exists(dir + "/cenik.key"));
  EXPECT_NE(std::string::npos, ReadBack(Dir() + "/kopie.dbf").find("R\tB7\tŠroub M8"));
  core.ReleaseTable();
}

TEST_F(CORE_SUITE(Files), ASaveIntoAFolderThatWentAwaySaysWhichFileAndWhy) {
  const std::string dir = kelvo::testing::MakeCzechFolder("zmizela");
  const std::string path = dir + "/cenik.dbf";
  WriteTable(path, PriceList());
  ScriptedCore core;
  ASSERT_TRUE(core.OpenTable(path.c_str()));
  fs::remove_all(OsPath(dir.c_str()));
  MessageBoxScript boxes;
  // The whole text is compared, so both the file and the missing folder have to be named, with
  // their Czech letters intact.
  boxes.Expect({.text = "Soubor " + path + " nelze zapsat: složka " + dir + " už neexistuje !",
                .caption = ErrorCaption(),
                .answer = IDOK});
  boxes.Expect({.textContains = "Uložit ji pod jiným jménem ?", .answer = IDNO});
  EXPECT_FALSE(core.Save());
  // Once the user has said No, no further box may follow.
  EXPECT_EQ(2u, boxes.Shown().size());
  core.ReleaseTable();
}

TEST_F(CORE_SUITE(Files), AHeaderClaimingMoreRecordsThanTheFileHoldsIsSaidAndTheHeldOnesOpen) {
  // A record here takes 41 bytes: the deletion mark and 4 + 20 + 8 + 8. The first claim times 41
  // does not fit in 32 bits, so the count cannot be checked with a plain int product. In the
  // second, the end mark is one byte after the third record and must not be taken for the start of
  // a fourth.
  struct Case {
    const char* what;
    long claimed;
    bool endMark;
  } cases[] = {{"claims 2,147,483,647", 2147483647L, false}, {"claims 4 with an end mark", 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dbftest::RawTable t = PriceList();
    t.record_count = c.claimed;
    t.end_of_file_byte = c.endMark;
    std::string path = WriteTable(Dir() + "/lying.dbf", t);
    ScriptedCore core;
    {
      MessageBoxScript boxes;
      boxes.Expect({.textContains = "obsahuje jen 3", .caption = ErrorCaption(), .flags = MB_OK | MB_ICONEXCLAMATION});
      ASSERT_TRUE(core.OpenTable(path.c_str()));
      EXPECT_NE(std::string::npos, boxes.Shown()[0].text.Find(std::to_string(c.claimed).c_str()));
    }
    EXPECT_EQ(3, core.RowCount());
    EXPECT_EQ(std::string("Ventil"), core.CellText(3, 2).Trim().GetString());
    // What is saved is what was shown: the header then says 3.
    core.MoveTo(1, 1);
    core.grid.Type("Z9");
    core.NextCell();
    ASSERT_TRUE(core.Save());
    std::string bytes = ReadFile(path);
    // The length is passed because the literal holds zero bytes and would otherwise end after the
    // first character. The bytes are the number 3, low byte first.
    EXPECT_EQ(std::string("\x03\0\0\0", 4), bytes.substr(4, 4));
    core.ReleaseTable();
  }
}

// The budget editor turns the second opening down. The table editor lets the user go on without
// the right to save, and from then on Save refuses to write to that path.
TEST_F(CORE_SUITE(Files), ASecondEditorOnALockedTable) {
  std::string path = Table();
  ScriptedCore first;
  ASSERT_TRUE(first.OpenTable(path.c_str()));
  std::string lock = Dir() + "/cenik.key";
  ScriptedCore second;
  if (Budget()) {
    MessageBoxScript boxes;
    boxes.Expect({.textContains = "je již otevřen jinou aplikací, zkuste později !", .caption = ErrorCaption(),
                  .flags = MB_OK | MB_ICONEXCLAMATION});
    EXPECT_FALSE(second.OpenTable(path.c_str()));
    EXPECT_NE(std::string::npos, boxes.Shown()[0].text.Find(lock.c_str()));  // where the stale lock would be
    EXPECT_FALSE(second.HasTable());
  } else {
    {
      MessageBoxScript boxes;
      boxes.Expect({.textContains = "nepůjde uložit, přesto otevřít ?", .caption = ErrorCaption(),
                    .flags = MB_YESNO | MB_ICONQUESTION, .answer = IDNO});
      EXPECT_FALSE(second.OpenTable(path.c_str()));
      EXPECT_NE(std::string::npos, boxes.Shown()[0].text.Find(lock.c_str()));
    }
    {
      MessageBoxScript boxes;
      boxes.Expect({.textContains = "nepůjde uložit", .answer = IDYES});
      ASSERT_TRUE(second.OpenTable(path.c_str()));
    }
    EXPECT_TRUE(second.State().noSaveRights);
    second.grid.Type("XX");
    second.NextCell();
    std::string before = ReadFile(path);
    {
      MessageBoxScript boxes;
      // Answering No here gives up this save only; the typed XX stays in the editor's table for
      // the step below.
      boxes.Expect({.textContains = "nebyla uložena", .caption = ErrorCaption(), .answer = IDNO});
      EXPECT_FALSE(second.Save());
    }
    EXPECT_EQ(before, ReadFile(path));
    // its changes are not dropped unasked: Save As keeps them
    std::string other = Table("jiny.dbf");
    second.savePaths.push_back(Dir() + "/zachrana.dbf");
    {
      MessageBoxScript boxes;
      // The first Yes asks for a save, which is not allowed under the locked name, and the second
      // accepts another name. Only after that is jiny.dbf opened.
      boxes.Expect({.text = editcore::ThisProgram().saveQuestion, .answer = IDYES});
      boxes.Expect({.textContains = "nebyla uložena", .answer = IDYES});
      EXPECT_TRUE(second.OpenTable(other.c_str()));
    }
    EXPECT_NE(std::string::npos, ReadBack(Dir() + "/zachrana.dbf").find("R\tXX\t"));
    // The rescued copy was locked just while it was the open table; going on to jiny.dbf let that
    // lock go.
    EXPECT_FALSE(fs::exists(Dir() + "/zachrana.key"));
    EXPECT_TRUE(fs::exists(Dir() + "/jiny.key"));
    second.ReleaseTable();
    EXPECT_TRUE(fs::exists(lock));  // the lock is the first editor's
  }
  first.ReleaseTable();
  EXPECT_FALSE(fs::exists(lock));
}

// The lock file found at the second opening is the editor's own, so it must not count as another
// program's, and it has to be there still afterwards.
TEST_F(CORE_SUITE(Files), ReopeningTheOwnTableIsNotRefused) {
  std::string path = Table();
  ScriptedCore core;
  ASSERT_TRUE(core.OpenTable(path.c_str()));
  ASSERT_TRUE(core.OpenTable(path.c_str()));  // no box: the lock is this editor's
  EXPECT_FALSE(core.State().noSaveRights);
  EXPECT_TRUE(fs::exists(Dir() + "/cenik.key"));
  core.ReleaseTable();
}

TEST_F(CORE_SUITE(Files), OpeningAnotherTableMovesTheLockAndAsksOnlyAfterChanges) {
  std::string a = Table("a.dbf"), b = Table("b.dbf");
  ScriptedCore core;
  ASSERT_TRUE(core.OpenTable(a.c_str()));
  ASSERT_TRUE(core.OpenTable(b.c_str()));  // unchanged: nothing asked
  EXPECT_FALSE(fs::exists(Dir() + "/a.key"));
  EXPECT_TRUE(fs::exists(Dir() + "/b.key"));
  // Still only in the editor, with no move to commit it, yet OpenTable has to count it as a change
  // and ask.
  core.grid.Type("QQ");
  {
    MessageBoxScript boxes;
    // Cancel stops the opening before anything is let go: b.dbf stays open and QQ is still there
    // to be saved by the Yes below.
    boxes.Expect(editcore::ThisProgram().saveQuestion, QuestionCaption(), MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL);
    EXPECT_FALSE(core.OpenTable(a.c_str()));
  }
  EXPECT_EQ(Dir() + "/b.dbf", core.State().tablePath.GetString());
  {
    MessageBoxScript boxes;
    boxes.Expect(editcore::ThisProgram().saveQuestion, QuestionCaption(), MB_YESNOCANCEL | MB_ICONQUESTION, IDYES);
    EXPECT_TRUE(core.OpenTable(a.c_str()));
  }
  EXPECT_NE(std::string::npos, ReadBack(b).find("R\tQQ\t"));
  core.ReleaseTable();
}

TEST_F(CORE_SUITE(Files), AFailedOpenChangesNothing) {
  std::string good = Table();
  std::string bad = Dir() + "/bad.dbf";
  std::ofstream(bad, std::ios::binary) << "this is no table at all, just text........................";
  std::string missing = Dir() + "/none.dbf";
  ScriptedCore core;
  ASSERT_TRUE(core.OpenTable(good.c_str()));
  core.grid.Type("KEPT");
  core.NextCell();
  struct Case {
    std::string path;
    const char* lastBox;
  } cases[] = {{bad, "Chyba při čtení se souboru"}, {missing, "Nelze otevřít soubor"}};
  // The second case relies on the first having changed nothing. No to the save question does not
  // throw the edit away when the opening then fails, so the question comes up again.
  for (const Case& c : cases) {
    MessageBoxScript boxes;
    boxes.Expect({.textContains = editcore::ThisProgram().saveQuestion, .answer = IDNO});
    // Only the last box is checked for its text, so others on the way are simply answered.
    boxes.AnswerOthersWith(IDOK);
    EXPECT_FALSE(core.OpenTable(c.path.c_str()));
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_NE(-1, boxes.Shown().back().text.Find(c.lastBox)) << c.path;
    EXPECT_EQ(good, core.State().tablePath.GetString());
    // The header is shared, so a failed read that had already filled it in would leave the open
    // table with wrong fields.
    EXPECT_EQ(4, dbf_a.field_count);
    EXPECT_STREQ("NAZEV", dbf_a.field_name[2]);
    EXPECT_EQ(std::string("KEPT"), core.CellText(1, 1).GetString());
    EXPECT_TRUE(fs::exists(Dir() + "/cenik.key"));
    EXPECT_FALSE(fs::exists(Dir() + "/bad.key"));
    EXPECT_FALSE(fs::exists(Dir() + "/none.key"));
  }
  EXPECT_EQ(std::string("this is no table at all, just text........................"), ReadFile(bad));
  core.ReleaseTable();
}

TEST_F(CORE_SUITE(Files), SaveAsRefusesATargetLockedByAnotherProgram) {
  std::string path = Table();
  std::string other = Table("jiny.dbf");
  // Stands for another program's lock. No editor in this test made it, so neither the refused save
  // nor the release at the end may remove it.
  std::ofstream(Dir() + "/jiny.key") << "KELVO key";
  std::string before = ReadFile(other);
  ScriptedCore core;
  ASSERT_TRUE(core.OpenTable(path.c_str()));
  {
    MessageBoxScript boxes;
    boxes.Expect({.textContains = "pod tímto jménem nelze uložit", .caption = ErrorCaption(), .answer = IDOK});
    // The target's lock has to be checked before anything is written or let go: the other table,
    // the current path and the current lock are all as before.
    EXPECT_FALSE(core.SaveAs(other.c_str()));
  }
  EXPECT_EQ(before, ReadFile(other));
  EXPECT_EQ(path, core.State().tablePath.GetString());
  EXPECT_TRUE(fs::exists(Dir() + "/cenik.key"));
  // a free name takes the lock with it
  ASSERT_TRUE(core.SaveAs((Dir() + "/novy.dbf").c_str()));
  EXPECT_FALSE(fs::exists(Dir() + "/cenik.key"));
  EXPECT_TRUE(fs::exists(Dir() + "/novy.key"));
  core.ReleaseTable();
  EXPECT_TRUE(fs::exists(Dir() + "/jiny.key"));  // never ours to delete
}

}  // namespace
}  // namespace coretest
