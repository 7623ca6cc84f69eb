// Tables written by this library as other programs read them, and tables
// written by other programs as this library reads them: Debian's
// python3-dbfread and python3-dbf, and GDAL's ogrinfo and ogr2ogr.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dbf/dbf.h"
#include "dbf/tests/dbf_test_support.h"
#include "platform/base/encoding.h"
#include "platform/testing/fixtures.h"

using namespace dbftest;

namespace {

// The interpreter the Debian modules belong to; the first python3 on the
// PATH may be another one.
const char kPython[] = "/usr/bin/python3";

std::string shell_quoted(const std::string &text)
{
    std::string q = "'";
    for (char c : text) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

// Runs a shell command line, its errors left out; its standard output, and its exit status in *status.
std::string run(const std::string &command, int *status = nullptr)
{
    return kelvo::testing::CommandOutput(command + " 2>/dev/null", status);
}

bool python_has(const char *module)
{
    int status = 0;
    run(std::string(kPython) + " -c 'import " + module + "'", &status);
    return status == 0;
}

bool have_program(const char *name)
{
    int status = 0;
    run(std::string("command -v ") + name, &status);
    return status == 0;
}

std::string script(const char *name)
{
    return kelvo::testing::SourceDir() + "/dbf/tests/" + name;
}

std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!text.empty() && text.back() == separator)
        parts.push_back("");
    return parts;
}

struct Column {
    const char *name;
    char type;
    int length;
    int decimals;
    // What GDAL makes of it.
    const char *ogr_type;
    int ogr_width;
};

// A table of every field type the suite writes; values as the programs hold
// them, and as dbfread and ogrinfo must give them back.
const Column kColumns[] = {
    {"CISLO", 'N', 5, 0, "Integer", 5},  {"NAZEV", 'C', 20, 0, "String", 20}, {"PLOCHA", 'N', 8, 2, "Real", 8},
    {"TEPLOTA", 'F', 6, 1, "Real", 6},   {"DATUM", 'D', 8, 0, "Date", 10},    {"ANO", 'L', 1, 0, "String", 1},
    {"POZN", 'C', 40, 0, "String", 40},
};
constexpr int kColumnCount = sizeof kColumns / sizeof kColumns[0];

struct Row {
    const char *held[kColumnCount];    // value texts handed to the library
    const char *dbfread[kColumnCount]; // as dbfread gives them
    const char *ogr[kColumnCount];     // as ogrinfo prints them; nullptr: not printed
};

const Row kRows[] = {
    {{"1", "Kuchyně", "12,5", "20", "20261218", "T", "Žluťoučký kůň úpěl ďábelské ódy"},
     {"1", "Kuchyně", "12.5", "20.0", "20261218", "T", "Žluťoučký kůň úpěl ďábelské ódy"},
     {"1", "Kuchyně", "12.50", "20.0", "2026/12/18", "T", "Žluťoučký kůň úpěl ďábelské ódy"}},
    {{"-42", "Obývací pokoj", "0.25", "-12.5", "", "F", "ŠŤÁVA Ůú Ěě Řř Čč Ďď Ňň"},
     {"-42", "Obývací pokoj", "0.25", "-12.5", "<None>", "F", "ŠŤÁVA Ůú Ěě Řř Čč Ďď Ňň"},
     {"-42", "Obývací pokoj", "0.25", "-12.5", nullptr, "F", "ŠŤÁVA Ůú Ěě Řř Čč Ďď Ňň"}},
    {{"", "", "", "", "", "", ""},
     {"0", "", "0.0", "0.0", "<None>", "<None>", ""},
     // GDAL takes a blank text for no value, and prints it so.
     {"0", "(null)", "0.00", "0.0", nullptr, "(null)", "(null)"}},
    // Numbers that fit their fields only with fewer decimals than declared.
    {{"7", "Sklep", "123456.5", "-1234.5", "20261231", "F", "ok"},
     {"7", "Sklep", "123456.5", "-1234.0", "20261231", "F", "ok"},
     {"7", "Sklep", "123456.50", "-1234.0", "2026/12/31", "F", "ok"}},
};

class DbfCompatFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = kelvo::testing::MakeTempDir("dbf-compat");
        boxes_.start();
        // The heat-loss program writes under the user's decimal-comma locale;
        // its tables must still be read everywhere.
        if (build_writes_decimal_point())
            setlocale(LC_NUMERIC, "cs_CZ.UTF-8");
    }
    void TearDown() override
    {
        setlocale(LC_NUMERIC, "C");
        EXPECT_TRUE(boxes_.take().empty()) << "no message box was expected";
        boxes_.stop();
    }
    static bool build_writes_decimal_point() { return DBF_WRITE_DECIMAL_POINT != 0; }

    std::string path(const std::string &name) const { return folder_ + "/" + name; }

    std::string put(const std::string &name, const std::string &bytes) const
    {
        std::string p = path(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    // The bytes of the table python3-dbf writes with dbf_write.py.
    std::string python_table() const
    {
        std::string table = path("python.dbf");
        int status = 0;
        run(std::string(kPython) + " " + shell_quoted(script("dbf_write.py")) + " " + shell_quoted(table), &status);
        EXPECT_EQ(status, 0) << "python3-dbf could not write the table";
        std::ifstream in(table, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Writes the columns and rows through the library.
    std::string write_table(const std::string &name, const std::vector<Column> &columns,
                            const std::vector<std::vector<std::string>> &rows)
    {
        std::vector<RawField> fields;
        for (const Column &c : columns)
            fields.push_back({c.name, c.type, c.length, c.decimals});
        set_layout(dbf_a, fields, int(rows.size()));
        std::string p = path(name);
        FILE *f = dbf_open(p.c_str(), "wb");
        EXPECT_TRUE(f);
        if (!f)
            return p;
        dbf_write_header(f);
        std::vector<char> text(size_t(dbf_a.record_length) + 1);
        for (const auto &row : rows) {
            for (size_t k = 0; k < columns.size(); ++k)
                strcpy(dbf_a.value[k + 1], row[k].c_str());
            dbf_format_record(text.data());
            fputs(text.data(), f);
        }
        fclose(f);
        return p;
    }

    std::string write_sample(const std::string &name, bool with_rows)
    {
        std::vector<Column> columns(kColumns, kColumns + kColumnCount);
        std::vector<std::vector<std::string>> rows;
        if (with_rows) {
            for (const Row &r : kRows)
                rows.emplace_back(r.held, r.held + kColumnCount);
        }
        return write_table(name, columns, rows);
    }

    std::string folder_;
    BoxRecorder boxes_;
};
using DBF_SUITE(DbfCompat) = DbfCompatFixture;

// What dbfread makes of a table: its field lines and its record lines.
struct DbfreadView {
    std::vector<std::vector<std::string>> fields, records;
};

DbfreadView dbfread_view(const std::string &table)
{
    int status = 0;
    std::string out = run(std::string(kPython) + " " + shell_quoted(script("dbfread_dump.py")) + " " + shell_quoted(table), &status);
    EXPECT_EQ(status, 0) << "dbfread could not read " << table;
    DbfreadView view;
    for (const std::string &line : split(out, '\n')) {
        if (line.empty())
            continue;
        std::vector<std::string> parts = split(line, '\t');
        std::string kind = parts[0];
        parts.erase(parts.begin());
        (kind == "F" ? view.fields : view.records).push_back(parts);
    }
    return view;
}

std::vector<std::string> dbfread_field(const Column &c)
{
    return {c.name, std::string(1, c.type), std::to_string(c.length), std::to_string(c.decimals)};
}

TEST_F(DBF_SUITE(DbfCompat), DbfreadReadsWhatTheLibraryWrites)
{
    if (!python_has("dbfread"))
        GTEST_SKIP() << "python3-dbfread is not installed for /usr/bin/python3";

    DbfreadView view = dbfread_view(write_sample("sample.dbf", true));
    ASSERT_EQ(view.fields.size(), size_t(kColumnCount));
    for (int k = 0; k < kColumnCount; ++k)
        EXPECT_EQ(view.fields[size_t(k)], dbfread_field(kColumns[k]));
    ASSERT_EQ(view.records.size(), std::size(kRows));
    for (size_t r = 0; r < std::size(kRows); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(view.records[r], std::vector<std::string>(kRows[r].dbfread, kRows[r].dbfread + kColumnCount));
    }

    DbfreadView empty = dbfread_view(write_sample("empty.dbf", false));
    EXPECT_EQ(empty.fields.size(), size_t(kColumnCount));
    EXPECT_TRUE(empty.records.empty());

    // As many fields as this build's slot holds (64 in the project manager
    // and the table editor).
    std::vector<Column> many;
    std::vector<std::string> values;
    static char names[DBF_MAX_FIELDS][12];
    for (int i = 1; i <= DBF_MAX_FIELDS; ++i) {
        snprintf(names[i - 1], sizeof names[i - 1], "POLE_%d", i);
        bool text = i % 2 == 0;
        many.push_back({names[i - 1], text ? 'C' : 'N', text ? 3 : 4, text ? 0 : 1, "", 0});
        values.push_back(text ? "ř" + std::to_string(i) : std::to_string(i));
    }
    DbfreadView wide = dbfread_view(write_table("many.dbf", many, {values}));
    ASSERT_EQ(wide.fields.size(), size_t(DBF_MAX_FIELDS));
    ASSERT_EQ(wide.records.size(), 1u);
    for (int i = 1; i <= DBF_MAX_FIELDS; ++i) {
        SCOPED_TRACE(i);
        const Column &c = many[size_t(i - 1)];
        EXPECT_EQ(wide.fields[size_t(i - 1)], dbfread_field(c));
        EXPECT_EQ(wide.records[0][size_t(i - 1)], c.type == 'C' ? values[size_t(i - 1)] : std::to_string(i) + ".0");
    }
}

// ogrinfo's picture of a table: "NAME: Type (width.precision)" per field,
// and per feature the printed values by field name.
struct OgrView {
    std::vector<std::string> fields;
    std::vector<std::map<std::string, std::string>> features;
};

OgrView ogr_view(const std::string &table)
{
    OgrView view;
    int status = 0;
    std::string out = Utf8ToCp1250(
        run("ogrinfo -ro -al --config SHAPE_ENCODING CP1250 " + shell_quoted(table), &status));
    EXPECT_EQ(status, 0) << "ogrinfo could not read " << table;
    for (const std::string &line : split(out, '\n')) {
        if (line.rfind("OGRFeature(", 0) == 0) {
            view.features.emplace_back();
        } else if (view.features.empty()) {
            // Schema lines: a name, a colon, a type and (w.p).
            size_t colon = line.find(": ");
            if (colon != std::string::npos && line.find(" (") != std::string::npos && line.back() == ')' &&
                line.find(' ') > colon)
                view.fields.push_back(line);
        } else if (line.rfind("  ", 0) == 0) {
            size_t type = line.find(" (");
            size_t eq = line.find(") = ");
            if (type != std::string::npos && eq != std::string::npos)
                view.features.back()[line.substr(2, type - 2)] = line.substr(eq + 4);
        }
    }
    return view;
}

TEST_F(DBF_SUITE(DbfCompat), OgrinfoReadsWhatTheLibraryWrites)
{
    if (!have_program("ogrinfo"))
        GTEST_SKIP() << "GDAL's ogrinfo (gdal-bin) is not installed";

    OgrView view = ogr_view(write_sample("sample.dbf", true));
    std::vector<std::string> fields;
    for (const Column &c : kColumns)
        fields.push_back(std::string(c.name) + ": " + c.ogr_type + " (" + std::to_string(c.ogr_width) + "." +
                         std::to_string(c.type == 'D' ? 0 : c.decimals) + ")");
    EXPECT_EQ(view.fields, fields);
    ASSERT_EQ(view.features.size(), std::size(kRows));
    for (size_t r = 0; r < std::size(kRows); ++r) {
        SCOPED_TRACE(r);
        std::map<std::string, std::string> expected;
        for (int k = 0; k < kColumnCount; ++k) {
            if (kRows[r].ogr[k])
                expected[kColumns[k].name] = kRows[r].ogr[k];
        }
        EXPECT_EQ(view.features[r], expected);
    }

    OgrView empty = ogr_view(write_sample("empty.dbf", false));
    EXPECT_EQ(empty.fields, fields);
    EXPECT_TRUE(empty.features.empty());
}

// Reads a foreign table through the library: its field names and the value
// texts of every record.
struct LibraryView {
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> records;
};

LibraryView library_view(const std::string &table)
{
    LibraryView view;
    FILE *f = dbf_open(table.c_str(), "rb");
    EXPECT_TRUE(f);
    if (!f)
        return view;
    if (dbf_read_header(table.c_str(), f)) {
        for (int i = 1; i <= dbf_a.field_count; ++i)
            view.names.push_back(dbf_a.field_name[i]);
        std::vector<char> record(size_t(dbf_a.record_length) + 1);
        for (int r = 0; r < dbf_a.record_count; ++r) {
            EXPECT_EQ(dbf_read_bytes(record.data(), dbf_a.record_length, f), 1);
            dbf_split_record(record.data());
            view.records.emplace_back(&dbf_a.value[1], &dbf_a.value[1] + dbf_a.field_count);
        }
    }
    fclose(f);
    return view;
}

// The table dbf_write.py writes, as the library must read it.
const std::vector<std::string> kPythonNames = {"NAZEV", "POCET", "PLOCHA", "DATUM", "ANO"};
const std::vector<std::vector<std::string>> kPythonRecords = {
    {"Kuchyně", "    3", "   12.50", "20261218", "T"},
    {"Žluťoučký kůň", "   -2", "    0.25", "", "F"},
};

TEST_F(DBF_SUITE(DbfCompat), LibraryReadsWhatPythonDbfWrites)
{
    if (!python_has("dbf"))
        GTEST_SKIP() << "python3-dbf is not installed for /usr/bin/python3";
    std::string table = path("python.dbf");
    int status = 0;
    run(std::string(kPython) + " " + shell_quoted(script("dbf_write.py")) + " " + shell_quoted(table), &status);
    ASSERT_EQ(status, 0) << "python3-dbf could not write the table";

    LibraryView view = library_view(table);
    EXPECT_EQ(view.names, kPythonNames);
    EXPECT_EQ(view.records, kPythonRecords);
}

// Other programs leave room after the descriptors' terminator and state it
// in the header length: the records start there, and the padding is no field.
TEST_F(DBF_SUITE(DbfCompat), PaddedHeaderKeepsTheRecordsInPlace)
{
    if (!python_has("dbf"))
        GTEST_SKIP() << "python3-dbf is not installed for /usr/bin/python3";
    const std::string original = python_table();
    ASSERT_GT(original.size(), 33u);
    const size_t stated = size_t(static_cast<unsigned char>(original[8])) |
                          size_t(static_cast<unsigned char>(original[9])) << 8;
    ASSERT_EQ(original[stated - 1], '\x0D') << "python3-dbf wrote no header of its own length";
    for (size_t padding : {0, 1, 30, 31, 32, 63, 263}) {
        SCOPED_TRACE(padding);
        std::string bytes = original.substr(0, stated) + std::string(padding, '\0') + original.substr(stated);
        put_le(bytes, 8, uint32_t(stated + padding), 2);
        LibraryView view = library_view(put("padded" + std::to_string(padding) + ".dbf", bytes));
        EXPECT_EQ(view.names, kPythonNames);
        EXPECT_EQ(view.records, kPythonRecords);
    }

    // Without its terminator the header is refused, not read into records.
    std::string unterminated = original;
    unterminated[stated - 1] = ' ';
    std::string p = put("unterminated.dbf", unterminated);
    FILE *f = dbf_open(p.c_str(), "rb");
    ASSERT_TRUE(f);
    EXPECT_EQ(dbf_read_header(p.c_str(), f), 0);
    fclose(f);
    std::vector<ShownBox> shown = boxes_.take();
    ASSERT_EQ(shown.size(), 1u);
    // The read message, which names the file (its exact texts per program
    // are checked with the library's own tables).
    EXPECT_NE(shown[0].text.find("ZIZ_IVOD: "), std::string::npos) << shown[0].text;
    EXPECT_NE(shown[0].text.find(p), std::string::npos) << shown[0].text;
}

TEST_F(DBF_SUITE(DbfCompat), LibraryReadsWhatOgr2ogrWrites)
{
    if (!have_program("ogr2ogr"))
        GTEST_SKIP() << "GDAL's ogr2ogr (gdal-bin) is not installed";
    std::string csv = path("rooms.csv");
    std::ofstream(csv, std::ios::binary) << Cp1250ToUtf8("NAZEV,POCET,PLOCHA\n"
                                                         "Kuchyně,3,12.5\n"
                                                         "Žluťoučký kůň,-2,0.25\n");
    std::ofstream(path("rooms.csvt"), std::ios::binary) << "String(20),Integer(5),Real(8.2)\n";
    std::string table = path("rooms.dbf");
    int status = 0;
    run("ogr2ogr -f 'ESRI Shapefile' -lco ENCODING=CP1250 " + shell_quoted(table) + " " + shell_quoted(csv), &status);
    ASSERT_EQ(status, 0) << "ogr2ogr could not write the table";

    LibraryView view = library_view(table);
    EXPECT_EQ(view.names, (std::vector<std::string>{"NAZEV", "POCET", "PLOCHA"}));
    EXPECT_EQ(view.records, (std::vector<std::vector<std::string>>{
                                {"Kuchyně", "    3", "   12.50"},
                                {"Žluťoučký kůň", "   -2", "    0.25"},
                            }));
}

} // namespace
