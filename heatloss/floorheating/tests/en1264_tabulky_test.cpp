// The coefficient tables of the design, their range check and interpolation.
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "heatloss/core/app.h"
#include "heatloss/floorheating/csn_en_1264.h"
#include "hyko_test_support.h"
#include "platform/testing/msgbox_script.h"
#include "podlahovka_test_support.h"

namespace {

using kelvo::testing::MessageBoxScript;

// Checks the coefficient lookups of the design against a second transcription of their tables,
// kept in a CSV file. The file is read into blocks, and each block's name picks the lookup that
// must return the block's values at its nodes. Further tests cover what happens between the nodes,
// through the choice of a four-node window and the cubic laid through it, and where the ranges of
// one formula meet. The last group goes outside the tables, where an argument is clamped to the
// nearest bound and a message box reports it as long as theApp.m_bKontrolaMezi is on.
struct Blok {
    std::string nazev;
    std::vector<double> sloupce;  // empty for a 1-D table
    std::vector<double> radky;
    // One inner vector per entry of radky, holding one value per entry of sloupce, or a single
    // value in a 1-D table.
    std::vector<std::vector<double>> hodnoty;
};

// Converts the cells from index od to the end. std::stod throws on a cell that does not start with
// a number, so a damaged row ends the test instead of being read as zero.
std::vector<double> Cisla(const std::vector<std::string>& texty, size_t od)
{
    std::vector<double> cisla;
    for (size_t i = od; i < texty.size(); ++i)
        cisla.push_back(std::stod(texty[i]));
    return cisla;
}

// A row starting with "table" opens a block: its name is in cell 1 and its column values start at
// cell 3, where the word "value" marks a 1-D table. Other rows belong to the block opened last, so
// a table row has to come before its data. A file that cannot be opened gives an empty list, which
// the count of tables at the end of the test then reports.
std::vector<Blok> NactiPrepis()
{
    std::ifstream f(std::string(PODLAHOVKA_TESTY_DIR) + "/en1264_tabulky.csv");
    std::vector<Blok> bloky;
    std::string radek;
    while (std::getline(f, radek)) {
        if (radek.empty() || radek[0] == '#')
            continue;
        std::vector<std::string> bunky;
        std::stringstream s(radek);
        for (std::string b; std::getline(s, b, ',');)
            bunky.push_back(b);
        if (bunky[0] == "table") {
            Blok b;
            b.nazev = bunky[1];
            if (bunky[3] != "value")
                b.sloupce = Cisla(bunky, 3);
            bloky.push_back(b);
            continue;
        }
        bloky.back().radky.push_back(std::stod(bunky[0]));
        bloky.back().hodnoty.push_back(Cisla(bunky, 1));
    }
    return bloky;
}

class Tabulky : public podlahovka_test::Nastaveni {
protected:
    CCSN_EN_1264 norma;
};

TEST_F(Tabulky, EveryNodeGivesTheValueOfTheSecondTranscription)
{
    using Cteni = std::function<double(const CCSN_EN_1264&, double radek, double sloupec)>;
    // The lookup of each table, its rows and columns, and its size.
    const std::map<std::string, std::pair<Cteni, std::pair<size_t, size_t>>> cteni = {
        {"A_T", {[](auto& n, double r, double) { return n.SoucinitelAT(r); }, {4, 1}}},
        {"A_U", {[](auto& n, double t, double r) { return n.SoucinitelAU(r, t); }, {8, 4}}},
        {"A_D", {[](auto& n, double t, double r) { return n.SoucinitelAD(r, t); }, {8, 4}}},
        {"B_G", {[](auto& n, double t, double s) { return n.ParametrBG(s, t); }, {8, 5}}},
        {"N_G", {[](auto& n, double t, double s) { return n.ParametrNG(s, t); }, {10, 5}}},
        {"A_T_B", {[](auto& n, double x, double) { return n.SoucinitelATTypuB(x); }, {8, 1}}},
        {"B_U", {[](auto& n, double t, double) { return n.SoucinitelBU(t); }, {9, 1}}},
        {"A_K", {[](auto& n, double t, double) { return n.SoucinitelAK(t); }, {9, 1}}},
        {"B_G_B", {[](auto& n, double t, double k) { return n.ParametrBGTypuB(t, k); }, {9, 15}}},
        {"N_G_B", {[](auto& n, double t, double k) { return n.ParametrNGTypuB(t, k); }, {9, 15}}},
        // Towards a large K_WL the formula tends to a_WL,∞.
        {"A_WL_NEKONECNO", {[](auto& n, double t, double) { return n.SoucinitelAWL(t, 1000.0, 0.016); }, {9, 1}}},
        {"A_WL_HORNI", {[](auto& n, double t, double k) { return n.SoucinitelAWL(t, k, 0.016); }, {9, 6}}},
    };
    const std::vector<Blok> bloky = NactiPrepis();
    std::map<std::string, int> videno;
    for (const Blok& b : bloky) {
        Cteni cti;
        // Size of the A_WL tables for a fixed K_WL, nine spacings by five pipe diameters. The
        // other tables replace it with their own entry from the map.
        std::pair<size_t, size_t> rozmer{9, 5};
        if (b.nazev.rfind("A_WL_0", 0) == 0 && b.nazev != "A_WL_NEKONECNO") {
            // The K_WL of such a table is part of its name: "A_WL_0.3" without its first five
            // characters gives 0.3.
            const double k = b.nazev == "A_WL_0" ? 0.0 : std::stod(b.nazev.substr(5));
            cti = [k](auto& n, double t, double d) { return n.SoucinitelAWL(t, k, d); };
        } else {
            auto it = cteni.find(b.nazev);
            ASSERT_NE(cteni.end(), it) << b.nazev;
            cti = it->second.first;
            rozmer = it->second.second;
        }
        ++videno[b.nazev];
        // The sizes are asserted before the loops, so a row or column lost from the transcription
        // fails here and is not silently left unchecked.
        ASSERT_EQ(rozmer.first, b.radky.size()) << b.nazev;
        for (size_t i = 0; i < b.radky.size(); ++i) {
            ASSERT_EQ(rozmer.second, b.hodnoty[i].size()) << b.nazev << " row " << b.radky[i];
            for (size_t j = 0; j < b.hodnoty[i].size(); ++j) {
                const double sloupec = b.sloupce.empty() ? 0.0 : b.sloupce[j];
                // The row value always goes first and the lambdas put the arguments in the order
                // of the lookup: for A_U, a row of spacing 0.1 and a column of covering 0.05 call
                // SoucinitelAU(0.05, 0.1). A 1-D table passes 0 as the column, which its lambda
                // ignores.
                EXPECT_NEAR(b.hodnoty[i][j], cti(norma, b.radky[i], sloupec), 1e-9)
                    << b.nazev << " at " << b.radky[i] << " / " << sloupec;
            }
        }
    }
    // Every table of the design is in the transcription, once.
    for (const char* nazev : {"A_T", "A_U", "A_D", "B_G", "N_G", "A_T_B", "B_U", "A_K", "B_G_B", "N_G_B",
                              "A_WL_NEKONECNO", "A_WL_HORNI", "A_WL_0", "A_WL_0.1", "A_WL_0.2", "A_WL_0.3",
                              "A_WL_0.4"})
        EXPECT_EQ(1, videno[nazev]) << nazev;
}

TEST_F(Tabulky, BetweenNodesTheLookupIsTheCubicThroughItsWindow)
{
    // b_u by T from the transcription: 0.06 lies in the first window, 0.44 in the last.
    const double t[] = {0.05, 0.075, 0.1, 0.15, 0.2, 0.225, 0.3, 0.375, 0.45};
    const double bu[] = {1, 1, 1, 0.7, 0.5, 0.43, 0.25, 0.1, 0};
    EXPECT_NEAR(CCSN_EN_1264::InterpolaceLagrange(0.06, t, bu), norma.SoucinitelBU(0.06), 1e-12);
    EXPECT_NEAR(CCSN_EN_1264::InterpolaceLagrange(0.44, t + 5, bu + 5), norma.SoucinitelBU(0.44), 1e-12);
    EXPECT_NEAR(CCSN_EN_1264::InterpolaceLagrange(0.17, t + 2, bu + 2), norma.SoucinitelBU(0.17), 1e-12);
}

struct Okno {
    double hodnota;
    // How many leading nodes of the axis in the test count, so that shorter axes can be tried on
    // the same array.
    int uzlu;
    // Expected index of the window's first node.
    int pocatek;
};
void PrintTo(const Okno& o, std::ostream* os)
{
    *os << o.hodnota << " on " << o.uzlu << " nodes";
}
class OknoTest : public ::testing::TestWithParam<Okno> {};

// A value that is itself an inner node becomes the third node of its window: 0.2 has index 4, so
// its window starts at 2. The start is held between 0 and uzlu - 4. With five nodes 0.16 would
// need a start of 2 but gets 1, because a window from 2 would run past the axis.
TEST_P(OknoTest, KeepsTheValueBetweenTheSecondAndThirdNodeInsideTheAxis)
{
    const double osa[] = {0.05, 0.075, 0.1, 0.15, 0.2, 0.225, 0.3, 0.375, 0.45};
    EXPECT_EQ(GetParam().pocatek, CCSN_EN_1264::PocatekOkna(GetParam().hodnota, osa, GetParam().uzlu));
}

INSTANTIATE_TEST_SUITE_P(Axes, OknoTest,
                         ::testing::Values(Okno{0.06, 9, 0}, Okno{0.44, 9, 5}, Okno{0.05, 9, 0}, Okno{0.45, 9, 5},
                                           Okno{0.2, 9, 2}, Okno{0.16, 9, 2}, Okno{0.375, 9, 5}, Okno{0.3, 9, 4},
                                           Okno{0.12, 4, 0}, Okno{0.09, 5, 0}, Okno{0.16, 5, 1}));

// Four nodes determine a cubic completely, so the interpolation has to reproduce it outside them
// too; 4.5 and -2 test that side.
TEST(InterpolaceLagrange, IsExactOnACubicInsideAndOutsideItsNodes)
{
    auto kubika = [](double x) { return 2 * x * x * x - x * x + 3 * x - 5; };
    const double x[] = {-1.0, 0.5, 2.0, 3.0};
    const double y[] = {kubika(-1.0), kubika(0.5), kubika(2.0), kubika(3.0)};
    for (double v : {-1.0, 0.0, 1.25, 2.5, 3.0, 4.5, -2.0})
        EXPECT_NEAR(kubika(v), CCSN_EN_1264::InterpolaceLagrange(v, x, y), 1e-9) << v;
}

TEST_F(Tabulky, TheTwoRangesOfAWLMeetAndTheFormulaStartsAtOne)
{
    for (double t : {0.05, 0.075, 0.1, 0.15, 0.2, 0.225, 0.3, 0.375, 0.45, 0.13, 0.41}) {
        for (double d : {0.014, 0.016, 0.017, 0.02, 0.022}) {
            // A step of 1e-9 across 0.5 may change the result by 1e-6 at most, which rules out a
            // jump between the two ranges. The spacings 0.13 and 0.41 lie between nodes, so the
            // ranges must also meet where the tables are interpolated.
            EXPECT_NEAR(norma.SoucinitelAWL(t, 0.5, d), norma.SoucinitelAWL(t, 0.5 - 1e-9, d), 1e-6) << t << " " << d;
            EXPECT_NEAR(1.0, norma.SoucinitelAWL(t, 1.0, d), 1e-12) << t;
            EXPECT_NEAR(1.0, norma.SoucinitelAWL(t, 1.0 + 1e-9, d), 1e-6) << t;
        }
    }
    // a_WL,∞ is 1 at the smallest spacing: every K_WL above 1 gives 1 there.
    for (double k : {1.2, 2.0, 7.5})
        EXPECT_NEAR(1.0, norma.SoucinitelAWL(0.05, k, 0.018), 1e-12) << k;
    // Above 1 the value lies between 1 and a_WL,∞ (1.1 at T = 0.375).
    const double a = norma.SoucinitelAWL(0.375, 1.5, 0.018);
    EXPECT_GT(a, 1.0);
    EXPECT_LT(a, 1.1);
}

TEST_F(Tabulky, TheFloorCoveringFactorClampsItsArgumentsSilently)
{
    // The covering's resistance is held to 0 to 0.15 and the conductivity to 0.6 to 2.0, so -0.1
    // with 3.0 equals 0 with 2.0. No message box is expected here, unlike with the table lookups.
    EXPECT_DOUBLE_EQ(norma.SoucinitelAB(0.0, 2.0), norma.SoucinitelAB(-0.1, 3.0));
    EXPECT_DOUBLE_EQ(norma.SoucinitelAB(0.15, 0.6), norma.SoucinitelAB(0.4, 0.2));
    EXPECT_DOUBLE_EQ(1.0, norma.SoucinitelAB(0.0, 1.0));
    EXPECT_DOUBLE_EQ(1.0, norma.SoucinitelABBezKrytiny(1.0));
    // A covering lowers the factor: (1/10.8 + 0.045) / (1/10.8 + 0.045 + 0.1).
    EXPECT_NEAR(0.13759259259259 / 0.23759259259259, norma.SoucinitelAB(0.1, 1.0), 1e-12);
}

// One lookup called twice: mimo with arguments outside the table, omezene with the same arguments
// already moved to the bounds. Both must give the same number, and texty holds the message of each
// argument that was outside.
struct Varovani {
    const char* nazev;
    std::function<double(const CCSN_EN_1264&)> mimo;
    std::function<double(const CCSN_EN_1264&)> omezene;
    std::vector<std::string> texty;
};
void PrintTo(const Varovani& v, std::ostream* os)
{
    *os << v.nazev;
}
// The parameter comes in through WithParamInterface because the settings fixture already brings
// the gtest base class; TestWithParam would add a second one.
class VarovaniTest : public podlahovka_test::Nastaveni, public ::testing::WithParamInterface<Varovani> {};

TEST_P(VarovaniTest, NamesTheLabelTheValueAndTheBoundsAndClamps)
{
    CCSN_EN_1264 norma;
    // Computed before the script exists, so the clamped arguments must raise no message
    // themselves: a value exactly on a bound counts as inside.
    const double omezene = GetParam().omezene(norma);
    double vysledek = 0.0;
    {
        // The script lives only in this block. The expected messages therefore belong to the first
        // call, and the repeated call below runs without them.
        MessageBoxScript boxes;
        for (const std::string& text : GetParam().texty)
            boxes.Expect(text, "KontrolaMezi", MB_OK);
        vysledek = GetParam().mimo(norma);
    }
    EXPECT_DOUBLE_EQ(omezene, vysledek);

    // Switching the check off silences the message but must leave the clamping in place, so the
    // result stays the same.
    theApp.m_bKontrolaMezi = 0;
    EXPECT_DOUBLE_EQ(omezene, GetParam().mimo(norma));  // strict boxes: none may appear
}

// The bounds differ by table: the spacing ends at 0.375 for A_U, A_D, B_G and N_G but at 0.45 for
// the kind B lookups. DiameterFirstOfAWL moves 0.025 to 0.022 and 0.5 to 0.45 and leaves the K_WL
// of 0.3, which is inside, unreported.
INSTANTIATE_TEST_SUITE_P(
    Lookups, VarovaniTest,
    ::testing::Values(
        Varovani{"CoveringOfAU", [](auto& n) { return n.SoucinitelAU(0.2, 0.1); },
                 [](auto& n) { return n.SoucinitelAU(0.15, 0.1); },
                 {" Heat Resistance Top Layer = 0.200 is out define value <0.000;0.150> !"}},
        Varovani{"SpacingOfAU", [](auto& n) { return n.SoucinitelAU(0.05, 0.4); },
                 [](auto& n) { return n.SoucinitelAU(0.05, 0.375); },
                 {" Spacing of PipesA3t = 0.400 is out define value <0.050;0.375> !"}},
        Varovani{"BothOfAD", [](auto& n) { return n.SoucinitelAD(-0.01, 0.02); },
                 [](auto& n) { return n.SoucinitelAD(0.0, 0.05); },
                 {" Heat Resistance Top Layer = -0.010 is out define value <0.000;0.150> !",
                  " Spacing of PipesA4t = 0.020 is out define value <0.050;0.375> !"}},
        Varovani{"LayerOfBG", [](auto& n) { return n.ParametrBG(0.08, 0.1); },
                 [](auto& n) { return n.ParametrBG(0.065, 0.1); },
                 {" Layer Height Over Pipes = 0.080 is out define value <0.025;0.065> !"}},
        Varovani{"BothOfNG", [](auto& n) { return n.ParametrNG(0.02, 0.5); },
                 [](auto& n) { return n.ParametrNG(0.025, 0.375); },
                 {" Layer Height Over Pipes = 0.020 is out define value <0.025;0.065> !",
                  " Spacing of Pipes = 0.500 is out define value <0.050;0.375> !"}},
        Varovani{"LevellingLayer", [](auto& n) { return n.SoucinitelATTypuB(0.2); },
                 [](auto& n) { return n.SoucinitelATTypuB(0.15); },
                 {" Thermal Conductivity of Levelling Layer = 0.200 is out define value <0.020;0.150> !"}},
        Varovani{"DiameterFirstOfAWL", [](auto& n) { return n.SoucinitelAWL(0.5, 0.3, 0.025); },
                 [](auto& n) { return n.SoucinitelAWL(0.45, 0.3, 0.022); },
                 {" Outer Pipe Diameter = 0.025 is out define value <0.014;0.022> !",
                  " Spacing of Pipes = 0.500 is out define value <0.050;0.450> !"}},
        Varovani{"KWLFirstOfBGTypuB", [](auto& n) { return n.ParametrBGTypuB(0.04, 2.0); },
                 [](auto& n) { return n.ParametrBGTypuB(0.05, 1.5); },
                 {" kWL = 2.000 is out define value <0.100;1.500> !",
                  " Spacing of Pipes = 0.040 is out define value <0.050;0.450> !"}}),
    [](const auto& info) { return std::string(info.param.nazev); });

// The value and both bounds follow the locale, so with the Czech one 0.2 is printed as 0,200.
TEST_F(Tabulky, TheWarningPrintsTheUsersDecimalMark)
{
    HYKO_LOCALE(locale, "cs_CZ.UTF-8");
    MessageBoxScript boxes;
    boxes.Expect(" Heat Resistance Top Layer = 0,200 is out define value <0,000;0,150> !", "KontrolaMezi", MB_OK);
    norma.SoucinitelAT(0.2);
}

}  // namespace
