// The main frame: menu, toolbar, status bar, which commands are enabled,
// the table editor started on the data tables, the CAD choice, help and the
// picture over the client area.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_test_support.h"
#include "cadlink/connect/zelvordlg.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/heat_loss.h"
#include "heatloss/core/obrazky.h"
#include "heatloss/core/resource.h"
#include "heatloss/core/vysledky.h"
#ifdef HYKO_VSTUPNI_DIALOGY
#include "heatloss/core/input/input_dialogs.h"
#endif
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/gui/screen_check.h"

using kelvo::testing::User;

namespace {

class RamecTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Spust();
    }
};

TEST_F(RamecTest, TheToolbarHoldsTheButtonsInTheirOrderWithTheirTips)
{
    const UINT poradi[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
                           ID_FILE_PRINT, 0, ID_APP_ABOUT, 0, ID_VOLBACAD, 0, ID_ZAKLADNIUDAJE, ID_VSTUPNIDATA, 0,
                           ID_TAB_STENY, ID_TAB_OTVORY_U, ID_TAB_SPARY, ID_TAB_OTVORY, ID_TAB_TE, 0, ID_VYPOCET, 0,
                           ID_ZMENENEPODMINKY, 0, ID_NAVRHTELES, ID_TLAKOVEPOMERY, 0, ID_NAVRHPODLAHOVKY,
                           ID_TAB_PODLAHOVKA, 0, ID_ENERGETICKYSTITEK};
    CToolBar& nastroje = Ramec()->m_wndToolBar;
    ASSERT_EQ((int)(sizeof poradi / sizeof poradi[0]), nastroje.GetCount());
    for (int i = 0; i < nastroje.GetCount(); ++i)
        EXPECT_EQ(poradi[i], nastroje.GetItemID(i)) << i;

    struct Tip {
        UINT id;
        const char* tip;
        const char* vyzva;
    } tipy[] = {
        {ID_VYPOCET, "Calculation", "Run calculation and display the results"},
        {ID_TAB_STENY, "Wall Parameters", "parameters of wall"},
        {ID_VOLBACAD, "AutoCAD Initialization", "Run AutoCAD and necessary modules"},
        {ID_TAB_PODLAHOVKA, "Parametrs of floor heating", "Parametrs of floor heating"},
        {ID_ENERGETICKYSTITEK, "Energetický štítek budovy", "Energetický štítek budovy"},
        {ID_ZAKLADNIUDAJE, "Main Data", "Main Project Data"},
    };
    for (const Tip& t : tipy) {
        const int i = nastroje.CommandToIndex(t.id);
        EXPECT_EQ(CString(t.tip), nastroje.GetToolTip_(i));
        EXPECT_EQ(CString(t.vyzva), nastroje.GetPrompt_(i));
    }
    CStatusBar& stav = Ramec()->m_wndStatusBar;
    ASSERT_EQ(4, stav.GetCount_());
    EXPECT_EQ((UINT)ID_INDICATOR_CAPS, stav.GetItemID(1));
    EXPECT_EQ((UINT)ID_INDICATOR_SCRL, stav.GetItemID(3));
    EXPECT_EQ(0, Ramec()->m_bJenPrepocet);
}

// Which commands can be used, before and after a document and its results.
TEST_F(RamecTest, CommandsOfOtherPartsStayDisabledAndTheOwnOnesAreEnabled)
{
    struct Prikaz {
        UINT id;
        bool povolen;
    } prikazy[] = {
        {ID_FILE_NEW, true},         {ID_FILE_OPEN, true},          {ID_FILE_SAVE, true},
        {ID_FILE_SAVE_AS, true},     {ID_APP_ABOUT, true},          {ID_APP_EXIT, true},
        {ID_VYPOCET, true},          {ID_TAB_STENY, true},          {ID_TAB_OTVORY_U, true},
        {ID_TAB_SPARY, true},        {ID_TAB_OTVORY, true},         {ID_TAB_PODLAHOVKA, true},
        {ID_TAB_TE, true},           {ID_VOLBACAD, true},           {ID_HELP, true},
        {ID_EDIT_UNDO, false},       {ID_EDIT_CUT, false},          {ID_EDIT_COPY, false},
        {ID_EDIT_PASTE, false},      {ID_ENERGETICKYSTITEK, false},
        {ID_FILE_PRINT, true},       {ID_FILE_PRINT_PREVIEW, true}, {ID_FILE_PAGE_SETUP, true},
        {ID_FILE_PRINT_SETUP, true},
#ifndef HYKO_PODLAHOVKA
        {ID_NAVRHPODLAHOVKY, false}, {ID_NASTAVENIPODLAHOVKY, false},
#else
        {ID_NAVRHPODLAHOVKY, true},  {ID_NASTAVENIPODLAHOVKY, true},
#endif
#ifndef HYKO_TELESA
        {ID_NAVRHTELES, false},      {ID_ZMENENEPODMINKY, false},
#else
        {ID_NAVRHTELES, true},       {ID_ZMENENEPODMINKY, true},
#endif
#ifndef HYKO_TLAK
        {ID_TLAKOVEPOMERY, false},
#else
        {ID_TLAKOVEPOMERY, true},
#endif
#ifndef HYKO_VSTUPNI_DIALOGY
        {ID_VSTUPNIDATA, false},     {ID_ZAKLADNIUDAJE, false},
#endif
    };
    auto zkontroluj = [&](const char* kdy) {
        SCOPED_TRACE(kdy);
        Ramec()->UpdateCmdUI_();
        for (const Prikaz& p : prikazy) {
            EXPECT_EQ(p.povolen, (bool)Ramec()->IsMenuCommandEnabled_(p.id)) << p.id;
            const int tlacitko = Ramec()->m_wndToolBar.CommandToIndex(p.id);
            if (tlacitko >= 0) {
                EXPECT_EQ(p.povolen, (bool)Ramec()->m_wndToolBar.IsButtonEnabled_(tlacitko)) << p.id;
            }
        }
    };
    zkontroluj("untitled, no results");
    Ukonci();
    Spust({UlozenaBudova("dum.hko", "Dům")});
    zkontroluj("a document");
    ASSERT_EQ(1, VypocetTepelnychZtrat());
    zkontroluj("with results");
}

TEST_F(RamecTest, TheDataMenuListsItsItemsInOrder)
{
    struct Polozka {
        UINT id;
        const char* text;
    } polozky[] = {
        {ID_ZAKLADNIUDAJE, "&Basic data about the building"},
        {ID_VYPOCET, "&Calculation, results"},
        {ID_TAB_STENY, "Overall heat transmission coefficient of &walls"},
        {ID_TAB_SPARY, "Air permeability coefficient of &joints"},
        {ID_NAVRHPODLAHOVKY, "Design of &floor heating"},
        {ID_FILE_PAGE_SETUP, "&Page setup..."},
        {ID_VIEW_TOOLBAR, "Main &tools"},
    };
    for (const Polozka& p : polozky)
        EXPECT_EQ(CString(p.text), Ramec()->MenuItemText_(p.id));
}

#ifdef HYKO_VSTUPNI_DIALOGY
TEST_F(RamecTest, TheDataDialogsMarkTheBuildingChangedOnlyOnOk)
{
    // The main data are prefilled from the job.
    const std::string tmp = hyko_test::Slozka("tmp");
    kelvo::testing::WriteCrlfFixtureFile(tmp + "/eqd_pr1.ini", "\n1\nZ01\n");
    kelvo::testing::WriteCrlfFixtureFile(tmp + "/eqd_pr2.ini", "\n1\n");
    uzivatel.ExpectModal<CZakladniUdaje>([](CZakladniUdaje&, User& u) { u.End(IDCANCEL); });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_ZAKLADNIUDAJE));
    EXPECT_EQ(0, theApp.m_bZmeneno);
    uzivatel.ExpectModal<CVstupniData>([](CVstupniData&, User& u) { u.End(IDCANCEL); });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_VSTUPNIDATA));
    EXPECT_EQ(0, theApp.m_bZmeneno);
    uzivatel.ExpectModal<CVstupniData>([](CVstupniData&, User& u) { u.End(IDOK); });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_VSTUPNIDATA));
    EXPECT_EQ(1, theApp.m_bZmeneno);
}
#endif

// ---- the table editor

class EditorTabulekTest : public RamecTest {
protected:
    // A stand-in for the editor that writes its arguments into a file.
    void SetUp() override
    {
        RamecTest::SetUp();
        m_zaznam = kelvo::testing::WorkDir() + "/argumenty.txt";
        const std::string data = hyko_test::Slozka("main/Hyko/Data");
        m_editor = data + "/Sorn_Cz";
        std::ofstream skript(m_editor);
        skript << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << m_zaznam << ".tmp'\nmv '"
               << m_zaznam << ".tmp' '" << m_zaznam << "'\n";
        skript.close();
        chmod(m_editor.c_str(), 0755);
    }
    // What the editor was started with, once it has written it.
    std::vector<std::string> Argumenty()
    {
        for (int i = 0; i < 50 && access(m_zaznam.c_str(), F_OK) != 0; ++i)
            usleep(100000);
        std::ifstream soubor(m_zaznam);
        std::vector<std::string> radky;
        for (std::string r; std::getline(soubor, r);)
            radky.push_back(r);
        std::remove(m_zaznam.c_str());
        return radky;
    }
    std::string m_zaznam, m_editor;
};

TEST_F(EditorTabulekTest, EachTableCommandStartsTheEditorOnItsTable)
{
    struct Pripad {
        UINT id;
        const char* tabulka;
    } pripady[] = {
        {ID_TAB_STENY, "Hyko_StK.Cz.dbf"},   {ID_TAB_OTVORY_U, "Hyko_OtK.Cz.dbf"},
        {ID_TAB_SPARY, "Hyko_OtI.Cz.dbf"},   {ID_TAB_OTVORY, "Hyko_Ot.Cz.dbf"},
        {ID_TAB_PODLAHOVKA, "Hyko_PoUp.Cz.dbf"}, {ID_TAB_TE, "Hyko_Te.Cz.dbf"},
    };
    for (const Pripad& p : pripady) {
        ASSERT_TRUE(Ramec()->RunMenuCommand_(p.id));
        const std::vector<std::string> argumenty = Argumenty();
        ASSERT_EQ(1u, argumenty.size()) << p.tabulka;
        EXPECT_EQ(std::string(DataDir) + p.tabulka, argumenty[0]);
    }
}

TEST_F(EditorTabulekTest, APathWithBlanksAndQuotesReachesTheEditorAsOneArgument)
{
    std::strcpy(DataDir, (hyko_test::Slozka("main/Hyko/Data") + "/").c_str());
    theApp.NazvyTabulek[TABULKA_STENY] = "Stěny \"nové\" \\ tab.dbf";
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_TAB_STENY));
    const std::vector<std::string> argumenty = Argumenty();
    ASSERT_EQ(1u, argumenty.size());
    // The editor gets UTF-8 from the system.
    EXPECT_EQ(std::string(DataDir) + "St\xC4\x9Bny \"nov\xC3\xA9\" \\ tab.dbf", argumenty[0]);
}

TEST_F(EditorTabulekTest, AnEditorThatCannotBeStartedIsNamedInAMessage)
{
    std::remove(m_editor.c_str());
    uzivatel.ExpectBox({.text = "Editor tabulek nelze spustit:\n'" + m_editor + "' !", .caption = "Hyko - chyba",
                        .flags = MB_OK | MB_ICONSTOP});
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_TAB_TE));
}

TEST_F(EditorTabulekTest, WithoutALanguageSuffixNothingIsStarted)
{
    theApp.m_strJazyk = "";
    uzivatel.ExpectBox({.textContains = "JazykovaVerze", .caption = "Hyko - chyba", .flags = MB_OK | MB_ICONSTOP});
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_TAB_STENY));
    EXPECT_NE(0, access(m_zaznam.c_str(), F_OK));
}

// ---- CAD choice, help

TEST_F(RamecTest, WithoutACadTheChoiceOffersBlackAndOkTakesTheValuesBack)
{
    theApp.m_nTypCAD = CAD_ZADNY;
    theApp.m_clrBarvaCAD = RGB(0x96, 0xE6, 0x1E);
    uzivatel.ExpectModal<CZelvorDlg>([](CZelvorDlg& d, User& u) {
        EXPECT_EQ(0, d.m_nRed);
        EXPECT_EQ(0, d.m_nGreen);
        EXPECT_EQ(0, d.m_nBlue);
        EXPECT_EQ(CAD_ZADNY, d.m_nCAD);
        u.End(IDOK);
    });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_VOLBACAD));
    EXPECT_EQ(0u, theApp.m_clrBarvaCAD);
    EXPECT_EQ(CAD_ZADNY, theApp.m_nTypCAD);
    EXPECT_NE(nullptr, theApp.m_hIkonaCAD);

    // Cancel leaves the application's values alone.
    theApp.m_clrBarvaCAD = RGB(1, 2, 3);
    theApp.m_nTypCAD = CAD_ACAD15;
    theApp.m_dTloustkaCaryCAD = 0.5;
    uzivatel.ExpectModal<CZelvorDlg>([](CZelvorDlg& d, User& u) {
        EXPECT_EQ(1, d.m_nRed);
        EXPECT_EQ(3, d.m_nBlue);
        u.End(IDCANCEL);
    });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_VOLBACAD));
    EXPECT_EQ(RGB(1, 2, 3), theApp.m_clrBarvaCAD);
    EXPECT_EQ(CAD_ACAD15, theApp.m_nTypCAD);
    EXPECT_DOUBLE_EQ(0.5, theApp.m_dTloustkaCaryCAD);
}

void ZapisDoRegistru(HKEY koren, const std::string& klic, const char* nazev, const std::string& hodnota)
{
    HKEY h = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(koren, klic.c_str(), &h));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(h, nazev, 0, REG_SZ, reinterpret_cast<const BYTE*>(hodnota.c_str()),
                                           (DWORD)hodnota.size() + 1));
    RegCloseKey(h);
}

TEST_F(RamecTest, ChoosingACadTakesItsKindIconAndPlugInFile)
{
    // An installed TurboCAD, as the choice dialog finds it.
    ZapisDoRegistru(HKEY_CLASSES_ROOT, "TurboCAD.Application.4\\CLSID", "", "{0}");
    ZapisDoRegistru(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Tcw80.exe", "",
                    "C:\\TurboCAD\\Tcw.exe");
    theApp.m_nTypCAD = CAD_ZADNY;
    theApp.NastavIkonuCAD();
    const HICON bezCAD = theApp.m_hIkonaCAD;
    uzivatel.ExpectModal<CZelvorDlg>([](CZelvorDlg&, User& u) {
        u.Click(IDC_ZELVOR_BTN_TCAD80);
        u.End(IDOK);
    });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_VOLBACAD));
    EXPECT_EQ(CAD_TCAD80, theApp.m_nTypCAD);
    EXPECT_EQ(CString(KnihovnaCAD(CAD_TCAD80)), theApp.m_strKnihovnaCAD);
    EXPECT_NE(bezCAD, theApp.m_hIkonaCAD);
    EXPECT_EQ(0u, theApp.m_clrBarvaCAD) << "black, as the dialog opened without a CAD";
}

TEST_F(RamecTest, HelpOpensTheProgramsHtmlHelpFile)
{
    // no help file is shipped and the suite folder holds no page: the user is told
    uzivatel.ExpectBox({.textContains = "/Help/HykoMirto.html", .flags = MB_OK | MB_ICONEXCLAMATION});
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_HELP));
    ASSERT_NE(nullptr, LastHelpRequest_());
    EXPECT_EQ(CString(theApp.m_pszHelpFilePath), LastHelpRequest_()->file);
    EXPECT_EQ((UINT)HH_DISPLAY_TOPIC, LastHelpRequest_()->command);
    EXPECT_EQ(CString(), LastHelpRequest_()->opened);
}

TEST_F(RamecTest, AboutShowsTheVersionAndTheLanguage)
{
    uzivatel.ExpectModal<CAboutDlg>([](CAboutDlg& d, User& u) {
        EXPECT_EQ((UINT)IDD_ABOUTBOX, d.m_nIDTemplate);
        EXPECT_EQ(0, std::string(u.Text(IDC_ABOUT_VERZE)).find("HykoMirto - verze 3.6.x Cz"));
        u.End(IDOK);
    });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_APP_ABOUT));
}

// ---- the picture

// Waits (at most 3 s) until `podminka` holds: on a real display the window
// manager minimises, restores and frames a window after the program asked.
bool PockejNa(const std::function<bool()>& podminka)
{
    for (int kol = 0; kol < 120; ++kol) {
        if (podminka())
            return true;
        kelvo::testing::ProcessEvents(25);
    }
    return podminka();
}

// Waits until the frame and the picture keep their places.
void PockejNaUstaleni(CWnd& ramec)
{
    kelvo::testing::WaitUntilShown(ramec);
    CRect pred(0, 0, -1, -1), predUvod(0, 0, -1, -1);
    for (int klid = 0, kol = 0; klid < 4 && kol < 100; ++kol) {
        kelvo::testing::ProcessEvents(25);
        CRect r, u;
        ramec.GetWindowRect(&r);
        if (CSplashWnd* uvod = CSplashWnd::Current())
            uvod->GetWindowRect(&u);
        klid = r == pred && u == predUvod ? klid + 1 : 0;
        pred = r;
        predUvod = u;
    }
}

void OcekavejUprostred(CWnd& ramec)
{
    PockejNaUstaleni(ramec);
    CSplashWnd* uvod = CSplashWnd::Current();
    ASSERT_NE(nullptr, uvod);
    CRect r, u;
    ramec.GetWindowRect(&r);
    uvod->GetWindowRect(&u);
    EXPECT_EQ(SIRKA_UVODU, u.Width());
    EXPECT_EQ(VYSKA_UVODU, u.Height());
    EXPECT_NEAR(r.CenterPoint().x, u.CenterPoint().x, 1);
    EXPECT_NEAR(r.CenterPoint().y, u.CenterPoint().y, 1);
    EXPECT_TRUE(uvod->IsWindowVisible());
}

TEST_F(RamecTest, ThePictureStaysCentredOverTheFrameWhenItMovesAndResizes)
{
    PockejNaUstaleni(*Ramec());  // framed by the window manager before it is moved
    OcekavejUprostred(*Ramec());
    EXPECT_EQ(CSplashWnd::Current(), Ramec()->m_pUvod);
    Ramec()->MoveWindow(200, 150, 900, 700);
    kelvo::testing::ProcessEvents(50);
    OcekavejUprostred(*Ramec());
    Ramec()->MoveWindow(40, 30, 900, 700);
    kelvo::testing::ProcessEvents(50);
    OcekavejUprostred(*Ramec());

    // Hidden and switched off (as while printing) it stays away; the next
    // resize after it is switched on brings it back.
    CSplashWnd::HideSplash();
    CSplashWnd::EnableSplash(FALSE);
    EXPECT_EQ(nullptr, Ramec()->m_pUvod);
    Ramec()->MoveWindow(60, 30, 920, 700);
    kelvo::testing::ProcessEvents(50);
    EXPECT_EQ(nullptr, CSplashWnd::Current());
    CSplashWnd::EnableSplash(TRUE);
    Ramec()->MoveWindow(60, 30, 940, 720);
    kelvo::testing::ProcessEvents(50);
    OcekavejUprostred(*Ramec());
}

TEST_F(RamecTest, RestoringAMinimisedFrameShowsThePictureCentredAgain)
{
    PockejNaUstaleni(*Ramec());  // framed by the window manager before it is moved
    Ramec()->ShowWindow(SW_MINIMIZE);
    if (!PockejNa([this] { return Ramec()->IsIconic() != FALSE; }))
        GTEST_SKIP() << "the window system does not minimise";
    Ramec()->ShowWindow(SW_RESTORE);
    EXPECT_TRUE(PockejNa([this] { return !Ramec()->IsIconic() && CSplashWnd::Current(); }));
    OcekavejUprostred(*Ramec());
}

TEST_F(RamecTest, TheClientAreaNeverGetsSmallerThanThePicture)
{
    PockejNaUstaleni(*Ramec());  // framed by the window manager before it is moved
    Ramec()->MoveWindow(10, 10, 200, 120);
    kelvo::testing::ProcessEvents(50);
    CView* pohled = Ramec()->GetActiveView();
    ASSERT_NE(nullptr, pohled);
    CRect klient;
    pohled->GetClientRect(&klient);
    EXPECT_GE(klient.Width(), SIRKA_UVODU + 4);
    EXPECT_GE(klient.Height(), VYSKA_UVODU + 20);
    OcekavejUprostred(*Ramec());
}

// The program's own commands have pictures a user can tell apart: each is
// drawn, and no two are nearly alike.
TEST(ObrazkyNastrojuTest, EveryOwnCommandHasAPictureOfItsOwn)
{
    constexpr int PRVNI_VLASTNI = 8;  // after New, Open, Save, Cut, Copy, Paste, Print and About
    auto rozdil = [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
        int n = 0;
        for (size_t y = 0; y < a.size(); ++y)
            for (size_t x = 0; x < a[y].size(); ++x)
                n += a[y][x] != b[y][x];
        return n;
    };
    const std::vector<std::string> prazdny = ObrazekTlacitka(-1);
    for (int i = 0; i < POCET_OBRAZKU_NASTROJU; ++i) {
        const std::vector<std::string> a = ObrazekTlacitka(i);
        ASSERT_EQ(16u, a.size()) << i;
        int kresleno = 0;
        for (const std::string& r : a)
            for (char c : r)
                kresleno += c != '.';
        EXPECT_GE(kresleno, 40) << "button " << i << " is nearly empty";
        for (int j = std::max(i + 1, PRVNI_VLASTNI); j < POCET_OBRAZKU_NASTROJU; ++j)
            EXPECT_GE(rozdil(a, ObrazekTlacitka(j)), 40) << "buttons " << i << " and " << j << " look alike";
    }
}

}  // namespace
