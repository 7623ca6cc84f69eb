// The circuit's own formulas and the pipe loaded from its catalogue.
#include <cmath>

#include <gtest/gtest.h>

#include "heatloss/core/app.h"
#include "heatloss/floorheating/topny_okruh.h"
#include "hyko_test_support.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/msgbox_script.h"
#include "podlahovka_test_support.h"

namespace {

using kelvo::testing::MessageBoxScript;
using podlahovka_test::RadekKatalogu;

// One case: indoor temperature, perimeter area in m² and the highest floor temperature expected
// from them.
struct Podlaha {
    double ti, okrajova, tFmax;
};
class TFmaxTest : public ::testing::TestWithParam<Podlaha> {};

// The perimeter area decides the step: 9 K without one, 15 K as soon as it is above zero. The cap
// comes last, so 24 + 15 = 39 and 28 + 9 = 37 both give 35, while 18 + 15 = 33 stays. A negative
// zero counts as no perimeter area.
TEST_P(TFmaxTest, IsNineOrFifteenKelvinAboveTheRoomAndAtMost35)
{
    CTopnyOkruh okruh;
    okruh.m_dPlochaOkrajova = GetParam().okrajova;
    okruh.SpoctiTFmax(GetParam().ti);
    EXPECT_DOUBLE_EQ(GetParam().tFmax, okruh.m_dTFmax);
}

INSTANTIATE_TEST_SUITE_P(Rooms, TFmaxTest,
                         ::testing::Values(Podlaha{20.0, 0.0, 29.0}, Podlaha{20.0, 1.5, 35.0}, Podlaha{24.0, 0.4, 35.0},
                                           Podlaha{18.0, 0.4, 33.0}, Podlaha{28.0, 0.0, 35.0},
                                           Podlaha{20.0, -0.0, 29.0}));

// The values follow θF,m = θi + (q / 8.92)^(1/1.1): at 50 W/m² the floor is 4.79 K above the room.
// A negative flux cannot be raised to that power, so zero and below give the room temperature
// itself.
TEST(CTopnyOkruh, TheMeanFloorTemperatureFollowsTheFlux)
{
    CTopnyOkruh okruh;
    const struct {
        double q, tFm;
    } pripady[] = {{50.0, 24.7924}, {0.0, 20.0}, {-12.0, 20.0}, {100.0, 28.9994}};
    for (const auto& p : pripady) {
        okruh.m_dHustotaToku = p.q;
        okruh.SpoctiTFm(20.0);
        EXPECT_NEAR(p.tFm, okruh.m_dTFm, 1e-4) << p.q;
    }
}

TEST(CTopnyOkruh, ThePipeLengthIsRoundedUpToTheNextHalfMetre)
{
    const struct {
        double plocha, roztec, delka;
    } pripady[] = {{10.0, 0.15, 67.0}, {7.0, 0.3, 23.5}, {10.0, 0.2, 50.0}, {1.05, 0.075, 14.0},
                   {5.4, 0.075, 72.5}, {10.0, 0.0, 0.0}, {10.0, -0.1, 0.0}, {0.0, 0.1, 0.0}};
    for (const auto& p : pripady) {
        CTopnyOkruh okruh;
        okruh.m_dPlocha = p.plocha;
        okruh.m_dRoztec = p.roztec;
        // A length left over from before must be overwritten, also when the spacing is zero or
        // negative: those cases expect 0, not 99 and not a division by zero. An ordinary case is
        // 10 / 0.15 = 66.67, rounded up to 67.
        okruh.m_dDelkaTrubky = 99.0;
        okruh.SpoctiDelku();
        EXPECT_DOUBLE_EQ(p.delka, okruh.m_dDelkaTrubky) << p.plocha << " m2 at " << p.roztec;
    }
}

class Teploty : public podlahovka_test::Nastaveni {};

// Solving the logarithmic difference for the return gives θR = θi + σ / (e^(σ/ΔθH) − 1) = 20 + 5 /
// 0.6487 = 27.7075, and the supply is σ higher.
TEST_F(Teploty, TheMediumTemperaturesComeFromTheSpreadAndTheLogarithmicDifference)
{
    CTopnyOkruh okruh;
    okruh.m_dSigma = 5.0;
    okruh.m_dDeltaThetaH = 10.0;
    okruh.SpoctiTeploty(20.0, 0);
    EXPECT_NEAR(27.7075, okruh.m_dThetaR, 1e-4);
    EXPECT_NEAR(32.7075, okruh.m_dThetaV, 1e-4);
    // The relation it solves: ΔθH = σ / ln((θV − θi) / (θR − θi)).
    EXPECT_NEAR(10.0, 5.0 / std::log((okruh.m_dThetaV - 20.0) / (okruh.m_dThetaR - 20.0)), 1e-12);
    // With 0 as the second argument the result stays in the circuit and the shared settings keep
    // their values; with 1 it is written to them too.
    EXPECT_DOUBLE_EQ(37.5, theApp.NastaveniPodlahovky.m_dTeplotaPrivodu);
    EXPECT_DOUBLE_EQ(32.5, theApp.NastaveniPodlahovky.m_dTeplotaZpatecky);

    okruh.SpoctiTeploty(20.0, 1);
    EXPECT_DOUBLE_EQ(okruh.m_dThetaV, theApp.NastaveniPodlahovky.m_dTeplotaPrivodu);
    EXPECT_DOUBLE_EQ(okruh.m_dThetaR, theApp.NastaveniPodlahovky.m_dTeplotaZpatecky);
}

// A difference that is not positive has no solution, so the earlier temperatures stay, and the
// settings too even though 1 asks for them to be written. With σ = 0 the formula would be 0/0; its
// limit is θi + ΔθH = 28 for both supply and return.
TEST_F(Teploty, WithoutALogarithmicDifferenceNothingChangesAndNoSpreadMeansOneTemperature)
{
    CTopnyOkruh okruh;
    okruh.m_dThetaV = 40.0;
    okruh.m_dThetaR = 35.0;
    okruh.m_dSigma = 5.0;
    okruh.m_dDeltaThetaH = -1.0;
    okruh.SpoctiTeploty(20.0, 1);
    EXPECT_DOUBLE_EQ(40.0, okruh.m_dThetaV);
    EXPECT_DOUBLE_EQ(35.0, okruh.m_dThetaR);
    EXPECT_DOUBLE_EQ(37.5, theApp.NastaveniPodlahovky.m_dTeplotaPrivodu);

    okruh.m_dSigma = 0.0;
    okruh.m_dDeltaThetaH = 8.0;
    okruh.SpoctiTeploty(20.0, 0);
    EXPECT_DOUBLE_EQ(28.0, okruh.m_dThetaR);
    EXPECT_DOUBLE_EQ(28.0, okruh.m_dThetaV);
}

TEST_F(Teploty, TheSpreadHangsFromTheSettingsSupplyAndTheLimitOutputFromTheFloorTemperature)
{
    CTopnyOkruh okruh;
    theApp.NastaveniPodlahovky.m_dTeplotaPrivodu = 40.0;
    // Here the supply is fixed by the settings and the return follows: 40 − 6 = 34.
    okruh.NastavSigma(6.0);
    EXPECT_DOUBLE_EQ(6.0, okruh.m_dSigma);
    EXPECT_DOUBLE_EQ(40.0, okruh.m_dThetaV);
    EXPECT_DOUBLE_EQ(34.0, okruh.m_dThetaR);

    okruh.m_dPlocha = 12.0;
    okruh.SpoctiTFmax(20.0);
    // The limit output reads m_dTFmax, so SpoctiTFmax has to run first, and again after the
    // perimeter area changes. At 29 °C the limit is 100 W/m² · 12 = 1200 W. At 35 °C it is 175 ·
    // 12 = 2100 W, taken over the whole area and not just the 2 m².
    okruh.SpoctiMezniVykon(20.0);
    EXPECT_DOUBLE_EQ(1200.0, okruh.m_dMezniVykon);
    okruh.m_dPlochaOkrajova = 2.0;
    okruh.SpoctiTFmax(20.0);
    okruh.SpoctiMezniVykon(20.0);
    EXPECT_DOUBLE_EQ(2100.0, okruh.m_dMezniVykon);
}

class Trubka : public podlahovka_test::Nastaveni {
protected:
    void SetUp() override
    {
        // The base class prepares the settings first; after that PathData is pointed at an empty
        // temporary directory, so a test finds just the catalogues it creates.
        podlahovka_test::Nastaveni::SetUp();
        m_data = kelvo::testing::MakeTempDir("data");
        hyko_test::NastavHodnotuSady("PathData", m_data);
    }
    std::vector<RadekKatalogu> Katalog() const
    {
        // The records cover the special cases: a first one without a number, number 5 twice, and
        // number 8 without a diameter. In number 7 both the diameters and the conductivities
        // differ, so swapped fields would show.
        return {
            {"", "", "", "PE-Xb", "", "", "", "", ""},
            {"3", "1", "16x2", "PE-Xb EVOH", "0.016", "0.016", "0.35", "0.35", "0.002"},
            {"5", "1", "17x2", "PE-Xb EVOH", "0.017", "0.017", "0.35", "0.35", "0.002"},
            {"5", "1", "18x2", "a second pipe 5 is never read", "0.018", "0.018", "0.35", "0.35", "0.002"},
            {"7", "1", "20x2", "sheathed", "0.020", "0.0212", "0.41", "0.25", "0.002"},
            {"8", "0", "0x0", "no diameter", "0", "0", "0.35", "0.35", "0.002"},
        };
    }
    std::string m_data;
};

// The code joins the catalogue and the pipe: 10001005 is number 5 in Iqd_10001.dbf. The first
// record with that number wins, so 17x2 is read and not 18x2.
TEST_F(Trubka, LoadsTheFirstRecordOfItsNumberFromItsCatalogue)
{
    // The catalogue is written with decimal points; they must be read whole under a comma locale
    // too.
    HYKO_LOCALE(locale, "cs_CZ.UTF-8");
    podlahovka_test::VytvorKatalog(m_data + "/Iqd_10001.dbf", Katalog());
    const struct {
        const char* typ;
        double da, dm, lambdaR, lambdaM, sr;
    } pripady[] = {
        {"10001005", 0.017, 0.017, 0.35, 0.35, 0.002},
        {"10001003", 0.016, 0.016, 0.35, 0.35, 0.002},
        {"10001007", 0.020, 0.0212, 0.41, 0.25, 0.002},
    };
    for (const auto& p : pripady) {
        CTopnaTrubka trubka;
        EXPECT_EQ(1, trubka.Nacti(p.typ)) << p.typ;
        EXPECT_TRUE(trubka.JeNactena()) << p.typ;
        EXPECT_EQ(atoi(p.typ), trubka.m_nKod);
        EXPECT_DOUBLE_EQ(p.da, trubka.m_dDa) << p.typ;
        EXPECT_DOUBLE_EQ(p.dm, trubka.m_dDm) << p.typ;
        EXPECT_DOUBLE_EQ(p.lambdaR, trubka.m_dLambdaR) << p.typ;
        EXPECT_DOUBLE_EQ(p.lambdaM, trubka.m_dLambdaM) << p.typ;
        EXPECT_DOUBLE_EQ(p.sr, trubka.m_dSr) << p.typ;
    }
}

// Metres become millimetres as diameter*wall: 0.016 and 0.002 give "16*2", while 0.0023 keeps its
// decimal as "2.3".
TEST_F(Trubka, TheDimensionTextDropsWholeMillimetresDecimals)
{
    CTopnaTrubka trubka;
    const struct {
        double da, sr;
        const char* text;
    } pripady[] = {{0.016, 0.002, "16*2"}, {0.020, 0.0023, "20*2.3"}, {0.0162, 0.0018, "16.2*1.8"}};
    for (const auto& p : pripady) {
        trubka.m_dDa = p.da;
        trubka.m_dSr = p.sr;
        EXPECT_EQ(p.text, trubka.TextRozmeru().str());
    }
}

TEST_F(Trubka, ACodeOutsideTheAllowedCataloguesOpensNothingAndIsNotLoaded)
{
    // Both files exist, so 10002005 is refused because of its catalogue number and not for want of
    // a file. The other codes have a wrong length, a letter, a space or a path in them, and
    // 10001009 is well formed but has no record.
    podlahovka_test::VytvorKatalog(m_data + "/Iqd_10001.dbf", Katalog());
    podlahovka_test::VytvorKatalog(m_data + "/Iqd_10002.dbf", Katalog());
    for (const char* typ : {"10002005", "1000100", "100010050", "1000a005", " 10001005", "", "../10001005",
                            "10001009"}) {
        CTopnaTrubka trubka;
        // A diameter left from earlier must not make the pipe count as loaded.
        trubka.m_dDa = 0.014;
        // The result 1 does not mean that a pipe was found. Callers have to ask JeNactena, which
        // is false here, while both conductivities fall back to 0.15 and the code is kept as
        // given.
        EXPECT_EQ(1, trubka.Nacti(typ)) << typ;
        EXPECT_FALSE(trubka.JeNactena()) << typ;
        EXPECT_DOUBLE_EQ(0.15, trubka.m_dLambdaR) << typ;
        EXPECT_DOUBLE_EQ(0.15, trubka.m_dLambdaM) << typ;
        EXPECT_EQ(typ, trubka.m_strTyp.str());
    }
    // Found, but without a diameter the design cannot use it.
    CTopnaTrubka bezPrumeru;
    EXPECT_EQ(1, bezPrumeru.Nacti("10001008"));
    EXPECT_FALSE(bezPrumeru.JeNactena());

    // A fresh pipe holds no diameter or conductivity until it is loaded.
    CTopnaTrubka nova;
    EXPECT_EQ(0.0, nova.m_dDa);
    EXPECT_EQ(0.0, nova.m_dDm);
    EXPECT_EQ(0.0, nova.m_dSr);
    EXPECT_EQ(0.0, nova.m_dLambdaR);
    EXPECT_FALSE(nova.JeNactena());
}

TEST_F(Trubka, ACatalogueCutShortIsReadUpToItsLastWholeRecord)
{
    podlahovka_test::VytvorKatalog(m_data + "/Iqd_10011.dbf", Katalog(), 40);
    // Half a record more at the end.
    std::string bajty = hyko_test::Obsah(m_data + "/Iqd_10011.dbf");
    // The tail consists of sevens, so code that read past the last whole record could mistake it
    // for a pipe number. Number 77 must therefore stay unfound, and the broken end is not an
    // error: Nacti still returns 1.
    kelvo::testing::WriteFixtureFile(m_data + "/Iqd_10011.dbf", bajty + std::string(30, '7'));
    CTopnaTrubka posledni, chybejici;
    EXPECT_EQ(1, posledni.Nacti("10011007"));
    EXPECT_TRUE(posledni.JeNactena());
    EXPECT_DOUBLE_EQ(0.0212, posledni.m_dDm);
    EXPECT_EQ(1, chybejici.Nacti("10011077"));
    EXPECT_FALSE(chybejici.JeNactena());
}

TEST_F(Trubka, AMissingCatalogueIsReportedAndTheCatalogueFileIsFoundWhateverItsCase)
{
    {
        // The script lives in this block alone, so the box is tied to the missing file and the
        // second load, after the file has been created, runs without it.
        MessageBoxScript boxes;
        boxes.Expect({.textContains = "Iqd_10011.dbf' !", .caption = "Hyko - error:"});
        CTopnaTrubka trubka;
        // 0 is returned when the catalogue cannot be read at all, unlike 1 for a number that is
        // not in it.
        EXPECT_EQ(0, trubka.Nacti("10011005"));
        EXPECT_FALSE(trubka.JeNactena());
    }
    // The name is written in capitals while the error above asks for Iqd_10011.dbf, so on a
    // case-sensitive file system an exact match would miss it.
    podlahovka_test::VytvorKatalog(m_data + "/IQD_10011.DBF", Katalog());
    CTopnaTrubka trubka;
    EXPECT_EQ(1, trubka.Nacti("10011005"));
    EXPECT_TRUE(trubka.JeNactena());
}

TEST_F(Trubka, AFileThatIsNoTableIsReported)
{
    kelvo::testing::WriteFixtureFile(m_data + "/Iqd_10001.dbf", "no table at all, just text of some length\n");
    MessageBoxScript boxes;
    // Any box is answered with OK, since just the last one is checked for its text.
    boxes.AnswerOthersWith(IDOK);
    CTopnaTrubka trubka;
    EXPECT_EQ(0, trubka.Nacti("10001005"));
    EXPECT_FALSE(trubka.JeNactena());
    // Stops the test before back() is called on an empty list, which would be undefined.
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ("Errors found during processing !", boxes.Shown().back().text.str());
    EXPECT_EQ("Hyko - error:", boxes.Shown().back().caption.str());
}

}  // namespace
