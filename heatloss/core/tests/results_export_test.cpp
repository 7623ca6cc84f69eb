// The results as the list shows them, and their export into the rooms table.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "heatloss/core/building_data.h"
#include "heatloss/core/heat_loss.h"
#include "heatloss/core/results_export.h"
#include "heatloss/core/testsupport/sample_building.h"
#include "hyko_test_support.h"
#include "platform/base/encoding.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/msgbox_script.h"

using hyko_test::Obsah;
using hyko_test::VytvorTabulkuMistnosti;
using hyko_test::Zaznamy;
using kelvo::testing::MessageBoxScript;

namespace {

class VysledkyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hyko_test::NastavHodnotuSady("PathTmp", kelvo::testing::MakeTempDir("tmp"));
        PostavJednuMistnost(theBudova);
        StavDat = 2;
        ASSERT_EQ(1, VypocetTepelnychZtrat());
    }
    void TearDown() override
    {
        theBudova = HykoBudova();
        StavDat = 1;
    }
};

RadekVysledku Radek(int poradi, const char* cislo, const char* nazev, const char* ti, const char* ztrata)
{
    RadekVysledku r;
    r.Poradi = poradi;
    r.Cislo = cislo;
    r.Nazev = nazev;
    r.Ti = ti;
    r.Ztrata = ztrata;
    return r;
}

int NeptatSe()
{
    ADD_FAILURE() << "the question was asked";
    return VOLBA_BEZ_ZMEN;
}

}  // namespace

TEST_F(VysledkyTest, CellsShowTheRoomsResultsInTheirFormats)
{
    const char* const ocekavano[POCET_SLOUPCU_VYSLEDKU] = {
        "1", "101", "Obývací pokoj", "20", "   59.00", "   30.00", "   222.3",
        "   252.0", "   474.3", "  15.81", "   0.45", "   12.00", "  39.53", "   23.9"};
    for (int s = 0; s < POCET_SLOUPCU_VYSLEDKU; ++s)
        EXPECT_EQ(ocekavano[s], TextBunkyVysledku(1, s).str()) << "column " << s;
    EXPECT_EQ("    30.0", TextCelkovehoObjemu().str());
    EXPECT_EQ("   474.3", TextCelkoveZtraty().str());
    EXPECT_EQ("   15.81", TextCelkoveZtratyNaObjem().str());
    EXPECT_STREQ("Temp.[°C]", SloupceVysledku[13].nadpis);
    EXPECT_EQ(ZAROVNANI_NA_STRED, SloupceVysledku[0].zarovnani);
}

TEST_F(VysledkyTest, TheFloorTemperatureIsEmptyWhereTheLoadPerAreaIsNotAboveZero)
{
    const double q = VysledekMistnosti.ZtrataNaPlochu[1];
    EXPECT_NEAR(std::pow(q / 8.92, 1.0 / 1.1) + 20.0, std::atof(TextBunkyVysledku(1, 13)), 0.05);
    for (double zadne : {0.0, -12.5, std::nan("")}) {
        VysledekMistnosti.ZtrataNaPlochu[1] = zadne;
        EXPECT_EQ("", TextBunkyVysledku(1, 13).str()) << zadne;
    }
}

TEST_F(VysledkyTest, CellsCarryTheUsersDecimalSeparator)
{
    HYKO_LOCALE(locale, "cs_CZ.UTF-8");
    EXPECT_EQ("   474,3", TextBunkyVysledku(1, 8).str());
    const std::vector<RadekVysledku> radky = RadkyVysledku();
    ASSERT_EQ(1u, radky.size());
    EXPECT_EQ("101", radky[0].Cislo.str());
    EXPECT_EQ("20", radky[0].Ti.str());
    EXPECT_EQ("   474,3", radky[0].Ztrata.str());
}

TEST_F(VysledkyTest, NoRowsBeforeAnyBuildingData)
{
    StavDat = 1;
    EXPECT_TRUE(RadkyVysledku().empty());
}

TEST(JeRozpisPodMistnosti, LooksForRecordsBelowRoomsAndForFloorHeatedRooms)
{
    VytvorTabulkuMistnosti("bez.dbf", {{{1, "101"}, {2, "Pokoj"}, {14, "NE"}}, {{1, "102"}, {2, "Hala"}}});
    VytvorTabulkuMistnosti("s.dbf", {{{1, "101"}, {2, "Pokoj"}, {14, "ANO"}}, {{1, "101-2"}, {14, "ANO"}}});
    VytvorTabulkuMistnosti("t.dbf", {{{1, "101"}, {2, "Pokoj"}}, {{1, "101"}, {6, "Plochan"}, {14, "NE"}}});
    // One circuit: the design is all on the room's own row.
    VytvorTabulkuMistnosti("p.dbf", {{{1, "101"}, {2, "Pokoj"}, {14, "NE"}}, {{1, "102"}, {2, "Hala"}, {14, "ano"}}});
    for (const auto& [soubor, vysledek] :
         {std::pair{"bez.dbf", 0}, std::pair{"s.dbf", 1}, std::pair{"t.dbf", 1}, std::pair{"p.dbf", 1}}) {
        TabulkaMistnosti t;
        ASSERT_EQ(1, t.Nacti(soubor));
        EXPECT_EQ(vysledek, JeRozpisPodMistnosti(t)) << soubor;
    }
}

TEST(Export, OverwritesATableWithoutRowsBelowRoomsWithoutAsking)
{
    VytvorTabulkuMistnosti("m.dbf", {{{1, "9"}, {2, "Starý"}, {4, "1.0"}, {14, "NE"}}});
    const std::vector<RadekVysledku> radky = {Radek(1, "101", "Pokoj", "20", "   474.3"),
                                              Radek(2, "102", "Kuchyň", "-5", "  1200.0")};
    ASSERT_EQ(EXPORT_ZAPSANO, ZapisVysledkyDoTabulky("m.dbf", radky, NeptatSe));
    TabulkaMistnosti t;
    ASSERT_EQ(1, t.Nacti("m.dbf"));
    ASSERT_EQ(2, t.PocetZaznamu());
    EXPECT_EQ("102", t.Hodnota(1, TM_CISLO).str());
    EXPECT_EQ("Kuchyň", t.Hodnota(1, TM_NAZEV).str());
    EXPECT_EQ("      -5.0", t.Hodnota(1, TM_TI).str());
    EXPECT_EQ("    1200.0", t.Hodnota(1, TM_ZTRATA).str());
    EXPECT_EQ("NE", t.Hodnota(1, TM_PODLAHOVKA).str());
    EXPECT_EQ("", t.Hodnota(1, TM_TEXT).str());
    EXPECT_EQ("      0.0000", t.Hodnota(1, TM_TEPLOTA_PRIVODU).str());
}

namespace {

const Zaznamy NAVRZENA = {
    {{1, "101"}, {2, "Pokoj"}, {3, "20.0"}, {4, "400.0"}, {14, "ANO"}, {40, "37.5"}},
    {{1, "101-2"}, {3, "20.0"}, {4, "120.5"}, {14, "ANO"}},
    {{1, "102"}, {2, "Kuchyň"}, {3, "18.0"}, {4, "300.0"}, {14, "NE"}},
};

class OtazkaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VytvorTabulkuMistnosti("m.dbf", NAVRZENA);
        m_puvodni = Obsah("m.dbf");
    }
    std::vector<RadekVysledku> m_radky = {Radek(1, "101", "Pokoj", "20", "   474.3"),
                                          Radek(2, "102", "Jídelna", "20", "   350.0"),
                                          Radek(3, "103", "Koupelna", "24", "   250.0")};
    std::string m_puvodni;
};

}  // namespace

TEST_F(OtazkaTest, LeavingTheTableOrStornoKeepsItByteForByte)
{
    for (int odpoved : {(int)VOLBA_BEZ_ZMEN, IDCANCEL}) {
        int otazek = 0;
        EXPECT_EQ(EXPORT_BEZ_ZMEN, ZapisVysledkyDoTabulky("m.dbf", m_radky, [&] {
                      ++otazek;
                      return odpoved;
                  }));
        EXPECT_EQ(1, otazek);
        EXPECT_EQ(m_puvodni, Obsah("m.dbf"));
    }
}

TEST_F(OtazkaTest, AddingOnlyNewRoomsKeepsEveryRecordAndAppendsTheRest)
{
    ASSERT_EQ(EXPORT_ZAPSANO, ZapisVysledkyDoTabulky("m.dbf", m_radky, [] { return (int)VOLBA_PRIPSAT_NOVE; }));
    const std::string zapsano = Obsah("m.dbf");
    TabulkaMistnosti t;
    ASSERT_EQ(1, t.Nacti("m.dbf"));
    // 101 Pokoj is there; 102 is there under another name: the same room
    // renamed, whose temperature and loss stay; only 103 is new.
    ASSERT_EQ(4, t.PocetZaznamu());
    const size_t data = t.Hlavicka().size();
    const size_t zaznam = t.Rozlozeni().record_length;
    EXPECT_EQ(m_puvodni.substr(data, 2 * zaznam), zapsano.substr(data, 2 * zaznam));
    EXPECT_EQ("102", t.Hodnota(2, TM_CISLO).str());
    EXPECT_EQ("Jídelna", t.Hodnota(2, TM_NAZEV).str());
    EXPECT_EQ("      18.0", t.Hodnota(2, TM_TI).str());
    EXPECT_EQ("     300.0", t.Hodnota(2, TM_ZTRATA).str());
    EXPECT_EQ("NE", t.Hodnota(2, TM_PODLAHOVKA).str());
    EXPECT_EQ("103", t.Hodnota(3, TM_CISLO).str());
    EXPECT_EQ("     250.0", t.Hodnota(3, TM_ZTRATA).str());
    EXPECT_EQ("     400.0", t.Hodnota(0, TM_ZTRATA).str());
}

TEST_F(OtazkaTest, ResultRowsThatRepeatARoomAreAppendedOnce)
{
    m_radky.push_back(Radek(4, "103", "Koupelna", "24", "   999.0"));
    ASSERT_EQ(EXPORT_ZAPSANO, ZapisVysledkyDoTabulky("m.dbf", m_radky, [] { return (int)VOLBA_PRIPSAT_NOVE; }));
    TabulkaMistnosti t;
    ASSERT_EQ(1, t.Nacti("m.dbf"));
    ASSERT_EQ(4, t.PocetZaznamu());
    EXPECT_EQ("     250.0", t.Hodnota(3, TM_ZTRATA).str());
}

TEST_F(OtazkaTest, OverwritingAllDropsCircuitsAndHeaters)
{
    ASSERT_EQ(EXPORT_ZAPSANO, ZapisVysledkyDoTabulky("m.dbf", m_radky, [] { return (int)VOLBA_PREPSAT_VSE; }));
    TabulkaMistnosti t;
    ASSERT_EQ(1, t.Nacti("m.dbf"));
    ASSERT_EQ(3, t.PocetZaznamu());
    for (int z = 0; z < 3; ++z) {
        EXPECT_EQ(RADEK_MISTNOST, t.Druh(z));
        EXPECT_EQ("      0.0000", t.Hodnota(z, TM_TEPLOTA_PRIVODU).str());
    }
    EXPECT_EQ(JeRozpisPodMistnosti(t), 0);
}

TEST_F(OtazkaTest, RoomsWithoutNumberOrNameAreListedAndNotWritten)
{
    m_radky.push_back(Radek(4, "", "Chodba", "15", "   100.0"));
    m_radky.push_back(Radek(5, "105", "", "15", "   100.0"));
    for (int volba : {(int)VOLBA_PREPSAT_VSE, (int)VOLBA_PRIPSAT_NOVE}) {
        VytvorTabulkuMistnosti("m.dbf", NAVRZENA);
        MessageBoxScript boxes;
        boxes.Expect("These rooms have no number or no name and are not written into the rooms table:"
                     "\n  room 4: number '', name 'Chodba'\n  room 5: number '105', name ''",
                     "Hyko - error:", MB_OK | MB_ICONEXCLAMATION);
        ASSERT_EQ(EXPORT_ZAPSANO, ZapisVysledkyDoTabulky("m.dbf", m_radky, [&] { return volba; }));
        TabulkaMistnosti t;
        ASSERT_EQ(1, t.Nacti("m.dbf"));
        for (int z = 0; z < t.PocetZaznamu(); ++z) {
            EXPECT_NE("Chodba", t.Hodnota(z, TM_NAZEV).str());
            EXPECT_NE("105", t.Hodnota(z, TM_CISLO).str());
        }
        EXPECT_EQ(volba == VOLBA_PREPSAT_VSE ? 3 : 4, t.PocetZaznamu());
    }
}

TEST(Export, AMissingTableWritesNothingAndSaysSo)
{
    const std::vector<RadekVysledku> radky = {Radek(1, "101", "Pokoj", "20", "   474.3")};
    MessageBoxScript boxes;
    boxes.Expect({.textContains = "Cann't open file", .caption = "Hyko - error:"});
    boxes.Expect("\nCann't open file\n'neni_m001.dbf' !\n\nNothing was written into the rooms table\n'neni_m001.dbf'.",
                 "Hyko - error:", MB_OK | MB_ICONSTOP);
    EXPECT_EQ(EXPORT_CHYBA, ZapisVysledkyDoTabulky("neni_m001.dbf", radky, NeptatSe));
    EXPECT_FALSE(kelvo::testing::FixtureExists("neni_m001.dbf"));
}

TEST(Export, AJobCodeThatIsNoPlainNameWritesNothing)
{
    const std::string tmp = kelvo::testing::MakeTempDir("tmp");
    hyko_test::NastavHodnotuSady("PathTmp", tmp);
    hyko_test::NastavHodnotuSady("PathProject", kelvo::testing::WorkDir());
    kelvo::testing::WriteCrlfFixtureFile(tmp + "/eqd_pr1.ini", "\n1\n..\n");
    kelvo::testing::WriteCrlfFixtureFile(tmp + "/eqd_pr2.ini", "\n1\n");
    MessageBoxScript boxes;
    boxes.Expect({.textContains = "is no plain folder name", .caption = "Hyko - error:"});
    EXPECT_EQ(EXPORT_CHYBA, ZapisVysledkyDoTabulky(NeptatSe));
}

TEST_F(VysledkyTest, TheJobsTableReadByAnotherProgramHoldsTheRooms)
{
    HYKO_LOCALE(locale, "cs_CZ.UTF-8");
    const std::string tmp = kelvo::testing::MakeTempDir("kontext");
    const std::string projekty = kelvo::testing::MakeTempDir("projekty");
    hyko_test::NastavHodnotuSady("PathTmp", tmp);
    hyko_test::NastavHodnotuSady("PathProject", projekty);
    kelvo::testing::WriteCrlfFixtureFile(tmp + "/eqd_pr1.ini", "\n1\nABC\n");
    kelvo::testing::WriteCrlfFixtureFile(tmp + "/eqd_pr2.ini", "\n2\n");
    const std::string cesta = projekty + "/ABC/ABC_m002.dbf";
    kelvo::testing::WriteFixtureFile(cesta, "");
    VytvorTabulkuMistnosti(cesta, {});
    const std::string sablona = Obsah(cesta);

    ASSERT_EQ(1, VypocetTepelnychZtrat());
    ASSERT_EQ(EXPORT_ZAPSANO, ZapisVysledkyDoTabulky(NeptatSe));

    const std::string zapsano = Obsah(cesta);
    EXPECT_EQ(sablona.substr(0, 4), zapsano.substr(0, 4));
    EXPECT_EQ(sablona.substr(8), zapsano.substr(8, sablona.size() - 8));

    bool dostupny = false;
    const std::string vystup = hyko_test::SpustPython(
        "import dbfread\n"
        "t = dbfread.DBF('" + cesta + "', encoding='cp1250', char_decode_errors='strict')\n"
        "print(len(t.fields), len(t))\n"
        "for r in t:\n"
        "    v = list(r.values())\n"
        "    print(repr(v[0]), repr(v[1]), v[2], v[3], repr(v[13]), v[39], v[5] if v[5] else 'empty')\n",
        dostupny);
    if (!dostupny)
        GTEST_SKIP() << "/usr/bin/python3 with dbfread is not available: " << vystup;
    EXPECT_EQ(Cp1250ToUtf8("46 1\n'101' 'Obývací pokoj' 20.0 474.3 'NE' 0.0 empty\n"), vystup);
}
