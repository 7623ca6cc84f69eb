// The registry reader, the decimal separator helpers, the job context files
// and the path of the rooms table.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "heatloss/core/helpers.h"
#include "heatloss/core/job_context.h"
#include "hyko_test_support.h"
#include "platform/base/registry.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/msgbox_script.h"

using hyko_test::NastavHodnotuSady;
using kelvo::testing::MessageBoxScript;

// The stored text has 305 characters, more than the 260 of MAX_PATH, so a reader with a buffer of
// that size would return a shortened path and fail the first comparison.
TEST(NactiHodnotuRegistru, ReturnsTheWholeValueHoweverLong)
{
    const std::string dlouha = std::string(300, 'x') + "/Hyko";
    NastavHodnotuSady("PathMain", dlouha);
    NastavHodnotuSady("JazykovaVerze", "Cz");
    EXPECT_EQ(dlouha, NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathMain").str());
    // The value was stored as "JazykovaVerze"; value names in the registry ignore case, and the
    // lookup has to keep to that.
    EXPECT_EQ("Cz", NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "jazykovaverze").str());
}

// Three ways to find no string: the key exists without the value, the value has another type, and
// the key itself is missing. The result is an empty text in all three, so a caller cannot tell
// them apart.
TEST(NactiHodnotuRegistru, MissingOrNonStringValuesReadAsEmpty)
{
    NastavHodnotuSady("PathMain", "/data");
    HKEY klic = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(HKEY_CURRENT_USER, KLIC_SADY, &klic));
    const DWORD cislo = 7;
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(klic, "PathTmp", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&cislo), 4));
    RegCloseKey(klic);

    EXPECT_EQ("", NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathData").str());
    // A reader that ignored the type would take the bytes 07 00 00 00 for a text of one control
    // character.
    EXPECT_EQ("", NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathTmp").str());
    EXPECT_EQ("", NactiHodnotuRegistru(HKEY_CURRENT_USER, "Software\\Kelvo 92\\Nikdo", "PathMain").str());
}

struct PripadOddelovace {
    const char* locale;
    const char* zadano;
    const char* vysledek;
};

std::ostream& operator<<(std::ostream& o, const PripadOddelovace& p)
{
    return o << p.locale << " '" << p.zadano << "'";
}

class UpravDesetinnyOddelovacTest : public ::testing::TestWithParam<PripadOddelovace> {};

TEST_P(UpravDesetinnyOddelovacTest, TurnsTheOtherSeparatorIntoTheLocalesOne)
{
    HYKO_LOCALE(locale, GetParam().locale);
    EXPECT_EQ(GetParam().vysledek, UpravDesetinnyOddelovac(GetParam().zadano).str());
}

// Separators are exchanged wherever they stand, not just the first one: "1.2.3" becomes "1,2,3"
// under the Czech locale, so the text need not be a number. Texts that already fit and the empty
// one come back unchanged.
INSTANTIATE_TEST_SUITE_P(Locales, UpravDesetinnyOddelovacTest,
                         ::testing::Values(PripadOddelovace{"cs_CZ.UTF-8", "0.3", "0,3"},
                                           PripadOddelovace{"cs_CZ.UTF-8", "0,3", "0,3"},
                                           PripadOddelovace{"cs_CZ.UTF-8", "1.2.3", "1,2,3"},
                                           PripadOddelovace{"C", "0,3", "0.3"},
                                           PripadOddelovace{"C", "1,2,3", "1.2.3"},
                                           PripadOddelovace{"C", "0.3", "0.3"},
                                           PripadOddelovace{"C", "", ""}));

struct PripadCisla {
    const char* text;
    double hodnota;
};

std::ostream& operator<<(std::ostream& o, const PripadCisla& p)
{
    return o << "'" << p.text << "'";
}

class CisloZTextuTest : public ::testing::TestWithParam<PripadCisla> {};

// Reading must not depend on the process locale: with strtod alone, "0,1" would give 0 under "C"
// and "0.1" would give 0 under the Czech locale.
TEST_P(CisloZTextuTest, ReadsEitherSeparatorUnderEveryLocale)
{
    const char* chybi = nullptr;
    for (const char* nazev : {"C", "cs_CZ.UTF-8"}) {
        hyko_test::NumerickeLocale locale(nazev);
        if (!locale.Ok()) {
            chybi = nazev;
            continue;
        }
        EXPECT_DOUBLE_EQ(GetParam().hodnota, CisloZTextu(GetParam().text)) << nazev << " '" << GetParam().text << "'";
    }
    // Skipping waits until the loop has ended, because GTEST_SKIP returns from the test and would
    // drop the checks under the remaining locales.
    if (chybi)
        GTEST_SKIP() << "locale " << chybi << " is not installed: only the other locales were tried";
}

// Leading blanks and a sign are accepted, and reading stops at the first character that does not
// belong to the number, so "12abc" gives 12. A text that starts with no number, such as "abc" or
// "--1", gives 0 like the empty one.
INSTANTIATE_TEST_SUITE_P(Texts, CisloZTextuTest,
                         ::testing::Values(PripadCisla{"0,1", 0.1}, PripadCisla{"0.1", 0.1},
                                           PripadCisla{"  1.250000", 1.25}, PripadCisla{"-3,5", -3.5},
                                           PripadCisla{"+2", 2.0}, PripadCisla{"1.5e2", 150.0},
                                           PripadCisla{"12abc", 12.0}, PripadCisla{"abc", 0.0},
                                           PripadCisla{"", 0.0}, PripadCisla{"--1", 0.0}));

// Registers a new folder as PathTmp, where the context reader looks for eqd_pr1.ini and
// eqd_pr2.ini. Neither file exists until Uloha or Projekt writes it, and a later call replaces the
// content.
class KontextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_tmp = kelvo::testing::MakeTempDir("tmp");
        NastavHodnotuSady("PathTmp", m_tmp);
    }
    void Uloha(const std::string& text) { kelvo::testing::WriteCrlfFixtureFile(m_tmp + "/eqd_pr1.ini", text); }
    void Projekt(const std::string& text) { kelvo::testing::WriteCrlfFixtureFile(m_tmp + "/eqd_pr2.ini", text); }

    std::string m_tmp;
};

TEST_F(KontextTest, LinesCountFromOneAndALastLineWithoutLineEndIsALine)
{
    const std::string cesta = kelvo::testing::WriteFixtureFile(m_tmp + "/radky.ini", "\nprvni\r\ndruhy\ntreti");
    EXPECT_EQ("", NactiRadekIni(cesta.c_str(), 1).str());
    EXPECT_EQ("prvni", NactiRadekIni(cesta.c_str(), 2).str());
    EXPECT_EQ("druhy", NactiRadekIni(cesta.c_str(), 3).str());
    EXPECT_EQ("treti", NactiRadekIni(cesta.c_str(), 4).str());
    EXPECT_EQ("", NactiRadekIni(cesta.c_str(), 5).str());
    EXPECT_EQ("", NactiRadekIni(cesta.c_str(), 0).str());
}

TEST_F(KontextTest, AContextFileThatCannotBeOpenedIsReportedAndReadsEmpty)
{
    const std::string cesta = m_tmp + "/eqd_pr1.ini";
    MessageBoxScript boxes;
    boxes.Expect("\nCann't open file\n'" + cesta + "' !", "Hyko - error:", MB_OK | MB_ICONSTOP);
    EXPECT_EQ("", NactiRadekIni(cesta.c_str(), 3).str());
}

// Unlike NactiRadekIni, which starts at 1, index 0 is the first line here. The caller passes a
// bare file name, and the error box quotes it as passed, without the folder.
TEST_F(KontextTest, CatalogueListLinesCountFromZeroUnderPathMainTpPud)
{
    const std::string hlavni = kelvo::testing::MakeTempDir("main");
    NastavHodnotuSady("PathMain", hlavni);
    kelvo::testing::WriteCrlfFixtureFile(hlavni + "/Tp_pud/Tp_pud12.Cz.txt", "IQD_73521\nIQD_73522\n");
    EXPECT_EQ("IQD_73521", NactiRadekTpPud("Tp_pud12.Cz.txt", 0).str());
    EXPECT_EQ("IQD_73522", NactiRadekTpPud("Tp_pud12.Cz.txt", 1).str());
    EXPECT_EQ("", NactiRadekTpPud("Tp_pud12.Cz.txt", 2).str());

    MessageBoxScript boxes;
    boxes.Expect("\nCann't open file\n'Tp_pud13.En.txt' !", "Hyko - error:", MB_OK | MB_ICONSTOP);
    EXPECT_EQ("", NactiRadekTpPud("Tp_pud13.En.txt", 0).str());
}

// The values stand on fixed lines: 3, 5, 6, 11 and 12 of the first file and 2 to 5 of the second.
// The fillers 7 to 10 and 13 equal their own line numbers, so a reader that is off shows in the
// failure which line it took.
TEST_F(KontextTest, ReadsTheValuesOfBothContextFiles)
{
    Uloha("\n17\nABC\nPan Novák\nRodinný dům\nLipová 5\n7\n8\n9\n10\nZ-2026-11\nEV 42\n13\n");
    Projekt("\n3\nIng. Jana Dvořáková\nDům U Lípy\nkřídlo B\n6\n");
    KontextUlohy kontext;
    ASSERT_EQ(1, NactiKontextUlohy(kontext));
    EXPECT_EQ("ABC", kontext.KodZakazky.str());
    EXPECT_EQ("Rodinný dům", kontext.NazevProjektu1.str());
    EXPECT_EQ("Lipová 5", kontext.NazevProjektu2.str());
    EXPECT_EQ("Z-2026-11", kontext.CisloZakazky.str());
    EXPECT_EQ("EV 42", kontext.EvidencniCislo.str());
    EXPECT_EQ("3", kontext.CisloProjektu.str());
    EXPECT_EQ("Ing. Jana Dvořáková", kontext.Vypracoval.str());
    EXPECT_EQ("Dům U Lípy", kontext.NazevBudovy1.str());
    EXPECT_EQ("křídlo B", kontext.NazevBudovy2.str());
}

// PrevezmiKontextUlohy takes a copy of both files. Until ZapomenKontextUlohy drops it, the path
// and the context come from that copy, although the files on disk already name job BBB and project
// 5.
TEST_F(KontextTest, TheOpenDocumentKeepsTheContextItTookUntilItLetsItGo)
{
    NastavHodnotuSady("PathProject", "/projekty");
    Uloha("\n1\nAAA\n");
    Projekt("\n2\n");
    PrevezmiKontextUlohy();
    // The project manager opens another job meanwhile.
    Uloha("\n9\nBBB\n");
    Projekt("\n5\n");
    EXPECT_EQ("/projekty/AAA/AAA_m002.dbf", CestaSouboruMistnosti().str());
    KontextUlohy kontext;
    ASSERT_EQ(1, NactiKontextUlohy(kontext));
    EXPECT_EQ("AAA", kontext.KodZakazky.str());
    // Another temporary folder is no longer the copy's: its files are read.
    const std::string jinde = kelvo::testing::MakeTempDir("jinde");
    kelvo::testing::WriteCrlfFixtureFile(jinde + "/eqd_pr1.ini", "\n1\nCCC\n");
    EXPECT_EQ("CCC", NactiRadekIni((jinde + "/eqd_pr1.ini").c_str(), 3).str());
    ZapomenKontextUlohy();
    EXPECT_EQ("/projekty/BBB/BBB_m005.dbf", CestaSouboruMistnosti().str());

    // Context files missing when the document opens give no copy: later files are read.
    std::remove((m_tmp + "/eqd_pr2.ini").c_str());
    // eqd_pr1.ini still holds BBB at this point, so one missing file out of the two is enough to
    // prevent a copy.
    PrevezmiKontextUlohy();
    Projekt("\n4\n");
    EXPECT_EQ("/projekty/BBB/BBB_m004.dbf", CestaSouboruMistnosti().str());
    ZapomenKontextUlohy();
}

struct PripadCesty {
    const char* kod;
    const char* projekt;
    const char* konec;
};

std::ostream& operator<<(std::ostream& o, const PripadCesty& p)
{
    return o << p.kod << " " << p.projekt;
}

class CestaSouboruMistnostiTest : public KontextTest, public ::testing::WithParamInterface<PripadCesty> {};

TEST_P(CestaSouboruMistnostiTest, IsBuiltFromPathProjectJobCodeAndProjectNumber)
{
    NastavHodnotuSady("PathProject", "/data/Proj");
    Uloha(std::string("\n1\n") + GetParam().kod + "\n");
    Projekt(std::string("\n") + GetParam().projekt + "\n");
    EXPECT_EQ(std::string("/data/Proj/") + GetParam().kod + "/" + GetParam().konec,
              CestaSouboruMistnosti().str());
}

// The number is padded with zeros to at least three digits: "1" gives 001, "007" stays and "1234"
// is not cut. Blanks and accented letters in the code are kept in both the folder and the file
// name.
INSTANTIATE_TEST_SUITE_P(Projects, CestaSouboruMistnostiTest,
                         ::testing::Values(PripadCesty{"ABC", "1", "ABC_m001.dbf"},
                                           PripadCesty{"ABC", "007", "ABC_m007.dbf"},
                                           PripadCesty{"ABC", "1234", "ABC_m1234.dbf"},
                                           PripadCesty{"Zakázka 7", "12", "Zakázka 7_m012.dbf"}));

class NeprostyKodTest : public KontextTest, public ::testing::WithParamInterface<const char*> {};

// The job code becomes a folder name under PathProject, so a code with a separator or one of the
// dot names would lead to another folder.
TEST_P(NeprostyKodTest, AJobCodeThatIsNoPlainNameGivesNoPath)
{
    NastavHodnotuSady("PathProject", "/data/Proj");
    Uloha(std::string("\n1\n") + GetParam() + "\n");
    Projekt("\n1\n");
    MessageBoxScript boxes;
    boxes.Expect({.textContains = GetParam()[0] ? "is no plain folder name" : "gives no job code",
                  .caption = "Hyko - error:",
                  .flags = MB_OK | MB_ICONSTOP});
    EXPECT_EQ("", CestaSouboruMistnosti().str());
}

INSTANTIATE_TEST_SUITE_P(Codes, NeprostyKodTest, ::testing::Values("", ".", "..", "../jinam", "a/b", "a\\b", "/etc"));

// Records read by blocks: every whole record once, in order, terminated,
// whatever the block size; a record the file ends inside is not handed on.
TEST(RecordsByBlocks, EveryWholeRecordOnceInOrder)
{
    struct Case {
        int records;       // in the file
        int stated;        // the count asked for
        int extraBytes;    // a cut record after them
        int stopAfter;     // 0: never stop
        int expected;
    } cases[] = {
        {0, 0, 0, 0, 0},     {3, 3, 0, 0, 3},  {3, 5, 0, 0, 3},     {3, 5, 4, 0, 3},
        {5000, 5000, 0, 0, 5000}, {5000, 6000, 7, 0, 5000}, {10, 10, 0, 4, 4},
    };
    const int length = 300;  // 5000 records are more than one block
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        for (int r = 0; r < c.records; ++r) {
            std::string record(length, 'x');
            const std::string number = std::to_string(r);
            record.replace(0, number.size(), number);
            std::fwrite(record.data(), 1, record.size(), f);
        }
        // The extra bytes, 7 at the most against a record length of 300, form the record that the
        // file ends inside.
        std::fwrite(std::string(size_t(c.extraBytes), 'y').data(), 1, size_t(c.extraBytes), f);
        std::rewind(f);
        int seen = 0;
        // Returning false ends the reading after the record just handed over, which still counts:
        // with stopAfter 4 the fourth call returns false and both counts are 4.
        const int read = CtiZaznamyPoBlocich(f, length, c.stated, length + 10, [&](char* image) {
            // Records begin with their own number and seen is raised afterwards, so equality rules
            // out gaps, repeats and swaps.
            EXPECT_EQ(std::atoi(image), seen);
            EXPECT_EQ(std::strlen(image), size_t(length));
            ++seen;
            return c.stopAfter == 0 || seen < c.stopAfter;
        });
        std::fclose(f);
        EXPECT_EQ(read, c.expected);
        EXPECT_EQ(seen, c.expected);
    }
}
