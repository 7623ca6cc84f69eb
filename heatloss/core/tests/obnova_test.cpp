// The program ended from outside (SIGTERM, the session's end) with unsaved
// changes of the building: they stay in a recovery copy beside the document,
// never over it, and the next open of the document offers them.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "app_test_support.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/hko_document.h"
#include "heatloss/core/input/input_dialogs.h"
#include "heatloss/core/input/resource_input.h"
#include "heatloss/core/resource.h"
#include "hyko_test_support.h"
#include "vzorova_sada.h"
#include "platform/base/encoding.h"
#include "platform/base/sessionend.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"

namespace {

using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

const char kZmena[] = "Upraveno před koncem";

// The main data dialog, as the user fills it: a new note, OK.
void ZmenPoznamku(ScriptedUser& uzivatel, const char* poznamka)
{
    uzivatel.ExpectModal<CZakladniUdaje>([poznamka](CZakladniUdaje&, User& u) {
        u.Type(IDC_ZU_POZNAMKA, poznamka);
        u.Click(IDOK);
    });
}

// The program on the document of argv[1], its main data changed and not
// saved, running until something ends it; argv[2] is written once it waits.
KELVO_CHILD_MAIN(ZmenaDoKonce)
{
    AfxEnsureGuiApplication_(0, nullptr);
    theApp.m_args_ = {argv[1]};
    if (!theApp.InitInstance())
        return 1;
    ScriptedUser uzivatel;
    ZmenPoznamku(uzivatel, kZmena);
    auto* ramec = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
    if (!ramec || !ramec->RunMenuCommand_(ID_ZAKLADNIUDAJE) || theApp.m_bZmeneno != 1)
        return 2;
    kelvo::testing::WriteFixtureFile(argv[2], "ready");
    for (;;)
        kelvo::testing::ProcessEvents(100);  // the event loop, until the end comes
}

class ObnovaTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        dokument = Utf8ToCp1250(hyko_test::PostavVzorovouSadu());
        ASSERT_FALSE(dokument.empty());
        obnova = dokument + ".obnova";
        puvodni = kelvo::testing::ReadFileBytes(dokument);
        ASSERT_FALSE(puvodni.empty());
    }
    // The note a document text holds, or "<unreadable>".
    static std::string Poznamka(const std::string& text)
    {
        HykoBudova b;
        CString chyba;
        if (!CtiTextDokumentu(text.data(), text.size(), b, chyba))
            return "<unreadable>";
        return b.UdajeBudovy.Poznamka;
    }

    std::string dokument, obnova, puvodni;
};

TEST_F(ObnovaTest, AProgramEndedBySigtermKeepsTheChangedBuildingBesideItsDocument)
{
    const std::string pripraven = kelvo::testing::WorkDir() + "/pripraven";
    const int dite = kelvo::testing::StartChild("ZmenaDoKonce", {dokument, pripraven});
    ASSERT_GT(dite, 0);
    for (int i = 0; i < 300 && !kelvo::testing::FixtureExists(pripraven); ++i)
        usleep(50000);
    ASSERT_TRUE(kelvo::testing::FixtureExists(pripraven)) << "the program did not start";
    ::kill(dite, SIGTERM);
    const int stav = kelvo::testing::WaitChild(dite);
    EXPECT_TRUE(WIFSIGNALED(stav) && WTERMSIG(stav) == SIGTERM) << "ends as SIGTERM ends a program: " << stav;
    EXPECT_EQ(puvodni, kelvo::testing::ReadFileBytes(dokument)) << "never over the document";
    ASSERT_TRUE(kelvo::testing::FixtureExists(obnova));
    EXPECT_EQ(kZmena, Poznamka(kelvo::testing::ReadFileBytes(obnova)));

    // The next open asks; the copy opens under the document's name, unsaved.
    uzivatel.ExpectBox({.text = "Program, který upravoval dokument " + dokument +
                                ", byl ukončen dříve, než změny uložil; zůstala po něm záchranná kopie " + obnova +
                                ".\nOtevřít záchrannou kopii ? (Ne: kopie se smaže)",
                        .caption = "Hyko - dotaz",
                        .flags = MB_YESNO | MB_ICONQUESTION,
                        .answer = IDYES});
    Spust({dokument});
    EXPECT_EQ(0u, uzivatel.Pending());
    EXPECT_STREQ(dokument.c_str(), CestaDokumentu);
    EXPECT_STREQ(kZmena, UdajeBudovy.Poznamka);
    EXPECT_EQ(1, theApp.m_bZmeneno);
    EXPECT_EQ(puvodni, kelvo::testing::ReadFileBytes(dokument)) << "opening writes nothing";
    // Saved, the change is in the document and the copy is gone.
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_SAVE));
    EXPECT_EQ(kZmena, Poznamka(kelvo::testing::ReadFileBytes(dokument)));
    EXPECT_FALSE(kelvo::testing::FixtureExists(obnova));
    EXPECT_EQ(0, theApp.m_bZmeneno);
}

// The session's end writes a copy only of a building changed since it was
// saved; a copy declined at the open is deleted, and one older than its
// document (saved since) is not offered.
TEST_F(ObnovaTest, OnlyChangesMakeACopyAndOnlyANewerCopyIsOffered)
{
    Spust({dokument});
    RunSessionEndHandlers();
    EXPECT_FALSE(kelvo::testing::FixtureExists(obnova)) << "nothing changed";
    ZmenPoznamku(uzivatel, "Jiná poznámka");
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_ZAKLADNIUDAJE));
    ASSERT_EQ(1, theApp.m_bZmeneno);
    RunSessionEndHandlers();
    EXPECT_EQ("Jiná poznámka", Poznamka(kelvo::testing::ReadFileBytes(obnova)));
    EXPECT_EQ(puvodni, kelvo::testing::ReadFileBytes(dokument));
    Ukonci();

    // Declined: the document opens as it is and the copy goes.
    uzivatel.ExpectBox({.textContains = "záchranná kopie", .caption = "Hyko - dotaz", .answer = IDNO});
    Spust({dokument});
    EXPECT_EQ(0u, uzivatel.Pending());
    EXPECT_EQ(Poznamka(puvodni), std::string(UdajeBudovy.Poznamka));
    EXPECT_EQ(0, theApp.m_bZmeneno);
    EXPECT_FALSE(kelvo::testing::FixtureExists(obnova));
    Ukonci();

    // A copy from before the document's last save is stale: no question.
    kelvo::testing::WriteFixtureFile(obnova, kelvo::testing::ReadFileBytes(dokument));
    const struct timespec drive[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, OsPath(obnova.c_str()).c_str(), drive, 0));
    Spust({dokument});
    EXPECT_TRUE(uzivatel.Boxes().size() == 1) << "only the declined copy's question";
    EXPECT_EQ(0, theApp.m_bZmeneno);
}

}  // namespace
