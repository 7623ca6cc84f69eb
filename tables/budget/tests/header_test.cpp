// The budget header file read and written for real and its dialog driven by
// the scripted user: the project manager's layout, the older layout, line
// lengths, the coefficient boxes and the saves that must not happen.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/gui/scripted_user.h"
#include "tables/budget/budget.h"
#include "tables/budget/header.h"
#include "tables/budget/headerdlg.h"

using kelvo::testing::ReadFileBytes;
using kelvo::testing::ScriptedUser;
using kelvo::testing::User;
using kelvo::testing::WriteFixtureFile;
using namespace zavo;

namespace {

// Appends the terminator after each line, the last one included, so text added behind the result
// starts a line of its own. Passing "\n" gives the Unix form of the same file.
std::string Lines(std::initializer_list<std::string> lines, const char* end = "\r\n") {
  std::string s;
  for (const auto& l : lines) s += l + end;
  return s;
}

std::string Numbered(int count, const char* prefix = "r") {
  std::string s;
  for (int i = 1; i <= count; ++i) s += prefix + std::to_string(i) + "\r\n";
  return s;
}

// The project manager's first header of a new budget: 22 lines.
std::string ManagerHeader() {
  return Lines({"Akce jedna", "Akce dva", "Projekt jedna", "Projekt dva", "Investor s.r.o.", "Z-17", "A-42", "", "",
                "", "", "", "", "", "", "", "", "", "", "Novák", "Dvořák", ""});
}

// OpenBudgetPath is a plain function pointer and cannot carry a fixture object, so the path it
// returns has to live outside the class. A test may change it midway to move the header elsewhere.
std::string g_table;
CString TestTable() { return CString(g_table.c_str()); }

class HeaderTest : public ::testing::Test {
 protected:
  // BudgetHeader is shared by the whole program. Without the Clear, a field left by an earlier
  // test could pass for one that was read from this test's file.
  void SetUp() override {
    g_table = kelvo::testing::WorkDir() + "/rozpocet.dbf";
    m_had = kelvo::testing::WorkDir() + "/rozpocet.had";
    OpenBudgetPath = TestTable;
    BudgetHeader.Clear();
  }
  void TearDown() override {
    OpenBudgetPath = m_saved;
    ZavoNow = m_savedNow;
  }
  std::string m_had;
  // The member initializers run when the fixture is constructed, before SetUp replaces the hook,
  // so both pointers hold the program's own functions for TearDown to put back.
  CString (*m_saved)() = OpenBudgetPath;
  std::time_t (*m_savedNow)() = ZavoNow;
};

TEST(HeaderPath, DropsTheExtensionOnlyOfTheFileName) {
  EXPECT_EQ(CString("/a/b.c/rozp.had"), HeaderPathOf("/a/b.c/rozp.dbf"));
  // The dot in the folder name is the trap here: cutting at the last dot of the whole path would
  // give "/a/b.had".
  EXPECT_EQ(CString("/a/b.c/rozp.had"), HeaderPathOf("/a/b.c/rozp"));
  EXPECT_EQ(CString("rozp.had"), HeaderPathOf("rozp.DBF"));
}

TEST_F(HeaderTest, ManagerLayoutFillsItsFieldsAndRewritesAsTwentyThreeLines) {
  WriteFixtureFile(m_had, ManagerHeader());
  ASSERT_EQ(0, IsOldHeaderFormat());
  ASSERT_EQ(1, ReadBudgetHeader());
  EXPECT_EQ(CString("Akce jedna"), BudgetHeader.Akce1);
  EXPECT_EQ(CString("A-42"), BudgetHeader.ArchCislo);
  EXPECT_EQ(CString(""), BudgetHeader.Smlouva);
  EXPECT_EQ(CString(""), BudgetHeader.RocniNarust2);
  EXPECT_EQ(CString("Novák"), BudgetHeader.Vypracoval);
  EXPECT_EQ(CString("Dvořák"), BudgetHeader.Kontroloval);
  EXPECT_EQ(CString(""), BudgetHeader.Datum);
  EXPECT_EQ(CString("1.0"), BudgetHeader.TrailerLine);
  ASSERT_EQ(1, SaveBudgetHeader());
  EXPECT_EQ(ManagerHeader() + "1.0\r\n", ReadFileBytes(m_had));
}

TEST_F(HeaderTest, LinesAreCutAndTrimmedWithoutShiftingTheFollowingFields) {
  std::string exact(63, 'x');
  // Bare line feeds must end a line as well as CR LF does, and the last line has no terminator at
  // all but still counts.
  WriteFixtureFile(m_had, Lines({exact, std::string(70, 'y'), "trailing   ", "unix line"}, "\n") + "no end");
  ASSERT_EQ(1, ReadBudgetHeader());
  EXPECT_EQ(CString(exact.c_str()), BudgetHeader.Akce1);
  EXPECT_EQ(CString(std::string(63, 'y').c_str()), BudgetHeader.Akce2);
  EXPECT_EQ(CString("trailing"), BudgetHeader.Projekt1);
  EXPECT_EQ(CString("unix line"), BudgetHeader.Projekt2);
  EXPECT_EQ(CString("no end"), BudgetHeader.Investor);
  // The file has five lines, so the sixth field lies past its end and reads as empty instead of
  // failing the whole read.
  EXPECT_EQ(CString(""), BudgetHeader.ZakCislo);
  // A line break typed into a field is not allowed to shift the lines after it.
  BudgetHeader.Smlouva = "a\r\nb";
  ASSERT_EQ(1, SaveBudgetHeader());
  BudgetHeaderRecord back;
  ASSERT_EQ(1, ReadBudgetHeaderFile(m_had.c_str(), back));
  EXPECT_EQ(CString(exact.c_str()), back.Akce1);
  // CR and LF are each replaced by one blank, hence two blanks between the letters. The trailer
  // being still in its place shows that no line was added.
  EXPECT_EQ(CString("a  b"), back.Smlouva);
  EXPECT_EQ(CString("1.0"), back.TrailerLine);
}

TEST_F(HeaderTest, OldLayoutIsDecidedByTheLineCountAndMapsItsLines) {
  // The boundary lies between 25 and 26 lines. The layout is judged by the count alone, since
  // these files hold nothing but numbered filler.
  struct Case {
    int lines;
    int old;
  } cases[] = {{25, 0}, {26, 1}, {30, 1}};
  for (const auto& c : cases) {
    WriteFixtureFile(m_had, Numbered(c.lines));
    EXPECT_EQ(c.old, IsOldHeaderFormat()) << c.lines;
  }
  // Works on the last file of the loop, the one with 30 lines.
  ASSERT_EQ(1, ConvertOldHeader());
  const char* expected[22] = {"r4",  "r5",  "r6",  "r7",  "r8",  "r9",  "r10", "r11", "r16", "r17", "r18",
                              "r19", "r20", "r21", "r22", "r23", "r24", "r25", "r26", "r14", "r15", "r13"};
  for (int i = 0; i < kHeaderFieldCount; ++i) EXPECT_EQ(CString(expected[i]), BudgetHeader.Field(i)) << i;
  EXPECT_EQ(CString("1.0"), BudgetHeader.TrailerLine);
  // Converting writes nothing.
  EXPECT_EQ(Numbered(30), ReadFileBytes(m_had));
}

TEST_F(HeaderTest, MissingFileIsNoHeaderAndUnwritableFileIsNotWritten) {
  EXPECT_EQ(0, ReadBudgetHeader());
  EXPECT_EQ(0, IsOldHeaderFormat());
  EXPECT_EQ(0, ConvertOldHeader());
  // The folder does not exist, so the file cannot be created whatever rights the user running the
  // tests has.
  g_table = kelvo::testing::WorkDir() + "/missing/rozpocet.dbf";
  EXPECT_EQ(0, SaveBudgetHeader());
}

// A link planted under a name the save might use must not be written through.
TEST_F(HeaderTest, SaveWritesNoFileALinkBesideItPointsTo) {
  std::string victim = WriteFixtureFile(kelvo::testing::WorkDir() + "/victim.txt", "keep me");
  // The link has the header's name with ".tmp" added. The save has to succeed in spite of it, with
  // the new text in the header and the link's target unchanged.
  ASSERT_EQ(0, ::symlink(victim.c_str(), (m_had + ".tmp").c_str()));
  WriteFixtureFile(m_had, ManagerHeader());
  ASSERT_EQ(1, ReadBudgetHeader());
  BudgetHeader.Field(0) = "Akce nova";
  ASSERT_EQ(1, SaveBudgetHeader());
  EXPECT_EQ("keep me", ReadFileBytes(victim));
  EXPECT_EQ(0u, ReadFileBytes(m_had).find("Akce nova\r\n"));
}

TEST(HeaderNumbers, CoefficientsAndLeadingNumbers) {
  double a, k1, k2;
  EXPECT_TRUE(ParseCoefficients("0.5,1.2,1.1", a, k1, k2));
  EXPECT_DOUBLE_EQ(1.1, k2);
  // A run of blanks separates like a single one; otherwise the two blanks would yield an empty
  // third number.
  EXPECT_TRUE(ParseCoefficients("0.5 1.2  1.1", a, k1, k2));
  EXPECT_FALSE(ParseCoefficients("0.5,1.2", a, k1, k2));
  // A decimal comma splits one number in two.
  EXPECT_TRUE(ParseCoefficients("0,5,1.2", a, k1, k2));
  // "0,5,1.2" is read as a = 0, k1 = 5 and k2 = 1.2: three numbers, so the parse succeeds.
  EXPECT_DOUBLE_EQ(5, k1);
  // The number at the start counts and the text after it is ignored. Text that does not begin with
  // a number gives 0, even when a digit follows later.
  EXPECT_DOUBLE_EQ(8.4, HeaderNumber("8.4 %"));
  EXPECT_DOUBLE_EQ(0, HeaderNumber("asi 3"));
  EXPECT_DOUBLE_EQ(0, HeaderNumber(""));
}

// ---------------------------------------------------------------- dialog

void Shot(User& u, const char* name) {
  // Does nothing unless the environment variable names a folder, so ordinary runs leave no
  // pictures behind.
  if (const char* dir = std::getenv("KELVO_SCREENSHOTS")) u.Screenshot(std::string(dir) + "/" + name + ".png");
}

// A fixed clock for the dialog's date button. tm_year counts from 1900, so 105 is 2005, and noon
// keeps the local date clear of midnight.
std::time_t NewYear2005() {
  std::tm t{};
  t.tm_year = 105;
  t.tm_mon = 0;
  t.tm_mday = 1;
  t.tm_hour = 12;
  return std::mktime(&t);
}

TEST_F(HeaderTest, DialogShowsTheHeaderAndOkWritesItBack) {
  std::string file = ManagerHeader();
  // "Z-17\r\n" and "A-42\r\n" are 6 bytes each, so offset 12 is the start of the empty eighth
  // line. The text goes in front of that line's own terminator and the line count stays at 22.
  file.replace(file.find("Z-17\r\nA-42\r\n\r\n") + 12, 0, "Smlouva 1");
  WriteFixtureFile(m_had, file);
  // Coefficients and the reserve lines placed into the file directly.
  BudgetHeaderRecord h;
  ReadBudgetHeaderFile(m_had.c_str(), h);
  // The script below neither reads nor types this field; it has to survive the OK unchanged.
  h.Rezerva3 = "rezerva";
  h.Koeficienty = "0.5,1.2,1.1";
  h.GZS = "3.25";
  SaveBudgetHeaderFile(m_had.c_str(), h);
  // This value belongs to the program settings and not to the header record, which is why it is
  // checked in Settings at the end and not in the file.
  Settings.cu = "07/99";
  ZavoNow = NewYear2005;
  ScriptedUser user;
  // The script is only registered here. It runs once OpenBudgetHeaderDialog opens the dialog, so
  // it must be set up before that call.
  user.ExpectModal<CHlavickaRozpoctuDlg>([](CHlavickaRozpoctuDlg&, User& u) {
    EXPECT_EQ(CString("Akce jedna"), u.Text(1036));
    EXPECT_EQ(CString("Z-17"), u.Text(1042));
    EXPECT_EQ(CString("A-42"), u.Text(1041));
    EXPECT_EQ(CString("Smlouva 1"), u.Text(108));
    EXPECT_EQ(CString("Novák"), u.Text(1043));
    EXPECT_EQ(CString("07/99"), u.Text(IDC_HL_CU));
    // The first coefficient is shown with five decimals and the other two with three. OK writes
    // the boxes' text, so "0.5,1.2,1.1" comes back as "0.50000,1.200,1.100".
    EXPECT_EQ(CString("0.50000"), u.Text(IDC_HL_A));
    EXPECT_EQ(CString("1.200"), u.Text(IDC_HL_K1));
    EXPECT_EQ(CString("1.100"), u.Text(IDC_HL_K2));
    EXPECT_EQ(CString("3.25"), u.Text(122));
    Shot(u, "zavo_hlavicka");
    u.Click(IDC_HL_DNES);
    EXPECT_EQ(CString("1.1.2005"), u.Text(117));
    u.Type(IDC_HL_CU, "08/01");
    u.Click(IDOK);
  });
  OpenBudgetHeaderDialog();
  BudgetHeaderRecord back;
  ASSERT_EQ(1, ReadBudgetHeaderFile(m_had.c_str(), back));
  EXPECT_EQ(CString("0.50000,1.200,1.100"), back.Koeficienty);
  EXPECT_EQ(CString("1.1.2005"), back.Datum);
  EXPECT_EQ(CString("rezerva"), back.Rezerva3);
  EXPECT_EQ(CString("Smlouva 1"), back.Smlouva);
  EXPECT_EQ(CString("08/01"), Settings.cu);
  std::string bytes = ReadFileBytes(m_had);
  EXPECT_EQ(23, std::count(bytes.begin(), bytes.end(), '\n'));
  EXPECT_EQ(23, std::count(bytes.begin(), bytes.end(), '\r'));
}

TEST_F(HeaderTest, CoefficientBoxesAndTheLineTheyWrite) {
  // A zero first coefficient is shown as a bare "0". A line with fewer than three numbers leaves
  // all boxes empty, and OK then writes an empty line. One empty box likewise empties the whole
  // line. Typed text is cut to its leading number but not reformatted: "0.6 x" is written as
  // "0.6".
  struct Case {
    const char* line;     // in the file
    const char* shown[3]; // boxes a, k1, k2
    const char* typed[3]; // nullptr: left as shown
    const char* written;
  } cases[] = {
      {"0,1.2,1.1", {"0", "1.200", "1.100"}, {nullptr, nullptr, nullptr}, "0,1.200,1.100"},
      {"0.5,1.2", {"", "", ""}, {nullptr, nullptr, nullptr}, ""},
      {"", {"", "", ""}, {"0.6", "1.1", ""}, ""},
      {"", {"", "", ""}, {"0.6 x", "1.1", "1"}, "0.6,1.1,1"},
  };
  for (const auto& c : cases) {
    BudgetHeaderRecord h;
    h.Koeficienty = c.line;
    ASSERT_EQ(1, SaveBudgetHeaderFile(m_had.c_str(), h));
    ScriptedUser user;
    user.ExpectModal<CHlavickaRozpoctuDlg>([&](CHlavickaRozpoctuDlg&, User& u) {
      const int boxes[3] = {IDC_HL_A, IDC_HL_K1, IDC_HL_K2};
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(CString(c.shown[i]), u.Text(boxes[i])) << c.line << " box " << i;
        if (c.typed[i]) u.Type(boxes[i], c.typed[i]);
      }
      u.Click(IDOK);
    });
    OpenBudgetHeaderDialog();
    BudgetHeaderRecord back;
    ASSERT_EQ(1, ReadBudgetHeaderFile(m_had.c_str(), back));
    EXPECT_EQ(CString(c.written), back.Koeficienty) << c.line;
  }
}

TEST_F(HeaderTest, OldLayoutIsConvertedOnYesAndLeftUntouchedOnNo) {
  WriteFixtureFile(m_had, Numbered(26));
  {
    // The block ends this user's script before the second one is registered for the same dialog.
    ScriptedUser user;
    user.ExpectBox({.textContains = "starého formátu", .caption = "GRUL dotaz !", .answer = IDNO});
    user.ExpectModal<CHlavickaRozpoctuDlg>([](CHlavickaRozpoctuDlg&, User& u) {
      // After No the dialog opens blank, and even OK must not replace the old file with that blank
      // header.
      EXPECT_EQ(CString(""), u.Text(1036));
      u.Click(IDOK);
    });
    OpenBudgetHeaderDialog();
  }
  EXPECT_EQ(Numbered(26), ReadFileBytes(m_had));
  {
    ScriptedUser user;
    user.ExpectBox({.textContains = "starého formátu", .caption = "GRUL dotaz !", .answer = IDYES});
    user.ExpectModal<CHlavickaRozpoctuDlg>([](CHlavickaRozpoctuDlg&, User& u) {
      EXPECT_EQ(CString("r4"), u.Text(1036));
      EXPECT_EQ(CString("r13"), u.Text(117));
      u.Click(IDOK);
    });
    OpenBudgetHeaderDialog();
  }
  BudgetHeaderRecord back;
  // Once saved, the file has the current layout, so the question would not be asked again.
  EXPECT_EQ(0, IsOldHeaderFormat());
  ASSERT_EQ(1, ReadBudgetHeaderFile(m_had.c_str(), back));
  EXPECT_EQ(CString("r16"), back.Rezerva1);
  EXPECT_EQ(CString("r26"), back.RocniNarust2);
}

TEST_F(HeaderTest, HeaderThatCannotBeSavedKeepsTheDialogOpen) {
  g_table = kelvo::testing::WorkDir() + "/missing/rozpocet.dbf";
  ScriptedUser user;
  user.ExpectModal<CHlavickaRozpoctuDlg>([](CHlavickaRozpoctuDlg& d, User& u) {
    u.Type(1036, "Akce");
    u.Click(IDOK);
    // OK ran into the failed save and the dialog is still open with the typed text. The script has
    // to end it itself, or the modal call would not return.
    EXPECT_FALSE(d.HasEnded_());
    u.End(IDCANCEL);
  });
  user.ExpectBox({.textContains = "nelze uložit", .caption = "GRUL chyba !", .answer = IDOK});
  OpenBudgetHeaderDialog();
  // Nothing pending means the error box really appeared; a save that failed silently would leave
  // it waiting.
  EXPECT_EQ(0, user.Pending());
}

}  // namespace
