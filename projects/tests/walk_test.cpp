// Every window of the project manager, opened the way its user opens it on
// the bundled sample job: painted, within the screen, no text cut off by its
// control. With KELVO_SCREENSHOTS set, each is kept there as a picture for
// review.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/gui/screen_check.h"
#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/printing.h"
#include "platform/ui/splash.h"
#include "projects/dialogs.h"
#include "projects/tests/suite_fixture.h"

using kelvo::testing::CheckFrontWindow;
using kelvo::testing::CheckShownWindow;
using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

namespace {

class DomitekWindows : public domitek_test::SadaDomitek {
protected:
    void SetUp() override
    {
        SadaDomitek::SetUp();
        NastavHodnotu(Nastaveni.PathProjectf, (root + "/Project/_project.dbf").c_str());
        Spust();
        ASSERT_TRUE(kelvo::testing::WaitUntilShown(*ramec));
    }
    void TearDown() override
    {
        uzivatel.ShowBoxes(nullptr);
        SadaDomitek::TearDown();
    }
    // A dialog the program opens: looked at, then closed with `konec`.
    template <class D>
    void Dialog(const std::string& nazev, int konec = IDCANCEL)
    {
        uzivatel.ExpectModal<D>([nazev, konec](D& d, User& u) {
            CheckShownWindow(d, "domitek-" + nazev);
            u.End(konec);
        });
    }
    // Opened by the program's own command on the tree item `polozka`.
    template <class D>
    void Prikaz(const std::string& polozka, UINT prikaz, const std::string& nazev, int konec = IDCANCEL)
    {
        Vyber(polozka);
        Dialog<D>(nazev, konec);
        ASSERT_TRUE(ramec->RunMenuCommand_(prikaz)) << nazev;
        EXPECT_EQ(0u, uzivatel.Pending()) << nazev;
    }
    ScriptedUser uzivatel;
};

TEST_F(DomitekWindows, TheFrameAndTheDialogsOfJobsProjectsAndDocumentsShowEveryTextWholeOnTheScreen)
{
    RozbalAkci("RD1");
    Strom().Expand(Najdi(" 1) "), TVE_EXPAND);
    CheckShownWindow(*ramec, "domitek-frame");
    Prikaz<CAboutDlg>("Seznam akcí", ID_APP_ABOUT, "about", IDOK);
    // a new job and the firm's job list it picks from
    Vyber("Seznam akcí");
    uzivatel.ExpectModal<CAkceDlg>([&](CAkceDlg& d, User& u) {
        CheckShownWindow(d, "domitek-job");
        Dialog<CVyberRadkuDlg>("pick-a-row");
        u.Click(IDC_VYBRAT);
        u.End(IDCANCEL);
    });
    ASSERT_TRUE(ramec->RunMenuCommand_(ID_NOVA_AKCE));
    EXPECT_EQ(0u, uzivatel.Pending());
    Prikaz<CAkceDlg>("RD1  ", ID_UPRAVIT, "job-properties");
    Prikaz<CProjektDlg>("RD1  ", ID_NOVY_PROJEKT, "project");
    Prikaz<CProjektDlg>(" 1) ", ID_UPRAVIT, "project-properties");
    Prikaz<CDokumentDlg>(" 1) ", ID_NOVY_VYKRES, "drawing");
    Prikaz<CDokumentDlg>(" 1) ", ID_NOVA_ZPRAVA, "text-report");
    Prikaz<CDokumentDlg>(" 1) ", ID_NOVY_ROZPOCET, "budget");
    Prikaz<CDokumentDlg>("RD1ITZ1.hko", ID_UPRAVIT, "document-properties");
}

TEST_F(DomitekWindows, TheSettingsTheFileDialogsAndTheStartUpPictureShowOnTheScreen)
{
    uzivatel.ExpectModal<CNastaveniSystemuDlg>([&](CNastaveniSystemuDlg& d, User& u) {
        CheckShownWindow(d, "domitek-settings");
        // a program and a folder, each chosen in the file dialog
        uzivatel.ExpectFileShown([] { CheckFrontWindow("domitek-choose-program"); });
        u.Click(IDC_BROWSE_DBEDITOR);
        uzivatel.ExpectFileShown([] { CheckFrontWindow("domitek-choose-folder"); });
        u.Click(IDC_BROWSE_MAIN);
        u.End(IDCANCEL);
    });
    ASSERT_TRUE(ramec->RunMenuCommand_(ID_NASTAVENI_SYSTEMU));
    uzivatel.ExpectFileShown([] { CheckFrontWindow("domitek-open-table"); });
    ASSERT_TRUE(ramec->RunMenuCommand_(ID_DATABAZE));
    Vyber("Seznam akcí");
    uzivatel.ExpectFileShown([] { CheckFrontWindow("domitek-import-job"); });
    ASSERT_TRUE(ramec->RunMenuCommand_(ID_IMPORT_AKCE));
    Dialog<CPrintDialog>("print");
    ASSERT_TRUE(ramec->RunMenuCommand_(ID_FILE_PRINT));
    EXPECT_EQ(0u, uzivatel.Pending());

    CSplashWnd::EnableSplash(TRUE);
    CSplashWnd::ShowSplashScreen(ramec);
    ASSERT_NE(nullptr, CSplashWnd::Current());
    CheckShownWindow(*CSplashWnd::Current(), "domitek-splash");
    CSplashWnd::HideSplash();
    CSplashWnd::EnableSplash(FALSE);
}

// The boxes of its common paths come up painted on the screen: a job code
// refused; the questions over a drawing that is not there yet, and the file
// dialog that offers another drawing to copy.
TEST_F(DomitekWindows, TheBoxesAndTheFileDialogOfItsCommonPathsComeUpPaintedOnTheScreen)
{
    int box = 0;
    uzivatel.ShowBoxes([&box] { CheckFrontWindow("domitek-box-" + std::to_string(++box)); });
    Vyber("Seznam akcí");
    uzivatel.ExpectModal<CAkceDlg>([](CAkceDlg&, User& d) {
        d.Type(IDC_KOD, "../");
        d.Click(IDOK);
        d.End(IDCANCEL);
    });
    uzivatel.ExpectBox({.textContains = "smí obsahovat jen písmena", .caption = "ZIZ_IVOD chyba:"});
    ASSERT_TRUE(ramec->RunMenuCommand_(ID_NOVA_AKCE));
    EXPECT_EQ(1, box);

    RozbalAkci("RD1");
    Vyber(" 1) ");
    uzivatel.ExpectModal<CDokumentDlg>([](CDokumentDlg&, User& d) {
        d.Type(IDC_CISLO_VYKRESU, "05");
        d.Type(IDC_DNAZEV, "Půdorys 2.NP");
        d.End(IDOK);
    });
    ASSERT_TRUE(ramec->RunMenuCommand_(ID_NOVY_VYKRES));
    Vyber("RD1I05.Dwg");
    uzivatel.ExpectBox({.textContains = "neexistuje", .answer = IDNO});
    uzivatel.ExpectBox({.text = "Použít kopii jiného výkresu ?", .answer = IDYES});
    uzivatel.ExpectFileShown([] { CheckFrontWindow("domitek-copy-of-another-drawing"); });
    pohled->OpenSelectedDocument();
    EXPECT_EQ(3, box);
    EXPECT_EQ(0u, uzivatel.Pending());
}

}  // namespace
