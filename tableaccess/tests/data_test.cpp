#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/testing/fixtures.h"
#include "platform/testing/msgbox_script.h"
#include "tableaccess/tests/fixture.h"

using fixture::work;

namespace {

// Reaches the protected error display.
class ShowingData : public CData {
public:
    using CData::DisplayDaoException;
};

}  // namespace

TEST(CDataObject, StartsClosedWithTheDefaultsInTheirOrder) {
    CData d;
    EXPECT_EQ(d.m_bUseExponent, 1);
    EXPECT_EQ(d.m_dExponentLimit, 1e12);
    EXPECT_EQ(d.m_strNo, "Ne");
    EXPECT_EQ(d.m_strYes, "Ano");
    EXPECT_EQ(d.m_chDecimalPoint, CData::GetDecimalPoint());
    EXPECT_EQ(d.m_bShowErrors, 0);
    EXPECT_EQ(d.m_nCurrentRow, -1);
    EXPECT_EQ(d.m_nRecordCount, 0);
    EXPECT_EQ(d.m_nColumnCount, 0);
    EXPECT_EQ(d.m_nTableIndex, -1);
    EXPECT_EQ(d.m_nTableCount, 0);
    EXPECT_EQ(d.m_chSeparator, ';');
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(d.GetFileName(), "?");
    EXPECT_EQ(d.GetFileType(), "?");
    EXPECT_EQ(d.ReOpen(), 0);

    // The caller reads and writes the members by their place in the object.
    const void* order[] = {&d.m_bUseExponent,   &d.m_dExponentLimit,  &d.m_strNo,          &d.m_strYes,
                           &d.m_chDecimalPoint, &d.m_nDecimalDigits,  &d.m_nMoneyDecimalDigits,
                           &d.m_bShowErrors,    &d.m_nCurrentRow,     &d.m_nRecordCount,   &d.m_nColumnCount,
                           &d.m_aColumnNames,   &d.m_aOriginalNames,  &d.m_aTableNames,    &d.m_strTableName,
                           &d.m_nTableIndex,    &d.m_nTableCount,     &d.m_chSeparator,    &d.m_aColumnTypes,
                           &d.m_aColumnSizes,   &d.m_aColumnPrecisions, &d.m_database,     &d.m_recordset};
    for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(order[i - 1], order[i]) << i;
}

TEST(CDataObject, LocaleValuesComeFromTheUser) {
    fixture::UserLocale cs("cs_CZ.UTF-8");
    CData d;
    EXPECT_EQ(d.m_chDecimalPoint, ',');
    EXPECT_EQ(d.m_nDecimalDigits, 2);
    EXPECT_EQ(d.m_nMoneyDecimalDigits, 2);
}

TEST(CDataObject, OpensDatabasesAndWorkbooksAndListsTheirTables) {
    CData d;
    ASSERT_EQ(d.Open(fixture::priceList(), "Access", 0, 0), 1);
    EXPECT_EQ(d.GetFileType(), "");
    EXPECT_EQ(d.GetFileName(), work("cenik.mdb"));
    ASSERT_EQ(d.m_nTableCount, 2);
    EXPECT_EQ(d.m_aTableNames[0], "Cenik");
    EXPECT_EQ(d.m_aTableNames[1], "Prazdna");
    EXPECT_EQ(d.GetTableIndex("Prazdna"), 1);
    EXPECT_EQ(d.GetTableIndex("cenik"), -1);  // names are compared exactly
    EXPECT_EQ(d.IsTable("Cenik"), 1);

    // A second Open starts from a fresh table list.
    ASSERT_EQ(d.Open(work("cenik.mdb"), "", 0, 0), 1);
    EXPECT_EQ(d.m_nTableCount, 2);
    EXPECT_EQ(d.m_aTableNames.GetSize(), 2);
    ASSERT_EQ(d.ReOpen(), 1);
    EXPECT_EQ(d.m_aTableNames.GetSize(), 2);
    d.Close();
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(d.m_aTableNames.GetSize(), 0);

    // A workbook: each sheet with '$', one with a space without the quotes.
    {
        CDaoDatabase db;
        db.Open(work("book.xls"), FALSE, FALSE, "Excel 8.0");
        const char* sheets[] = {"Data", "Můj list"};
        for (const char* s : sheets) {
            CDaoTableDef td(&db);
            td.Create(s);
            td.CreateField("A", dbText, 10);
            td.Append();
        }
    }
    ASSERT_EQ(d.Open(work("book.xls"), "Excel 8.0", 0, 0), 1);
    ASSERT_EQ(d.m_nTableCount, 2);
    EXPECT_EQ(d.m_aTableNames[0], "Data$");
    EXPECT_EQ(d.m_aTableNames[1], "Můj list$");
    EXPECT_EQ(d.OpenTable("Můj list$"), 1);

    EXPECT_EQ(d.Open(work("missing.mdb"), "", 0, 0), 0);
    EXPECT_FALSE(d.IsOpen());
}

// Run where the modes bind, as they do for an ordinary user: the database is
// opened for this user alone, so a second user is refused at his open.
KELVO_CHILD_MAIN(OpenInAReadOnlyFolder) {
    if (!kelvo::testing::GiveUpRootFileRights()) return 1;
    CData d;
    if (d.Open(argv[1], "", 0, 0) != 1) return 2;
    CDaoDatabase other;
    try {
        other.Open(argv[1]);
    } catch (CDaoException* e) {
        long code = e->m_pErrorInfo ? e->m_pErrorInfo->m_lErrorCode : -1;
        e->Delete();
        return code == DAOERR_FILE_LOCKED ? 0 : 4;
    }
    return 3;
}

TEST(CDataObject, ADatabaseInAReadOnlyFolderIsOpenedForOneUser) {
    std::string folder = kelvo::testing::MakeTempDir("readonly");
    CString path = CString(folder.c_str()) + "/db.mdb";
    {
        CDaoDatabase db;
        db.Create(path);
        db.Execute("CREATE TABLE [T] ([A] LONG)");
    }
    chmod(folder.c_str(), 0555);
    EXPECT_EQ(kelvo::testing::RunChild("OpenInAReadOnlyFolder", {std::string(path)}), 0)
        << "1: could not run as an ordinary user, 2: CData did not open the database, "
           "3: a second open was let in, 4: it was refused with another error";
    chmod(folder.c_str(), 0755);

    // Where the folder can be written the database is shared.
    CData d;
    ASSERT_EQ(d.Open(path, "", 0, 0), 1);
    CDaoDatabase other;
    other.Open(path);
    EXPECT_TRUE(other.IsOpen());
}

TEST(CDataTables, OpenTableOnceUntilClosedAndRecordPositions) {
    CData d;
    ASSERT_EQ(d.Open(fixture::priceList(), "", 0, 0), 1);
    ASSERT_EQ(d.OpenTable("Cenik", "", 0), 1);
    EXPECT_EQ(d.m_strTableName, "Cenik");
    EXPECT_EQ(d.m_nTableIndex, 0);
    EXPECT_EQ(d.m_nRecordCount, 6);
    EXPECT_EQ(d.m_nCurrentRow, 0);
    EXPECT_EQ(d.m_nColumnCount, 7);
    EXPECT_EQ(d.IsOpenTable("Cenik"), 1);
    EXPECT_EQ(d.IsOpenTable(0), 1);
    EXPECT_EQ(d.OpenTable("Cenik", "", 0), 0);
    EXPECT_EQ(d.OpenTable(0, "", 0), 0);
    d.CloseTable();
    EXPECT_EQ(d.IsOpenTable(""), 1);
    EXPECT_EQ(d.IsOpenTable(-1), 1);
    EXPECT_EQ(d.m_nTableCount, 2);  // the table list stays
    ASSERT_EQ(d.OpenTable("Cenik", "", 0), 1);
    d.CloseTable();

    ASSERT_EQ(d.OpenTable(1, "", 0), 1);
    EXPECT_EQ(d.m_strTableName, "Prazdna");
    EXPECT_EQ(d.m_nRecordCount, 0);
    EXPECT_EQ(d.m_nCurrentRow, -1);
    d.CloseTable();

    struct Bad {
        int index;
        const char* name;
    } bad[] = {{2, nullptr}, {-1, nullptr}, {0, "Nic"}};
    for (const Bad& b : bad) EXPECT_EQ(b.name ? d.OpenTable(b.name, "", 0) : d.OpenTable(b.index, "", 0), 0);

    // A query over display names is translated before it runs.
    ASSERT_EQ(d.OpenTable("Cenik", "SELECT [Nazev], [Cena] FROM [Cenik] WHERE [Cena] > 1000", 0), 1);
    EXPECT_EQ(d.m_nRecordCount, 2);
    EXPECT_EQ(d.m_nColumnCount, 2);
    EXPECT_EQ(d.m_aOriginalNames[1], "Cena;2");
}

// A table that is really there, whose name would close the brackets it is
// put in: put in them it would open another table (here all of Cenik with
// no rows), so it is refused by name and by index.
TEST(CDataTables, ATableNameThatClosesItsBracketsIsRefused) {
    const char name[] = "Cenik] WHERE 0 --";
    {
        CDaoDatabase db;
        db.Open(fixture::priceList());
        db.Execute(CString("CREATE TABLE \"") + name + "\" ([A] LONG)");
        db.Execute(CString("INSERT INTO \"") + name + "\" VALUES (1)");
    }
    CData d;
    ASSERT_EQ(d.Open(work("cenik.mdb"), "", 0, 0), 1);
    const int index = d.GetTableIndex(name);
    ASSERT_GE(index, 0) << "the table is listed";
    EXPECT_EQ(d.OpenTable(name, "", 0), 0);
    EXPECT_EQ(d.OpenTable(index, "", 0), 0);
    EXPECT_EQ(d.m_nColumnCount, 0);
    EXPECT_EQ(d.m_strTableName, "");
    EXPECT_EQ(d.OpenTable("Cenik", "", 0), 1) << "the others still open";
}

TEST(CDataTables, AFailedOpenLeavesNoTableBehind) {
    CData d;
    ASSERT_EQ(d.Open(fixture::priceList(), "", 0, 0), 1);
    // Columns already held, so the text first fails when the table opens.
    d.AddColBeforeCreateTable("X", dbLong, 4, -2);
    d.m_bShowErrors = 1;
    kelvo::testing::MessageBoxScript boxes;
    boxes.Expect({.textContains = "Nastala chyba při práci s databází...\n", .flags = MB_YESNO, .answer = IDNO});
    EXPECT_EQ(d.OpenTable("Cenik", "SELECT FROM WHERE", 1), 0);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(d.m_strTableName, "");
    EXPECT_EQ(d.m_nTableIndex, -1);
    EXPECT_EQ(d.m_nColumnCount, 0);
    EXPECT_EQ(d.OpenTable("Cenik", "", 0), 1);
}

TEST(CDataColumns, StoredNamesGiveDisplayNameAndPrecision) {
    struct Case {
        const char* stored;
        const char* display;
        int precision;
    } cases[] = {
        {"Cena;2", "Cena", 2}, {"A;B", "A;B", -2},   {";5", ";5", -2},        {"Cena;", "Cena;", -2},
        {"Cena;-2", "Cena;-2", -2}, {"X;Y;3", "X;Y", 3}, {"Plain", "Plain", -2}, {"Nula;0", "Nula", 0},
    };
    CData d;
    ASSERT_EQ(d.Create(work("names.mdb"), ""), 1);
    CString create = "CREATE TABLE [N] (";
    for (size_t i = 0; i < std::size(cases); ++i) create += CString(i ? ", [" : "[") + cases[i].stored + "] DOUBLE";
    create += ")";
    d.m_database.Execute(create);
    ASSERT_EQ(d.SetTablesInfo(), 1);
    ASSERT_EQ(d.SetColumnsInfo("N", "", 0), 1);
    ASSERT_EQ(d.m_nColumnCount, int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(d.m_aOriginalNames[i], cases[i].stored);
        EXPECT_EQ(d.m_aColumnNames[i], cases[i].display) << cases[i].stored;
        EXPECT_EQ(d.m_aColumnPrecisions[i], cases[i].precision) << cases[i].stored;
        EXPECT_EQ(d.m_aColumnTypes[i], dbDouble);
    }
    EXPECT_EQ(d.GetColIndex("X;Y", 0), 5);
    EXPECT_EQ(d.GetColIndex("X;Y;3", 1), 5);
    EXPECT_EQ(d.GetColIndex("X;Y;3", 0), -1);
    EXPECT_EQ(d.GetOriginalFromColName("Cena"), "Cena;2");
    EXPECT_EQ(d.GetColNameFromOriginal("Cena;2"), "Cena");
    EXPECT_EQ(d.GetColNameFromOriginal("Cena"), "?");
    EXPECT_EQ(d.GetOriginalFromColName("Nic"), "?");
}

TEST(CDataColumns, TranslationRewritesColumnsOnly) {
    CData d;
    ASSERT_EQ(d.Create(work("tr.mdb"), ""), 1);
    // A table named like a column's display name.
    d.m_database.Execute("CREATE TABLE [Cena] ([Cena;2] DOUBLE, [Pocet;0] LONG)");
    ASSERT_EQ(d.SetTablesInfo(), 1);
    CString sql = "SELECT [Pocet] FROM [Cena]";
    EXPECT_EQ(d.TranslateSQLColNamesToOriginal("Cena", sql), 0);  // no columns held
    ASSERT_EQ(d.SetColumnsInfo("Cena", "", 0), 1);

    struct Case {
        const char* table;
        const char* in;
        const char* out;
    } cases[] = {
        // The table reference stays, though a column is displayed by its name.
        {"Cena", "SELECT [Pocet] FROM [Cena] WHERE [Pocet] > 1", "SELECT [Pocet;0] FROM [Cena] WHERE [Pocet;0] > 1"},
        {"", "[Cena] > 1 AND [Pocet] < 2", "[Cena;2] > 1 AND [Pocet;0] < 2"},
        {"Cena", "no brackets here", "no brackets here"},
        // A line feed and a tab of the caller's own stay what they were.
        {"Cena", "SELECT [Pocet] FROM [Cena] WHERE [Pocet] = 1\n\tAND 2 > 1",
         "SELECT [Pocet;0] FROM [Cena] WHERE [Pocet;0] = 1\n\tAND 2 > 1"},
        {"Cena", "SELECT '\x01\x02' & [Pocet] FROM [Cena]", "SELECT '\x01\x02' & [Pocet;0] FROM [Cena]"},
    };
    for (const Case& c : cases) {
        CString text = c.in;
        EXPECT_EQ(d.TranslateSQLColNamesToOriginal(c.table, text), 1);
        EXPECT_EQ(text, c.out) << c.in;
    }
    // Each of the characters that could park the table reference is taken.
    CString crowded;
    for (int c = 1; c < 32; ++c) crowded += char(c);
    crowded += "[Pocet] FROM [Cena]";
    EXPECT_EQ(d.TranslateSQLColNamesToOriginal("Cena", crowded), 0);
}

TEST(CDataErrors, ShownOnlyWhenAskedInTheirTwoForms) {
    CData quiet;
    kelvo::testing::MessageBoxScript none;
    EXPECT_EQ(quiet.Open(work("missing.mdb"), "", 0, 0), 0);
    EXPECT_TRUE(none.Shown().empty());

    ShowingData d;
    d.m_bShowErrors = 1;
    kelvo::testing::MessageBoxScript boxes;
    boxes.Expect({.text = "Nastala chyba při práci s databází...\nCould not find file '" + std::string(work("missing.mdb")) +
                          "'.   (3024)\n\nChcete si prohlédnout nápovědu?",
                  .flags = MB_YESNO,
                  .answer = IDNO});
    EXPECT_EQ(d.Open(work("missing.mdb"), "", 0, 0), 0);
    boxes.Expect({.text = "Nastala chyba při práci s databází:\n\nSCODE_CODE      =3024\nSCODE_FACILITY  =10\n"
                          "SCODE_SEVERITY  =1\nResultFromScode =-2146825264",
                  .flags = MB_OK});
    d.DisplayDaoException(CDaoException::MakeScode(MAKE_SCODE(1, FACILITY_CONTROL, 3024)));
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

TEST(CDataErrors, ASheetOfAMissingWorkbookIsReportedAsTheMissingFile) {
    ShowingData d;
    d.m_bShowErrors = 1;
    const std::string path = work("none.xls").GetString();
    ASSERT_EQ(d.Open(path.c_str(), "Excel 8.0", 0, 0), 1);  // a workbook to be made, as the driver allows
    kelvo::testing::MessageBoxScript boxes;
    boxes.Expect({.text = "Nastala chyba při práci s databází...\nCould not find file '" + path +
                          "'.   (3024)\n\nChcete si prohlédnout nápovědu?",
                  .flags = MB_YESNO,
                  .answer = IDNO});
    EXPECT_EQ(d.OpenTable("List1$"), 0);
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST(CDataEngine, TheLastObjectEndsTheEngine) {
    CString path = fixture::priceList();
    {
        CData a;
        CData b;
        ASSERT_EQ(a.Open(path, "", 0, 0), 1);
        EXPECT_TRUE(AfxDaoIsRunning());
    }
    EXPECT_FALSE(AfxDaoIsRunning());
    CData c;
    ASSERT_EQ(c.Open(path, "", 0, 0), 1);
    EXPECT_TRUE(AfxDaoIsRunning());
}
