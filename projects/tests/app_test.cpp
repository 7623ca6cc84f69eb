// The project manager's tree, dialogs and commands on a copy of the bundled
// suite folder, driven through the scripted user.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/encoding.h"
#include "platform/base/registry.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/gui/scripted_user.h"
#include "projects/app.h"
#include "projects/dialogs.h"
#include "projects/doc.h"
#include "projects/mainframe.h"
#include "projects/resource.h"
#include "projects/settings.h"
#include "projects/store.h"
#include "projects/view.h"
#include "projects/tests/suite_fixture.h"

namespace fs = std::filesystem;
using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

namespace {

// Texts of the tree as the program holds them (cp1250, like this file's literals).
std::string Utf8(const CString& s)
{
    // The bytes are copied as they stand, with no conversion, so a label matches a literal of this
    // file byte for byte.
    return std::string((LPCTSTR)s);
}

// What /usr/bin/python3 prints for the script; `dostupny` false without dbfread.
std::string Python(const std::string& skript, bool& dostupny)
{
    // Each call writes the same script file again, so the scripts have to run one after another,
    // as they do here.
    const std::string soubor = kelvo::testing::WorkDir() + "/skript.py";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before Python is started on it. The opening lines print NODBF and leave with code 0
    // when dbfread cannot be imported. The script text is turned into UTF-8 because Python 3 reads
    // its source as UTF-8 by default.
    std::ofstream(soubor) << "import sys\ntry:\n    import dbfread\nexcept ImportError:\n    print('NODBF')\n"
                             "    sys.exit(0)\n"
                          << Cp1250ToUtf8(skript);
    // Error output is merged in, so the shell's "No such file" about an absent interpreter arrives
    // in the text searched below, and a Python traceback shows up in the comparison of the caller.
    // The result goes back to cp1250 so that it can be compared with this file's literals.
    const std::string vystup = Utf8ToCp1250(kelvo::testing::CommandOutput("/usr/bin/python3 " + soubor + " 2>&1"));
    dostupny = vystup.find("NODBF") == std::string::npos && vystup.find("No such file") == std::string::npos;
    return vystup;
}

// The fixture shared by the tests below. Tests look items up by the beginning of a label: the two
// blanks in "RD1  " tell the job "RD1  Rodinný dům..." from its tables and documents, such as
// "RD1_a001.dbf" and "RD1ITZ1.hko".
class Domitek : public domitek_test::SadaDomitek {
protected:
    // The module folder of drawings holds its menu, so drawings are offered.
    void DoplnSadu() override { kelvo::testing::WriteFixtureFile(root + "/Main/Uv/uv15_16.mnu", "***MENUGROUP=UV\n"); }

    // Makes a job through its dialog. The dialog's script has to be registered before the command
    // runs, because the command opens the modal dialog and the script is what fills and ends it.
    // The lambda keeps the two pointers by value, so the texts must live until the command
    // returns.
    void NovaAkce(ScriptedUser& u, const char* kod, const char* nazev)
    {
        Vyber("Seznam akcí");
        u.ExpectModal<CAkceDlg>([kod, nazev](CAkceDlg&, User& d) {
            d.Type(IDC_KOD, kod);
            d.Type(IDC_NAZEV1, nazev);
            d.End(IDOK);
        });
        EXPECT_TRUE(ramec->RunMenuCommand_(ID_NOVA_AKCE));
    }

    // Lists the labels of the direct children in tree order, without descending and without
    // expanding anything; an item with no children gives an empty list.
    std::vector<std::string> Deti(HTREEITEM h)
    {
        std::vector<std::string> v;
        for (HTREEITEM c = Strom().GetChildItem(h); c; c = Strom().GetNextSiblingItem(c))
            v.push_back(Utf8(Strom().GetItemText(c)));
        return v;
    }

};

TEST_F(Domitek, TheSampleJobShowsItsProjectTablesAndHeatLossDocument)
{
    Spust();
    EXPECT_EQ((std::vector<std::string>{"Seznam akcí", "Databáze systému", "Prototypové legendy"}),
              Deti(TVI_ROOT).empty() ? std::vector<std::string>{} : [&] {
                  std::vector<std::string> v;
                  for (HTREEITEM h = Strom().GetRootItem(); h; h = Strom().GetNextSiblingItem(h))
                      v.push_back(Utf8(Strom().GetItemText(h)));
                  return v;
              }());
    HTREEITEM akce = Najdi("RD1  ");
    ASSERT_NE(nullptr, akce);
    EXPECT_EQ("RD1  Rodinný dům Na Výsluní Hradec Králové", Utf8(Strom().GetItemText(akce)));
    // Before the job is expanded its one child is the placeholder "Seznam projektů"; the projects
    // are found below it after RozbalAkci.
    EXPECT_EQ(std::vector<std::string>{"Seznam projektů"}, Deti(akce));
    RozbalAkci("RD1");
    HTREEITEM projekt = Najdi(" 1) ");
    ASSERT_NE(nullptr, projekt);
    EXPECT_EQ(" 1) Ústřední vytápění Rodinný dům Na Výsluní", Utf8(Strom().GetItemText(projekt)));
    EXPECT_EQ((std::vector<std::string>{"RD1_a001.dbf  Legenda zařízení", "RD1_p001.dbf  Legenda potrubí",
                                        "RD1_m001.dbf  Seznam místností", "RD1_t001.dbf  Seznam těles a stoupaček",
                                        "RD1_n001.dbf  Seznam napojovaných míst (okruhů)",
                                        "RD1ITZ1.hko  Tepelné ztráty rodinného domu"}),
              Deti(projekt));
    // GetItemImage returns the normal and the selected picture through its two reference
    // arguments; the checks look at the normal one.
    int obrazek = 0, vybrany = 0;
    Strom().GetItemImage(Najdi("RD1ITZ1.hko"), obrazek, vybrany);
    EXPECT_EQ(2, obrazek);  // the heat-loss document exists
    EXPECT_EQ((std::vector<std::string>{"Potrubí - Rozměry trubek pro návrh rozvodů"}), Deti(Najdi("Databáze systému")));
    Strom().GetItemImage(Najdi("Iqd_ocel"), obrazek, vybrany);
    EXPECT_EQ(9, obrazek);
    EXPECT_EQ(5u, Deti(Najdi("Prototypové legendy")).size());
    Strom().GetItemImage(Najdi("_in_stru"), obrazek, vybrany);
    EXPECT_EQ(22, obrazek);

    // Pictures are taken just when the environment names a folder for them. The block stands last
    // because it expands branches and resizes the frame, which no check should depend on.
    if (const char* slozka = std::getenv("KELVO_SCREENSHOTS")) {
        Strom().Expand(projekt, TVE_EXPAND);
        Strom().Expand(Najdi("Potrubí"), TVE_EXPAND);
        ramec->MoveWindow(0, 0, 640, 520);
        User(*ramec).Screenshot(std::string(slozka) + "/domitek_strom.png");
    }
}

// Selects one item of each sort and compares its level and the enabled commands. Positive levels
// go down the job branch: list 1, job 2, project 3, document or project table 4. The system roots
// are 0 and the items below them negative.
TEST_F(Domitek, LevelsAndTheCommandsTheyEnable)
{
    Spust();
    RozbalAkci("RD1");
    ScriptedUser u;
    struct Pripad {
        const char* polozka;
        int uroven;
        bool novyProjekt, novyDokument, kopirovat;
    };
    // Within a row the flags stand for new project, new document and copy. The second one also
    // serves for the new report, which is enabled at the same levels. Paste is expected to be
    // disabled throughout, since nothing has been copied yet.
    const Pripad pripady[] = {
        {"Seznam akcí", 1, false, false, false},    {"RD1  ", 2, true, false, true},
        {" 1) ", 3, false, true, true},             {"RD1ITZ1.hko", 4, false, true, true},
        {"RD1_m001.dbf", 4, false, true, true},     {"Databáze systému", 0, false, false, false},
        {"Iqd_med", -1, false, false, false},       {"Prototypové legendy", 0, false, false, false},
        {"_zu_stru", -2, false, false, false},
    };
    for (const Pripad& p : pripady) {
        // The commands depend on the selected item, so it has to be selected before their state is
        // asked.
        HTREEITEM h = Vyber(p.polozka);
        EXPECT_EQ(p.uroven, pohled->GetTreeLevel(h)) << p.polozka;
        EXPECT_EQ(p.novyProjekt, ramec->IsMenuCommandEnabled_(ID_NOVY_PROJEKT) != FALSE) << p.polozka;
        EXPECT_EQ(p.novyDokument, ramec->IsMenuCommandEnabled_(ID_NOVY_VYKRES) != FALSE) << p.polozka;
        EXPECT_EQ(p.novyDokument, ramec->IsMenuCommandEnabled_(ID_NOVA_ZPRAVA) != FALSE) << p.polozka;
        EXPECT_EQ(p.kopirovat, ramec->IsMenuCommandEnabled_(ID_EDIT_COPY) != FALSE) << p.polozka;
        EXPECT_TRUE(ramec->IsMenuCommandEnabled_(ID_NOVA_AKCE)) << p.polozka;
        EXPECT_FALSE(ramec->IsMenuCommandEnabled_(ID_EDIT_PASTE)) << p.polozka;
    }

    // The context menu: none below the system roots; on the root, paste once a job is copied.
    Strom().Expand(Najdi("Prototypové legendy"), TVE_EXPAND);
    // RightClickItem takes the row among the visible items, so the rows above the wanted item are
    // counted. The walk by TVGN_NEXTVISIBLE skips collapsed branches, which is why the root was
    // expanded first; otherwise it would run to the end without meeting "_zu_stru".
    int poradi = 0;
    for (HTREEITEM v = Strom().GetRootItem(); v && v != Najdi("_zu_stru"); v = Strom().GetNextItem(v, TVGN_NEXTVISIBLE))
        ++poradi;
    User(*pohled).RightClickItem(IDC_STROM, poradi);
    // The recorded menus are still empty after the right click, which shows that no menu opened
    // for this item.
    EXPECT_TRUE(u.Menus().empty());
    Vyber("RD1  ");
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_EDIT_COPY));
    Vyber("Seznam akcí");
    EXPECT_TRUE(ramec->IsMenuCommandEnabled_(ID_EDIT_PASTE));
    u.ExpectMenu(0);
    User(*pohled).RightClickItem(IDC_STROM, 0);
    ASSERT_EQ(1u, u.Menus().size());
    // "Vložit" stands without "(disabled)" because a job was copied just before. "-" marks a
    // separator, and the order of the entries is compared as well.
    const std::vector<std::string> ocekavane = {
        "Kopírovat (disabled)", "Vyjmout (disabled)", "Vložit", "-", "Nová akce", "Vlastnosti (disabled)", "-",
        "Archivovat (disabled)", "Přesunout do archivu (disabled)", "Přesunou z archivu (disabled)"};
    std::vector<std::string> menu;
    for (const std::string& s : u.Menus()[0])
        menu.push_back(s);
    EXPECT_EQ(ocekavane, menu);
}

TEST_F(Domitek, AJobProjectAndTwoDocumentsMadeThroughTheDialogsReadBackAsStored)
{
    Spust();
    ScriptedUser u;
    NovaAkce(u, "AB1", "Bytový dům");
    HTREEITEM akce = Vyber("AB1  ");
    u.ExpectModal<CProjektDlg>([](CProjektDlg&, User& d) {
        d.Type(IDC_CISLO_PROJEKTU, "7");
        d.Pick(IDC_DRUH_PROJEKTU, 0);
        // Picking the kind alone fills in the name, before OK is pressed; the test leaves it as it
        // is and finds it again in the stored row.
        EXPECT_EQ(CString("Ústřední vytápění"), d.Text(IDC_PNAZEV1));
        d.Type(IDC_VYPRACOVAL, "Ing. Jana Nová");
        d.End(IDOK);
    });
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_NOVY_PROJEKT));
    EXPECT_EQ(6u, Deti(Najdi(" 7) ", akce)).size() + 1);  // five tables below the project
    Vyber(" 7) ");
    u.ExpectModal<CDokumentDlg>([](CDokumentDlg&, User& d) {
        EXPECT_EQ(CString(" 1 Výkres ústředního vytápění"), d.Text(IDC_DRUH_VYKRESU));
        d.Type(IDC_CISLO_VYKRESU, "01");
        d.Type(IDC_DNAZEV, "Půdorys 1.NP");
        d.Type(IDC_PODLAZI, "1");
        d.End(IDOK);
    });
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_NOVY_VYKRES));
    Vyber(" 7) ");
    u.ExpectModal<CDokumentDlg>([](CDokumentDlg&, User& d) {
        // The pick is the position in the list counted from 0, while the table stores the number
        // of the kind: position 4 comes back below as DRUH_VYKR=5.
        d.Pick(IDC_DRUH_VYKRESU, 4);  // after drawings, plumbing, text reports and budgets
        EXPECT_EQ(CString("Tepelné ztráty"), d.Text(IDC_DNAZEV));
        d.Type(IDC_CISLO_VYKRESU, "TZ1");
        d.End(IDOK);
    });
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_NOVY_VYKRES));
    // The file name is the job code, the profession letter and the drawing code: "AB1" + "I" +
    // "01" gives AB1I01, and "AB1" + "I" + "TZ1" gives AB1ITZ1. The extension differs with the
    // kind that was picked.
    EXPECT_NE(nullptr, Najdi("AB1I01.Dwg  Půdorys 1.NP"));
    EXPECT_NE(nullptr, Najdi("AB1ITZ1.hko  Tepelné ztráty"));

    // The rows as the tables hold them: field positions of the templates, text left-justified.
    const std::string projekty = kelvo::testing::ReadFileBytes(root + "/Project/AB1/AB1_proj.dbf");
    ASSERT_GT(projekty.size(), 4u);
    // Bytes 8 and 9 of a dbf header hold its length, low byte first, and the first record begins
    // right behind the header.
    const size_t hlavicka = (unsigned char)projekty[8] | ((unsigned char)projekty[9] << 8);
    // The 22 bytes are the blank deletion flag, "7" with two blanks filling its field, and the 17
    // characters of the name with one blank after them: 1 + 3 + 18. The count holds because cp1250
    // takes one byte for a character.
    EXPECT_EQ(" 7  Ústřední vytápění ", projekty.substr(hlavicka, 22));
    bool dostupny = false;
    // Prints the first five fields of each row of the job list, the project list and the document
    // list. The strict decoding makes a byte that is not valid cp1250 an error instead of a
    // replaced character.
    const std::string vystup = Python(
        "for n in ['" + root + "/Project/_project.dbf', '" + root + "/Project/AB1/AB1_proj.dbf', '" + root +
            "/Project/AB1/AB1_doc.dbf']:\n"
            "    t = dbfread.DBF(n, encoding='cp1250', char_decode_errors='strict')\n"
            "    for r in t:\n"
            "        v = list(r.items())\n"
            "        print(' '.join('%s=%s' % (k, x) for k, x in v[:5]))\n",
        dostupny);
    // Skipping leaves the test at this point, so the rooms table below is not checked either; the
    // checks above have already run by then.
    if (!dostupny)
        GTEST_SKIP() << "/usr/bin/python3 with dbfread is not available: " << vystup;
    // A number that was not entered is stored blank and reads as None. The new job's row comes
    // before the row of RD1, although RD1 was in the table first.
    EXPECT_EQ("CISLO=None KOD=AB1 NAZEV_1=Bytový dům NAZEV_2= INVESTOR=\n"
              "CISLO=1 KOD=RD1 NAZEV_1=Rodinný dům Na Výsluní NAZEV_2=Hradec Králové INVESTOR=Jan Novák\n"
              "CISLO=7 NAZEV_1=Ústřední vytápění NAZEV_2= PROJEKTANT=Ing. Jana Nová KONTROLA=\n"
              "PROJEKT=7 CISLO=1 VYKRES_C=01 NAZEV=Půdorys 1.NP DRUH_VYKR=1\n"
              "PROJEKT=7 CISLO=None VYKRES_C=TZ1 NAZEV=Tepelné ztráty DRUH_VYKR=5\n",
              vystup);

    // The new rooms table has the template's fields and takes the heat-loss results.
    const std::string mistnosti = root + "/Project/AB1/AB1_m007.dbf";
    // A separate program of the build writes rooms into the table made for project 7, whose number
    // is padded to three digits in the name AB1_m007.dbf. It has to end with code 0 before the
    // table is read back.
    const std::string program = std::string(KELVO_BUILD_DIR) + "/bin/domitek_rooms_export_check";
    ASSERT_EQ(0, std::system(("'" + program + "' '" + mistnosti + "' > /dev/null").c_str()));
    const std::string tabulka = Python("t = dbfread.DBF('" + mistnosti +
                                           "', encoding='cp1250')\nprint(len(t.fields), [(r['CISLO'], r['NAZEV'], "
                                           "r['ZTRATA']) for r in t])\n",
                                       dostupny);
    // The first number is the count of fields in the table, so a lost or added field shows here
    // even when the room itself reads correctly.
    EXPECT_EQ("46 [('101', 'Obývací pokoj', 474.3)]\n", tabulka);
}

// The length is judged before the characters: ".." and "*" break both rules and get the message
// about three characters, while "../" and "A*C" have the right length and fall on their
// characters. "rd1" collides with RD1, so the comparison of codes disregards case.
TEST_F(Domitek, JobCodesAreRefusedUnlessThreeSafeCharacters)
{
    Spust();
    ScriptedUser u;
    const std::pair<const char*, const char*> pripady[] = {
        {"", "Kod akce je nutno zadat !"},        {"a b", "Kod akce musí mít 3 znaky !"},
        {"..", "Kod akce musí mít 3 znaky !"},    {"*", "Kod akce musí mít 3 znaky !"},
        {"../", "smí obsahovat jen písmena"},    {"A*C", "smí obsahovat jen písmena"},
        {"rd1", "Kód RD1 je již použit !"},
    };
    Vyber("Seznam akcí");
    u.ExpectModal<CAkceDlg>([&](CAkceDlg&, User& d) {
        for (const auto& [kod, zprava] : pripady) {
            d.Type(IDC_KOD, kod);
            // The code already in use is not refused inside the dialog. The loop stops with it
            // typed, End closes the dialog, and the refusal comes afterwards, followed by the
            // dialog opening again. Each of the six codes before it is refused while the dialog
            // stays open.
            if (std::string(kod) == "rd1")
                break;
            d.Click(IDOK);
        }
        d.End(IDOK);
    });
    // These boxes are registered after the dialog's script but still before the command, and the
    // script does not run until then. There is one box for each code, in the order of the table.
    for (const auto& [kod, zprava] : pripady)
        u.ExpectBox({.textContains = std::string(zprava), .caption = "ZIZ_IVOD chyba:"});
    u.ExpectModal<CAkceDlg>([](CAkceDlg&, User& d) {
        EXPECT_EQ(CString("rd1"), d.Text(IDC_KOD));  // the typed values come back
        d.Type(IDC_KOD, "ABC");
        d.End(IDOK);
    });
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_NOVA_AKCE));
    EXPECT_NE(nullptr, Najdi("ABC  "));
}

// The jobs are made in the order b22, A11, C33, _9-, so neither creation order nor a plain byte
// order, which would put "b22" behind "RD1", gives the expected list. The label keeps the code as
// it was typed, and the blank at its end stands before the empty second name.
TEST_F(Domitek, JobsAreSortedByTheirLabels)
{
    Spust();
    ScriptedUser u;
    for (const auto& [kod, nazev] : {std::pair{"b22", "Škola"}, std::pair{"A11", "Byty"}, std::pair{"C33", "Hala"},
                                     std::pair{"_9-", "Sklad"}})
        NovaAkce(u, kod, nazev);
    EXPECT_EQ((std::vector<std::string>{"_9-  Sklad ", "A11  Byty ", "b22  Škola ", "C33  Hala ",
                                        "RD1  Rodinný dům Na Výsluní Hradec Králové"}),
              Deti(Najdi("Seznam akcí")));
}

TEST_F(Domitek, ADocumentPastedOnAnotherJobsProjectGetsItsFileAndAsksBeforeReplacingIt)
{
    Spust();
    ScriptedUser u;
    RozbalAkci("RD1");
    Vyber(" 1) ");
    u.ExpectModal<CDokumentDlg>([](CDokumentDlg&, User& d) {
        d.Type(IDC_CISLO_VYKRESU, "01");
        d.Type(IDC_DNAZEV, "Rozvody");
        d.End(IDOK);
    });
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_NOVY_VYKRES));
    // The file is written before the copy so that there is content to carry over; its text later
    // tells which job a file came from.
    kelvo::testing::WriteFixtureFile(root + "/Working/RD1/RD1I01.Dwg", "drawing of RD1");
    Vyber("RD1I01.Dwg");
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_EDIT_COPY));

    NovaAkce(u, "AB1", "Byty");
    Vyber("AB1  ");
    u.ExpectModal<CProjektDlg>([](CProjektDlg&, User& d) {
        d.Type(IDC_CISLO_PROJEKTU, "2");
        d.Pick(IDC_DRUH_PROJEKTU, 1);
        d.End(IDOK);
    });
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_NOVY_PROJEKT));
    HTREEITEM projekt = Vyber(" 2) ");
    EXPECT_EQ(2u, Deti(projekt).size());  // plumbing: the two legends only
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_EDIT_PASTE));
    EXPECT_NE(nullptr, Najdi("AB1I01.Dwg  Rozvody", projekt));
    // The paste builds the name from the job it lands in, so RD1I01 becomes AB1I01, while the
    // content is that of the copied file.
    EXPECT_EQ("drawing of RD1", kelvo::testing::ReadFileBytes(root + "/Working/AB1/AB1I01.Dwg"));

    // Pasting again: the drawing code is in use, and the file there is not replaced on No.
    kelvo::testing::WriteFixtureFile(root + "/Working/AB1/AB1I01.Dwg", "edited in AB1");
    Vyber(" 2) ");
    // Two questions follow each other: Yes accepts the drawing code a second time, and No then
    // keeps the file on the disk. The file was given a different text just before, so an unwanted
    // replacement would be seen.
    u.ExpectBox({.textContains = std::string("Výkres číslo 01 už je v projektu použit"), .answer = IDYES});
    u.ExpectBox({.textContains = std::string("již existuje"), .caption = "Domitek dotaz !", .answer = IDNO});
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_EDIT_PASTE));
    EXPECT_EQ("edited in AB1", kelvo::testing::ReadFileBytes(root + "/Working/AB1/AB1I01.Dwg"));

    // A per-project table pasted over the project's own: asked, and replaced on Yes.
    RozbalAkci("RD1");
    Vyber("RD1_a001.dbf");
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_EDIT_COPY));
    kelvo::testing::WriteFixtureFile(root + "/Project/RD1/RD1_a001.dbf", "legend of RD1");
    Vyber("RD1_a001.dbf");
    // The table is copied again after its bytes have been set, because a copy of the file is what
    // gets pasted; the end of this test finds such a copy in Tmp/ClipFile.tmp.
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_EDIT_COPY));
    Vyber(" 2) ");
    // Both parts of the name follow the target: RD1_a001 goes to project 2 of job AB1 as AB1_a002.
    u.ExpectBox({.textContains = "AB1_a002.dbf", .caption = "Domitek dotaz !", .answer = IDYES});
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_EDIT_PASTE));
    EXPECT_EQ("legend of RD1", kelvo::testing::ReadFileBytes(root + "/Project/AB1/AB1_a002.dbf"));

    // Cut of the document: copy, then the delete with its questions.
    Vyber("AB1I01.Dwg");
    u.ExpectBox({.text = std::string("Opravdu zrušit výkres nebo databázi ?"), .answer = IDYES});
    u.ExpectBox({.text = "Smazat i soubor ?", .answer = IDYES});
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_EDIT_CUT));
    EXPECT_FALSE(kelvo::testing::FixtureExists(root + "/Working/AB1/AB1I01.Dwg"));
    // The file itself is gone, but its bytes are in the clipboard file, so the copy was made
    // before the deletion.
    EXPECT_EQ("edited in AB1", kelvo::testing::ReadFileBytes(root + "/Tmp/ClipFile.tmp"));
}

TEST_F(Domitek, DeletingAJobNeverReachesOutsideItsFolders)
{
    // A job list row whose code would climb out of the job folders.
    ASSERT_EQ(1, ReadTableHeader((root + "/Main/Stru/_project.dbf").c_str(), 1));
    // The program has not started yet, so the test prepares JobLayout itself: the template's
    // header is read into slot A and saved from there. Reading and formatting rows below rely on
    // this layout.
    SaveJobLayout();
    std::vector<std::string> zaznamy;
    ASSERT_EQ(1, NactiZaznamyVLayoutu((root + "/Project/_project.dbf").c_str(), JobLayout, zaznamy));
    VyprazdniHodnoty(JobLayout);
    // Setting the field directly goes round the check of the dialog, which would refuse this code.
    // The values were emptied first so that nothing from another row gets into the new one.
    NastavPole(JobLayout, "KOD", "../");
    NastavPole(JobLayout, "NAZEV_1", "Decoy");
    zaznamy.push_back(FormatJobRecord());
    ASSERT_EQ(1, ZapisTabulku((root + "/Project/_project.dbf").c_str(), JobLayout, zaznamy));
    // "../" appended to the Project or Working folder leads to the root of the suite, where this
    // file lies. The second file lies directly in the Project folder, beside the job's own folder.
    kelvo::testing::WriteFixtureFile(root + "/decoy.txt", "keep");
    kelvo::testing::WriteFixtureFile(root + "/Project/decoy.dbf", "keep");

    ScriptedUser u;
    // The box is registered before the start because the job list is read during it, and that is
    // when the row is reported.
    u.ExpectBox({.textContains = std::string("nejsou zobrazeny"), .caption = "ZIZ_IVOD chyba:"});
    Spust();
    EXPECT_EQ(std::vector<std::string>{"RD1  Rodinný dům Na Výsluní Hradec Králové"}, Deti(Najdi("Seznam akcí")));
    Vyber("RD1  ");
    u.ExpectBox({.text = std::string("Opravdu zrušit zakázku ?"), .answer = IDYES});
    u.ExpectBox({.text = std::string("Smazat všechny související soubory a výkresy ?"), .answer = IDYES});
    EXPECT_EQ(1, pohled->DeleteSelectedObject());
    EXPECT_FALSE(fs::exists(root + "/Working/RD1"));
    EXPECT_FALSE(fs::exists(root + "/Project/RD1"));
    EXPECT_EQ("keep", kelvo::testing::ReadFileBytes(root + "/decoy.txt"));
    EXPECT_EQ("keep", kelvo::testing::ReadFileBytes(root + "/Project/decoy.dbf"));
    EXPECT_TRUE(fs::exists(root + "/Working/RodinnyDum.hko") || fs::exists(root + "/Working"));
    // The unshown row stays in the job list.
    ASSERT_EQ(1, NactiZaznamyVLayoutu((root + "/Project/_project.dbf").c_str(), JobLayout, zaznamy));
    // The vector held the rows of the first reading and the added one, so a size of 1 also shows
    // that reading replaces its content instead of appending.
    ASSERT_EQ(1u, zaznamy.size());
    SplitJobRecord(zaznamy[0].c_str());
    EXPECT_EQ(CString("../"), Hodnota(JobLayout, "KOD"));
}

// The job is deleted from the list while its files are kept, and then made again under the same
// code. Answering No to the question about the existing project list takes over the old tables, so
// the former document appears in the tree again.
TEST_F(Domitek, AJobMadeAgainOverItsKeptFilesKeepsItsProjectsOnNo)
{
    Spust();
    ScriptedUser u;
    Vyber("RD1  ");
    u.ExpectBox({.text = std::string("Opravdu zrušit zakázku ?"), .answer = IDYES});
    u.ExpectBox({.text = std::string("Smazat všechny související soubory a výkresy ?"), .answer = IDNO});
    EXPECT_EQ(1, pohled->DeleteSelectedObject());
    EXPECT_TRUE(Deti(Najdi("Seznam akcí")).empty());
    Vyber("Seznam akcí");
    u.ExpectModal<CAkceDlg>([](CAkceDlg&, User& d) {
        d.Type(IDC_KOD, "RD1");
        d.End(IDOK);
    });
    u.ExpectBox({.textContains = std::string("již obsahuje seznam projektů"), .caption = "Domitek dotaz !",
                 .answer = IDNO});
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_NOVA_AKCE));
    RozbalAkci("RD1");
    EXPECT_NE(nullptr, Najdi("RD1ITZ1.hko"));
}

TEST_F(Domitek, TheSettingsDialogStoresTheCadChoiceOnlyOnOk)
{
    Spust();
    ScriptedUser u;
    // The value is set in the shared settings directly, so the dialog has a known choice to show
    // and the cancelled change has something to be compared with.
    Nastaveni.VerzeCADu = "AUTOCAD";
    u.ExpectModal<CNastaveniSystemuDlg>([](CNastaveniSystemuDlg&, User& d) {
        EXPECT_EQ(1, d.Checked(IDC_ACAD));
        EXPECT_FALSE(d.IsEnabled(IDC_USER));
        EXPECT_EQ(CString("I"), d.Text(IDC_PROFESE));
        d.Click(IDC_ICAD);
        d.End(IDCANCEL);
    });
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_NASTAVENI_SYSTEMU));
    EXPECT_EQ(CString("AUTOCAD"), Nastaveni.VerzeCADu);

    const std::string chybi = root + "/nikde";
    u.ExpectModal<CNastaveniSystemuDlg>([&](CNastaveniSystemuDlg&, User& d) {
        d.Click(IDC_ICAD);
        d.Type(IDC_PATH_DATA, chybi.c_str());
        d.Type(IDC_DOCEDIT, "");
        // The question is registered inside the dialog's script, just before the click that raises
        // it. No leaves the dialog open, so the path can be corrected and OK pressed again.
        u.ExpectBox({.textContains = "neexistuje: " + chybi, .caption = "Domitek dotaz !", .answer = IDNO});
        d.Click(IDOK);
        d.Type(IDC_PATH_DATA, (root + "/Data").c_str());
        d.Type(IDC_DOCEDIT, "lowriter");
        if (const char* slozka = std::getenv("KELVO_SCREENSHOTS"))
            d.Screenshot(std::string(slozka) + "/domitek_nastaveni.png");
        d.End(IDOK);
    });
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_NASTAVENI_SYSTEMU));
    EXPECT_EQ(CString("INTELLICAD"), Nastaveni.VerzeCADu);
    EXPECT_STREQ((root + "/Main/Stru").c_str(), Nastaveni.SlozkaStruktur);
    HKEY klic = nullptr;
    // The registry is read directly and not through the settings in memory, which shows that OK
    // wrote the value out. The buffer is zeroed beforehand, so the text ends with a zero in any
    // case.
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, DOMITEK_KLIC_SADY, 0, KEY_READ, &klic));
    char hodnota[300] = {};
    DWORD typ = 0, velikost = sizeof hodnota;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(klic, "PathDocedit", nullptr, &typ, (BYTE*)hodnota, &velikost));
    EXPECT_STREQ("lowriter", hodnota);
    RegCloseKey(klic);
}


TEST_F(Domitek, TheFirmsJobListFillsTheJobDialogFromThePickedRow)
{
    Spust();
    // The suite's own job list serves as the firm's list, so the values expected in the dialog are
    // those of RD1.
    NastavHodnotu(Nastaveni.PathProjectf, (root + "/Project/_project.dbf").c_str());
    ScriptedUser u;
    Vyber("Seznam akcí");
    u.ExpectModal<CAkceDlg>([&](CAkceDlg&, User& d) {
        // The script of the inner dialog is registered while the outer one is running, before the
        // click that opens it. The click returns after the inner dialog has closed, so the filled
        // fields can be checked on the next line.
        u.ExpectModal<CVyberRadkuDlg>([](CVyberRadkuDlg& v, User& p) {
            EXPECT_EQ(1, v.m_seznam.GetItemCount());
            // Column 0 is hidden with zero width and the fields start at column 1, so the code,
            // the second field of the table, is in column 2.
            EXPECT_EQ(0, v.m_seznam.GetColumnWidth(0));
            EXPECT_EQ(CString("RD1"), v.m_seznam.GetItemText(0, 2));
            // every field of the job list side by side, none cut off
            CRect plocha;
            v.m_seznam.GetClientRect(&plocha);
            int sloupce = 0;
            for (int c = 0; c < v.m_seznam.GetColumnCount_(); ++c)
                sloupce += v.m_seznam.GetColumnWidth(c);
            EXPECT_LE(sloupce, plocha.Width());
            EXPECT_EQ(std::vector<CString>{}, AfxClippedTexts_(&v));
            if (const char* slozka = std::getenv("KELVO_SCREENSHOTS"))
                p.Screenshot(std::string(slozka) + "/domitek_vyber_radku.png");
            p.DoubleClickItem(IDC_SEZNAM_VYBERU, 0);
        });
        d.Click(IDC_VYBRAT);
        EXPECT_EQ(CString("RD1"), d.Text(IDC_KOD));
        EXPECT_EQ(CString("1"), d.Text(IDC_CISLO_AKCE));
        EXPECT_EQ(CString("Jan Novák"), d.Text(IDC_INVESTOR));
        EXPECT_EQ(CString("Ing. Jana Nováková"), d.Text(IDC_HIP));
        EXPECT_EQ(CString("A-0127"), d.Text(IDC_ARCH_CISLO));
        // The picked row brings a code that is already in use, so it has to be changed before OK.
        d.Type(IDC_KOD, "RD2");
        d.End(IDOK);
    });
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_NOVA_AKCE));
    EXPECT_NE(nullptr, Najdi("RD2  Rodinný dům Na Výsluní Hradec Králové"));
}

// The file RD1ITZ2.hko has no row in the document table, so it is the file on the disk that stops
// the renaming. After the refusal the dialog opens again with the typed code, and a free code then
// renames the file and changes the row.
TEST_F(Domitek, ChangingADrawingCodeRenamesItsFileButNeverOverAnother)
{
    Spust();
    RozbalAkci("RD1");
    kelvo::testing::WriteFixtureFile(root + "/Working/RD1/RD1ITZ2.hko", "another document");
    ScriptedUser u;
    Vyber("RD1ITZ1.hko");
    u.ExpectModal<CDokumentDlg>([](CDokumentDlg&, User& d) {
        EXPECT_EQ(CString("TZ1"), d.Text(IDC_CISLO_VYKRESU));
        d.Type(IDC_CISLO_VYKRESU, "TZ2");
        d.End(IDOK);
    });
    u.ExpectBox({.textContains = std::string("již existuje, výkres nelze přejmenovat"), .caption = "ZIZ_IVOD chyba:"});
    u.ExpectModal<CDokumentDlg>([](CDokumentDlg&, User& d) {
        EXPECT_EQ(CString("TZ2"), d.Text(IDC_CISLO_VYKRESU));
        d.Type(IDC_CISLO_VYKRESU, "TZ3");
        d.Type(IDC_DPOZNAMKA, "po změně");
        d.End(IDOK);
    });
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_UPRAVIT));
    EXPECT_EQ("another document", kelvo::testing::ReadFileBytes(root + "/Working/RD1/RD1ITZ2.hko"));
    EXPECT_TRUE(fs::exists(root + "/Working/RD1/RD1ITZ3.hko"));
    EXPECT_FALSE(fs::exists(root + "/Working/RD1/RD1ITZ1.hko"));
    EXPECT_NE(nullptr, Najdi("RD1ITZ3.hko  Tepelné ztráty rodinného domu - po změně"));

    // The table holds the new code, and the job read again shows it.
    std::vector<std::string> zaznamy;
    // Reading works on a copy of the layout, so the values held in the program's own
    // DocumentLayout are not overwritten by the test.
    UlozenyLayout cteni = DocumentLayout;
    ASSERT_EQ(1, NactiZaznamyVLayoutu((root + "/Project/RD1/RD1_doc.dbf").c_str(), cteni, zaznamy));
    ASSERT_EQ(1u, zaznamy.size());
    SplitRecord(cteni, zaznamy[0].c_str());
    EXPECT_EQ(CString("TZ3"), Hodnota(cteni, "VYKRES_C"));
    EXPECT_EQ(CString("1"), Hodnota(cteni, "PROJEKT"));

    // The placeholder and the roots are nothing to delete.
    Vyber("Seznam akcí");
    EXPECT_EQ(0, pohled->DeleteSelectedObject());
}

// The duplicate number is found after the dialog has closed; the dialog then opens again with the
// typed name and the picked kind still in place. A plumbing project gets its legend table but no
// rooms table, as the two file checks at the end show.
TEST_F(Domitek, ANewProjectNumberedLikeAnotherIsRefusedWithTheTypedValuesKept)
{
    Spust();
    ScriptedUser u;
    Vyber("RD1  ");
    u.ExpectModal<CProjektDlg>([](CProjektDlg&, User& d) {
        d.Type(IDC_CISLO_PROJEKTU, "1");
        d.Type(IDC_PNAZEV1, "Zdravotní technika");
        d.Pick(IDC_DRUH_PROJEKTU, 1);
        d.End(IDOK);
    });
    u.ExpectBox({.text = std::string("Číslo projektu 1 už je použito !"), .caption = "ZIZ_IVOD chyba:"});
    u.ExpectModal<CProjektDlg>([](CProjektDlg&, User& d) {
        EXPECT_EQ(CString("Zdravotní technika"), d.Text(IDC_PNAZEV1));
        EXPECT_EQ(CString("2 Zdravotní instalace"), d.Text(IDC_DRUH_PROJEKTU));
        d.Type(IDC_CISLO_PROJEKTU, "2");
        d.End(IDOK);
    });
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_NOVY_PROJEKT));
    HTREEITEM akce = Najdi("RD1  ");
    EXPECT_EQ((std::vector<std::string>{" 1) Ústřední vytápění Rodinný dům Na Výsluní", " 2) Zdravotní technika "}),
              Deti(akce));
    EXPECT_TRUE(fs::exists(root + "/Project/RD1/RD1_a002.dbf"));
    EXPECT_FALSE(fs::exists(root + "/Project/RD1/RD1_m002.dbf"));
}


TEST_F(Domitek, ADocumentRowWhoseCodeCannotNameAFileIsNotShownButKept)
{
    ASSERT_EQ(1, ReadTableHeader((root + "/Main/Stru/_do_stru.Cz.dbf").c_str(), 1));
    SaveDocumentLayout();
    const std::string tabulka = root + "/Project/RD1/RD1_doc.dbf";
    std::vector<std::string> zaznamy;
    ASSERT_EQ(1, NactiZaznamyVLayoutu(tabulka.c_str(), DocumentLayout, zaznamy));
    VyprazdniHodnoty(DocumentLayout);
    NastavPole(DocumentLayout, "PROJEKT", "1");
    NastavPole(DocumentLayout, "VYKRES_C", "../x");
    NastavPole(DocumentLayout, "DRUH_VYKR", "5");
    zaznamy.push_back(FormatDocumentRecord());
    ASSERT_EQ(1, ZapisTabulku(tabulka.c_str(), DocumentLayout, zaznamy));

    Spust();
    ScriptedUser u;
    // Here the box is registered after the start, unlike the one for the job list, because the
    // documents of a job are not read until the job is expanded.
    u.ExpectBox({.textContains = std::string("Výkresy s těmito čísly nejsou zobrazeny"), .caption = "ZIZ_IVOD chyba:"});
    RozbalAkci("RD1");
    // Five tables and the document TZ1 make six; the row "../x" adds no item.
    EXPECT_EQ(6u, Deti(Najdi(" 1) ")).size());
    // A rewrite of the project's documents keeps the row.
    Vyber(" 1) ");
    u.ExpectModal<CDokumentDlg>([](CDokumentDlg&, User& d) {
        d.Pick(IDC_DRUH_VYKRESU, 1);
        d.Type(IDC_CISLO_VYKRESU, "TZ2");
        d.End(IDOK);
    });
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_NOVY_VYKRES));
    UlozenyLayout cteni = DocumentLayout;
    ASSERT_EQ(1, NactiZaznamyVLayoutu(tabulka.c_str(), cteni, zaznamy));
    std::vector<std::string> kody;
    for (const std::string& z : zaznamy) {
        SplitRecord(cteni, z.c_str());
        kody.push_back((LPCTSTR)Hodnota(cteni, "VYKRES_C"));
    }
    // The hidden row was appended behind TZ1 but stands first after the rewriting, so a check of
    // this table must not count on the order of adding.
    EXPECT_EQ((std::vector<std::string>{"../x", "TZ1", "TZ2"}), kody);
}


TEST_F(Domitek, TheFrameShowsItsTitleTheManufacturerAndTheAboutBox)
{
    // The manufacturer is set before the start so that the status bar shows it from the beginning.
    // The settings are shared by the tests of the process, so the value is emptied again at the
    // end.
    NastavHodnotu(Nastaveni.CurrProd, "TEPLOVAR");
    Spust();
    CString titulek;
    ramec->GetWindowText(titulek);
    EXPECT_EQ(CString("Manažer projektů - DomitekMirto [Cz]"), titulek);
    EXPECT_EQ(CString("TEPLOVAR"), ramec->m_wndStatusBar.GetPaneText(1));
    EXPECT_EQ(5, ramec->m_wndStatusBar.GetCount_());
    ScriptedUser u;
    u.ExpectModal<CAboutDlg>([](CAboutDlg&, User& d) {
        // Find returning 0 means that the text begins with these words; what follows them is left
        // open.
        EXPECT_EQ(0, d.Text(IDC_ABOUT_VERZE).Find("DomitekMirto - verze 3.6.x Cz"));
        d.End(IDOK);
    });
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_APP_ABOUT));
    NastavHodnotu(Nastaveni.CurrProd, "");
}

TEST_F(Domitek, TheSplashClosesOnItsTimerOrTheFirstKeyWhichItSwallows)
{
    Spust();
    CSplashWnd::EnableSplash(TRUE);
    CSplashWnd::ShowSplashScreen(ramec);
    ASSERT_NE(nullptr, CSplashWnd::Current());
    MSG klavesa{};
    klavesa.message = WM_KEYDOWN;
    klavesa.wParam = 'A';
    // TRUE means that the message has been dealt with, so the key that closes the splash does not
    // reach the program. With the splash gone the same key is no longer taken.
    EXPECT_TRUE(theApp.PreTranslateMessage(&klavesa));
    EXPECT_EQ(nullptr, CSplashWnd::Current());
    EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&klavesa));

    CSplashWnd::ShowSplashScreen(ramec);
    ASSERT_NE(nullptr, CSplashWnd::Current());
    // The waits add up: the splash is still there after 1500 ms and gone after 2300 ms, so its
    // timer has to fall between the two.
    kelvo::testing::ProcessEvents(1500);
    EXPECT_NE(nullptr, CSplashWnd::Current());
    kelvo::testing::ProcessEvents(800);
    EXPECT_EQ(nullptr, CSplashWnd::Current());
    CSplashWnd::EnableSplash(FALSE);
}

TEST_F(Domitek, TheContextMenuFollowsTheLevelOfTheItem)
{
    Spust();
    RozbalAkci("RD1");
    Strom().Expand(Najdi(" 1) "), TVE_EXPAND);
    // An archived copy of this document enables its "Přesunou z archivu"; the table RD1_m001.dbf,
    // which has no such copy here, shows the entry disabled.
    kelvo::testing::WriteFixtureFile(root + "/Archiv/RD1/RD1ITZ1.hko", "archived");
    struct Pripad {
        const char* polozka;
        std::vector<std::string> menu;
    };
    const Pripad pripady[] = {
        {"RD1  ",
         {"Kopírovat", "Smazat akci", "Vložit (disabled)", "-", "Nový projekt (část akce)", "Vlastnosti", "-",
          "Archivovat", "Přesunout do archivu", "Přesunou z archivu"}},
        {" 1) ",
         {"Kopírovat", "Smazat projekt", "Vložit (disabled)", "-", "Nový výkres", "Vlastnosti", "-",
          "Archivovat (disabled)", "Přesunout do archivu (disabled)", "Přesunou z archivu (disabled)"}},
        {"RD1ITZ1.hko",
         {"Kopírovat", "Vyjmout", "Vložit (disabled)", "-", "Nový (disabled)", "Vlastnosti", "-", "Archivovat",
          "Přesunout do archivu", "Přesunou z archivu"}},
        {"RD1_m001.dbf",
         {"Kopírovat", "Vyjmout", "Vložit (disabled)", "-", "Nový (disabled)", "Vlastnosti (disabled)", "-",
          "Archivovat", "Přesunout do archivu", "Přesunou z archivu (disabled)"}},
    };
    for (const Pripad& p : pripady) {
        // A new scripted user for each item starts with no recorded menus, so the menu of this
        // item is the first and the sole one.
        ScriptedUser u;
        HTREEITEM h = Najdi(p.polozka);
        ASSERT_NE(nullptr, h) << p.polozka;
        int poradi = 0;
        for (HTREEITEM v = Strom().GetRootItem(); v && v != h; v = Strom().GetNextItem(v, TVGN_NEXTVISIBLE))
            ++poradi;
        u.ExpectMenu(0);
        User(*pohled).RightClickItem(IDC_STROM, poradi);
        ASSERT_EQ(1u, u.Menus().size()) << p.polozka;
        EXPECT_EQ(p.menu, u.Menus()[0]) << p.polozka;
    }
}

TEST_F(Domitek, APastedJobOrProjectOpensItsDialogWithTheCopiedValues)
{
    Spust();
    ScriptedUser u;
    Vyber("RD1  ");
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_EDIT_COPY));
    Vyber("Seznam akcí");
    u.ExpectModal<CAkceDlg>([](CAkceDlg&, User& d) {
        EXPECT_EQ(CString("RD1"), d.Text(IDC_KOD));
        EXPECT_EQ(CString("Jan Novák"), d.Text(IDC_INVESTOR));
        d.Type(IDC_KOD, "RD2");
        d.End(IDOK);
    });
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_EDIT_PASTE));
    EXPECT_NE(nullptr, Najdi("RD2  Rodinný dům Na Výsluní Hradec Králové"));

    RozbalAkci("RD1");
    Vyber(" 1) ");
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_EDIT_COPY));
    // The number 1 can stay because it has to be unique within one job, and RD2 has no project
    // yet. The later search is limited to the branch of RD2, since RD1 has a project with the same
    // label beginning.
    Vyber("RD2  ");
    u.ExpectModal<CProjektDlg>([](CProjektDlg&, User& d) {
        EXPECT_EQ(CString("1"), d.Text(IDC_CISLO_PROJEKTU));
        EXPECT_EQ(CString("Ing. Jana Nováková"), d.Text(IDC_VYPRACOVAL));
        d.End(IDOK);
    });
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_EDIT_PASTE));
    EXPECT_NE(nullptr, Najdi(" 1) Ústřední vytápění", Najdi("RD2  ")));
    EXPECT_TRUE(fs::exists(root + "/Project/RD2/RD2_m001.dbf"));
}


TEST_F(Domitek, TheFirstJobOfANewInstallationWritesTheJobList)
{
    // The folder is emptied before the start, so the program finds no job list at all and has to
    // write one with the first job.
    fs::remove_all(root + "/Project");
    fs::create_directories(root + "/Project");
    Spust();
    EXPECT_TRUE(Deti(Najdi("Seznam akcí")).empty());
    ScriptedUser u;
    NovaAkce(u, "NB1", "Novostavba");
    std::vector<std::string> zaznamy;
    ASSERT_EQ(1, NactiZaznamyVLayoutu((root + "/Project/_project.dbf").c_str(), JobLayout, zaznamy));
    ASSERT_EQ(1u, zaznamy.size());
    SplitJobRecord(zaznamy[0].c_str());
    EXPECT_EQ(CString("NB1"), Hodnota(JobLayout, "KOD"));
    EXPECT_TRUE(fs::exists(root + "/Project/NB1/NB1_proj.dbf"));
    EXPECT_TRUE(fs::exists(root + "/Project/NB1/NB1_doc.dbf"));
    EXPECT_TRUE(fs::is_directory(root + "/Working/NB1"));

    // A job whose tables went missing asks to make them, and makes no project yet.
    fs::remove(root + "/Project/NB1/NB1_proj.dbf");
    fs::remove(root + "/Project/NB1/NB1_doc.dbf");
    Vyber("NB1  ");
    u.ExpectBox({.text = std::string("Seznam projektů a výkresů neexistuje,\nvytvořit je nové ?"),
                 .caption = "Domitek dotaz !", .flags = MB_YESNO | MB_ICONQUESTION, .answer = IDYES});
    // No project dialog is scripted here: after Yes the command makes the two tables and ends, and
    // the job is left with its placeholder. A second run of the command would be needed to enter a
    // project.
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_NOVY_PROJEKT));
    EXPECT_TRUE(fs::exists(root + "/Project/NB1/NB1_proj.dbf"));
    EXPECT_EQ(std::vector<std::string>{"Seznam projektů"}, Deti(Najdi("NB1  ")));
}

TEST_F(Domitek, DeletingAProjectRemovesItsTablesAndDocumentsByTheirExactNames)
{
    // These names differ from the project's own by little: "RD1ITZ1x" begins like "RD1ITZ1",
    // "RD1_ab001" ends in the same project number, and "RD1_a002" is the same table of project 2.
    // A deletion by a wildcard such as RD1ITZ1* or RD1_*001.dbf would take some of them along.
    kelvo::testing::WriteFixtureFile(root + "/Working/RD1/RD1ITZ1x.hko", "another document");
    kelvo::testing::WriteFixtureFile(root + "/Project/RD1/RD1_ab001.dbf", "not the project's");
    kelvo::testing::WriteFixtureFile(root + "/Project/RD1/RD1_a002.dbf", "project 2");
    Spust();
    RozbalAkci("RD1");
    Vyber(" 1) ");
    ScriptedUser u;
    u.ExpectBox({.text = std::string("Opravdu zrušit projekt ?"), .answer = IDYES});
    u.ExpectBox({.text = std::string("Smazat všechny související soubory a výkresy ?"), .answer = IDYES});
    // On a project the cut command runs the deletion with its two questions; the second Yes is
    // what removes the files as well as the rows.
    EXPECT_TRUE(ramec->RunMenuCommand_(ID_EDIT_CUT));
    for (const char* smazany : {"Project/RD1/RD1_a001.dbf", "Project/RD1/RD1_m001.dbf", "Project/RD1/RD1_n001.dbf",
                                "Working/RD1/RD1ITZ1.hko"})
        EXPECT_FALSE(fs::exists(root + "/" + smazany)) << smazany;
    for (const char* zustava : {"Working/RD1/RD1ITZ1x.hko", "Project/RD1/RD1_ab001.dbf", "Project/RD1/RD1_a002.dbf",
                                "Working/RD1/RodinnyDum.hko", "Project/RD1/RD1_proj.dbf", "Project/RD1/RD1_doc.dbf"})
        EXPECT_TRUE(fs::exists(root + "/" + zustava)) << zustava;
    std::vector<std::string> zaznamy;
    UlozenyLayout cteni = DocumentLayout;
    ASSERT_EQ(1, NactiZaznamyVLayoutu((root + "/Project/RD1/RD1_doc.dbf").c_str(), cteni, zaznamy));
    EXPECT_TRUE(zaznamy.empty());
    // The same variable now takes the project list's layout, because rows are read by the field
    // names of the layout given. Both tables remain as files with no rows in them.
    cteni = ProjectLayout;
    ASSERT_EQ(1, NactiZaznamyVLayoutu((root + "/Project/RD1/RD1_proj.dbf").c_str(), cteni, zaznamy));
    EXPECT_TRUE(zaznamy.empty());
}

}  // namespace
