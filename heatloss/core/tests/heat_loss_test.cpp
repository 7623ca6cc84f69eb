// The heat-loss calculation: the worked example, the room characteristic and
// the orientation allowance, every stop check, the log file.
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "heatloss/core/building_data.h"
#include "heatloss/core/heat_loss.h"
#include "heatloss/core/testsupport/sample_building.h"
#include "hyko_test_support.h"
#include "platform/testing/environment.h"
#include "platform/testing/msgbox_script.h"

using hyko_test::Obsah;
using kelvo::testing::MessageBoxScript;

namespace {

class VypocetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_tmp = kelvo::testing::MakeTempDir("tmp");
        hyko_test::NastavHodnotuSady("PathTmp", m_tmp);
        PostavJednuMistnost(theBudova);
        StavDat = 2;
    }
    void TearDown() override { theBudova = HykoBudova(); }
    std::string Log() const { return Obsah(m_tmp + "/Výsledek.out"); }

    std::string m_tmp;
};

}  // namespace

TEST_F(VypocetTest, TheWorkedExample)
{
    ASSERT_EQ(1, VypocetTepelnychZtrat());
    EXPECT_NEAR(199.5 * (1.0 + 0.10 + 199.5 / (59.0 * 35.0) * 0.15), VysledekMistnosti.ZtrataProstupem[1], 1e-9);
    EXPECT_NEAR(222.341, VysledekMistnosti.ZtrataProstupem[1], 5e-4);
    EXPECT_NEAR(252.0, VysledekMistnosti.ZtrataVetranim[1], 1e-9);  // the hygienic minimum over 214.032 W
    EXPECT_NEAR(474.341, VysledekMistnosti.CelkovaZtrata[1], 5e-4);
    EXPECT_NEAR(30.0, VysledekMistnosti.Objem[1], 1e-12);
    EXPECT_NEAR(12.0, VysledekMistnosti.Plocha[1], 1e-12);
    EXPECT_NEAR(59.0, VysledekMistnosti.Povrch[1], 1e-12);
    EXPECT_NEAR(15.811, VysledekMistnosti.ZtrataNaObjem[1], 5e-4);
    EXPECT_NEAR(39.528, VysledekMistnosti.ZtrataNaPlochu[1], 5e-4);
    EXPECT_NEAR(0.4518, VysledekMistnosti.ZtrataNaObjemAKelvin[1], 5e-5);

    EXPECT_NEAR(30.0, VysledkyBudovy.CelkovyObjem, 1e-12);
    EXPECT_NEAR(222.341, VysledkyBudovy.CelkovaZtrataProstupem, 5e-4);
    EXPECT_NEAR(252.0, VysledkyBudovy.CelkovaZtrataVetranim, 1e-9);
    EXPECT_NEAR(474.341, VysledkyBudovy.CelkovaZtrata, 5e-4);
    EXPECT_NEAR(15.811, VysledkyBudovy.CelkovaZtrataNaObjem, 5e-4);
    EXPECT_EQ("Calculation is OK!", Log());
}

TEST_F(VypocetTest, JointVentilationAboveTheHygienicMinimumStays)
{
    // Without the air exchange the worked example keeps its joint loss.
    UdajeMistnosti.VymenaVzduchu[1] = 0;
    ASSERT_EQ(1, VypocetTepelnychZtrat());
    EXPECT_NEAR(214.032, VysledekMistnosti.ZtrataVetranim[1], 1e-9);
    EXPECT_NEAR(222.341 + 214.032, VysledekMistnosti.CelkovaZtrata[1], 5e-4);

    // No joints at all: the hygienic minimum alone.
    UdajeMistnosti.VymenaVzduchu[1] = 20;
    UdajeOtvoru.i[SlotOtvoru(1, 1, 1)] = 0.0;
    ASSERT_EQ(1, VypocetTepelnychZtrat());
    EXPECT_NEAR(252.0, VysledekMistnosti.ZtrataVetranim[1], 1e-9);
}

TEST_F(VypocetTest, RoomsAndTotalsAddUpOverSeveralRooms)
{
    // The same room twice, the second facing south with two doors of a
    // negative count: p3 -0.05 and x = -0.00042, still M 0.7.
    HykoBudova& b = theBudova;
    b.PocetMistnosti = 3;
    std::memcpy(b.UdajeMistnosti.Cislo[2], "102", 4);
    std::memcpy(b.UdajeMistnosti.Nazev[2], "Pokoj", 6);
    b.UdajeMistnosti.Delka[2] = 4000;
    b.UdajeMistnosti.Sirka[2] = 3000;
    b.UdajeMistnosti.Vyska[2] = 2500;
    b.UdajeMistnosti.Ti[2] = 20;
    b.UdajeMistnosti.PocetDveri[2] = -2;
    b.UdajeMistnosti.VymenaVzduchu[2] = 0;
    std::memcpy(b.UdajeMistnosti.SvetStrana[2], "s", 2);
    b.UdajeMistnosti.PocetSten[2] = 2;
    const int s1 = SlotSteny(1, 1), s2 = SlotSteny(2, 1);
    b.UdajeSteny.Sirka[s2] = b.UdajeSteny.Sirka[s1];
    b.UdajeSteny.Vyska[s2] = b.UdajeSteny.Vyska[s1];
    b.UdajeSteny.RozdilTeplot[s2] = b.UdajeSteny.RozdilTeplot[s1];
    b.UdajeSteny.U[s2] = b.UdajeSteny.U[s1];
    b.UdajeSteny.PocetOtvoru[s2] = 2;
    const int o1 = SlotOtvoru(1, 1, 1), o2 = SlotOtvoru(2, 1, 1);
    b.UdajeOtvoru.Sirka[o2] = b.UdajeOtvoru.Sirka[o1];
    b.UdajeOtvoru.Vyska[o2] = b.UdajeOtvoru.Vyska[o1];
    b.UdajeOtvoru.U[o2] = b.UdajeOtvoru.U[o1];
    b.UdajeOtvoru.i[o2] = b.UdajeOtvoru.i[o1];
    b.UdajeOtvoru.DelkaSpar[o2] = b.UdajeOtvoru.DelkaSpar[o1];
    b.UdajeOtvoru.Pocet[o2] = 1;

    ASSERT_EQ(1, VypocetTepelnychZtrat());
    const double p1 = 199.5 / (59.0 * 35.0) * 0.15;
    EXPECT_NEAR((1.0 - 0.05 + p1) * 199.5, VysledekMistnosti.ZtrataProstupem[2], 1e-9);
    EXPECT_NEAR(214.032, VysledekMistnosti.ZtrataVetranim[2], 1e-9);
    EXPECT_NEAR(60.0, VysledkyBudovy.CelkovyObjem, 1e-12);
    EXPECT_NEAR(VysledekMistnosti.CelkovaZtrata[1] + VysledekMistnosti.CelkovaZtrata[2], VysledkyBudovy.CelkovaZtrata,
                1e-9);
    EXPECT_NEAR(VysledkyBudovy.CelkovaZtrata / 60.0, VysledkyBudovy.CelkovaZtrataNaObjem, 1e-12);
}

struct PripadM {
    double x;
    double M;
};

std::ostream& operator<<(std::ostream& o, const PripadM& p)
{
    return o << "x " << p.x;
}

class CharakteristikaTest : public ::testing::TestWithParam<PripadM> {};

TEST_P(CharakteristikaTest, FollowsTheThresholds)
{
    EXPECT_DOUBLE_EQ(GetParam().M, CharakteristikaMistnosti(GetParam().x)) << "x = " << GetParam().x;
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, CharakteristikaTest,
    ::testing::Values(PripadM{0.0, 0.7}, PripadM{0.00149, 0.7}, PripadM{0.0015, 0.5}, PripadM{0.002, 0.5},
                      PripadM{0.0025, 0.5}, PripadM{0.0025001, 0.4}, PripadM{-0.002, 0.7}, PripadM{-0.003, 0.5},
                      PripadM{-0.004, 0.5}, PripadM{-0.005, 0.5}, PripadM{-0.0051, 0.4}));

struct PripadStrany {
    const char* strana;
    bool platna;
    double p3;
};

std::ostream& operator<<(std::ostream& o, const PripadStrany& p)
{
    return o << "'" << p.strana << "'";
}

class SvetovaStranaTest : public ::testing::TestWithParam<PripadStrany> {};

TEST_P(SvetovaStranaTest, GivesTheOrientationAllowance)
{
    double p3 = 99.0;
    EXPECT_EQ(GetParam().platna, PrirazkaNaSvetovouStranu(GetParam().strana, p3));
    if (GetParam().platna) {
        EXPECT_DOUBLE_EQ(GetParam().p3, p3);
    }
}

INSTANTIATE_TEST_SUITE_P(Points, SvetovaStranaTest,
                         ::testing::Values(PripadStrany{"S", true, -0.05}, PripadStrany{"SW", true, 0.0},
                                           PripadStrany{"W", true, 0.0}, PripadStrany{"NW", true, 0.05},
                                           PripadStrany{"N", true, 0.10}, PripadStrany{"NE", true, 0.05},
                                           PripadStrany{"E", true, 0.05}, PripadStrany{"SE", true, 0.0},
                                           PripadStrany{"n", true, 0.10}, PripadStrany{"Ne", true, 0.05},
                                           PripadStrany{"sw", true, 0.0}, PripadStrany{"NNE", false, 0.0},
                                           PripadStrany{"", false, 0.0}, PripadStrany{"N ", false, 0.0}));

namespace {

struct Zastaveni {
    const char* nazev;
    std::function<void(HykoBudova&)> zmena;
    const char* zprava;
    UINT flags;
};

class ZastaveniTest : public VypocetTest, public ::testing::WithParamInterface<Zastaveni> {};

const int S = SlotSteny(1, 1);
const int O = SlotOtvoru(1, 1, 1);

}  // namespace

TEST_P(ZastaveniTest, StopsWithItsMessageAndAnEmptyLog)
{
    GetParam().zmena(theBudova);
    MessageBoxScript boxes;
    boxes.Expect(GetParam().zprava, "Hyko - error", GetParam().flags);
    EXPECT_EQ(0, VypocetTepelnychZtrat());
    EXPECT_EQ("", Log());
}

INSTANTIATE_TEST_SUITE_P(
    Checks, ZastaveniTest,
    ::testing::Values(
        Zastaveni{"NoOutdoorTemperature", [](HykoBudova& b) { b.UdajeBudovy.Te = 0; },
                  "Design outdoor temperature is not define", MB_OK | MB_ICONEXCLAMATION},
        Zastaveni{"NoBuildingNumber", [](HykoBudova& b) { b.UdajeBudovy.B = 0; },
                  "Characteristic building number is not define", MB_OK | MB_ICONEXCLAMATION},
        Zastaveni{"NoRoom", [](HykoBudova& b) { b.PocetMistnosti = 1; }, "No room is define", MB_OK},
        Zastaveni{"NoIndoorTemperature", [](HykoBudova& b) { b.UdajeMistnosti.Ti[1] = 0; },
                  "Room temperature <1> is not define", MB_OK},
        Zastaveni{"TemperatureBeforeLength",
                  [](HykoBudova& b) {
                      b.UdajeMistnosti.Ti[1] = 0;
                      b.UdajeMistnosti.Delka[1] = 0;
                  },
                  "Room temperature <1> is not define", MB_OK},
        Zastaveni{"NoLength", [](HykoBudova& b) { b.UdajeMistnosti.Delka[1] = 0; }, "Length of room <1> is not define",
                  MB_OK},
        Zastaveni{"NoWidth", [](HykoBudova& b) { b.UdajeMistnosti.Sirka[1] = 0; }, "Width of room <1> is not define",
                  MB_OK},
        Zastaveni{"NoHeight", [](HykoBudova& b) { b.UdajeMistnosti.Vyska[1] = 0; }, "Height of room <1> is not define",
                  MB_OK},
        Zastaveni{"NoDoor", [](HykoBudova& b) { b.UdajeMistnosti.PocetDveri[1] = 0; },
                  "Number of door in room <1> is 0", MB_OK},
        Zastaveni{"NoWall", [](HykoBudova& b) { b.UdajeMistnosti.PocetSten[1] = 1; }, "No wall is define in room <1>",
                  MB_OK},
        Zastaveni{"IndoorEqualsOutdoor", [](HykoBudova& b) { b.UdajeMistnosti.Ti[1] = b.UdajeBudovy.Te; },
                  "Room temperature <1> equals the design outdoor temperature", MB_OK},
        Zastaveni{"NoWallLength", [](HykoBudova& b) { b.UdajeSteny.Sirka[S] = 0; },
                  "Length of wall <1> in room <1> is not define", MB_OK},
        Zastaveni{"NoWallHeight", [](HykoBudova& b) { b.UdajeSteny.Vyska[S] = 0; },
                  "Height of wall <1> in room <1> is not define", MB_OK},
        Zastaveni{"NoWallDifference", [](HykoBudova& b) { b.UdajeSteny.RozdilTeplot[S] = 0; },
                  "Temperature difference of wall <1> in room <1> is 0", MB_OK},
        Zastaveni{"NoWallU", [](HykoBudova& b) { b.UdajeSteny.U[S] = 0.0; },
                  "Overall heat transfer of wall <1> in room <1> is 0", MB_OK},
        Zastaveni{"NoOpeningLength", [](HykoBudova& b) { b.UdajeOtvoru.Sirka[O] = 0; },
                  "Length of  opening<1> in wall <1> in room <1>", MB_OK},
        Zastaveni{"NoOpeningHeight", [](HykoBudova& b) { b.UdajeOtvoru.Vyska[O] = 0; },
                  "Height of opening <1> in wall <1> in room <1>", MB_OK},
        Zastaveni{"NoOpeningU", [](HykoBudova& b) { b.UdajeOtvoru.U[O] = 0.0; },
                  "Overall heat transfer of opening <1> in wall <1> in room <1>", MB_OK},
        Zastaveni{"NoOpeningCount", [](HykoBudova& b) { b.UdajeOtvoru.Pocet[O] = 0; },
                  "Number of opening <1> in wall <1> in room <1> is 0", MB_OK},
        Zastaveni{"UnknownCardinalPoint", [](HykoBudova& b) { std::strcpy(b.UdajeMistnosti.SvetStrana[1], "NNE"); },
                  "Cardinal point of room <1> is not define", MB_OK},
        Zastaveni{"NoCardinalPoint", [](HykoBudova& b) { b.UdajeMistnosti.SvetStrana[1][0] = '\0'; },
                  "Cardinal point of room <1> is not define", MB_OK}),
    [](const ::testing::TestParamInfo<Zastaveni>& info) { return std::string(info.param.nazev); });

TEST_F(VypocetTest, MessagesNameTheIndicesOfRoomWallAndOpening)
{
    // Room 2 copies room 1 and has three walls; the third wall's second
    // opening lacks its count.
    HykoBudova& b = theBudova;
    b.PocetMistnosti = 3;
    std::memcpy(b.UdajeMistnosti.Cislo[2], "A2", 3);
    std::memcpy(b.UdajeMistnosti.Nazev[2], "Hala", 5);
    b.UdajeMistnosti.Delka[2] = b.UdajeMistnosti.Sirka[2] = b.UdajeMistnosti.Vyska[2] = 3000;
    b.UdajeMistnosti.Ti[2] = 15;
    b.UdajeMistnosti.PocetDveri[2] = 1;
    std::memcpy(b.UdajeMistnosti.SvetStrana[2], "E", 2);
    b.UdajeMistnosti.PocetSten[2] = 4;
    for (int w = 1; w <= 3; ++w) {
        const int s = SlotSteny(2, w);
        b.UdajeSteny.Sirka[s] = b.UdajeSteny.Vyska[s] = 3000;
        b.UdajeSteny.RozdilTeplot[s] = 30;
        b.UdajeSteny.U[s] = 0.4;
        b.UdajeSteny.PocetOtvoru[s] = w == 3 ? 3 : 1;
    }
    for (int k = 1; k <= 2; ++k) {
        const int o = SlotOtvoru(2, 3, k);
        b.UdajeOtvoru.Sirka[o] = b.UdajeOtvoru.Vyska[o] = 1000;
        b.UdajeOtvoru.U[o] = 1.2;
        b.UdajeOtvoru.Pocet[o] = k == 2 ? 0 : 1;
    }
    MessageBoxScript boxes;
    boxes.Expect("Number of opening <2> in wall <3> in room <2> is 0", "Hyko - error", MB_OK);
    EXPECT_EQ(0, VypocetTepelnychZtrat());
    // The first room carries its new result; the totals stay partial.
    EXPECT_NEAR(474.341, VysledekMistnosti.CelkovaZtrata[1], 5e-4);
    EXPECT_NEAR(474.341, VysledkyBudovy.CelkovaZtrata, 5e-4);
}

TEST_F(VypocetTest, AMissingNumberOrNameIsOnlyReported)
{
    UdajeMistnosti.Cislo[1][0] = '\0';
    UdajeMistnosti.Nazev[1][0] = '\0';
    MessageBoxScript boxes;
    boxes.Expect("Room number <1> is not define", "Hyko - error", MB_OK);
    boxes.Expect("Room description <1> is not define", "Hyko - error", MB_OK);
    EXPECT_EQ(1, VypocetTepelnychZtrat());
    EXPECT_NEAR(474.341, VysledekMistnosti.CelkovaZtrata[1], 5e-4);
    EXPECT_EQ("Calculation is OK!", Log());
}

TEST_F(VypocetTest, ALogThatCannotBeCreatedStopsBeforeAnything)
{
    hyko_test::NastavHodnotuSady("PathTmp", m_tmp + "/neni");
    VysledkyBudovy.CelkovaZtrata = 123.0;
    MessageBoxScript boxes;
    boxes.Expect("The calculation log " + m_tmp + "/neni/Výsledek.out cannot be written: the folder " + m_tmp +
                     "/neni no longer exists.",
                 "Hyko - error", MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(0, VypocetTepelnychZtrat());
    EXPECT_EQ(0.0, VysledkyBudovy.CelkovaZtrata);
}

TEST_F(VypocetTest, ABuildingAtFullCapacityComputesWithoutAMessage)
{
    PostavPlnouBudovu(theBudova);
    ASSERT_EQ(1, VypocetTepelnychZtrat());
    double soucet = 0.0, objem = 0.0;
    for (int r = 1; r <= HYKO_MAX_MISTNOSTI; ++r) {
        EXPECT_GT(VysledekMistnosti.CelkovaZtrata[r], 0.0) << r;
        soucet += VysledekMistnosti.CelkovaZtrata[r];
        objem += VysledekMistnosti.Objem[r];
    }
    EXPECT_NEAR(soucet, VysledkyBudovy.CelkovaZtrata, 1e-6 * soucet);
    EXPECT_NEAR(objem, VysledkyBudovy.CelkovyObjem, 1e-9 * objem);
    EXPECT_EQ("Calculation is OK!", Log());
}
