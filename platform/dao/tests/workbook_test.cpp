#include "platform/dao/workbook.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/base/encoding.h"
#include "platform/dao/dao.h"
#include "platform/dao/tests/dao_error.h"
#include "platform/dao/tests/soffice.h"
#include "platform/testing/environment.h"

using kelvo::dao::ReadWorkbook;
using kelvo::dao::WriteWorkbook;
using kelvo::dao::XlCell;
using kelvo::dao::XlSheet;
using kelvo::dao::XlWorkbook;

namespace {

// The workbook layer speaks UTF-8; the literals here are cp1250.
std::string u8(const std::string& cp1250) { return Cp1250ToUtf8(cp1250); }

XlCell textCell(const std::string& cp1250) {
    XlCell c;
    c.kind = XlCell::Text;
    c.text = u8(cp1250);
    return c;
}

XlCell numberCell(double d) {
    XlCell c;
    c.kind = XlCell::Number;
    c.number = d;
    return c;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string readFile(const std::string& path) { return kelvo::testing::ReadWholeFile(path); }

std::string text(const COleVariant& v) { return kelvo::testing::VariantText(v); }

bool haveSoffice() { return kelvo::testing::HaveSoffice(); }
bool soffice(const std::string& args) { return kelvo::testing::RunSoffice(args); }

long daoError(const std::function<void()>& f) { return kelvo::testing::DaoError(f); }

}  // namespace

TEST(WorkbookFile, CellsSurviveWritingAndReadingIncludingLongSharedStrings) {
    XlWorkbook book;
    XlSheet a;
    a.name = u8("První list");
    a.rows.push_back({textCell("Název"), textCell("Cena;2"), XlCell(), textCell("Ano")});
    XlCell b;
    b.kind = XlCell::Bool;
    b.number = 1;
    XlCell d;
    d.kind = XlCell::Date;
    d.number = 46374;
    a.rows.push_back({textCell("Žluťoučký kůň"), numberCell(-12.25), numberCell(1e300), b, d});
    a.rows.push_back({});
    a.rows.push_back({XlCell(), XlCell(), textCell("")});
    XlSheet big;
    big.name = u8("Dlouhé");
    // Strings long enough to run the shared string table over several records,
    // one of them cut in the middle.
    for (int i = 0; i < 6; ++i) big.rows.push_back({textCell(std::string(3000 + i, char('a' + i)) + "ř")});
    book.sheets = {a, big};

    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(WriteWorkbook(book, &bytes, &error)) << error;
    std::string path = kelvo::testing::WorkDir() + "/cells.xls";
    writeFile(path, bytes);

    XlWorkbook back;
    ASSERT_TRUE(ReadWorkbook(path, &back, &error)) << error;
    ASSERT_EQ(back.sheets.size(), 2u);
    EXPECT_EQ(back.sheets[0].name, u8("První list"));
    const auto& rows = back.sheets[0].rows;
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].text, u8("Název"));
    EXPECT_EQ(rows[0][2].kind, XlCell::Empty);
    EXPECT_EQ(rows[1][0].text, u8("Žluťoučký kůň"));
    EXPECT_EQ(rows[1][1].number, -12.25);
    EXPECT_EQ(rows[1][2].number, 1e300);
    EXPECT_EQ(rows[1][3].kind, XlCell::Bool);
    EXPECT_EQ(rows[1][3].number, 1);
    EXPECT_EQ(rows[1][4].kind, XlCell::Date);
    EXPECT_EQ(rows[1][4].number, 46374);
    ASSERT_EQ(back.sheets[1].rows.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(back.sheets[1].rows[i][0].text, std::string(3000 + i, char('a' + i)) + u8("ř")) << i;
}

TEST(WorkbookFile, RefusesWhatTheFormatCannotHold) {
    struct Case {
        std::string name;
        size_t rows, cols;
    } cases[] = {
        {"", 1, 1}, {"a/b", 1, 1}, {"[x]", 1, 1}, {std::string(32, 'x'), 1, 1}, {"ok", 65537, 1}, {"ok", 1, 257},
    };
    for (const auto& c : cases) {
        XlWorkbook book;
        XlSheet s;
        s.name = c.name;
        s.rows.assign(c.rows, std::vector<XlCell>(c.cols));
        book.sheets.push_back(s);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(WriteWorkbook(book, &bytes, &error)) << c.name << " " << c.rows << "x" << c.cols;
        EXPECT_FALSE(error.empty());
    }
    std::string path = kelvo::testing::WorkDir() + "/junk.xls";
    writeFile(path, std::vector<uint8_t>(2048, 0x41));
    XlWorkbook book;
    std::string error;
    EXPECT_FALSE(ReadWorkbook(path, &book, &error));
}

TEST(WorkbookFile, DamagedFilesAreRefusedWithoutReadingPastThem) {
    XlWorkbook book;
    XlSheet sheet;
    sheet.name = "List";
    for (int r = 0; r < 50; ++r) sheet.rows.push_back({textCell("řádek " + std::to_string(r)), numberCell(r)});
    book.sheets.push_back(sheet);
    std::vector<uint8_t> good;
    std::string error;
    ASSERT_TRUE(WriteWorkbook(book, &good, &error));
    std::string path = kelvo::testing::WorkDir() + "/damaged.xls";

    // Cut short: the stream is incomplete, the file is refused.
    for (size_t cut : {size_t(0), size_t(8), size_t(511), size_t(512), size_t(1536), good.size() / 2, good.size() - 1}) {
        writeFile(path, std::vector<uint8_t>(good.begin(), good.begin() + long(cut)));
        XlWorkbook back;
        EXPECT_FALSE(ReadWorkbook(path, &back, &error)) << cut;
    }
    // Fields of the structure set to what no writer writes: sector size,
    // first FAT sector, directory start, stream size, the stream's first
    // record, the shared string count. Refused or read, never past the end.
    struct Damage {
        size_t at;
        std::vector<uint8_t> bytes;
    } damages[] = {
        {30, {0x20, 0}},           {76, {0xF0, 0xFF, 0xFF, 0x0F}}, {48, {0, 0, 0, 0}},
        {512 + 128 + 120, {0xFF, 0xFF, 0xFF, 0x7F}},               {512 + 128 + 116, {1, 0, 0, 0}},
        {1024 + 2, {0xFF, 0xFF}},  {1024, {0x3C, 0}},
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> bad = good;
        for (size_t i = 0; i < d.bytes.size(); ++i) bad[d.at + i] = d.bytes[i];
        writeFile(path, bad);
        XlWorkbook back;
        ReadWorkbook(path, &back, &error);
    }
    // The shared string table claiming more strings than it holds.
    std::vector<uint8_t> bad = good;
    for (size_t i = 1024; i + 12 < bad.size(); ++i)
        if (bad[i] == 0xFC && bad[i + 1] == 0x00) {
            bad[i + 8] = bad[i + 9] = bad[i + 10] = 0xFF;
            break;
        }
    writeFile(path, bad);
    XlWorkbook back;
    ReadWorkbook(path, &back, &error);
}

class WorkbookDao : public ::testing::Test {
protected:
    std::string work = kelvo::testing::WorkDir();
    CString path = CString(work.c_str()) + "/book.xls";

    // A workbook of two sheets made through the DAO classes.
    void makeBook() {
        CDaoDatabase db;
        db.Open(path, FALSE, FALSE, "Excel 8.0");
        EXPECT_EQ(db.GetTableDefCount(), 0);
        CDaoTableDef td(&db);
        td.Create("Data");
        td.CreateField("Název", dbText, 50);
        td.CreateField("Cena;2", dbDouble, 0);
        td.Append();
        td.Close();
        td.Create("Můj list");
        td.CreateField("Pocet", dbLong, 0);
        td.Append();
        td.Close();
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, "SELECT * FROM [Data$]");
        const char* names[] = {"Kotel", "Radiátor", "Ventil"};
        for (int i = 0; i < 3; ++i) {
            rs.AddNew();
            rs.SetFieldValue(0, COleVariant(names[i]));
            rs.SetFieldValue(1, COleVariant(100.5 * (i + 1)));
            rs.Update();
        }
        rs.Close();
        rs.Open(dbOpenDynaset, "SELECT * FROM [Můj list$]");
        rs.AddNew();
        rs.SetFieldValue(0, COleVariant(int32_t(7)));
        rs.Update();
    }
};

TEST_F(WorkbookDao, SheetsAreTablesWithDollarAndEditsReachTheFile) {
    makeBook();
    CDaoDatabase db;
    db.Open(path, FALSE, FALSE, "Excel 8.0");
    EXPECT_EQ(db.GetConnect(), "Excel 8.0");
    ASSERT_EQ(db.GetTableDefCount(), 2);
    CDaoTableDefInfo info;
    db.GetTableDefInfo(0, info);
    EXPECT_EQ(info.m_strName, "Data$");
    db.GetTableDefInfo(1, info);
    EXPECT_EQ(info.m_strName, "'Můj list$'");  // quoted as the driver lists it

    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, "SELECT * FROM [Data$]");
    ASSERT_EQ(rs.GetRecordCount(), 3);
    CDaoFieldInfo fi;
    rs.GetFieldInfo(1, fi);
    EXPECT_EQ(fi.m_strName, "Cena;2");
    EXPECT_EQ(fi.m_nType, dbDouble);
    rs.GetFieldInfo(0, fi);
    EXPECT_EQ(fi.m_nType, dbText);
    rs.SetAbsolutePosition(1);
    EXPECT_EQ(text(rs.GetFieldValue(0)), "Radiátor");
    EXPECT_EQ(rs.GetFieldValue(1).dblVal, 201.0);
    rs.Edit();
    rs.SetFieldValue(0, COleVariant("Deskový radiátor"));
    rs.Update();
    rs.MoveFirst();
    rs.Delete();

    // The file is written once, when the recordset closes; until then it
    // is the workbook as it was.
    XlWorkbook book;
    std::string error;
    ASSERT_TRUE(ReadWorkbook(std::string(path.GetString()), &book, &error)) << error;
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].rows.size(), 4u);
    EXPECT_EQ(book.sheets[0].rows[2][0].text, u8("Radiátor"));
    rs.Close();
    ASSERT_TRUE(ReadWorkbook(std::string(path.GetString()), &book, &error)) << error;
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, "Data");
    ASSERT_EQ(book.sheets[0].rows.size(), 3u);
    EXPECT_EQ(book.sheets[0].rows[0][1].text, "Cena;2");
    EXPECT_EQ(book.sheets[0].rows[1][0].text, u8("Deskový radiátor"));
    EXPECT_EQ(book.sheets[0].rows[2][1].number, 301.5);

    // A change without a recordset reaches the file when the database closes.
    db.DeleteTableDef("'Můj list$'");
    ASSERT_TRUE(ReadWorkbook(std::string(path.GetString()), &book, &error));
    EXPECT_EQ(book.sheets.size(), 2u);
    db.Close();
    ASSERT_TRUE(ReadWorkbook(std::string(path.GetString()), &book, &error));
    EXPECT_EQ(book.sheets.size(), 1u);
}

// Edits a workbook and ends without closing anything, as a program that is killed.
KELVO_CHILD_MAIN(EditWorkbookAndEnd) {
    auto* db = new CDaoDatabase;
    db->Open(argv[1], FALSE, FALSE, "Excel 8.0");
    auto* rs = new CDaoRecordset(db);
    rs->Open(dbOpenDynaset, "SELECT * FROM [Data$]");
    rs->Edit();
    rs->SetFieldValue(0, COleVariant("Přepsáno"));
    rs->Update();
    std::_Exit(0);
}

TEST_F(WorkbookDao, ChangesAreWrittenAtCloseOrDestructionAndTheWorkbookSurvivesAnEndBefore) {
    makeBook();
    auto firstName = [&] {
        XlWorkbook book;
        std::string error;
        EXPECT_TRUE(ReadWorkbook(std::string(path.GetString()), &book, &error)) << error;
        return book.sheets.empty() || book.sheets[0].rows.size() < 2 ? std::string() : book.sheets[0].rows[1][0].text;
    };
    ASSERT_EQ(firstName(), "Kotel");

    ASSERT_EQ(kelvo::testing::RunChild("EditWorkbookAndEnd", {std::string(path.GetString())}), 0);
    EXPECT_EQ(firstName(), "Kotel") << "a program that ended before the close left the workbook as it was";

    {
        CDaoDatabase db;
        db.Open(path, FALSE, FALSE, "Excel 8.0");
        db.Execute("UPDATE [Data$] SET [Název] = 'Kotel 2' WHERE [Název] = 'Kotel'");
        EXPECT_EQ(firstName(), "Kotel");
    }
    EXPECT_EQ(firstName(), u8("Kotel 2")) << "destroying the database wrote its changes";

    // A write-back that fails is told at the close; the workbook stays whole.
    const std::string moved = kelvo::testing::MakeTempDir("moved");
    CDaoDatabase db;
    db.Open(path, FALSE, FALSE, "Excel 8.0");
    db.Execute("UPDATE [Data$] SET [Název] = 'Kotel 3'");
    ASSERT_EQ(std::rename(work.c_str(), (moved + "/work").c_str()), 0);
    EXPECT_EQ(daoError([&] { db.Close(); }), 3043);
    EXPECT_FALSE(db.IsOpen());
    ASSERT_EQ(std::rename((moved + "/work").c_str(), work.c_str()), 0);
    EXPECT_EQ(firstName(), u8("Kotel 2"));
}

TEST_F(WorkbookDao, HeaderRowNamesColumnsAndCellsGiveTheirTypes) {
    XlWorkbook book;
    XlSheet s;
    s.name = "Typy";
    XlCell t;
    t.kind = XlCell::Bool;
    t.number = 1;
    XlCell d;
    d.kind = XlCell::Date;
    d.number = 46000;
    // The used range starts at B2: the header is row 2, column B the first.
    s.rows.push_back({});
    s.rows.push_back({XlCell(), textCell("Čísla"), XlCell(), textCell("Čísla"), textCell("Data"), textCell("Směs"),
                      numberCell(5)});
    s.rows.push_back({XlCell(), numberCell(1), textCell("a"), numberCell(2), d, numberCell(3)});
    s.rows.push_back({XlCell(), numberCell(2.5), XlCell(), XlCell(), d, textCell("x")});
    book.sheets.push_back(s);
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(WriteWorkbook(book, &bytes, &error));
    writeFile(std::string(path.GetString()), bytes);

    CDaoDatabase db;
    db.Open(path, FALSE, FALSE, "Excel 8.0");
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, "SELECT * FROM [Typy$]");
    struct Col {
        const char* name;
        short type;
    } cols[] = {{"Čísla", dbDouble}, {"F2", dbText}, {"F3", dbDouble}, {"Data", dbDate}, {"Směs", dbText}, {"5", dbText}};
    ASSERT_EQ(rs.GetFieldCount(), short(std::size(cols)));
    for (int i = 0; i < rs.GetFieldCount(); ++i) {
        CDaoFieldInfo fi;
        rs.GetFieldInfo(i, fi);
        EXPECT_EQ(fi.m_strName, cols[i].name);
        EXPECT_EQ(fi.m_nType, cols[i].type) << cols[i].name;
    }
    ASSERT_EQ(rs.GetRecordCount(), 2);
    EXPECT_EQ(text(rs.GetFieldValue(4)), "3");
    EXPECT_EQ(rs.GetFieldValue(2).vt, VT_R8);
    rs.MoveNext();
    EXPECT_EQ(rs.GetFieldValue(2).vt, VT_NULL);
    // Writing back keeps the header where it was.
    rs.Edit();
    rs.SetFieldValue(0, COleVariant(9.0));
    rs.Update();
    rs.Close();
    XlWorkbook back;
    ASSERT_TRUE(ReadWorkbook(std::string(path.GetString()), &back, &error));
    EXPECT_EQ(back.sheets[0].rows[1][1].text, u8("Čísla"));
    EXPECT_EQ(back.sheets[0].rows[3][1].number, 9.0);
}

TEST_F(WorkbookDao, MissingFolderCorruptFileAndReadOnly) {
    EXPECT_EQ(daoError([&] {
                  CDaoDatabase db;
                  db.Open((work + "/none/x.xls").c_str(), FALSE, FALSE, "Excel 8.0");
              }),
              DAOERR_INVALID_PATH);
    writeFile(work + "/bad.xls", std::vector<uint8_t>(600, 7));
    EXPECT_EQ(daoError([&] {
                  CDaoDatabase db;
                  db.Open((work + "/bad.xls").c_str(), FALSE, FALSE, "Excel 8.0");
              }),
              DAOERR_FORMAT);
    // Opening a workbook that is not there creates no file.
    {
        CDaoDatabase db;
        db.Open(path, FALSE, FALSE, "Excel 8.0");
    }
    EXPECT_FALSE(std::ifstream(path.GetString()).good());

    makeBook();
    std::string before = readFile(path.GetString());
    CDaoDatabase db;
    db.Open(path, FALSE, TRUE, "Excel 8.0");
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, "SELECT * FROM [Data$]");
    EXPECT_EQ(daoError([&] { rs.Edit(); }), DAOERR_READ_ONLY);
    EXPECT_EQ(readFile(path.GetString()), before);
}

TEST_F(WorkbookDao, LibreOfficeReadsTheCellsWeWrite) {
    if (!haveSoffice()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
    makeBook();
    // One CSV per sheet, UTF-8, comma separated.
    ASSERT_TRUE(soffice(std::string("--convert-to ") + kelvo::testing::CsvFilter() + " --outdir out book.xls"));
    EXPECT_EQ(readFile(work + "/out/book-Data.csv"), u8("Název,Cena;2\nKotel,100.5\nRadiátor,201\nVentil,301.5\n"));
    EXPECT_EQ(readFile(work + "/out/" + u8("book-Můj list.csv")), "Pocet\n7\n");
}

TEST_F(WorkbookDao, WeReadTheCellsLibreOfficeWrites) {
    if (!haveSoffice()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
    {
        std::ofstream csv(work + "/made.csv");
        csv << u8("Název,Cena,Poznámka,Skladem,Dodáno\nKotel,1250.5,nový,TRUE,2026-12-18\nČerpadlo,99,,FALSE,2026-01-05\n"
                   "Ventil,-3.25,\"s čárkou, uvnitř\",TRUE,2025-02-28\n");
    }
    ASSERT_TRUE(soffice("--infilter='Text - txt - csv (StarCalc):44,34,76' --convert-to xls made.csv"));
    CDaoDatabase db;
    db.Open((work + "/made.xls").c_str(), FALSE, FALSE, "Excel 8.0");
    ASSERT_EQ(db.GetTableDefCount(), 1);
    CDaoTableDefInfo info;
    db.GetTableDefInfo(0, info);
    EXPECT_EQ(info.m_strName, "made$");
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, "SELECT * FROM [made$]");
    ASSERT_EQ(rs.GetRecordCount(), 3);
    ASSERT_EQ(rs.GetFieldCount(), 5);
    CDaoFieldInfo fi;
    rs.GetFieldInfo(2, fi);
    EXPECT_EQ(fi.m_strName, "Poznámka");
    rs.GetFieldInfo(3, fi);
    EXPECT_EQ(fi.m_nType, dbBoolean);
    rs.GetFieldInfo(4, fi);
    EXPECT_EQ(fi.m_nType, dbDate);
    const char* names[] = {"Kotel", "Čerpadlo", "Ventil"};
    double prices[] = {1250.5, 99, -3.25};
    DATE dates[] = {46374, 46027, 45716};
    const char* notes[] = {"nový", nullptr, "s čárkou, uvnitř"};
    for (int i = 0; i < 3; ++i) {
        rs.SetAbsolutePosition(i);
        EXPECT_EQ(text(rs.GetFieldValue(0)), names[i]);
        EXPECT_EQ(rs.GetFieldValue(1).dblVal, prices[i]);
        if (notes[i]) EXPECT_EQ(text(rs.GetFieldValue(2)), notes[i]);
        else EXPECT_EQ(rs.GetFieldValue(2).vt, VT_NULL);
        EXPECT_EQ(rs.GetFieldValue(3).boolVal, i == 1 ? VARIANT_FALSE : VARIANT_TRUE);
        EXPECT_EQ(rs.GetFieldValue(4).date, dates[i]);
    }
}

namespace {

// Two sheets; the name "Ceny" stands for B2:C4 of the second.
void writeBookWithName(const std::string& path) {
    XlWorkbook book;
    XlSheet first;
    first.name = "Prvni";
    first.rows = {{textCell("A")}, {numberCell(1)}};
    XlSheet second;
    second.name = "Druhy";
    second.rows = {{textCell("mimo")},
                   {XlCell(), textCell("Nazev"), textCell("Cena")},
                   {XlCell(), textCell("Kotel"), numberCell(100)},
                   {XlCell(), textCell("Ventil"), numberCell(25.5)},
                   {XlCell(), textCell("pod"), numberCell(1)}};
    book.sheets = {first, second};
    book.names.push_back({"Ceny", 1, 1, 3, 1, 2});
    book.names.push_back({"Nikde", 7, 0, 0, 0, 0});  // no such sheet: left out
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(WriteWorkbook(book, &bytes, &error)) << error;
    writeFile(path, bytes);
}

}  // namespace

TEST_F(WorkbookDao, NamesOverAnAreaAreTablesThatStayInTheFile) {
    writeBookWithName(std::string(path.GetString()));
    XlWorkbook back;
    std::string error;
    ASSERT_TRUE(ReadWorkbook(std::string(path.GetString()), &back, &error)) << error;
    ASSERT_EQ(back.names.size(), 1u);
    EXPECT_EQ(back.names[0].name, "Ceny");
    EXPECT_EQ(back.names[0].sheet, 1u);
    EXPECT_EQ(back.names[0].row0 * 1000 + back.names[0].row1, 1003u);
    EXPECT_EQ(back.names[0].col0 * 1000 + back.names[0].col1, 1002u);

    CDaoDatabase db;
    db.Open(path, FALSE, FALSE, "Excel 8.0");
    ASSERT_EQ(db.GetTableDefCount(), 3);
    const char* listed[] = {"Ceny", "Druhy$", "Prvni$"};
    for (int i = 0; i < 3; ++i) {
        CDaoTableDefInfo info;
        db.GetTableDefInfo(i, info);
        EXPECT_EQ(info.m_strName, listed[i]);
    }
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, "SELECT * FROM [Ceny]");
    ASSERT_EQ(rs.GetRecordCount(), 2);
    ASSERT_EQ(rs.GetFieldCount(), 2);
    EXPECT_EQ(text(rs.GetFieldValue(0)), "Kotel");
    rs.MoveLast();
    EXPECT_EQ(rs.GetFieldValue(1).dblVal, 25.5);
    EXPECT_FALSE(rs.CanUpdate());
    EXPECT_EQ(daoError([&] { rs.Edit(); }), DAOERR_READ_ONLY);
    EXPECT_EQ(daoError([&] { db.DeleteTableDef("Ceny"); }), DAOERR_READ_ONLY);
    rs.Close();

    // A change of a sheet writes the workbook again, with its name.
    rs.Open(dbOpenDynaset, "SELECT * FROM [Prvni$]");
    rs.Edit();
    rs.SetFieldValue(0, COleVariant(2.0));
    rs.Update();
    db.Close();  // closes the recordset too, and writes once
    ASSERT_TRUE(ReadWorkbook(std::string(path.GetString()), &back, &error));
    ASSERT_EQ(back.names.size(), 1u);
    EXPECT_EQ(back.names[0].name, "Ceny");
    EXPECT_EQ(back.sheets[0].rows[1][0].number, 2.0);
}

TEST_F(WorkbookDao, LibreOfficeSeesTheNamesWeWrite) {
    if (!haveSoffice()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
    writeBookWithName(std::string(path.GetString()));
    ASSERT_TRUE(soffice("--convert-to xlsx --outdir out book.xls"));
    std::string cmd = "/usr/bin/python3 -c \"import zipfile,sys; "
                      "sys.stdout.write(zipfile.ZipFile('" + work + "/out/book.xlsx').read('xl/workbook.xml').decode())\" > '" +
                      work + "/names.xml'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string xml = readFile(work + "/names.xml");
    EXPECT_NE(xml.find(">Druhy!$B$2:$C$4<"), std::string::npos) << xml;
    EXPECT_NE(xml.find("name=\"Ceny\""), std::string::npos);
}
