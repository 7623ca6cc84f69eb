// The CAD buttons of the Room, Wall and Opening dialogs with a scripted
// TurboCAD, and the height request through a CAD variable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "cadlink/turbocad/tests/tcad_server.h"
#include "heatloss/core/input/input_records.h"
#include "heatloss/core/input/tests/input_test_support.h"

namespace {

using vstup_test::PostavMistnost;
using vstup_test::ScriptedUser;
using vstup_test::User;

class TurboCad : public vstup_test::VstupTest {
protected:
    void SetUp() override
    {
        VstupTest::SetUp();
        VstupniNastaveni().TypCAD = CAD_TCAD80;
        m_server.Registruj(true);
    }
    void TearDown() override
    {
        EXPECT_TRUE(m_server.m_chyby.empty()) << ::testing::PrintToString(m_server.m_chyby);
        EXPECT_EQ(0, m_server.Zivych());
        m_server.Odregistruj();
        VstupTest::TearDown();
    }
    void Upozorneni()
    {
        user.ExpectBox({.textContains = "AutoCAD LT   i   TurboCAD !", .caption = "Hyko - notice",
                        .flags = MB_OK | MB_ICONWARNING});
    }
    tcad::Server m_server;
    ScriptedUser user;
};

TEST_F(TurboCad, RoomTakesDistancesACountAndItsAttributes)
{
    tcad::Grafika g;
    g.nazev = "Místnost";
    g.x = 10;
    g.y = 10;
    g.texty = {{"č.m.", "9.99"}, {"Č.M.", "1.05"}, {"TI", "22"}, {"ti", "5"}};
    m_server.m_grafiky = {g};
    user.ExpectModal<CMistnost>([this](CMistnost&, User& u) {
        m_server.Bod(0, 0);
        m_server.Bod(3456.4, 0);
        u.Click(IDC_M_CAD_DELKA);
        EXPECT_EQ(CString("3456"), u.Text(IDC_M_DELKA));
        m_server.Bod(0, 0);
        m_server.Bod(0, 2999.6);
        u.Click(IDC_M_CAD_SIRKA);
        EXPECT_EQ(CString("3000"), u.Text(IDC_M_SIRKA));
        for (int i = 0; i < 3; ++i)
            m_server.Bod(i, i);
        m_server.Konec();
        u.Click(IDC_M_CAD_DVERE);
        EXPECT_EQ(CString("3"), u.Text(IDC_M_DVERE));
        m_server.Konec();
        u.Click(IDC_M_CAD_DVERE);
        EXPECT_EQ(CString("0"), u.Text(IDC_M_DVERE));
        u.Type(IDC_M_VYSKA, "2600");
        m_server.Bod(10, 10);
        u.Click(IDC_M_CAD_CISLO);  // then the height request, which TurboCAD has not
        EXPECT_EQ(CString("1.05"), u.Text(IDC_M_CISLO));
        EXPECT_EQ(CString("22"), u.Text(IDC_M_TI));
        EXPECT_EQ(CString("2600"), u.Text(IDC_M_VYSKA));
        u.Click(IDC_M_CAD_VYSKA);
        EXPECT_EQ(CString("2600"), u.Text(IDC_M_VYSKA));
        // The user ends the picking: no distance.
        m_server.Konec();
        u.Click(IDC_M_CAD_DELKA);
        EXPECT_EQ(CString(""), u.Text(IDC_M_DELKA));
        u.End(IDCANCEL);
    });
    Upozorneni();
    Upozorneni();
    CMistnost dlg(nullptr);
    dlg.DoModal();
}

TEST_F(TurboCad, WallAndOpeningMeasureInTheDrawing)
{
    PostavMistnost(1, 1, 0);
    KurzorMistnosti = 2;
    KurzorSteny = 2;
    user.ExpectModal<CStena>([this](CStena&, User& u) {
        m_server.Bod(0, 0);
        m_server.Bod(3000, 4000);
        u.Click(IDC_S_CAD_SIRKA);
        EXPECT_EQ(CString("5000"), u.Text(IDC_S_SIRKA));
        m_server.Bod(0, 0);
        m_server.Bod(0, 2750.2);
        u.Click(IDC_S_CAD_VYSKA);
        EXPECT_EQ(CString("2750"), u.Text(IDC_S_VYSKA));
        m_server.Konec();
        u.Click(IDC_S_CAD_VYSKA);
        EXPECT_EQ(CString(""), u.Text(IDC_S_VYSKA));
        u.End(IDCANCEL);
    });
    CStena stena(nullptr);
    stena.DoModal();

    user.ExpectModal<COtvor>([this](COtvor&, User& u) {
        m_server.Bod(0, 0);
        m_server.Bod(1200, 0);
        u.Click(IDC_O_CAD_SIRKA);
        EXPECT_EQ(CString("1200"), u.Text(IDC_O_SIRKA));
        m_server.Bod(0, 0);
        m_server.Bod(0, 1500);
        u.Click(IDC_O_CAD_VYSKA);
        EXPECT_EQ(CString("1500"), u.Text(IDC_O_VYSKA));
        m_server.Bod(1, 1);
        m_server.Bod(2, 2);
        m_server.Konec();
        u.Click(IDC_O_CAD_POCET);
        EXPECT_EQ(CString("2"), u.Text(IDC_O_POCET));
        u.End(IDCANCEL);
    });
    COtvor otvor(nullptr);
    otvor.DoModal();
}

// Without TurboCAD running and startable the request fails and the
// fields are emptied.
TEST_F(TurboCad, ACountThatFailsEmptiesTheField)
{
    m_server.Odregistruj();
    user.ExpectModal<COtvor>([](COtvor&, User& u) {
        u.Type(IDC_O_POCET, "4");
        u.Click(IDC_O_CAD_POCET);
        EXPECT_EQ(CString(""), u.Text(IDC_O_POCET));
        u.End(IDCANCEL);
    });
    user.ExpectBox({.caption = std::nullopt});
    COtvor dlg(nullptr);
    dlg.DoModal();
}

class VyskaZCad : public vstup_test::VstupTest {
protected:
    ScriptedUser user;
};

TEST_F(VyskaZCad, TheHeightComesFromTheCadVariable)
{
    struct Pripad {
        int druh;
        const char* dotaz;
    } pripady[] = {{CAD_ACAD14, "users3"}, {CAD_ACADLT, "_getenv users3 "}};
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.druh);
        VstupniNastaveni().TypCAD = p.druh;
        setenv("HYKO_ODPOVED_NACTI", "(\"USERS3\" \"\" \"2650\")", 1);
        unsetenv("HYKO_DOTAZ_NACTI");
        user.ExpectModal<CMistnost>([](CMistnost&, User& u) {
            u.Click(IDC_M_CAD_VYSKA);
            EXPECT_EQ(CString("2650"), u.Text(IDC_M_VYSKA));
            u.End(IDCANCEL);
        });
        CMistnost dlg(nullptr);
        dlg.DoModal();
        const char* dotaz = getenv("HYKO_DOTAZ_NACTI");
        EXPECT_STREQ(p.dotaz, dotaz ? dotaz : "(none)");
    }
    unsetenv("HYKO_ODPOVED_NACTI");
}

}  // namespace
