// The table library, compiled once against each program's build: the
// expectations that differ between programs come from the table kBuilds.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <locale.h>
#include <random>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dbf/bench/bench_table.h"
#include "dbf/dbf.h"
#include "dbf/tests/dbf_test_support.h"
#include "dbf/tests/table_files.h"

using namespace dbftest;

namespace {

// ---------------------------------------------------------------------------
// What each program's build must be.

std::string hyko_open(const std::string &path, const std::string &)
{
    return "\nCann't open file\n'" + path + "' !";
}
std::string domitek_open(const std::string &path, const std::string &mode)
{
    return "\nSoubor " + path + " nelze otevřít v režimu " + mode + " !";
}
std::string editor_open(const std::string &path, const std::string &mode)
{
    return "Nelze otevřít soubor " + path + " v režimu " + mode + " !";
}
std::string hyko_read(const std::string &path)
{
    return "ZIZ_IVOD: Error of file reading - " + path + " !";
}
std::string czech_read(const std::string &path)
{
    return "ZIZ_IVOD: Chyba pri cteni hlavicky DBF souboru " + path + " !";
}

struct BuildRow {
    const char *program;
    int max_fields;
    int max_field_length;
    int max_record_length;
    int value_size;
    int name_size;
    const char *caption;
    bool trims_line_feeds;
    bool writes_decimal_point;
    bool has_slot_b;
    std::string (*open_text)(const std::string &path, const std::string &mode);
    const char *not_table;
    const char *record_too_long;
    const char *too_many_fields;
    const char *field_too_long;
    std::string (*read_text)(const std::string &path);
};

const BuildRow kBuilds[] = {
    {"DomitekMirto", 64, 64, 1023, 65, 11, "ZIZ_IVOD chyba:", true, false, true, domitek_open,
     "ZIZ_IVOD: Soubor nevypada jako databazovy !", "ZIZ_IVOD: Prilis dlouha veta souboru !",
     "ZIZ_IVOD: Prilis velky pocet polozek souboru !", "ZIZ_IVOD: Prilis velka polozka souboru !", czech_read},
    {"HykoMirto", 48, 168, 2999, 169, 13, "Hyko - error:", true, true, true, hyko_open,
     "ZIZ_IVOD: Error of file - 2 !", "ZIZ_IVOD: Error of file - 3!", "ZIZ_IVOD: Error of file - 4 !",
     "ZIZ_IVOD: Error of file - 1 !", hyko_read},
    {"Zavo", 42, 128, 4096, 129, 11, "GRUL chyba !", true, false, true, editor_open,
     "ZIZ_IVOD: Soubor nevypada jako databazovy !", "ZIZ_IVOD: Prilis dlouha veta souboru !",
     "ZIZ_IVOD: Prilis velky pocet polozek souboru !", "ZIZ_IVOD: Prilis velka polozka souboru !", czech_read},
    {"Sorn", 64, 128, 4096, 129, 11, "SORN chyba !", false, false, false, editor_open,
     "ZIZ_IVOD: Soubor nevypada jako databazovy !", "ZIZ_IVOD: Prilis dlouha veta souboru !",
     "ZIZ_IVOD: Prilis velky pocet polozek souboru !", "ZIZ_IVOD: Prilis velka polozka souboru !", czech_read},
};

const BuildRow &build()
{
    for (const BuildRow &row : kBuilds) {
        if (std::string(row.program) == DBF_PROGRAM_NAME)
            return row;
    }
    ADD_FAILURE() << "no expectations for the build " << DBF_PROGRAM_NAME;
    return kBuilds[0];
}

TEST(DBF_SUITE(DbfBuild), ConstantsAreThoseOfItsProgram)
{
    const BuildRow &b = build();
    EXPECT_EQ(DBF_MAX_FIELDS, b.max_fields);
    EXPECT_EQ(DBF_MAX_FIELD_LENGTH, b.max_field_length);
    EXPECT_EQ(DBF_MAX_RECORD_LENGTH, b.max_record_length);
    EXPECT_EQ(DBF_VALUE_SIZE, b.value_size);
    EXPECT_EQ(DBF_NAME_SIZE, b.name_size);
    EXPECT_EQ(sizeof dbf_a.value[0], size_t(b.value_size));
    EXPECT_EQ(sizeof dbf_a.field_name[0], size_t(b.name_size));
    EXPECT_EQ(sizeof dbf_a.field_length / sizeof dbf_a.field_length[0], size_t(b.max_fields + 1));
    EXPECT_STREQ(DBF_ERROR_CAPTION, b.caption);
    EXPECT_EQ(bool(DBF_HAS_SLOT_B), b.has_slot_b);
}

// ---------------------------------------------------------------------------
// Fixture: a fresh folder, slots set to a marker, every message box recorded.

constexpr int kUntouched = 7777;

class DbfFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::path(make_test_folder());
        mark_slot(dbf_a);
#if DBF_HAS_SLOT_B
        mark_slot(dbf_b);
#endif
        boxes_.start();
    }
    void TearDown() override
    {
        for (const ShownBox &box : boxes_.take())
            ADD_FAILURE() << "message box nobody looked at: " << box.text;
        boxes_.stop();
        setlocale(LC_NUMERIC, "C");
        std::filesystem::remove_all(folder_);
    }

    static void mark_slot(DbfLayout &slot)
    {
        slot.field_count = kUntouched;
        slot.record_count = kUntouched;
        slot.record_length = kUntouched;
    }

    std::string path(const std::string &name) const { return (folder_ / name).string(); }

    std::string put(const std::string &name, const std::string &bytes) const
    {
        std::string p = path(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    static std::string contents(const std::string &p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Opens the file and reads its header into slot A; the stream is left
    // open in *stream for the caller (closed by the fixture otherwise).
    int read_header(const std::string &p, FILE **stream = nullptr)
    {
        FILE *f = dbf_open(p.c_str(), "rb");
        if (!f)
            return -1;
        int result = dbf_read_header(p.c_str(), f);
        if (stream)
            *stream = f;
        else
            fclose(f);
        return result;
    }

    // Expects exactly one error box with this text, and no other box.
    void expect_error(const std::string &text)
    {
        std::vector<ShownBox> shown = boxes_.take();
        ASSERT_EQ(shown.size(), 1u) << "expected the box \"" << text << "\"";
        EXPECT_EQ(shown[0].text, text);
        EXPECT_EQ(shown[0].caption, build().caption);
        EXPECT_EQ(shown[0].flags, unsigned(MB_OK | MB_ICONSTOP));
        EXPECT_FALSE(shown[0].had_owner);
    }
    void expect_no_box()
    {
        std::vector<ShownBox> shown = boxes_.take();
        EXPECT_TRUE(shown.empty()) << "unexpected box: " << shown[0].text;
    }

    std::filesystem::path folder_;
    BoxRecorder boxes_;
};
using DBF_SUITE(Dbf) = DbfFixture;

std::string formatted()
{
    std::vector<char> out(size_t(dbf_a.record_length) + 1, '#');
    dbf_format_record(out.data());
    EXPECT_EQ(out.back(), '\0');
    return std::string(out.data(), strlen(out.data()));
}

std::vector<RawField> numbered_fields(int count, char type, int length)
{
    std::vector<RawField> fields;
    for (int i = 1; i <= count; ++i)
        fields.push_back({"F" + std::to_string(i), type, length, 0});
    return fields;
}

// ---------------------------------------------------------------------------
// Reading a header.

enum class Box { none, not_table, record_too_long, too_many_fields, field_too_long, read };

struct HeaderCase {
    const char *what;
    RawTable table;
    int result;
    Box box;
    int field_count; // kUntouched: still the marker
    int record_count;
    int record_length;
    size_t keep = 0; // the file is cut after this many bytes; 0: whole
};

std::vector<HeaderCase> header_cases()
{
    const int max_rec = DBF_MAX_RECORD_LENGTH;
    const int max_fields = DBF_MAX_FIELDS;
    const int max_len = DBF_MAX_FIELD_LENGTH;
    std::vector<HeaderCase> cases;

    RawTable memo;
    memo.fields = {{"NAZEV", 'C', 10, 0}, {"POZN", 'M', 10, 0}};
    memo.type_byte = 0x83;
    cases.push_back({"a table with memo is no table", memo, 0, Box::not_table, kUntouched, kUntouched, kUntouched});

    RawTable longest;
    longest.fields = {{"A", 'C', 10, 0}};
    longest.record_length = max_rec;
    longest.record_count = 5;
    cases.push_back({"record length at the limit", longest, 1, Box::none, 1, 5, max_rec});

    RawTable too_long = longest;
    too_long.record_length = max_rec + 1;
    cases.push_back({"record length one above the limit", too_long, 0, Box::record_too_long, kUntouched, 5, max_rec + 1});

    RawTable most;
    most.fields = numbered_fields(max_fields, 'C', 1);
    most.record_count = 2;
    cases.push_back({"the most fields", most, 1, Box::none, max_fields, 2, max_fields + 1});

    RawTable too_many;
    too_many.fields = numbered_fields(max_fields + 1, 'C', 1);
    too_many.record_count = 2;
    cases.push_back({"one field too many", too_many, 0, Box::too_many_fields, max_fields + 1, 2, max_fields + 2});

    RawTable widest;
    widest.fields = {{"A", 'C', 1, 0}, {"B", 'C', max_len, 0}};
    cases.push_back({"field length at the limit", widest, 1, Box::none, 2, 0, max_len + 2});

    if (max_len < 255) {
        RawTable too_wide;
        too_wide.fields = {{"A", 'C', 1, 0}, {"B", 'C', max_len + 1, 0}};
        cases.push_back({"field one byte too long", too_wide, 0, Box::field_too_long, 2, 0, max_len + 3});
    }

    // A stated header length of 32n + 64 has room for one descriptor more,
    // yet the fields end at the terminator.
    RawTable one_more;
    one_more.fields = {{"A", 'C', 40, 0}};
    one_more.header_length = 32 * 1 + 64;
    one_more.records = {std::string(41, ' '), std::string(41, ' ')};
    cases.push_back({"header length 32n + 64", one_more, 1, Box::none, 1, 2, 41});

    // Without a terminator inside the stated length the records would be
    // read as fields.
    RawTable unterminated;
    unterminated.fields = {{"A", 'C', 4, 0}};
    unterminated.terminator = false;
    unterminated.records = {" abcd", " efgh"};
    cases.push_back({"terminator missing", unterminated, 0, Box::read, 1, 2, 5});

    RawTable understated;
    understated.fields = {{"A", 'C', 4, 0}, {"B", 'C', 4, 0}};
    understated.header_length = 32 * 1 + 33;
    understated.records = {" abcdefgh"};
    cases.push_back({"header length short of the descriptors", understated, 0, Box::read, 1, 1, 9});

    // Padding gives room for descriptors beyond the build's limit; only those
    // before the terminator count.
    RawTable padded_most;
    padded_most.fields = numbered_fields(max_fields, 'C', 1);
    padded_most.after_terminator = std::string(263, '\0');
    padded_most.header_length = 32 * max_fields + 33 + 263;
    cases.push_back({"the most fields, padded", padded_most, 1, Box::none, max_fields, 0, max_fields + 1});

    // The terminator needs the 33rd byte: a shorter stated length is a
    // damaged header, not a table without fields.
    RawTable no_length;
    no_length.header_length = 0;
    no_length.record_length = 1;
    cases.push_back({"header length 0 is damaged", no_length, 0, Box::read, kUntouched, 0, 1});
    RawTable no_terminator_room = no_length;
    no_terminator_room.header_length = 32;
    cases.push_back({"header length 32 is damaged", no_terminator_room, 0, Box::read, kUntouched, 0, 1});
    RawTable bare = no_length;
    bare.header_length = 33;
    cases.push_back({"header length 33 gives no fields", bare, 1, Box::none, 0, 0, 1});

    RawTable cut_header;
    cut_header.fields = {{"A", 'C', 4, 0}};
    cases.push_back({"file ends in the header", cut_header, 0, Box::read, kUntouched, kUntouched, kUntouched, 20});

    RawTable cut_descriptors;
    cut_descriptors.fields = {{"A", 'C', 4, 0}, {"B", 'C', 4, 0}};
    cases.push_back({"file ends in the descriptors", cut_descriptors, 0, Box::read, 2, 0, 9, 32 + 32 + 10});

    RawTable no_terminator;
    no_terminator.fields = {{"A", 'C', 4, 0}};
    no_terminator.terminator = false;
    cases.push_back({"file ends before the terminator", no_terminator, 0, Box::read, 1, 0, 5});

    // Records of no bytes would let any claimed count pass as held by the file.
    RawTable empty_records;
    empty_records.fields = {{"A", 'C', 4, 0}};
    empty_records.record_length = 0;
    empty_records.record_count = 2147483647;
    cases.push_back({"record length 0", empty_records, 0, Box::read, 1, 2147483647, 0});

    return cases;
}

TEST_F(DBF_SUITE(Dbf), HeaderIsCheckedAgainstTheBuildsLimits)
{
    const BuildRow &b = build();
    int n = 0;
    for (const HeaderCase &c : header_cases()) {
        SCOPED_TRACE(c.what);
        std::string bytes = table_bytes(c.table);
        if (c.keep)
            bytes.resize(c.keep);
        std::string p = put("h" + std::to_string(++n) + ".dbf", bytes);
        mark_slot(dbf_a);
        EXPECT_EQ(read_header(p), c.result);
        switch (c.box) {
        case Box::none: expect_no_box(); break;
        case Box::not_table: expect_error(b.not_table); break;
        case Box::record_too_long: expect_error(b.record_too_long); break;
        case Box::too_many_fields: expect_error(b.too_many_fields); break;
        case Box::field_too_long: expect_error(b.field_too_long); break;
        case Box::read: expect_error(b.read_text(p)); break;
        }
        EXPECT_EQ(dbf_a.field_count, c.field_count);
        EXPECT_EQ(dbf_a.record_count, c.record_count);
        EXPECT_EQ(dbf_a.record_length, c.record_length);
    }
}

TEST_F(DBF_SUITE(Dbf), RefusedFieldIsStoredBeforeTheRefusal)
{
    if (DBF_MAX_FIELD_LENGTH >= 255)
        GTEST_SKIP() << "every field length fits this build";
    RawTable t;
    t.fields = {{"PRVNI", 'C', 3, 0}, {"DRUHA", 'N', DBF_MAX_FIELD_LENGTH + 1, 2}};
    EXPECT_EQ(read_header(put("wide.dbf", table_bytes(t))), 0);
    expect_error(build().field_too_long);
    EXPECT_STREQ(dbf_a.field_name[2], "DRUHA");
    EXPECT_EQ(dbf_a.field_type[2], 'N');
    EXPECT_EQ(dbf_a.field_length[2], DBF_MAX_FIELD_LENGTH + 1);
    EXPECT_EQ(dbf_a.field_decimals[2], 2);
}

TEST_F(DBF_SUITE(Dbf), HeaderGivesLayoutAndOffsets)
{
    RawTable t;
    t.fields = {{"CISLO", 'N', 5, 0}, {"NAZEV", 'C', 30, 0}, {"TEPLOTA", 'N', 6, 1}, {"DATUM", 'D', 8, 0},
                {"ANO", 'L', 1, 0}, {"X", 'Q', 200, 255}};
    t.record_length = 999; // kept as stated, not recomputed
    if (DBF_MAX_FIELD_LENGTH < 200)
        t.fields.back().length = DBF_MAX_FIELD_LENGTH;
    FILE *f = nullptr;
    ASSERT_EQ(read_header(put("layout.dbf", table_bytes(t)), &f), 1);
    expect_no_box();
    EXPECT_EQ(ftell(f), 32 * 6 + 33);
    fclose(f);
    ASSERT_EQ(dbf_a.field_count, 6);
    EXPECT_EQ(dbf_a.record_count, 0);
    EXPECT_EQ(dbf_a.record_length, 999);
    int offset = 0;
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const RawField &field = t.fields[size_t(i - 1)];
        EXPECT_STREQ(dbf_a.field_name[i], field.name.c_str());
        EXPECT_EQ(dbf_a.field_type[i], field.type);
        EXPECT_EQ(dbf_a.field_length[i], field.length);
        EXPECT_EQ(dbf_a.field_decimals[i], field.decimals);
        EXPECT_EQ(dbf_a.field_offset[i], offset);
        offset += field.length;
    }
}

TEST_F(DBF_SUITE(Dbf), NameFillingAllElevenBytesIsTerminated)
{
    RawTable t;
    t.fields = {{"ABCDEFGHIJK", 'C', 4, 0}, {"B", 'C', 4, 0}};
    ASSERT_EQ(read_header(put("name.dbf", table_bytes(t))), 1);
    EXPECT_STREQ(dbf_a.field_name[1], "ABCDEFGHIJ");
    EXPECT_STREQ(dbf_a.field_name[2], "B");
    char descriptor[32];
    dbf_build_field(descriptor, 1);
    EXPECT_EQ(std::string(descriptor, 11), std::string("ABCDEFGHIJ\0", 11));
}

// Other programs pad the header after its terminator; the records start at
// the stated header length, and the padding never reads as fields.
TEST_F(DBF_SUITE(Dbf), RecordsStartAtTheStatedHeaderLength)
{
    struct Case {
        const char *what;
        std::string padding;
    } cases[] = {{"no padding", ""},
                 {"one zero byte", std::string(1, '\0')},
                 {"thirty bytes", std::string(30, '\0')},
                 {"thirty-one bytes", std::string(31, '\0')},
                 {"263 bytes", std::string(263, '\0')},
                 {"padding of spaces", std::string(40, ' ')}};
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RawTable t;
        t.fields = {{"NAZEV", 'C', 8, 0}, {"CISLO", 'N', 4, 0}};
        t.after_terminator = c.padding;
        t.header_length = 32 * 2 + 33 + long(c.padding.size());
        t.records = {std::string(" ") + "Kuchyně " + "  12", std::string(" ") + "Pokoj   " + "  -3"};
        FILE *f = nullptr;
        ASSERT_EQ(read_header(put("pad" + std::to_string(++n) + ".dbf", table_bytes(t)), &f), 1);
        EXPECT_EQ(dbf_a.field_count, 2);
        std::vector<char> record(size_t(dbf_a.record_length) + 1);
        std::vector<std::string> names, numbers;
        for (int r = 0; r < dbf_a.record_count; ++r) {
            ASSERT_EQ(dbf_read_bytes(record.data(), dbf_a.record_length, f), 1);
            dbf_split_record(record.data());
            names.push_back(dbf_a.value[1]);
            numbers.push_back(dbf_a.value[2]);
        }
        fclose(f);
        EXPECT_EQ(names, (std::vector<std::string>{"Kuchyně", "Pokoj"}));
        EXPECT_EQ(numbers, (std::vector<std::string>{"  12", "  -3"}));
        expect_no_box();
    }
}

// ---------------------------------------------------------------------------
// Reading records.

TEST_F(DBF_SUITE(Dbf), ShortReadFails)
{
    std::string p = put("short.bin", "abc");
    FILE *f = fopen(p.c_str(), "rb");
    ASSERT_TRUE(f);
    char buffer[8];
    memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(dbf_read_bytes(buffer, 2, f), 1);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(dbf_read_bytes(buffer, 5, f), 0);
    EXPECT_EQ(buffer[5], '\0');
    EXPECT_EQ(buffer[0], 'c');
    EXPECT_EQ(dbf_read_bytes_clean(buffer, 3, f), 0);
    EXPECT_STREQ(buffer, "   ");
    fclose(f);
}

TEST_F(DBF_SUITE(Dbf), CleanReadTurnsControlBytesIntoSpacesAndKeepsLetters)
{
    struct Case {
        unsigned char byte;
        char stored;
    } cases[] = {{0x00, ' '}, {0x0A, ' '}, {0x1F, ' '}, {0x20, ' '}, {0x41, 'A'}, {0x7E, '~'},
                 {0x7F, ' '}, {0x80, '\x80'}, {0x8A, '\x8A'}, {0xE8, '\xE8'}, {0xFE, '\xFE'}, {0xFF, ' '}};
    std::string bytes;
    for (const Case &c : cases)
        bytes += char(c.byte);
    std::string p = put("bytes.bin", bytes);
    FILE *f = fopen(p.c_str(), "rb");
    ASSERT_TRUE(f);
    std::vector<char> buffer(bytes.size() + 1);
    EXPECT_EQ(dbf_read_bytes_clean(buffer.data(), int(bytes.size()), f), 1);
    fclose(f);
    for (size_t k = 0; k < bytes.size(); ++k)
        EXPECT_EQ(buffer[k], cases[k].stored) << "byte 0x" << std::hex << int(cases[k].byte);
    EXPECT_EQ(buffer[bytes.size()], '\0');
}

TEST_F(DBF_SUITE(Dbf), SplitTakesEachFieldTrimmedAtTheEnd)
{
    const bool lf = build().trims_line_feeds;
    struct Case {
        const char *what;
        std::string bytes; // exactly 8 bytes
        std::string value;
    } cases[] = {
        {"text padded with spaces", "Kuchyně ", "Kuchyně"},
        {"right-aligned number keeps its leading spaces", "   12.50", "   12.50"},
        {"all spaces", "        ", ""},
        {"leading spaces of text stay", "  ab    ", "  ab"},
        {"zero byte ends the value", std::string("ab\0cd   ", 8), "ab"},
        {"trailing line feed", "ab \n    ", lf ? "ab" : "ab \n"},
        {"line feed inside", "a\nb     ", "a\nb"},
        {"carriage return stays", "ab\r     ", "ab\r"},
    };
    set_layout(dbf_a, {{"A", 'C', 3, 0}, {"B", 'C', 8, 0}, {"C", 'N', 2, 0}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.bytes.size(), 8u);
        for (char flag : {' ', '*'}) { // a deleted record is read like any other
            std::string record = std::string(1, flag) + "xyz" + c.bytes + " 7";
            dbf_split_record(record.c_str());
            EXPECT_STREQ(dbf_a.value[1], "xyz");
            EXPECT_EQ(std::string(dbf_a.value[2]), c.value);
            EXPECT_STREQ(dbf_a.value[3], " 7");
        }
    }
}

TEST_F(DBF_SUITE(Dbf), SplitStaysInsideTheRecordAndTheValueSlots)
{
    // The layout claims more than the record holds, and a caller widened a
    // field beyond the value slot: each value takes what is there.
    set_layout(dbf_a, {{"A", 'C', 4, 0}, {"B", 'C', DBF_VALUE_SIZE + 40, 0}, {"C", 'C', 6, 0}});
    dbf_a.record_length = 1 + 4 + DBF_VALUE_SIZE + 10;
    std::vector<char> record(size_t(dbf_a.record_length) + 1, 'b');
    record[0] = ' ';
    memcpy(record.data() + 1, "abcd", 4);
    record.back() = '\0';
    dbf_split_record(record.data());
    EXPECT_STREQ(dbf_a.value[1], "abcd");
    EXPECT_EQ(std::string(dbf_a.value[2]), std::string(DBF_VALUE_SIZE - 1, 'b'));
    EXPECT_STREQ(dbf_a.value[3], "");

    // A record length below the fields' end cuts the last field short.
    set_layout(dbf_a, {{"A", 'C', 4, 0}, {"B", 'C', 6, 0}});
    dbf_a.record_length = 1 + 4 + 2;
    std::vector<char> shorter = {' ', 'a', 'b', 'c', 'd', 'e', 'f', '\0'};
    dbf_split_record(shorter.data());
    EXPECT_STREQ(dbf_a.value[2], "ef");
}

// What a split must give for one field's bytes: the bytes up to the first
// zero byte, trailing spaces (and line feeds) removed.
std::string expected_value(const std::string &bytes, bool trims_line_feeds)
{
    std::string value = bytes.substr(0, bytes.find('\0'));
    while (!value.empty() && (value.back() == ' ' || (trims_line_feeds && value.back() == '\n')))
        value.pop_back();
    return value;
}

// Fields of every length from 1 to past a value slot, at every kind of
// place in the record, over bytes that mix text, spaces, line feeds, other
// control bytes, national letters and (in some records) zero bytes. The
// image is exactly record_length bytes long, so that a read beyond it shows
// under AddressSanitizer; value slots beyond the fields must stay untouched.
TEST_F(DBF_SUITE(Dbf), SplitGivesEveryFieldExactly)
{
    const bool lf = build().trims_line_feeds;
    const char alphabet[] = {'a', 'Z', '7', ' ', ' ', ' ', '\n', '\r', '\t', '\xE8', '\x9E', '.'};
    std::mt19937 random(20261219);
    auto pick = [&](int below) { return int(random() % unsigned(below)); };
    for (int round = 0; round < 4000; ++round) {
        std::vector<RawField> fields;
        int total = 0;
        int count = 1 + pick(std::min(DBF_MAX_FIELDS, 9));
        for (int i = 0; i < count; ++i) {
            int length = round < 200 ? 1 + (round + i) % (DBF_VALUE_SIZE + 3) : 1 + pick(i == 0 ? 70 : 24);
            if (total + length >= DBF_MAX_RECORD_LENGTH)
                break;
            fields.push_back({"F" + std::to_string(i + 1), 'C', length, 0});
            total += length;
        }
        set_layout(dbf_a, fields);
        std::vector<char> record(size_t(dbf_a.record_length));
        record[0] = pick(2) ? ' ' : '*';
        const bool zeros = round % 3 == 0;
        for (size_t k = 1; k < record.size(); ++k) {
            // Runs of spaces at the ends of fields, as tables hold them.
            record[k] = pick(3) == 0 ? ' ' : alphabet[pick(int(sizeof alphabet))];
            if (zeros && pick(25) == 0)
                record[k] = '\0';
        }
        for (size_t f = 0, at = 1; f < fields.size(); at += size_t(fields[f].length), ++f) {
            size_t spaces = size_t(pick(fields[f].length + 1));
            for (size_t k = size_t(fields[f].length) - spaces; k < size_t(fields[f].length); ++k)
                record[at + k] = pick(8) ? ' ' : '\n';
        }
        for (int i = 1; i <= DBF_MAX_FIELDS; ++i)
            memset(dbf_a.value[i], '#', DBF_VALUE_SIZE);
        dbf_split_record(record.data());
        size_t at = 1;
        for (size_t f = 0; f < fields.size(); ++f) {
            SCOPED_TRACE("round " + std::to_string(round) + ", field " + std::to_string(f + 1) + " of length " +
                         std::to_string(fields[f].length));
            size_t length = std::min(size_t(fields[f].length), size_t(DBF_VALUE_SIZE - 1));
            std::string bytes(record.data() + at, length);
            ASSERT_EQ(std::string(dbf_a.value[f + 1]), expected_value(bytes, lf));
            at += size_t(fields[f].length);
        }
        for (int i = int(fields.size()) + 1; i <= DBF_MAX_FIELDS; ++i)
            ASSERT_EQ(std::string(dbf_a.value[i], DBF_VALUE_SIZE), std::string(DBF_VALUE_SIZE, '#')) << i;
    }
}

// Records read a block at a time are the records read one by one.
TEST_F(DBF_SUITE(Dbf), BlockReadGivesWholeRecords)
{
    const std::string bytes = "r1abcder2fghijr3klmnor4pqrstr5uvwxy" + std::string("zz");
    std::string p = put("records.bin", bytes);
    FILE *f = fopen(p.c_str(), "rb");
    ASSERT_TRUE(f);
    std::vector<char> block(3 * 7, '#');
    EXPECT_EQ(dbf_read_records(block.data(), 7, 3, f), 3);
    EXPECT_EQ(std::string(block.data(), block.size()), bytes.substr(0, 21));
    // Two records and the start of a third that the file ends inside.
    std::fill(block.begin(), block.end(), '#');
    EXPECT_EQ(dbf_read_records(block.data(), 7, 3, f), 2);
    EXPECT_EQ(std::string(block.data(), block.size()), bytes.substr(21, 14) + "zz     ");
    EXPECT_EQ(dbf_read_records(block.data(), 7, 3, f), 0);
    EXPECT_EQ(dbf_read_records(block.data(), 7, 0, f), 0);
    EXPECT_EQ(dbf_read_records(block.data(), 0, 3, f), 0);
    fclose(f);
}

// What a file holds bounds the count its header claims, from wherever the
// stream stands (the first record after a header of any length).
TEST_F(DBF_SUITE(Dbf), RecordsHeldAreCountedFromTheFileNotTheHeader)
{
    struct Case {
        const char *what;
        long before;  // bytes before the stream's position
        long rest;    // bytes from there to the end
        int claimed, length, held;
    } cases[] = {
        {"as claimed", 97, 3 * 13, 3, 13, 3},
        {"claim of 2,147,483,647", 97, 3 * 13, 2147483647, 13, 3},
        {"fewer claimed than held", 97, 3 * 13, 2, 13, 2},
        {"end mark after the records", 97, 3 * 13 + 1, 2147483647, 13, 3},
        {"last record cut short", 97, 3 * 13 + 5, 2147483647, 13, 4},
        {"no records at all", 97, 0, 5, 13, 0},
        {"negative claim", 97, 3 * 13, -1, 13, 0},
        {"record length 0", 97, 3 * 13, 2147483647, 0, 0},
        {"deletion flags only", 0, 40, 2147483647, 1, 40},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string p = put("held" + std::to_string(++n) + ".bin", std::string(size_t(c.before + c.rest), ' '));
        FILE *f = fopen(p.c_str(), "rb");
        ASSERT_TRUE(f);
        ASSERT_EQ(fseek(f, c.before, SEEK_SET), 0);
        EXPECT_EQ(dbf_records_held(f, c.claimed, c.length), c.held);
        EXPECT_EQ(ftell(f), c.before) << "the stream stays where it stood";
        fclose(f);
    }
    expect_no_box();
}

// A listed table is opened with its record count cut to what its file holds;
// each way it cannot be listed is said with the caller's texts to the
// caller's owner, after the library's own message where it has one.
TEST_F(DBF_SUITE(Dbf), ListedTableSaysWhatStopsOrShortensIt)
{
    const DbfListTexts texts = {"Listing:", "No file '%s'", "Damaged", "'%s': %d said, %d there, %d shown"};
    int window = 0;
    HWND owner = reinterpret_cast<HWND>(&window);
    RawTable t;
    t.fields = {{"NAZEV", 'C', 4, 0}};
    t.records = {" abcd", " efgh", " ijkl"};
    auto box = [](std::string text, unsigned icon) { return ShownBox{text, "Listing:", unsigned(MB_OK) | icon, true}; };
    struct Case {
        const char *what;
        long claimed;  // -1: as many as there are
        bool damaged, missing;
        int records;   // -1: not opened
        std::vector<ShownBox> boxes;  // after the library's own, if any
    } cases[] = {
        {"as many as it holds", -1, false, false, 3, {}},
        {"fewer claimed than held", 2, false, false, 2, {}},
        {"more claimed than held", 2147483647, false, false, 3,
         {box("'t.dbf': 2147483647 said, 3 there, 3 shown", MB_ICONEXCLAMATION)}},
        {"damaged header", -1, true, false, -1, {box("Damaged", MB_ICONSTOP)}},
        {"no file", -1, false, true, -1, {box("No file 't.dbf'", MB_ICONSTOP)}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RawTable table = t;
        table.record_count = c.claimed;
        if (c.damaged)
            table.type_byte = 5;
        const std::string p = c.missing ? path("none.dbf") : put("l" + std::to_string(++n) + ".dbf", table_bytes(table));
        FILE *f = dbf_open_listed(p.c_str(), "t.dbf", owner, &texts);
        std::vector<ShownBox> shown = boxes_.take();
        if (c.records >= 0) {
            ASSERT_TRUE(f);
            EXPECT_EQ(dbf_a.record_count, c.records);
            char first[6];
            EXPECT_EQ(dbf_read_bytes(first, 5, f), 1);
            EXPECT_STREQ(first, " abcd") << "the stream stands at the first record";
            fclose(f);
        } else {
            EXPECT_FALSE(f);
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.front().caption, build().caption) << "the library's own message first";
            shown.erase(shown.begin());
        }
        ASSERT_EQ(shown.size(), c.boxes.size());
        for (size_t k = 0; k < shown.size(); ++k) {
            EXPECT_EQ(shown[k].text, c.boxes[k].text);
            EXPECT_EQ(shown[k].caption, c.boxes[k].caption);
            EXPECT_EQ(shown[k].flags, c.boxes[k].flags);
            EXPECT_EQ(shown[k].had_owner, c.boxes[k].had_owner);
        }
    }
}

// Fields laid out one after another give the offsets, the record length and
// the header a reader then finds in the written table.
TEST_F(DBF_SUITE(Dbf), FieldsLaidOutInTurnMakeTheRecord)
{
    const std::string longest(DBF_NAME_SIZE + 3, 'N');
    dbf_lay_out_field(&dbf_a, 1, "CISLO", 'N', 5, 0);
    dbf_lay_out_field(&dbf_a, 2, longest.c_str(), 'C', 30, 0);
    dbf_lay_out_field(&dbf_a, 3, "TEPLOTA", 'N', 6, 1);
    dbf_lay_out_field(&dbf_a, 0, "NIC", 'C', 9, 0);
    dbf_lay_out_field(&dbf_a, DBF_MAX_FIELDS + 1, "NIC", 'C', 9, 0);
    EXPECT_EQ(dbf_a.field_count, 3);
    EXPECT_EQ(dbf_a.record_length, 1 + 5 + 30 + 6);
    EXPECT_EQ(dbf_a.field_offset[1], 0);
    EXPECT_EQ(dbf_a.field_offset[2], 5);
    EXPECT_EQ(dbf_a.field_offset[3], 35);
    EXPECT_EQ(std::string(dbf_a.field_name[2]), longest.substr(0, DBF_NAME_SIZE - 1));
    EXPECT_EQ(dbf_a.field_decimals[3], 1);

    dbf_a.record_count = 0;
    const std::string p = path("laid.dbf");
    FILE *f = dbf_open(p.c_str(), "wb");
    ASSERT_TRUE(f);
    dbf_write_header(f);
    fclose(f);
    mark_slot(dbf_a);
    ASSERT_EQ(read_header(p), 1);
    expect_no_box();
    EXPECT_EQ(dbf_a.field_count, 3);
    EXPECT_EQ(dbf_a.record_length, 42);
    EXPECT_EQ(dbf_a.field_offset[3], 35);
    EXPECT_STREQ(dbf_a.field_name[3], "TEPLOTA");
    EXPECT_EQ(dbf_a.field_type[3], 'N');
    EXPECT_EQ(dbf_a.field_length[3], 6);
}

TEST_F(DBF_SUITE(Dbf), TrimFunctions)
{
    const bool lf = build().trims_line_feeds;
    struct Case {
        const char *text;
        const char *right;
        const char *left;
    } cases[] = {
        {"  a b  ", "  a b", "a b  "},
        {"", "", ""},
        {"    ", "", ""},
        {"ab\n", lf ? "ab" : "ab\n", "ab\n"},
        {"ab \n \n", lf ? "ab" : "ab \n \n", "ab \n \n"},
        {"\n ab", "\n ab", "\n ab"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        char text[32];
        strcpy(text, c.text);
        dbf_rtrim(text);
        EXPECT_STREQ(text, c.right);
        strcpy(text, c.text);
        dbf_ltrim(text);
        EXPECT_STREQ(text, c.left);
    }
}

// ---------------------------------------------------------------------------
// Formatting records.

struct FieldCase {
    const char *what;
    RawField field;
    const char *value;
    std::string text;
};

TEST_F(DBF_SUITE(Dbf), FieldsAreFormattedToTheirExactLength)
{
    const FieldCase cases[] = {
        {"text is padded", {"A", 'C', 6, 0}, "abc", "abc   "},
        {"text is cut", {"A", 'C', 3, 0}, "abcdef", "abc"},
        {"Czech text is stored byte for byte", {"A", 'C', 8, 0}, "Žluťoučký", "Žluťoučk"},
        {"empty number", {"A", 'N', 5, 2}, "", " 0.00"},
        {"number with decimals", {"A", 'N', 8, 2}, "12.5", "   12.50"},
        {"leading spaces of a number", {"A", 'N', 6, 1}, "   -3.25", "  -3.2"},
        {"integer", {"A", 'N', 4, 0}, "17", "  17"},
        {"text that is no number", {"A", 'N', 4, 0}, "abc", "   0"},
        {"float field", {"A", 'F', 7, 3}, "0.5", "  0.500"},
        // A comma is a decimal mark in every build, under every locale.
        {"decimal comma", {"A", 'N', 6, 2}, "12,5", " 12.50"},
        {"decimal comma and point", {"A", 'N', 8, 1}, "1,234.5", "     1.0"},
        {"unknown type letter is a number", {"A", 'X', 4, 1}, "2", " 2.0"},
        // Dates and logicals are texts.
        {"date", {"A", 'D', 8, 0}, "20261218", "20261218"},
        {"empty date", {"A", 'D', 8, 0}, "", "        "},
        {"logical", {"A", 'L', 1, 0}, "T", "T"},
        {"empty logical", {"A", 'L', 1, 0}, "", " "},
        // A number that fits its field only with fewer decimals keeps as
        // many as fit; one wider than its field even without them keeps the
        // field's length.
        {"number too wide", {"A", 'N', 4, 0}, "12345", "****"},
        {"too wide even without decimals", {"A", 'N', 4, 2}, "-1234", "****"},
        {"decimals make it too wide", {"A", 'N', 5, 2}, "123", "123.0"},
        {"fits only without decimals", {"A", 'N', 10, 3}, "1000100500", "1000100500"},
        {"fits with one of three decimals", {"A", 'N', 10, 3}, "10001005", "10001005.0"},
        {"negative, fewer decimals", {"A", 'N', 10, 3}, "-1000100.25", "-1000100.2"},
        {"rounding carries into a new digit", {"A", 'N', 6, 2}, "9999.96", " 10000"},
        {"number just fitting", {"A", 'N', 6, 2}, "-99.99", "-99.99"},
    };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(c.what);
        set_layout(dbf_a, {{"P", 'C', 2, 0}, c.field, {"Z", 'N', 3, 0}});
        strcpy(dbf_a.value[1], "ab");
        strcpy(dbf_a.value[2], c.value);
        strcpy(dbf_a.value[3], "7");
        EXPECT_EQ(formatted(), " ab" + c.text + "  7");
        // A writer that must not lose a value learns which field lost it.
        std::vector<char> out(size_t(dbf_a.record_length) + 1);
        const bool starred = c.text.find_first_not_of('*') == std::string::npos;
        EXPECT_EQ(dbf_format_record_checked(out.data()), starred ? 2 : 0);
        EXPECT_EQ(std::string(out.data()), " ab" + c.text + "  7");
    }
}

// Under a decimal-comma locale the heat-loss program prints its numbers
// with a comma and stores a point; the other programs store what they print.
TEST_F(DBF_SUITE(Dbf), NumbersUnderADecimalCommaLocale)
{
    if (!setlocale(LC_NUMERIC, "cs_CZ.UTF-8"))
        GTEST_SKIP() << "the cs_CZ.UTF-8 locale is not installed";
    const bool point = build().writes_decimal_point;
    struct Case {
        const char *value;
        int length, decimals;
        const char *text;
    } cases[] = {
        {"12,5", 6, 2, point ? " 12.50" : " 12,50"},
        {"12.5", 6, 2, point ? " 12.50" : " 12,50"},
        {"-0,25", 7, 3, point ? " -0.250" : " -0,250"},
        {"7", 3, 0, "  7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        set_layout(dbf_a, {{"A", 'N', c.length, c.decimals}});
        strcpy(dbf_a.value[1], c.value);
        EXPECT_EQ(formatted(), std::string(" ") + c.text);
    }
}

// A number as the C library's conversions print it: the way records were
// formatted before the library printed numbers itself. Its output is the
// measure of the library's, byte for byte.
std::string printed_by_the_c_library(const std::string &value, int width, int decimals)
{
    static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    std::string text = value;
    if (text.find('.') == std::string::npos && text.find(',') != std::string::npos)
        text[text.find(',')] = '.';
    double number = strtod_l(text.c_str(), nullptr, c_locale);
    int n = snprintf(nullptr, 0, "%.*f", decimals, number);
    std::string printed(size_t(n), '\0');
    snprintf(printed.data(), printed.size() + 1, "%.*f", decimals, number);
    // Too wide with its decimals: as many of them as fit.
    for (int fewer = decimals - 1; n > width && fewer >= 0; --fewer) {
        n = snprintf(nullptr, 0, "%.*f", fewer, number);
        printed.assign(size_t(n), '\0');
        snprintf(printed.data(), printed.size() + 1, "%.*f", fewer, number);
    }
    if (n > width)
        return std::string(size_t(width), '*');
    if (build().writes_decimal_point && printed.find(',') != std::string::npos)
        printed[printed.find(',')] = '.';
    return std::string(size_t(width - n), ' ') + printed;
}

std::string formatted_number(const std::string &value, int width, int decimals)
{
    set_layout(dbf_a, {{"A", 'N', width, decimals}});
    memset(dbf_a.value[1], 0, DBF_VALUE_SIZE);
    memcpy(dbf_a.value[1], value.data(), std::min(value.size(), size_t(DBF_VALUE_SIZE - 1)));
    return formatted().substr(1);
}

// The C locale, and the decimal-comma locale where it is installed.
std::vector<const char *> number_locales()
{
    std::vector<const char *> locales = {"C"};
    if (locale_t comma = newlocale(LC_NUMERIC_MASK, "cs_CZ.UTF-8", static_cast<locale_t>(0))) {
        freelocale(comma);
        locales.push_back("cs_CZ.UTF-8");
    }
    return locales;
}

struct NumberCase {
    std::string value;
    int width, decimals;
};

std::vector<NumberCase> edge_numbers()
{
    std::vector<NumberCase> cases = {
        // Halves and the decimals next to them, which round to even in binary.
        {"0.5", 4, 0}, {"1.5", 4, 0}, {"2.5", 4, 0}, {"-0.5", 4, 0}, {"-2.5", 4, 0}, {"0.125", 6, 2},
        {"0.375", 6, 2}, {"2.675", 6, 2}, {"1.005", 6, 2}, {"0.045", 6, 2}, {"-0.125", 6, 2}, {"1.25", 5, 1},
        {"1.35", 5, 1}, {"999.5", 5, 0}, {"0.05", 5, 1}, {"-0.05", 5, 1},
        // Negatives and zeros with a sign.
        {"-0", 4, 0}, {"-0.0", 5, 2}, {"-0.001", 6, 2}, {"-12.345", 8, 1}, {"-", 4, 1}, {"+7", 4, 1},
        {"-000.50", 6, 2}, {"007.50", 6, 2}, {"00", 3, 0}, {".5", 5, 2}, {"5.", 5, 2}, {".", 4, 1},
        // Too wide for the field with its decimals: fewer, or stars.
        {"12345", 4, 0}, {"99.995", 5, 2}, {"-9.99", 4, 2}, {"999.5", 3, 0}, {"-1", 1, 0}, {"1", 1, 1},
        {"123456789", 8, 0}, {"0.001", 4, 3},
        // Decimal comma and point as the programs hand them over.
        {"12,5", 6, 2}, {"-0,25", 7, 3}, {"1,234.5", 8, 1}, {"1,5,7", 6, 2}, {",5", 5, 2}, {"3,", 5, 1},
        {"1.2.3", 6, 2}, {"1,2,", 6, 2},
        // More decimals than the field keeps, and trailing zeros.
        {"12.5000", 7, 2}, {"3.14159", 6, 2}, {"12.345678901234567", 20, 15}, {"0.1", 25, 20},
        {"1.0000000000000002", 20, 16},
        // Around the fifteen digits that print unchanged.
        {"123456789012.345", 17, 3}, {"123456789012.345", 17, 4}, {"999999999999999", 16, 0},
        {"9999999999999999", 17, 0}, {"9007199254740993", 17, 0}, {"0.000000000000001", 18, 15},
        {"12345678901234567890", 21, 0}, {"1234567890123456789012345678901234567890", 45, 2},
        // Exponents, hexadecimal, infinity, NaN and text that is no number.
        {"1e3", 8, 1}, {"1.5E-2", 8, 3}, {"2e", 5, 1}, {"-1e-400", 6, 2}, {"1e400", 6, 2}, {"-1e400", 6, 2},
        {"1e308", 320, 2}, {"4.9e-324", 10, 2}, {"0x1A", 5, 0}, {"0x1p-2", 6, 2}, {"-0X10", 5, 0}, {"0x", 3, 0},
        {"00x1", 4, 0}, {"inf", 5, 1}, {"-inf", 5, 1}, {"INFINITY", 5, 1}, {"nan", 5, 1}, {"-nan", 5, 1},
        {"nan(1)", 5, 1}, {"i", 3, 0}, {"abc", 4, 0}, {"12abc", 6, 1}, {"", 5, 2},
        // White space the conversion skips, and white space it stops at.
        {"   -3.25", 6, 1}, {"\t\n\v\f\r12.5", 6, 2}, {"12 5", 5, 0}, {" - 5", 5, 0},
        // Many decimals.
        {"2.5", 60, 50}, {"-1.1", 120, 100}, {"1", 258, 255}, {"1e300", 600, 280},
    };
    // Decimals beyond what a descriptor holds, set by a caller.
    if (DBF_MAX_RECORD_LENGTH > 1000)
        cases.push_back({"7.25", 1000, 700});
    return cases;
}

// Every number the benchmark writes, the edge cases above and many random
// ones print exactly as the C library printed them, in the C locale and (the
// heat-loss program's setting) under a locale with a decimal comma.
TEST_F(DBF_SUITE(Dbf), NumbersArePrintedAsTheCLibraryPrintsThem)
{
    std::vector<NumberCase> cases = edge_numbers();
    std::mt19937_64 random(1219);
    auto pick = [&](int below) { return int(random() % uint64_t(below)); };
    for (int k = 0; k < 20000; ++k) {
        std::string text;
        if (k % 4 == 3) {
            char printed[64];
            double x;
            uint64_t bits = random();
            memcpy(&x, &bits, sizeof x);
            if (k % 8 == 3)
                x = std::ldexp(double(random() >> 11), pick(90) - 70);
            snprintf(printed, sizeof printed, "%.*g", 1 + pick(17), x);
            text = printed;
        } else {
            if (pick(3) == 0)
                text += pick(2) ? "-" : "+";
            int digits = pick(19);
            for (int d = 0; d < digits; ++d)
                text += char('0' + pick(10));
            if (pick(4)) {
                text += pick(5) ? '.' : ',';
                int decimals = pick(19);
                for (int d = 0; d < decimals; ++d)
                    text += char('0' + pick(10));
            }
        }
        cases.push_back({text, 1 + pick(28), pick(k % 5 ? 7 : 20)});
    }
    // The benchmark's rows, each field as its layout has it.
    for (const auto &row : dbfbench::rows()) {
        for (size_t i = 0; i < row.size(); ++i) {
            const dbfbench::Field &field = dbfbench::fields()[i];
            if (field.type == 'N')
                cases.push_back({row[i], field.length, field.decimals});
        }
    }
    std::vector<const char *> locales = number_locales();
    for (const char *locale : locales) {
        ASSERT_TRUE(setlocale(LC_NUMERIC, locale));
        for (const NumberCase &c : cases) {
            ASSERT_EQ(formatted_number(c.value, c.width, c.decimals),
                      printed_by_the_c_library(c.value, c.width, c.decimals))
                << "locale " << locale << ", value \"" << c.value << "\" in N(" << c.width << "," << c.decimals
                << ")";
        }
    }
}

// The benchmark's records, whole, under both locales: the bytes the library
// wrote before it printed its numbers itself.
TEST_F(DBF_SUITE(Dbf), BenchmarkRecordsKeepTheirBytes)
{
    std::vector<RawField> fields;
    for (const dbfbench::Field &f : dbfbench::fields())
        fields.push_back({f.name, f.type, f.length, f.decimals});
    std::vector<const char *> locales = number_locales();
    for (const char *locale : locales) {
        SCOPED_TRACE(locale);
        ASSERT_TRUE(setlocale(LC_NUMERIC, locale));
        for (const auto &row : dbfbench::rows()) {
            std::string expected = " ";
            for (size_t i = 0; i < row.size(); ++i) {
                const RawField &f = fields[i];
                if (f.type == 'N')
                    expected += printed_by_the_c_library(row[i], f.length, f.decimals);
                else
                    expected += (row[i] + std::string(size_t(f.length), ' ')).substr(0, size_t(f.length));
            }
            set_layout(dbf_a, fields);
            for (size_t i = 0; i < row.size(); ++i)
                strcpy(dbf_a.value[i + 1], row[i].c_str());
            ASSERT_EQ(formatted(), expected);
        }
    }
}

// A record always has the length its header states, and never outgrows the
// buffer its caller sized by it.
TEST_F(DBF_SUITE(Dbf), RecordKeepsTheStatedLength)
{
    struct Case {
        const char *what;
        int record_length;
        const char *text;
    } cases[] = {
        {"consistent", 10, " abc  12.5"},
        {"record longer than its fields", 13, " abc  12.5   "},
        {"record ends inside a number", 7, " abc  *"},
        {"record ends after the flag", 1, " "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        set_layout(dbf_a, {{"A", 'C', 5, 0}, {"B", 'N', 4, 1}});
        dbf_a.record_length = c.record_length;
        strcpy(dbf_a.value[1], "abc");
        strcpy(dbf_a.value[2], "12.5");
        EXPECT_EQ(formatted(), c.text);
    }
    // More fields than the slot holds, a caller's field count notwithstanding.
    set_layout(dbf_a, numbered_fields(DBF_MAX_FIELDS, 'C', 1));
    for (int i = 1; i <= DBF_MAX_FIELDS; ++i)
        strcpy(dbf_a.value[i], "x");
    dbf_a.field_count = DBF_MAX_FIELDS + 5;
    EXPECT_EQ(formatted(), " " + std::string(DBF_MAX_FIELDS, 'x'));
}

// ---------------------------------------------------------------------------
// Writing tables.

TEST_F(DBF_SUITE(Dbf), WrittenTableHasTheExactLayout)
{
    const std::vector<RawField> fields = {{"CISLO", 'N', 5, 0}, {"NAZEV", 'C', 12, 0}, {"PLOCHA", 'N', 8, 2},
                                          {"DATUM", 'D', 8, 0}, {"ANO", 'L', 1, 0}};
    set_layout(dbf_a, fields, 2);
    std::string p = path("out.dbf");
    FILE *f = dbf_open(p.c_str(), "wb");
    ASSERT_TRUE(f);
    dbf_write_header(f);
    const char *rows[2][5] = {{"1", "Obývací pokoj", "24,35", "20261218", "T"}, {"", "Koupelna", "5.2", "", "F"}};
    for (auto &row : rows) {
        for (int i = 0; i < 5; ++i)
            strcpy(dbf_a.value[i + 1], row[i]);
        std::vector<char> text(size_t(dbf_a.record_length) + 1);
        dbf_format_record(text.data());
        fputs(text.data(), f);
    }
    fclose(f);

    RawTable expected;
    expected.fields = fields;
    expected.records = {"     1Obývací poko   24.3520261218T", "     0Koupelna        5.20        F"};
    EXPECT_EQ(contents(p), table_bytes(expected));
    EXPECT_EQ(contents(p).size(), size_t(33 + 32 * 5 + 2 * 35));
    expect_no_box();

    // And it reads back as it was laid out.
    mark_slot(dbf_a);
    FILE *in = nullptr;
    ASSERT_EQ(read_header(p, &in), 1);
    EXPECT_EQ(dbf_a.field_count, 5);
    EXPECT_EQ(dbf_a.record_count, 2);
    EXPECT_EQ(dbf_a.record_length, 35);
    char record[64];
    ASSERT_EQ(dbf_read_bytes(record, dbf_a.record_length, in), 1);
    dbf_split_record(record);
    EXPECT_STREQ(dbf_a.value[2], "Obývací poko");
    EXPECT_STREQ(dbf_a.value[3], "   24.35");
    EXPECT_STREQ(dbf_a.value[4], "20261218");
    EXPECT_STREQ(dbf_a.value[5], "T");
    fclose(in);
}

TEST_F(DBF_SUITE(Dbf), CreatedTableHoldsOnlyTheHeader)
{
    struct Case {
        int fields;
        int record_count;
    } cases[] = {{1, 0}, {3, 0}, {DBF_MAX_FIELDS, 0}, {2, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fields);
        set_layout(dbf_a, numbered_fields(c.fields, 'C', 2), c.record_count);
        std::string p = path("new" + std::to_string(c.fields) + ".dbf");
        ASSERT_EQ(dbf_create(p.c_str()), 1);
        RawTable expected;
        expected.fields = numbered_fields(c.fields, 'C', 2);
        expected.record_count = c.record_count;
        EXPECT_EQ(contents(p), table_bytes(expected));
        EXPECT_EQ(contents(p).size(), size_t(33 + 32 * c.fields));
    }
    expect_no_box();
}

TEST_F(DBF_SUITE(Dbf), OpenFailureShowsTheBuildsMessage)
{
    struct Case {
        std::string path;
        const char *mode;
    } cases[] = {{path("missing.dbf"), "rb"}, {path("no/such/folder/t.dbf"), "wb"}, {path("missing.txt"), "r"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(dbf_open(c.path.c_str(), c.mode), nullptr);
        expect_error(build().open_text(c.path, c.mode));
    }
    std::string missing = path("nowhere/t.dbf");
    set_layout(dbf_a, {{"A", 'C', 1, 0}});
    EXPECT_EQ(dbf_create(missing.c_str()), 0);
    expect_error(build().open_text(missing, "wb"));
}

// ---------------------------------------------------------------------------
// Restructuring after a template.

#if DBF_HAS_SLOT_B

class DbfRestructureFixture : public DbfFixture {
protected:
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};
using DBF_SUITE(DbfRestructure) = DbfRestructureFixture;

// The bytes of a file with some of them replaced, for damaged headers.
std::string with_bytes(std::string bytes, size_t at, const std::string &replacement)
{
    bytes.replace(at, replacement.size(), replacement);
    return bytes;
}

TEST_F(DBF_SUITE(DbfRestructure), KeepsValuesOfEquallyNamedFields)
{
    RawTable source;
    source.fields = {{"nazev", 'C', 10, 0}, {"Cislo", 'N', 4, 0}, {"PLOCHA", 'N', 7, 2}, {"CISLO", 'N', 4, 0},
                     {"KOD", 'C', 3, 0}};
    source.records = {
        std::string(" ") + "  Kuchyně " + "   1" + "  12.50" + "   2" + " A1",
        std::string("*") + "Pokoj\x01\xFF   " + "   3" + "   7.25" + "   4" + " B2", // deleted; control bytes
        std::string(" ") + " Žebřík   " + "   5" + "   0.10" + "   6" + "   ",
    };
    source.end_of_file_byte = true;
    std::string table = put("table.dbf", table_bytes(source));

    RawTable pattern;
    pattern.fields = {{"CISLO", 'N', 6, 1}, {"NAZEV", 'C', 5, 0}, {"PLOCHA", 'N', 8, 3}, {"NOVE", 'N', 5, 2},
                      {"POPIS", 'C', 4, 0}};
    std::string templ = put("template.dbf", table_bytes(pattern));

    ASSERT_EQ(dbf_restructure(table.c_str(), templ.c_str()), 1);
    expect_no_box();

    RawTable expected;
    expected.fields = pattern.fields;
    expected.records = {
        "    2.0Kuchy  12.500 0.00    ",
        "    4.0Pokoj   7.250 0.00    ",
        "    6.0Žebří   0.100 0.00    ",
    };
    EXPECT_EQ(contents(table), table_bytes(expected));
    EXPECT_EQ(files(), (std::vector<std::string>{"table.dbf", "template.dbf"}));
}

TEST_F(DBF_SUITE(DbfRestructure), EmptySourceGivesTheTemplatesHeader)
{
    RawTable source;
    source.fields = {{"A", 'C', 3, 0}};
    std::string table = put("table.dbf", table_bytes(source));
    RawTable pattern;
    pattern.fields = {{"A", 'C', 5, 0}, {"B", 'N', 4, 1}};
    pattern.records = {" abcde 1.0"};
    pattern.record_count = 1;
    std::string templ = put("template.dbf", table_bytes(pattern));

    ASSERT_EQ(dbf_restructure(table.c_str(), templ.c_str()), 1);
    RawTable expected;
    expected.fields = pattern.fields;
    EXPECT_EQ(contents(table), table_bytes(expected));
    EXPECT_EQ(contents(table).size(), size_t(33 + 32 * 2));
    expect_no_box();
}

TEST_F(DBF_SUITE(DbfRestructure), FailureLeavesTheTableWhole)
{
    const BuildRow &b = build();
    RawTable source;
    source.fields = {{"A", 'C', 3, 0}};
    source.records = {" abc", " def"};
    const std::string original = table_bytes(source);
    RawTable pattern;
    pattern.fields = {{"A", 'C', 5, 0}};

    struct Case {
        const char *what;
        std::string table_bytes; // empty: no table file
        std::string template_bytes; // empty: no template file
        std::string (*message)(const BuildRow &, const std::string &table, const std::string &templ);
    } cases[] = {
        {"no table", "", table_bytes(pattern),
         [](const BuildRow &b, const std::string &t, const std::string &) { return b.open_text(t, "rb"); }},
        {"no template", original, "",
         [](const BuildRow &b, const std::string &, const std::string &p) { return b.open_text(p, "rb"); }},
        {"template is no table", original, "\x83" + table_bytes(pattern).substr(1),
         [](const BuildRow &b, const std::string &, const std::string &) { return std::string(b.not_table); }},
        {"table is no table", "\x30" + original.substr(1), table_bytes(pattern),
         [](const BuildRow &b, const std::string &, const std::string &) { return std::string(b.not_table); }},
        {"table shorter than its header says", original.substr(0, original.size() - 2), table_bytes(pattern),
         [](const BuildRow &b, const std::string &t, const std::string &) { return b.read_text(t); }},
        {"record count of 2^31 or more", with_bytes(original, 4, std::string("\x00\x00\x00\x80", 4)),
         table_bytes(pattern),
         [](const BuildRow &b, const std::string &t, const std::string &) { return b.read_text(t); }},
        {"records of no length", with_bytes(with_bytes(original, 10, std::string("\x00\x00", 2)), 4,
                                            std::string("\x00\xE1\xF5\x05", 4)),
         table_bytes(pattern),
         [](const BuildRow &b, const std::string &t, const std::string &) { return b.read_text(t); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::string table = path("table.dbf"), templ = path("template.dbf");
        if (!c.table_bytes.empty())
            put("table.dbf", c.table_bytes);
        if (!c.template_bytes.empty())
            put("template.dbf", c.template_bytes);
        EXPECT_EQ(dbf_restructure(table.c_str(), templ.c_str()), 0);
        expect_error(c.message(b, table, templ));
        if (!c.table_bytes.empty()) {
            EXPECT_EQ(contents(table), c.table_bytes);
        }
        std::vector<std::string> expected;
        if (!c.table_bytes.empty())
            expected.push_back("table.dbf");
        if (!c.template_bytes.empty())
            expected.push_back("template.dbf");
        EXPECT_EQ(files(), expected);
    }
}

TEST_F(DBF_SUITE(DbfRestructure), SecondSlotIsReadAndSplitOnItsOwn)
{
    RawTable a;
    a.fields = {{"A", 'C', 4, 0}};
    RawTable b;
    b.fields = {{"X", 'N', 6, 2}, {"Y", 'C', 6, 0}};
    b.records = {"   1.50  ab  "};
    ASSERT_EQ(read_header(put("a.dbf", table_bytes(a))), 1);
    std::string pb = put("b.dbf", table_bytes(b));
    FILE *f = dbf_open(pb.c_str(), "rb");
    ASSERT_TRUE(f);
    ASSERT_EQ(dbf_read_header_b(pb.c_str(), f), 1);
    char record[16];
    ASSERT_EQ(dbf_read_bytes(record, dbf_b.record_length, f), 1);
    fclose(f);
    dbf_split_record_b(record);
    EXPECT_STREQ(dbf_b.value[1], "1.50");
    EXPECT_STREQ(dbf_b.value[2], "ab");
    EXPECT_EQ(dbf_b.field_count, 2);
    EXPECT_EQ(dbf_a.field_count, 1);
    EXPECT_EQ(dbf_a.field_length[1], 4);
    expect_no_box();
}

#endif

} // namespace
