// The Wall dialog and its pickers through the scripted user.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "heatloss/core/input/input_records.h"
#include "heatloss/core/input/tests/input_test_support.h"

namespace {

using vstup_test::PostavMistnost;
using vstup_test::ScriptedUser;
using vstup_test::User;

class Stena : public vstup_test::VstupTest {
protected:
    void SetUp() override
    {
        VstupTest::SetUp();
        UdajeBudovy.Te = -15;
        PostavMistnost(1, 2, 0);  // Ti 20, height 2500
        KurzorMistnosti = 2;      // the Data dialog's current room
    }
    // Edits wall w of room 1 with the script; `dalsi` expects the pickers
    // the script opens.
    void Uprav(int w, std::function<void(CStena&, User&)> skript, std::function<void()> dalsi = {})
    {
        VybranaMistnost = 1;
        VybranaStena = w;
        user.ExpectModal<CStena>(std::move(skript));
        if (dalsi)
            dalsi();
        UpravStenu();
    }
    ScriptedUser user;
};

TEST_F(Stena, NewWallOpensAsExternalWithTheRoomsHeight)
{
    strcpy(UdajeSteny.Druh[SlotSteny(1, 3)], "sn ");  // what the next slot still holds
    user.ExpectModal<CStena>([](CStena&, User& u) {
        EXPECT_EQ(CString("3"), u.Text(IDC_S_CISLO));
        EXPECT_EQ(CString("2500"), u.Text(IDC_S_VYSKA));
        EXPECT_EQ(CString("35"), u.Text(IDC_S_ROZDIL_VNEJSI));
        EXPECT_EQ(1, u.Checked(IDC_S_VNEJSI));
        EXPECT_FALSE(u.IsEnabled(IDC_S_SOUSEDNI));
        EXPECT_FALSE(u.IsEnabled(IDC_S_VYBER_TEPLOTY));
        EXPECT_FALSE(u.IsEnabled(IDC_S_ROZDIL_VNITRNI));
        EXPECT_EQ(CString("SN -Inner Wall"), u.Text(IDC_S_DRUH));
        EXPECT_EQ(CString(""), u.Text(IDC_S_SIRKA));
        EXPECT_FALSE(u.IsVisible(IDC_S_CAD_SIRKA) || u.IsEnabled(IDC_S_CAD_SIRKA));
        u.Click(IDOK);
        EXPECT_TRUE(u.HasFocus(IDC_S_SIRKA));
        u.Type(IDC_S_SIRKA, "4000");
        u.Type(IDC_S_U, "0.3");
        u.Select(IDC_S_DRUH, 2);
        u.End(IDOK);
    });
    CStena dlg(nullptr);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(1, ZadanaStena.StranaTeploty);
    EXPECT_EQ(35, ZadanaStena.RozdilTeplot);
    EXPECT_STREQ("SSJ", ZadanaStena.Druh);
    EXPECT_EQ(4000, ZadanaStena.Sirka);
    EXPECT_EQ(2500, ZadanaStena.Vyska);
    EXPECT_DOUBLE_EQ(0.3, ZadanaStena.U);
}

TEST_F(Stena, RefusedValuesPutTheFocusOnTheirField)
{
    struct Pripad {
        const char* popis;
        int te, ti;
        const char* sirka;
        const char* vyska;
        const char* u;
        int pole;
    } pripady[] = {
        {"no difference", 0, 0, "4000", "2500", "0.3", IDC_S_ROZDIL_VNEJSI},
        {"width 0", -15, 20, "0", "2500", "0.3", IDC_S_SIRKA},
        {"height not a number", -15, 20, "4000", "x", "0.3", IDC_S_VYSKA},
        {"U 0", -15, 20, "4000", "2500", "0", IDC_S_U},
        {"U negative", -15, 20, "4000", "2500", "-0.3", IDC_S_U},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.popis);
        UdajeBudovy.Te = p.te;
        UdajeMistnosti.Ti[1] = p.ti;
        user.ExpectModal<CStena>([&](CStena& d, User& u) {
            u.Type(IDC_S_SIRKA, p.sirka);
            u.Type(IDC_S_VYSKA, p.vyska);
            u.Type(IDC_S_U, p.u);
            u.Click(IDOK);
            EXPECT_FALSE(d.HasEnded_());
            EXPECT_TRUE(u.HasFocus(p.pole));
            u.End(IDCANCEL);
        });
        CStena dlg(nullptr);
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
    }
}

TEST_F(Stena, InteriorWallStoresTiMinusTheAdjacentTemperatureAndReopensSo)
{
    Uprav(2, [](CStena&, User& u) {
        u.Click(IDC_S_VNITRNI);
        EXPECT_FALSE(u.IsEnabled(IDC_S_ROZDIL_VNEJSI));
        u.Type(IDC_S_SOUSEDNI, "5");
        EXPECT_EQ(CString("15"), u.Text(IDC_S_ROZDIL_VNITRNI));
        u.Select(IDC_S_DRUH, 1);
        u.End(IDOK);
    });
    const int s = SlotSteny(1, 2);
    EXPECT_EQ(15, UdajeSteny.RozdilTeplot[s]);
    EXPECT_STREQ("SN ", UdajeSteny.Druh[s]);
    EXPECT_EQ(3, UdajeMistnosti.PocetSten[1]) << "editing adds no wall";
    Uprav(2, [](CStena&, User& u) {
        EXPECT_EQ(1, u.Checked(IDC_S_VNITRNI));
        EXPECT_EQ(CString("15"), u.Text(IDC_S_ROZDIL_VNITRNI));
        EXPECT_EQ(CString("5"), u.Text(IDC_S_SOUSEDNI));
        EXPECT_EQ(CString("0.300"), u.Text(IDC_S_U));
        EXPECT_EQ(CString("SN -Inner Wall"), u.Text(IDC_S_DRUH));
        u.End(IDCANCEL);
    });
}

// The side a stored wall reopens on follows from its difference and the
// temperatures in force now.
TEST_F(Stena, ReopenedSideFollowsTheStoredDifference)
{
    struct Pripad {
        const char* popis;
        int ulozeny;
        int te;
        int strana;
        const char* sousedni;
    } pripady[] = {
        {"interior wall equal to |Te| + Ti", 35, -15, IDC_S_VNEJSI, ""},
        {"external wall after Te changed", 35, -12, IDC_S_VNITRNI, "-15"},
        {"interior wall", 5, -15, IDC_S_VNITRNI, "15"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.popis);
        UdajeSteny.RozdilTeplot[SlotSteny(1, 1)] = p.ulozeny;
        UdajeBudovy.Te = p.te;
        Uprav(1, [&](CStena&, User& u) {
            EXPECT_EQ(1, u.Checked(p.strana));
            EXPECT_EQ(CString(p.sousedni), u.Text(IDC_S_SOUSEDNI));
            u.End(IDOK);
        });
    }
}

TEST_F(Stena, TheStoredDifferenceIsThatBesideTheSelectedButton)
{
    Uprav(1, [](CStena&, User& u) {
        u.Click(IDC_S_VNITRNI);
        u.Type(IDC_S_SOUSEDNI, "-3");
        u.Click(IDC_S_VNEJSI);
        u.End(IDOK);
    });
    EXPECT_EQ(35, UdajeSteny.RozdilTeplot[SlotSteny(1, 1)]);
    UdajeSteny.RozdilTeplot[SlotSteny(1, 1)] = 8;
    Uprav(1, [](CStena&, User& u) { u.End(IDOK); });
    EXPECT_EQ(8, UdajeSteny.RozdilTeplot[SlotSteny(1, 1)]) << "accepted untouched";
}

TEST_F(Stena, KindCodeIsTheSelectionOnly)
{
    struct Pripad {
        void (*vyber)(User&);
        const char* kod;
    } pripady[] = {
        {[](User& u) { u.Select(IDC_S_DRUH, 6); }, "Sch"},
        {[](User& u) { u.Select(IDC_S_DRUH, 1); }, "SN "},
        {[](User& u) { u.Type(IDC_S_DRUH, "Str-typed"); }, "???"},
        {[](User&) {}, "???"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.kod);
        UdajeSteny.Druh[SlotSteny(1, 3)][0] = '\0';
        user.ExpectModal<CStena>([&](CStena&, User& u) {
            EXPECT_EQ(CString(""), u.Text(IDC_S_DRUH));
            u.Type(IDC_S_SIRKA, "1000");
            u.Type(IDC_S_U, "1");
            p.vyber(u);
            u.End(IDOK);
        });
        CStena dlg(nullptr);
        dlg.DoModal();
        EXPECT_STREQ(p.kod, ZadanaStena.Druh);
    }
}

TEST_F(Stena, TypedUIsReadWithEitherSeparatorUnderADecimalCommaLocale)
{
    HYKO_LOCALE(carka, "cs_CZ.UTF-8");
    for (const char* text : {"1.25", "1,25"}) {
        user.ExpectModal<CStena>([&](CStena&, User& u) {
            u.Type(IDC_S_SIRKA, "1000");
            u.Type(IDC_S_U, text);
            u.End(IDOK);
        });
        CStena dlg(nullptr);
        dlg.DoModal();
        EXPECT_DOUBLE_EQ(1.25, ZadanaStena.U) << text;
    }
}

TEST_F(Stena, UFromTheWallsTable)
{
    vstup_test::ZapisTabulku(m_data + "Hyko_StK.Cz.dbf", {30, 5, 5, 6},
                             {{"Brick 450", "450", "1400", "0,85"}, {"Aerated 375", "375", "500", "0.28"}});
    Uprav(1, [](CStena&, User& u) {
        u.Click(IDC_S_VYBER_U);
        EXPECT_EQ(CString("0.280"), u.Text(IDC_S_U));
        u.Click(IDC_S_VYBER_U);
        EXPECT_EQ(CString("0.850"), u.Text(IDC_S_U));
        u.Click(IDC_S_VYBER_U);
        EXPECT_EQ(CString("0.000"), u.Text(IDC_S_U)) << "OK before a choice";
        u.Click(IDOK);
        EXPECT_TRUE(u.HasFocus(IDC_S_U));
        u.End(IDCANCEL);
    }, [this] {
    user.ExpectModal<CSoucinitelSteny>([](CSoucinitelSteny& d, User& u) {
        EXPECT_EQ(0, static_cast<CComboBox*>(d.GetDlgItem(IDC_SS_KONSTRUKCE))->GetCurSel());
        EXPECT_EQ(CString("Thickness"), u.Text(IDC_SS_TLOUSTKA));
        EXPECT_EQ(CString("Weight"), u.Text(IDC_SS_HMOTNOST));
        EXPECT_EQ(CString("Coefficiency"), u.Text(IDC_SS_U));
        u.Pick(IDC_SS_KONSTRUKCE, 1);
        EXPECT_EQ(CString("375"), u.Text(IDC_SS_TLOUSTKA));
        EXPECT_EQ(CString("500"), u.Text(IDC_SS_HMOTNOST));
        u.End(IDOK);
    });
    user.ExpectModal<CSoucinitelSteny>([](CSoucinitelSteny&, User& u) {
        u.Pick(IDC_SS_KONSTRUKCE, 0);
        u.End(IDOK);
    });
    user.ExpectModal<CSoucinitelSteny>([](CSoucinitelSteny&, User& u) { u.End(IDOK); });
    });
    EXPECT_DOUBLE_EQ(0.3, UdajeSteny.U[SlotSteny(1, 1)]) << "cancelled";
}

TEST_F(Stena, AdjacentRoomTemperatureForTheBuildingsTe)
{
    struct Pripad {
        int te;
        int id;
        const char* vybrana;  // "Select": none for this Te
    } pripady[] = {
        {-12, IDC_TS_NEPROPUSTNA, "-6"}, {-18, IDC_TS_S_IZOLACI, "-3"}, {-21, IDC_TS_VZDUCHOVA_MEZERA, "-18"},
        {-15, IDC_TS_SOUSEDNI_BUDOVA, "10"}, {-18, IDC_TS_BEZ_DVERI, "3"}, {-20, IDC_TS_VYTAPENE, "Select"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(std::to_string(p.te) + " " + p.vybrana);
        UdajeBudovy.Te = p.te;
        ZadanaStena.TeplotaSousedni = 4;
        const bool vybrano = strcmp(p.vybrana, "Select") != 0;
        Uprav(2, [&](CStena&, User& u) {
            u.Click(IDC_S_VNITRNI);
            u.Type(IDC_S_SOUSEDNI, "12");
            u.Click(IDC_S_VYBER_TEPLOTY);
            if (vybrano) {
                EXPECT_EQ(CString(p.vybrana), u.Text(IDC_S_SOUSEDNI));
                EXPECT_EQ(CString(std::to_string(20 - atoi(p.vybrana)).c_str()), u.Text(IDC_S_ROZDIL_VNITRNI));
            } else {
                EXPECT_EQ(CString("12"), u.Text(IDC_S_SOUSEDNI)) << "nothing picked: the wall keeps its value";
                EXPECT_EQ(CString("8"), u.Text(IDC_S_ROZDIL_VNITRNI));
            }
            u.End(IDOK);
        }, [&] {
        user.ExpectModal<CTeplotaSousedni>([&](CTeplotaSousedni&, User& u) {
            EXPECT_EQ(CString(std::to_string(p.te).c_str()), u.Text(IDC_TS_TE));
            EXPECT_EQ(CString("Select"), u.Text(IDC_TS_VYBRANA));
            EXPECT_FALSE(u.IsEnabled(IDOK));
            EXPECT_FALSE(u.IsVisible(IDCANCEL));
            u.Click(IDC_TS_KOTELNY);
            u.Click(p.id);
            EXPECT_EQ(0, u.Checked(IDC_TS_KOTELNY)) << "one case at a time";
            EXPECT_EQ(CString(p.vybrana), u.Text(IDC_TS_VYBRANA));
            EXPECT_EQ(vybrano, u.IsEnabled(IDOK));
            if (vybrano)
                u.End(IDOK);
            else
                u.Escape();
        });
        });
        EXPECT_EQ(vybrano ? atoi(p.vybrana) : 4, ZadanaStena.TeplotaSousedni);
    }
}

}  // namespace
