// The design of one circuit against figures worked by hand from the
// standard's procedure and tables, not from this program: the script
// data/en1264_rucne.py computes them (its printout is pasted below), so a
// changed constant, exponent or table value of the design shows here.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "heatloss/core/app.h"
#include "heatloss/floorheating/csn_en_1264.h"
#include "heatloss/floorheating/mistnost.h"
#include "podlahovka_test_support.h"

namespace {

using podlahovka_test::Mistnost;

// Six significant digits: the figures are the same formulas, only computed apart.
void Blizko(double ocekavano, double skutecne, const char* co)
{
    EXPECT_NEAR(ocekavano, skutecne, std::fabs(ocekavano) * 1e-6) << co;
}

struct Trubka {
    double da, sr, lambda;
};
constexpr Trubka REFERENCNI{0.016, 0.002, 0.35};  // leaves B at 6.7 or 6.5
constexpr Trubka PEX17{0.017, 0.002, 0.22};       // 17×2, no sheath

struct Skladba {
    int druh;
    double rLambdaB, su, lambdaU;
    Trubka trubka = PEX17;
    double sWL = 0.0, lambdaWL = 0.0, lt = 0.8;
};

// A room of one circuit: θi 20 °C, below the pipes 0.55 + 0.25 + 0.01 + 0.17 m²K/W, θu 5 °C.
std::unique_ptr<CMistPodlahVytap> Mistnost(const Skladba& s, double plocha, double q, double okrajova = 0.0)
{
    auto m = podlahovka_test::Mistnost(s.druh, plocha, q, okrajova);
    m->m_dRLambdaB = s.rLambdaB;
    m->m_dSu = s.su;
    m->m_dLambdaU = m->m_dLambdaUProPrutok = s.lambdaU;
    m->m_dSWL = s.sWL;
    m->m_dLambdaWL = s.lambdaWL;
    m->m_dLT = s.lt;
    CTopnaTrubka& p = *m->m_aOkruhy[0]->m_pTrubka;
    p.m_dDa = p.m_dDm = s.trubka.da;
    p.m_dSr = s.trubka.sr;
    p.m_dLambdaR = p.m_dLambdaM = s.trubka.lambda;
    return m;
}

// Per spacing: T, K_H, q_G, ΔθH,G. K_H is q_G/ΔθH,G wherever the limit
// flux does not cut q_G and T ≤ 0.375 m (the limit curve meets the
// characteristic q = K_H·ΔθH there); kind 5 gives it as φ·100/ΔθH,G.
struct Radek {
    double t, kH, qG, dThetaHG;
    bool kHZPomeru;
};

class RucneSpocteno : public podlahovka_test::Nastaveni {
protected:
    CSeznamHodnot qG, dThetaHG, roztece, sigmy;
    double deltaThetaV = 0.0;

    void Seznamy(const std::vector<Radek>& ocekavane)
    {
        ASSERT_EQ(ocekavane.size(), size_t(qG.GetSize()));
        for (size_t i = 0; i < ocekavane.size(); ++i) {
            const Radek& r = ocekavane[i];
            SCOPED_TRACE(testing::Message() << "T = " << r.t);
            EXPECT_DOUBLE_EQ(r.t, roztece[(int)i]);
            Blizko(r.qG, qG[(int)i], "q_G");
            Blizko(r.dThetaHG, dThetaHG[(int)i], "dThetaH,G");
            if (r.kHZPomeru)
                Blizko(r.kH, qG[(int)i] / dThetaHG[(int)i], "K_H");
        }
    }
};

// Kind A, s_u 38 mm, λ_u 1.2, R_λ,B 0.08, pipe 17×2 λ 0.22; every table read
// between its nodes. θF,max 29 °C, φ 1, q_G,max 100.
//   T      K_H          q_G          ΔθH,G
//   0.1    4.08175349   96.16619477  23.56002022
//   0.125  3.835977055  94.76901432  24.70531313
//   0.25   2.854228506  82.69822583  28.97393311
//   0.3    2.549633593  78.13928223  30.64725945
// At 60 W/m² the largest covering spacing is 0.3: ΔθH 23.53279317,
// ΔθV 26.03279317, θV 46.12125558, θR 41.12125558, σ 5; flow of 12 m²
// 0.05033636651 kg/s. A further circuit of 8 m² at 40 W/m² and that ΔθV:
// T 0.3, ΔθH 15.68852878, σ 17.45266606, θR 28.66858952, flow 0.006967841128 kg/s.
TEST_F(RucneSpocteno, KindADecisiveAndFurtherCircuitWithTheirFlows)
{
    SadyRozteci({{0.1, 0.125, 0.25, 0.3}});
    CCSN_EN_1264 norma;
    const Skladba a{1, 0.08, 38.0, 1.2};
    auto m = Mistnost(a, 12.0, 60.0);
    CTopnyOkruh& o = *m->m_aOkruhy[0];
    const double t = norma.NavrhRozhodujicihoOkruhu(m.get(), 1, qG, dThetaHG, roztece, deltaThetaV, 1);
    Seznamy({{0.1, 4.08175349, 96.16619477, 23.56002022, true},
             {0.125, 3.835977055, 94.76901432, 24.70531313, true},
             {0.25, 2.854228506, 82.69822583, 28.97393311, true},
             {0.3, 2.549633593, 78.13928223, 30.64725945, true}});
    EXPECT_DOUBLE_EQ(0.3, t);
    Blizko(23.53279317, o.m_dDeltaThetaH, "dThetaH");
    Blizko(26.03279317, deltaThetaV, "dThetaV");
    Blizko(46.12125558, o.m_dThetaV, "theta_V");
    Blizko(41.12125558, o.m_dThetaR, "theta_R");
    EXPECT_DOUBLE_EQ(5.0, o.m_dSigma);
    Blizko(46.12125558, theApp.NastaveniPodlahovky.m_dTeplotaPrivodu, "settings' supply");
    Blizko(0.05033636651, norma.HmotnostniPrutok(m.get()), "flow");

    auto dalsi = Mistnost(a, 8.0, 40.0);
    CTopnyOkruh& d = *dalsi->m_aOkruhy[0];
    EXPECT_DOUBLE_EQ(0.3, norma.NavrhOkruhu(dalsi.get(), deltaThetaV, qG, dThetaHG, roztece, sigmy));
    Blizko(15.68852878, d.m_dDeltaThetaH, "further dThetaH");
    Blizko(17.45266606, d.m_dSigma, "further sigma");
    Blizko(28.66858952, d.m_dThetaR, "further theta_R");
    Blizko(0.006967841128, norma.HmotnostniPrutok(dalsi.get()), "further flow");
}

// Kind A beyond 0.375 m: the tables at 0.375, m_T −4, the pipe correction at
// the real 0.4 and q_G × 0.375/0.4.
//   T 0.3  q_G 78.13928223  ΔθH,G 30.64725945
//   T 0.4  q_G 64.88774701  ΔθH,G 32.13832053  (K_H 2.15361586)
TEST_F(RucneSpocteno, KindABeyondTheTablesLastSpacing)
{
    SadyRozteci({{0.3, 0.4}});
    CCSN_EN_1264 norma;
    auto m = Mistnost(Skladba{1, 0.08, 38.0, 1.2}, 12.0, 60.0);
    norma.NavrhRozhodujicihoOkruhu(m.get(), 0, qG, dThetaHG, roztece, deltaThetaV, 0);
    Seznamy({{0.3, 2.549633593, 78.13928223, 30.64725945, true}, {0.4, 2.15361586, 64.88774701, 32.13832053, false}});
    Blizko(2.15361586 * 0.375 / 0.4, qG[1] / dThetaHG[1], "K_H times the scaling");
}

// Kind C with a marginal zone (2 of 12 m²): θF,max 35 °C, φ (15/9)^1.1 =
// 1.754016299, q_G,max 175, which cuts the two densest spacings. s_u 55 mm,
// λ_u 1.2, R_λ,B 0.02, the reference pipe.
//   T      K_H          q_G          ΔθH,G
//   0.05   6.073144832  175 (cut)    28.88151603
//   0.075  5.672889635  175 (cut)    30.94178715
//   0.15   4.638953994  171.7548477  37.02447748
//   0.2    4.079693685  168.9189952  41.40482307
// At 90 W/m²: T 0.2, ΔθH 22.06047977, ΔθV 24.56047977, θV 44.65483637,
// θR 39.65483637; flow 0.06870475333 kg/s.
TEST_F(RucneSpocteno, KindCWithAMarginalZoneMeetsTheLimitFlux)
{
    SadyRozteci({{0.05, 0.075, 0.15, 0.2}});
    CCSN_EN_1264 norma;
    auto m = Mistnost(Skladba{3, 0.02, 55.0, 1.2, REFERENCNI}, 10.0, 90.0, 2.0);
    CTopnyOkruh& o = *m->m_aOkruhy[0];
    const double t = norma.NavrhRozhodujicihoOkruhu(m.get(), 1, qG, dThetaHG, roztece, deltaThetaV, 1);
    EXPECT_DOUBLE_EQ(35.0, o.m_dTFmax);
    Seznamy({{0.05, 6.073144832, 175.0, 28.88151603, false},
             {0.075, 5.672889635, 175.0, 30.94178715, false},
             {0.15, 4.638953994, 171.7548477, 37.02447748, true},
             {0.2, 4.079693685, 168.9189952, 41.40482307, true}});
    EXPECT_DOUBLE_EQ(0.2, t);
    Blizko(22.06047977, o.m_dDeltaThetaH, "dThetaH");
    Blizko(24.56047977, deltaThetaV, "dThetaV");
    Blizko(44.65483637, o.m_dThetaV, "theta_V");
    Blizko(39.65483637, o.m_dThetaR, "theta_R");
    Blizko(0.06870475333, norma.HmotnostniPrutok(m.get()), "flow");
}

// Kind B in each range of the heat-conducting device's K_WL, R_λ,B 0.1 (so
// that the covering's term 1 + 0.44·√T counts), s_u 45 mm, λ_u 1.2, pipe 17×2.
// Above 1 (s_WL 1 mm, λ_WL 120, the device as wide as the spacing):
//   T      K_WL   K_H          q_G             ΔθH,G        a_WL
//   0.1    1.392  3.667795841  100 (cut)       27.39711217  1.014174936
//   0.125  1.338  3.541241507  100 (cut)       28.53006049  1.018789277
//   0.2    1.176  3.170682057  96.91428995     30.56575469  1.02098422
//   at 70 W/m²: T 0.2, ΔθH 22.07726879, ΔθV 24.57726879, θV 44.67155375, θR 39.67155375.
// Between 0.5 and 1 (s_WL 0.8 mm, λ_WL 110, L_WL/T 0.8, T 0.45): K_WL 0.704,
//   K_WL0 0, a_WL 0.9002524658, K_H 1.703390506, q_G 52.530616, ΔθH,G 30.83885687.
// On the lower-range node 0.4 (s_WL 0.5 mm, λ_WL 100, T 0.45): a_WL 0.7492356,
//   K_H 1.487881577, q_G 42.55841597, ΔθH,G 28.6033624.
TEST_F(RucneSpocteno, KindBInEachRangeOfTheHeatConductingDevice)
{
    SadyRozteci({{0.1, 0.125, 0.2}});
    {
        CCSN_EN_1264 norma;
        auto m = Mistnost(Skladba{2, 0.1, 45.0, 1.2, PEX17, 1.0, 120.0, 1.0}, 12.0, 70.0);
        CTopnyOkruh& o = *m->m_aOkruhy[0];
        const double t = norma.NavrhRozhodujicihoOkruhu(m.get(), 1, qG, dThetaHG, roztece, deltaThetaV, 1);
        Seznamy({{0.1, 3.667795841, 100.0, 27.39711217, false},
                 {0.125, 3.541241507, 100.0, 28.53006049, false},
                 {0.2, 3.170682057, 96.91428995, 30.56575469, true}});
        EXPECT_DOUBLE_EQ(0.2, t);
        Blizko(22.07726879, o.m_dDeltaThetaH, "dThetaH");
        Blizko(24.57726879, deltaThetaV, "dThetaV");
        Blizko(44.67155375, o.m_dThetaV, "theta_V");
        Blizko(39.67155375, o.m_dThetaR, "theta_R");
    }
    SadyRozteci({{0.45}});
    const struct {
        double sWL, lambdaWL;
        Radek radek;
    } rozsahy[] = {{0.8, 110.0, {0.45, 1.703390506, 52.530616, 30.83885687, true}},
                   {0.5, 100.0, {0.45, 1.487881577, 42.55841597, 28.6033624, true}}};
    for (const auto& r : rozsahy) {
        SCOPED_TRACE(testing::Message() << "s_WL " << r.sWL << " lambda_WL " << r.lambdaWL);
        CCSN_EN_1264 norma;
        auto m = Mistnost(Skladba{2, 0.1, 45.0, 1.2, PEX17, r.sWL, r.lambdaWL}, 12.0, 70.0);
        norma.NavrhRozhodujicihoOkruhu(m.get(), 0, qG, dThetaHG, roztece, deltaThetaV, 0);
        Seznamy({r.radek});
    }
}

// Kind 5: P = 1.06·a_B / (1 + 6.5·1.06·a_B·R_λ,B), q_G = 100·φ, ΔθH,G =
// φ·100/K_H. R_λ,B 0.05, s_u 50 mm, λ_u 1.4, pipe 17×2.
//   T 0.1  K_H 5.276909769  ΔθH,G 18.95048511
//   T 0.2  K_H 5.064983159  ΔθH,G 19.74340227
TEST_F(RucneSpocteno, KindFiveHasAFixedLimitCurve)
{
    SadyRozteci({{0.1, 0.2}});
    CCSN_EN_1264 norma;
    auto m = Mistnost(Skladba{5, 0.05, 50.0, 1.4}, 12.0, 60.0);
    norma.NavrhRozhodujicihoOkruhu(m.get(), 0, qG, dThetaHG, roztece, deltaThetaV, 0);
    Seznamy({{0.1, 5.276909769, 100.0, 18.95048511, false}, {0.2, 5.064983159, 100.0, 19.74340227, false}});
    Blizko(5.276909769, 100.0 / dThetaHG[0], "K_H at 0.1");
    Blizko(5.064983159, 100.0 / dThetaHG[1], "K_H at 0.2");
}

}  // namespace
