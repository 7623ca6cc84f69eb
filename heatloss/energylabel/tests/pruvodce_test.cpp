// The energy-label wizard as the user meets it: opened through the frame's
// handler, its pages filled, visited in any order, the label saved.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "heatloss/core/building_data.h"
#include "heatloss/core/resource.h"
#include "heatloss/energylabel/resource_stitek.h"
#include "heatloss/energylabel/stranky.h"
#include "hyko_test_support.h"
#include "platform/testing/environment.h"
#include "platform/testing/gui/screen_check.h"
#include "stitek_test_support.h"

using kelvo::testing::User;
using stitek_test::Stranka;
using stitek_test::UpravBunku;
using stitek_test::Zapis;

namespace {

// Review pictures of the pages, when a folder for them is given.
void Snimek(User& u, const char* nazev)
{
    // Without the variable getenv returns null and no picture is taken, so an ordinary run needs
    // no folder.
    if (const char* slozka = std::getenv("KELVO_SCREENSHOTS")) {
        EXPECT_TRUE(u.Screenshot(std::string(slozka) + "/" + nazev + ".png"));
    }
}

// The record of the worked building as the workbook gives it back: Ht only
// in the stored cells, nothing computed yet.
TUdajeStitku VzorovaBudova()
{
    // The figures are chosen to be easy to follow: the ratio is 500 / 1000 = 0.5 and the single
    // filled row gives 400 * 0.5 * 1 = 200.00. m_dHt is left at 0 on purpose, so a test that sees
    // 200.000 knows it was added up from the cells.
    TUdajeStitku u;
    u.m_dObjem = 1000;
    u.m_dPlocha = 500;
    u.m_dVnitrniTeplota = 20;
    u.m_strVyskaPodlazi = "ANO";
    u.m_strKonstrukce[0][0] = "400.0";
    u.m_strKonstrukce[0][1] = "0.5";
    u.m_strKonstrukce[0][3] = "1";
    u.m_strKonstrukce[0][4] = "200.00";
    return u;
}

// Built on OtevreniTest because a saved label is also handed to the desktop's handler, whose log
// the tests read.
class PruvodceTest : public OtevreniTest {
protected:
    void SetUp() override
    {
        OtevreniTest::SetUp();
        Spust();
        // The outdoor temperature belongs to the global building; page two shows it and the tests
        // expect -12.
        theBudova.UdajeBudovy.Te = -12;
        // The record is global, so it is emptied to keep values of an earlier test out of this
        // one.
        theApp.UdajeStitku = TUdajeStitku();
    }
    // The record as the workbook holds it now.
    TUdajeStitku Ulozeny()
    {
        // Loading writes into the global record, so the one in memory is put aside and restored
        // afterwards. It is emptied before the load so that an item missing from the workbook
        // shows up as its default and not as the value in memory.
        const TUdajeStitku pametovy = theApp.UdajeStitku;
        theApp.UdajeStitku = TUdajeStitku();
        NactiEnergetickyStitek();
        const TUdajeStitku ulozeny = theApp.UdajeStitku;
        theApp.UdajeStitku = pametovy;
        return ulozeny;
    }
};

TEST_F(PruvodceTest, TheCommandStaysDisabledAndTheHandlerOpensTheSixPages)
{
    // The menu refuses the command and a message sent directly has no effect either, so the tests
    // open the wizard by calling the handler itself.
    EXPECT_FALSE(Ramec()->RunMenuCommand_(ID_ENERGETICKYSTITEK));
    Ramec()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ENERGETICKYSTITEK, 0), 0);  // dropped: no sheet opens

    // The whole workbook is kept as bytes, so that any write during a cancelled wizard would be
    // noticed.
    const std::string predtim = hyko_test::Obsah(m_sesit);
    uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
        CString titul;
        s.GetWindowText(titul);
        EXPECT_EQ(CString("Energetický štítek budovy"), titul);
        const char* const tituly[] = {"1. Identifikace budovy",    "2. Charakteristika budovy",
                                      "3. Ochlazované konstrukce", "4. Energetická náročnost",
                                      "5. Další údaje",            "6. Energetický štítek budovy"};
        ASSERT_EQ(6, s.GetPageCount());
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(CString(tituly[i]), s.GetPage(i)->GetTitle_()) << i;
        CWnd* pouzit = s.GetDlgItem(ID_APPLY_NOW);
        // A property sheet may lack the button or merely hide it, and both count as having none.
        EXPECT_TRUE(pouzit == nullptr || !pouzit->IsWindowVisible()) << "no Apply button";

        // A record of no known kind: no radio chosen, both lists closed.
        User p1(*s.GetPage(0));
        EXPECT_EQ(0, p1.Checked(IDC_ENST_BYDLENI));
        EXPECT_EQ(0, p1.Checked(IDC_ENST_TERCIALNI));
        EXPECT_FALSE(p1.IsEnabled(IDC_ENST_BYDLENI_DRUH));
        EXPECT_FALSE(p1.IsEnabled(IDC_ENST_TERCIALNI_DRUH));
        u.Wait(20);  // the sheet is on the screen before the user goes on
        Snimek(u, "stitek-1-identifikace");
        // The first name is empty because page one has already been captured; the loop starts at
        // 1.
        const char* const snimky[] = {"", "stitek-2-charakteristika", "stitek-3-konstrukce",
                                      "stitek-4-narocnost", "stitek-5-dalsi", "stitek-6-stitek"};
        for (int i = 1; i < 6; ++i) {
            s.ClickTab_(i);
            Snimek(u, snimky[i]);
        }
        User p6(*s.GetPage(5));
        // An empty record cannot be graded, so the last page shows the text for a label not
        // evaluated.
        EXPECT_EQ(CString(TEXT_NEVYHODNOCENO), p6.Text(IDC_ENST_VERDIKT));
        EXPECT_FALSE(p6.IsEnabled(IDC_ENST_TISK));
        u.End(IDCANCEL);
    });
    Ramec()->OnEnergetickyStitek();
    // EXPECT_TRUE on the comparison keeps the bytes of a binary workbook out of the failure
    // report, where EXPECT_EQ would print them.
    EXPECT_TRUE(predtim == hyko_test::Obsah(m_sesit)) << "Cancel writes nothing";
}

// One building is carried through all six pages, and the same figures are then looked for in three
// places: on the pages, in the label's file and in the workbook.
TEST_F(PruvodceTest, PagesFilledInTurnGiveTheGradeTheLabelAndTheWorkbook)
{
    // The line break here is a bare LF, while the written label is expected to have CR LF.
    Zapis(m_slozka + "/EnergetickyStitekSablona.htm",
          "%HodnataSEN% %HodnotaKlasifikace% %Provozovatel% %HodnotaDo100%\n<img src=\"EnergetickyStitekSablona.bmp\">");
    Zapis(m_slozka + "/EnergetickyStitekObrazek.gif", "GIF89a");
    const std::string stitek = hyko_test::Slozka("stitky") + "/dum.htm";
    uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
        User p1(Stranka<CEnStBuIdentifikace>(s, 0));
        // The chosen radio button enables its own list and leaves the other one closed.
        p1.Click(IDC_ENST_BYDLENI);
        EXPECT_TRUE(p1.IsEnabled(IDC_ENST_BYDLENI_DRUH));
        EXPECT_FALSE(p1.IsEnabled(IDC_ENST_TERCIALNI_DRUH));
        // List entries count from 0, so 3 picks the fourth one, stored as "4 - Bytový dům".
        p1.Pick(IDC_ENST_BYDLENI_DRUH, 3);
        // The markup characters test both ways out: the label gets them as entities, the workbook
        // as they were typed.
        p1.Type(IDC_ENST_PROVOZOVATEL, "Družstvo <Teplo> & spol.");
        p1.Type(IDC_ENST_PARCELA, "1234/5");
        p1.Type(IDC_ENST_VLASTNIK_EMAIL, "mesto@example.cz");

        s.ClickTab_(1);
        User p2(Stranka<CEnStBuCharakteristika>(s, 1));
        EXPECT_EQ(CString("-12"), p2.Text(IDC_ENST_TE));
        EXPECT_EQ(1, p2.Checked(IDC_ENST_VYSKA_NE)) << "an empty storey flag shows as no";
        p2.Type(IDC_ENST_OBJEM, "1000");
        p2.Type(IDC_ENST_PLOCHA, "500");
        p2.Type(IDC_ENST_TI, "20");
        // The ratio is 500 / 1000 = 0.5. The coefficients fit the indoor temperature of 20: (20 -
        // 3.8) * 5.81 = 94.122 and (20 - 3.8) * 0.81 = 13.122.
        EXPECT_EQ(CString("0.5"), p2.Text(IDC_ENST_AV)) << "A/V follows when the area box is left";
        EXPECT_EQ(CString("94.122"), p2.Text(IDC_ENST_H1));
        EXPECT_EQ(CString("13.122"), p2.Text(IDC_ENST_H2));
        p2.Click(IDC_ENST_VYSKA_ANO);
        // With "ANO" the result is taken per cubic metre, so the floor area is not needed and its
        // box is closed.
        EXPECT_FALSE(p2.IsEnabled(IDC_ENST_PLOCHA_MISTNOSTI));

        s.ClickTab_(2);
        CEnStKonstrukce& p3 = Stranka<CEnStKonstrukce>(s, 2);
        EXPECT_TRUE(UpravBunku(p3, 1, 1, "400"));
        // The comma is accepted although the locale uses a point, and the cell keeps it: the
        // workbook is expected to hold "0,5".
        EXPECT_TRUE(UpravBunku(p3, 1, 2, "0,5"));
        EXPECT_TRUE(UpravBunku(p3, 1, 4, "1"));
        EXPECT_EQ(CString("200.00"), p3.m_mrizka.GetItemText(1, 5));

        s.ClickTab_(3);
        User p4(Stranka<CEnStEnerNarocnost>(s, 3));
        // Ht arrives from the grid without leaving the wizard. The two gains follow the volume of
        // 1000, with 6 and 3 for each cubic metre.
        EXPECT_EQ(CString("200.000"), p4.Text(IDC_ENST_HT));
        EXPECT_EQ(CString("6000"), p4.Text(IDC_ENST_EVZ));
        EXPECT_EQ(CString("3000"), p4.Text(IDC_ENST_EZS));
        EXPECT_EQ(CString("0.9"), p4.Text(IDC_ENST_N));
        EXPECT_EQ(CString("[kWh/m3]"), p4.Text(IDC_ENST_EV_JEDNOTKA));
        EXPECT_EQ(CString("33.655"), p4.Text(IDC_ENST_EVN));
        EXPECT_EQ(CString("105.172"), p4.Text(IDC_ENST_EVA));

        s.ClickTab_(4);
        User p5(Stranka<CEnStDalsiUdaje>(s, 4));
        p5.Type(IDC_ENST_ZPRACOVATEL, "Tepelná technika s.r.o.");
        p5.Type(IDC_ENST_ICO, "12345678");

        s.ClickTab_(5);
        User p6(Stranka<CEnStitek>(s, 5));
        // The losses are 250 * 94.122 + 1000 * 13.122 = 36652.5, and the gains take off 0.9 *
        // (6000 + 3000) = 8100. The remaining 28552.5 is 28.5525 per cubic metre, which is 84.84 %
        // of the limit 33.655 and shows as 84.8%.
        EXPECT_EQ(CString("84.8%"), p6.Text(IDC_ENST_SEN));
        EXPECT_EQ(CString(TEXT_SPLNUJE), p6.Text(IDC_ENST_VERDIKT));
        // The print button stays disabled even for a label that has been evaluated.
        EXPECT_FALSE(p6.IsEnabled(IDC_ENST_TISK));
        Snimek(u, "stitek-6-vyhodnoceni");
        // The file name is queued before the click, because the dialog opens and is answered
        // within it.
        uzivatel.ExpectFile(stitek);
        p6.Click(IDC_ENST_ULOZIT);
        u.End(IDOK);
    });
    Ramec()->OnEnergetickyStitek();

    // 84.8 lies between 80 and 100, so the class is D and the field up to 100 is filled. The image
    // carries the name of the saved page with the extension .gif.
    EXPECT_EQ("84.8 D Družstvo &lt;Teplo&gt; &amp; spol. 84.8%\r\n<img src=\"dum.gif\">", hyko_test::Obsah(stitek));
    EXPECT_EQ(stitek + "\n", Otevreno());
    // The workbook is read again after OK, so these checks do not depend on what is left in
    // memory.
    const TUdajeStitku u = Ulozeny();
    EXPECT_EQ(CString("Stavby pro bydlení"), u.m_strDruhStavby);
    EXPECT_EQ(CString("4 - Bytový dům"), u.m_strDruhStavbyText);
    EXPECT_EQ(CString("Družstvo <Teplo> & spol."), u.m_strProvozovatel);
    EXPECT_EQ(CString("1234/5"), u.m_strCisloParcely);
    EXPECT_EQ(CString("mesto@example.cz"), u.m_strVlastnikEmail);
    EXPECT_DOUBLE_EQ(1000.0, u.m_dObjem);
    EXPECT_DOUBLE_EQ(500.0, u.m_dPlocha);
    EXPECT_DOUBLE_EQ(20.0, u.m_dVnitrniTeplota);
    EXPECT_EQ(CString("ANO"), u.m_strVyskaPodlazi);
    EXPECT_EQ(CString("400.0"), u.m_strKonstrukce[0][0]);
    EXPECT_EQ(CString("0,5"), u.m_strKonstrukce[0][1]);
    EXPECT_EQ(CString("200.00"), u.m_strKonstrukce[0][4]);
    EXPECT_EQ(CString("Tepelná technika s.r.o."), u.m_strZpracovatel);
    EXPECT_EQ(CString("12345678"), u.m_strICO);
    EXPECT_DOUBLE_EQ(3000.0, u.m_dEzs);
}

// The last page is opened with pages two to four not yet visited, so the grade cannot rely on
// their having computed anything.
TEST_F(PruvodceTest, TheLastPageFirstStillGradesTheStoredBuilding)
{
    theApp.UdajeStitku = VzorovaBudova();
    UlozEnergetickyStitek();
    // The record in memory is emptied after saving, so whatever the wizard shows must have come
    // from the workbook.
    theApp.UdajeStitku = TUdajeStitku();
    Zapis(m_slozka + "/EnergetickyStitekSablona.htm", "%HodnataSEN%|%HodnotaEVP%|%HodnotaHT%");
    const std::string stitek = hyko_test::Slozka("stitky") + "/dum.htm";
    uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
        s.ClickTab_(5);
        User p6(*s.GetPage(5));
        EXPECT_EQ(CString("84.8%"), p6.Text(IDC_ENST_SEN));
        EXPECT_EQ(CString(TEXT_SPLNUJE), p6.Text(IDC_ENST_VERDIKT));
        uzivatel.ExpectFile(stitek);
        // The box is queued after the file name and both before the click, since one click leads
        // to the file dialog and then to the failed copy.
        uzivatel.ExpectBox({.textContains = "zkopírovat", .answer = IDOK});  // no picture in this suite folder
        p6.Click(IDC_ENST_ULOZIT);
        s.ClickTab_(3);
        User p4(*s.GetPage(3));
        EXPECT_EQ(CString("200.000"), p4.Text(IDC_ENST_HT)) << "Ht from the stored cells";
        u.End(IDCANCEL);
    });
    Ramec()->OnEnergetickyStitek();
    CString ocekavane;
    // The expected heat loss is 250 * 16.2 * 5.81 = 23530.5, printed with three decimals as
    // 23530.500. Writing the formula out lets the test compute it apart from the wizard.
    ocekavane.Format("84.8|%0.3f|200.000", (200 + 50) * (20 - 3.8) * 5.81);
    EXPECT_EQ(std::string(ocekavane.GetString()), hyko_test::Obsah(stitek));
}

// Saving depends on the grade itself, not on its sign: at 0.0 the button is disabled, at -8.0 it
// is enabled again.
TEST_F(PruvodceTest, AGradeOfZeroDisablesSavingUntilTheGradeChanges)
{
    TUdajeStitku u = VzorovaBudova();
    u.m_dVnitrniTeplota = 0;  // no losses
    u.m_nVlastniEzs = 1;
    // The gains cancel as 6000 - 6000 = 0. The own value flag is needed here, because without it
    // Ezs would be derived from the volume as 3000.
    u.m_dEzs = -6000;  // gains that cancel the internal ones: Er = 0
    theApp.UdajeStitku = u;
    UlozEnergetickyStitek();
    uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& uz) {
        s.ClickTab_(5);
        User p6(*s.GetPage(5));
        EXPECT_EQ(CString("0.0%"), p6.Text(IDC_ENST_SEN));
        EXPECT_FALSE(p6.IsEnabled(IDC_ENST_ULOZIT));
        s.ClickTab_(3);
        User p4(*s.GetPage(3));
        EXPECT_EQ(1, p4.Checked(IDC_ENST_VLASTNI_EZS));
        p4.Type(IDC_ENST_EZS, "-3000");
        // With no losses the result is -0.9 * (6000 - 3000) = -2700. Per cubic metre that is -2.7,
        // or -8.0 % of the limit 33.655.
        EXPECT_EQ(CString("-2700"), p4.Text(IDC_ENST_ER));
        s.ClickTab_(5);
        // The page's windows outlive a change of tabs, so the p6 made on the first visit is still
        // usable.
        EXPECT_TRUE(p6.IsEnabled(IDC_ENST_ULOZIT));
        EXPECT_EQ(CString("-8.0%"), p6.Text(IDC_ENST_SEN));
        // Without the own value Ezs follows the volume again.
        s.ClickTab_(3);
        // This click clears the box, and the typed -3000 gives way to 3 * 1000 = 3000. OK then
        // stores both the cleared flag and the derived value.
        p4.Click(IDC_ENST_VLASTNI_EZS);
        EXPECT_EQ(CString("3000"), p4.Text(IDC_ENST_EZS));
        uz.End(IDOK);
    });
    Ramec()->OnEnergetickyStitek();
    EXPECT_EQ(0, Ulozeny().m_nVlastniEzs);
    EXPECT_DOUBLE_EQ(3000.0, Ulozeny().m_dEzs);
}

// A page may write a box back to the record when it is left, but an untouched box must not do so:
// its rounded text would replace 1000.25 by 1000.2. Page two is therefore shown, left, shown again
// and confirmed.
TEST_F(PruvodceTest, ShowingThePagesLeavesTheTypedValuesUnrounded)
{
    TUdajeStitku u = VzorovaBudova();
    // The three values are exact in binary and end in a tie at the displayed precision, so they
    // round to the even digit: 1000.2, 20 and 312.12. Each would visibly change if the displayed
    // text were stored.
    u.m_dObjem = 1000.25;
    u.m_dVnitrniTeplota = 20.5;
    u.m_dPlochaMistnosti = 312.125;
    u.m_strVyskaPodlazi = "NE";
    theApp.UdajeStitku = u;
    UlozEnergetickyStitek();
    uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& uz) {
        s.ClickTab_(1);
        User p2(*s.GetPage(1));
        EXPECT_EQ(CString("1000.2"), p2.Text(IDC_ENST_OBJEM));
        EXPECT_EQ(CString("20"), p2.Text(IDC_ENST_TI));
        EXPECT_EQ(CString("312.12"), p2.Text(IDC_ENST_PLOCHA_MISTNOSTI));
        s.ClickTab_(3);
        s.ClickTab_(1);
        uz.End(IDOK);
    });
    Ramec()->OnEnergetickyStitek();
    const TUdajeStitku ulozeny = Ulozeny();
    EXPECT_DOUBLE_EQ(1000.25, ulozeny.m_dObjem);
    EXPECT_DOUBLE_EQ(20.5, ulozeny.m_dVnitrniTeplota);
    EXPECT_DOUBLE_EQ(312.125, ulozeny.m_dPlochaMistnosti);
}

TEST_F(PruvodceTest, ADivisorOfZeroShowsTheFailureAndSavesNoLabel)
{
    TUdajeStitku u = VzorovaBudova();
    u.m_strVyskaPodlazi = "NE";  // per floor area, and there is none
    u.m_dSEN = 55.5;
    theApp.UdajeStitku = u;
    UlozEnergetickyStitek();
    // The grade is a computed item that the workbook does not hold. The 55.5 in memory stands for
    // the result of an earlier evaluation.
    theApp.UdajeStitku.m_dSEN = 55.5;
    uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& uz) {
        s.ClickTab_(5);
        User p6(*s.GetPage(5));
        // After a failed evaluation the old grade stays in the box without a percent sign, and the
        // verdict tells that it was not evaluated.
        EXPECT_EQ(CString("55.5"), p6.Text(IDC_ENST_SEN));
        EXPECT_EQ(CString(TEXT_NEVYHODNOCENO), p6.Text(IDC_ENST_VERDIKT));
        s.ClickTab_(3);
        User p4(*s.GetPage(3));
        EXPECT_EQ(CString("0"), p4.Text(IDC_ENST_EV));
        s.ClickTab_(5);
        // The save button can be clicked here, unlike with a grade of 0, but it ends in the error
        // box before a file dialog is opened.
        uzivatel.ExpectBox({.text = TEXT_NEVYHODNOCENO, .caption = "Hyko - chyba", .flags = MB_OK | MB_ICONSTOP});
        p6.Click(IDC_ENST_ULOZIT);
        uz.End(IDCANCEL);
    });
    Ramec()->OnEnergetickyStitek();
    EXPECT_EQ(0u, uzivatel.FileDialogs().size());
}

}  // namespace

// On the smallest screen the suite is made for, the wizard opens inside it,
// painted, with all six tab titles whole and every page's texts whole; on the
// last page the print button is as narrow as its text, beside the save
// button, and the save button's file dialog is painted on the screen too.
TEST_F(PruvodceTest, TheWizardFitsASmallScreenWithEveryTabsTitle)
{
    theApp.UdajeStitku = VzorovaBudova();
    UlozEnergetickyStitek();
    uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
        for (int i = 0; i < 6; ++i) {
            s.ClickTab_(i);
            // Comparing with an empty list makes a failure print whatever lies off the screen.
            EXPECT_EQ(std::vector<std::string>{}, kelvo::testing::OffTheScreen(s)) << "page " << i + 1;
            kelvo::testing::CheckShownWindow(s, "hyko-stitek-" + std::to_string(i + 1));
        }
        // The grid's page was visited in the loop above, so its window exists and can be measured.
        EXPECT_FALSE(kelvo::testing::ScrollsSideways(Stranka<CEnStKonstrukce>(s, 2).m_mrizka))
            << "the constructions' columns are all in view";
        // The rectangles are in screen coordinates, which does not matter here as the widths alone
        // are compared.
        CRect ulozit, tisk;
        s.GetPage(5)->GetDlgItem(IDC_ENST_ULOZIT)->GetWindowRect(&ulozit);
        s.GetPage(5)->GetDlgItem(IDC_ENST_TISK)->GetWindowRect(&tisk);
        EXPECT_LT(tisk.Width(), ulozit.Width()) << "\"Tisk štítku\" is the shorter text";
        // The flag shows that the callback really ran; otherwise the check of the dialog inside it
        // could be left out without notice.
        bool ukazano = false;
        uzivatel.ExpectFileShown([&] {
            kelvo::testing::CheckFrontWindow("hyko-stitek-ulozeni");
            ukazano = true;
        });
        User(*s.GetPage(5)).Click(IDC_ENST_ULOZIT);
        EXPECT_TRUE(ukazano);
        u.End(IDCANCEL);
    });
    Ramec()->OnEnergetickyStitek();
    // A count of 0 means that every queued answer was used, the one for the file dialog included.
    EXPECT_EQ(0u, uzivatel.Pending());
}
