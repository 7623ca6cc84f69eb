// Every window of the program on the bundled sample job, offscreen: no text
// of a label, button, group, edit, combo box or list is cut off by its
// control. With KELVO_SCREENSHOTS set, each window is kept there as a
// picture for review.

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_test_support.h"
#include "cadlink/connect/zelvordlg.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/hko_document.h"
#include "heatloss/core/input/input_dialogs.h"
#include "heatloss/core/input/resource_input.h"
#include "heatloss/core/resource.h"
#include "heatloss/core/view.h"
#include "heatloss/core/vysledky.h"
#include "hyko_test_support.h"
#include "vzorova_sada.h"
#include "platform/testing/environment.h"
#include "platform/testing/gui/screen_check.h"
#include "platform/ui/printing.h"

namespace {

using kelvo::testing::User;

class RozvrzeniTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        const std::string dokument = hyko_test::PostavVzorovouSadu();
        ASSERT_FALSE(dokument.empty());
        Spust({dokument});
        ASSERT_GT(PocetMistnosti, 2);
    }

    // Painted, within the screen, no clipped text; its picture for review.
    static void Zkontroluj(CWnd& okno, const std::string& nazev)
    {
        kelvo::testing::CheckShownWindow(okno, "hyko-" + nazev);
    }

    // A dialog the program opens: looked at, then closed with Cancel
    // (`konec` for those without one).
    template <class D>
    void Dialog(const std::string& nazev, int konec = IDCANCEL)
    {
        if (m_jenFokus)
            uzivatel.ExpectModal<D>([nazev, konec](D&, User& u) {
                FokusNaPoliProPsani(nazev);
                u.End(konec);
            });
        else
            Prohlidni<D>(nazev, [konec](D&, User& u) { u.End(konec); });
    }
    // Where the dialog puts the focus as it opens, typing goes somewhere: no
    // field that only shows a value.
    static void FokusNaPoliProPsani(const std::string& nazev)
    {
        CWnd* fokus = CWnd::GetFocus();
        ASSERT_NE(nullptr, fokus) << nazev;
        if (dynamic_cast<CEdit*>(fokus) && (fokus->GetStyle() & ES_READONLY))
            ADD_FAILURE() << nazev << ": the focus is on read-only field " << fokus->GetDlgCtrlID();
    }
    bool m_jenFokus = false;
    // Every input dialog of the building and its pickers.
    void Vstupni()
    {
        Prikaz<CZakladniUdaje>(ID_ZAKLADNIUDAJE, "zakladni-udaje");
        Prikaz<CVstupniData>(ID_VSTUPNIDATA, "vstupni-data");
        ZDialogu<CCharCisloB, CZakladniUdaje>(ID_ZAKLADNIUDAJE, [](User& u) { u.Click(IDC_ZU_URCIT_B); }, "cislo-b");
        ZDialogu<CPrirazkaP2, CZakladniUdaje>(ID_ZAKLADNIUDAJE, [](User& u) { u.Click(IDC_ZU_URCIT_P2); }, "prirazka-p2");
        ZDialogu<CDruhBudovy, CZakladniUdaje>(ID_ZAKLADNIUDAJE, [](User& u) { u.Click(IDC_ZU_URCIT_DRUH); }, "druh-budovy");
        ZDialogu<CVenkovniTeplota, CZakladniUdaje>(ID_ZAKLADNIUDAJE, [](User& u) { u.Click(IDC_ZU_URCIT_TE); },
                                                   "venkovni-teplota");

        // A room, a wall and an opening of the sample job, and their pickers.
        VybranaMistnost = 1;
        VybranaStena = 1;
        VybranyOtvor = 1;
        Dialog<CMistnost>("mistnost");
        UpravMistnost();
        Dialog<CStena>("stena");
        UpravStenu();
        Dialog<COtvor>("otvor");
        UpravOtvor();
        Primo<CVnitrniTeplota>("vnitrni-teplota");
        Primo<CSoucinitelSteny>("soucinitel-steny");
        Primo<CTeplotaSousedni>("teplota-sousedni");
        Primo<CSoucinitelOtvoru>("soucinitel-otvoru");
        Primo<CSoucinitelSpar>("soucinitel-spar");
        Primo<CVyberOtvoru>("vyber-otvoru");
        Primo<CPocetOtvoru>("pocet-otvoru");
        EXPECT_EQ(0u, uzivatel.Pending());
    }
    // Opened by the program's own command.
    template <class D>
    void Prikaz(UINT prikaz, const std::string& nazev, int konec = IDCANCEL)
    {
        Dialog<D>(nazev, konec);
        ASSERT_TRUE(Ramec()->RunMenuCommand_(prikaz)) << nazev;
        EXPECT_EQ(0u, uzivatel.Pending()) << nazev;
    }
    // A picker opened on its own, as its dialog's button opens it.
    template <class D>
    void Primo(const std::string& nazev)
    {
        Dialog<D>(nazev);
        D dlg(nullptr);
        dlg.DoModal();
        EXPECT_EQ(0u, uzivatel.Pending()) << nazev;
    }
    // Opened from a button of another dialog.
    template <class D, class Rodic>
    void ZDialogu(UINT prikaz, std::function<void(User&)> cesta, const std::string& nazev, int konec = IDCANCEL)
    {
        uzivatel.ExpectModal<Rodic>([&](Rodic&, User& u) {
            Dialog<D>(nazev, konec);
            cesta(u);
            u.End(IDCANCEL);
        });
        ASSERT_TRUE(Ramec()->RunMenuCommand_(prikaz)) << nazev;
        EXPECT_EQ(0u, uzivatel.Pending()) << nazev;
    }
};

TEST_F(RozvrzeniTest, TheFrameAndTheProgramsOwnDialogsShowEveryTextWhole)
{
    Ramec()->UpdateCmdUI_();
    Zkontroluj(*Ramec(), "ramec");
    Prikaz<CAboutDlg>(ID_APP_ABOUT, "o-programu", IDOK);
    Prikaz<CVysledky>(ID_VYPOCET, "vysledky");
    Prikaz<CNastaveniStranky>(ID_FILE_PAGE_SETUP, "nastaveni-stranky");
    Prikaz<CPrintDialog>(ID_FILE_PRINT, "tisk");
    Prikaz<CPrintDialog>(ID_FILE_PRINT_SETUP, "nastaveni-tisku");
    uzivatel.ExpectModal<CPrintPreview>([](CPrintPreview& d, User& u) {
        Zkontroluj(d, "nahled");
        u.Click(AFX_ID_PREVIEW_CLOSE);
    });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_PRINT_PREVIEW));
    Dialog<CZelvorDlg>("volba-cad");
    ASSERT_TRUE(Ramec()->m_wndToolBar.ClickButton_(ID_VOLBACAD));
    Dialog<CJakPokracovat>("jak-pokracovat");
    CJakPokracovat otazka;
    otazka.DoModal();
    EXPECT_EQ(0u, uzivatel.Pending());
}

TEST_F(RozvrzeniTest, TheBuildingsInputDialogsShowEveryTextWhole)
{
    Vstupni();
}

TEST_F(RozvrzeniTest, TheBuildingsInputDialogsOpenWithTheFocusWhereTypingGoes)
{
    m_jenFokus = true;
    Vstupni();
}

// The rooms list of the data dialog has more columns than its template is
// wide; on a 1024-pixel screen there is room for all of them.
TEST_F(RozvrzeniTest, TheDataDialogOpensWideEnoughForAllColumnsOfItsLists)
{
    uzivatel.ExpectModal<CVstupniData>([](CVstupniData& d, User& u) {
        // On a real display the lists take their width only once the window
        // manager has framed the dialog at the size it was given.
        kelvo::testing::WaitUntilShown(d);
        kelvo::testing::FramedByWindowManager(d);
        for (int seznam : {IDC_VD_MISTNOSTI, IDC_VD_STENY, IDC_VD_OTVORY})
            EXPECT_FALSE(kelvo::testing::ScrollsSideways(*d.GetDlgItem(seznam))) << "list " << seznam;
        EXPECT_TRUE(kelvo::testing::ShownWindowProblems(d).empty());
        u.End(IDOK);
    });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_VSTUPNIDATA));
    EXPECT_EQ(0u, uzivatel.Pending());
}

}  // namespace
