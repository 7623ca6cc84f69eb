// The settings' model: catalogue scope, spacing sets, producers and pipes.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "heatloss/core/app.h"
#include "heatloss/floorheating/nastaveni.h"
#include "hyko_test_support.h"
#include "platform/base/paths.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/msgbox_script.h"
#include "podlahovka_test_support.h"

namespace {

using kelvo::testing::MessageBoxScript;

// Copies the set into a vector so that EXPECT_EQ can compare whole sets and print both on a
// mismatch. The doubles are compared exactly, without a tolerance.
std::vector<double> Hodnoty(const CRoztece& sada)
{
    std::vector<double> h;
    for (int i = 0; i < sada.m_aHodnoty.GetSize(); ++i)
        h.push_back(sada.m_aHodnoty[i]);
    return h;
}

TEST(PovolenaTabulka, AllowsTheTwoCataloguesOnlyAndBareNames)
{
    // The name goes in and out: an allowed one comes back in upper case, a refused one comes back
    // empty. Folder and extension are kept, so "/data/Iqd_10001.dbf" passes as
    // "/DATA/IQD_10001.DBF". This check alone does not keep a path out; that is left to
    // JeHolyNazevTabulky below.
    const struct {
        const char* nazev;
        BOOL povolena;
        const char* potom;
    } pripady[] = {{"Iqd_10001", TRUE, "IQD_10001"},          {"iqd_10011.dbf", TRUE, "IQD_10011.DBF"},
                   {"IQD_10002", FALSE, ""},                   {"", FALSE, ""},
                   {"/data/Iqd_10001.dbf", TRUE, "/DATA/IQD_10001.DBF"}, {"IQD_1001", FALSE, ""}};
    for (const auto& p : pripady) {
        // A fresh copy for each row, because the call rewrites its argument.
        CString nazev = p.nazev;
        EXPECT_EQ(p.povolena, PovolenaTabulka(nazev)) << p.nazev;
        EXPECT_EQ(p.potom, nazev.str()) << p.nazev;
    }
    for (const char* holy : {"IQD_10001", "Iqd_10011"})
        EXPECT_TRUE(JeHolyNazevTabulky(holy)) << holy;
    for (const char* cesta : {"../IQD_10001", "x/IQD_10001", "x\\IQD_10001", "IQD_10001..", ""})
        EXPECT_FALSE(JeHolyNazevTabulky(cesta)) << cesta;
}

TEST(CisloNastaveni, TakesEitherSeparatorUnderTheUsersLocale)
{
    EXPECT_DOUBLE_EQ(37.5, CisloNastaveni("37,5"));
    EXPECT_DOUBLE_EQ(37.5, CisloNastaveni("37.5"));
    // A text with no number in it gives 0, the same as a typed 0, so a caller has to refuse it by
    // a lower bound of its own.
    EXPECT_EQ(0.0, CisloNastaveni("teplota"));
    // In cs_CZ the C library's decimal point is a comma, so a plain strtod would stop at the dot
    // and read "37.5" as 37. The same two texts are therefore read again under that locale.
    HYKO_LOCALE(locale, "cs_CZ.UTF-8");
    EXPECT_DOUBLE_EQ(37.5, CisloNastaveni("37,5"));
    EXPECT_DOUBLE_EQ(37.5, CisloNastaveni("37.5"));
}

class Sady : public podlahovka_test::Nastaveni {};

TEST_F(Sady, TheDefaultSetsAddUpTheirStep)
{
    CRoztece vychozi;
    // The sums are written out because the set is built by repeated adding; a literal such as
    // 0.225 could differ from the sum in the last bits and fail this exact comparison.
    EXPECT_EQ((std::vector<double>{0.075, 0.075 + 0.075, 0.075 + 0.075 + 0.075, 0.075 + 0.075 + 0.075 + 0.075}),
              Hodnoty(vychozi));
    EXPECT_EQ(1, vychozi.m_bVybrana);
    EXPECT_EQ("0.075, 0.150, 0.225, 0.300", vychozi.TextHodnot().str());

    // Leaves two sets in the list: 0 with step 0.075 and 1 with step 0.063, which is not chosen.
    // The next tests count on these two places.
    PripravSadyRozteci(theApp.NastaveniPodlahovky);
    CObArray& sady = theApp.NastaveniPodlahovky.m_aSadyRozteci;
    ASSERT_EQ(2, sady.GetSize());
    const CRoztece& druha = *static_cast<CRoztece*>(sady[1]);
    EXPECT_EQ(0, druha.m_bVybrana);
    EXPECT_EQ((std::vector<double>{0.063, 0.063 + 0.063, 0.063 + 0.063 + 0.063, 0.063 + 0.063 + 0.063 + 0.063}),
              Hodnoty(druha));
    // Sets already there stay as they are.
    PripravSadyRozteci(theApp.NastaveniPodlahovky);
    EXPECT_EQ(2, sady.GetSize());
}

TEST_F(Sady, AnEditedCellRebuildsItsSetOrMakesANewOne)
{
    CModelNastaveniPodlahovky model;
    PripravSadyRozteci(theApp.NastaveniPodlahovky);
    model.Nacti(theApp.NastaveniPodlahovky);
    ASSERT_EQ(2, model.m_aSady.GetSize());

    CString bunka;
    // Set -1 asks for a new set, which is appended and chosen; its index, 2, is returned. Column 1
    // acts as the step: from the untouched start 0.075 come 0.175 and 0.275, and 0.375 is past the
    // limit of 0.300.
    EXPECT_EQ(2, model.ZpracujBunku(-1, 1, "0.1", bunka));
    EXPECT_EQ("0.100", bunka.str());
    ASSERT_EQ(3, model.m_aSady.GetSize());
    const CRoztece& nova = *static_cast<CRoztece*>(model.m_aSady[2]);
    EXPECT_EQ((std::vector<double>{0.075, 0.175, 0.275}), Hodnoty(nova));
    EXPECT_EQ(1, nova.m_bVybrana);

    // Either decimal separator; the values rounded through their text.
    EXPECT_EQ(1, model.ZpracujBunku(1, 3, "0,4", bunka));
    const CRoztece& druha = *static_cast<CRoztece*>(model.m_aSady[1]);
    EXPECT_EQ("0.063, 0.126, 0.189, 0.252, 0.315, 0.378", druha.TextHodnot().str());
    EXPECT_EQ(1, druha.m_bVybrana);

    // Column 4 and set 7 do not exist: -1 comes back and, unlike the refusals in the next test, no
    // message is expected.
    EXPECT_EQ(-1, model.ZpracujBunku(1, 4, "0.1", bunka));
    EXPECT_EQ(-1, model.ZpracujBunku(7, 1, "0.1", bunka));

    // The settings see nothing of it until the model is stored.
    EXPECT_EQ(2, theApp.NastaveniPodlahovky.m_aSadyRozteci.GetSize());
    model.Uloz(theApp.NastaveniPodlahovky);
    ASSERT_EQ(3, theApp.NastaveniPodlahovky.m_aSadyRozteci.GetSize());
    EXPECT_EQ("0.075, 0.175, 0.275",
              static_cast<CRoztece*>(theApp.NastaveniPodlahovky.m_aSadyRozteci[2])->TextHodnot().str());
}

TEST_F(Sady, AStepThatWouldNeverEndOrASetTooLongIsRefused)
{
    CModelNastaveniPodlahovky model;
    PripravSadyRozteci(theApp.NastaveniPodlahovky);
    model.Nacti(theApp.NastaveniPodlahovky);
    // Each row gives the cell, the text typed, the text put back into the cell and a part of the
    // notice. "abc" reads as 0 and so falls under the smallest step. Step 0.001 from 0.075 to
    // 0.300 would make about 226 values, and limit 30 at step 0.063 about 476, both over 100.
    const struct {
        int sada, sloupec;
        const char* text;
        const char* bunka;
        const char* hlaseni;
    } pripady[] = {
        {-1, 1, "0", "0.075", "must be at least 0.001 m"},
        {0, 1, "-0.05", "0.075", "must be at least 0.001 m"},
        {0, 1, "0.0004", "0.075", "must be at least 0.001 m"},
        {0, 1, "abc", "0.075", "must be at least 0.001 m"},
        {0, 1, "0.001", "0.075", "at most 100 values"},
        {1, 3, "30", "0.300", "at most 100 values"},
    };
    for (const auto& p : pripady) {
        MessageBoxScript boxes;
        boxes.Expect({.textContains = p.hlaseni, .caption = "Hyko - notice", .flags = MB_OK | MB_ICONEXCLAMATION});
        CString bunka;
        EXPECT_EQ(-1, model.ZpracujBunku(p.sada, p.sloupec, p.text, bunka)) << p.text;
        EXPECT_EQ(p.bunka, bunka.str()) << p.text;
    }
    // The refused new set was not appended, and neither existing set was rebuilt.
    ASSERT_EQ(2, model.m_aSady.GetSize());
    EXPECT_EQ("0.075, 0.150, 0.225, 0.300", static_cast<CRoztece*>(model.m_aSady[0])->TextHodnot().str());
    EXPECT_EQ(4, static_cast<CRoztece*>(model.m_aSady[1])->m_aHodnoty.GetSize());
}

TEST_F(Sady, FlowsGoInAndOutInLitresPerMinute)
{
    CModelNastaveniPodlahovky model;
    model.Nacti(theApp.NastaveniPodlahovky);
    CString text;
    // The settings hold the flows per second and the model per minute: 1/15 · 60 = 4 and 1/120 ·
    // 60 = 0.5.
    text.Format("%.3f", model.m_dMaxPrutok);
    EXPECT_EQ("4.000", text.str());
    text.Format("%.3f", model.m_dMinPrutok);
    EXPECT_EQ("0.500", text.str());
    // Goes through text as an edit field would. 4 / 60 and 1 / 15 are the same quotient, rounded
    // once, so the exact comparison below holds; multiplying by a rounded 1 / 60 could miss it in
    // the last bit.
    model.m_dMaxPrutok = strtod("4.000", nullptr);
    model.m_dTeplotaPrivodu = 40.0;
    model.Uloz(theApp.NastaveniPodlahovky);
    EXPECT_EQ(1.0 / 15.0, theApp.NastaveniPodlahovky.m_dMaxPrutok);
    EXPECT_DOUBLE_EQ(1.0 / 120.0, theApp.NastaveniPodlahovky.m_dMinPrutok);
    EXPECT_DOUBLE_EQ(40.0, theApp.NastaveniPodlahovky.m_dTeplotaPrivodu);
    // Without a pipe list the pipe stays the settings'.
    EXPECT_EQ("10001005", theApp.NastaveniPodlahovky.m_strTypTrubky.str());
}

class Trubky : public podlahovka_test::Nastaveni {
protected:
    void SetUp() override
    {
        podlahovka_test::Nastaveni::SetUp();
        m_main = kelvo::testing::MakeTempDir("main");
        m_data = kelvo::testing::MakeTempDir("data");
        hyko_test::NastavHodnotuSady("PathMain", m_main);
        hyko_test::NastavHodnotuSady("PathData", m_data);
        // Rows with an empty number are group headings. The second column says whether a pipe is
        // offered, so row 4 is missing from the list expected below. Row 6 is offered but stands
        // under PE-RT, a group that producer 0 does not list.
        podlahovka_test::VytvorKatalog(
            m_data + "/Iqd_10001.dbf",
            {{"", "", "", "PE-Xb pipes", "", "", "", "", ""},
             {"3", "1", "16x2", "PE-Xb EVOH", "0.016", "0.016", "0.35", "0.35", "0.002"},
             {"4", "0", "18x2", "PE-Xb EVOH (not offered)", "0.018", "0.018", "0.35", "0.35", "0.002"},
             {"5", "1", "17x2", "PE-Xb EVOH", "0.017", "0.017", "0.35", "0.35", "0.002"},
             {"", "", "", "PE-RT pipes", "", "", "", "", ""},
             {"6", "1", "16x2", "PE-RT", "0.016", "0.016", "0.4", "0.4", "0.002"},
             {"", "", "", "PEX-AL-PEX multilayer", "", "", "", "", ""},
             {"11", "1", "16x2", "PE-X/Al/PE-X", "0.016", "0.016", "0.43", "0.43", "0.002"}});
    }
    // Producer 0 takes its table name from the second line of Tp_pud12, so `tabulka` goes there;
    // the first line names a catalogue that SetUp does not create.
    void Seznamy(const std::string& tabulka)
    {
        kelvo::testing::WriteCrlfFixtureFile(m_main + "/Tp_pud/Tp_pud12.tex", "IQD_10011\n" + tabulka + "\n");
        // The line of 3000 characters has to come through whole, which a reader with a short fixed
        // buffer would cut. The last line has no line end.
        kelvo::testing::WriteFixtureFile(m_main + "/Tp_pud/Tp_pud13.tex",
                                         "Floor-heating pipes\r\n" + std::string(3000, 'x') + "\r\nMultilayer pipes");
        // Read-only lists must still load; opening them for writing as well would be refused to an
        // ordinary user.
        chmod((m_main + "/Tp_pud/Tp_pud12.tex").c_str(), 0444);
        chmod((m_main + "/Tp_pud/Tp_pud13.tex").c_str(), 0444);
    }
    std::string m_main, m_data;
};

TEST_F(Trubky, TheOfferedPipesOfTheTwoGroupsAreListedWithTheSettingsPipeSelected)
{
    Seznamy("Iqd_10001");
    CModelNastaveniPodlahovky model;
    model.Nacti(theApp.NastaveniPodlahovky);
    model.m_nVyrobce = 2;
    model.NactiVyrobce();
    ASSERT_EQ(3u, model.m_aVyrobci.size());
    EXPECT_EQ(3000, model.m_aVyrobci[1].GetLength());
    EXPECT_EQ("Multilayer pipes", model.m_aVyrobci[2].str());
    EXPECT_EQ(2, model.m_nVybranyVyrobce);

    model.VyberVyrobce(0);
    EXPECT_EQ(0, model.m_nVyrobce);
    EXPECT_EQ((std::vector<CString>{"16x2  PE-Xb EVOH    [3]", "17x2  PE-Xb EVOH    [5]",
                                    "16x2  PE-X/Al/PE-X    [11]"}),
              model.m_aTrubky);
    // The pipe's code is the five digits of the table name and the row number in three digits, so
    // 10001005 matches [5], the second pipe offered.
    EXPECT_EQ(1, model.m_nVybranaTrubka);
    EXPECT_EQ("10001005", model.TypTrubky().str());

    model.m_nVybranaTrubka = 2;
    model.Uloz(theApp.NastaveniPodlahovky);
    EXPECT_EQ("10001011", theApp.NastaveniPodlahovky.m_strTypTrubky.str());
    EXPECT_EQ("16x2  PE-X/Al/PE-X    [11]", theApp.NastaveniPodlahovky.m_strPopisTrubky.str());
}

TEST_F(Trubky, APipeTheCatalogueDoesNotOfferSelectsTheFirst)
{
    Seznamy("Iqd_10001");
    // Row 4 exists but is not offered, so the selection falls back to index 0, row [3], and Uloz
    // writes 10001003 over the earlier pipe although the user picked nothing.
    theApp.NastaveniPodlahovky.m_strTypTrubky = "10001004";
    CModelNastaveniPodlahovky model;
    model.Nacti(theApp.NastaveniPodlahovky);
    model.VyberVyrobce(0);
    EXPECT_EQ(0, model.m_nVybranaTrubka);
    model.Uloz(theApp.NastaveniPodlahovky);
    EXPECT_EQ("10001003", theApp.NastaveniPodlahovky.m_strTypTrubky.str());
}

TEST_F(Trubky, ACatalogueNameOutOfScopeOrWithAPathFillsNothing)
{
    // This catalogue exists on disk with an offered row 5, so a missing file cannot be the reason
    // for an empty list.
    podlahovka_test::VytvorKatalog(m_data + "/Iqd_10002.dbf", {{"5", "1", "17x2", "PE-Xb", "", "", "", "", ""}});
    for (const char* nazev : {"../data/Iqd_10001", "IQD_10002", ""}) {
        Seznamy(nazev);
        CModelNastaveniPodlahovky model;
        model.Nacti(theApp.NastaveniPodlahovky);
        model.VyberVyrobce(1);
        EXPECT_TRUE(model.m_aTrubky.empty()) << nazev;
        EXPECT_EQ(0, model.m_nVyrobce) << nazev;
        EXPECT_EQ("10001005", model.TypTrubky().str());
        // Seznamy overwrites the same two files in the next pass, which mode 0444 would refuse to
        // an ordinary user.
        chmod((m_main + "/Tp_pud/Tp_pud12.tex").c_str(), 0644);
        chmod((m_main + "/Tp_pud/Tp_pud13.tex").c_str(), 0644);
    }
}

TEST_F(Trubky, MissingListsAndCataloguesAreReported)
{
    CModelNastaveniPodlahovky model;
    model.Nacti(theApp.NastaveniPodlahovky);
    {
        MessageBoxScript boxes;
        boxes.Expect("\nCann't open file\n'" + m_main + "/Tp_pud/Tp_pud13.tex' !", "Hyko - error:", MB_OK | MB_ICONSTOP);
        model.NactiVyrobce();
        EXPECT_TRUE(model.m_aVyrobci.empty());
    }
    // The second line is an allowed name whose catalogue is not in the data folder; the message
    // gives it with the extension added.
    kelvo::testing::WriteCrlfFixtureFile(m_main + "/Tp_pud/Tp_pud12.tex", "x\nIqd_10011\n");
    MessageBoxScript boxes;
    boxes.Expect({.textContains = "Iqd_10011.DBF' !", .caption = "Hyko - error:"});
    model.VyberVyrobce(0);
    EXPECT_TRUE(model.m_aTrubky.empty());
}

}  // namespace
