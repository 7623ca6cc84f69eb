// The label's formulas on the record, as the wizard and the label use them.
#include <cmath>

#include <gtest/gtest.h>

#include "hyko_test_support.h"
#include "heatloss/energylabel/stitek.h"

namespace {

// The worked building: V 1000 m3, A 500 m2, ti 20 °C and Ht 200 W/K spread
// over two rows of the grid.
TUdajeStitku VzorovyStitek(const char* vyska, double plochaMistnosti)
{
    // Only columns 0 (area) and 4 (Hu) are filled, as these are what the totals read: 300 + 20 =
    // 320 m2 and 150 + 50 = 200 W/K.
    TUdajeStitku u;
    u.m_dObjem = 1000;
    u.m_dPlocha = 500;
    u.m_dVnitrniTeplota = 20;
    u.m_strVyskaPodlazi = vyska;
    u.m_dPlochaMistnosti = plochaMistnosti;
    u.m_strKonstrukce[0][0] = "300.0";
    u.m_strKonstrukce[0][4] = "150.00";
    u.m_strKonstrukce[8][0] = "20.0";
    u.m_strKonstrukce[8][4] = "50.00";
    return u;
}

TEST(VypocetStitkuTest, TheWorkedBuildingGetsItsGradeWithEitherStoreyHeight)
{
    // Worked through: Evp = (200 + 0.1 * 500) * 94.122 = 23530.5 and Evv = 13.122 * 1000 = 13122.
    // The gains are (6000 + 3000) * 0.9 = 8100, which leaves Er = 28552.5. Divided by 1000 m3 that
    // is 28.5525, and by 300 m2 it is 95.175. The requirement is 26.03 * 0.5 + 20.64 = 33.655 per
    // m3, times 3.125 per m2. An empty storey height takes the same path as "NE".
    struct Pripad {
        const char* vyska;
        double plochaMistnosti;
        double ev, pozadavek, sen;
        char trida;
    } pripady[] = {
        {"ANO", 0, 28.5525, 33.655, 84.838805, 'D'},
        {"NE", 300, 95.175, 105.171875, 90.494726, 'D'},
        {"", 300, 95.175, 105.171875, 90.494726, 'D'},
    };
    for (const Pripad& p : pripady) {
        TUdajeStitku u = VzorovyStitek(p.vyska, p.plochaMistnosti);
        ASSERT_EQ(1, PrepocitejStitek(u, true)) << p.vyska;
        EXPECT_DOUBLE_EQ(0.5, u.m_dPlochaKObjemu);
        EXPECT_NEAR(94.122, u.m_dH1, 1e-9);
        EXPECT_NEAR(13.122, u.m_dH2, 1e-9);
        EXPECT_DOUBLE_EQ(320.0, u.m_dPlochaKonstrukci);
        EXPECT_DOUBLE_EQ(200.0, u.m_dHt);
        EXPECT_NEAR(23530.5, u.m_dEvp, 1e-6);
        EXPECT_NEAR(13122.0, u.m_dEvv, 1e-6);
        EXPECT_DOUBLE_EQ(6000.0, u.m_dEvz);
        EXPECT_DOUBLE_EQ(3000.0, u.m_dEzs);
        EXPECT_DOUBLE_EQ(0.9, u.m_dN);
        EXPECT_NEAR(28552.5, u.m_dEr, 1e-6);
        EXPECT_NEAR(p.ev, u.m_dEv, 1e-9) << p.vyska;
        EXPECT_NEAR(33.655, u.m_dEvn, 1e-9);
        EXPECT_NEAR(105.171875, u.m_dEva, 1e-9);
        EXPECT_NEAR(p.pozadavek, PozadovanaHodnota(u), 1e-9) << p.vyska;
        EXPECT_NEAR(p.sen, u.m_dSEN, 1e-5) << p.vyska;
        EXPECT_EQ(p.trida, TridaStitku(u.m_dSEN));
        EXPECT_STREQ(TEXT_SPLNUJE, VerdiktStitku(u.m_dSEN));
    }
}

TEST(VypocetStitkuTest, ClimaticFactorsVanishAtAndBelowTheirBase)
{
    // At 3.8 the difference itself is zero, while -5 and 0 take the zero branch. At 20 the factors
    // are 16.2 * 5.81 = 94.122 and 16.2 * 0.81 = 13.122.
    const struct {
        double ti, h1, h2;
    } pripady[] = {{-5, 0, 0}, {0, 0, 0}, {3.8, 0, 0}, {20, 94.122, 13.122}, {21.5, 102.837, 14.337}};
    for (const auto& p : pripady) {
        TUdajeStitku u;
        u.m_dVnitrniTeplota = p.ti;
        // Start values no case expects, so a factor that was left unwritten fails the check.
        u.m_dH1 = u.m_dH2 = 99;
        SpoctiSoucinitele(u);
        EXPECT_NEAR(p.h1, u.m_dH1, 1e-9) << p.ti;
        EXPECT_NEAR(p.h2, u.m_dH2, 1e-9) << p.ti;
    }
}

TEST(VypocetStitkuTest, EachClassBoundBelongsToTheLowerClass)
{
    // The bounds are inclusive: 40 is still 'A' and 40.05 is 'B'. The verdict turns at the same
    // point as 'D' turns to 'E', between 100 and 100.01.
    const struct {
        double sen;
        char trida;
        const char* verdikt;
    } pripady[] = {{0, 'A', TEXT_SPLNUJE},     {40, 'A', TEXT_SPLNUJE},      {40.05, 'B', TEXT_SPLNUJE},
                   {60, 'B', TEXT_SPLNUJE},    {80, 'C', TEXT_SPLNUJE},      {84.84, 'D', TEXT_SPLNUJE},
                   {100, 'D', TEXT_SPLNUJE},   {100.01, 'E', TEXT_NESPLNUJE}, {120, 'E', TEXT_NESPLNUJE},
                   {150, 'F', TEXT_NESPLNUJE}, {150.1, 'G', TEXT_NESPLNUJE}, {400, 'G', TEXT_NESPLNUJE}};
    for (const auto& p : pripady) {
        EXPECT_EQ(p.trida, TridaStitku(p.sen)) << p.sen;
        EXPECT_STREQ(p.verdikt, VerdiktStitku(p.sen)) << p.sen;
    }
}

TEST(VypocetStitkuTest, TheUsersOwnSolarGainsStayWhateverTheVolume)
{
    TUdajeStitku u = VzorovyStitek("ANO", 0);
    u.m_nVlastniEzs = 1;
    u.m_dEzs = 5000;
    ASSERT_EQ(1, PrepocitejStitek(u, true));
    EXPECT_DOUBLE_EQ(5000.0, u.m_dEzs);
    // 36652.5 is Evp + Evv of the worked building, 23530.5 + 13122. With 5000 of the user's own
    // gains Er becomes 36652.5 - 9900 = 26752.5.
    EXPECT_NEAR(36652.5 - (6000 + 5000) * 0.9, u.m_dEr, 1e-6);

    // The same record is used again, so the old 5000 is still in it and has to be overwritten with
    // 3 * 1000.
    u.m_nVlastniEzs = 0;
    PrepocitejStitek(u, true);
    EXPECT_DOUBLE_EQ(3000.0, u.m_dEzs) << "without the flag Ezs follows the volume again";
}

TEST(VypocetStitkuTest, GridTextsTakeEitherDecimalSeparatorUnderEitherLocale)
{
    // atof follows the locale's decimal separator, so both spellings are tried under a point
    // locale and a comma locale. An empty or non-numeric factor reads as 0 and makes the whole
    // product 0.
    for (const char* locale : {"C", "cs_CZ.UTF-8"}) {
        HYKO_LOCALE(l, locale);
        EXPECT_DOUBLE_EQ(3.75, SpoctiHu("12,5", "0.3", "1")) << locale;
        EXPECT_DOUBLE_EQ(3.75, SpoctiHu("12.5", "0,3", "1,0")) << locale;
        EXPECT_DOUBLE_EQ(0.0, SpoctiHu("", "0.3", "1")) << locale;
        EXPECT_DOUBLE_EQ(0.0, SpoctiHu("plocha", "0.3", "1")) << locale;
    }
}

TEST(VypocetStitkuTest, TheAreaTotalAndHtAddTheCellsAsDisplayed)
{
    HYKO_LOCALE(l, "cs_CZ.UTF-8");
    // Ht adds column 4 as it stands and does not multiply Ai, Ui and bi again: columns 1 to 3 are
    // empty here, yet 3.75 + 1.13 = 4.88 comes out. The "x" counts as 0.
    TUdajeStitku u;
    u.m_strKonstrukce[1][0] = "12,5";
    u.m_strKonstrukce[1][4] = "3,75";
    u.m_strKonstrukce[2][0] = "7.5";
    u.m_strKonstrukce[2][4] = "1.13";
    u.m_strKonstrukce[9][4] = "x";
    SpoctiSouctyBunek(u);
    EXPECT_DOUBLE_EQ(20.0, u.m_dPlochaKonstrukci);
    EXPECT_DOUBLE_EQ(4.88, u.m_dHt);
}

TEST(VypocetStitkuTest, AZeroDivisorGivesNoGradeAndNoInfinity)
{
    // Without a volume the required value is 0 whichever way the storey flag points. In "no floor
    // area" the requirement is valid, but there is nothing to divide ev by.
    struct Pripad {
        const char* popis;
        double objem, plocha, plochaMistnosti;
        const char* vyska;
    } pripady[] = {
        {"no volume, storey flag", 0, 500, 300, "ANO"},
        {"no volume, per floor area", 0, 500, 300, "NE"},
        {"no floor area", 1000, 500, 0, "NE"},
        {"nothing at all", 0, 0, 0, ""},
    };
    for (const Pripad& p : pripady) {
        TUdajeStitku u = VzorovyStitek(p.vyska, p.plochaMistnosti);
        u.m_dObjem = p.objem;
        u.m_dPlocha = p.plocha;
        // Marker values: SEN and, without a volume, A/V must come back exactly as set here.
        u.m_dSEN = 77.0;
        u.m_dPlochaKObjemu = 0.25;
        EXPECT_EQ(0, PrepocitejStitek(u, true)) << p.popis;
        EXPECT_DOUBLE_EQ(77.0, u.m_dSEN) << p.popis << ": the grade keeps its value";
        for (double d : {u.m_dPlochaKObjemu, u.m_dEv, u.m_dEvn, u.m_dEva, u.m_dEr})
            EXPECT_TRUE(std::isfinite(d)) << p.popis;
        if (p.objem == 0) {
            EXPECT_DOUBLE_EQ(0.25, u.m_dPlochaKObjemu) << p.popis << ": A/V is not computed without V";
        }
    }
}

TEST(VypocetStitkuTest, ANegativeBalanceWithAValidRequirementStillGetsAGrade)
{
    // At 0 °C both climatic factors are 0, so only the gains remain: Er = -8100, ev = -8.1 and SEN
    // is about -24. The requirement of 33.655 does not depend on the temperature, so a grade is
    // still given.
    TUdajeStitku u = VzorovyStitek("ANO", 0);
    u.m_dVnitrniTeplota = 0;  // no heat need at all
    ASSERT_EQ(1, PrepocitejStitek(u, true));
    EXPECT_LT(u.m_dEr, 0);
    EXPECT_LT(u.m_dSEN, 0);
    EXPECT_EQ('A', TridaStitku(u.m_dSEN));
}

}  // namespace
