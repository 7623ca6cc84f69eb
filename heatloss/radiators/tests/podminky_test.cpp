// The modified operating conditions: command 32793 on the program's radiator
// data, the temperature data and the connection, position and coverage choices.
#include <gtest/gtest.h>

#include "heatloss/core/resource.h"
#include "heatloss/radiators/resource_telesa.h"
#include "heatloss/radiators/teleso_dialogy.h"
#include "teleso_test_support.h"

using kelvo::testing::User;

namespace {

// Tests queue handlers with ExpectModal first and then run the command. A modal dialog blocks its
// caller, so a handler queued later would come too late. Each handler plays the user inside the
// open dialog and must end it, after which the test reads theTeleso, where OK leaves its results.
class PodminkyTest : public TelesaTest {
protected:
    // ASSERT_TRUE returns from this helper only. If the button click fails, the calling test still
    // goes on to its own checks.
    void Prikaz() { ASSERT_TRUE(Ramec()->m_wndToolBar.ClickButton_(ID_ZMENENEPODMINKY)); }
};

TEST_F(PodminkyTest, TheCommandShowsTheFactorsOfTheStartValuesAndStoresThemAsShown)
{
    // The start state is 70/55 with a room at 20, so the mean excess is 62.5 - 20 = 42.5 and the
    // temperature factor is (42.5 / 60) ^ 1.33 = 0.632144, shown as 0.632.
    uzivatel.ExpectModal<CZmenenePodminky>([](CZmenenePodminky& d, User& u) {
        EXPECT_EQ(CString("0.999"), u.Text(IDC_FI_HMOTNOST));
        EXPECT_EQ(CString("0.632"), u.Text(IDC_FI_T));
        EXPECT_EQ(CString("1.000"), u.Text(IDC_FI_O));
        EXPECT_EQ(1, u.Checked(IDC_DRUH_DESKOVE));
        // Outside product mode the type is chosen here and the carrier and elements are not.
        EXPECT_TRUE(u.IsEnabled(IDC_DRUH_CLANKOVE));
        EXPECT_FALSE(u.IsEnabled(IDC_FI_CLANKY));
        EXPECT_FALSE(u.IsEnabled(IDC_FI_NOSNA_INFO));
        EXPECT_DOUBLE_EQ(1.33, d.m_dExponent);
        // The path is empty when no screenshot folder is set, so an ordinary run writes no
        // picture.
        const std::string snimek = telesa_test::Snimek("zmenene-podminky.png");
        if (!snimek.empty())
            u.Screenshot(snimek);
        u.End(IDOK);
    });
    Prikaz();
    // The stored values are the rounded texts, not the full results: 0.632144 would fail the exact
    // comparison with 0.632.
    EXPECT_DOUBLE_EQ(0.999, theTeleso.m_dFiHmotnost);
    EXPECT_DOUBLE_EQ(0.632, theTeleso.m_dFiT);
    EXPECT_DOUBLE_EQ(70.0, theTeleso.m_dPrivod);
    // Nothing may be left queued. A dialog that never opened would leave its handler unrun, and
    // the checks inside it would pass unnoticed.
    EXPECT_EQ(0, uzivatel.Pending());
}

TEST_F(PodminkyTest, SegmetTakesItsExponentAndRecomputesBothTemperatureFactors)
{
    uzivatel.ExpectModal<CZmenenePodminky>([](CZmenenePodminky& d, User& u) {
        u.Click(IDC_DRUH_CLANKOVE);
        EXPECT_DOUBLE_EQ(1.25, d.m_dExponent);
        EXPECT_EQ(1, d.m_nDruh);
        EXPECT_EQ(CString("0.650"), u.Text(IDC_FI_T));  // (42.5 / 60) ^ 1.25
        EXPECT_EQ(CString("0.999"), u.Text(IDC_FI_HMOTNOST));
        // Type 2 shares the exponent 1.25 with type 1, so the 0.650 worked out after the first
        // click is still the figure stored at the end.
        u.Click(IDC_DRUH_TRUBKOVE);
        EXPECT_EQ(2, d.m_nDruh);
        u.End(IDOK);
    });
    Prikaz();
    EXPECT_EQ(2, theTeleso.m_nDruh);
    EXPECT_DOUBLE_EQ(0.650, theTeleso.m_dFiT);
}

TEST_F(PodminkyTest, StornoChangesNothing)
{
    uzivatel.ExpectModal<CZmenenePodminky>([](CZmenenePodminky&, User& u) {
        u.Click(IDC_DRUH_CLANKOVE);
        u.End(IDCANCEL);
    });
    Prikaz();
    // Opening the dialog already works out 0.632, but that figure stays in the dialog until OK.
    // After a cancel theTeleso still holds type 0 and the untouched factor 1.0.
    EXPECT_EQ(0, theTeleso.m_nDruh);
    EXPECT_DOUBLE_EQ(1.0, theTeleso.m_dFiT);
}

TEST_F(PodminkyTest, TemperatureLimitsRecomputeMeanAndDifferenceAndTheFactors)
{
    // The click opens the temperature dialog from inside this handler and returns once that one
    // has closed. The next line therefore sees the factor for the new temperatures, and the second
    // handler has to be queued before Prikaz as well.
    uzivatel.ExpectModal<CZmenenePodminky>([](CZmenenePodminky&, User& u) {
        u.Click(IDC_FI_T_ZMENA);
        EXPECT_EQ(CString("0.785"), u.Text(IDC_FI_T));  // (50 / 60) ^ 1.33
        u.End(IDOK);
    });
    uzivatel.ExpectModal<CTeplotniUdaje>([](CTeplotniUdaje& t, User& tu) {
        EXPECT_EQ(1, tu.Checked(IDC_REZIM_MEZE));
        EXPECT_EQ(1, tu.Checked(IDC_NOSNA_VODA));
        EXPECT_FALSE(tu.IsEnabled(IDC_TEPLOTA_STREDNI));
        EXPECT_EQ(CString("62.5"), tu.Text(IDC_TEPLOTA_STREDNI));
        tu.Type(IDC_TEPLOTA_VRATKA, "65");
        tu.Type(IDC_TEPLOTA_PRIVOD, "75");
        // Once focus has moved on, the disabled fields must follow the limits: (75 + 65) / 2 =
        // 70.0 and 75 - 65 = 10.0.
        tu.Focus(IDC_TEPLOTA_TI);
        EXPECT_EQ(CString("70.0"), tu.Text(IDC_TEPLOTA_STREDNI));
        EXPECT_EQ(CString("10.0"), tu.Text(IDC_TEPLOTA_ROZDIL));
        const std::string snimek = telesa_test::Snimek("teplotni-udaje.png");
        if (!snimek.empty())
            tu.Screenshot(snimek);
        tu.End(IDOK);
        // The dialog object is still alive after End, and by then the edited values must already
        // be in its members.
        EXPECT_DOUBLE_EQ(70.0, t.m_dTm);
    });
    Prikaz();
    EXPECT_DOUBLE_EQ(75.0, theTeleso.m_dPrivod);
    EXPECT_DOUBLE_EQ(65.0, theTeleso.m_dVratka);
    EXPECT_DOUBLE_EQ(0.785, theTeleso.m_dFiT);
}

TEST_F(PodminkyTest, MeanAndDifferenceGiveTheLimits)
{
    // The dialog is run on its own here, so the test fills its members with a consistent set: 80
    // with a difference of 20 is the pair 90/70.
    CTeplotniUdaje dlg;
    dlg.m_nRezim = 1;
    dlg.m_dTs = 90;
    dlg.m_dTr = 70;
    dlg.m_dTm = 80;
    dlg.m_dDt = 20;
    uzivatel.ExpectModal<CTeplotniUdaje>([](CTeplotniUdaje&, User& u) {
        // Mode 1 turns the roles round: mean and difference are typed, and the limits are locked
        // and derived.
        EXPECT_FALSE(u.IsEnabled(IDC_TEPLOTA_PRIVOD));
        u.Type(IDC_TEPLOTA_ROZDIL, "10");
        u.Type(IDC_TEPLOTA_STREDNI, "60");
        u.Focus(IDC_TEPLOTA_TI);
        // Half the difference goes to each side of the mean: 60 + 5 = 65 and 60 - 5 = 55.
        EXPECT_EQ(CString("65.0"), u.Text(IDC_TEPLOTA_PRIVOD));
        EXPECT_EQ(CString("55.0"), u.Text(IDC_TEPLOTA_VRATKA));
        u.End(IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_DOUBLE_EQ(65.0, dlg.m_dTs);
}

// Temperatures for which a factor has no value are refused, the dialog stays.
TEST_F(PodminkyTest, TemperaturesWithoutFiniteFactorsAreRefused)
{
    // The rows take equality as well as the wrong order. With 70/70 the logarithmic mean becomes 0
    // / ln 1, and with the outlet at or below the room its logarithm has no finite value.
    struct Pripad {
        const char* privod;
        const char* vratka;
        const char* ti;
        const char* zprava;
    } pripady[] = {
        {"70", "70", "20", "inlet temperature must be above the outlet"},
        {"60", "70", "20", "inlet temperature must be above the outlet"},
        {"70", "20", "20", "outlet temperature must be above the indoor"},
        {"70", "55", "60", "outlet temperature must be above the indoor"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.privod + std::string("/") + p.vratka + "/" + p.ti);
        CTeplotniUdaje dlg;
        dlg.m_dTs = 70;
        dlg.m_dTr = 55;
        dlg.m_dTm = 62.5;
        dlg.m_dDt = 15;
        // The handler borrows the row by reference, which holds because DoModal runs it before the
        // loop moves on.
        uzivatel.ExpectModal<CTeplotniUdaje>([&p](CTeplotniUdaje& d, User& u) {
            u.Type(IDC_TEPLOTA_PRIVOD, p.privod);
            u.Type(IDC_TEPLOTA_VRATKA, p.vratka);
            u.Type(IDC_TEPLOTA_TI, p.ti);
            u.Focus(IDC_TEPLOTA_PRIVOD);
            u.Click(IDOK);
            // The message box has been answered by now, yet the dialog must still be open. Only
            // the cancel that follows lets DoModal return, hence IDCANCEL below.
            EXPECT_FALSE(d.HasEnded_());
            u.End(IDCANCEL);
        });
        // The box appears during the click on OK inside the handler, so its answer has to be
        // queued before DoModal.
        uzivatel.ExpectBox({.textContains = p.zprava, .caption = "Hyko - error", .answer = IDOK});
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
    }
    EXPECT_EQ(0, uzivatel.Pending());
}

TEST_F(PodminkyTest, ConnectionPositionAndCoverageTakeTheirCodesAndFactors)
{
    // Code 4 belongs with 0.98, so 0.5 is a deliberate mismatch. Confirming the coverage dialog
    // without touching it must replace the factor by the one for the code.
    theTeleso.m_nZakryti = 4;
    theTeleso.m_dFiO = 0.5;
    uzivatel.ExpectModal<CZmenenePodminky>([](CZmenenePodminky&, User& u) {
        u.Click(IDC_FI_O_ZMENA);
        EXPECT_EQ(CString("0.980"), u.Text(IDC_FI_O));
        u.Click(IDC_FI_X_ZMENA);
        EXPECT_EQ(CString("0.800"), u.Text(IDC_FI_X));
        u.Click(IDC_FI_P_ZMENA);
        EXPECT_EQ(CString("0.950"), u.Text(IDC_FI_P));
        // A choice given up keeps what was there.
        u.Click(IDC_FI_P_ZMENA);
        EXPECT_EQ(CString("0.950"), u.Text(IDC_FI_P));
        u.End(IDOK);
    });
    uzivatel.ExpectModal<CZakrytiTelesa>([](CZakrytiTelesa&, User& z) {
        // Button identifiers run on from the first one, so code k sits at first + k - 1 and + 3 is
        // code 4.
        EXPECT_EQ(1, z.Checked(IDC_ZAKRYTI_1 + 3));
        const std::string snimek = telesa_test::Snimek("zakryti-telesa.png");
        if (!snimek.empty())
            z.Screenshot(snimek);
        z.End(IDOK);
    });
    uzivatel.ExpectModal<CPripojeniTelesa>([](CPripojeniTelesa&, User& p) {
        EXPECT_EQ(1, p.Checked(IDC_PRIPOJENI_1));
        p.Click(IDC_PRIPOJENI_1 + 3);
        p.End(IDOK);
    });
    uzivatel.ExpectModal<CUmisteniTelesa>([](CUmisteniTelesa&, User& p) {
        p.Click(IDC_UMISTENI_1 + 1);
        p.End(IDOK);
    });
    // This second position dialog picks code 3, worth 0.90, and is cancelled. Code 2 and 0.95 from
    // the first one must survive, so the two handlers have to stay in this order.
    uzivatel.ExpectModal<CUmisteniTelesa>([](CUmisteniTelesa&, User& p) {
        p.Click(IDC_UMISTENI_1 + 2);
        p.End(IDCANCEL);
    });
    Prikaz();
    EXPECT_EQ(4, theTeleso.m_nZakryti);
    EXPECT_DOUBLE_EQ(0.98, theTeleso.m_dFiO);
    EXPECT_EQ(4, theTeleso.m_nPripojeni);
    EXPECT_DOUBLE_EQ(0.8, theTeleso.m_dFiX);
    EXPECT_EQ(2, theTeleso.m_nUmisteni);
    EXPECT_DOUBLE_EQ(0.95, theTeleso.m_dFiP);
}

TEST_F(PodminkyTest, EachChoiceTableGivesTheFactorOfItsCodeAndIgnoresOthers)
{
    struct Pripad {
        int kod;
        double fi;
    };
    // Taking the dialog through its base class lets one routine drive all three tables. The
    // arguments are the first button, the expected code and factor pairs, and one code that is not
    // in the table.
    auto over = [this](CVolbaSoucinitele& dlg, int prvni, std::initializer_list<Pripad> pripady, int mimo) {
        for (const Pripad& p : pripady) {
            dlg.m_nKod = p.kod;
            // No table holds -1, so a factor that OK failed to set would show up.
            dlg.m_dSoucinitel = -1.0;
            uzivatel.ExpectModal<CVolbaSoucinitele>([&](CVolbaSoucinitele&, User& u) {
                EXPECT_EQ(1, u.Checked(prvni + p.kod - 1)) << p.kod;
                u.End(IDOK);
            });
            EXPECT_EQ(IDOK, dlg.DoModal());
            EXPECT_DOUBLE_EQ(p.fi, dlg.m_dSoucinitel) << p.kod;
        }
        // A code outside the table checks nothing and keeps the factor.
        dlg.m_nKod = mimo;
        dlg.m_dSoucinitel = 0.5;
        uzivatel.ExpectModal<CVolbaSoucinitele>([&](CVolbaSoucinitele&, User& u) {
            EXPECT_EQ(0, u.Checked(prvni));
            u.End(IDOK);
        });
        // OK still closes the dialog with no button checked, and the factor set beforehand comes
        // back unchanged.
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_DOUBLE_EQ(0.5, dlg.m_dSoucinitel);
    };
    CPripojeniTelesa pripojeni;
    over(pripojeni, IDC_PRIPOJENI_1, {{1, 1.0}, {2, 1.0}, {3, 0.9}, {4, 0.8}, {5, 0.85}}, 6);
    CUmisteniTelesa umisteni;
    // The outside code is 0 here and one past the end for the other two, so both sides of the
    // range are tried.
    over(umisteni, IDC_UMISTENI_1, {{1, 1.0}, {2, 0.95}, {3, 0.9}}, 0);
    CZakrytiTelesa zakryti;
    over(zakryti, IDC_ZAKRYTI_1, {{1, 1.1}, {2, 1.0}, {3, 1.0}, {4, 0.98}, {5, 0.97}, {6, 0.96}, {7, 0.95}, {8, 0.87}},
         9);
}

TEST_F(PodminkyTest, ProductModeOffersTheCarrierInfoAndTheElementsOfASectionalHeater)
{
    CZmenenePodminky dlg;
    dlg.Napln(theTeleso);
    // Mode and type are set after Napln, so nothing it assigns can override them. The enabled
    // controls are then the reverse of those in the first test: the type is locked and the
    // elements are open.
    dlg.m_bVyrobek = true;
    dlg.m_nDruh = 1;
    uzivatel.ExpectModal<CZmenenePodminky>([](CZmenenePodminky&, User& u) {
        EXPECT_FALSE(u.IsEnabled(IDC_DRUH_DESKOVE));
        EXPECT_TRUE(u.IsEnabled(IDC_FI_CLANKY));
        u.Click(IDC_FI_NOSNA_INFO);
        u.End(IDOK);
    });
    // The information box opens while the handler is clicking, so it is queued before DoModal
    // although it appears second.
    uzivatel.ExpectBox({.textContains = "77. Při použití jiné teplonosné látky", .answer = IDOK});
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(0, uzivatel.Pending());
}

// Opening the heater design only recomputes the radiator data, with no window.
TEST_F(PodminkyTest, TheRecomputeFlagShowsNothingAndIsCleared)
{
    theTeleso.m_dPrivod = 90.0;
    theTeleso.m_dVratka = 70.0;
    Ramec()->m_bJenPrepocet = 1;
    // No dialog is queued because none may open. With 90/70 and a room at 20 the mean excess is
    // exactly 60, which gives the temperature factor 1.0.
    Ramec()->OnZmenenePodminky();
    // The flag serves one call. Left set, it would make the next use of the command silent too.
    EXPECT_EQ(0, Ramec()->m_bJenPrepocet);
    // Without the dialog the factor is stored unrounded: 1.001 would miss this tolerance.
    EXPECT_NEAR(1.000769, theTeleso.m_dFiHmotnost, 1e-6);
    EXPECT_DOUBLE_EQ(1.0, theTeleso.m_dFiT);
}

}  // namespace
