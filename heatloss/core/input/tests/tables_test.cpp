// Adding and removing rooms, walls and openings in the tables.
#include <gtest/gtest.h>

#include <cstring>

#include "heatloss/core/input/input_records.h"
#include "heatloss/core/input/tests/input_test_support.h"

namespace {

using vstup_test::PostavMistnost;

class Tabulky : public vstup_test::VstupTest {};

// Removing a room moves every later room down with all its walls and
// openings, and every later wall of a room likewise.
TEST_F(Tabulky, RemovalMovesWhatFollowsWithEverythingBelowIt)
{
    PostavMistnost(1, 1, 1);
    PostavMistnost(2, 2, 2);
    PostavMistnost(3, 3, 1);
    PostavMistnost(4, 2, 3);
    OdeberMistnost(2);
    ASSERT_EQ(4, PocetMistnosti);
    EXPECT_STREQ("M3", UdajeMistnosti.Cislo[2]);
    EXPECT_STREQ("M4", UdajeMistnosti.Cislo[3]);
    EXPECT_EQ(4, UdajeMistnosti.PocetSten[2]);
    EXPECT_EQ(3, UdajeMistnosti.PocetSten[3]);
    EXPECT_EQ(4000, UdajeMistnosti.Delka[3]);
    // Wall 3 of old room 3 is now wall 3 of room 2, its opening with it.
    EXPECT_EQ(303, UdajeSteny.Sirka[SlotSteny(2, 3)]);
    EXPECT_EQ(2, UdajeSteny.PocetOtvoru[SlotSteny(2, 3)]);
    EXPECT_EQ(30301, UdajeOtvoru.Sirka[SlotOtvoru(2, 3, 1)]);
    EXPECT_EQ(40203, UdajeOtvoru.Sirka[SlotOtvoru(3, 2, 3)]);
    EXPECT_EQ(4, UdajeSteny.PocetOtvoru[SlotSteny(3, 2)]);

    OdeberStenu(3, 1);
    EXPECT_EQ(2, UdajeMistnosti.PocetSten[3]);
    EXPECT_EQ(402, UdajeSteny.Sirka[SlotSteny(3, 1)]);
    EXPECT_EQ(40203, UdajeOtvoru.Sirka[SlotOtvoru(3, 1, 3)]);

    OdeberOtvor(3, 1, 1);
    EXPECT_EQ(3, UdajeSteny.PocetOtvoru[SlotSteny(3, 1)]);
    EXPECT_EQ(40202, UdajeOtvoru.Sirka[SlotOtvoru(3, 1, 1)]);
    EXPECT_EQ(40203, UdajeOtvoru.Sirka[SlotOtvoru(3, 1, 2)]);
}

TEST_F(Tabulky, CountsNeverDropBelowOneAndStrayIndicesChangeNothing)
{
    PostavMistnost(1, 1, 1);
    const HykoBudova pred = theBudova;
    OdeberMistnost(0);
    OdeberMistnost(2);
    OdeberStenu(1, 2);
    OdeberStenu(2, 1);
    OdeberOtvor(1, 1, 2);
    OdeberOtvor(1, 2, 1);
    EXPECT_EQ(0, memcmp(&pred, &theBudova, sizeof pred));
    OdeberOtvor(1, 1, 1);
    OdeberOtvor(1, 1, 1);
    EXPECT_EQ(1, UdajeSteny.PocetOtvoru[SlotSteny(1, 1)]);
    OdeberMistnost(1);
    OdeberMistnost(1);
    EXPECT_EQ(1, PocetMistnosti);
}

TEST_F(Tabulky, AddingStopsAtTheCapacitiesAndCutsTexts)
{
    TZadanaMistnost m{};
    std::strcpy(m.Cislo, "1.01 with a number far too long");
    std::strcpy(m.Nazev, "Living room with a long name");
    std::strcpy(m.SvetStrana, "Select");
    for (int r = 1; r <= HYKO_MAX_MISTNOSTI; ++r)
        ASSERT_EQ(r, PridejMistnost(m));
    EXPECT_EQ(0, PridejMistnost(m));
    EXPECT_EQ(HYKO_MAX_MISTNOSTI + 1, PocetMistnosti);
    EXPECT_STREQ("1.01 with a number ", UdajeMistnosti.Cislo[98]);
    EXPECT_EQ(19u, strlen(UdajeMistnosti.Nazev[98]));
    EXPECT_EQ(2, StavDat);

    TZadanaStena s{};
    std::strcpy(s.Druh, "SO ");
    for (int w = 1; w <= HYKO_MAX_STEN; ++w)
        ASSERT_EQ(w, PridejStenu(98, s));
    EXPECT_EQ(0, PridejStenu(98, s));
    EXPECT_EQ(0, PridejStenu(99, s)) << "no such room";
    EXPECT_EQ(20, UdajeMistnosti.PocetSten[98]);

    TZadanyOtvor o{};
    for (int k = 1; k <= HYKO_MAX_OTVORU; ++k)
        ASSERT_EQ(k, PridejOtvor(98, 19, o));
    EXPECT_EQ(0, PridejOtvor(98, 19, o));
    EXPECT_EQ(0, PridejOtvor(97, 1, o)) << "no such wall";
    EXPECT_EQ(20, UdajeSteny.PocetOtvoru[SlotSteny(98, 19)]);
    EXPECT_TRUE(KapacityDodrzeny(theBudova));
}

}  // namespace
