// The heat-loss program's application object, its start-up and exit, and
// the document's commands, through the scripted user.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "app_test_support.h"
#include "heatloss/core/app.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/doc.h"
#include "heatloss/core/hko_document.h"
#include "heatloss/core/mainframe.h"
#include "heatloss/core/telesa.h"
#include "cadlink/connect/cadkinds.h"
#include "heatloss/core/testsupport/sample_building.h"
#include "hyko_test_support.h"
#include "platform/base/paths.h"
#include "platform/base/profile.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"

using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

namespace {

// ---- the constructor, in a process of its own started with "Cz" in the registry

KELVO_CHILD_MAIN(NazvyTabulek)
{
    struct Pripad {
        CString nazev;
        const char* ocekavany;
    } pripady[] = {
        {theApp.NazvyTabulek[TABULKA_STENY], "Hyko_StK.Cz.dbf"},
        {theApp.NazvyTabulek[TABULKA_TE], "Hyko_Te.Cz.dbf"},
        {theApp.NazvyTabulek[TabulkaTiTypu(1)], "Hyko_TiOb.Cz.dbf"},
        {theApp.NazvyTabulek[TabulkaTiTypu(3)], "Hyko_TiSk.Cz.dbf"},
        {theApp.NazvyTabulek[TabulkaTiTypu(12)], "Hyko_TiPs.Cz.dbf"},
        {NazevTabulkySten, "Hyko_StK.Cz.dbf"},
        {NazevTabulkyOtvoruU, "Hyko_OtK.Cz.dbf"},
        {NazevTabulkyOtvoru, "Hyko_Ot.Cz.dbf"},
        {NazevTabulkySpar, "Hyko_OtI.Cz.dbf"},
        {NazevTabulkyTe, "Hyko_Te.Cz.dbf"},
        {theApp.m_strJazyk, "Cz"},
        {theApp.m_pszAppName, "HykoMirto"},
        {theApp.m_strVerze, "3.6.x"},
    };
    int chyb = 0;
    for (const Pripad& p : pripady)
        if (p.nazev != p.ocekavany) {
            fprintf(stderr, "expected %s, got %s\n", p.ocekavany, (LPCTSTR)p.nazev);
            ++chyb;
        }
    // Every building type has its own table.
    for (int a = 1; a <= 12; ++a)
        for (int b = a + 1; b <= 12; ++b)
            if (theApp.NazvyTabulek[TabulkaTiTypu(a)] == theApp.NazvyTabulek[TabulkaTiTypu(b)])
                ++chyb;
    if (theTeleso.m_dPrivod != 70.0 || theTeleso.m_dVratka != 55.0)
        ++chyb;
    return chyb;
}

TEST(AplikaceTest, TheConstructorNamesTheTablesInTheLanguageOfTheSuite)
{
    hyko_test::NastavHodnotuSady("JazykovaVerze", "Cz");
    EXPECT_EQ(0, kelvo::testing::RunChild("NazvyTabulek"));
}

TEST(AplikaceTest, MembersStartWithTheirValues)
{
    EXPECT_EQ(RGB(0x96, 0xE6, 0x1E), theApp.m_clrBarvaCAD);
    EXPECT_EQ(0x1EE696u, theApp.m_clrBarvaCAD);
    EXPECT_EQ(0u, theApp.m_clrBarvaBezCAD);
    EXPECT_DOUBLE_EQ(0.3, theApp.m_dTloustkaCaryCAD);
    EXPECT_EQ(CString("HykoMirto"), theApp.m_strTitul);
    EXPECT_DOUBLE_EQ(37.5, theApp.NastaveniPodlahovky.m_dTeplotaPrivodu);
    EXPECT_DOUBLE_EQ(1.0 / 120.0, theApp.NastaveniPodlahovky.m_dMinPrutok);
    EXPECT_EQ(CString("10001005"), theApp.NastaveniPodlahovky.m_strTypTrubky);
    EXPECT_EQ(0, theApp.NastaveniPodlahovky.m_aSadyRozteci.GetSize());
}

// ---- start-up and exit in this process

TEST_F(ProgramTest, StartWithoutADocumentShowsAnEmptyUntitledDocumentAndReadsTheSettings)
{
    Spust();
    EXPECT_STREQ((hyko_test::Slozka("main") + "/Hyko/Data/").c_str(), DataDir);
    EXPECT_EQ(CAD_ZADNY, theApp.m_nTypCAD);
    EXPECT_EQ(CString("Hyko - chyba"), theApp.m_strChyba);
    EXPECT_EQ(CString("Hyko - upozornění"), theApp.m_strUpozorneni);
    EXPECT_EQ(CString("Hyko - dotaz"), theApp.m_strDotaz);
    EXPECT_EQ(1, theApp.m_bKontrolaMezi);
    EXPECT_EQ(0, theApp.m_bZmeneno);
    CString napoveda = theApp.m_pszHelpFilePath;
    EXPECT_EQ(CString(".chm"), napoveda.Right(4));
    EXPECT_EQ(4u, theApp.RecentFileCapacity_());
    EXPECT_TRUE(DokumentBezNazvu);
    ASSERT_NE(nullptr, Ramec());
    CString titulek;
    Ramec()->GetWindowText(titulek);
    EXPECT_EQ(CString("Nový - HykoMirto [Cz]"), titulek);
    EXPECT_EQ(1, PocetMistnosti);
}

TEST_F(ProgramTest, TheCadKindComesFromTheProfileAndGoesBackAtExit)
{
    SetProfileName("HykoMirto");
    SetProfileRegistryKey("Kelvo 92");
    WriteProfileInt("Settings", "Ketrix", CAD_TCAD80);
    Spust();
    EXPECT_EQ(CAD_TCAD80, theApp.m_nTypCAD);
    EXPECT_EQ(CString(KnihovnaCAD(CAD_TCAD80)), theApp.m_strKnihovnaCAD);
    theApp.m_nTypCAD = CAD_ACAD15;
    Ukonci();
    EXPECT_EQ((UINT)CAD_ACAD15, GetProfileInt("Settings", "Ketrix", 0));
}

TEST_F(ProgramTest, MissingSettingsAreReportedOnceAndTheProgramStillStarts)
{
    hyko_test::NastavHodnotuSady("PathTmp", "");
    uzivatel.ExpectBox({.textContains = "PathTmp", .caption = "Hyko - upozornění", .answer = IDOK});
    Spust();
    EXPECT_NE(nullptr, Ramec());
    EXPECT_EQ(1u, uzivatel.Boxes().size());
}

TEST_F(ProgramTest, ACommandLineDocumentIsOpenedAndTitled)
{
    const std::string cesta = UlozenaBudova("dum.hko", "Rodinný dům");
    Spust({cesta});
    EXPECT_FALSE(DokumentBezNazvu);
    EXPECT_STREQ(cesta.c_str(), CestaDokumentu);
    EXPECT_EQ(2, PocetMistnosti);
    EXPECT_EQ(2, StavDat);
    EXPECT_EQ(CString((cesta + " - Rodinný dům").c_str()), Dokument()->GetTitle());
    ASSERT_FALSE(theApp.RecentFiles_().empty());
    EXPECT_EQ(CString(cesta.c_str()), theApp.RecentFiles_()[0]);
}

// A heat-loss document the project manager makes is a copy of the prototype in
// the suite's module folder; it opens, takes a change and saves, also in a
// folder named with Czech letters.
TEST_F(ProgramTest, ADocumentMadeFromTheProjectManagersPrototypeOpensAndSaves)
{
    const std::string prototyp = kelvo::testing::ProgramFolder() + "../suite/Kelvo92/Main/Hyko/hyko_pro.hko";
    const std::string vzor = kelvo::testing::ReadFileBytes(prototyp);
    ASSERT_FALSE(vzor.empty()) << prototyp;
    const std::string cesta = kelvo::testing::WriteFixtureFile(kelvo::testing::MakeCzechFolder("hyko") + "/RD1ITZ2.hko", vzor);
    Spust({cesta});
    EXPECT_FALSE(DokumentBezNazvu);
    EXPECT_STREQ(cesta.c_str(), CestaDokumentu);
    EXPECT_EQ(0u, uzivatel.Boxes().size());
    std::strcpy(UdajeBudovy.NazevProjektu1, "Přístavba");
    theApp.m_bZmeneno = 1;
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_SAVE));
    EXPECT_EQ(0u, uzivatel.FileDialogs().size()) << "a named document saves without asking";
    Ukonci();
    std::strcpy(UdajeBudovy.NazevProjektu1, "");
    Spust({cesta});
    EXPECT_STREQ("Přístavba", UdajeBudovy.NazevProjektu1);
}

TEST_F(ProgramTest, ACommandLineDocumentThatCannotBeOpenedEndsTheStart)
{
    uzivatel.ExpectBox({.text = "File openning failed", .caption = "Hyko - error", .answer = IDOK});
    theApp.m_args_ = {CString((kelvo::testing::WorkDir() + "/chybi.hko").c_str())};
    EXPECT_FALSE(theApp.InitInstance());
    EXPECT_EQ(nullptr, theApp.m_pMainWnd);
}

TEST_F(ProgramTest, ACommandLineDocumentThatCannotBeReadSaysThatTheProgramEnds)
{
    // A room count beyond the capacity.
    const std::string cesta = kelvo::testing::WorkDir() + "/vadny.hko";
    FILE* f = std::fopen(cesta.c_str(), "w");
    ASSERT_NE(nullptr, f);
    for (int i = 0; i < 18; ++i)
        std::fputs("x\n", f);
    std::fputs("500\n", f);
    std::fclose(f);
    uzivatel.ExpectBox({.textContains = "The program ends.", .caption = "Hyko - error", .answer = IDOK});
    theApp.m_args_ = {CString(cesta.c_str())};
    EXPECT_FALSE(theApp.InitInstance());
    EXPECT_EQ(nullptr, theApp.m_pMainWnd);
    ASSERT_EQ(1u, uzivatel.Boxes().size());
    EXPECT_EQ(std::string::npos, std::string(uzivatel.Boxes()[0].text).find("kept unchanged"));

    // Opened from the running program the open building stays.
    Spust();
    uzivatel.ExpectFile(cesta);
    uzivatel.ExpectBox({.textContains = "The open data are kept unchanged.", .caption = "Hyko - error", .answer = IDOK});
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_OPEN));
    EXPECT_TRUE(DokumentBezNazvu);
}

TEST_F(ProgramTest, TheRecentFileListShowsTheCommandLineDocumentFromTheStart)
{
    const std::string cesta = UlozenaBudova("mru.hko", "Projekt M");
    Spust({cesta});
    EXPECT_EQ(CString(("&1 " + cesta).c_str()), Ramec()->MenuItemText_(ID_FILE_MRU_FILE1));
}

// ---- the document's commands

TEST_F(ProgramTest, FileDialogsStartInTheDocumentsFolderElseInTheWorkingFolder)
{
    const std::string slozka = hyko_test::Slozka("zakazka");
    const std::string cesta = slozka + "/f.hko";
    Spust();
    uzivatel.ExpectFileCancel();
    uzivatel.ExpectFileCancel();
    uzivatel.ExpectFile(cesta);
    uzivatel.ExpectFileCancel();
    uzivatel.ExpectFileCancel();
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_OPEN));
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_SAVE_AS));
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_SAVE));
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_OPEN));
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_SAVE_AS));
    const std::string prace = hyko_test::Slozka("prace");
    EXPECT_EQ((std::vector<std::string>{prace, prace, prace, slozka, slozka}), uzivatel.m_slozky);
}

// Open and a file of the recent-file list with changed data ask the closing
// question first; Cancel keeps the building, its path and the list; Yes
// writes the document to its own name without a file dialog.
TEST_F(ProgramTest, OpeningAnotherDocumentOverChangedDataAsksFirst)
{
    struct Pripad {
        bool zeSeznamu;      // the recent-file list, else Open
        int odpoved;         // to the question
        bool otevren;        // the other document replaced the building
        bool zapsano;        // the changed building was saved to its name first
    } pripady[] = {
        {false, IDCANCEL, false, false}, {false, IDNO, true, false}, {false, IDYES, true, true},
        {true, IDCANCEL, false, false},  {true, IDNO, true, false},  {true, IDYES, true, true},
    };
    int n = 0;
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(::testing::Message() << "case " << n);
        const std::string jiny = UlozenaBudova("jiny" + std::to_string(n) + ".hko", "Jiný");
        const std::string mujDum = UlozenaBudova("muj" + std::to_string(n) + ".hko", "Můj");
        ++n;
        Spust({jiny});
        uzivatel.ExpectFile(mujDum);
        ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_OPEN));
        ASSERT_STREQ("Můj", UdajeBudovy.NazevProjektu1);
        const std::vector<CString> seznam = theApp.RecentFiles_();
        std::strcpy(UdajeBudovy.NazevProjektu1, "Změněný");
        theApp.m_bZmeneno = 1;

        if (!p.zeSeznamu)
            uzivatel.ExpectFile(jiny);
        uzivatel.ExpectBox({.caption = "Hyko - dotaz", .flags = MB_YESNOCANCEL | MB_ICONQUESTION, .answer = p.odpoved});
        const size_t dialogy = uzivatel.FileDialogs().size();
        ASSERT_TRUE(Ramec()->RunMenuCommand_(p.zeSeznamu ? ID_FILE_MRU_FILE1 + 1 : ID_FILE_OPEN));
        EXPECT_EQ(0u, uzivatel.Pending());
        if (p.otevren) {
            EXPECT_STREQ("Jiný", UdajeBudovy.NazevProjektu1);
            EXPECT_STREQ(jiny.c_str(), CestaDokumentu);
            EXPECT_EQ(0, theApp.m_bZmeneno);
        } else {
            EXPECT_STREQ("Změněný", UdajeBudovy.NazevProjektu1);
            EXPECT_STREQ(mujDum.c_str(), CestaDokumentu);
            EXPECT_EQ(1, theApp.m_bZmeneno);
            EXPECT_EQ(seznam, theApp.RecentFiles_()) << "the list keeps every file";
        }
        EXPECT_EQ(p.zapsano, hyko_test::Obsah(mujDum).find("Změněný") != std::string::npos);
        // only Open itself asked for a file
        EXPECT_EQ(dialogy + (p.zeSeznamu ? 0 : 1), uzivatel.FileDialogs().size());
        Ukonci();
    }
}

TEST_F(ProgramTest, SaveOfAnUntitledDocumentAsksForANameAndOfATitledOneWritesSilently)
{
    Spust();
    PostavJednuMistnost(theBudova);
    const std::string cesta = kelvo::testing::WorkDir() + "/novy.hko";
    uzivatel.ExpectFile(cesta);
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_SAVE));
    ASSERT_EQ(1u, uzivatel.FileDialogs().size());
    EXPECT_EQ(CString(""), uzivatel.FileDialogs()[0].initialName);
    EXPECT_EQ(CString(HYKO_FILTR_DOKUMENTU), uzivatel.FileDialogs()[0].filter);
    EXPECT_FALSE(uzivatel.FileDialogs()[0].open);
    EXPECT_STREQ(cesta.c_str(), CestaDokumentu);
    EXPECT_EQ(CString(cesta.c_str()), Dokument()->GetTitle());
    const std::string prvni = hyko_test::Obsah(cesta);
    EXPECT_FALSE(prvni.empty());

    std::strcpy(UdajeBudovy.NazevProjektu1, "Jiný");
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_SAVE));  // no dialog: the script has none left
    EXPECT_NE(prvni, hyko_test::Obsah(cesta));
    EXPECT_EQ(1u, uzivatel.FileDialogs().size());
}

TEST_F(ProgramTest, NewKeepsTheDataAndTheNextSaveAsksForAName)
{
    const std::string cesta = UlozenaBudova("a.hko", "Projekt A");
    Spust({cesta});
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_NEW));
    EXPECT_TRUE(DokumentBezNazvu);
    EXPECT_EQ(CString("Nový"), Dokument()->GetTitle());
    EXPECT_EQ(2, PocetMistnosti);
    const std::string druha = kelvo::testing::WorkDir() + "/b.hko";
    uzivatel.ExpectFile(druha);
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_SAVE));
    EXPECT_EQ(hyko_test::Obsah(cesta), hyko_test::Obsah(druha));
}

TEST_F(ProgramTest, OpenAndSaveAsChangeThePathOnlyWhenTheyDidTheirWork)
{
    const std::string cesta = UlozenaBudova("c.hko", "Projekt C");
    Spust();
    uzivatel.ExpectFileCancel();
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_OPEN));
    EXPECT_TRUE(DokumentBezNazvu);

    uzivatel.ExpectFile(cesta);
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_OPEN));
    EXPECT_EQ(CString((cesta + " - Projekt C").c_str()), Dokument()->GetTitle());
    EXPECT_TRUE(uzivatel.FileDialogs().back().open);

    // Save As into a folder that does not exist: the message, and the document keeps its path.
    uzivatel.ExpectFile(kelvo::testing::WorkDir() + "/chybi/d.hko");
    uzivatel.ExpectBox({.text = "The document " + kelvo::testing::WorkDir() + "/chybi/d.hko cannot be written: the folder " +
                                kelvo::testing::WorkDir() + "/chybi no longer exists.",
                        .caption = "Hyko - error",
                        .answer = IDOK});
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_SAVE_AS));
    EXPECT_EQ(CString(cesta.c_str()), uzivatel.FileDialogs().back().initialName);
    EXPECT_STREQ(cesta.c_str(), CestaDokumentu);
}

// The folder of the open document removed while the program runs: Save says
// which file and why, and offers another name.
TEST_F(ProgramTest, SavingIntoAFolderThatWentAwaySaysWhyAndOffersAnotherName)
{
    const std::string slozka = kelvo::testing::MakeCzechFolder("hyko");
    const std::string cesta = slozka + "/RD1ITZ1.hko";
    Spust({UlozenaBudova("x.hko", "Projekt")});
    uzivatel.ExpectFile(cesta);
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_SAVE_AS));
    ASSERT_STREQ(cesta.c_str(), CestaDokumentu);
    ASSERT_EQ(0, ::unlink(OsPath(cesta.c_str()).c_str()));
    ASSERT_EQ(0, ::rmdir(OsPath(slozka.c_str()).c_str()));
    theApp.m_bZmeneno = 1;
    uzivatel.ExpectBox({.text = "The document " + cesta + " cannot be written: the folder " + slozka +
                                " no longer exists.",
                        .caption = "Hyko - error",
                        .answer = IDOK});
    uzivatel.ExpectBox({.textContains = "Uložit je pod jiným jménem?", .answer = IDYES});
    const std::string jinam = kelvo::testing::WorkDir() + "/jinam.hko";
    uzivatel.ExpectFile(jinam);
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_SAVE));
    EXPECT_EQ(0u, uzivatel.Pending());
    EXPECT_STREQ(jinam.c_str(), CestaDokumentu);
    EXPECT_TRUE(kelvo::testing::FixtureExists(jinam));
    EXPECT_EQ(0, theApp.m_bZmeneno);
}

// Closing the frame with changed data: every way through the question.
TEST_F(ProgramTest, ClosingWithChangedDataAsksAndCancelKeepsTheProgramOpen)
{
    struct Pripad {
        int odpoved;          // to the question
        bool souborZvolen;    // in Save As
        bool zustaneOtevren;
        bool zapsano;
    } pripady[] = {
        {IDCANCEL, false, true, false},
        {IDYES, false, true, false},
        {IDYES, true, false, true},
        {IDNO, false, false, false},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.odpoved * 10 + p.souborZvolen);
        Spust();
        theApp.m_bZmeneno = 1;
        const std::string cesta = kelvo::testing::WorkDir() + "/zavreni" + std::to_string(p.odpoved) + ".hko";
        uzivatel.ExpectBox({.caption = "Hyko - dotaz", .flags = MB_YESNOCANCEL | MB_ICONQUESTION, .answer = p.odpoved});
        if (p.odpoved == IDYES) {
            if (p.souborZvolen)
                uzivatel.ExpectFile(cesta);
            else
                uzivatel.ExpectFileCancel();
        }
        HWND ramec = Ramec()->m_hWnd;
        Ramec()->SendMessage(WM_CLOSE);
        EXPECT_EQ(p.zustaneOtevren, (bool)::IsWindow(ramec));
        EXPECT_EQ(p.zapsano, !hyko_test::Obsah(cesta).empty());
        if (p.zapsano) {
            EXPECT_EQ(0, theApp.m_bZmeneno);
        }
        Ukonci();
    }
}

// A document with a name is saved to it by the Yes of the closing question.
TEST_F(ProgramTest, ClosingATitledDocumentWithChangedDataSavesItToItsName)
{
    const std::string mujDum = UlozenaBudova("pojmenovany.hko", "Můj");
    Spust({mujDum});
    ASSERT_STREQ(mujDum.c_str(), CestaDokumentu);
    std::strcpy(UdajeBudovy.NazevProjektu1, "Změněný");
    theApp.m_bZmeneno = 1;
    uzivatel.ExpectBox({.caption = "Hyko - dotaz", .flags = MB_YESNOCANCEL | MB_ICONQUESTION, .answer = IDYES});
    HWND ramec = Ramec()->m_hWnd;
    Ramec()->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(ramec));
    EXPECT_TRUE(uzivatel.FileDialogs().empty());
    EXPECT_NE(std::string::npos, hyko_test::Obsah(mujDum).find("Změněný"));
    EXPECT_EQ(0, theApp.m_bZmeneno);
    Ukonci();
}

TEST_F(ProgramTest, UnchangedDataCloseWithoutAQuestion)
{
    Spust();
    HWND ramec = Ramec()->m_hWnd;
    Ramec()->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(ramec));
}

// ---- the program itself, started offscreen

// Starts the program with the arguments; true when it is still running after
// a while (it is then ended).
bool BeziProgram(const std::vector<std::string>& argumenty)
{
    const std::string program = kelvo::testing::ProgramFolder() + "HykoMirto";
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : argumenty)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    if (pid < 0)
        return false;
    int stav = 0;
    for (int i = 0; i < 30; ++i) {
        usleep(100000);
        if (waitpid(pid, &stav, WNOHANG) == pid)
            return false;
    }
    kill(pid, SIGTERM);
    waitpid(pid, &stav, 0);
    return true;
}

TEST_F(ProgramTest, TheProgramRunsWithAndWithoutADocument)
{
    EXPECT_TRUE(BeziProgram({}));
    const std::string cesta = UlozenaBudova("spusteni.hko", "Start");
    EXPECT_TRUE(BeziProgram({cesta}));
    // The program opened it: the path heads its recent-file list.
    SetProfileName("HykoMirto");
    SetProfileRegistryKey("Kelvo 92");
    EXPECT_EQ(CString(cesta.c_str()), GetProfileString("Recent File List", "File1", ""));
}

}  // namespace
