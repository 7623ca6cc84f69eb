// A room entered through the dialogs is the room the calculation and the
// document know.
#include <gtest/gtest.h>

#include <cstring>

#include "heatloss/core/heat_loss.h"
#include "heatloss/core/hko_document.h"
#include "heatloss/core/input/input_records.h"
#include "heatloss/core/input/tests/input_test_support.h"
#include "heatloss/core/testsupport/sample_building.h"
#include "platform/testing/environment.h"

namespace {

using vstup_test::ScriptedUser;
using vstup_test::User;

class CestaBudovy : public vstup_test::VstupTest {};

TEST_F(CestaBudovy, EnteredCalculatedSavedAndReadBack)
{
    UdajeBudovy.Te = -15;
    UdajeBudovy.B = 8;
    UdajeBudovy.p2 = 0.0;
    ScriptedUser user;
    user.ExpectModal<CVstupniData>([](CVstupniData&, User& u) {
        u.Focus(IDC_VD_MISTNOSTI);
        u.Click(IDC_VD_NOVY);
        u.Focus(IDC_VD_STENY);
        u.Click(IDC_VD_NOVY);
        u.Focus(IDC_VD_OTVORY);
        u.Click(IDC_VD_NOVY);
        u.End(IDOK);
    });
    user.ExpectModal<CMistnost>([](CMistnost&, User& u) {
        u.Type(IDC_M_CISLO, "101");
        u.Type(IDC_M_NAZEV, "Obývací pokoj");
        u.Type(IDC_M_DELKA, "4000");
        u.Type(IDC_M_SIRKA, "3000");
        u.Type(IDC_M_VYSKA, "2500");
        u.Type(IDC_M_TI, "20");
        u.Type(IDC_M_DVERE, "1");
        u.Type(IDC_M_VYMENA, "20");
        u.Select(IDC_M_STRANA, 5);
        u.End(IDOK);
    });
    user.ExpectModal<CStena>([](CStena&, User& u) {
        EXPECT_EQ(CString("35"), u.Text(IDC_S_ROZDIL_VNEJSI));
        u.Select(IDC_S_DRUH, 1);
        u.Select(IDC_S_DRUH, 0);
        u.Type(IDC_S_SIRKA, "4000");
        u.Type(IDC_S_U, "0.3");
        u.End(IDOK);
    });
    user.ExpectModal<COtvor>([](COtvor&, User& u) {
        u.Select(IDC_O_DRUH, 1);
        u.Type(IDC_O_SIRKA, "1500");
        u.Type(IDC_O_VYSKA, "1500");
        u.Type(IDC_O_U, "1.5");
        u.Type(IDC_O_I, "1.4");
        u.Type(IDC_O_SPARY, "6000");
        u.Type(IDC_O_POCET, "1");
        u.End(IDOK);
    });
    CVstupniData dlg(nullptr);
    ASSERT_EQ(IDOK, dlg.DoModal());

    ASSERT_EQ(1, VypocetTepelnychZtrat());
    const double zadana = VysledekMistnosti.CelkovaZtrata[1];
    const HykoBudova zadanaBudova = theBudova;

    HykoBudova vzor;
    PostavJednuMistnost(vzor);
    theBudova = vzor;
    ASSERT_EQ(1, VypocetTepelnychZtrat());
    EXPECT_DOUBLE_EQ(VysledekMistnosti.CelkovaZtrata[1], zadana);
    EXPECT_GT(zadana, 0.0);

    theBudova = zadanaBudova;
    const std::string cesta = kelvo::testing::WorkDir() + "/dum.hko";
    ASSERT_EQ(1, UlozDokument(cesta.c_str()));
    theBudova = HykoBudova();
    ASSERT_EQ(1, NactiDokument(cesta.c_str()));
    EXPECT_EQ(2, PocetMistnosti);
    EXPECT_STREQ("101", UdajeMistnosti.Cislo[1]);
    EXPECT_STREQ("Obývací pokoj", UdajeMistnosti.Nazev[1]);
    EXPECT_STREQ("N", UdajeMistnosti.SvetStrana[1]);
    EXPECT_EQ(2500, UdajeMistnosti.Vyska[1]);
    const int s = SlotSteny(1, 1), o = SlotOtvoru(1, 1, 1);
    EXPECT_STREQ("SO ", UdajeSteny.Druh[s]);
    EXPECT_EQ(35, UdajeSteny.RozdilTeplot[s]);
    EXPECT_DOUBLE_EQ(0.3, UdajeSteny.U[s]);
    EXPECT_EQ(2, UdajeSteny.PocetOtvoru[s]);
    EXPECT_STREQ("OZ ", UdajeOtvoru.Druh[o]);
    EXPECT_DOUBLE_EQ(1.4, UdajeOtvoru.i[o]);
    EXPECT_EQ(6000, UdajeOtvoru.DelkaSpar[o]);
    ASSERT_EQ(1, VypocetTepelnychZtrat());
    EXPECT_DOUBLE_EQ(zadana, VysledekMistnosti.CelkovaZtrata[1]);
}

}  // namespace
