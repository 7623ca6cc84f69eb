// The manual changes after a design: the candidate table of a wet circuit,
// the dialogs opened by the right click in the design grid, and what a
// change leaves in the rooms table.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "heatloss/core/helpers.h"
#include "heatloss/floorheating/resource_podlahovka.h"
#include "heatloss/floorheating/rucni_zmeny.h"
#include "navrh_dialog_support.h"
#include "platform/grid/tests/grid_sample.h"
#include "podlahovka_test_support.h"

using kelvo::testing::User;

namespace {

// Builds the value list from braces, so that a test can write its limit fluxes, limit differences
// and spacings in line. The three lists run in parallel: the same index in each of them belongs to
// one candidate.
CSeznamHodnot Seznam(std::initializer_list<double> hodnoty)
{
    CSeznamHodnot s;
    for (double h : hodnoty)
        s.Add(h);
    return s;
}

// A circuit of 10 m² at 50 W/m² with θi 20 °C and 5 °C below, R_o 0.1 and
// R_u 0.5: it needs 900 W from the water.
VstupRozteci Vstup()
{
    // The heat from the water adds the loss downwards to the useful output: 10 · 50 · (1 + 0.1/0.5
    // + (20 − 5)/(50 · 0.5)) = 500 · 1.8 = 900 W. deltaThetaV is left for the calling test to set,
    // since it decides the spread.
    VstupRozteci v;
    v.q = 50.0;
    // Differs from plochaOkruhu on purpose of the checks below: this area gives the pipe length,
    // the circuit's area gives the flow.
    v.plochaRadku = 20.2;
    v.ti = 20.0;
    v.thetaVNastaveni = 37.5;
    // With the room at 20 °C the return must be above 20 + 5 = 25 °C for a candidate to comply.
    v.rozdilZpatecky = 5.0;
    v.rNahoru = 0.1;
    v.rDolu = 0.5;
    v.qOkruhu = 50.0;
    v.plochaOkruhu = 10.0;
    v.thetaU = 5.0;
    v.tiMistnosti = 20.0;
    return v;
}

}  // namespace

// With d = ΔθV − ΔθH the linear form σ = 2d holds up to 2d / ΔθH = 0.5, the limit included. Above
// it σ solves ΔθV = ΔθH + σ/2 + σ²/(12 ΔθH). For ΔθV 12.6, d is 2.6 and the ratio 0.52, so σ is
// about 4.81 instead of the linear 5.2.
TEST(PrepocetRozteci, TheSpreadSwitchesToTheSquareRootFormJustAboveHalfTheDifference)
{
    // q_G 100 and ΔθH,G 20 at q 50: ΔθH = 10.
    struct Pripad {
        double deltaThetaV, sigma;
        bool odmocnina;
    } pripady[] = {
        {12.5, 5.0, false},  // 2d / ΔθH = 0.5 exactly: σ = 2d
        {12.0, 4.0, false},
        {12.6, 0.0, true},
        {18.0, 0.0, true},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.deltaThetaV);
        VstupRozteci v = Vstup();
        v.deltaThetaV = p.deltaThetaV;
        // A single candidate is enough here: ΔθH = 20 · 50 / 100 = 10, and the spacing has no part
        // in the spread.
        const auto k = PrepocetRozteci(v, Seznam({100.0}), Seznam({20.0}), Seznam({0.15}));
        ASSERT_EQ(1u, k.size());
        EXPECT_DOUBLE_EQ(10.0, k[0].dThetaH);
        if (!p.odmocnina) {
            EXPECT_DOUBLE_EQ(p.sigma, k[0].sigma);
        } else {
            // The inverse of the supply rule with its square term: that σ gives back ΔθV.
            const double s = k[0].sigma;
            // The square term takes up part of d, so the root must come out below the linear 2d.
            // This catches code that stays in the linear form.
            EXPECT_LT(s, 2.0 * (p.deltaThetaV - 10.0));
            EXPECT_NEAR(p.deltaThetaV, 10.0 + s / 2.0 + s * s / 120.0, 1e-12);
        }
        // The supply comes from thetaVNastaveni, not from ΔθV, so the return is that temperature
        // less the spread.
        EXPECT_DOUBLE_EQ(37.5 - k[0].sigma, k[0].thetaR);
    }
}

TEST(PrepocetRozteci, RowsBreakingTheReturnOrSpreadRuleAreFlaggedAndFlowAndLengthsFollowTheCircuit)
{
    // ΔθH 15 at every candidate: ΔθV picks σ.
    struct Pripad {
        // The area changes from case to case while the circuit keeps its 10 m², so a flow computed
        // from the row's area would miss the expected text.
        double deltaThetaV, plocha;
        bool vyhovuje;
        const char* sigma;
        const char* delka;
        const char* prutok;
    } pripady[] = {
        {18.0, 20.2, true, "6.0", "135", "128.9"},      // θR 31.5 > 25, σ 6 > 5
        {17.5, 12.045, false, "5.0", "80.5", "154.7"},  // a spread of exactly 5 K is not enough
        {24.0, 12.0, false, "15.4", "80", "50.3"},      // θR 22.1 ≤ 25
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.deltaThetaV);
        VstupRozteci v = Vstup();
        v.deltaThetaV = p.deltaThetaV;
        v.plochaRadku = p.plocha;
        // ΔθH = 30 · 50 / 100 = 15. For ΔθV 24 the ratio is 2 · 9 / 15 = 1.2, so the square root
        // form applies and σ is 15.4 rather than 18.
        const auto k = PrepocetRozteci(v, Seznam({100.0}), Seznam({30.0}), Seznam({0.15}));
        ASSERT_EQ(1u, k.size());
        EXPECT_EQ(p.vyhovuje, k[0].vyhovuje);
        // A row that breaks a rule is still fully computed: konecny tells whether the numbers
        // exist, vyhovuje whether they comply.
        EXPECT_TRUE(k[0].konecny);
        // The order of texty is T, θV, θR, flow, length, σ, ΔθH. Spacing has three decimals and
        // the length drops a zero decimal ("135" but "80.5").
        EXPECT_EQ("0.150", k[0].texty[0].str());
        EXPECT_EQ("37.5", k[0].texty[1].str());
        EXPECT_EQ(p.prutok, k[0].texty[3].str());
        EXPECT_EQ(p.delka, k[0].texty[4].str());
        EXPECT_EQ(p.sigma, k[0].texty[5].str());
        EXPECT_EQ("15.0", k[0].texty[6].str());
    }
}

// The manual change of the further circuit of the worked kind-A design
// (tests/data/en1264_rucne.py): 8 m² at 40 W/m² after the decisive circuit
// left ΔθV 26.03279317 and θV 46.12125558; the limit curves of its four
// spacings, R_o 0.038/1.2 + 0.08 + 1/10.8, R_u 0.98, θu 5 °C, c_w 4190.
//   T      θR         flow [kg/h]  L    σ          ΔθH
//   0.100  22.858607  18.804923    80   23.262649   9.799710  (θR ≤ 25: flagged)
//   0.125  23.262475  19.137167    64   22.858781  10.427591  (flagged)
//   0.250  26.611127  22.421805    32   19.510129  14.014295
//   0.300  28.668590  25.065071    27   17.452666  15.688529
TEST(PrepocetRozteci, TheWorkedDesignsFurtherCircuitByHand)
{
    VstupRozteci v;
    // Row and circuit share one flux and one area here, so length and flow rest on the same 8 m².
    v.q = v.qOkruhu = 40.0;
    v.plochaRadku = v.plochaOkruhu = 8.0;
    v.ti = v.tiMistnosti = 20.0;
    v.deltaThetaV = 26.03279317;
    v.thetaVNastaveni = 46.12125558;
    v.rozdilZpatecky = 5.0;
    v.rNahoru = 0.038 / 1.2 + 0.08 + 1.0 / 10.8;
    v.rDolu = 0.55 + 0.25 + 0.01 + 0.17;
    v.thetaU = 5.0;
    // First candidate: ΔθH = 23.56002022 · 40 / 96.16619477 = 9.79971, which leaves d = 16.23308.
    // The ratio 2d / ΔθH is about 3.3, so σ comes from the square root form as 23.26265 and θR is
    // 46.12126 − 23.26265 = 22.85861.
    const auto k = PrepocetRozteci(v, Seznam({96.16619477, 94.76901432, 82.69822583, 78.13928223}),
                                   Seznam({23.56002022, 24.70531313, 28.97393311, 30.64725945}),
                                   Seznam({0.1, 0.125, 0.25, 0.3}));
    const struct {
        double thetaR, prutok, delka, sigma, dThetaH;
        bool vyhovuje;
        const char* texty[7];
    } ocekavane[] = {
        {22.858607, 18.804923, 80.0, 23.262649, 9.799710, false, {"0.100", "46.1", "22.9", "18.8", "80", "23.3", "9.8"}},
        {23.262475, 19.137167, 64.0, 22.858781, 10.427591, false, {"0.125", "46.1", "23.3", "19.1", "64", "22.9", "10.4"}},
        {26.611127, 22.421805, 32.0, 19.510129, 14.014295, true, {"0.250", "46.1", "26.6", "22.4", "32", "19.5", "14.0"}},
        {28.668590, 25.065071, 27.0, 17.452666, 15.688529, true, {"0.300", "46.1", "28.7", "25.1", "27", "17.5", "15.7"}},
    };
    ASSERT_EQ(4u, k.size());
    // The expected numbers carry six decimals, hence the tolerance of 2e-6. The length is compared
    // exactly because it is a multiple of half a metre: 8 / 0.3 = 26.67 becomes 27.
    for (size_t i = 0; i < k.size(); ++i) {
        const auto& o = ocekavane[i];
        SCOPED_TRACE(o.texty[0]);
        EXPECT_NEAR(o.thetaR, k[i].thetaR, 2e-6);
        EXPECT_NEAR(o.prutok, k[i].prutok, 2e-6);
        EXPECT_DOUBLE_EQ(o.delka, k[i].delka);
        EXPECT_NEAR(o.sigma, k[i].sigma, 2e-6);
        EXPECT_NEAR(o.dThetaH, k[i].dThetaH, 2e-6);
        EXPECT_EQ(o.vyhovuje, k[i].vyhovuje);
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(o.texty[c], k[i].texty[c].str()) << "column " << c + 1;
    }
}

// A candidate that fails must keep its place in the result, because the dialog's rows and the
// candidate's index are matched by position. Dropping it would make a click choose the spacing
// next to it.
TEST(PrepocetRozteci, EveryCandidateGetsARowAndOneThatCannotBeComputedShowsADash)
{
    VstupRozteci v = Vstup();
    v.deltaThetaV = 13.0;
    // The second candidate has a limit flux of 0, which leaves ΔθH = ΔθH,G · q / q_G without a
    // value. Its neighbours must not be affected.
    const auto k = PrepocetRozteci(v, Seznam({120.0, 0.0, 90.0, 80.0, 70.0, 60.0}),
                                   Seznam({20.0, 20.0, 20.0, 20.0, 20.0, 20.0}),
                                   Seznam({0.075, 0.1, 0.15, 0.2, 0.25, 0.3}));
    ASSERT_EQ(6u, k.size());
    EXPECT_EQ("0.075", k[0].texty[0].str());
    EXPECT_TRUE(k[0].konecny);
    EXPECT_FALSE(k[1].konecny) << "a limit flux of 0";
    EXPECT_FALSE(k[1].vyhovuje);
    // The spacing is an input, so it is shown even when nothing can be derived from it.
    EXPECT_EQ("0.100", k[1].texty[0].str());
    EXPECT_EQ("—", k[1].texty[6].str());
    EXPECT_EQ("—", k[1].texty[2].str());
    EXPECT_EQ("0.300", k[5].texty[0].str());

    // Without a resistance downwards the heat demand divides by zero and the flow is lost, but the
    // spread does not depend on it. ΔθH is 10 and d is 3, the ratio 0.6 leads to the square root
    // form, and σ 5.5 is still shown beside the dash.
    v.rDolu = 0.0;
    const auto bezOdporu = PrepocetRozteci(v, Seznam({100.0}), Seznam({20.0}), Seznam({0.15}));
    EXPECT_FALSE(bezOdporu[0].konecny) << "no resistance downwards";
    EXPECT_EQ("—", bezOdporu[0].texty[3].str());
    EXPECT_EQ("5.5", bezOdporu[0].texty[5].str());
}

class RucniZmeny : public NavrhDialogTest {
protected:
    // Room 101 of two circuits whose second, 101-2 (75 W/m²), is the decisive
    // one; room 102 (50 W/m²) of one.
    void DvaOkruhy()
    {
        // Grid rows follow the table: 1 is 101, 2 is 101-2, 3 is 102. The second record has no
        // name and is a further circuit of the room above it, so rows and room indices part from
        // there on. Its 600 W on 8 m² make the 75 W/m², against 500 W on 10 m² in 102.
        Tabulka({
            {{1, "101"}, {2, "Obývák"}, {3, "20"}, {4, "1200"}, {14, "ANO"}, {15, "1"}, {16, "20"}, {18, "12"}},
            {{1, "101-2"}, {4, "600"}, {14, "ANO"}, {18, "8"}},
            {{1, "102"}, {2, "Pokoj"}, {3, "20"}, {4, "500"}, {14, "ANO"}, {15, "1"}, {16, "10"}, {18, "10"}},
        });
    }
};

const kelvo::testing::ExpectedBox HOTOVO{.text = "Calculation done !!", .caption = "Hyko - notice"};
const kelvo::testing::ExpectedBox ULOZIT{.textContains = "Results will be save to drawing list of rooms",
                                         .answer = IDYES};

// The first candidate that can be chosen and differs from the circuit's spacing.
int JinyKandidat(const CRucniZmeny& z, double roztec)
{
    // Looks at no more than the first four candidates and skips those without a finite result. A
    // candidate that is flagged may be returned, as vyhovuje is not asked. The result is a grid
    // row, one more than the index, because row 0 is the heading; −1 means there is no such
    // candidate, so callers assert that it is positive.
    for (int i = 0; i < (int)z.m_aKandidati.size() && i < 4; ++i)
        if (z.m_aKandidati[i].konecny && std::fabs(z.m_aKandidati[i].roztec - roztec) > 1e-9)
            return i + 1;
    return -1;
}

// The script is written from the outside in: the design dialog first, then the boxes and dialogs
// that its clicks bring up, in the order they appear. It runs inside OnNavrhPodlahovky, so the
// variables captured by reference are filled by one dialog and read by the next.
TEST_F(RucniZmeny, AChangeOfTheSampleJobsNonCriticalCircuitReachesTheGridTheCircuitAndTheRoomsTable)
{
    VzorovaTabulka();
    hyko_test::NastavHodnotuSady("PathData", std::string(KELVO_SUITE_ROOT) + "/Data");
    hyko_test::NastavHodnotuSady("PathMain", std::string(KELVO_SUITE_ROOT) + "/Main");
    int zmeneny = -1, kriticky = -1;
    CString cislo, zvolene[7], kritickaRoztec;
    Navrh([&](CNavrhPodlahovky& d, User& u) {
        u.Click(IDC_NP_EN1264);
        ASSERT_EQ(15, d.m_nStav);
        ASSERT_GE(d.m_nRozhodujiciMistnost, 0);
        kriticky = d.m_nRozhodujiciMistnost + 1;  // one circuit per room
        // The sample job gives two circuits in rows 1 and 2, so 3 − row is the other one: 1 gives
        // 2 and 2 gives 1.
        zmeneny = 3 - kriticky;
        cislo = d.m_Mrizka.GetItemText(zmeneny, 0);
        kritickaRoztec = d.m_Mrizka.GetItemText(kriticky, 16);
        // The right click runs the manual dialog to its end before it returns. What follows sees
        // the grid after the change, and zvolene already holds the chosen texts.
        gridtest::RightClick(d.m_Mrizka, zmeneny, 2);

        EXPECT_EQ(zmeneny, d.m_Mrizka.GetFocusCell().row) << "the clicked row is selected";
        // The candidate's T, θV, θR, flow, length, σ and ΔθH into their design-grid columns.
        const int sloupce[7] = {16, 22, 23, 24, 17, 21, 20};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(zvolene[i].str(), d.m_Mrizka.GetItemText(zmeneny, sloupce[i]).str()) << sloupce[i];
        // This background marks a row changed by hand; the next test expects it to be absent after
        // Storno and after the answer No.
        EXPECT_EQ(0x97EDFFu, d.m_Mrizka.GetItemBkColour(zmeneny, 1));
        EXPECT_EQ(0x0008FFu, d.m_Mrizka.GetItemFgColour(zmeneny, 5));
        // Row less one is the room's index only because each room here has a single circuit.
        const CTopnyOkruh& o = *d.Podlahove()[zmeneny - 1]->m_aOkruhy[0];
        // The comparison is exact on purpose: the circuit takes the numbers as shown in the grid,
        // rounded, and not the unrounded candidate.
        EXPECT_DOUBLE_EQ(CisloZTextu(zvolene[0]), o.m_dRoztec);
        EXPECT_DOUBLE_EQ(CisloZTextu(zvolene[4]), o.m_dDelkaTrubky);
        // The grid shows kg/h and the circuit keeps kg/s, so 22.4 kg/h would be stored as 22.4 /
        // 3600 = 0.00622.
        EXPECT_DOUBLE_EQ(CisloZTextu(zvolene[3]) / 3600.0, o.m_dPrutok);
        EXPECT_DOUBLE_EQ(CisloZTextu(zvolene[2]), o.m_dThetaR);
        // Saving is a separate step. Until this click the change lives in the grid and the
        // circuit, and the box ULOZIT belongs to it.
        u.Click(IDC_NP_ULOZENI);
    });
    uzivatel.ExpectBox(HOTOVO);
    uzivatel.ExpectModal<CRucniZmeny>([&](CRucniZmeny& z, User& u) {
        CGridCtrl& g = *z.m_pMrizka;
        EXPECT_EQ(cislo.str(), u.Text(IDC_RZ_CISLO).str());
        EXPECT_EQ(g.GetItemText(kriticky, 0).str(), u.Text(IDC_RZ_KRIT_CISLO).str());
        EXPECT_EQ((g.GetItemText(kriticky, 22) + "/" + g.GetItemText(kriticky, 23)).str(),
                  u.Text(IDC_RZ_KRIT_SPAD).str());
        EXPECT_EQ(g.GetItemText(zmeneny, 16).str(), u.Text(IDC_RZ_ROZTEC).str());
        EXPECT_FALSE(u.IsEnabled(IDC_RZ_ROZTEC));
        ASSERT_FALSE(z.m_aKandidati.empty());
        EXPECT_EQ("Pitch [m]", z.m_Kandidati.GetItemText(0, 1).str());
        for (int i = 0; i < (int)z.m_aKandidati.size() && i < 4; ++i) {
            const KandidatRozteci& k = z.m_aKandidati[i];
            EXPECT_EQ(k.texty[0].str(), z.m_Kandidati.GetItemText(i + 1, 1).str());
            // Column 3 is the return temperature, texty[2] of the candidate. The colour 0x4000FF
            // must be there when the row is flagged and must be missing when it complies, so both
            // directions are tested.
            EXPECT_EQ(k.vyhovuje ? 0x4000FFu != z.m_Kandidati.GetItemBkColour(i + 1, 3)
                                 : 0x4000FFu == z.m_Kandidati.GetItemBkColour(i + 1, 3),
                      true)
                << i;
        }
        const int radek = JinyKandidat(z, CisloZTextu(g.GetItemText(zmeneny, 16)));
        ASSERT_GT(radek, 0);
        gridtest::Click(z.m_Kandidati, radek, 3);
        EXPECT_EQ(1, z.m_bVybrano);
        // The texts are copied while the dialog is open, since the design dialog's part of the
        // script compares them after it has closed. Column 0 of the candidate grid is skipped.
        for (int c = 0; c < 7; ++c)
            zvolene[c] = z.m_Kandidati.GetItemText(radek, c + 1);
        const std::string snimek = podlahovka_test::Snimek("floorheating_manual_changes.png");
        // An empty path from Snimek means that no picture is taken.
        if (!snimek.empty()) {
            EXPECT_TRUE(u.Screenshot(snimek));
        }
        u.Click(IDOK);
    });
    // OK with a choice made asks for confirmation, and the change is written only after Yes.
    uzivatel.ExpectBox("Manually change will be save", "Hyko - Manually change", MB_YESNO, IDYES);
    uzivatel.ExpectBox(ULOZIT);
    Ramec()->OnNavrhPodlahovky();

    // Reads the rooms table back after the dialogs have closed, so the checks cover what was saved
    // and not what the dialogs hold in memory.
    const TabulkaMistnosti t = Precti();
    bool nalezen = false, kritickyNalezen = false;
    for (int z = 0; z < t.PocetZaznamu(); ++z) {
        const CString c = CString(t.Hodnota(z, TM_CISLO)).Trim();
        if (c == cislo) {
            nalezen = true;
            EXPECT_DOUBLE_EQ(CisloZTextu(zvolene[0]), CisloZTextu(t.Hodnota(z, TM_ROZTEC)));
            EXPECT_DOUBLE_EQ(CisloZTextu(zvolene[4]), CisloZTextu(t.Hodnota(z, TM_DELKA_TRUBKY)));
            // Temperatures and spread are allowed half of their last shown decimal. The flow's
            // 1e-4 kg/s corresponds to 0.36 kg/h.
            EXPECT_NEAR(CisloZTextu(zvolene[2]), CisloZTextu(t.Hodnota(z, TM_TEPLOTA_ZPATECKY)), 0.05);
            EXPECT_NEAR(CisloZTextu(zvolene[5]), CisloZTextu(t.Hodnota(z, TM_SPAD)), 0.05);
            EXPECT_NEAR(CisloZTextu(zvolene[3]) / 3600.0, CisloZTextu(t.Hodnota(z, TM_HMOTNOSTNI_TOK)), 1e-4);
        } else if (CString(t.Hodnota(z, TM_NAZEV)).Trim() != "" &&
                   CString(t.Hodnota(z, TM_PODLAHOVKA)).Trim() == "ANO") {
            // The remaining named room with floor heating is the critical one, as the job has two
            // such circuits.
            kritickyNalezen = true;
            EXPECT_DOUBLE_EQ(CisloZTextu(kritickaRoztec), CisloZTextu(t.Hodnota(z, TM_ROZTEC)))
                << "the critical circuit keeps its spacing";
        }
    }
    // Without these two flags the loop would pass even if neither record were found.
    EXPECT_TRUE(nalezen);
    EXPECT_TRUE(kritickyNalezen);
}

// The decisive circuit is the second of the first room: its row is 2, not
// the room's index + 1.
TEST_F(RucniZmeny, TheDecisiveCircuitsRowIsProtectedAndShownAsCritical)
{
    DvaOkruhy();
    double roztec = 0.0, prutok = 0.0;
    Navrh([&](CNavrhPodlahovky& d, User& u) {
        u.Click(IDC_NP_EN1264);
        // Room index 0 and circuit index 1 stand for grid row 2. Taking the room's index + 1 would
        // protect row 1, which may be changed.
        ASSERT_EQ(0, d.m_nRozhodujiciMistnost);
        ASSERT_EQ(1, d.m_nRozhodujiciOkruh);
        gridtest::RightClick(d.m_Mrizka, 2, 2);
        const CTopnyOkruh& o = *d.Podlahove()[0]->m_aOkruhy[0];
        // The values are noted before the second dialog opens, because the reference o shows the
        // circuit as it is at the moment of reading.
        roztec = o.m_dRoztec;
        prutok = o.m_dPrutok;
        gridtest::RightClick(d.m_Mrizka, 1, 2);
        EXPECT_DOUBLE_EQ(roztec, o.m_dRoztec) << "Storno after a choice changes nothing";
        EXPECT_DOUBLE_EQ(prutok, o.m_dPrutok);
        EXPECT_NE(0x97EDFFu, d.m_Mrizka.GetItemBkColour(1, 1));
        // Column 16 is the spacing, read back below to show that the refused choice left both the
        // grid and the circuit alone.
        const CString spad = d.m_Mrizka.GetItemText(3, 16);
        gridtest::RightClick(d.m_Mrizka, 3, 2);
        EXPECT_EQ(spad.str(), d.m_Mrizka.GetItemText(3, 16).str()) << "a choice answered No changes nothing";
        EXPECT_NE(0x97EDFFu, d.m_Mrizka.GetItemBkColour(3, 1));
        EXPECT_DOUBLE_EQ(CisloZTextu(spad), d.Podlahove()[1]->m_aOkruhy[0]->m_dRoztec);
    });
    uzivatel.ExpectBox(HOTOVO);
    uzivatel.ExpectBox({.text = "Parametrs of critical room couln´t be changed"});
    uzivatel.ExpectModal<CRucniZmeny>([](CRucniZmeny& z, User& u) {
        EXPECT_EQ("101-2", u.Text(IDC_RZ_KRIT_CISLO).str());
        EXPECT_EQ("101-2", u.Text(IDC_RZ_CISLO).str());
        // For the decisive circuit the dialog still opens after the notice, but with no
        // candidates. A click into the empty grid must not count as a choice, or OK would ask to
        // save it.
        EXPECT_TRUE(z.m_aKandidati.empty());
        EXPECT_EQ("", z.m_Kandidati.GetItemText(1, 1).str());
        gridtest::Click(z.m_Kandidati, 1, 2);
        EXPECT_EQ(0, z.m_bVybrano);
        u.Click(IDOK);  // nothing chosen: nothing asked
    });
    uzivatel.ExpectModal<CRucniZmeny>([](CRucniZmeny& z, User& u) {
        EXPECT_EQ("101-2", u.Text(IDC_RZ_KRIT_CISLO).str());
        EXPECT_EQ("", u.Text(IDC_RZ_KRIT_NAZEV).str()) << "the circuit row's own name column";
        EXPECT_EQ("101", u.Text(IDC_RZ_CISLO).str());
        ASSERT_FALSE(z.m_aKandidati.empty());
        gridtest::Click(z.m_Kandidati, 1, 2);
        EXPECT_EQ(1, z.m_bVybrano);
        // A click on row 0 after a valid choice must neither clear it nor replace it with the
        // column titles.
        gridtest::Click(z.m_Kandidati, 0, 2);
        EXPECT_EQ(z.m_Kandidati.GetItemText(1, 1).str(), z.m_aVybrane[0].str()) << "the heading holds no choice";
        u.Click(IDCANCEL);
    });
    uzivatel.ExpectModal<CRucniZmeny>([](CRucniZmeny& z, User& u) {
        EXPECT_EQ("102", u.Text(IDC_RZ_CISLO).str());
        const int radek = JinyKandidat(z, CisloZTextu(z.m_pMrizka->GetItemText(3, 16)));
        ASSERT_GT(radek, 0);
        gridtest::Click(z.m_Kandidati, radek, 1);
        u.Click(IDOK);
    });
    // With No the candidate is dropped although OK was clicked. No box about saving the table
    // follows, as the script never clicks IDC_NP_ULOZENI.
    uzivatel.ExpectBox("Manually change will be save", "Hyko - Manually change", MB_YESNO, IDNO);
    Ramec()->OnNavrhPodlahovky();
}

// Two dry rooms; 202 (90 W/m²) is the decisive one.
TEST_F(RucniZmeny, DryTemperaturesAreTakenOnLeavingTheFieldRefusedWhenImpossibleAndRecomputedAfterwards)
{
    // 900 W on 10 m² make the 90 W/m² of 202, against about 67 W/m² in 201. The warmer room is the
    // other one, 201 at 24 °C, which matters for the lowest return allowed.
    Tabulka({
        {{1, "201"}, {2, "Koupelna"}, {3, "24"}, {4, "400"}, {14, "ANO"}, {15, "4"}, {16, "6"}, {18, "6"}},
        {{1, "202"}, {2, "Pokoj"}, {3, "20"}, {4, "900"}, {14, "ANO"}, {15, "4"}, {16, "10"}, {18, "10"}},
    });
    double privod = 0.0, zpatecka = 0.0;
    Navrh([&](CNavrhPodlahovky& d, User& u) {
        u.Click(IDC_NP_SUCHY);
        ASSERT_EQ(15, d.m_nStav);
        EXPECT_EQ(1, d.m_nRozhodujiciMistnost);
        // Row 1 is clicked, yet the temperatures belong to the whole dry system, so the loop below
        // expects the new supply in the circuits of both rooms.
        gridtest::RightClick(d.m_Mrizka, 1, 2);
        for (const auto& m : d.Podlahove())
            EXPECT_DOUBLE_EQ(55.0, m->m_aOkruhy[0]->m_dThetaV) << m->m_strCislo.str();
        EXPECT_EQ("55.0", d.m_Mrizka.GetItemText(1, 22).str());
        EXPECT_EQ(15, d.m_nStav);
    });
    uzivatel.ExpectBox({.text = "Upravuji suchý systém"});
    uzivatel.ExpectModal<CRucniZmenySuchy>([&](CRucniZmenySuchy&, User& u) {
        // A reference to the live settings: each check sees at once whether leaving a field has
        // stored its value.
        const TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
        privod = n.m_dTeplotaPrivodu;
        zpatecka = n.m_dTeplotaZpatecky;
        EXPECT_EQ("202", u.Text(IDC_RZ_KRIT_CISLO).str());
        EXPECT_EQ("Pokoj", u.Text(IDC_RZ_KRIT_NAZEV).str());
        CString t;
        t.Format("%1.1f", privod);
        EXPECT_EQ(t.str(), u.Text(IDC_RZS_PRIVOD).str());
        u.Type(IDC_RZS_PRIVOD, "abc");
        // Moving the focus away is what takes a typed value; Type alone stores nothing that is
        // checked here. Text that is no number is reported and the field shows the old value
        // again.
        u.Focus(IDC_RZS_ZPATECKA);
        EXPECT_EQ(t.str(), u.Text(IDC_RZS_PRIVOD).str()) << "the value in force again";
        EXPECT_DOUBLE_EQ(privod, n.m_dTeplotaPrivodu);
        // The return must lie below the supply and above the warmest room. 60 breaks the first
        // rule. 20 breaks the second because of room 201 at 24 °C, although the decisive room 202
        // has only 20 °C.
        for (const char* spatne : {"60", "20"}) {
            u.Type(IDC_RZS_ZPATECKA, spatne);
            u.Focus(IDC_RZS_PRIVOD);
            EXPECT_DOUBLE_EQ(zpatecka, n.m_dTeplotaZpatecky) << spatne;
        }
        // A decimal comma is accepted as well as a point.
        u.Type(IDC_RZS_ZPATECKA, "33,5");
        u.Focus(IDC_RZS_PRIVOD);
        EXPECT_DOUBLE_EQ(33.5, n.m_dTeplotaZpatecky);
        t.Format("%1.1f", privod - 33.5);
        EXPECT_EQ(t.str(), u.Text(IDC_RZS_ROZDIL).str());
        // The same rule seen from the other field: a supply of 30 would lie below the return of
        // 33.5 just taken, so the settings keep the old supply.
        u.Type(IDC_RZS_PRIVOD, "30");
        u.Focus(IDC_RZS_ZPATECKA);
        EXPECT_DOUBLE_EQ(privod, n.m_dTeplotaPrivodu);
        u.Type(IDC_RZS_PRIVOD, "55");
        u.Focus(IDC_RZS_ZPATECKA);
        EXPECT_DOUBLE_EQ(55.0, n.m_dTeplotaPrivodu);
        // The difference is renewed from the values in force: 55 − 33.5 = 21.5.
        EXPECT_EQ("21.5", u.Text(IDC_RZS_ROZDIL).str());
        EXPECT_EQ("55.0", u.Text(IDC_RZS_PRIVOD).str()) << "shown again as the value taken";
        const std::string snimek = podlahovka_test::Snimek("floorheating_manual_changes_dry.png");
        if (!snimek.empty()) {
            EXPECT_TRUE(u.Screenshot(snimek));
        }
        u.Click(IDCANCEL);
    });
    // One error for each refused entry, in the order typed: abc, 60, 20, 30.
    uzivatel.ExpectBox({.textContains = "'abc' is not a temperature", .caption = "Hyko - error"});
    uzivatel.ExpectBox({.textContains = "60.0 °C must be below the supply temperature", .caption = "Hyko - error"});
    uzivatel.ExpectBox({.textContains = "above the indoor temperature 24.0 °C of room 201", .caption = "Hyko - error"});
    uzivatel.ExpectBox({.textContains = "below the supply temperature 30.0 °C", .caption = "Hyko - error"});
    // The recompute after the dialog checks the flows again.
    uzivatel.ExpectBox({.textContains = "Průtok v místnosti<Koupelna - 201>"});
    Ramec()->OnNavrhPodlahovky();
    EXPECT_DOUBLE_EQ(55.0, theApp.NastaveniPodlahovky.m_dTeplotaPrivodu) << "Storno keeps what was taken";
}

// Under a decimal-comma locale the grid shows "0,150" and "37,5": the
// circuit must still take the whole numbers back.
TEST_F(RucniZmeny, UnderADecimalCommaTheChosenCandidateIsTakenWhole)
{
    // The locale is set before the table and the dialogs, so the texts are both written and read
    // with the comma. A reader that stopped at it would turn "0,150" into 0 and "37,5" into 37.
    HYKO_LOCALE(locale, "cs_CZ.UTF-8");
    DvaOkruhy();
    KandidatRozteci zvoleny;
    Navrh([&](CNavrhPodlahovky& d, User& u) {
        u.Click(IDC_NP_EN1264);
        gridtest::RightClick(d.m_Mrizka, 3, 2);
        const CTopnyOkruh& o = *d.Podlahove()[1]->m_aOkruhy[0];
        EXPECT_NE(-1, d.m_Mrizka.GetItemText(3, 22).Find(',')) << d.m_Mrizka.GetItemText(3, 22).str();
        // Each tolerance is half of the last decimal shown: 0.0005 for a spacing in three
        // decimals, 0.05 for temperatures, 0.05 kg/h for the flow. The length is exact, since one
        // decimal is enough for half metres.
        EXPECT_NEAR(zvoleny.roztec, o.m_dRoztec, 5e-4);
        EXPECT_NEAR(zvoleny.thetaV, o.m_dThetaV, 0.05);
        EXPECT_NEAR(zvoleny.thetaR, o.m_dThetaR, 0.05);
        EXPECT_NEAR(zvoleny.sigma, o.m_dSigma, 0.05);
        EXPECT_NEAR(zvoleny.prutok / 3600.0, o.m_dPrutok, 0.05 / 3600.0);
        EXPECT_DOUBLE_EQ(zvoleny.delka, o.m_dDelkaTrubky);
    });
    uzivatel.ExpectBox(HOTOVO);
    uzivatel.ExpectModal<CRucniZmeny>([&](CRucniZmeny& z, User& u) {
        EXPECT_EQ("102", u.Text(IDC_RZ_CISLO).str());
        const int radek = JinyKandidat(z, CisloZTextu(z.m_pMrizka->GetItemText(3, 16)));
        ASSERT_GT(radek, 0);
        // Copied, because the candidates belong to the dialog and the comparison comes after it
        // has closed. The grid row is one more than the index.
        zvoleny = z.m_aKandidati[radek - 1];
        gridtest::Click(z.m_Kandidati, radek, 1);
        u.Click(IDOK);
    });
    uzivatel.ExpectBox("Manually change will be save", "Hyko - Manually change", MB_YESNO, IDYES);
    Ramec()->OnNavrhPodlahovky();
}
