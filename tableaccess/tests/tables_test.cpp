#include <gtest/gtest.h>

#include "platform/dao/workbook.h"
#include "platform/testing/msgbox_script.h"
#include "tableaccess/tests/fixture.h"

using fixture::work;
using fixture::workbookOfA;

TEST(CDataCreate, PendingColumnsBecomeStoredNamesWithPrecision) {
    CData d;
    ASSERT_EQ(d.Create(work("new.mdb"), "Access"), 1);
    EXPECT_EQ(d.m_nTableCount, 0);  // the list is filled on the next open
    d.AddColBeforeCreateTable("Cena", dbDouble, 8, 2);
    d.AddColBeforeCreateTable("Pocet", dbLong, 4, -2);
    d.AddColBeforeCreateTable("Nazev", dbText, 30, 0);
    d.AddColBeforeCreateTable("Ano", dbBoolean, 1, 0);
    EXPECT_EQ(d.m_nColumnCount, 4);
    ASSERT_EQ(d.CreateTable("Polozky"), 1);
    EXPECT_EQ(d.m_strTableName, "Polozky");
    EXPECT_EQ(d.m_nRecordCount, 0);
    ASSERT_EQ(d.m_nColumnCount, 4);
    const char* stored[] = {"Cena;2", "Pocet", "Nazev", "Ano;0"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d.m_aOriginalNames[i], stored[i]);
    EXPECT_EQ(d.m_aColumnSizes[2], 30);

    ASSERT_EQ(d.AddRow(), 1);
    EXPECT_EQ(d.m_nCurrentRow, 0);
    EXPECT_EQ(d.m_nRecordCount, 1);
    ASSERT_EQ(d.SetStringValue(0, "3.14159", -1), 1);
    CString s;
    ASSERT_EQ(d.GetStringValue(0, s, -1, -1), 1);
    EXPECT_EQ(s, "3.14");
    ASSERT_EQ(d.AddRow(), 1);
    EXPECT_EQ(d.m_nCurrentRow, 1);

    // With a table open nothing is made, and the pending columns stay.
    d.AddColBeforeCreateTable("X", dbLong, 4, -2);
    int held = d.m_nColumnCount;
    EXPECT_EQ(d.CreateTable("Dalsi"), 0);
    EXPECT_EQ(d.m_nColumnCount, held);
    d.CloseTable();
    // The engine's refusal keeps them too.
    d.AddColBeforeCreateTable("Y", dbLong, 4, -2);
    EXPECT_EQ(d.CreateTable("Polozky"), 0);
    EXPECT_EQ(d.m_nColumnCount, 1);

    d.Close();
    EXPECT_EQ(d.AddRow(), 0);
    ASSERT_EQ(d.Open(work("new.mdb"), "", 0, 0), 1);
    ASSERT_EQ(d.OpenTable("Polozky"), 1);
    EXPECT_EQ(d.m_nRecordCount, 2);
    EXPECT_EQ(d.m_aColumnPrecisions[0], 2);
}

TEST(CDataCreate, RenameAndDelete) {
    CData d;
    ASSERT_EQ(d.Open(fixture::priceList(), "", 0, 0), 1);
    struct Case {
        CString name;
        int result;
    } cases[] = {{CString('n', 65), 0}, {"S mezerou", 0}, {"S.tečkou", 0}, {"a,b", 0}, {"a;b", 0},
                 {CString('n', 64), 1}};
    for (const Case& c : cases) EXPECT_EQ(d.RenameTable(c.name, "Prazdna"), c.result) << c.name.GetLength();
    EXPECT_EQ(d.IsTable(CString('n', 64)), 1);
    EXPECT_EQ(d.RenameTable("X", "Nic"), 0);

    // The open table is renamed and opened again under its new name.
    ASSERT_EQ(d.OpenTable("Cenik"), 1);
    ASSERT_EQ(d.RenameTable("Katalog", ""), 1);
    EXPECT_EQ(d.m_strTableName, "Katalog");
    EXPECT_EQ(d.m_nRecordCount, 6);

    // An empty name deletes the open table and opens the database again.
    ASSERT_EQ(d.DeleteTable(""), 1);
    EXPECT_TRUE(d.IsOpen());
    ASSERT_EQ(d.m_nTableCount, 1);
    EXPECT_EQ(d.m_aTableNames[0], CString('n', 64));
    EXPECT_EQ(d.m_strTableName, "");
    EXPECT_EQ(d.DeleteTable("Katalog"), 0);
}

TEST(CDataCreate, WorkbookSheetsAreMadeAndCopiedWithoutTheirDollar) {
    CData book;
    ASSERT_EQ(book.Open(work("label.xls"), "Excel 8.0", 0, 0), 1);
    book.AddColBeforeCreateTable("Polozka", dbText, 50, -2);
    book.AddColBeforeCreateTable("Hodnota", dbDouble, 8, 1);
    book.AddColBeforeCreateTable("Splneno", dbBoolean, 1, -2);
    ASSERT_EQ(book.CreateTable("Data"), 1);
    EXPECT_EQ(book.m_strTableName, "Data$");
    EXPECT_EQ(book.m_aTableNames[0], "Data$");
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(book.AddRow(), 1);
        ASSERT_EQ(book.SetStringValue(0, i == 1 ? "Plocha" : "Objem", -1), 1);
        ASSERT_EQ(book.SetStringValue(1, i == 2 ? "" : "12.25", -1), 1);
        ASSERT_EQ(book.SetStringValue(2, i == 1 ? "ano" : "ne", -1), 1);
    }
    book.CloseTable();

    // One table into another database: the sheet "Data$" becomes "Data".
    CData db;
    ASSERT_EQ(db.Create(work("copy.mdb"), ""), 1);
    db.Close();
    ASSERT_EQ(book.CopyTable(work("copy.mdb"), 0, nullptr), 0);  // a workbook's driver for a database file
    CData target;
    ASSERT_EQ(target.Open(work("copy.xls"), "Excel 8.0", 0, 0), 1);
    ASSERT_EQ(book.CopyTable(work("copy.xls"), 0, &target), 1);
    EXPECT_FALSE(book.IsOpenTable("Data$"));  // the source table is closed afterwards
    ASSERT_EQ(target.m_nTableCount, 1);
    EXPECT_EQ(target.m_aTableNames[0], "Data$");
    ASSERT_EQ(target.OpenTable("Data$"), 1);
    EXPECT_EQ(target.m_nRecordCount, 3);
    EXPECT_EQ(target.m_aOriginalNames[1], "Hodnota;1");
    CString s;
    ASSERT_EQ(target.GetStringValue(1, s, 0, -1), 1);
    EXPECT_EQ(s, "12.2");
    ASSERT_EQ(target.GetStringValue(0, s, 1, -1), 1);
    EXPECT_EQ(s, "Plocha");
    ASSERT_EQ(target.GetStringValue(2, s, 1, -1), 1);  // a boolean cell stays one
    EXPECT_EQ(s, "Ano");
    ASSERT_EQ(target.GetStringValue(2, s, 0, -1), 1);
    EXPECT_EQ(s, "Ne");
    ASSERT_EQ(target.GetStringValue(1, s, 2, -1), 1);
    EXPECT_EQ(s, "");
    // Renaming a sheet lists it under the new name with its '$'.
    ASSERT_EQ(book.RenameTable("Vysledky", "Data$"), 1);
    EXPECT_EQ(book.m_aTableNames[0], "Vysledky$");
    ASSERT_EQ(book.OpenTable("Vysledky$"), 1);
    EXPECT_EQ(book.m_nRecordCount, 3);
    EXPECT_EQ(book.RenameTable(CString('x', 32), ""), 0);  // longer than a sheet name may be
    EXPECT_EQ(book.m_strTableName, "Vysledky$");
    book.CloseTable();
    ASSERT_EQ(book.RenameTable("Data", "Vysledky$"), 1);

    // Copying again finds the sheet there already: a failure, told as one.
    target.CloseTable();
    EXPECT_EQ(book.CopyTable(work("copy.xls"), 0, &target), 0);
    EXPECT_EQ(book.CopyTable(work("copy.xls"), 5, &target), 0);
}

TEST(CDataCopy, WholeDatabasesAndTheirFailures) {
    CData d;
    CString source = fixture::priceList();
    ASSERT_EQ(d.Open(source, "", 0, 0), 1);
    EXPECT_EQ(d.Copy(source, -1), 0);  // onto itself
    ASSERT_EQ(d.Copy(work("all.mdb"), -1), 1);
    ASSERT_EQ(d.Copy(work("some.mdb"), 1), 1);
    EXPECT_EQ(d.Copy(work("all.mdb"), -1), 0);  // the destination exists

    CData all;
    ASSERT_EQ(all.Open(work("all.mdb"), "", 0, 0), 1);
    ASSERT_EQ(all.m_nTableCount, 2);
    ASSERT_EQ(all.OpenTable("Cenik"), 1);
    EXPECT_EQ(all.m_nRecordCount, 6);
    CString s;
    ASSERT_EQ(all.GetStringValue(0, s, 5, -1), 1);
    EXPECT_EQ(s, "Šroubení");
    ASSERT_EQ(all.GetStringValue(3, s, 0, 4), 1);
    EXPECT_EQ(s, "12.3456");
    CData some;
    ASSERT_EQ(some.Open(work("some.mdb"), "", 0, 0), 1);
    ASSERT_EQ(some.m_nTableCount, 1);
    EXPECT_EQ(some.m_aTableNames[0], "Cenik");

    // A value the destination refuses makes the copy a failure.
    CDaoDatabase raw;
    raw.Open(source);
    raw.Execute("INSERT INTO [Cenik] ([Nazev]) VALUES ('a name far longer than its twenty characters')");
    raw.Close();
    ASSERT_EQ(d.ReOpen(), 1);
    EXPECT_EQ(d.Copy(work("partial.mdb"), 1), 0);
    d.Close();
    EXPECT_EQ(d.Copy(work("closed.mdb"), -1), 0);
}

TEST(CDataCopy, WorkbookCopiesItsSheets) {
    workbookOfA("two.xls", {{"Prvni", {1.5, 1.5}}, {"Druhy list", {1.5, 1.5}}});
    CData d;
    ASSERT_EQ(d.Open(work("two.xls"), "Excel 8.0", 0, 0), 1);
    ASSERT_EQ(d.Copy(work("two-copy.xls"), -1), 1);
    CData copy;
    ASSERT_EQ(copy.Open(work("two-copy.xls"), "Excel 8.0", 0, 0), 1);
    ASSERT_EQ(copy.m_nTableCount, 2);
    EXPECT_EQ(copy.m_aTableNames[0], "Druhy list$");
    EXPECT_EQ(copy.m_aTableNames[1], "Prvni$");
    ASSERT_EQ(copy.OpenTable("Druhy list$"), 1);
    EXPECT_EQ(copy.m_nRecordCount, 2);
}

TEST(CDataFind, ModesAndDisplayNamesInCriteria) {
    CData d;
    ASSERT_EQ(d.Open(fixture::priceList(), "", 0, 0), 1);
    EXPECT_EQ(d.Find(10, "[Cena] > 100", 0), 0);  // no table open
    ASSERT_EQ(d.OpenTable("Cenik"), 1);
    struct Case {
        int mode;
        const char* criteria;
        int translated;
        int found;
        int row;
    } cases[] = {
        {10, "[Cena] > 100", 0, 1, 0},
        {30, "[Cena] > 100", 0, 1, 1},
        {30, "[Cena] > 100", 0, 1, 2},
        {30, "[Cena] > 100", 0, 0, 2},
        {20, "[Cena] < 100", 0, 1, 5},
        {40, "[Cena] < 100", 0, 1, 4},
        {10, "[Cena;2] = 80", 1, 1, 3},
        {10, "[Nazev] LIKE 'V*'", 0, 1, 2},
        {10, "[Skladem] = True AND [Pocet] > 5", 0, 1, 2},
        {15, "[Cena] > 100", 0, 0, 2},
        {10, "", 0, 0, 2},
        {10, "[Cena] >", 0, 0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d.Find(c.mode, c.criteria, c.translated), c.found) << c.mode << " " << c.criteria;
        EXPECT_EQ(d.m_nCurrentRow, c.row) << c.mode << " " << c.criteria;
    }
}

TEST(CDataCopy, AWorkbookCopyTakesItsSheetsNotItsNames) {
    workbookOfA("named.xls", {{"List", {3}}}, {{"Oblast", 0, 0, 1, 0, 0}});
    CData d;
    ASSERT_EQ(d.Open(work("named.xls"), "Excel 8.0", 0, 0), 1);
    ASSERT_EQ(d.m_nTableCount, 2);
    EXPECT_EQ(d.m_aTableNames[0], "List$");
    EXPECT_EQ(d.m_aTableNames[1], "Oblast");
    ASSERT_EQ(d.Copy(work("named-copy.xls"), -1), 1);
    CData copy;
    ASSERT_EQ(copy.Open(work("named-copy.xls"), "Excel 8.0", 0, 0), 1);
    ASSERT_EQ(copy.m_nTableCount, 1);
    EXPECT_EQ(copy.m_aTableNames[0], "List$");
}

// A workbook gets its changed values when the table closes, all at once; a
// write that fails is shown then, and the workbook keeps what it had.
TEST(CDataWorkbook, ValuesReachTheFileWhenTheTableClosesAndAFailedWriteIsShown) {
    const std::string folder = kelvo::testing::MakeTempDir("books");
    const CString path = CString(folder.c_str()) + "/kniha.xls";
    auto rowsInFile = [&] {
        kelvo::dao::XlWorkbook book;
        std::string error;
        EXPECT_TRUE(kelvo::dao::ReadWorkbook(std::string(path.GetString()), &book, &error)) << error;
        return book.sheets.empty() ? size_t(0) : book.sheets[0].rows.size();
    };
    {
        CData d;
        ASSERT_EQ(d.Create(path, "Excel 8.0"), 1);
        d.AddColBeforeCreateTable("Nazev", dbText, 20, 0);
        ASSERT_EQ(d.CreateTable("Data"), 1);
    }
    ASSERT_EQ(rowsInFile(), 1u) << "the header only";

    CData d;
    d.m_bShowErrors = 1;
    ASSERT_EQ(d.Open(path, "Excel 8.0", 0, 0), 1);
    ASSERT_EQ(d.OpenTable("Data$"), 1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(d.AddRow(), 1);
        ASSERT_EQ(d.SetStringValue(0, "Kotel", -1), 1);
    }
    EXPECT_EQ(rowsInFile(), 1u) << "nothing written while the table is open";
    d.CloseTable();
    EXPECT_EQ(rowsInFile(), 4u);

    ASSERT_EQ(d.OpenTable("Data$"), 1);
    ASSERT_EQ(d.AddRow(), 1);
    ASSERT_EQ(d.SetStringValue(0, "Ventil", -1), 1);
    const std::string away = kelvo::testing::MakeTempDir("away") + "/books";
    ASSERT_EQ(std::rename(folder.c_str(), away.c_str()), 0);
    {
        kelvo::testing::MessageBoxScript boxes;
        boxes.Expect({.textContains = "Nastala chyba při práci s databází...\n", .flags = MB_YESNO, .answer = IDNO});
        d.CloseTable();
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    ASSERT_EQ(std::rename(away.c_str(), folder.c_str()), 0);
    EXPECT_EQ(rowsInFile(), 4u) << "the workbook as it was before the failed write";
    d.Close();
}
