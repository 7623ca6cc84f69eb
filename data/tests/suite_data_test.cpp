// The bundled suite folder as the programs meet it: the tables read back by
// position (by our library and by dbfread), the sample job through the heat-loss
// core, and the lay-out into a user's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/generator/constructions.h"
#include "data/generator/source_table.h"
#include "data/generator/suite.h"
#include "data/tests/file_bytes.h"
#include "dbf/dbf.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/heat_loss.h"
#include "heatloss/core/helpers.h"
#include "heatloss/core/hko_document.h"
#include "heatloss/core/job_context.h"
#include "platform/base/encoding.h"
#include "platform/base/registry.h"
#include "platform/testing/environment.h"

namespace fs = std::filesystem;
using namespace suitedata;

namespace {

std::string SourceFolder()
{
    return kelvo::testing::SourceDir() + "/data/tables";
}

// The suite built once per test executable, from the sources in the tree.
const fs::path& BuiltSuite()
{
    // Tests share this folder as a source and read from it without writing. Those that need to
    // change files install a copy into a folder of their own, which keeps the result independent
    // of test order.
    static const fs::path root = [] {
        fs::path r = fs::path(kelvo::testing::MakeTempDir("built")) / "Kelvo92";
        std::string error;
        EXPECT_TRUE(BuildSuite(SourceFolder(), r, error)) << error;
        return r;
    }();
    return root;
}

std::string RegistryValue(const char* name)
{
    // Returns the value as the registry holds it, with paths in cp1250, so callers convert the
    // expected path before they compare.
    return NactiHodnotuRegistru(HKEY_CURRENT_USER, kSuiteKey, name).str();
}

void SetRegistryValue(const char* name, const std::string& value)
{
    HKEY key = nullptr;
    // A failed ASSERT leaves this helper but not the test that called it, which goes on with the
    // value unset.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(HKEY_CURRENT_USER, kSuiteKey, &key));
    // The size counts the ending zero, as REG_SZ data requires.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                           DWORD(value.size() + 1)));
    RegCloseKey(key);
}

// Every record of a table as a picker reads it: header, record images, and
// the values of the split record, right-trimmed.
std::vector<std::vector<std::string>> ReadAsPicker(const fs::path& path, int fields)
{
    // The rows come back in file order, and a table that cannot be opened or has a bad header
    // gives an empty list plus a recorded failure. The library keeps the open table's header and
    // values in the global dbf_a, so after the call it still describes the table read last.
    std::vector<std::vector<std::string>> rows;
    const std::string p = Utf8ToCp1250(path.string());
    FILE* f = dbf_open(p.c_str(), "rb");
    if (!f) {
        ADD_FAILURE() << "cannot open " << path;
        return rows;
    }
    if (!dbf_read_header(p.c_str(), f)) {
        ADD_FAILURE() << "bad header " << path;
        fclose(f);
        return rows;
    }
    // One byte more than the record, zero from the vector's initialisation, so the image ends like
    // a C string when it is split.
    std::vector<char> image(size_t(dbf_a.record_length) + 1);
    for (int r = 0; r < dbf_a.record_count; ++r) {
        EXPECT_TRUE(dbf_read_bytes(image.data(), dbf_a.record_length, f)) << path << " record " << r;
        dbf_split_record(image.data());
        std::vector<std::string> row;
        // The library counts fields from 1 and the row counts from 0, so field 4 of a table is
        // row[3] in the tests below.
        for (int i = 1; i <= fields; ++i)
            row.push_back(dbf_a.value[i]);
        rows.push_back(row);
    }
    fclose(f);
    return rows;
}

}  // namespace

TEST(SourceTable, RefusesSourcesNoProgramCouldRead)
{
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"A:C:10:0\nabc,def\n", "2 values for 1 fields"},
        {"A:C:3:0\nabcd\n", "longer than field A"},
        {"A:C:3:0\n\"ab\n", "unterminated quote"},
        {"A:C:10:0\n\xF0\x9F\x94\xA5\n", "outside code page 1250"},
        {"A:N:3:0\n-123\n", "does not fit field A"},
        {"A:N:5:1\n1.25\n", "more decimals"},
        {"A:N:5:0\n\"1,5\"\n", "no number"},
        {"A:X:5:0\n", "type must be C or N"},
        {"A:C:65:0\n", "length must be 1 to 64"},
        {"LONGFIELDNAME:C:5:0\n", "1 to 10 characters"},
        {"a:C:5:0\n", "only A-Z"},
        {"A:C:5:0,A:N:3:0\n", "appears twice"},
        {"A:C:64:0,B:C:64:0,C:C:64:0,D:C:64:0,E:C:64:0,F:C:64:0,G:C:64:0,H:C:64:0,I:C:64:0,J:C:64:0,"
         "K:C:64:0,L:C:64:0,M:C:64:0,N:C:64:0,O:C:64:0,P:C:64:0\n",
         "longer than 1023"},
        {"# only a comment\n", "no header"},
    };
    // Every source has one fault, and the message must contain the fragment beside it, so a source
    // refused for another reason fails too. Two limits by number: -123 needs four characters in a
    // field of three, and sixteen fields of 64 make 1024 bytes plus the deletion mark, 1025 in
    // all, above the 1023 allowed.
    for (const Case& c : cases) {
        SourceTable t;
        std::string error;
        EXPECT_FALSE(ParseSourceTable(c.text, t, error)) << c.text;
        EXPECT_NE(std::string::npos, error.find(c.why)) << c.text << " gave: " << error;
    }
}

TEST(SourceTable, ReadsQuotedCellsCommentsAndCzechLetters)
{
    // One source covers several rules at once: LF and CR LF ends mixed, a comma inside quotes that
    // does not split the cell, a doubled quote that stands for one, and a trailing comma that
    // gives an empty second value.
    SourceTable t;
    std::string error;
    // The sources are UTF-8; the values come back as the programs hold them.
    const std::u8string source = u8"# Zdroj: ČSN\nNAZEV:C:30:0,TE:N:3:0\r\n\"Děčín (Březiny, \"\"L\"\")\",-12\r\nPlzeň,\n";
    // The u8 literal keeps its bytes UTF-8 although plain literals here are cp1250. Its char8_t
    // elements have to be copied through iterators, as std::string does not take them directly.
    ASSERT_TRUE(ParseSourceTable(std::string(source.begin(), source.end()), t, error))
        << error;
    ASSERT_EQ(1u, t.comments.size());
    ASSERT_EQ(2u, t.rows.size());
    EXPECT_EQ("Děčín (Březiny, \"L\")", t.rows[0][0]);  // cp1250, as the literal
    EXPECT_EQ("-12", t.rows[0][1]);
    EXPECT_EQ("Plzeň", t.rows[1][0]);
    EXPECT_EQ("", t.rows[1][1]);
    // A record is one byte for the deletion mark and then the field lengths, here 34 bytes.
    EXPECT_EQ(1 + 30 + 3, RecordLength(t));
}

TEST(SuiteTables, EverySourceOfTheTreeIsValid)
{
    int count = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(SourceFolder())) {
        if (e.path().extension() != ".csv")
            continue;
        ++count;
        SourceTable t;
        std::string error;
        EXPECT_TRUE(ReadSourceTable(e.path().string(), t, error)) << error;
        // Every table names where its values come from.
        EXPECT_FALSE(t.comments.empty()) << e.path();
    }
    // Without this an empty source folder would pass, since the loop would have nothing to check.
    EXPECT_GT(count, 0);
}

TEST(SuiteTables, DbfreadReadsEveryTableWithTheLayoutTheProgramsRead)
{
    // Standard error is joined to the output, because Python reports a missing module there and
    // the skip below looks for that text.
    const std::string command =
        "/usr/bin/python3 " + kelvo::testing::SourceDir() + "/data/tests/check_tables.py '" + BuiltSuite().string() + "' '" + SourceFolder() + "' 2>&1";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(nullptr, p);
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p))
        output += buffer;
    const int status = pclose(p);
    // Has to come before the status check: a missing dbfread also ends the script with an error,
    // but says nothing about the tables.
    if (output.find("No module named 'dbfread'") != std::string::npos)
        GTEST_SKIP() << "python3-dbfread is not installed";
    EXPECT_EQ(0, status) << output;
    // The number is fixed so that a table dropped from the build is noticed. Adding a table to the
    // suite means raising it here.
    EXPECT_NE(std::string::npos, output.find("checked 20 tables")) << output;
}

TEST(SuiteTables, CzechLettersSurviveTheCp1250RoundTrip)
{
    const fs::path te = FoldersOf(BuiltSuite()).tables / "Hyko_Te.Cz.dbf";
    std::map<std::string, std::vector<std::string>> byTown;
    for (const std::vector<std::string>& row : ReadAsPicker(te, 4))
        byTown[row[0]] = row;
    // The literals are cp1250, like the values the picker lists.
    ASSERT_TRUE(byTown.count("Hradec Králové"));
    // Both towns are asserted before they are looked up with [], which would insert an empty row
    // for an absent name and then be indexed past its end.
    ASSERT_TRUE(byTown.count("Ústí nad Labem"));
    // The row holds the town, its altitude, the outdoor temperature and the wind mark, in that
    // order. The same positions are compared with the sample document further down.
    EXPECT_EQ(-12, atol(byTown["Hradec Králové"][2].c_str()));
    EXPECT_EQ(244, atol(byTown["Hradec Králové"][1].c_str()));
    EXPECT_EQ(145, atol(byTown["Ústí nad Labem"][1].c_str()));
    EXPECT_EQ("no", byTown["Ústí nad Labem"][3]);
    // One byte a letter on disk: "Králové" is stored as cp1250, not UTF-8.
    const std::string file = Bytes(te);
    EXPECT_NE(std::string::npos, file.find("Hradec Kr\xE1lov\xE9"));
    // C3 A1 is á in UTF-8, where cp1250 has the single byte E1.
    EXPECT_EQ(std::string::npos, file.find("Kr\xC3\xA1"));
}

TEST(SuiteTables, PickerValuesConvertAsTheDialogsConvertThem)
{
    const Folders f = FoldersOf(BuiltSuite());
    // The walls picker converts field 4, the opening pickers field 2, the
    // standard-openings picker fields 2 to 6; the dialogs refuse 0.
    for (const std::vector<std::string>& row : ReadAsPicker(f.tables / "Hyko_StK.Cz.dbf", 4))
        EXPECT_GT(atof(UpravDesetinnyOddelovac(row[3].c_str()).str().c_str()), 0.0) << row[0];
    // atof returns 0 for text that does not start with a number, so one comparison refuses both a
    // zero and an unreadable value.
    for (const char* name : {"Hyko_OtK.Cz.dbf", "Hyko_OtI.Cz.dbf"}) {
        for (const std::vector<std::string>& row : ReadAsPicker(f.tables / name, 2))
            EXPECT_GT(atof(UpravDesetinnyOddelovac(row[1].c_str()).str().c_str()), 0.0) << name << " " << row[0];
    }
    for (const std::vector<std::string>& row : ReadAsPicker(f.tables / "Hyko_Ot.Cz.dbf", 6)) {
        EXPECT_GT(atol(row[1].c_str()), 0) << row[0];
        EXPECT_GT(atol(row[2].c_str()), 0) << row[0];
        EXPECT_GT(atof(row[3].c_str()), 0.0) << row[0];
        EXPECT_GT(atof(row[4].c_str()), 0.0) << row[0];
    }
    // The residential table gives living rooms 20 °C and bathrooms 24 °C.
    std::map<std::string, long> ti;
    for (const std::vector<std::string>& row : ReadAsPicker(f.tables / "Hyko_TiOb.Cz.dbf", 3))
        ti[row[0]] = atol(row[1].c_str());
    // A name absent from the table reads as 0 through the map, so a renamed room fails here as
    // well.
    EXPECT_EQ(20, ti["Kuchyně"]);
    EXPECT_EQ(24, ti["Koupelna"]);
}

// U of a construction from its layers, against values worked out by hand
// with the surface resistances of EN ISO 6946 for each heat-flow direction and
// far side.
TEST(Constructions, UFollowsTheHeatFlowAndTheFarSide)
{
    // R is the thickness in metres over the conductivity: 0.300 / 0.86 = 0.348837.
    const Layer brick{"Zdivo", 300, 0.86, 1800};  // R = 0.348837
    struct Case {
        char flow, side;
        std::vector<Layer> layers;
        double u;
    } cases[] = {
        {'H', 'E', {brick}, 1.0 / (0.13 + 0.348837 + 0.04)},
        {'U', 'E', {brick}, 1.0 / (0.10 + 0.348837 + 0.04)},
        {'D', 'E', {brick}, 1.0 / (0.17 + 0.348837 + 0.04)},
        {'H', 'I', {brick}, 1.0 / (0.13 + 0.348837 + 0.13)},
        {'U', 'I', {brick}, 1.0 / (0.10 + 0.348837 + 0.10)},
        {'D', 'I', {brick}, 1.0 / (0.17 + 0.348837 + 0.17)},
        {'D', 'G', {brick}, 1.0 / (0.17 + 0.348837)},
        // Plaster, brick and insulation: R = 0.017241 + 0.523256 + 3.846154.
        {'H', 'E', {{"Omítka", 15, 0.87, 1600}, {"Zdivo", 450, 0.86, 1800}, {"EPS", 150, 0.039, 20}},
         1.0 / (0.13 + 4.386651 + 0.04)},
    };
    for (const Case& c : cases) {
        Construction k;
        k.flow = c.flow;
        k.farSide = c.side;
        k.layers = c.layers;
        EXPECT_NEAR(c.u, ThermalTransmittance(k), 1e-5) << c.flow << c.side << " " << c.layers.size();
    }
    Construction wall;
    // Takes the three-layer case by its index, so a case inserted before it shifts what is
    // measured here.
    wall.layers = cases[7].layers;
    EXPECT_DOUBLE_EQ(615.0, TotalThickness(wall));
    // Density is weighted by thickness: 15 × 1600 + 450 × 1800 + 150 × 20 = 837000, over 615 mm
    // gives about 1361.
    EXPECT_NEAR(837000.0 / 615.0, MeanDensity(wall), 1e-9);
}

TEST(Constructions, RefusesSourcesThatGiveNoU)
{
    // Sources are UTF-8; the names here are plain ASCII so that the literals
    // stay the same bytes in the program's code page.
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"VRSTVA,Zdivo,300,0.86,1800\n", "line 1: a layer before any construction"},
        {"SKLADBA,Stena,H,E\nSKLADBA,Strop,U,I\nVRSTVA,Beton,150,1.58,2400\n", "line 1: construction \"Stena\" has no layers"},
        {"SKLADBA,Stena,H,E\n", "has no layers"},
        {"SKLADBA,Stena,X,E\nVRSTVA,Zdivo,300,0.86,1800\n", "line 1: heat-flow direction"},
        {"SKLADBA,Stena,H,Z\n", "far side"},
        {"SKLADBA,,H,E\n", "needs a name"},
        {"SKLADBA,Stena,H,E\nVRSTVA,Zdivo,300,0,1800\n", "line 2: thickness, lambda and density"},
        {"SKLADBA,Stena,H,E\nVRSTVA,Zdivo,-300,0.86,1800\n", "above zero"},
        {"SKLADBA,Stena,H,E\nVRSTVA,Zdivo,300,\"0,86\",1800\n", "above zero"},
        {"SKLADBA,Stena,H,E\nVRSTVA,Zdivo,300,0.86\n", "VRSTVA takes"},
        {"SKLADBA,Stena \xF0\x9F\x94\xA5,H,E\n", "outside code page 1250"},
        {"STENA,Stena,H,E\n", "must begin with SKLADBA or VRSTVA"},
    };
    for (const Case& c : cases) {
        std::vector<Construction> out;
        std::string error;
        EXPECT_FALSE(ParseConstructions(c.text, out, error)) << c.text;
        EXPECT_NE(std::string::npos, error.find(c.why)) << c.text << " gave: " << error;
    }
    // A construction whose thickness does not fit the table's field is named.
    std::vector<Construction> thick;
    std::string error;
    // The parser accepts 123456 mm because it knows no field widths. The limit shows when the row
    // is added to a table whose TLOUSTKA has five characters, and the error must then name the
    // construction.
    ASSERT_TRUE(ParseConstructions("SKLADBA,Hraz,H,E\nVRSTVA,Beton,123456,1.3,2200\n", thick, error)) << error;
    SourceTable walls;
    // A source of a header line alone is valid and gives the columns without rows.
    ASSERT_TRUE(ParseSourceTable("NAZEV:C:64:0,TLOUSTKA:C:5:0,OBJ_HMOT:C:5:0,U:N:5:2\n", walls, error)) << error;
    EXPECT_FALSE(AddConstructionRows(thick, walls, error));
    EXPECT_NE(std::string::npos, error.find("Hraz")) << error;
}

// The walls picker's table: every construction of the layers source, in its
// order and in front of the standard's levels, with the values the picker
// shows and the U the wall dialog takes.
TEST(Constructions, TheWallsTableListsTheConstructionsBeforeTheLevels)
{
    // Reads the two sources again with the same parsers as the build and compares them with the
    // finished table, so the expected rows follow the sources when these are edited.
    std::string text, error;
    ASSERT_TRUE(ReadSourceFile(SourceFolder() + "/Hyko_StK.Cz.layers", text, error)) << error;
    std::vector<Construction> built;
    ASSERT_TRUE(ParseConstructions(text, built, error)) << error;
    SourceTable levels;
    ASSERT_TRUE(ReadSourceTable(SourceFolder() + "/Hyko_StK.Cz.csv", levels, error)) << error;
    const auto rows = ReadAsPicker(FoldersOf(BuiltSuite()).tables / "Hyko_StK.Cz.dbf", 4);
    // Fatal, because the loop and the check after it index rows by the number of constructions.
    ASSERT_EQ(built.size() + levels.rows.size(), rows.size());
    ASSERT_GT(built.size(), 20u);
    for (size_t i = 0; i < built.size(); ++i) {
        SCOPED_TRACE(rows[i][0]);
        EXPECT_EQ(built[i].name, rows[i][0]);
        // Adding 0.5 before the cut to a whole number rounds to the nearest millimetre, so 614.6
        // is expected as 615.
        EXPECT_EQ(long(TotalThickness(built[i]) + 0.5), atol(rows[i][1].c_str()));
        // The tolerance is half a unit of the second decimal, the most that rounding to two
        // decimals can move a value.
        EXPECT_NEAR(ThermalTransmittance(built[i]), atof(UpravDesetinnyOddelovac(rows[i][3].c_str()).str().c_str()),
                    0.005);
    }
    // The row right after the last construction has to be the first level of the .csv source,
    // which fixes the order of the two parts.
    EXPECT_EQ(levels.rows[0][0], rows[built.size()][0]);
    // An old solid-brick house and an insulated one, as an engineer expects them.
    std::map<std::string, double> u;
    for (const auto& row : rows)
        u[row[0]] = atof(row[3].c_str());
    EXPECT_NEAR(1.37, u["Stěna z plných cihel 450 mm, omítnutá"], 0.005);
    EXPECT_LT(u["Stěna z plných cihel 450 mm, zateplená EPS 150 mm"], 0.30);
}

TEST(SuiteTables, BuildingTheSameSourcesTwiceGivesTheSameFiles)
{
    // A second build from the same sources into another folder, compared byte by byte, so that
    // nothing depending on the run or on the target path may enter the files.
    const fs::path again = fs::path(kelvo::testing::MakeTempDir("again")) / "Kelvo92";
    std::string error;
    ASSERT_TRUE(BuildSuite(SourceFolder(), again, error)) << error;
    int files = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(BuiltSuite())) {
        if (!e.is_regular_file())
            continue;
        ++files;
        const fs::path other = again / fs::relative(e.path(), BuiltSuite());
        // Bytes gives an empty string for a file it cannot open, so one absent from the second
        // build shows as a difference unless the first is empty too.
        EXPECT_EQ(Bytes(e.path()), Bytes(other)) << other;
    }
    EXPECT_GT(files, 20);
}

// Gives every test its own installed copy of the suite and registry values that lead to it, so a
// test may compute and write results there. A fatal failure in SetUp keeps the test body from
// running.
class SampleJob : public ::testing::Test {
 protected:
    void SetUp() override
    {
        m_root = fs::path(kelvo::testing::MakeTempDir("user")) / "kelvo92";
        std::vector<std::string> added, written;
        std::string error;
        ASSERT_TRUE(InstallSuite(BuiltSuite(), m_root, added, error)) << error;
        // The core calls that take no path, such as NactiKontextUlohy, find their folders through
        // these values. Values already present are kept, so the fixture counts on a registry that
        // does not hold them yet.
        ASSERT_TRUE(WriteSuiteRegistry(m_root, written, error)) << error;
    }
    fs::path m_root;
};

TEST_F(SampleJob, TheSampleHouseComputesWithoutAMessage)
{
    // Any message box fails the test (strict boxes of the test environment).
    ASSERT_EQ(1, NactiDokument(Utf8ToCp1250(SampleDocumentPath(m_root).string()).c_str()));
    // The count is one above the number of rooms because rooms are numbered from 1 and slot 0 is
    // not one of them. Loops therefore run from 1 while below the count, and the same holds for
    // walls and openings.
    EXPECT_EQ(7, PocetMistnosti);  // six rooms
    // Works on the global data that NactiDokument has just filled, so the document must be loaded
    // first.
    ASSERT_EQ(1, VypocetTepelnychZtrat());
    // The name is spelled in UTF-8 bytes because this path goes straight to the file system, while
    // a plain ý in a literal would be cp1250.
    EXPECT_EQ("Calculation is OK!", Bytes(FoldersOf(m_root).tmp / "V\xC3\xBDsledek.out"));
    // Worked apart from the program from the house as the sample job
    // describes it (tests/data/sample_house_loss.py): transfer QT, ventilation
    // Qv (the hygienic minimum in every room) and the room's loss Qc.
    const struct {
        const char* cislo;
        double qt, qv, qc;
    } mistnosti[] = {{"101", 999.8590, 334.08, 1333.9390}, {"102", 474.0283, 161.28, 635.3083},
                     {"103", 617.3972, 207.36, 824.7572},  {"104", 519.2151, 184.32, 703.5351},
                     {"105", 319.5503, 90.72, 410.2703},   {"106", 204.2279, 77.76, 281.9879}};
    // The expected list starts at 0 and the rooms at 1. In each line the loss is the sum of the
    // other two: for room 101, 999.8590 + 334.08 = 1333.9390.
    for (int r = 1; r < PocetMistnosti; ++r) {
        const auto& m = mistnosti[r - 1];
        EXPECT_STREQ(m.cislo, UdajeMistnosti.Cislo[r]);
        EXPECT_NEAR(m.qt, VysledekMistnosti.ZtrataProstupem[r], 5e-4) << m.cislo;
        EXPECT_NEAR(m.qv, VysledekMistnosti.ZtrataVetranim[r], 5e-4) << m.cislo;
        EXPECT_NEAR(m.qc, VysledekMistnosti.CelkovaZtrata[r], 5e-4) << m.cislo;
    }
    // The building totals are the sums over the six rooms, and 3134.2778 + 1055.52 = 4189.7978.
    EXPECT_NEAR(3134.2778, VysledkyBudovy.CelkovaZtrataProstupem, 5e-4);
    EXPECT_NEAR(1055.52, VysledkyBudovy.CelkovaZtrataVetranim, 5e-4);
    EXPECT_NEAR(4189.7978, VysledkyBudovy.CelkovaZtrata, 5e-4);
    EXPECT_NEAR(182.65, VysledkyBudovy.CelkovyObjem, 1e-9);
}

TEST_F(SampleJob, TheSampleUsesValuesOfTheSuiteTables)
{
    ASSERT_EQ(1, NactiDokument(Utf8ToCp1250(SampleDocumentPath(m_root).string()).c_str()));
    const Folders f = FoldersOf(m_root);
    // Location, altitude and Te as the outdoor picker would have set them.
    bool found = false;
    for (const std::vector<std::string>& row : ReadAsPicker(f.tables / "Hyko_Te.Cz.dbf", 4)) {
        if (row[0] == UdajeBudovy.Lokalita) {
            found = true;
            // The document keeps the altitude as text and Te as a number, so the first needs
            // converting on both sides and the second on one.
            EXPECT_EQ(atol(row[1].c_str()), atol(UdajeBudovy.NadmorskaVyska));
            EXPECT_EQ(atol(row[2].c_str()), UdajeBudovy.Te);
            EXPECT_EQ(row[3], UdajeBudovy.Vetrnost);
        }
    }
    EXPECT_TRUE(found) << UdajeBudovy.Lokalita;
    std::map<std::string, long> ti;
    // The table's name comes from the loaded document, so this also shows that the sample refers
    // to a table that exists.
    for (const std::vector<std::string>& row : ReadAsPicker(f.tables / UdajeBudovy.TabulkaTi, 3))
        ti[row[0]] = atol(row[1].c_str());
    EXPECT_EQ(20, ti["Kuchyně"]);

    std::vector<double> wallU, openingU, joints;
    for (const auto& row : ReadAsPicker(f.tables / "Hyko_StK.Cz.dbf", 4))
        wallU.push_back(atof(row[3].c_str()));
    for (const auto& row : ReadAsPicker(f.tables / "Hyko_OtK.Cz.dbf", 2))
        openingU.push_back(atof(row[1].c_str()));
    for (const auto& row : ReadAsPicker(f.tables / "Hyko_OtI.Cz.dbf", 2))
        joints.push_back(atof(row[1].c_str()));
    // Compares with a small tolerance because both sides are doubles. 1e-9 is far below the step
    // between values such as 0.38 and 0.39, so a neighbour in the list is not taken for a match.
    auto listed = [](const std::vector<double>& values, double v) {
        for (double x : values) {
            if (std::abs(x - v) < 1e-9)
                return true;
        }
        return false;
    };
    for (int r = 1; r < PocetMistnosti; ++r) {
        for (int w = 1; w < UdajeMistnosti.PocetSten[r]; ++w) {
            // Walls and openings of all rooms lie in flat arrays. The slot functions turn room,
            // wall and opening numbers, each counted from 1, into the index there.
            const int s = SlotSteny(r, w);
            EXPECT_TRUE(listed(wallU, UdajeSteny.U[s])) << "room " << r << " wall " << w;
            for (int k = 1; k < UdajeSteny.PocetOtvoru[s]; ++k) {
                const int o = SlotOtvoru(r, w, k);
                EXPECT_TRUE(listed(openingU, UdajeOtvoru.U[o])) << "room " << r << " wall " << w << " opening " << k;
                EXPECT_TRUE(listed(joints, UdajeOtvoru.i[o])) << "room " << r << " wall " << w << " opening " << k;
            }
        }
    }
}

TEST_F(SampleJob, ContextFilesLeadTheProgramToTheSampleRoomsTable)
{
    const std::string job = Bytes(FoldersOf(m_root).tmp / "eqd_pr1.ini");
    // Text mode: CR LF line ends, line 1 empty, cp1250 letters.
    EXPECT_EQ(0u, job.find("\r\n1\r\nRD1\r\n"));
    EXPECT_NE(std::string::npos, job.find("Rodinn\xFD d\xF9m"));

    // Reads back the file checked above by its bytes: its second line comes out as the project
    // number and its third as the job code.
    KontextUlohy k;
    ASSERT_EQ(1, NactiKontextUlohy(k));
    EXPECT_EQ("RD1", k.KodZakazky.str());
    EXPECT_EQ("1", k.CisloProjektu.str());
    // What the main-data dialog would prefill is what the sample document holds.
    ASSERT_EQ(1, NactiDokument(Utf8ToCp1250(SampleDocumentPath(m_root).string()).c_str()));
    EXPECT_EQ(k.NazevProjektu1.str(), UdajeBudovy.NazevProjektu1);
    EXPECT_EQ(k.NazevProjektu2.str(), UdajeBudovy.NazevProjektu2);
    EXPECT_EQ(k.NazevBudovy1.str(), UdajeBudovy.NazevBudovy1);
    EXPECT_EQ(k.NazevBudovy2.str(), UdajeBudovy.NazevBudovy2);
    EXPECT_EQ(k.Vypracoval.str(), UdajeBudovy.Vypracoval);
    EXPECT_EQ(k.CisloZakazky.str(), UdajeBudovy.CisloZakazky);
    EXPECT_EQ(k.EvidencniCislo.str(), UdajeBudovy.EvidencniCislo);

    const std::string rooms = CestaSouboruMistnosti().str();
    // The program returns the path in cp1250, so the expected one is converted and not the other
    // way round.
    EXPECT_EQ(Utf8ToCp1250(SampleRoomsTablePath(m_root).string()), rooms);
    // The rooms table keeps the template's header (but for its record count).
    const std::string stru = Bytes(FoldersOf(m_root).structures / kRoomsTemplate);
    const std::string table = Bytes(SampleRoomsTablePath(m_root));
    // Fatal, since the comparisons below cut pieces from the table up to the template's length.
    ASSERT_GT(table.size(), stru.size());
    EXPECT_EQ(stru.substr(0, 4), table.substr(0, 4));
    // Bytes 4 to 7 of a DBF header hold the record count, the one part that may differ. The first
    // four bytes and everything from byte 8 to the template's end must be equal.
    EXPECT_EQ(stru.substr(8), table.substr(8, stru.size() - 8));
    // Called for its effect on dbf_a, whose field count is checked next. The rows are not used.
    ReadAsPicker(SampleRoomsTablePath(m_root), 46);
    EXPECT_EQ(46, dbf_a.field_count);
}

TEST(LayOut, FillsAnEmptyFolderAndSetsTheRegistry)
{
    const fs::path target = fs::path(kelvo::testing::MakeTempDir("fresh")) / "kelvo92";
    std::vector<std::string> added, written;
    std::string error;
    ASSERT_TRUE(InstallSuite(BuiltSuite(), target, added, error)) << error;
    EXPECT_TRUE(fs::exists(SampleDocumentPath(target)));
    EXPECT_TRUE(fs::exists(FoldersOf(target).tables / "Hyko_Te.Cz.dbf"));
    EXPECT_TRUE(fs::is_directory(FoldersOf(target).data));
    ASSERT_TRUE(WriteSuiteRegistry(target, written, error)) << error;
    // With no value set before, all ten count as written. The test with a user's own PathMain
    // relies on this number.
    EXPECT_EQ(10u, written.size());
    EXPECT_EQ("Cz", RegistryValue("JazykovaVerze"));
    EXPECT_EQ(Utf8ToCp1250((target / "Main").string()), RegistryValue("PathMain"));
    EXPECT_EQ(Utf8ToCp1250((target / "Project").string()), RegistryValue("PathProject"));
    EXPECT_EQ(Utf8ToCp1250((target / "Archiv").string()), RegistryValue("PathArchiv"));
    EXPECT_EQ("HykoMirto", RegistryValue("Excel"));
    // The budget editor's own folders lead to the price lists and budgets laid out.
    const char* const zavo = "Software\\Kelvo 92\\ZavoMirto\\Main";
    // This program has a key of its own, outside kSuiteKey, so RegistryValue does not reach it.
    const std::string cenik = NactiHodnotuRegistru(HKEY_CURRENT_USER, zavo, "PathData").str();
    const std::string rozpocty = NactiHodnotuRegistru(HKEY_CURRENT_USER, zavo, "PathRozpocty").str();
    // Registry paths are cp1250 and have to become UTF-8 again before the file system can find
    // them.
    EXPECT_TRUE(fs::exists(fs::path(Cp1250ToUtf8(cenik)) / "IQD_101.dbf")) << cenik;
    EXPECT_TRUE(fs::is_directory(fs::path(Cp1250ToUtf8(rozpocty)))) << rozpocty;
}

TEST(LayOut, ASecondRunChangesNothing)
{
    const fs::path target = fs::path(kelvo::testing::MakeTempDir("twice")) / "kelvo92";
    std::vector<std::string> added, written;
    std::string error;
    ASSERT_TRUE(InstallSuite(BuiltSuite(), target, added, error)) << error;
    ASSERT_TRUE(WriteSuiteRegistry(target, written, error)) << error;
    // Bytes and time are both kept, so a file rewritten with the same content is still noticed.
    // Folders have no bytes here, but their time changes when an entry is added or removed.
    std::map<fs::path, std::pair<std::string, fs::file_time_type>> before;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(target))
        before[e.path()] = {e.is_regular_file() ? Bytes(e.path()) : "", fs::last_write_time(e.path())};
    const std::string registry = Bytes(kelvo::testing::UserFolder() + "registry.txt");

    // The lists are used for both runs, so they are emptied to make sure that what they hold
    // afterwards is from the second.
    added.clear();
    written.clear();
    ASSERT_TRUE(InstallSuite(BuiltSuite(), target, added, error)) << error;
    ASSERT_TRUE(WriteSuiteRegistry(target, written, error)) << error;
    EXPECT_TRUE(added.empty());
    EXPECT_TRUE(written.empty());
    std::map<fs::path, std::pair<std::string, fs::file_time_type>> after;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(target))
        after[e.path()] = {e.is_regular_file() ? Bytes(e.path()) : "", fs::last_write_time(e.path())};
    EXPECT_EQ(before, after);
    EXPECT_EQ(registry, Bytes(kelvo::testing::UserFolder() + "registry.txt"));
}

TEST(LayOut, NeverReplacesTheUsersDataOrSettings)
{
    const fs::path target = fs::path(kelvo::testing::MakeTempDir("users")) / "kelvo92";
    // The document, one table and one registry value are in place before the first install, each
    // with content the suite would not write, so any replacement shows.
    const fs::path document = SampleDocumentPath(target);
    fs::create_directories(document.parent_path());
    { std::ofstream(document) << "the user's own house\n"; }
    const fs::path table = FoldersOf(target).tables / "Hyko_Te.Cz.dbf";
    fs::create_directories(table.parent_path());
    { std::ofstream(table) << "edited"; }
    SetRegistryValue("PathMain", "/elsewhere/Main");

    std::vector<std::string> added, written;
    std::string error;
    ASSERT_TRUE(InstallSuite(BuiltSuite(), target, added, error)) << error;
    ASSERT_TRUE(WriteSuiteRegistry(target, written, error)) << error;
    EXPECT_EQ("the user's own house\n", Bytes(document));
    EXPECT_EQ("edited", Bytes(table));
    // What was missing is there now.
    EXPECT_TRUE(fs::exists(FoldersOf(target).tables / "Hyko_StK.Cz.dbf"));
    EXPECT_EQ("/elsewhere/Main", RegistryValue("PathMain"));
    // One fewer than the ten of a fresh registry, because PathMain was already set.
    EXPECT_EQ(9u, written.size());
}

// `make run` itself: the script run twice on a fresh home, without a display.
TEST(MakeRun, LaysOutOnceAndSaysWhatToDoWithoutADisplay)
{
    const fs::path build = fs::path(kelvo::testing::ProgramFolder()).parent_path().parent_path();
    if (!fs::is_directory(build / "suite" / "Kelvo92"))
        GTEST_SKIP() << "the suite folder of this build is not written yet";
    const std::string home = kelvo::testing::MakeTempDir("home");
    // The script links names into its build's program folder: it gets a build
    // of links to this one's programs and suite, so the real one stays as it is.
    const fs::path links = kelvo::testing::MakeTempDir("build");
    fs::create_directory(links / "bin");
    fs::create_directory_symlink(build / "suite", links / "suite");
    // A program not built yet gets no link, so the script meets the same state as in the real
    // build folder.
    for (const char* program : {"kelvo_suite_data", "HykoMirto", "DomitekMirto", "Sorn"})
        if (fs::exists(build / "bin" / program)) {
            fs::create_symlink(build / "bin" / program, links / "bin" / program);
        }
    // HOME and the data folder are new, but the configuration folder is the one of this test. The
    // registry values the script writes can therefore be read below with RegistryValue.
    const std::string command = "cd '" + kelvo::testing::SourceDir() + "' && env -u DISPLAY -u WAYLAND_DISPLAY HOME='" +
                                home + "' XDG_DATA_HOME='" + home + "/data' XDG_CONFIG_HOME='" +
                                kelvo::testing::ConfigHome() + "' bash scripts/run.sh '" + links.string() + "' 2>&1";
    auto run = [&](int& status) {
        FILE* p = popen(command.c_str(), "r");
        std::string output;
        char buffer[512];
        while (p && fgets(buffer, sizeof buffer, p))
            output += buffer;
        // pclose gives a wait status, from which WEXITSTATUS takes the exit code. -1 marks a shell
        // that could not be started.
        status = p ? pclose(p) : -1;
        return output;
    };
    const bool programBuilt = fs::exists(build / "bin" / "HykoMirto");
    int status = 0;
    const std::string first = run(status);
    // With the program built the script must end with 1, as there is no display to start it on.
    // Without the program, laying out the suite is all it does and it ends with 0.
    EXPECT_EQ(programBuilt ? 1 : 0, WEXITSTATUS(status)) << first;
    EXPECT_NE(std::string::npos, first.find("Laid out")) << first;
    const fs::path document = SampleDocumentPath(fs::path(home) / "data" / "kelvo92");
    EXPECT_TRUE(fs::exists(document)) << first;
    // the document it names is the one the project manager's tree shows
    const fs::path jobDocument = JobDocumentPath(fs::path(home) / "data" / "kelvo92");
    EXPECT_EQ("RD1ITZ1.hko", jobDocument.filename().string());
    EXPECT_TRUE(fs::exists(jobDocument)) << first;
    EXPECT_NE(std::string::npos, first.find("Sample document: " + jobDocument.string() + "\n")) << first;
    if (programBuilt)
        EXPECT_NE(std::string::npos, first.find("QT_QPA_PLATFORM=offscreen")) << first;
    else
        EXPECT_NE(std::string::npos, first.find("not built yet")) << first;
    EXPECT_EQ(Utf8ToCp1250((fs::path(home) / "data" / "kelvo92" / "Tmp").string()), RegistryValue("PathTmp"));

    if (fs::exists(build / "bin" / "DomitekMirto")) {
        // The script's link is looked for in the folder of links, not in the real program folder,
        // and must lead to the structure folder just laid out.
        EXPECT_EQ(fs::path(home) / "data" / "kelvo92" / "Main" / "Stru", fs::read_symlink(links / "bin" / "Stru"));
    }

    // The same command on the same home, so everything is already in place and no registry value
    // may be reported as set.
    const std::string second = run(status);
    EXPECT_NE(std::string::npos, second.find("nothing was changed")) << second;
    EXPECT_EQ(std::string::npos, second.find("Set the suite's registry value")) << second;
}

// The heater catalogues as the product choice reads them: by position, their
// output at 90/70/20, and the list files naming them line by line.
TEST(HeaterCatalogues, OutputsStandAtTheDesignReferenceAndTheListsNameTheTables)
{
    const Folders f = FoldersOf(BuiltSuite());
    const std::string names = Bytes(f.main / "Tp_pud" / "Tp_pud12.Cz.txt");
    EXPECT_EQ("IQD_73521\r\nIQD_73522\r\nIQD_73523\r\n", names);
    EXPECT_EQ(0u, Bytes(f.main / "Tp_pud" / "Tp_pud13.En.txt").find("Steel panel radiators\r\n"));

    struct Case {
        const char* table;
        int kind;
        int rows;
    } cases[] = {{"IQD_73521.dbf", 0, 180}, {"IQD_73522.dbf", 1, 8}, {"IQD_73523.dbf", 2, 12}};
    // Each table has one kind throughout, held in field 17, and a fixed number of products, so
    // adding a product to a catalogue means changing the count above.
    for (const Case& c : cases) {
        const auto rows = ReadAsPicker(f.data / c.table, 18);
        ASSERT_EQ(size_t(c.rows), rows.size()) << c.table;
        for (const auto& row : rows) {
            // Field 12 is the published 75/65/20 output (field 11) brought to 90/70/20.
            const double n = atof(row[17].c_str());
            const double q75 = atof(row[10].c_str());
            // The mean water temperature is 70 or 80 °C, so the differences to a 20 °C room are 50
            // and 60 K and the output grows by (60/50)^n. For 1800 W and n 1.33 that is 1800 ×
            // 1.2744 = 2293.9. The tolerance is half of the first decimal plus a little slack.
            EXPECT_NEAR(q75 / std::pow(50.0 / 60.0, n), atof(row[11].c_str()), 0.051) << c.table << " " << row[0];
            EXPECT_EQ(c.kind, atoi(row[16].c_str())) << c.table << " " << row[0];
            EXPECT_GT(atof(row[12].c_str()), 0.0);
            EXPECT_GT(atof(row[14].c_str()), 0.0);
        }
    }
    // One product checked by hand: a type 22 panel 600 × 1000 of 1800 W at 75/65/20, n 1.33,
    // delivers 2293.9 W at 90/70/20, 27 % more than the published figure.
    bool found = false;
    for (const auto& row : ReadAsPicker(f.data / "IQD_73521.dbf", 18)) {
        if (row[2] != "22/600/1000")
            continue;
        found = true;
        EXPECT_DOUBLE_EQ(1800.0, atof(row[10].c_str()));
        EXPECT_DOUBLE_EQ(2293.9, atof(row[11].c_str()));
        EXPECT_DOUBLE_EQ(1.33, atof(row[17].c_str()));
        // Field 13 is the last part of the product's name and field 15 the middle one, 1000 and
        // 600 in 22/600/1000.
        EXPECT_EQ(1000, atoi(row[12].c_str()));
        EXPECT_EQ(600, atoi(row[14].c_str()));
    }
    // The checks above run only for a matching row, so without this a renamed product would pass
    // unnoticed.
    EXPECT_TRUE(found);
}

// The sample job opens on a finished design: every room with the loss the
// program computes, and two of them with a heater that covers it.
TEST_F(SampleJob, TheRoomsTableHoldsTheComputedRoomsAndHeatersForTwoOfThem)
{
    ASSERT_EQ(1, NactiDokument(Utf8ToCp1250(SampleDocumentPath(m_root).string()).c_str()));
    ASSERT_EQ(1, VypocetTepelnychZtrat());
    const auto rows = ReadAsPicker(SampleRoomsTablePath(m_root), 46);
    // Six rooms and two heaters make eight rows, as a heater takes a row of its own below its
    // room.
    ASSERT_EQ(size_t(PocetMistnosti - 1 + 2), rows.size());
    std::map<std::string, std::string> codes;
    for (const auto& row : ReadAsPicker(FoldersOf(m_root).data / "IQD_73521.dbf", 18))
    {
        char code[16];
        // A heater row names its product by the table's number and the product number padded to
        // three digits, so product 7 becomes 73521007.
        std::snprintf(code, sizeof code, "73521%03d", atoi(row[0].c_str()));
        codes[code] = row[2];
    }
    int room = 0, heaters = 0, floorHeated = 0;
    // Carries the loss of the last room row on to the heater row below it. room is raised before
    // use, so it matches the program's numbering from 1.
    double loss = 0.0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // A value in the first field marks a room, and an empty one marks a heater of the room
        // above. The first row has to be a room, because the heater branch looks one row back.
        if (!row[0].empty()) {
            ++room;
            EXPECT_EQ(std::string(UdajeMistnosti.Cislo[room]), row[0]);
            loss = atof(row[3].c_str());
            EXPECT_NEAR(VysledekMistnosti.CelkovaZtrata[room], loss, 0.05) << row[0];
            // Two rooms without heaters are heated by the floor.
            if (row[13] == "ANO") {
                ++floorHeated;
                // The end of the table is tested first, so the row after the last one is not read.
                EXPECT_TRUE(i + 1 == rows.size() || !rows[i + 1][0].empty()) << row[0] << " has a heater";
            } else {
                EXPECT_EQ("NE", row[13]);
            }
            continue;
        }
        ++heaters;
        // Field 6 is the heater count in a room row but the product's name in a heater row. With
        // one heater a room, the row just above a heater is its room.
        EXPECT_EQ(1, atoi(rows[i - 1][5].c_str())) << "heater count of " << rows[i - 1][0];
        EXPECT_GE(atof(row[4].c_str()), loss) << "the heater covers room " << room;
        // Fatal, because the lookup on the next line would insert an empty name for an unknown
        // code.
        ASSERT_TRUE(codes.count(row[6])) << row[6];
        EXPECT_EQ(codes[row[6]], row[5]);
        EXPECT_DOUBLE_EQ(70.0, atof(row[39].c_str()));
    }
    // The counts make sure that both branches of the loop ran and that the sample has neither lost
    // nor gained a heater.
    EXPECT_EQ(2, heaters);
    EXPECT_EQ(2, floorHeated);
    EXPECT_DOUBLE_EQ(70.0, atof(rows[0][39].c_str()));
    // Fields 40 and 41 hold the design pair, 70/55, in the first room's row.
    EXPECT_DOUBLE_EQ(55.0, atof(rows[0][40].c_str()));
}
