#include "platform/dao/dao.h"
#include "platform/dao/tests/dao_error.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/paths.h"
#include "platform/dao/source.h"
#include "platform/testing/environment.h"

namespace {

long daoError(const std::function<void()>& f) { return kelvo::testing::DaoError(f); }
std::string text(const COleVariant& v) { return kelvo::testing::VariantText(v); }

class DaoTest : public ::testing::Test {
protected:
    CString path = CString(kelvo::testing::WorkDir().c_str()) + "/test.mdb";

    // A table of every field type, made through a table definition.
    void makeTable(CDaoDatabase& db) {
        CDaoTableDef td(&db);
        td.Create("Polozky");
        td.CreateField("Ano;0", dbBoolean, 0);
        td.CreateField("Bajt", dbByte, 0);
        td.CreateField("Cele", dbInteger, 0);
        td.CreateField("Dlouhe", dbLong, 0);
        td.CreateField("Cena;2", dbCurrency, 0);
        td.CreateField("Jedna", dbSingle, 0);
        td.CreateField("Dvoj", dbDouble, 0);
        td.CreateField("Datum", dbDate, 0);
        td.CreateField("Nazev", dbText, 10);
        td.CreateField("Poznamka", dbMemo, 0);
        td.Append();
        td.Close();
    }
};

}  // namespace

TEST_F(DaoTest, FieldTypesAndSizesReadBackAsTheyWereMade) {
    CDaoDatabase db;
    db.Create(path);
    makeTable(db);
    db.Close();

    db.Open(path);
    EXPECT_EQ(db.GetConnect(), "");
    EXPECT_EQ(db.GetName(), path);
    ASSERT_EQ(db.GetTableDefCount(), 1);
    CDaoTableDefInfo ti;
    db.GetTableDefInfo(0, ti);
    EXPECT_EQ(ti.m_strName, "Polozky");

    CDaoQueryDef qd(&db);
    qd.Create(nullptr, "SELECT * FROM [Polozky]");
    struct Expect {
        const char* name;
        short type;
        long size;
    } expected[] = {
        {"Ano;0", dbBoolean, 1}, {"Bajt", dbByte, 1},     {"Cele", dbInteger, 2},  {"Dlouhe", dbLong, 4},
        {"Cena;2", dbCurrency, 8}, {"Jedna", dbSingle, 4}, {"Dvoj", dbDouble, 8},  {"Datum", dbDate, 8},
        {"Nazev", dbText, 10},    {"Poznamka", dbMemo, 0},
    };
    ASSERT_EQ(qd.GetFieldCount(), short(std::size(expected)));
    for (int i = 0; i < qd.GetFieldCount(); ++i) {
        CDaoFieldInfo fi;
        qd.GetFieldInfo(i, fi, AFX_DAO_PRIMARY_INFO);
        EXPECT_EQ(fi.m_strName, expected[i].name);
        EXPECT_EQ(fi.m_nType, expected[i].type) << expected[i].name;
        EXPECT_EQ(fi.m_lSize, expected[i].size) << expected[i].name;
    }
    qd.Close();
}

TEST_F(DaoTest, RecordsAreAddedEditedDeletedAndReadWithTheirTypes) {
    CDaoDatabase db;
    db.Create(path);
    makeTable(db);
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, "SELECT * FROM [Polozky]");
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.GetRecordCount(), 0);

    for (int i = 0; i < 3; ++i) {
        rs.AddNew();
        rs.SetFieldValue(0, COleVariant(int16_t(i == 1), VT_BOOL));
        rs.SetFieldValue(1, COleVariant(uint8_t(200 + i)));
        rs.SetFieldValue(2, COleVariant(int16_t(-5 * i)));
        rs.SetFieldValue(3, COleVariant(int32_t(100000 * i)));
        CY cy;
        cy.int64 = 123456 + i;
        rs.SetFieldValue(4, COleVariant(cy));
        rs.SetFieldValue(5, COleVariant(1.5f));
        rs.SetFieldValue(6, COleVariant(2.25 * i));
        rs.SetFieldValue(7, COleVariant(46374.5, VT_DATE));
        rs.SetFieldValue("Nazev", COleVariant(i == 2 ? "Žluťoučký" : "A"));
        rs.Update();
    }
    EXPECT_EQ(rs.GetRecordCount(), 3);
    rs.SetBookmark(rs.GetLastModifiedBookmark());
    EXPECT_EQ(rs.GetAbsolutePosition(), 2);

    struct Cell {
        int col;
        VARTYPE vt;
    } cells[] = {{0, VT_BOOL}, {1, VT_UI1}, {2, VT_I2}, {3, VT_I4}, {4, VT_CY},
                 {5, VT_R4},   {6, VT_R8},  {7, VT_DATE}, {8, VT_BSTR}, {9, VT_NULL}};
    for (const Cell& c : cells) EXPECT_EQ(rs.GetFieldValue(c.col).vt, c.vt) << c.col;
    EXPECT_EQ(rs.GetFieldValue(4).cyVal.int64, 123458);
    EXPECT_EQ(rs.GetFieldValue(1).bVal, 202);
    EXPECT_EQ(text(rs.GetFieldValue(8)), "Žluťoučký");

    rs.SetAbsolutePosition(1);
    rs.Edit();
    rs.SetFieldValue(3, COleVariant("42"));  // text converted to the field's type
    rs.Update();
    rs.Close();

    // A second recordset sees what the first wrote.
    rs.Open(dbOpenDynaset, "SELECT [Dlouhe], [Ano;0] FROM [Polozky] ORDER BY [Dlouhe] DESC");
    ASSERT_EQ(rs.GetRecordCount(), 3);
    EXPECT_EQ(rs.GetFieldValue(0).lVal, 200000);
    rs.MoveNext();
    EXPECT_EQ(rs.GetFieldValue(0).lVal, 42);
    EXPECT_EQ(rs.GetFieldValue(1).boolVal, VARIANT_TRUE);
    rs.Delete();
    EXPECT_EQ(daoError([&] { rs.GetFieldValue(0); }), DAOERR_RECORD_DELETED);
    rs.MoveNext();
    EXPECT_EQ(rs.GetFieldValue(0).lVal, 0);
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(daoError([&] { rs.MoveNext(); }), DAOERR_NO_CURRENT_RECORD);
    EXPECT_EQ(rs.GetRecordCount(), 2);
}

TEST_F(DaoTest, ValuesAFieldCannotTakeAreRefusedAndChangeNothing) {
    CDaoDatabase db;
    db.Create(path);
    makeTable(db);
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, "SELECT * FROM [Polozky]");
    rs.AddNew();
    rs.SetFieldValue(3, COleVariant(int32_t(7)));
    rs.Update();
    rs.MoveFirst();

    struct Case {
        int col;
        COleVariant value;
        long error;
    } cases[] = {
        {3, COleVariant("sedm"), DAOERR_CONVERSION},
        {3, COleVariant(3e10), DAOERR_OVERFLOW},
        {1, COleVariant(int32_t(256)), DAOERR_OVERFLOW},
        {2, COleVariant("40000"), DAOERR_OVERFLOW},
        {7, COleVariant("zítra"), DAOERR_CONVERSION},
        {8, COleVariant("jedenáct zn"), DAOERR_FIELD_TOO_SMALL},
        {6, COleVariant(1.0), 0},
        {8, COleVariant("desetznaků"), 0},  // exactly the size, counted in characters
    };
    for (const Case& c : cases) {
        rs.Edit();
        EXPECT_EQ(daoError([&] { rs.SetFieldValue(c.col, c.value); }), c.error) << c.col;
        rs.Update();
    }
    EXPECT_EQ(rs.GetFieldValue(3).lVal, 7);
    EXPECT_EQ(text(rs.GetFieldValue(8)), "desetznaků");
    EXPECT_EQ(daoError([&] { rs.SetFieldValue(3, COleVariant(int32_t(1))); }), DAOERR_UPDATE_WITHOUT_EDIT);
    EXPECT_EQ(daoError([&] { rs.Update(); }), DAOERR_UPDATE_WITHOUT_EDIT);
}

TEST_F(DaoTest, FindTakesJetCriteria) {
    CDaoDatabase db;
    db.Create(path);
    db.Execute("CREATE TABLE [Ceník] ([Název] TEXT(20), [Cena;2] DOUBLE, [Datum] DATETIME, [Skladem] BIT)");
    db.Execute("INSERT INTO [Ceník] VALUES ('Ventil', 120.5, 46000, -1)");
    db.Execute("INSERT INTO [Ceník] VALUES ('Vana', 5000, 46374, 0)");
    db.Execute("INSERT INTO [Ceník] VALUES ('Trubka 50%', 80, 46374.5, -1)");
    db.Execute("INSERT INTO [Ceník] VALUES ('Ventil rohový', 300, 46400, 0)");
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, "SELECT * FROM [Ceník]");

    struct Case {
        long type;
        const char* criteria;
        BOOL found;
        long position;
    } cases[] = {
        {AFX_DAO_FIRST, "[Název] LIKE 'Ven*'", TRUE, 0},
        {AFX_DAO_NEXT, "[Název] LIKE 'Ven*'", TRUE, 3},
        {AFX_DAO_NEXT, "[Název] LIKE 'Ven*'", FALSE, 3},
        {AFX_DAO_LAST, "[Název] LIKE 'V?n*'", TRUE, 3},
        {AFX_DAO_PREV, "[Název] LIKE 'V?n*'", TRUE, 1},
        {AFX_DAO_FIRST, "[Název] = \"Vana\"", TRUE, 1},
        {AFX_DAO_FIRST, "[Název] LIKE '*50%'", TRUE, 2},   // % is no wildcard in Jet
        {AFX_DAO_FIRST, "[Název] LIKE '*5%%'", FALSE, 2},
        {AFX_DAO_FIRST, "[Datum] = #12/18/2026#", TRUE, 1},
        {AFX_DAO_FIRST, "[Datum] > #2026-12-18# AND [Skladem] = True", TRUE, 2},
        {AFX_DAO_FIRST, "[Cena;2] > 1000", TRUE, 1},
        {AFX_DAO_FIRST, "[Název] & 'x' = 'Vanax'", TRUE, 1},
        {AFX_DAO_FIRST, "[Ceník].[Cena;2] = 80", TRUE, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rs.Find(c.type, c.criteria), c.found) << c.criteria;
        EXPECT_EQ(rs.GetAbsolutePosition(), c.position) << c.criteria;
    }
    EXPECT_EQ(daoError([&] { rs.FindFirst("[Neni] = 1"); }), 3061);
    EXPECT_EQ(daoError([&] { rs.FindFirst("[Cena;2] >"); }), DAOERR_SYNTAX);
}

TEST(JetSql, TranslationKeepsNamesAndLiteralsApart) {
    struct Case {
        const char* jet;
        const char* sqlite;
    } cases[] = {
        {"SELECT * FROM [Tab]", "SELECT * FROM [Tab]"},
        {"[A] LIKE 'x*y?'", "[A] LIKE 'x%y_'"},
        {"[A] LIKE \"50%\"", "[A] LIKE '50\\%' ESCAPE '\\'"},
        {"[A*] = 'it''s'", "[A*] = 'it''s'"},
        {"[A] = \"say \"\"hi\"\"\"", "[A] = 'say \"hi\"'"},
        {"[D] = #1/2/2000#", "[D] = 36527"},
        {"[D] = #2000-01-02 12:00#", "[D] = 36527.5"},
        {"[B] = True OR [B] = false", "[B] = -1 OR [B] = 0"},
        {"[A] & [B]", "[A] || [B]"},
        {"[True] = 'True'", "[True] = 'True'"},
        {"[A] NOT LIKE 'a*'", "[A] NOT LIKE 'a%'"},
    };
    for (const Case& c : cases) EXPECT_EQ(kelvo::dao::TranslateJetSql(c.jet), c.sqlite) << c.jet;
}

TEST_F(DaoTest, OpeningAndCreatingFailWithTheEngineErrors) {
    std::string work = kelvo::testing::WorkDir();
    FILE* f = std::fopen((work + "/plain.txt").c_str(), "w");
    std::fputs("this is no database, only some text that is long enough to be read", f);
    std::fclose(f);

    struct Case {
        std::function<void(CDaoDatabase&)> call;
        long error;
    } cases[] = {
        {[&](CDaoDatabase& db) { db.Open((work + "/missing.mdb").c_str()); }, DAOERR_FILE_NOT_FOUND},
        {[&](CDaoDatabase& db) { db.Open((work + "/no/such/x.mdb").c_str()); }, DAOERR_INVALID_PATH},
        {[&](CDaoDatabase& db) { db.Open((work + "/plain.txt").c_str()); }, DAOERR_CANNOT_OPEN},
        {[&](CDaoDatabase& db) { db.Create((work + "/plain.txt").c_str()); }, DAOERR_DATABASE_EXISTS},
        {[&](CDaoDatabase& db) { db.Open((work + "/x.mdb").c_str(), 0, 0, "dBASE III"); }, 3170},
        {[&](CDaoDatabase& db) { db.GetName(); }, DAOERR_OBJECT_CLOSED},
    };
    for (auto& c : cases) {
        CDaoDatabase db;
        EXPECT_EQ(daoError([&] { c.call(db); }), c.error);
        EXPECT_FALSE(db.IsOpen());
    }
}

TEST_F(DaoTest, ReadOnlyAndExclusiveOpens) {
    {
        CDaoDatabase db;
        db.Create(path);
        makeTable(db);
    }
    CDaoDatabase ro;
    ro.Open(path, FALSE, TRUE);
    EXPECT_FALSE(ro.CanUpdate());
    CDaoRecordset rs(&ro);
    rs.Open(dbOpenDynaset, "SELECT * FROM [Polozky]");
    EXPECT_EQ(daoError([&] { rs.AddNew(); }), DAOERR_READ_ONLY);
    EXPECT_EQ(daoError([&] { ro.Execute("DELETE FROM [Polozky]"); }), DAOERR_READ_ONLY);
    ro.Close();
    EXPECT_FALSE(rs.IsOpen());  // closing the database closed its recordset

    // A database opened for one user refuses every other open at the open
    // itself, shared or exclusive, read-only or not; closing it lets them in.
    CDaoDatabase first;
    first.Open(path, TRUE, FALSE);
    struct Second {
        BOOL exclusive, readOnly;
    } seconds[] = {{FALSE, FALSE}, {TRUE, FALSE}, {FALSE, TRUE}, {TRUE, TRUE}};
    for (const Second& s : seconds) {
        CDaoDatabase second;
        EXPECT_EQ(daoError([&] { second.Open(path, s.exclusive, s.readOnly); }), DAOERR_FILE_LOCKED)
            << "exclusive " << s.exclusive << " read-only " << s.readOnly;
        EXPECT_FALSE(second.IsOpen());
    }
    first.Close();
    for (const Second& s : seconds) {
        CDaoDatabase second;
        EXPECT_EQ(daoError([&] { second.Open(path, s.exclusive, s.readOnly); }), 0);
        CDaoRecordset rs(&second);
        EXPECT_EQ(daoError([&] { rs.Open(dbOpenDynaset, "SELECT * FROM [Polozky]"); }), 0);
    }

    // One user that opened it read-only for himself keeps the others out too,
    // and still cannot change it.
    {
        CDaoDatabase db;
        db.Open(path);
        db.Execute("INSERT INTO [Polozky] ([Nazev]) VALUES ('kotel')");
    }
    first.Open(path, TRUE, TRUE);
    EXPECT_FALSE(first.CanUpdate());
    EXPECT_EQ(daoError([&] { first.Execute("DELETE FROM [Polozky]"); }), DAOERR_READ_ONLY);
    for (const Second& s : {seconds[0], seconds[2]}) {
        CDaoDatabase second;
        EXPECT_EQ(daoError([&] { second.Open(path, s.exclusive, s.readOnly); }), DAOERR_FILE_LOCKED)
            << "after a read-only exclusive open: exclusive " << s.exclusive << " read-only " << s.readOnly;
    }
    first.Close();
    CDaoDatabase after;
    after.Open(path);
    CDaoRecordset rows(&after);
    rows.Open(dbOpenDynaset, "SELECT * FROM [Polozky]");
    EXPECT_FALSE(rows.IsEOF()) << "the read-only user changed nothing";
}

TEST_F(DaoTest, TableListLeavesOutSystemTablesAndIsSorted) {
    CDaoDatabase db;
    db.Create(path);
    db.Execute("CREATE TABLE [zeta] (a INTEGER PRIMARY KEY AUTOINCREMENT, b TEXT)");
    db.Execute("INSERT INTO zeta (b) VALUES ('x')");  // makes sqlite_sequence
    db.Execute("CREATE TABLE [Alfa] (a LONG)");
    db.Execute("CREATE TABLE [beta] (a LONG)");
    ASSERT_EQ(db.GetTableDefCount(), 3);
    const char* expected[] = {"Alfa", "beta", "zeta"};
    for (int i = 0; i < 3; ++i) {
        CDaoTableDefInfo info;
        db.GetTableDefInfo(i, info);
        EXPECT_EQ(info.m_strName, expected[i]);
    }
    EXPECT_EQ(daoError([&] {
                  CDaoTableDefInfo info;
                  db.GetTableDefInfo(3, info);
              }),
              DAOERR_ITEM_NOT_FOUND);

    CDaoTableDef td(&db);
    td.Open("beta");
    td.SetName("Gama");
    td.Close();
    db.DeleteTableDef("Alfa");
    ASSERT_EQ(db.GetTableDefCount(), 2);
    CDaoTableDefInfo info;
    db.GetTableDefInfo(0, info);
    EXPECT_EQ(info.m_strName, "Gama");

    struct Bad {
        const char* name;
        long error;
    } bad[] = {{"Gama", DAOERR_TABLE_EXISTS}, {"a]b", DAOERR_INVALID_NAME}, {"a.b", DAOERR_INVALID_NAME},
               {" x", DAOERR_INVALID_NAME}};
    for (const Bad& b : bad) {
        CDaoTableDef t(&db);
        t.Create(b.name);
        t.CreateField("x", dbLong, 0);
        EXPECT_EQ(daoError([&] { t.Append(); }), b.error) << b.name;
    }
    CDaoTableDef twice(&db);
    twice.Create("Twice");
    twice.CreateField("x", dbLong, 0);
    twice.CreateField("X", dbText, 5);
    EXPECT_EQ(daoError([&] { twice.Append(); }), DAOERR_FIELD_TWICE);
}

TEST(DaoEngine, TermStopsAndTheNextUseStartsAgain) {
    CString path = CString(kelvo::testing::WorkDir().c_str()) + "/engine.mdb";
    {
        CDaoDatabase db;
        db.Create(path);
        EXPECT_TRUE(AfxDaoIsRunning());
    }
    AfxDaoTerm();
    EXPECT_FALSE(AfxDaoIsRunning());
    CDaoDatabase db;
    db.Open(path);
    EXPECT_TRUE(AfxDaoIsRunning());
}

TEST(DaoJet, SqlThatChangesAJetFileIsRefusedAndQueriesRead) {
    const CString path = CString(kelvo::testing::WorkDir().c_str()) + "/users.mdb";
    std::filesystem::copy_file(kelvo::testing::SourceDir() + "/tableaccess/tests/data/jet4_users.mdb",
                               path.GetString(), std::filesystem::copy_options::overwrite_existing);
    CDaoDatabase db;
    db.Open(path);
    EXPECT_FALSE(db.CanUpdate());
    EXPECT_EQ(daoError([&] { db.Execute("DELETE FROM [Users]"); }), DAOERR_READ_ONLY);
    EXPECT_EQ(daoError([&] { db.Execute("CREATE TABLE [X] ([A] LONG)"); }), DAOERR_READ_ONLY);
    CDaoRecordset rs(&db);
    rs.Open(dbOpenSnapshot, "SELECT [UserName] FROM [Users] WHERE [UserMarried] = True ORDER BY [UserId]");
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(text(rs.GetFieldValue(0)), "Nuintun");
    rs.Close();
    db.Close();
}
