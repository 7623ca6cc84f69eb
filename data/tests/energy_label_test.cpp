// The energy label's files of the bundled suite: templates with every
// placeholder the program fills, the workbook LibreOffice reads in the
// label's layout, the picture of the class scale.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/generator/energy_label.h"
#include "data/generator/suite.h"
#include "data/tests/file_bytes.h"
#include "heatloss/energylabel/radky_sesitu.h"
#include "platform/base/encoding.h"
#include "platform/dao/tests/soffice.h"
#include "platform/testing/environment.h"

namespace fs = std::filesystem;
using namespace suitedata;

namespace {

// The label files written into a fresh root, once per test executable.
const fs::path& Root()
{
    // The lambda runs at the first call of Root(), so a failed write is reported in whichever test
    // asks first. It checks with EXPECT_TRUE because a fatal ASSERT cannot stand in a function
    // that returns a value.
    static const fs::path root = [] {
        fs::path r = fs::path(kelvo::testing::MakeTempDir("label")) / "Kelvo92";
        std::error_code ec;
        fs::create_directories(FoldersOf(r).main / "Hyko", ec);
        fs::create_directories(FoldersOf(r).working, ec);
        std::string error;
        EXPECT_TRUE(WriteEnergyLabelFiles(r, error)) << error;
        return r;
    }();
    return root;
}

// Every placeholder the program replaces, as it stands in a template.
std::vector<std::string> Placeholders()
{
    std::vector<std::string> p = {
        "%Provozovatel%", "%ProvozovatelAdresa%", "%ProvozovatelTelefon%", "%ProvozovatelEmail%",
        "%KatastralniCislo/KatastralniUzemi%", "%DruhBudovy%", "%Vlastnik%", "%VlastnikAdresa%",
        "%VlastnikTelefon%", "%VlastnikEmail%", "%ObjemBudovy%", "%PlochaBudovy%", "%PlochaKuPlose%",
        "%VnitrniTeplota%", "%VenkovniTeplota%", "%Soucinitel_h1%", "%Soucinitel_h2%"};
    // The word for each of the ten rows: rows 4 to 8 share one and rows 9 and 10 another, so the
    // row number is what keeps the names apart. Row 1 gives %A_strechy_1% and row 10 ends with
    // %H_otvory_10%.
    const char* const slova[] = {"strechy", "steny", "podlahy", "polozka", "polozka",
                                 "polozka", "polozka", "polozka", "otvory", "otvory"};
    for (int k = 1; k <= 10; ++k)
        for (const char* sloupec : {"A", "U", "Un", "b", "H"})
            p.push_back(std::string("%") + sloupec + "_" + slova[k - 1] + "_" + std::to_string(k) + "%");
    for (const char* n : {"%A_celkem%", "%H_celkem%", "%HodnotaHT%", "%HodnotaEVP%", "%HodnotaEVV%", "%HodnotaEVZ%",
                          "%HodnotaEZS%", "%Hodnota_n%", "%HodnotaER%", "%KoncovkaE%", "%JednotkaE%", "%HodnotaE%",
                          "%HodnotaEPP%", "%BudovaSplnujeNesplnuje%", "%HodnataSEN%", "%HodnotaDo40%",
                          "%HodnotaDo60%", "%HodnotaDo80%", "%HodnotaDo100%", "%HodnotaDo120%", "%HodnotaDo150%",
                          "%HodnotaNad150%", "%HodnotaKlasifikace%", "%HodnotaDatum%", "%HodnotaZpracovatel%",
                          "%HodnotaICO%", "%HodnotaZpracoval%", "EnergetickyStitekSablona.bmp"})
        p.push_back(n);
    return p;
}

TEST(EnergyLabelFiles, BothTemplatesHoldEveryPlaceholderAndSayTheirCodePage)
{
    // 17 single names, 10 rows of 5 columns and 28 more names make 95, so a name dropped from the
    // list fails here instead of going unsearched.
    ASSERT_EQ(95u, Placeholders().size());  // the seven classes count as one item of the label
    for (const char* name : {kLabelTemplate, kLabelPrintTemplate}) {
        const std::string html = Bytes(FoldersOf(Root()).main / "Hyko" / name);
        ASSERT_FALSE(html.empty()) << name;
        for (const std::string& p : Placeholders())
            EXPECT_NE(std::string::npos, html.find(p)) << name << " lacks " << p;
        EXPECT_NE(std::string::npos, html.find("charset=windows-1250")) << name;
        // The literal is cp1250 in the compiled test, so it is found only in a template with the
        // same bytes.
        EXPECT_NE(std::string::npos, html.find("Energetický štítek budovy")) << name << " is not cp1250";
        // 0xC3 leads the UTF-8 form of letters such as í and á. In cp1250 it is a Romanian letter
        // that Czech text does not need.
        EXPECT_EQ(std::string::npos, html.find("\xC3")) << name << " holds UTF-8";
        EXPECT_NE(std::string::npos, html.find("</html>\r\n")) << name << ": lines end with CR LF";
    }
}

TEST(EnergyLabelFiles, ThePictureIsAGifOfTheSevenArrows)
{
    const std::string gif = Bytes(FoldersOf(Root()).main / "Hyko" / kLabelPicture);
    // A GIF begins with a 6-byte signature and a 7-byte screen descriptor, so the bytes read below
    // exist once the file is longer than 13.
    ASSERT_GT(gif.size(), 13u);
    EXPECT_EQ("GIF89a", gif.substr(0, 6));
    // Width and height are stored low byte first. The casts matter where char is signed: 203 is
    // 0xCB, which would otherwise widen to -53.
    const int width = (unsigned char)gif[6] | ((unsigned char)gif[7] << 8);
    const int height = (unsigned char)gif[8] | ((unsigned char)gif[9] << 8);
    EXPECT_EQ(203, width);
    EXPECT_EQ(178, height);
    // A semicolon is the GIF trailer byte, so a picture cut short fails here.
    EXPECT_EQ(';', gif.back());
}

TEST(EnergyLabelFiles, LibreOfficeReadsTheWorkbookInTheLabelsLayout)
{
    if (std::system("command -v soffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
    const fs::path workbook = FoldersOf(Root()).working / kLabelWorkbook;
    const std::string out = kelvo::testing::MakeTempDir("csv");
    std::string said;
    // The filter numbers ask for a comma (44), a double quote (34) and UTF-8 (76), which is why
    // the expected cp1250 texts below are converted first.
    ASSERT_EQ(0, kelvo::testing::RunSofficeIn(out, "--convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir '" +
                                                       out + "' '" + workbook.string() + "'",
                                              &said))
        << said;
    // LibreOffice names its output after the stem of the workbook, so this name has to agree with
    // kLabelWorkbook.
    std::istringstream csv(Bytes(fs::path(out) / "EnergetickyStitek.csv"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(csv, line);)
        lines.push_back(line);
    ASSERT_EQ(size_t(1 + STITEK_RADKU_SESITU), lines.size());
    EXPECT_EQ("Polozka,Hodnota", lines[0]);
    for (int i = 0; i < STITEK_RADKU_SESITU; ++i) {
        const std::string label = Cp1250ToUtf8(PopisRadkuSesitu(i));
        EXPECT_EQ(label + ",", lines[size_t(i + 1)].substr(0, label.size() + 1)) << "row " << i;
    }
    // The required coefficients, which the program only shows, and the sample
    // job's label, which the wizard opens with.
    EXPECT_EQ(Cp1250ToUtf8("Un stěn,0.38"), lines[1 + 35]);
    // The index is the heading line plus a row counted from 0, so 1 + 83 is row 83.
    EXPECT_EQ(Cp1250ToUtf8("Un otvoru položka 10,3.50"), lines[1 + 83]);
    EXPECT_EQ("Objem,640.000000", lines[1 + 15]);
    EXPECT_EQ(Cp1250ToUtf8("Druh stavby,Stavby pro bydlení"), lines[1 + 1]);
}

TEST(EnergyLabelFiles, TheSuiteBuildLaysThemOut)
{
    // Root() calls the label writer directly. This test goes through BuildSuite instead, and so
    // fails if the whole build stops including the label files.
    const fs::path root = fs::path(kelvo::testing::MakeTempDir("built-label")) / "Kelvo92";
    std::string error;
    ASSERT_TRUE(BuildSuite(kelvo::testing::SourceDir() + "/data/tables", root, error)) << error;
    const Folders f = FoldersOf(root);
    for (const fs::path& p : {f.main / "Hyko" / kLabelTemplate, f.main / "Hyko" / kLabelPrintTemplate,
                              f.main / "Hyko" / kLabelPicture, f.working / kLabelWorkbook})
        EXPECT_TRUE(fs::is_regular_file(p)) << p;
}

}  // namespace
