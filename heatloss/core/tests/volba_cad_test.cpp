// The CAD chosen in the program reaches the room, wall and opening dialogs:
// the user picks TurboCAD with the toolbar's CAD choice, and the next dialogs
// show their CAD buttons of that kind and measure in the scripted TurboCAD.
#include <gtest/gtest.h>

#include "app_test_support.h"
#include "cadlink/connect/detekce.h"
#include "cadlink/connect/tests/registr.h"
#include "cadlink/connect/zelvordlg.h"
#include "cadlink/turbocad/tests/tcad_server.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/input/input_dialogs.h"
#include "heatloss/core/input/resource_input.h"
#include "heatloss/core/resource.h"

namespace {

using kelvo::testing::User;

class VolbaCad : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // TurboCAD 8 as an installation leaves it.
        ZapisDoRegistru(HKEY_CLASSES_ROOT, "TurboCAD.Application.4\\CLSID", "", "{0}");
        ZapisDoRegistru(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Tcw80.exe", "",
                        "C:\\TurboCAD\\Tcw.exe");
        m_server.Registruj(true);
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        EXPECT_TRUE(m_server.m_chyby.empty()) << ::testing::PrintToString(m_server.m_chyby);
        EXPECT_EQ(0, m_server.Zivych());
        m_server.Odregistruj();
    }
    // The room dialog of a new room opened from the Data dialog, then the
    // wall of that room and an opening of the wall; `mistnost`, `stena` and
    // `otvor` look at the live dialogs.
    void VstupniData(std::function<void(CMistnost&, User&)> mistnost, std::function<void(CStena&, User&)> stena,
                     std::function<void(COtvor&, User&)> otvor)
    {
        uzivatel.ExpectModal<CVstupniData>([](CVstupniData&, User& u) {
            u.Focus(IDC_VD_MISTNOSTI);
            u.Click(IDC_VD_NOVY);
            u.Focus(IDC_VD_STENY);
            u.Click(IDC_VD_NOVY);
            u.Focus(IDC_VD_OTVORY);
            u.Click(IDC_VD_NOVY);
            u.Escape();
        });
        uzivatel.ExpectModal<CMistnost>([mistnost](CMistnost& d, User& u) {
            mistnost(d, u);
            u.Type(IDC_M_CISLO, "1.01");
            u.Type(IDC_M_NAZEV, "Kuchyň");
            if (u.Text(IDC_M_DELKA).IsEmpty())
                u.Type(IDC_M_DELKA, "3000");
            u.Type(IDC_M_SIRKA, "2000");
            u.Type(IDC_M_VYSKA, "2600");
            u.Type(IDC_M_TI, "22");
            u.End(IDOK);
        });
        uzivatel.ExpectModal<CStena>([stena](CStena& d, User& u) {
            stena(d, u);
            u.Type(IDC_S_SIRKA, "4000");
            u.Type(IDC_S_U, "0.25");
            u.End(IDOK);
        });
        uzivatel.ExpectModal<COtvor>([otvor](COtvor& d, User& u) {
            otvor(d, u);
            u.End(IDCANCEL);
        });
        ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_VSTUPNIDATA));
        EXPECT_EQ(0u, uzivatel.Pending());
    }
    tcad::Server m_server;
};

TEST_F(VolbaCad, TheCadChosenInTheProgramReachesTheInputDialogsWhenTheyOpen)
{
    Spust();
    ASSERT_EQ(CAD_ZADNY, theApp.m_nTypCAD);
    // No CAD chosen: no CAD buttons.
    VstupniData([](CMistnost&, User& u) { EXPECT_FALSE(u.IsVisible(IDC_M_CAD_DELKA)); },
                [](CStena&, User& u) { EXPECT_FALSE(u.IsVisible(IDC_S_CAD_SIRKA)); },
                [](COtvor&, User& u) { EXPECT_FALSE(u.IsVisible(IDC_O_CAD_POCET)); });
    EXPECT_EQ(0, m_server.m_nVyberu);

    uzivatel.ExpectModal<CZelvorDlg>([](CZelvorDlg&, User& u) {
        u.Click(IDC_ZELVOR_BTN_TCAD80);
        u.End(IDOK);
    });
    ASSERT_TRUE(Ramec()->m_wndToolBar.ClickButton_(ID_VOLBACAD));
    ASSERT_EQ(CAD_TCAD80, theApp.m_nTypCAD);

    const HICON ikona = IkonaZelvoru(IDI_CAD_TCAD8, 16);
    VstupniData(
        [&](CMistnost& d, User& u) {
            for (CZelvor* t : {&d.m_CadCislo, &d.m_CadDelka, &d.m_CadSirka, &d.m_CadVyska, &d.m_CadDvere}) {
                EXPECT_EQ(CAD_TCAD80, t->m_nCAD);
                EXPECT_EQ(ikona, t->GetIcon());
            }
            EXPECT_TRUE(u.IsVisible(IDC_M_CAD_DELKA));
            m_server.Bod(0, 0);
            m_server.Bod(3456.4, 0);
            u.Click(IDC_M_CAD_DELKA);
            EXPECT_EQ(CString("3456"), u.Text(IDC_M_DELKA));
        },
        [&](CStena& d, User& u) {
            EXPECT_EQ(CAD_TCAD80, d.m_CadSirka.m_nCAD);
            EXPECT_EQ(ikona, d.m_CadVyska.GetIcon());
            m_server.Bod(0, 0);
            m_server.Bod(0, 2750.2);
            u.Click(IDC_S_CAD_VYSKA);
            EXPECT_EQ(CString("2750"), u.Text(IDC_S_VYSKA));
        },
        [&](COtvor& d, User& u) {
            EXPECT_EQ(CAD_TCAD80, d.m_CadPocet.m_nCAD);
            m_server.Bod(1, 1);
            m_server.Bod(2, 2);
            m_server.Konec();
            u.Click(IDC_O_CAD_POCET);
            EXPECT_EQ(CString("2"), u.Text(IDC_O_POCET));
        });
    ASSERT_EQ(3, PocetMistnosti);
    EXPECT_EQ(3456, UdajeMistnosti.Delka[2]) << "the length measured in the drawing";
}

}  // namespace
