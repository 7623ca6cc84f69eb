// The diagrams against the designers' tables: density by temperature, the
// gradient lines of the pipes with their clamps, the diameters and the valve
// presettings.
#include <gtest/gtest.h>

#include "heatloss/radiators/pressure/tlak.h"
#include "platform/testing/msgbox_script.h"

using kelvo::testing::MessageBoxScript;

namespace {

// The range is checked before the rounding: 99.1 would round to 99.0 yet gives -1, and so does
// -0.1. Inside the range the whole degree counts, so 79.6 reads the row of 80 and 79.4 the row of
// 79. A mode other than 0 also gives -1.
TEST(HustotaVody, TableValueOfTheRoundedTemperature)
{
    struct {
        double t;
        int mode;
        double ocekavano;
    } pripady[] = {
        {4.0, 0, 1000.0},      {80.0, 0, 971.83},   {79.6, 0, 971.83}, {79.4, 0, 972.45},
        {3.5, 0, 1000.0},      {98.6, 0, 959.09},   {99.0, 0, 959.09}, {0.0, 0, 999.87},
        {62.5, 0, 981.67},     {99.1, 0, -1.0},     {-0.1, 0, -1.0},   {20.0, 1, -1.0},
    };
    for (const auto& p : pripady)
        EXPECT_NEAR(p.ocekavano, DejHustotuVody(p.t, p.mode), 0.005) << p.t << " °C, mode " << p.mode;
    // Single precision: the value is the float of the table, not the decimal.
    EXPECT_DOUBLE_EQ(0.97183f * 1000.0, DejHustotuVody(80.0, 0));
}

// Code 1 runs from (35, 17.5) to (1150, 6800), so its slope is ln(6800/17.5) / ln(1150/35), about
// 1.7074; at 200 kg/h that gives 17.5 * (200/35)^1.7074, about 343.13. Flows below the first
// point, negative ones too, keep its gradient, while anything beyond the last point gives -1.
TEST(MernaZtrata, StraightLogLogLineClampedBelowAndEndingAtItsLastPoint)
{
    struct {
        double m;
        int code;
        double r;
        double tolerance;
    } pripady[] = {
        {35, 1, 17.5, 1e-9},   {1150, 1, 6800, 1e-6}, {10, 1, 17.5, 1e-9},    {0, 1, 17.5, 1e-9},
        {-5, 1, 17.5, 1e-9},   {200, 1, 343.134, 5e-4}, {100, 5, 10.0, 1e-9}, {100, 7, 10.0, 1e-9},
        {1600, 2, 5500, 1e-6}, {12000, 7, 1800, 1e-6}, {22.5, 6, 22.5, 1e-9}, {2800, 4, 3950, 1e-6},
        {57.32300, 1, 40.632, 5e-4},
        {1150.0001, 1, -1.0, 0}, {701, 6, -1.0, 0},
    };
    for (const auto& p : pripady)
        EXPECT_NEAR(p.r, DejMernouZtratu(p.m, p.code), p.tolerance) << p.m << " kg/h, code " << p.code;
}

TEST(MernaZtrata, UnknownPipeCodeSaysSoAndGivesMinusOne)
{
    // 0 and 8 lie just outside the codes 1 to 7. KodTrubky gives 0 for an unknown text, so callers
    // must catch that code before they come here and get this box.
    for (int code : {0, 8}) {
        MessageBoxScript boxes;
        boxes.Expect({.text = "Nonsence!", .flags = MB_OK});
        EXPECT_EQ(-1.0, DejMernouZtratu(100, code));
        boxes.Expect({.text = "Nonsence!", .flags = MB_OK});
        EXPECT_EQ(-1.0, DejVnitrniPrumer(code));
    }
}

TEST(VnitrniPrumer, EveryCodeHasItsDiameter)
{
    // In the order of the codes, not of size, and in metres: code 2, the pipe 18x2.0, leaves 18 -
    // 2 * 2 = 14 mm.
    const double prumery[] = {0.0124, 0.014, 0.0144, 0.018, 0.0232, 0.0092, 0.0388};
    for (int code = 1; code <= 7; ++code)
        EXPECT_EQ(prumery[code - 1], DejVnitrniPrumer(code)) << code;
}

// The text must match exactly: "18x2" is known but "16x2" is not, and one trailing blank is enough
// to give 0.
TEST(KodTrubky, TextsOfEachCode)
{
    struct {
        const char* text;
        int code;
    } pripady[] = {
        {"16x1.8", 1}, {"16x2.0", 1}, {"18x2.0", 2}, {"18x2", 2}, {"20x2.3", 3}, {"20x2.0", 3},
        {"23x2.5", 4}, {"32x4.4", 5}, {"12x1.4", 6}, {"50x5.6", 7}, {"16x2", 0},  {"", 0},
        {"16x2.0 ", 0},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(p.code, KodTrubky(p.text)) << p.text;
}

TEST(Prednastaveni, MostThrottlingPresettingTheOverplusCanTake)
{
    struct {
        int kind;
        double m, p;
        int nastaveni;
        double zbytek;
    } pripady[] = {
        {1, 50, 30000, 1, 5000},      // presetting 1 loses 25000 Pa
        {1, 50, 10000, 2, 3750},      // 1 needs 25000, 2 about 6250
        {10, 10, 6000, 2, 4437.5},    // 1 needs 6250, 2 about 1562.5
        {1, 5, 1e6, 0, 1e6},          // below every range
        {3, 40, 2000, 0, 2000},       // a distributor has no presettings
        {0, 40, 2000, 0, 2000},
        {1, 40, 0, 0, 0},
        {2, 40, 0, 0, 0},
        {10, 40, 0, 0, 0},
        {2, 2, 176, 1, 1},            // the lower end of a line is inside it
        {2, 26, 30001, 1, 1},         // and so is the upper end
        {1, 50, -10, 0, -10},
    };
    for (const auto& c : pripady) {
        // A value that no case expects, so the test fails if the remainder is left unwritten when
        // no presetting is found.
        double z = -12345;
        EXPECT_EQ(c.nastaveni, DejPrednastaveni(c.kind, c.m, c.p, &z)) << c.kind << " " << c.m << " " << c.p;
        EXPECT_NEAR(c.zbytek, z, 0.01) << c.kind << " " << c.m << " " << c.p;
    }
}

TEST(TextVentilu, KindsWithAndWithoutText)
{
    EXPECT_STREQ(" without", TextVentilu(0));
    EXPECT_STREQ("  Mirto ", TextVentilu(1));
    EXPECT_STREQ("HEIMEIER", TextVentilu(2));
    EXPECT_STREQ("distributor", TextVentilu(3));
    EXPECT_STREQ("rising pipe", TextVentilu(4));
    EXPECT_STREQ("Danfoss RTD-N 15", TextVentilu(10));
    EXPECT_STREQ("", TextVentilu(5));
}

}  // namespace
