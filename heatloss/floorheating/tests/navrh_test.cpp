// The candidate spacings and the design procedures of one circuit.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "heatloss/core/app.h"
#include "heatloss/floorheating/csn_en_1264.h"
#include "heatloss/floorheating/mistnost.h"
#include "heatloss/floorheating/nastaveni.h"
#include "platform/testing/msgbox_script.h"
#include "podlahovka_test_support.h"

namespace {

using kelvo::testing::MessageBoxScript;
using podlahovka_test::Mistnost;

// Copies the list into a vector so that EXPECT_EQ can compare size and elements in one step. The
// comparison is exact, with no tolerance, so a rounded value counts as a different one.
std::vector<double> Hodnoty(const CSeznamHodnot& seznam)
{
    std::vector<double> h;
    for (int i = 0; i < seznam.GetSize(); ++i)
        h.push_back(seznam[i]);
    return h;
}

class Kandidati : public podlahovka_test::Nastaveni {};

TEST_F(Kandidati, AreTheDistinctValuesOfTheSelectedSetsAscending)
{
    // Each flag in vybrane belongs to the set of the same index in sady, and roztece is the
    // expected result. In the third case 0.15 stands in both selected sets and is expected once.
    // The fourth set is out of order and must come out ascending.
    const struct {
        std::vector<std::vector<double>> sady;
        std::vector<int> vybrane;
        std::vector<double> roztece;
    } pripady[] = {
        {{}, {}, {}},
        {{{0.1, 0.15, 0.2}}, {0}, {}},
        {{{0.1, 0.15, 0.2}, {0.15, 0.25}}, {1, 1}, {0.1, 0.15, 0.2, 0.25}},
        {{{0.3, 0.2, 0.05, 0.1}}, {1}, {0.05, 0.1, 0.2, 0.3}},
        {{{0.1, 0.2}, {0.15, 0.3}}, {0, 1}, {0.15, 0.3}},
    };
    for (const auto& p : pripady) {
        SadyRozteci(p.sady);
        // The index runs over the flags but reaches into the stored sets, so a case must not have
        // more flags than sets.
        for (size_t i = 0; i < p.vybrane.size(); ++i)
            static_cast<CRoztece*>(theApp.NastaveniPodlahovky.m_aSadyRozteci[(int)i])->m_bVybrana = p.vybrane[i];
        // Made only after the flags are set, because the object takes its candidates when it is
        // constructed.
        CCSN_EN_1264 norma;
        EXPECT_EQ(p.roztece, Hodnoty(norma.m_aRozteceTrubek));
    }
}

TEST_F(Kandidati, AreTakenWhenTheObjectIsMadeAndRoundingTwinsStayTwo)
{
    PripravSadyRozteci(theApp.NastaveniPodlahovky);
    static_cast<CRoztece*>(theApp.NastaveniPodlahovky.m_aSadyRozteci[1])->m_bVybrana = 1;
    CCSN_EN_1264 norma;
    // 0.075 + 0.075 + 0.075 is not 0.225, and 0.063 · 4 by addition is not 0.252 exactly either.
    ASSERT_EQ(8, norma.m_aRozteceTrubek.GetSize());
    // The first and the last of the eight entries are the smallest and the largest spacing, as the
    // list is ascending.
    EXPECT_DOUBLE_EQ(0.063, norma.m_aRozteceTrubek[0]);
    EXPECT_DOUBLE_EQ(0.3, norma.m_aRozteceTrubek[7]);
    // Later changes of the settings do not reach an existing object.
    UvolniSadyRozteci(theApp.NastaveniPodlahovky.m_aSadyRozteci);
    // The sets are already released here, so the object must hold values of its own and not
    // pointers into the settings.
    EXPECT_EQ(8, norma.m_aRozteceTrubek.GetSize());
    CCSN_EN_1264 pozdejsi;
    EXPECT_TRUE(pozdejsi.m_aRozteceTrubek.IsEmpty());
}

TEST(CCSN_EN_1264, HelpersOfTheDesign)
{
    // At ΔθH 12 and σ 5 the result is just 12 + 5/2 = 14.5. At ΔθH 8 the ratio σ/ΔθH is 0.625
    // instead of 0.42 and the term σ²/(12·ΔθH) joins in: 8 + 2.5 + 25/96 = 10.7604.
    EXPECT_DOUBLE_EQ(14.5, CCSN_EN_1264::DeltaThetaV(12.0, 5.0));
    EXPECT_NEAR(10.760416666666666, CCSN_EN_1264::DeltaThetaV(8.0, 5.0), 1e-12);
    // A zero ΔθH would be a divisor in the third term. The result is then the spread itself.
    EXPECT_DOUBLE_EQ(5.0, CCSN_EN_1264::DeltaThetaV(0.0, 5.0));
    // An excess of exactly 9 K over the room still belongs to the limit of 100. At 29.001 against
    // 20 it is just above 9 K and the limit jumps to 175, which also holds for 35 − 22 = 13 K.
    EXPECT_DOUBLE_EQ(100.0, CCSN_EN_1264::MezniHustotaToku(20.0, 29.0));
    EXPECT_DOUBLE_EQ(175.0, CCSN_EN_1264::MezniHustotaToku(20.0, 29.001));
    EXPECT_DOUBLE_EQ(175.0, CCSN_EN_1264::MezniHustotaToku(22.0, 35.0));
    // The value is ln(0.016/0.012)/(2·0.35) = 0.28768/0.7 = 0.41097. There is no π in the divisor.
    EXPECT_NEAR(0.4109743892168298, CCSN_EN_1264::OdporVrstvyTrubky(0.35, 0.016, 0.012), 1e-15);
}

class Navrh : public podlahovka_test::Nastaveni {
protected:
    void SetUp() override
    {
        // The override replaces the base method, so the base must be called by hand. The spacings
        // follow it and are in place before a test body makes its CCSN_EN_1264.
        podlahovka_test::Nastaveni::SetUp();
        SadyRozteci({{0.05, 0.1, 0.15, 0.2, 0.25, 0.3}});
    }
    // The lists are filled by the design calls and run in parallel: one index means the same
    // spacing in each of them. Only NavrhOkruhu takes sigmy.
    CSeznamHodnot qG, dThetaHG, roztece, sigmy;
    // A negative start value that shows whether a design call has written its result here or left
    // it alone.
    double deltaThetaV = -7.0;
};

TEST_F(Navrh, TheReferencePipeNeedsNoCorrectionAndOthersDo)
{
    CCSN_EN_1264 norma;
    auto m = Mistnost(1, 10.0, 50.0);
    // A reference into the circuit, so the changes below act on the very pipe that is passed to
    // the correction.
    CTopnaTrubka& p = *m->m_aOkruhy[0]->m_pTrubka;
    // For the reference pipe the coefficient must come back unchanged whatever the second argument
    // is, hence three values far apart.
    for (double y : {0.05, 0.4, 1.7}) {
        EXPECT_NEAR(6.7, norma.OpravaNaTrubku(6.7, y, &p), 1e-12) << y;
        EXPECT_NEAR(6.5, norma.OpravaNaTrubku(6.5, y, &p), 1e-12) << y;
    }
    p.m_dLambdaR = 0.22;  // a poorer conductor than the reference
    EXPECT_LT(norma.OpravaNaTrubku(6.7, 0.5, &p), 6.7);
    p.m_dLambdaR = 0.43;
    EXPECT_GT(norma.OpravaNaTrubku(6.7, 0.5, &p), 6.7);
    // A sheath of poor conductivity 1 mm thick costs more than it gains.
    p.m_dLambdaR = 0.35;
    p.m_dDm = 0.018;
    p.m_dLambdaM = 0.1;
    EXPECT_LT(norma.OpravaNaTrubku(6.7, 0.5, &p), 6.7);
}

TEST_F(Navrh, ASpreadCheckAndASearchOfTheLogarithmicDifference)
{
    CCSN_EN_1264 norma;
    // The value mimo is 1 for a spread outside the allowed range. The lower bound 5.0 itself is
    // allowed, and −1, the value of a spread not yet designed, is refused.
    const struct {
        double sigma;
        int mimo;
    } rozpeti[] = {{-1.0, 1}, {4.9, 1}, {5.0, 0}, {7.0, 0}};
    for (const auto& r : rozpeti)
        EXPECT_EQ(r.mimo, norma.KontrolaRozpeti(r.sigma)) << r.sigma;

    // A negative supply excess has no solution and comes back unchanged, so a caller can tell it
    // by its sign.
    EXPECT_DOUBLE_EQ(-2.0, norma.HledejDeltaThetaH(-2.0, 5.0));
    // For 10.76 the solution is near 8, as 8 + 2.5 + 0.26 = 10.76. The check below writes out all
    // three terms instead of calling DeltaThetaV, which leaves out the last one when σ is small
    // against ΔθH.
    for (double v : {10.76, 14.0, 22.0}) {
        const double d = norma.HledejDeltaThetaH(v, 5.0);
        ASSERT_GT(d, 0.0) << v;
        // The found ΔθH gives back the supply excess of ΔθH + σ/2 + σ²/(12·ΔθH) to the search's step.
        EXPECT_NEAR(v, d + 2.5 + 25.0 / (12.0 * d), 0.1) << v;
    }
}

TEST_F(Navrh, ByTheStandardAFluxNoSpacingCoversLeavesTheTemperaturesAlone)
{
    CCSN_EN_1264 norma;
    auto m = Mistnost(1, 10.0, 400.0);
    CTopnyOkruh& o = *m->m_aOkruhy[0];
    o.m_dDeltaThetaH = -1.0;
    const double r = norma.NavrhRozhodujicihoOkruhu(m.get(), 1, qG, dThetaHG, roztece, deltaThetaV, 1);
    ASSERT_EQ(6, qG.GetSize());
    EXPECT_EQ(6, dThetaHG.GetSize());
    EXPECT_EQ(Hodnoty(norma.m_aRozteceTrubek), Hodnoty(roztece));
    // A negative result means that no spacing was chosen. Its size is the flux of the densest
    // spacing, the most this floor can give.
    EXPECT_DOUBLE_EQ(-qG[0], r);
    EXPECT_DOUBLE_EQ(37.5, o.m_dThetaV);
    EXPECT_DOUBLE_EQ(32.5, o.m_dThetaR);
    EXPECT_DOUBLE_EQ(-1.0, o.m_dDeltaThetaH);
    // Still the start value of the fixture: without a chosen spacing the common supply excess is
    // not written.
    EXPECT_DOUBLE_EQ(-7.0, deltaThetaV);
    // The highest floor temperature is set even though the design failed: 20 + 9 = 29 °C.
    EXPECT_DOUBLE_EQ(29.0, o.m_dTFmax);
    // The denser the pipes, the more the floor gives.
    for (int i = 1; i < qG.GetSize(); ++i)
        EXPECT_LT(qG[i], qG[i - 1]);
}

TEST_F(Navrh, ByTheStandardTheLargestCoveringSpacingSetsTheTemperatures)
{
    CCSN_EN_1264 norma;
    auto m = Mistnost(1, 10.0, 80.0);
    CTopnyOkruh& o = *m->m_aOkruhy[0];
    const double r = norma.NavrhRozhodujicihoOkruhu(m.get(), 1, qG, dThetaHG, roztece, deltaThetaV, 1);
    int i = 0;
    // Exact comparison is enough, because the result is expected to be one of the listed values.
    // If it is not, i ends at the size of the list and the assertion below stops the test before
    // qG is read out of range.
    while (i < roztece.GetSize() && roztece[i] != r)
        ++i;
    ASSERT_LT(i, roztece.GetSize()) << r;
    EXPECT_GE(qG[i], 80.0);
    // The flux falls as the spacing grows, so a covering entry followed by one that does not cover
    // is the largest covering spacing. Requiring i above zero as well tells this rule apart from
    // one that takes the first entry.
    ASSERT_LT(i + 1, qG.GetSize()) << "the test wants a larger spacing that does not cover";
    EXPECT_LT(qG[i + 1], 80.0);
    EXPECT_GT(i, 0) << "the test wants two covering spacings";

    EXPECT_DOUBLE_EQ(5.0, o.m_dSigma);
    EXPECT_NEAR(5.0, o.m_dThetaV - o.m_dThetaR, 1e-12);
    // ΔθH is the logarithmic mean of the supply and return excess over the room temperature of 20
    // °C.
    EXPECT_NEAR(o.m_dDeltaThetaH, 5.0 / std::log((o.m_dThetaV - 20.0) / (o.m_dThetaR - 20.0)), 1e-9);
    EXPECT_NEAR(CCSN_EN_1264::DeltaThetaV(o.m_dDeltaThetaH, 5.0), deltaThetaV, 1e-12);
    // The chosen temperatures are also written to the shared settings, not just to the circuit.
    EXPECT_DOUBLE_EQ(o.m_dThetaV, theApp.NastaveniPodlahovky.m_dTeplotaPrivodu);
    EXPECT_DOUBLE_EQ(o.m_dThetaR, theApp.NastaveniPodlahovky.m_dTeplotaZpatecky);
    EXPECT_DOUBLE_EQ(80.0, o.m_dHustotaToku);

    // Without the choice only the lists are filled.
    auto jina = Mistnost(1, 10.0, 60.0);
    const double thetaR = jina->m_aOkruhy[0]->m_dThetaR;
    // With both flags 0 the result is negative again, although the needed flux is lower than
    // before. A negative result alone therefore does not prove that the floor is too weak.
    EXPECT_DOUBLE_EQ(-qG[0], norma.NavrhRozhodujicihoOkruhu(jina.get(), 0, qG, dThetaHG, roztece, deltaThetaV, 0));
    EXPECT_DOUBLE_EQ(thetaR, jina->m_aOkruhy[0]->m_dThetaR);
    EXPECT_DOUBLE_EQ(-1.0, jina->m_aOkruhy[0]->m_dDeltaThetaH);
}

TEST_F(Navrh, KindsWithoutThisDesignAndNoCandidatesGiveZero)
{
    CCSN_EN_1264 norma;
    for (int druh : {4, 0, 6}) {
        auto m = Mistnost(druh, 10.0, 60.0);
        EXPECT_EQ(0.0, norma.NavrhRozhodujicihoOkruhu(m.get(), 1, qG, dThetaHG, roztece, deltaThetaV, 1)) << druh;
        EXPECT_TRUE(qG.IsEmpty());
        EXPECT_EQ(0.0, norma.NavrhOkruhu(m.get(), 12.0, qG, dThetaHG, roztece, sigmy)) << druh;
        EXPECT_TRUE(sigmy.IsEmpty());
    }
    SadyRozteci({});
    // A new object is needed, as norma keeps the six spacings it was made with.
    CCSN_EN_1264 prazdna;
    auto m = Mistnost(1, 10.0, 60.0);
    EXPECT_EQ(0.0, prazdna.NavrhRozhodujicihoOkruhu(m.get(), 1, qG, dThetaHG, roztece, deltaThetaV, 1));
    // A null room is accepted and gives no flow.
    EXPECT_EQ(0.0, prazdna.HmotnostniPrutok(nullptr));
}

TEST_F(Navrh, KindAReadsItsTablesAtTheirLastSpacingAndScalesTheFluxBeyond)
{
    SadyRozteci({{0.3, 0.375, 0.4}});
    CCSN_EN_1264 norma;
    auto m = Mistnost(1, 10.0, 20.0);
    // Range warnings would fail the test: the tables are never asked beyond 0.375.
    norma.NavrhRozhodujicihoOkruhu(m.get(), 0, qG, dThetaHG, roztece, deltaThetaV, 0);
    ASSERT_EQ(3, qG.GetSize());
    // With the reference pipe the spacing itself changes nothing else.
    EXPECT_NEAR(dThetaHG[1], dThetaHG[2], 1e-12);
    // The flux beyond the tables shrinks by 0.375/0.4 = 0.9375, so 64 W/m2 at 0.375 m would become
    // 60 at 0.4 m.
    EXPECT_NEAR(qG[1] * 0.375 / 0.4, qG[2], 1e-12);
}

TEST_F(Navrh, TheLimitFluxFollowsTheHighestFloorTemperature)
{
    CCSN_EN_1264 norma;
    // With an edge zone the floor may reach 35 °C, which leaves 15 K over a room of 20 °C and 13 K
    // over one of 22 °C. The factor φ is (excess/9)^1.1, so the expected fluxes are about 175.4
    // and 149.9. Without the zone the excess is 9 K and φ is 1.
    const struct {
        double ti, okrajova, qG;
    } pripady[] = {{20.0, 0.0, 100.0},
                   {20.0, 1.0, 100.0 * std::pow(15.0 / 9.0, 1.1)},
                   {22.0, 1.0, 100.0 * std::pow(13.0 / 9.0, 1.1)}};
    for (const auto& p : pripady) {
        // Kind 5 has the limit curve q_G = 100·φ, unbounded in the decisive design.
        auto m = Mistnost(5, 10.0, 40.0, p.okrajova);
        m->m_dTi = p.ti;
        norma.NavrhRozhodujicihoOkruhu(m.get(), 0, qG, dThetaHG, roztece, deltaThetaV, 0);
        ASSERT_FALSE(qG.IsEmpty());
        EXPECT_NEAR(p.qG, qG[0], 1e-9) << p.ti << " " << p.okrajova;
        // A further circuit is bounded by 100 or 175 W/m2.
        norma.NavrhOkruhu(m.get(), 12.0, qG, dThetaHG, roztece, sigmy);
        ASSERT_FALSE(qG.IsEmpty());
        // The bound shows only in the second case, where 175.4 is cut to 175. The third stays at
        // 149.9.
        EXPECT_NEAR(std::min(p.qG, p.okrajova > 0.0 ? 175.0 : 100.0), qG[0], 1e-9);
    }
}

TEST_F(Navrh, InputsThatCannotBeDesignedAreReportedOnce)
{
    CCSN_EN_1264 norma;
    auto m = Mistnost(1, 10.0, 60.0);
    CTopnaTrubka& p = *m->m_aOkruhy[0]->m_pTrubka;
    // Assigning a fresh pipe drops the data of the old one, so nothing but the unknown type number
    // is left to design from.
    p = CTopnaTrubka();
    p.m_strTyp = "10001099";
    {
        MessageBoxScript boxes;
        boxes.Expect({.textContains = "Room 101, circuit 101: the pipe '10001099' is not in the pipe catalogue",
                      .caption = "Hyko - error", .flags = MB_OK | MB_ICONEXCLAMATION});
        EXPECT_EQ(0.0, norma.NavrhRozhodujicihoOkruhu(m.get(), 1, qG, dThetaHG, roztece, deltaThetaV, 1));
        EXPECT_TRUE(qG.IsEmpty());
    }
    auto tepla = Mistnost(1, 10.0, 60.0);
    // With the return at 32.5 °C the excess over the room is −0.5 K, and the logarithmic mean has
    // no value for it.
    tepla->m_dTi = 33.0;
    {
        MessageBoxScript boxes;
        boxes.Expect({.textContains = "the return temperature 32.5 °C is not above the room temperature 33.0 °C",
                      .caption = "Hyko - error"});
        EXPECT_EQ(0.0, norma.NavrhOkruhu(tepla.get(), 12.0, qG, dThetaHG, roztece, sigmy));
    }
    auto bezVrstvy = Mistnost(2, 10.0, 60.0);
    bezVrstvy->m_dLambdaU = 0.0;
    {
        MessageBoxScript boxes;
        boxes.Expect({.textContains = "conductivity of the layer above the pipes", .caption = "Hyko - error"});
        // The input check runs even though the last argument is 0 here.
        EXPECT_EQ(0.0, norma.NavrhRozhodujicihoOkruhu(bezVrstvy.get(), 1, qG, dThetaHG, roztece, deltaThetaV, 0));
    }
}

TEST_F(Navrh, ASpacingWithoutALimitCurveIsNoCandidate)
{
    SadyRozteci({{0.3, 0.375, 0.45}});
    CCSN_EN_1264 norma;
    // Kind B without a heat-conducting device: at 0.45 m b_u is 0, K_WL 0
    // (read at 0.1) and B_G 0.
    auto m = Mistnost(2, 10.0, 10.0);
    MessageBoxScript boxes;
    // Other boxes are allowed in this test and answered with OK. The loop at the end looks only at
    // their text.
    boxes.AnswerOthersWith(IDOK);
    const double r = norma.NavrhRozhodujicihoOkruhu(m.get(), 1, qG, dThetaHG, roztece, deltaThetaV, 1);
    // A dropped candidate is missing from roztece too, so an index into qG belongs to roztece and
    // not to m_aRozteceTrubek, which may be longer.
    EXPECT_EQ((std::vector<double>{0.3, 0.375}), Hodnoty(roztece));
    EXPECT_TRUE(std::isfinite(r));
    EXPECT_TRUE(std::isfinite(deltaThetaV));
    for (const auto& box : boxes.Shown())
        EXPECT_EQ(std::string::npos, box.text.str().find("nan")) << box.text.str();
}

TEST_F(Navrh, ByTheUsersTemperaturesTheSpacingThatLeavesTheLeastUncoveredWins)
{
    theApp.NastaveniPodlahovky.m_nRezimNavrhu = 1;
    CCSN_EN_1264 norma;
    auto m = Mistnost(1, 10.0, 60.0);
    CTopnyOkruh& o = *m->m_aOkruhy[0];
    // In this mode the temperatures are input and must survive the design, unlike in the design by
    // the standard, which sets them.
    o.m_dThetaV = 36.0;
    o.m_dThetaR = 30.0;
    const double r = norma.NavrhRozhodujicihoOkruhu(m.get(), 1, qG, dThetaHG, roztece, deltaThetaV, 1);
    ASSERT_GT(r, 0.0);
    // The excesses are 36 − 20 = 16 and 30 − 20 = 10, so ΔθH is 6/ln 1.6, about 12.77.
    const double dThetaH0 = 6.0 / std::log(16.0 / 10.0);
    EXPECT_NEAR(dThetaH0, o.m_dDeltaThetaH, 1e-12);
    EXPECT_DOUBLE_EQ(6.0, o.m_dSigma);
    EXPECT_DOUBLE_EQ(36.0, o.m_dThetaV);
    EXPECT_DOUBLE_EQ(30.0, o.m_dThetaR);
    EXPECT_DOUBLE_EQ(37.5, theApp.NastaveniPodlahovky.m_dTeplotaPrivodu);
    EXPECT_NEAR(CCSN_EN_1264::DeltaThetaV(dThetaH0, 6.0), deltaThetaV, 1e-12);
    // What stays uncovered is the loss of the circuit less its 10 m2 times the flux.
    EXPECT_NEAR(o.m_dZtrata - 10.0 * o.m_dHustotaToku, o.m_dNepokryto, 1e-9);
    EXPECT_EQ(0.0, norma.NavrhRozhodujicihoOkruhu(m.get(), 0, qG, dThetaHG, roztece, deltaThetaV, 1));
}

TEST_F(Navrh, EqualSupplyAndReturnGiveFiguresNotNumbersThatAreNone)
{
    theApp.NastaveniPodlahovky.m_nRezimNavrhu = 1;
    CCSN_EN_1264 norma;
    auto m = Mistnost(1, 10.0, 60.0);
    CTopnyOkruh& o = *m->m_aOkruhy[0];
    // Both excesses are 12 K, so the plain formula would give 0/ln 1, that is 0/0. The result must
    // be finite nevertheless, and it goes on into NavrhOkruhu below.
    o.m_dThetaV = o.m_dThetaR = 32.0;
    const double r = norma.NavrhRozhodujicihoOkruhu(m.get(), 1, qG, dThetaHG, roztece, deltaThetaV, 1);
    for (double x : {r, deltaThetaV, o.m_dDeltaThetaH, o.m_dSigma, o.m_dHustotaToku, o.m_dNepokryto})
        EXPECT_TRUE(std::isfinite(x)) << x;
    const double t = norma.NavrhOkruhu(m.get(), deltaThetaV, qG, dThetaHG, roztece, sigmy);
    for (double x : {t, o.m_dDeltaThetaH, o.m_dSigma, o.m_dHustotaToku, o.m_dNepokryto, o.m_dThetaV, o.m_dThetaR})
        EXPECT_TRUE(std::isfinite(x)) << x;
}

TEST_F(Navrh, AFurtherCircuitTakesTheLargestSpacingWhoseSpreadIsLargeEnough)
{
    CCSN_EN_1264 norma;
    auto m = Mistnost(1, 10.0, 35.0);
    CTopnyOkruh& o = *m->m_aOkruhy[0];
    const double r = norma.NavrhOkruhu(m.get(), 9.0, qG, dThetaHG, roztece, sigmy);
    ASSERT_GT(r, 0.0);
    ASSERT_EQ(qG.GetSize(), sigmy.GetSize());
    bool odmitnuta = false;
    double nejvetsi = 0.0;
    for (int i = 0; i < qG.GetSize(); ++i) {
        EXPECT_GE(qG[i], 35.0);  // only the covering spacings are listed
        // The spacings ascend, so the last one accepted is the largest. A covering spacing with a
        // spread below 5 K is passed over, even if it is larger.
        if (sigmy[i] >= 5.0)
            nejvetsi = roztece[i];
        else
            odmitnuta = true;
    }
    EXPECT_TRUE(odmitnuta) << "the test wants a covering spacing whose spread is too small";
    EXPECT_DOUBLE_EQ(nejvetsi, r);
    EXPECT_DOUBLE_EQ(r, o.m_dRoztec);
    // The supply stays as it was and only the return moves, by the spread that was found.
    EXPECT_DOUBLE_EQ(37.5, o.m_dThetaV);
    EXPECT_NEAR(37.5 - o.m_dSigma, o.m_dThetaR, 1e-12);
    // The spread meets the common supply excess at the circuit's own ΔθH.
    EXPECT_NEAR(9.0, CCSN_EN_1264::DeltaThetaV(o.m_dDeltaThetaH, o.m_dSigma), 1e-9);
    EXPECT_NEAR(o.m_dZtrata - 10.0 * 35.0, o.m_dNepokryto, 1e-9);
}

TEST_F(Navrh, AFurtherCircuitNoSpreadFitsByTheUsersTemperaturesStaysUncovered)
{
    theApp.NastaveniPodlahovky.m_nRezimNavrhu = 1;
    CCSN_EN_1264 norma;
    auto m = Mistnost(1, 10.0, 35.0);
    CTopnyOkruh& o = *m->m_aOkruhy[0];
    // A supply excess below half the spread leaves no ΔθH.
    EXPECT_EQ(0.0, norma.NavrhOkruhu(m.get(), 2.0, qG, dThetaHG, roztece, sigmy));
    // Here −1 marks temperature differences that were not found, while spacing and flux are 0.
    // With no flux the whole loss remains uncovered.
    EXPECT_DOUBLE_EQ(-1.0, o.m_dDeltaThetaH);
    EXPECT_DOUBLE_EQ(-1.0, o.m_dSigma);
    EXPECT_DOUBLE_EQ(0.0, o.m_dRoztec);
    EXPECT_DOUBLE_EQ(0.0, o.m_dHustotaToku);
    EXPECT_DOUBLE_EQ(o.m_dZtrata, o.m_dNepokryto);
}

TEST_F(Navrh, TheFlowCarriesTheCircuitsOutputAndTheLossDownwards)
{
    CCSN_EN_1264 norma;
    auto m = Mistnost(1, 10.0, 50.0);
    CTopnyOkruh& o = *m->m_aOkruhy[0];
    o.m_dSigma = 5.0;
    // The 10 · 50 = 500 W given upwards need only about 0.024 kg/s of water at a spread of 5 K.
    // The rest of the expected flow carries the loss downwards.
    EXPECT_NEAR(0.03454960957451779, norma.HmotnostniPrutok(m.get()), 1e-12);
    EXPECT_NEAR(0.03454960957451779, o.m_dPrutok, 1e-12);
    // The spread is a divisor of the flow, so zero must be caught. It is set back to 5 before the
    // flux is tested, so that each zero is tried alone.
    o.m_dSigma = 0.0;
    EXPECT_EQ(0.0, norma.HmotnostniPrutok(m.get()));
    o.m_dSigma = 5.0;
    o.m_dHustotaToku = 0.0;
    EXPECT_EQ(0.0, norma.HmotnostniPrutok(m.get()));

    // The flux is still 0 from the step above, yet the error is expected: a zero flux does not
    // hide the wrong resistances.
    m->m_dRLambdaIz = m->m_dRLambdaStrop = m->m_dRLambdaOmitka = m->m_dRAlfaStrop = 0.0;
    MessageBoxScript boxes;
    boxes.Expect({.textContains = "resistances below them must be above zero", .caption = "Hyko - error"});
    EXPECT_EQ(0.0, norma.HmotnostniPrutok(m.get()));
    EXPECT_EQ(0.0, o.m_dPrutok);
}

}  // namespace
