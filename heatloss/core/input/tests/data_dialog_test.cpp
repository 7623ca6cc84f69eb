// The Data dialog of rooms, walls and openings through the scripted user.
#include <gtest/gtest.h>

#include <cstring>

#include "heatloss/core/input/input_records.h"
#include "heatloss/core/input/tests/input_test_support.h"

namespace {

using vstup_test::Bunka;
using vstup_test::PocetRadku;
using vstup_test::PostavMistnost;
using vstup_test::PravyKlikNaRadek;
using vstup_test::ScriptedUser;
using vstup_test::User;

const char* const VYBER_MISTNOST = "First is necessity select edit room";
const char* const VYBER_STENU = "First is necessity select edit wall";

class VstupniData : public vstup_test::VstupTest {
protected:
    void Ocekavej(std::function<void(CVstupniData&, User&)> skript) { user.ExpectModal<CVstupniData>(std::move(skript)); }
    void Varovani(const char* text) { user.ExpectBox(text, "Hyko - error", MB_OK | MB_ICONWARNING); }
    void Otazka(const std::string& text, int odpoved = IDYES)
    {
        user.ExpectBox(text, "Hyko", MB_YESNO | MB_ICONQUESTION, odpoved);
    }
    INT_PTR Spust()
    {
        CVstupniData dlg(nullptr);
        return dlg.DoModal();
    }
    // A valid new room, wall or opening in its dialog.
    void NovaMistnost(const char* nazev)
    {
        user.ExpectModal<CMistnost>([nazev](CMistnost&, User& u) {
            u.Type(IDC_M_CISLO, "N1");
            u.Type(IDC_M_NAZEV, nazev);
            u.Type(IDC_M_DELKA, "3000");
            u.Type(IDC_M_SIRKA, "2000");
            u.Type(IDC_M_VYSKA, "2600");
            u.Type(IDC_M_TI, "22");
            u.End(IDOK);
        });
    }
    void NovaStena(const char* sirka)
    {
        user.ExpectModal<CStena>([sirka](CStena&, User& u) {
            u.Type(IDC_S_SIRKA, sirka);
            u.Type(IDC_S_U, "0.25");
            u.End(IDOK);
        });
    }
    void NovyOtvor(const char* sirka)
    {
        user.ExpectModal<COtvor>([sirka](COtvor&, User& u) {
            u.Type(IDC_O_SIRKA, sirka);
            u.Type(IDC_O_VYSKA, "1000");
            u.Type(IDC_O_U, "1.2");
            u.Type(IDC_O_I, "0.6");
            u.Type(IDC_O_SPARY, "4000");
            u.Type(IDC_O_POCET, "2");
            u.End(IDOK);
        });
    }
    void Zrusene(auto dialog)
    {
        user.ExpectModal<decltype(dialog)>([](decltype(dialog)&, User& u) { u.End(IDCANCEL); });
    }
    ScriptedUser user;
};

TEST_F(VstupniData, WithoutBuildingDataOnlyTheRoomsListWorks)
{
    Ocekavej([](CVstupniData&, User& u) {
        EXPECT_FALSE(u.IsEnabled(IDC_VD_STENY));
        EXPECT_FALSE(u.IsEnabled(IDC_VD_OTVORY));
        EXPECT_FALSE(u.IsEnabled(IDC_VD_ODEBER));
        EXPECT_FALSE(u.IsVisible(IDCANCEL));
        EXPECT_EQ(CString("New  ...."), u.Text(IDC_VD_NOVY));
        EXPECT_EQ(CString("Remove"), u.Text(IDC_VD_ODEBER));
        EXPECT_EQ(CString("0"), u.Text(IDC_VD_CISLO_MISTNOSTI));
        u.Focus(IDC_VD_MISTNOSTI);
        EXPECT_EQ(CString("New Room"), u.Text(IDC_VD_NOVY));
        EXPECT_EQ(CString("Remove Room"), u.Text(IDC_VD_ODEBER));
        u.Click(IDC_VD_NOVY);
        EXPECT_TRUE(u.IsEnabled(IDC_VD_STENY));
        EXPECT_FALSE(u.IsEnabled(IDC_VD_OTVORY));
        EXPECT_EQ(CString("1"), u.Text(IDC_VD_CISLO_MISTNOSTI));
        u.Escape();
    });
    NovaMistnost("Kitchen");
    EXPECT_EQ(IDCANCEL, Spust());
    // Esc keeps what was done.
    EXPECT_EQ(2, PocetMistnosti);
    EXPECT_EQ(2, StavDat);
    EXPECT_STREQ("Kitchen", UdajeMistnosti.Nazev[1]);
    EXPECT_EQ(1, UdajeMistnosti.PocetSten[1]);
    EXPECT_EQ(1, UdajeSteny.PocetOtvoru[SlotSteny(1, 1)]);
}

TEST_F(VstupniData, OpeningListsTheLastRoomAndWallButChoosesNothing)
{
    PostavMistnost(1, 1, 1);
    PostavMistnost(2, 2, 3);
    Ocekavej([](CVstupniData& d, User& u) {
        ASSERT_EQ(2, PocetRadku(d, IDC_VD_MISTNOSTI));
        EXPECT_EQ(CString("2"), Bunka(d, IDC_VD_MISTNOSTI, 1, 0));
        EXPECT_EQ(CString("M2"), Bunka(d, IDC_VD_MISTNOSTI, 1, 1));
        EXPECT_EQ(CString("2001"), Bunka(d, IDC_VD_MISTNOSTI, 1, 4));
        EXPECT_EQ(CString("N"), Bunka(d, IDC_VD_MISTNOSTI, 1, 9));
        EXPECT_EQ(2, PocetRadku(d, IDC_VD_STENY));
        EXPECT_EQ(CString("0.300"), Bunka(d, IDC_VD_STENY, 1, 4));
        EXPECT_EQ(3, PocetRadku(d, IDC_VD_OTVORY));
        EXPECT_EQ(CString("20203"), Bunka(d, IDC_VD_OTVORY, 2, 2));
        EXPECT_EQ(CString("1.400"), Bunka(d, IDC_VD_OTVORY, 2, 5));
        EXPECT_EQ(CString("2"), u.Text(IDC_VD_CISLO_MISTNOSTI));
        EXPECT_EQ(CString("2"), u.Text(IDC_VD_CISLO_STENY));
        EXPECT_EQ(CString("3"), u.Text(IDC_VD_CISLO_OTVORU));
        EXPECT_EQ(0, VybranaMistnost);
        // A wall cannot be chosen before a room is, but New still adds to the last room.
        u.Select(IDC_VD_STENY, 0);
        EXPECT_EQ(0, VybranaStena);
        u.Click(IDC_VD_NOVY);
        EXPECT_EQ(3, PocetRadku(d, IDC_VD_STENY));
        EXPECT_EQ(CString("3"), Bunka(d, IDC_VD_STENY, 2, 0));
        EXPECT_EQ(0, PocetRadku(d, IDC_VD_OTVORY));
        u.End(IDOK);
    });
    Varovani(VYBER_MISTNOST);
    NovaStena("5000");
    EXPECT_EQ(IDOK, Spust());
    EXPECT_EQ(4, UdajeMistnosti.PocetSten[2]);
    EXPECT_EQ(5000, UdajeSteny.Sirka[SlotSteny(2, 3)]);
    EXPECT_EQ(2500, UdajeSteny.Vyska[SlotSteny(2, 3)]) << "the room's height";
    EXPECT_EQ(1, UdajeSteny.PocetOtvoru[SlotSteny(2, 3)]);
}

TEST_F(VstupniData, ARoomWithoutANameIsEditedUntilItHasOne)
{
    PostavMistnost(1, 0, 0);
    PostavMistnost(2, 0, 0);
    strcpy(UdajeMistnosti.Nazev[2], "   ");
    Varovani("No room name");
    user.ExpectModal<CMistnost>([](CMistnost&, User& u) {
        EXPECT_EQ(CString("2"), u.Text(IDC_M_INDEX));
        u.Escape();
    });
    Varovani("No room name");
    user.ExpectModal<CMistnost>([](CMistnost&, User& u) {
        u.Type(IDC_M_NAZEV, "Hall");
        u.End(IDOK);
    });
    Ocekavej([](CVstupniData& d, User& u) {
        EXPECT_EQ(CString("Hall"), Bunka(d, IDC_VD_MISTNOSTI, 1, 2));
        EXPECT_EQ(0, VybranaMistnost);
        u.End(IDOK);
    });
    EXPECT_EQ(IDOK, Spust());
    EXPECT_STREQ("Hall", UdajeMistnosti.Nazev[2]);
}

TEST_F(VstupniData, RemovingARoomMovesTheLaterOnesButNotTheirRowNumbers)
{
    for (int r = 1; r <= 4; ++r)
        PostavMistnost(r, r, 2);
    Ocekavej([](CVstupniData& d, User& u) {
        u.Select(IDC_VD_MISTNOSTI, 1);
        EXPECT_TRUE(u.IsEnabled(IDC_VD_ODEBER));
        u.Click(IDC_VD_ODEBER);
        EXPECT_EQ(3, PocetRadku(d, IDC_VD_MISTNOSTI));
        EXPECT_EQ(CString("3"), Bunka(d, IDC_VD_MISTNOSTI, 1, 0));
        EXPECT_EQ(CString("M3"), Bunka(d, IDC_VD_MISTNOSTI, 1, 1));
        EXPECT_EQ(0, PocetRadku(d, IDC_VD_STENY));
        // The row showing 3 is room 2 now.
        u.Select(IDC_VD_MISTNOSTI, 1);
        EXPECT_EQ(3, PocetRadku(d, IDC_VD_STENY)) << "the walls of the old room 3";
        u.Click(IDC_VD_ODEBER);
        EXPECT_EQ(0, VybranaMistnost);
        // No room is current after a removal: New in the walls list is refused.
        u.Focus(IDC_VD_STENY);
        u.Click(IDC_VD_NOVY);
        u.End(IDOK);
    });
    Otazka("Remove room number '2' ?");
    Otazka("Remove room number '3' ?");
    Varovani(VYBER_MISTNOST);
    EXPECT_EQ(IDOK, Spust());
    ASSERT_EQ(3, PocetMistnosti);
    EXPECT_STREQ("M1", UdajeMistnosti.Cislo[1]);
    EXPECT_STREQ("M4", UdajeMistnosti.Cislo[2]);
    EXPECT_EQ(5, UdajeMistnosti.PocetSten[2]);
    EXPECT_EQ(40402, UdajeOtvoru.Sirka[SlotOtvoru(2, 4, 2)]);
}

TEST_F(VstupniData, RemovalsThatAreAnsweredNoOrNeedAChoiceChangeNothing)
{
    PostavMistnost(1, 2, 2);
    const HykoBudova pred = theBudova;
    Ocekavej([](CVstupniData&, User& u) {
        u.Select(IDC_VD_MISTNOSTI, 0);
        u.Click(IDC_VD_ODEBER);
        EXPECT_FALSE(u.IsEnabled(IDC_VD_OTVORY)) << "off until a wall is chosen";
        u.End(IDOK);
    });
    Otazka("Remove room number '1' ?", IDNO);
    Spust();
    EXPECT_EQ(0, memcmp(&pred, &theBudova, sizeof pred));
}

TEST_F(VstupniData, RemovingTheOnlyRoomLeavesNoRooms)
{
    PostavMistnost(1, 1, 1);
    Ocekavej([](CVstupniData& d, User& u) {
        u.Select(IDC_VD_MISTNOSTI, 0);
        u.Click(IDC_VD_ODEBER);
        EXPECT_EQ(0, PocetRadku(d, IDC_VD_MISTNOSTI));
        u.End(IDOK);
    });
    Otazka("Remove room number '1' ?");
    Spust();
    EXPECT_EQ(1, PocetMistnosti);
}

TEST_F(VstupniData, RemovingAnOpeningAndAWall)
{
    PostavMistnost(1, 3, 3);
    Ocekavej([](CVstupniData& d, User& u) {
        u.Select(IDC_VD_MISTNOSTI, 0);
        EXPECT_FALSE(u.IsEnabled(IDC_VD_OTVORY));
        u.Select(IDC_VD_STENY, 1);
        EXPECT_EQ(CString("2"), u.Text(IDC_VD_CISLO_STENY));
        u.Select(IDC_VD_OTVORY, 0);
        EXPECT_EQ(CString("4"), u.Text(IDC_VD_CISLO_OTVORU)) << "the number the next opening gets";
        EXPECT_EQ(CString("Remove Opening"), u.Text(IDC_VD_ODEBER));
        u.Click(IDC_VD_ODEBER);
        EXPECT_EQ(2, PocetRadku(d, IDC_VD_OTVORY));
        u.Select(IDC_VD_STENY, 0);
        EXPECT_EQ(3, PocetRadku(d, IDC_VD_OTVORY));
        u.Click(IDC_VD_ODEBER);
        EXPECT_EQ(0, PocetRadku(d, IDC_VD_OTVORY));
        EXPECT_EQ(2, PocetRadku(d, IDC_VD_STENY));
        // No wall is current after a removal: New in the openings list is refused.
        u.Focus(IDC_VD_OTVORY);
        u.Click(IDC_VD_NOVY);
        u.End(IDOK);
    });
    Otazka("Remove opening number '1' ?");
    Otazka("Remove wall number '1' ?");
    Varovani(VYBER_STENU);
    Spust();
    ASSERT_EQ(3, UdajeMistnosti.PocetSten[1]);
    // Old wall 2 (with its first opening removed) is wall 1 now.
    EXPECT_EQ(102, UdajeSteny.Sirka[SlotSteny(1, 1)]);
    EXPECT_EQ(3, UdajeSteny.PocetOtvoru[SlotSteny(1, 1)]);
    EXPECT_EQ(10202, UdajeOtvoru.Sirka[SlotOtvoru(1, 1, 1)]);
    EXPECT_EQ(10203, UdajeOtvoru.Sirka[SlotOtvoru(1, 1, 2)]);
    EXPECT_EQ(103, UdajeSteny.Sirka[SlotSteny(1, 2)]);
    EXPECT_EQ(4, UdajeSteny.PocetOtvoru[SlotSteny(1, 2)]);
}

TEST_F(VstupniData, NewRoomAfterAClickAppendsAndTakesItsWallsAndOpenings)
{
    for (int r = 1; r <= 5; ++r)
        PostavMistnost(r, 2, 1);
    UdajeBudovy.Te = -20;
    Ocekavej([](CVstupniData& d, User& u) {
        u.Select(IDC_VD_MISTNOSTI, 1);
        u.Click(IDC_VD_NOVY);
        EXPECT_EQ(CString("6"), Bunka(d, IDC_VD_MISTNOSTI, 5, 0));
        EXPECT_EQ(0, PocetRadku(d, IDC_VD_STENY));
        EXPECT_EQ(6, VybranaMistnost);
        u.Focus(IDC_VD_STENY);
        EXPECT_EQ(CString("New Wall"), u.Text(IDC_VD_NOVY));
        u.Click(IDC_VD_NOVY);
        EXPECT_EQ(CString("1"), Bunka(d, IDC_VD_STENY, 0, 0));
        EXPECT_TRUE(u.IsEnabled(IDC_VD_OTVORY));
        u.Focus(IDC_VD_OTVORY);
        u.Click(IDC_VD_NOVY);
        u.Click(IDC_VD_NOVY);
        EXPECT_EQ(2, PocetRadku(d, IDC_VD_OTVORY));
        EXPECT_EQ(CString("2"), u.Text(IDC_VD_CISLO_OTVORU));
        u.End(IDOK);
    });
    NovaMistnost("Pantry");
    NovaStena("1500");
    NovyOtvor("800");
    NovyOtvor("900");
    Spust();
    ASSERT_EQ(7, PocetMistnosti);
    EXPECT_STREQ("Pantry", UdajeMistnosti.Nazev[6]);
    EXPECT_EQ(2, UdajeMistnosti.PocetSten[6]);
    EXPECT_EQ(1500, UdajeSteny.Sirka[SlotSteny(6, 1)]);
    EXPECT_EQ(20 + 22, UdajeSteny.RozdilTeplot[SlotSteny(6, 1)]) << "|Te| + Ti of the new room";
    EXPECT_EQ(3, UdajeSteny.PocetOtvoru[SlotSteny(6, 1)]);
    EXPECT_EQ(900, UdajeOtvoru.Sirka[SlotOtvoru(6, 1, 2)]);
    EXPECT_EQ(2, UdajeOtvoru.Pocet[SlotOtvoru(6, 1, 2)]);
    EXPECT_EQ(2, UdajeSteny.PocetOtvoru[SlotSteny(2, 2)]) << "room 2 untouched";
}

TEST_F(VstupniData, CancelledNewItemsChangeNothing)
{
    PostavMistnost(1, 1, 1);
    const HykoBudova pred = theBudova;
    Ocekavej([](CVstupniData& d, User& u) {
        u.Select(IDC_VD_MISTNOSTI, 0);
        u.Click(IDC_VD_NOVY);
        u.Select(IDC_VD_STENY, 0);
        u.Click(IDC_VD_NOVY);
        u.Select(IDC_VD_OTVORY, 0);
        u.Click(IDC_VD_NOVY);
        EXPECT_EQ(1, PocetRadku(d, IDC_VD_MISTNOSTI));
        EXPECT_EQ(1, PocetRadku(d, IDC_VD_STENY));
        EXPECT_EQ(1, PocetRadku(d, IDC_VD_OTVORY));
        EXPECT_EQ(1, VybranaMistnost);
        EXPECT_EQ(1, VybranaStena);
        u.End(IDOK);
    });
    Zrusene(CMistnost());
    Zrusene(CStena());
    Zrusene(COtvor());
    Spust();
    EXPECT_EQ(0, memcmp(&pred, &theBudova, sizeof pred));
}

TEST_F(VstupniData, RightClickEditsTheItemOfTheRow)
{
    PostavMistnost(1, 1, 1);
    PostavMistnost(2, 2, 2);
    Ocekavej([](CVstupniData& d, User& u) {
        PravyKlikNaRadek(u, IDC_VD_MISTNOSTI, 0);
        EXPECT_EQ(CString("Bedroom"), Bunka(d, IDC_VD_MISTNOSTI, 0, 2));
        EXPECT_EQ(1, PocetRadku(d, IDC_VD_STENY)) << "the walls of the room clicked";
        PravyKlikNaRadek(u, IDC_VD_STENY, 0);
        EXPECT_EQ(CString("777"), Bunka(d, IDC_VD_STENY, 0, 2));
        PravyKlikNaRadek(u, IDC_VD_OTVORY, 0);
        EXPECT_EQ(CString("5"), Bunka(d, IDC_VD_OTVORY, 0, 7));
        u.End(IDOK);
    });
    user.ExpectModal<CMistnost>([](CMistnost&, User& u) {
        EXPECT_EQ(CString("1"), u.Text(IDC_M_INDEX));
        u.Type(IDC_M_NAZEV, "Bedroom");
        u.End(IDOK);
    });
    user.ExpectModal<CStena>([](CStena&, User& u) {
        u.Type(IDC_S_SIRKA, "777");
        u.End(IDOK);
    });
    user.ExpectModal<COtvor>([](COtvor&, User& u) {
        u.Type(IDC_O_POCET, "5");
        u.End(IDOK);
    });
    Spust();
    EXPECT_STREQ("Bedroom", UdajeMistnosti.Nazev[1]);
    EXPECT_EQ(777, UdajeSteny.Sirka[SlotSteny(1, 1)]);
    EXPECT_EQ(5, UdajeOtvoru.Pocet[SlotOtvoru(1, 1, 1)]);
    EXPECT_EQ(3, UdajeMistnosti.PocetSten[2]);
}

TEST_F(VstupniData, RightClicksThatNeedAChoiceWarn)
{
    PostavMistnost(1, 1, 1);
    Ocekavej([](CVstupniData&, User& u) {
        PravyKlikNaRadek(u, IDC_VD_STENY, 0);
        u.End(IDOK);
    });
    Varovani(VYBER_MISTNOST);
    Spust();
}

// The tables hold 98 rooms, 19 walls a room and 19 openings a wall.
TEST_F(VstupniData, NewIsRefusedAtTheCapacities)
{
    for (int r = 1; r <= HYKO_MAX_MISTNOSTI; ++r)
        PostavMistnost(r, r == 98 ? HYKO_MAX_STEN : 1, r == 98 ? HYKO_MAX_OTVORU : 0);
    const HykoBudova pred = theBudova;
    Ocekavej([](CVstupniData& d, User& u) {
        EXPECT_EQ(98, PocetRadku(d, IDC_VD_MISTNOSTI));
        u.Focus(IDC_VD_MISTNOSTI);
        u.Click(IDC_VD_NOVY);
        u.Focus(IDC_VD_STENY);
        u.Click(IDC_VD_NOVY);
        u.Focus(IDC_VD_OTVORY);
        u.Click(IDC_VD_NOVY);
        u.End(IDOK);
    });
    Varovani("The building already has 98 rooms, as many as it can hold.");
    Varovani("The room already has 19 walls, as many as it can hold.");
    Varovani("The wall already has 19 openings, as many as it can hold.");
    Spust();
    EXPECT_EQ(0, memcmp(&pred, &theBudova, sizeof pred));
}

}  // namespace
