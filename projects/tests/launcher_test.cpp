// Opening documents and tables from the project manager's tree: the context
// files, the expanded templates and the argument lists the started programs
// receive (a recording program stands in for them), and the heat-loss
// program started on the sample job as a process of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "platform/base/encoding.h"
#include "platform/dao/tests/soffice.h"
#include "platform/base/inifile.h"
#include "platform/base/launch.h"
#include "platform/base/paths.h"
#include "platform/base/registry.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/gui/scripted_user.h"
#include "projects/app.h"
#include "projects/archive.h"
#include "projects/dialogs.h"
#include "projects/doc.h"
#include "projects/launcher.h"
#include "projects/mainframe.h"
#include "projects/reports.h"
#include "projects/resource.h"
#include "projects/settings.h"
#include "projects/store.h"
#include "projects/view.h"
#include "projects/tests/suite_fixture.h"

namespace fs = std::filesystem;
using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

namespace {

// One start the recording program saw: its working folder and arguments.
struct Start {
    // Converted to cp1250 by Starty(), like the arguments, so both compare directly with the paths
    // and texts the tests build from `root`.
    std::string cwd;
    // Begins with the first real argument. The recorder's loop runs from index 1 and leaves out
    // the program's own path, so an expected list starts with the document or table and not with
    // the program.
    std::vector<std::string> args;
};

using domitek_test::Os;

// Lines of a file, without their line ends and still in the bytes of the file. A file that can't
// be opened gives an empty list, which Starty() relies on while no program has written yet. A line
// end at the end of the file adds no extra entry: "\r\n12\r\n" comes back as {"", "12"}.
std::vector<std::string> Radky(const std::string& cesta)
{
    std::vector<std::string> radky;
    std::ifstream f(Os(cesta), std::ios::binary);
    std::string r;
    while (std::getline(f, r)) {
        // The stream is binary, so the CR of a CR LF pair is still at the end of `r`. One CR at
        // most is taken off, and a file with bare LF passes unchanged.
        if (!r.empty() && r.back() == '\r')
            r.pop_back();
        radky.push_back(r);
    }
    return radky;
}

// Fixture whose program settings lead to the recorder, so a test can compare what a started
// program received. The usual course of a test is Spust(), RozbalAkci(), Vyber() for a tree item,
// the expected boxes scripted in a ScriptedUser, the command, and then Starty() to wait for the
// record. A test that needs another program replaces a single setting after this setup.
class Spousteni : public domitek_test::SadaDomitek {
protected:
    void DoplnSadu() override
    {
        // Every program the launcher starts is the recording program, found by a path with a blank.
        const std::string programy = root + "/Program Files";
        fs::create_directories(Os(programy));
        // The blank in the folder name matters: a launcher that cut the program's path at blanks
        // would look for "Program" and record nothing, so every test that counts starts also
        // checks this.
        zapisovac = programy + "/zapisovac";
        fs::copy_file(std::string(KELVO_BUILD_DIR) + "/bin/domitek_argv_recorder", Os(zapisovac));
        // All six settings get the same path, so a recorded start doesn't tell which of them was
        // used. Tests tell starts apart by their arguments and their order.
        for (auto* cil : {&Nastaveni.PathAcad, &Nastaveni.PathIcad, &Nastaveni.PathDocedit, &Nastaveni.DataBaseEditor,
                          &Nastaveni.Excel, &Nastaveni.PathCalc})
            NastavHodnotu(*cil, zapisovac.c_str());
        zaznam = root + "/zaznam.txt";
        // Started programs inherit this variable and learn from it where to write. The last
        // argument 1 replaces a value left by an earlier test of the same process, whose file lay
        // under another root.
        setenv("KELVO_ZAZNAM_ARGV", Os(zaznam).c_str(), 1);
        UlozNastaveni();
    }

    // A document of the sample job's project, made as a paste makes it (no dialog).
    void NovyDokument(const char* vykres, int druh, const char* nazev, const char* projekt = " 1) ")
    {
        // The project is chosen by the beginning of its label in the tree. The default " 1) " is
        // the sample job's project; the heat-loss test passes " 7) " to put its document under the
        // other job.
        Vyber(projekt);
        // DocumentLayout is shared by the whole program and keeps its values between calls.
        // Emptying it first keeps fields of the previous document, which are not set below, out of
        // this one.
        VyprazdniHodnoty(DocumentLayout);
        NastavPole(DocumentLayout, "VYKRES_C", vykres);
        // The kind decides the extension of the file the tree then offers. In these tests 1 and 2
        // give .Dwg, 3 .Doc, 4 .Dbf, 5 .hko and 6 .rtf. The name before it is job code, "I" and
        // drawing number: R1 of kind 4 in job RD1 is RD1IR1.Dbf.
        NastavPole(DocumentLayout, "DRUH_VYKR", std::to_string(druh).c_str());
        NastavPole(DocumentLayout, "NAZEV", nazev);
        NastavPole(DocumentLayout, "CISLO", "3");
        RezimDialogu = REZIM_VYPLNENY;
        // An ASSERT inside a helper leaves the helper, not the test that called it. When no
        // document is made, the test is marked failed but runs on to its next step.
        ASSERT_NE(nullptr, pohled->NewDocument(9, 6));
    }

    // The starts recorded so far, once there are `n` of them (waiting for the detached programs).
    std::vector<Start> Starty(size_t n)
    {
        // Tries up to 200 times with 50 ms between, about 10 s, and then returns what there is, so
        // callers must check the size before they index. It returns as soon as `n` blocks are
        // there and never waits for a surplus one: Starty(2) giving 2 says that no third start has
        // been recorded so far.
        std::vector<Start> starty;
        for (int pokus = 0; pokus < 200; ++pokus) {
            // Each try reads the file again from its beginning. Without the clearing, the starts
            // found by the try before would be counted twice.
            starty.clear();
            Start s;
            // The programs get their arguments in UTF-8; the test's texts are cp1250.
            for (const std::string& r : Radky(zaznam)) {
                // rfind() with position 0 can match at the start of the line alone, so it serves
                // as a prefix test. An empty argument is recorded as "arg " with nothing behind
                // it; it still matches, and substr(4) gives the empty string that belongs in the
                // list.
                if (r.rfind("cwd ", 0) == 0)
                    s.cwd = Utf8ToCp1250(r.substr(4));
                else if (r.rfind("arg ", 0) == 0)
                    s.args.push_back(Utf8ToCp1250(r.substr(4)));
                else if (r == "end") {
                    // A start counts once its "end" line has been read. A block without it stays
                    // in `s` and is dropped with this try. An argument with the text "end" can't
                    // be mistaken for the mark, since its line reads "arg end".
                    starty.push_back(s);
                    s = Start();
                }
            }
            if (starty.size() >= n)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return starty;
    }

    // The record file is not created by the setup. It appears with the first start, so its absence
    // proves that nothing was recorded.
    std::string zapisovac, zaznam;
};

// The same with the suite in a folder named in ASCII or with Czech letters:
// every file the project manager reads, writes or hands on lies below it.
class SpousteniVeSlozkach : public Spousteni, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter picks the root: true gives a folder with Czech letters, false the one the base
    // class uses. Every path derived from `root` follows, so a TEST_P body needs no branch for the
    // two cases.
    std::string Koren() override
    {
        return GetParam() ? kelvo::testing::MakeCzechFolder("suite") : SadaDomitek::Koren();
    }
};

// Each TEST_P runs twice, and the lambda turns the parameter into the end of the test's name,
// "Ascii" or "Czech", so a failure shows at once which folder it came from.
INSTANTIATE_TEST_SUITE_P(Slozky, SpousteniVeSlozkach, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Czech" : "Ascii"; });

// Waits up to 30 s for a file to appear.
bool Cekej(const std::string& soubor)
{
    for (int i = 0; i < 600 && !fs::exists(Os(soubor)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Looks once more, because the loop ends both when the file was found and when its 600 tries
    // of 50 ms ran out.
    return fs::exists(Os(soubor));
}

// The record count of a dBASE table's header.
int PocetZaznamu(const std::string& tabulka)
{
    // The count is in bytes 4 to 7, lowest byte first: 2C 01 00 00 is 44 + 256 = 300. The casts to
    // unsigned char keep a byte above 7F from spreading its sign over the higher bytes. Content
    // too short to hold the count gives -1, so a check for 0 can't pass on a stub of a file.
    const std::string b = kelvo::testing::ReadFileBytes(tabulka);
    if (b.size() < 8)
        return -1;
    return (unsigned char)b[4] | ((unsigned char)b[5] << 8) | ((unsigned char)b[6] << 16) | ((unsigned char)b[7] << 24);
}

// The job, project and document layouts of the structure templates, with values.
void NactiLayouty()
{
    // Each read leaves its header in the shared dbf_a, and the Save call, which takes no argument,
    // depends on the read just before it. Keep the pairs together: two reads in a row would lose
    // the first structure. Tests that set fields by name without Spust() call this first.
    ASSERT_TRUE(ReadTableHeader(CestaSablony("_project.dbf"), 1));
    SaveJobLayout();
    ASSERT_TRUE(ReadTableHeader(CestaSablony("_pr_stru.Cz.dbf"), 1));
    SaveProjectLayout();
    ASSERT_TRUE(ReadTableHeader(CestaSablony("_do_stru.Cz.dbf"), 1));
    SaveDocumentLayout();
}

}  // namespace

TEST_F(Spousteni, ContextFilesHoldTheFieldsByPositionWithoutLineBreaks)
{
    // Must precede the NastavPole() calls, which find their fields by name in the three layouts.
    NactiLayouty();
    const std::pair<const char*, const char*> akce[] = {
        {"CISLO", "12"},        {"KOD", "AB"},          {"NAZEV_1", "Bytový\r\ndům"}, {"NAZEV_2", "Polná"},
        {"INVESTOR", "Obec"},   {"OKRES", "Jihlava"},   {"OBEC", "Polná"},           {"ODP_PROJ", "Ing. Malá"},
        {"STUPEN", "RP"},       {"ZAK_CISLO", "Z-7"},   {"ARCH_CISLO", "A-9"},
    };
    // The fields are set in another order than the files list them. INVESTOR comes fifth here but
    // on the line after KOD in eqd_pr1.ini, so the expected lists prove that the writer has an
    // order of its own.
    for (const auto& [pole, hodnota] : akce)
        NastavPole(JobLayout, pole, hodnota);
    const std::pair<const char*, const char*> projekt[] = {
        {"CISLO", "7"},         {"NAZEV_1", "Vytápění"}, {"NAZEV_2", "Blok B"}, {"PROJEKTANT", "Ing. Nová"},
        {"KONTROLA", "Ing. Kos"}, {"VPT", "T"},          {"VPS", "S"},          {"ODP_P_PROF", "P"},
        {"ARCHITEKT", "Arch"},
    };
    for (const auto& [pole, hodnota] : projekt)
        NastavPole(ProjectLayout, pole, hodnota);
    NastavPole(DocumentLayout, "PROJEKT", "7");
    NastavPole(DocumentLayout, "CISLO", "2");
    NastavPole(DocumentLayout, "VYKRES_C", "TZ1");
    NastavPole(DocumentLayout, "NAZEV", "Ztráty");
    NastavPole(DocumentLayout, "DRUH_VYKR", "5");
    // Formatted after the last NastavPole(), since the records take the values the layouts hold at
    // this moment.
    const std::string j = FormatJobRecord(), p = FormatProjectRecord(), d = FormatDocumentRecord();
    ASSERT_EQ(1, WriteContextFiles(j.c_str(), p.c_str(), d.c_str(), "_AB"));

    EXPECT_EQ((std::vector<std::string>{"", "12", "AB", "Obec", "Bytovýdům", "Polná", "Jihlava", "Polná",
                                        "Ing. Malá", "RP", "Z-7", "A-9", ""}),
              Radky(root + "/Tmp/eqd_pr1.ini"));
    EXPECT_EQ((std::vector<std::string>{"", "7", "Ing. Nová", "Vytápění", "Blok B", "Ing. Kos", "T", "S", "P",
                                        "Arch"}),
              Radky(root + "/Tmp/eqd_pr2.ini"));
    EXPECT_EQ((std::vector<std::string>{"", "2", "TZ1", "Ztráty", "5"}), Radky(root + "/Tmp/eqd_pr3.ini"));
    // Text mode: every line ends in CR LF.
    EXPECT_EQ("\r\n12\r\n", kelvo::testing::ReadFileBytes(root + "/Tmp/eqd_pr1.ini").substr(0, 6));
}

TEST_F(Spousteni, TheCadLauncherIniKeepsOtherKeysAndTellsWhetherTheProfileExists)
{
    const CString ini = PathJoin(Nastaveni.PathTmp, "KelvoIniFile.ini");
    // A key the writer doesn't know, stored beforehand in a section it fills. It survives only if
    // the writer sets single keys and doesn't write the file anew.
    WritePrivateProfileString("RunIcad", "Vlastni", "ponechat", ini);
    WriteCadLauncherIni(ini, "Uv");
    char b[512];
    // The default "?" separates a missing key from an empty one. ICAD is expected as "", which
    // means that the key is there without a value; a key never written would come back as "?".
    auto hodnota = [&](const char* sekce, const char* klic) {
        GetPrivateProfileString(sekce, klic, "?", b, sizeof b, ini);
        return std::string(b);
    };
    EXPECT_EQ("ponechat", hodnota("RunIcad", "Vlastni"));
    EXPECT_EQ("DomitekMirto_Uv", hodnota("RunIcad", "Profile"));
    EXPECT_EQ("0", hodnota("RunIcad", "ProfileExists"));
    // This value ends in a slash, while SupportPath of RunAcad below has none. The two sections
    // are compared separately because the same key has different forms in them.
    EXPECT_EQ(root + "/Main/Bmp/", hodnota("RunIcad", "SupportPath"));
    EXPECT_EQ(root + "/Main/Uv/Icad/UvIn.icm", hodnota("RunIcad", "MenuFrom"));
    EXPECT_EQ("Security;Zabezpečení", hodnota("RunIcad", "SecurityRegistryValueName"));
    EXPECT_EQ("", hodnota("RunIcad", "ICAD"));
    EXPECT_EQ(root + "/Main/Bmp", hodnota("RunAcad", "SupportPath"));
    EXPECT_EQ(root + "/Tmp/AcadAcad.lsp", hodnota("RunAcad", "StartupLispScriptFrom"));

    HKEY h = nullptr;
    // Creating the key is enough to make the profile exist; no value is stored in it. The name is
    // "DomitekMirto_" with the folder name of the profession, so this key answers for "Uv" and not
    // for "Zi".
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\BricsCad\\BricsCad\\Profiles\\DomitekMirto_Uv",
                                            0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &h, nullptr));
    RegCloseKey(h);
    WriteCadLauncherIni(ini, "Uv");
    EXPECT_EQ("1", hodnota("RunIcad", "ProfileExists"));
    // Writing for "Zi" has to turn the flag back from 1 to 0: it is worked out on each call, and
    // the value already in the file doesn't count.
    WriteCadLauncherIni(ini, "Zi");
    EXPECT_EQ("0", hodnota("RunIcad", "ProfileExists"));
}

TEST_F(Spousteni, TemplatesExpandTheirKeywords)
{
    // A Windows path makes the two forms of a keyword differ. %$main% gives it with forward
    // slashes, C:/Suite, as a LISP string needs, and %#main% leaves the backslash. The templates
    // themselves are opened by full paths below `root`, so this folder need not exist.
    NastavHodnotu(Nastaveni.PathMain, "C:\\Suite");
    NastavHodnotu(Nastaveni.Profese, "I");
    Nastaveni.VerzeCADu = "AUTOCAD";
    struct Pripad {
        const char* sablona;
        const char* vystup;
    };
    // All cases run with code "ABC", project 7, drawing "01" and "5". The project number is padded
    // to three digits in a table's name, ABC_m007.dbf, but stands as plain 7 for %&cisloproj%.
    // FILEBAK shows that case doesn't matter. Lines starting with ';' or '@' are left out before
    // their keywords are looked up, so the undefined %#nic% in them raises no error. "%%" is an
    // empty keyword and yields nothing.
    const Pripad pripady[] = {
        {"(load \"%$main%/lisp/x.lsp\")\n", "(load \"C:/Suite/lisp/x.lsp\")\n"},
        {"%#main%\n", "C:\\Suite\n"},
        {";komentář %#nic%\n@taky %#nic%\nzůstane\n", "zůstane\n"},
        {"%%\n", "\n"},
        {"[%&filemist%]\n", "[ABC_m007.dbf]\n"},
        {"%&filedraw%/%&FILEBAK%\n", "ABCI01/ABCI_5\n"},
        {"%&cisloproj%-%&kodakce%-%&fileproj%\n", "7-ABC-ABC_proj.dbf\n"},
        {"%#VerzeGrafiky% %#jazykovaverze% %#ExistenceProfiluIntelliCADu%\n", "AUTOCAD Cz 0\n"},
        {"%#all%;%#tmp%\n", "C:\\Suite/all;TMP\n"},
        {"bez znaku procenta", "bez znaku procenta"},
    };
    // Set before the loop because the %#tmp% case expects exactly "TMP". The template and the
    // output lie directly under `root`, not in the temporary folder.
    NastavHodnotu(Nastaveni.PathTmp, "TMP");
    const std::string sablona = root + "/sablona.mnu", vystup = root + "/vystup.mnu";
    for (const Pripad& p : pripady) {
        kelvo::testing::WriteFixtureFile(sablona, p.sablona);
        ASSERT_EQ(1, ExpandTemplate(sablona.c_str(), vystup.c_str(), "ABC", 7, "01", "5")) << p.sablona;
        std::string ocekavane = p.vystup, cteno;
        // The cases are written with LF while the output has CR LF. Stepping by 2 goes past the
        // inserted pair: in "a\nb" the LF at 1 becomes CR LF at 1 and 2, and the search goes on at
        // 3. A smaller step would find the same LF again without end. The last case has no line
        // end and must not gain one.
        for (size_t i = 0; (i = ocekavane.find('\n', i)) != std::string::npos; i += 2)
            ocekavane.replace(i, 1, "\r\n");
        EXPECT_EQ(ocekavane, kelvo::testing::ReadFileBytes(vystup)) << p.sablona;
    }

    // An undefined keyword stops the expansion; the old output stays whole.
    kelvo::testing::WriteFixtureFile(vystup, "stary\r\n");
    // The first line is correct on purpose. An expansion that wrote line by line into the output
    // would already have replaced the old text with "prvni" when it met the undefined keyword in
    // the second.
    kelvo::testing::WriteFixtureFile(sablona, "prvni\n%#neznamy%\n");
    {
        ScriptedUser u;
        u.ExpectBox(std::string("Klíčové slovo neznamy v souboru ") + sablona + " nedefinováno !", "ZIZ_IVOD chyba:",
                    MB_OK | MB_ICONWARNING);
        EXPECT_EQ(0, ExpandTemplate(sablona.c_str(), vystup.c_str(), "ABC", 7, "01", "5"));
    }
    EXPECT_EQ("stary\r\n", kelvo::testing::ReadFileBytes(vystup));

    // A folder whose value would close the LISP string or escape its quote is
    // refused, and so is one holding what a menu macro reads as a key: Enter,
    // a control key, the bounds of the label, a joined line.
    const struct {
        // Position counts for two of the characters. The backslash inside C:\Suite passed in the
        // cases above and is refused here at the end, where it would escape the closing quote. A
        // '+' is refused at the end of the folder and accepted within a name, as the C++ folder
        // below shows.
        const char* slozka;
        const char* znak;
    } spatne[] = {
        {"C:\\Suite\" (command \"_erase", "znak '\"'"}, {"C:\\Suite\\", "znak '\\'"},
        {"/srv/a;_erase;all", "znak ';'"},             {"/srv/^C^Cquit", "znak '^'"},
        {"/srv/[menu", "znak '['"},                    {"/srv/menu]_quit", "znak ']'"},
        {"/srv/dalsi+", "znak '+'"},                   {"/srv/a\nb", "konec řádku"},
    };
    for (const auto& p : spatne) {
        NastavHodnotu(Nastaveni.PathMain, p.slozka);
        kelvo::testing::WriteFixtureFile(sablona, "(load \"%#main%\")\n");
        ScriptedUser u;
        u.ExpectBox({.textContains = std::string("obsahuje ") + p.znak, .answer = IDOK});
        EXPECT_EQ(0, ExpandTemplate(sablona.c_str(), vystup.c_str(), "ABC", 7, "01", "5")) << p.slozka;
        EXPECT_EQ("stary\r\n", kelvo::testing::ReadFileBytes(vystup));
        // Guards the back() call that follows, which is undefined on an empty list.
        ASSERT_FALSE(u.Boxes().empty());
        EXPECT_NE(-1, u.Boxes().back().text.Find("Opravte nastavení PathMain.")) << p.slozka;
    }
    // A '+' inside a name and a folder of Czech letters with blanks go in as they are.
    NastavHodnotu(Nastaveni.PathMain, "/srv/C++ a Rozpočty/Žluťoučký kůň");
    kelvo::testing::WriteFixtureFile(sablona, "(load \"%#main%\")\n");
    EXPECT_EQ(1, ExpandTemplate(sablona.c_str(), vystup.c_str(), "ABC", 7, "01", "5"));
    EXPECT_EQ("(load \"/srv/C++ a Rozpočty/Žluťoučký kůň\")\r\n", kelvo::testing::ReadFileBytes(vystup));
}

TEST_F(Spousteni, ParametersSplitAsShellWordsAndArgumentsReachTheProgramWhole)
{
    struct Pripad {
        const char* text;
        std::vector<std::string> slova;
    };
    // Quotes of both kinds group words and vanish, and a backslash takes the next character
    // literally. Nothing is expanded or run: $HOME, `ls`, ; and * stay text. An empty parameter
    // string gives no word at all, but '' gives one empty word, which has to reach the program as
    // an argument.
    const Pripad pripady[] = {
        {"", {}},
        {"  /nologo   /b start.scr ", {"/nologo", "/b", "start.scr"}},
        {"/p \"Můj profil\" '$HOME' \"$HOME\"", {"/p", "Můj profil", "$HOME", "$HOME"}},
        {"a\\ b c\\\\d \"x\\\"y\" `ls` ;rm *", {"a b", "c\\d", "x\"y", "`ls`", ";rm", "*"}},
        {"''", {""}},
    };
    for (const Pripad& p : pripady) {
        std::vector<CString> slova;
        ASSERT_TRUE(RozdelSlovaParametru(p.text, slova)) << p.text;
        std::vector<std::string> texty;
        for (const CString& s : slova)
            texty.push_back((LPCTSTR)s);
        EXPECT_EQ(p.slova, texty) << p.text;
    }
    std::vector<CString> slova;
    // A quote left open makes the whole string invalid, which is reported through the return value
    // and not by guessing where the word should end.
    EXPECT_FALSE(RozdelSlovaParametru("/p \"neuzavřené", slova));
    EXPECT_FALSE(RozdelSlovaParametru("'ani tohle", slova));

    // A round trip through one command line: what is joined must split into the same list. The
    // values are those that quoting gets wrong most easily: a trailing backslash in front of a
    // closing quote, backslashes before a quote, an empty argument that could disappear, and
    // blanks or a tab inside a word.
    const std::vector<CString> argumenty{"/x/Program Files/cad", "C:\\Dokumenty\\", "a \"b\" c", "", "\\\\\"",
                                         "100%", "tab\there"};
    EXPECT_EQ(argumenty, SplitCommandLine(SlozPrikazovyRadek(argumenty)));
}

TEST_P(SpousteniVeSlozkach, EachItemKindStartsItsProgramWithThePathAsOneArgument)
{
    Spust();
    RozbalAkci("RD1");
    ScriptedUser u;

    // The heat-loss document: context files first, then the heat-loss program on the document.
    Vyber("RD1ITZ1.hko");
    ASSERT_TRUE(ramec->RunMenuCommand_(ID_OTEVRIT));
    std::vector<Start> s = Starty(1);
    ASSERT_EQ(1u, s.size());
    // A list of one element is compared, so a path cut at a blank or a mode switch added by the
    // launcher would both fail.
    EXPECT_EQ(std::vector<std::string>{root + "/Working/RD1/RD1ITZ1.hko"}, s[0].args);
    EXPECT_EQ("RD1", Radky(root + "/Tmp/eqd_pr1.ini").at(2));
    EXPECT_EQ("1", Radky(root + "/Tmp/eqd_pr2.ini").at(1));
    EXPECT_EQ("TZ1", Radky(root + "/Tmp/eqd_pr3.ini").at(2));

    // A per-project table: the table editor's keys, then the table.
    Vyber("RD1_a001.dbf");
    ASSERT_TRUE(ramec->RunMenuCommand_(ID_OTEVRIT));
    // Asking for the running total after each command does two things: it waits until the detached
    // program has written, and so fixes the order on which the indexes s[1], s[3] and s[4] depend.
    s = Starty(2);
    ASSERT_EQ(2u, s.size());
    EXPECT_EQ(std::vector<std::string>{root + "/Project/RD1/RD1_a001.dbf"}, s[1].args);
    char b[512];
    GetPrivateProfileString("sorn", "FileData", "", b, sizeof b, "Sorn.ini");
    EXPECT_EQ(root + "/Data/iqd_data.dbf", std::string(b));
    GetPrivateProfileString("sorn", "FileHelp", "", b, sizeof b, "Sorn.ini");
    EXPECT_EQ(root + "/Main/Stru/_ap_stru.mnu", std::string(b));
    // the help file is said to describe that table alone
    GetPrivateProfileString("sorn", "FileHelpTable", "", b, sizeof b, "Sorn.ini");
    EXPECT_EQ(root + "/Project/RD1/RD1_a001.dbf", std::string(b));
    Vyber("RD1_m001.dbf");
    ASSERT_TRUE(ramec->RunMenuCommand_(ID_OTEVRIT));
    // FileHelp and FileHelpTable must change together. The first table left the _ap_stru menu in
    // Sorn.ini; the second has to replace it with _bo_stru and name itself, or the editor would
    // apply the help of one table to another.
    GetPrivateProfileString("sorn", "FileHelp", "", b, sizeof b, "Sorn.ini");
    EXPECT_EQ(root + "/Main/Stru/_bo_stru.mnu", std::string(b));
    GetPrivateProfileString("sorn", "FileHelpTable", "", b, sizeof b, "Sorn.ini");
    EXPECT_EQ(root + "/Project/RD1/RD1_m001.dbf", std::string(b));
    s = Starty(3);
    ASSERT_EQ(3u, s.size());

    // A system database and a prototype legend; a group does nothing.
    Vyber("Iqd_ocel");
    pohled->OpenSelectedDocument();
    ASSERT_EQ(4u, Starty(4).size());  // the starts run detached: one at a time keeps their order
    Vyber("_in_stru");
    pohled->OpenSelectedDocument();
    // The group is opened last in this round. Were it to start something, the record would appear
    // too late for the count of 5 at times, but then the count of 6 checked after the budget would
    // be wrong.
    Vyber("Potrubí");
    pohled->OpenSelectedDocument();
    s = Starty(5);
    ASSERT_EQ(5u, s.size());
    EXPECT_EQ(std::vector<std::string>{root + "/Data/Iqd_ocel.dbf"}, s[3].args);
    EXPECT_EQ(std::vector<std::string>{root + "/Main/Stru/_in_stru.Cz.dbf"}, s[4].args);

    // A budget made from its prototype gets its header before the budget editor starts.
    NovyDokument("R1", 4, "Rozpočet ÚT");
    Vyber("RD1IR1.Dbf");
    u.ExpectBox({.textContains = "neexistuje", .answer = IDYES});
    pohled->OpenSelectedDocument();
    s = Starty(6);
    ASSERT_EQ(6u, s.size());
    EXPECT_EQ(std::vector<std::string>{root + "/Working/RD1/RD1IR1.Dbf"}, s[5].args);
    // Compared byte for byte: the budget table is a plain copy of its prototype. The values of the
    // job go into the .had file beside it, whose first line is the job's name.
    EXPECT_EQ(kelvo::testing::ReadFileBytes(root + "/Main/Avo/avo_pro.Dbf"),
              kelvo::testing::ReadFileBytes(root + "/Working/RD1/RD1IR1.Dbf"));
    const std::vector<std::string> hlavicka = Radky(root + "/Working/RD1/RD1IR1.had");
    ASSERT_EQ(22u, hlavicka.size());
    EXPECT_EQ("Rodinný dům Na Výsluní", hlavicka[0]);
    int obrazek = 0, vybrany = 0;
    Strom().GetItemImage(Najdi("RD1IR1.Dbf"), obrazek, vybrany);
    EXPECT_EQ(8, obrazek);
}

TEST_P(SpousteniVeSlozkach, ADrawingGetsItsMenusScriptContextAndTheCadItsSplitParameters)
{
    Spust();
    RozbalAkci("RD1");
    const std::string all = root + "/Main/all/", uv = root + "/Main/Uv/";
    // One general menu per CAD version, each with its version in the text, so the result shows
    // which of them went into it.
    for (const char* v : {"14", "15", "16", "16_1", "16_2"})
        kelvo::testing::WriteFixtureFile(all + "aall" + v + ".mnu", std::string("***MENU ") + v + "\n");
    // A single menu of the profession serves versions 14 to 16_2 in spite of its name. Each menu
    // in Tmp is the general one of that version followed by this one, both expanded, as the check
    // of uv14.mnu shows.
    kelvo::testing::WriteFixtureFile(uv + "uv15_16.mnu", "[%&filedraw%]^C^C(load \"%$drawings%/x.lsp\")\n");
    kelvo::testing::WriteFixtureFile(uv + "AcadIcad.lsp", "(setq vykres \"%&filedraw%\" tabulka \"%&filemist%\")\n");
    kelvo::testing::WriteFixtureFile(uv + "uv_pro.Dwg", "AC1015 prototyp");
    kelvo::testing::WriteFixtureFile(all + "aall.pgp", "L, *LINE\n");
    // Version 15's menu is compiled already: it is not made again.
    kelvo::testing::WriteFixtureFile(root + "/Tmp/uv15.mns", "zkompilovano");
    Nastaveni.VerzeCADu = "AUTOCAD";
    // The quoted part holds a blank, so the five expected arguments prove that the setting is
    // split into words by its quotes and that the document's path stands in front of them.
    NastavHodnotu(Nastaveni.AcadCfg, "/p \"Můj profil\" /b start.scr");
    NovyDokument("01", 1, "Půdorys 1.NP");
    ScriptedUser u;
    Vyber("RD1I01.Dwg");
    u.ExpectBox({.textContains = "neexistuje", .answer = IDYES});
    pohled->OpenSelectedDocument();
    const std::vector<Start> s = Starty(1);
    ASSERT_EQ(1u, s.size());
    EXPECT_EQ((std::vector<std::string>{root + "/Working/RD1/RD1I01.Dwg", "/p", "Můj profil", "/b", "start.scr"}),
              s[0].args);
    // The CAD starts in the common working folder, not in the job's folder below it where the
    // drawing lies.
    EXPECT_EQ(root + "/Working", s[0].cwd);
    EXPECT_EQ("AC1015 prototyp", kelvo::testing::ReadFileBytes(root + "/Working/RD1/RD1I01.Dwg"));
    EXPECT_EQ("***MENU 14\r\n[RD1I01]^C^C(load \"" + root + "/Working/RD1/x.lsp\")\r\n",
              kelvo::testing::ReadFileBytes(root + "/Tmp/uv14.mnu"));
    EXPECT_FALSE(fs::exists(Os(root + "/Tmp/uv15.mnu")));
    EXPECT_TRUE(fs::exists(Os(root + "/Tmp/uv16_2.mnu")));
    EXPECT_EQ("(setq vykres \"RD1I01\" tabulka \"RD1_m001.dbf\")\r\n",
              kelvo::testing::ReadFileBytes(root + "/Tmp/AcadAcad.lsp"));
    // The line still ends in a bare LF, so this file is copied as it is and not passed through the
    // template expansion, which would have written CR LF. It lands beside the drawing.
    EXPECT_EQ("L, *LINE\n", kelvo::testing::ReadFileBytes(root + "/Working/RD1/acad.pgp"));
    EXPECT_EQ("01", Radky(root + "/Tmp/eqd_pr3.ini").at(2));
    char b[512];
    GetPrivateProfileString("RunIcad", "Profile", "", b, sizeof b, (root + "/Tmp/KelvoIniFile.ini").c_str());
    EXPECT_EQ("DomitekMirto_Uv", std::string(b));

    // The other CAD gets its own script and parameters.
    Nastaveni.VerzeCADu = "INTELLICAD";
    NastavHodnotu(Nastaveni.IcadCfg, "-p 'a b'");
    // No question is scripted here: the drawing was made by the first opening, so the second goes
    // straight to the start.
    pohled->OpenSelectedDocument();
    ASSERT_EQ(2u, Starty(2).size());
    EXPECT_EQ((std::vector<std::string>{root + "/Working/RD1/RD1I01.Dwg", "-p", "a b"}), Starty(2)[1].args);
    EXPECT_TRUE(fs::exists(Os(root + "/Tmp/IcadIcad.lsp")));

    // Without a CAD chosen everything is prepared and the start fails with the message.
    Nastaveni.VerzeCADu = "";
    u.ExpectBox("Chyba spuštění AutoCADu", "ZIZ_IVOD chyba:", MB_OK | MB_ICONSTOP);
    pohled->OpenSelectedDocument();
    EXPECT_EQ(2u, Starty(2).size());
}

TEST_F(Spousteni, AContextFileThatCannotBeWrittenStartsNothing)
{
    Spust();
    RozbalAkci("RD1");
    // A regular file where the temporary folder should be: no user, root included, can write below it.
    fs::remove_all(Os(root + "/Tmp"));
    kelvo::testing::WriteFixtureFile(root + "/Tmp", "not a folder");
    Vyber("RD1ITZ1.hko");
    ScriptedUser u;
    // This is the first of the three context files. The opening has to stop at it, since a program
    // started afterwards would read the context of an earlier document.
    u.ExpectBox({.textContains = "eqd_pr1.ini nelze otevřít v režimu w", .answer = IDOK});
    pohled->OpenSelectedDocument();
    // An absence can't be waited for. The pause gives a program started by mistake time to write
    // its record before the check; Starty(1) would cost its full 10 s here.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(Os(zaznam)));
}

TEST_F(Spousteni, ATableThatIsMissingOrAProgramThatCannotStartIsReported)
{
    Spust();
    RozbalAkci("RD1");
    ScriptedUser u;
    fs::remove(Os(root + "/Data/Iqd_ocel.dbf"));
    Vyber("Iqd_ocel");
    u.ExpectBox({.textContains = "Iqd_ocel.dbf nelze otevřít", .answer = IDOK});
    pohled->OpenSelectedDocument();

    // A program that does not start is named with its setting and why.
    kelvo::testing::WriteFixtureFile(root + "/text.txt", "text");
    // A script that starts properly and ends at once with status 7. The launcher must notice the
    // early end and report the number, which a mere check that the file can be run would miss.
    kelvo::testing::WriteFixtureFile(root + "/konci", "#!/bin/sh\nexit 7\n");
    ::chmod(Os(root + "/konci").c_str(), 0755);
    // The cases fail at successive points: the folder is missing, the file is missing, the file
    // can't be run, the program ends at once, and a path with a drive letter that can't be used on
    // this system. Each message has to give its own reason, so they are not interchangeable.
    struct Pripad {
        std::string program, duvod;
    } pripady[] = {
        {root + "/nikde/vypocet", "Složka programu " + root + "/nikde/vypocet (nastavení \"Program HykoMirto\") neexistuje."},
        {root + "/vypocet", "Program " + root + "/vypocet (nastavení \"Program HykoMirto\") neexistuje."},
        {root + "/text.txt", "Soubor " + root + "/text.txt (nastavení \"Program HykoMirto\") není spustitelný program."},
        {root + "/konci", "Program " + root + "/konci (nastavení \"Program HykoMirto\") skončil hned po spuštění "
                                              "(návratový kód 7)."},
        {"d:\\Hyko\\Hyko.xls", "Nastavení \"Program HykoMirto\" uvádí program d:\\Hyko\\Hyko.xls na disku Windows"},
    };
    for (const Pripad& p : pripady) {
        // The Excel setting is the one used for .hko documents, and messages call it "Program
        // HykoMirto". The rest of the setup keeps the recorder.
        NastavHodnotu(Nastaveni.Excel, p.program.c_str());
        Vyber("RD1ITZ1.hko");
        u.ExpectBox({.textContains = p.duvod, .answer = IDOK});
        pohled->OpenSelectedDocument();
        ASSERT_FALSE(u.Boxes().empty());
        // and the command line as before
        EXPECT_NE(-1, u.Boxes().back().text.Find((root + "/Working/RD1/RD1ITZ1.hko").c_str())) << p.program;
    }
}

// The Windows suite's settings: the text processor named by its Windows
// program, the archive on drive C.
TEST_F(Spousteni, TheWindowsSuitesProgramsAndFoldersAreMappedOrRefusedWithTheirSetting)
{
    Spust();
    RozbalAkci("RD1");
    ScriptedUser u;
    // The text processor "Winword.exe" hands the document to the desktop's handler.
    const std::string bin = kelvo::testing::MakeTempDir("bin");
    // The recorder takes the name of the desktop's opener. With PATH reduced to this one folder it
    // is the program found, and the test never opens a real text processor.
    fs::copy_file(Os(zapisovac), Os(bin + "/xdg-open"));
    // Kept as a copy, because the pointer from getenv() may no longer be valid after setenv()
    // changes the variable.
    const std::string cesta = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", bin.c_str(), 1);
    NastavHodnotu(Nastaveni.PathDocedit, "C:\\Program Files\\Microsoft Office\\Office\\WINWORD.EXE");
    NovyDokument("Z1", 6, "Technická zpráva");
    Vyber("RD1IZ1.rtf");
    u.ExpectBox({.textContains = "neexistuje", .answer = IDYES});
    pohled->OpenSelectedDocument();
    // Put back as soon as the launch has returned and before any check that could leave the test,
    // so that later tests find their programs.
    setenv("PATH", cesta.c_str(), 1);
    const std::vector<Start> s = Starty(1);
    ASSERT_EQ(1u, s.size());
    EXPECT_EQ(std::vector<std::string>{root + "/Working/RD1/RD1IZ1.rtf"}, s[0].args);

    // The archive on a Windows drive is refused before anything is asked or copied.
    NastavHodnotu(Nastaveni.PathArchiv, "c:\\Archiv");
    Vyber("RD1  ");
    // One box is scripted for each command and no confirmation, so the refusal has to come before
    // the question whether to move or restore.
    for (UINT prikaz : {ID_ARCHIVOVAT, ID_PRESUNOUT_DO_ARCHIVU, ID_PRESUNOUT_Z_ARCHIVU}) {
        u.ExpectBox({.text = "Nastavení \"Složka archiv\" uvádí c:\\Archiv, což není složka tohoto systému.\n"
                             "Zadejte složku archivu v Nástroje - Nastavení systému.",
                     .answer = IDOK});
        pohled->SendMessage(WM_COMMAND, prikaz, 0);
    }
    // On this system the text is no drive path but a relative name with a backslash in it. A
    // launcher that used it unchanged would create such a folder in the current one.
    EXPECT_FALSE(fs::exists("c:\\Archiv"));
    EXPECT_TRUE(fs::exists(Os(root + "/Working/RD1/RD1ITZ1.hko")));
}

#ifdef KELVO_HYKO_ROAD
TEST_F(Spousteni, TheHeatLossProgramExportsIntoItsOwnJobsTableAfterAnotherJobWasOpened)
{
    // The program from hyko_road.cpp takes the recorder's place, so this start leaves nothing in
    // `zaznam`. The three variables below steer it and must be set before it starts, because it
    // inherits them then.
    NastavHodnotu(Nastaveni.Excel, (std::string(KELVO_BUILD_DIR) + "/bin/domitek_hyko_road").c_str());
    const std::string zacato = root + "/zacato", pokracuj = root + "/pokracuj", hotovo = root + "/hotovo";
    setenv("KELVO_HYKO_ZACATO", zacato.c_str(), 1);
    setenv("KELVO_HYKO_POKRACUJ", pokracuj.c_str(), 1);
    setenv("KELVO_HYKO_HOTOVO", hotovo.c_str(), 1);
    Spust();
    RozbalAkci("RD1");
    // The sample job's rooms table starts empty, as a new project's does.
    const std::string mistnostiA = root + "/Project/RD1/RD1_m001.dbf";
    // The template holds no records, so any count above 0 at the end comes from the export. The
    // sample already has this table, hence the overwriting.
    fs::copy_file(Os(root + "/Main/Stru/_mi_stru.Cz.dbf"), Os(mistnostiA), fs::copy_options::overwrite_existing);
    ASSERT_EQ(0, PocetZaznamu(mistnostiA));
    Vyber("RD1ITZ1.hko");
    pohled->OpenSelectedDocument();
    // The file is written after the program has initialised with its document and before it
    // computes. From here it waits up to 30 s for `pokracuj`, and the steps for the second job
    // have to fit into that time.
    ASSERT_TRUE(Cekej(zacato)) << "the heat-loss program did not open its document";

    // Meanwhile the project manager opens a heat-loss document of another job.
    ScriptedUser u;
    Vyber("Seznam akcí");
    // The dialog runs inside the menu command, which returns when it closes. What the user does
    // must therefore be scripted before the command is sent.
    u.ExpectModal<CAkceDlg>([](CAkceDlg&, User& d) {
        d.Type(IDC_KOD, "AB1");
        d.Type(IDC_NAZEV1, "Bytový dům");
        d.End(IDOK);
    });
    ASSERT_TRUE(ramec->RunMenuCommand_(ID_NOVA_AKCE));
    Vyber("AB1  ");
    u.ExpectModal<CProjektDlg>([](CProjektDlg&, User& d) {
        d.Type(IDC_CISLO_PROJEKTU, "7");
        d.Pick(IDC_DRUH_PROJEKTU, 0);
        d.End(IDOK);
    });
    ASSERT_TRUE(ramec->RunMenuCommand_(ID_NOVY_PROJEKT));
    NovyDokument("TZ1", 5, "Tepelné ztráty", " 7) ");
    // The second job's document goes to the recorder, so just one heat-loss program is running. A
    // count of 1 is right here because that program doesn't record its start.
    NastavHodnotu(Nastaveni.Excel, zapisovac.c_str());
    Vyber("AB1ITZ1.hko");
    u.ExpectBox({.textContains = "neexistuje", .answer = IDYES});
    pohled->OpenSelectedDocument();
    ASSERT_EQ(1u, Starty(1).size());
    // The shared context files now describe AB1 and project 7, though the waiting program was
    // opened for RD1. An export that read them at this point would go into the wrong table.
    EXPECT_EQ("AB1", Radky(root + "/Tmp/eqd_pr1.ini").at(2));
    EXPECT_EQ("7", Radky(root + "/Tmp/eqd_pr2.ini").at(1));

    kelvo::testing::WriteFixtureFile(pokracuj, "");
    ASSERT_TRUE(Cekej(hotovo));
    // Status 0 says that the export reported its results as written. The counts below add where:
    // rows in RD1's table, and 0 in AB1_m007.dbf, which also shows that this table exists, since
    // content too short would give -1.
    EXPECT_EQ("0\n", kelvo::testing::ReadFileBytes(hotovo));
    EXPECT_GT(PocetZaznamu(mistnostiA), 0);
    EXPECT_EQ(0, PocetZaznamu(root + "/Project/AB1/AB1_m007.dbf"));
}
#endif

TEST_P(SpousteniVeSlozkach, TheTextReportFillsItsPlaceholdersAndTheBudgetHeaderItsLines)
{
    NactiLayouty();
    // Braces and the backslash have a meaning in RTF and must come out escaped, and letters
    // outside ASCII as hex codes: "ů" becomes \'f9. The budget header further down is plain text
    // and has to keep the same value unchanged.
    NastavPole(JobLayout, "NAZEV_1", "Dům {A}\\B");
    NastavPole(JobLayout, "NAZEV_2", "Polná");
    NastavPole(JobLayout, "ZAK_CISLO", "Z-7");
    NastavPole(JobLayout, "INVESTOR", "Obec");
    NastavPole(ProjectLayout, "CISLO", "7");
    NastavPole(ProjectLayout, "NAZEV_1", "Vytápění");
    NastavPole(ProjectLayout, "PROJEKTANT", "Ing. Nová");
    NastavPole(ProjectLayout, "KONTROLA", "Ing. Kos");
    // The job's documents: three of project 7, one of them of no kind, and one of project 2.
    const std::string seznam = root + "/Project/doc.dbf";
    std::vector<std::string> zaznamy;
    // A copy of the layout, so emptying and filling it for each record leaves DocumentLayout as it
    // was for the call that writes the table.
    UlozenyLayout d = DocumentLayout;
    for (const auto& [projekt, druh, vykres, nazev] :
         std::vector<std::array<const char*, 4>>{{"7", "1", "01", "Půdorys"},
                                                 {"2", "1", "02", "Jiný projekt"},
                                                 {"7", "0", "03", "Bez druhu"},
                                                 {"7", "5", "TZ123456", "Ztráty {a}"}}) {
        VyprazdniHodnoty(d);
        NastavPole(d, "PROJEKT", projekt);
        NastavPole(d, "DRUH_VYKR", druh);
        NastavPole(d, "VYKRES_C", vykres);
        NastavPole(d, "NAZEV", nazev);
        zaznamy.push_back(FormatRecord(d));
    }
    ASSERT_EQ(1, ZapisTabulku(seznam.c_str(), DocumentLayout, zaznamy));

    // A run of 3000 characters in front of the placeholders makes a line longer than a usual fixed
    // buffer; they have to be found and filled all the same.
    const std::string dlouhy(3000, 'x');
    const std::string prototyp = root + "/vzor.rtf", zprava = root + "/zprava.rtf";
    // An unknown placeholder yields nothing and the report goes on, unlike ExpandTemplate(), which
    // stops. The surplus percent sign between z_c and vyprac is dropped. The document list
    // replaces its whole line, so the text behind %&seznam_dok% disappears.
    kelvo::testing::WriteFixtureFile(prototyp, "{\\rtf1 bez procent\n"
                                               "Akce: %&AKCE1% / %&akce2%;%&neznamy%!\n" +
                                                   dlouhy + "%&z_c%%%&vyprac%\n"
                                                            "%&seznam_dok% tohle se nezapíše\n"
                                                            "}\n");
    ASSERT_EQ(1, WriteTextReport(prototyp.c_str(), zprava.c_str(), seznam.c_str()));
    // Of the four documents two are listed, numbered 1 and 2 without a gap: the one of project 2
    // and the one of kind 0 are passed over. The drawing number TZ123456 appears as its first four
    // characters, TZ12.
    EXPECT_EQ("{\\rtf1 bez procent\r\n"
              "Akce: D\\'f9m \\{A\\}\\\\B / Poln\\'e1;!\r\n" +
                  dlouhy + "Z-7Ing. Nov\\'e1\r\n"
                           "\\windows\r\n"
                           "\\par 1.\\tab P\\'f9dorys \\tab 01\r\n"
                           "\\par 2.\\tab Ztr\\'e1ty \\{a\\} \\tab TZ12\r\n"
                           "}\r\n",
              kelvo::testing::ReadFileBytes(zprava));

    // A document table that cannot be read stops the report.
    fs::remove(Os(seznam));
    ScriptedUser u;
    u.ExpectBox({.textContains = "doc.dbf", .answer = IDOK});
    EXPECT_EQ(0, WriteTextReport(prototyp.c_str(), (root + "/druha.rtf").c_str(), seznam.c_str()));

    const std::string had = root + "/rozpocet.had";
    // Takes no record: the lines come from the job and project values set at the start of this
    // test. The budget editor's header has 22 lines at fixed places, so unused ones are written
    // empty: 3 for the missing second project name, 6 to 18, and 21. The two persons follow on 19
    // and 20.
    WriteBudgetHeader(had.c_str());
    const std::vector<std::string> radky = Radky(had);
    ASSERT_EQ(22u, radky.size());
    EXPECT_EQ((std::vector<std::string>{"Dům {A}\\B", "Polná", "Vytápění", "", "Obec", "Z-7", ""}),
              std::vector<std::string>(radky.begin(), radky.begin() + 7));
    EXPECT_EQ((std::vector<std::string>(12, "")), std::vector<std::string>(radky.begin() + 7, radky.begin() + 19));
    EXPECT_EQ("Ing. Nová", radky[19]);
    EXPECT_EQ("Ing. Kos", radky[20]);
    EXPECT_EQ("", radky[21]);
}

// Both text kinds: the report (RTF) filled with the job's values, the plain
// text document (".Doc") a copy of its prototype; each opens in the desktop's
// text processor and saves from it.
TEST_F(Spousteni, ANewTextReportOpensInAWordProcessorWithTheJobsValues)
{
    Spust();
    RozbalAkci("RD1");
    NovyDokument("Z1", 6, "Technická zpráva");
    NovyDokument("Z2", 3, "Zpráva o zkouškách");
    ScriptedUser u;
    Vyber("RD1IZ1.rtf");
    u.ExpectBox({.textContains = "neexistuje", .answer = IDYES});
    pohled->OpenSelectedDocument();
    // Waiting here before the second document is opened makes sure that the report is s[0] and the
    // plain document s[1].
    ASSERT_EQ(1u, Starty(1).size());
    Vyber("RD1IZ2.Doc");
    u.ExpectBox({.textContains = "neexistuje", .answer = IDYES});
    pohled->OpenSelectedDocument();
    const std::vector<Start> s = Starty(2);
    ASSERT_EQ(2u, s.size());
    const std::string zprava = root + "/Working/RD1/RD1IZ1.rtf", dokument = root + "/Working/RD1/RD1IZ2.Doc";
    EXPECT_EQ(std::vector<std::string>{zprava}, s[0].args);
    EXPECT_EQ(std::vector<std::string>{dokument}, s[1].args);
    int obrazek = 0, vybrany = 0;
    Strom().GetItemImage(Najdi("RD1IZ1.rtf"), obrazek, vybrany);
    EXPECT_EQ(2, obrazek);
    EXPECT_EQ(kelvo::testing::ReadFileBytes(root + "/Main/Txt/zprava.Doc"), kelvo::testing::ReadFileBytes(dokument));

    // What needs the office program comes last. Where it isn't installed the test ends as skipped,
    // but a failure in the checks above has been noted by then.
    if (system("command -v soffice > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "soffice is not installed";
    std::string hlaseni;
    // Both files go through one run. The paths are in single quotes because the text is passed on
    // as shell words. The output keeps the base names, so the results are RD1IZ1.txt and
    // RD1IZ2.txt.
    ASSERT_EQ(0, kelvo::testing::RunSofficeIn(root, "--convert-to 'txt:Text (encoded):UTF8' --outdir '" + root +
                                                        "/txt' '" + zprava + "' '" + dokument + "'",
                                              &hlaseni))
        << hlaseni;
    const std::string text = Utf8ToCp1250(kelvo::testing::ReadFileBytes(root + "/txt/RD1IZ1.txt"));
    if (text.empty())
        GTEST_SKIP() << "soffice cannot read RTF here (no text processor component)";
    EXPECT_NE(std::string::npos, text.find("Akce: Rodinný dům Na Výsluní Hradec Králové")) << text;
    EXPECT_NE(std::string::npos, text.find("Dokument: Technická zpráva (Z1)")) << text;
    EXPECT_NE(std::string::npos, text.find("Tepelné ztráty rodinného domu")) << text;
    // The report lists the job's documents in order: the heat-loss document of the sample comes
    // first, so this one has number 2.
    EXPECT_NE(std::string::npos, text.find("2.\tTechnická zpráva \tZ1")) << text;
    EXPECT_EQ(std::string::npos, text.find("%&")) << text;
    const std::string doc = Utf8ToCp1250(kelvo::testing::ReadFileBytes(root + "/txt/RD1IZ2.txt"));
    EXPECT_NE(std::string::npos, doc.find("Technická zpráva")) << doc;
    EXPECT_EQ(std::string::npos, doc.find("\\rtf")) << "read as a document, not as plain text: " << doc;
}

namespace {

// Every file of a folder with its bytes.
std::map<std::string, std::string> Soubory(const std::string& slozka)
{
    std::map<std::string, std::string> v;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(Os(slozka), ec))
        v[Utf8ToCp1250(e.path().filename().string())] = kelvo::testing::ReadFileBytes(Utf8ToCp1250(e.path().string()));
    return v;
}

}  // namespace

TEST_P(SpousteniVeSlozkach, AJobArchivedMovedAndRestoredGetsEveryFileBackOnce)
{
    Spust();
    RozbalAkci("RD1");
    // With this switch on, the archive has one more level, the letter of the profession:
    // Archiv/RD1/I. The tests that leave it alone look directly in Archiv/RD1.
    Nastaveni.ArProfese = 1;
    const std::string prace = root + "/Working/RD1", tabulky = root + "/Project/RD1", archiv = root + "/Archiv/RD1/I";
    // Taken before the first command, because the move deletes both folders and these copies are
    // then the measure for the restore.
    const auto puvodniPrace = Soubory(prace), puvodniTabulky = Soubory(tabulky);
    ASSERT_FALSE(puvodniPrace.empty());
    ASSERT_GE(puvodniTabulky.size(), 7u);
    HTREEITEM akce = Vyber("RD1  ");
    ASSERT_TRUE(ramec->RunMenuCommand_(ID_ARCHIVOVAT));
    auto vArchivu = Soubory(archiv);
    // The archive is flat: files of both folders lie side by side in it. The one on top is
    // _project.dbf, which comes from neither folder of the job.
    EXPECT_EQ(puvodniPrace.size() + puvodniTabulky.size() + 1, vArchivu.size());
    EXPECT_TRUE(vArchivu.count("_project.dbf"));
    EXPECT_EQ(puvodniTabulky.at("RD1_m001.dbf"), vArchivu.at("RD1_m001.dbf"));

    ScriptedUser u;
    u.ExpectBox({.text = "Opravdu přesunout soubory akce do archívu ?", .answer = IDYES});
    pohled->SendMessage(WM_COMMAND, ID_PRESUNOUT_DO_ARCHIVU, 0);
    EXPECT_FALSE(fs::exists(Os(prace)));
    EXPECT_FALSE(fs::exists(Os(tabulky)));
    EXPECT_EQ(nullptr, Strom().GetChildItem(akce));

    // The first pass restores into missing folders, the second over files that are already there.
    // Both must end in the same state, and the second must not add the project to the tree again.
    for (int kolikrat = 0; kolikrat < 2; ++kolikrat) {
        u.ExpectBox({.text = "Opravdu obnovit všechny soubory akce z archívu ?", .answer = IDYES});
        pohled->SendMessage(WM_COMMAND, ID_PRESUNOUT_Z_ARCHIVU, 0);
        EXPECT_EQ(puvodniPrace, Soubory(prace));
        EXPECT_EQ(puvodniTabulky, Soubory(tabulky));
        // the tree shows the restored project with its documents, once
        HTREEITEM dite = Strom().GetChildItem(akce);
        ASSERT_NE(nullptr, dite);
        EXPECT_EQ(0, Strom().GetItemText(dite).Find(" 1) ")) << Strom().GetItemText(dite).GetString();
        EXPECT_EQ(nullptr, Strom().GetNextSiblingItem(dite));
        EXPECT_NE(nullptr, Strom().GetChildItem(dite));
    }
}

TEST_F(Spousteni, AMoveKeepsEveryFileWhoseCopyFailedAndRefusesNamesInBothFolders)
{
    Spust();
    RozbalAkci("RD1");
    const std::string prace = root + "/Working/RD1", tabulky = root + "/Project/RD1", archiv = root + "/Archiv/RD1";
    // A folder where the archived rooms table should go: its copy fails, for root too.
    fs::create_directories(Os(archiv + "/RD1_m001.dbf"));
    const std::string mistnosti = kelvo::testing::ReadFileBytes(tabulky + "/RD1_m001.dbf");
    Vyber("RD1  ");
    ScriptedUser u;
    u.ExpectBox({.textContains = "přesunout", .answer = IDYES});
    pohled->SendMessage(WM_COMMAND, ID_PRESUNOUT_DO_ARCHIVU, 0);
    // A source file is deleted only after its own copy succeeded, so the rooms table stays with
    // its content while the other tables are gone. The working folder had no failure and is
    // removed completely.
    EXPECT_EQ((std::map<std::string, std::string>{{"RD1_m001.dbf", mistnosti}}), Soubory(tabulky));
    EXPECT_FALSE(fs::exists(Os(prace)));
    EXPECT_TRUE(fs::exists(Os(archiv + "/RD1_a001.dbf")));

    // A name in both folders would be overwritten in the flat archive: nothing is archived.
    fs::remove_all(Os(archiv));
    fs::create_directories(Os(prace));
    kelvo::testing::WriteFixtureFile(prace + "/RD1_m001.dbf", "jiny soubor");
    u.ExpectBox({.textContains = "RD1_m001.dbf", .answer = IDOK});
    ASSERT_TRUE(ramec->RunMenuCommand_(ID_ARCHIVOVAT));
    EXPECT_FALSE(fs::exists(Os(archiv)));
}

TEST_P(SpousteniVeSlozkach, AFileIsArchivedMovedAndRestoredWithItsCompanions)
{
    Spust();
    RozbalAkci("RD1");
    const std::string prace = root + "/Working/RD1", archiv = root + "/Archiv/RD1";
    // The companion has the base name of the document and another extension. It has no item of its
    // own selected here, so it has to follow the document by its name.
    kelvo::testing::WriteFixtureFile(prace + "/RD1ITZ1.had", "hlavicka");
    const std::string dokument = kelvo::testing::ReadFileBytes(prace + "/RD1ITZ1.hko");
    HTREEITEM h = Vyber("RD1ITZ1.hko");
    ASSERT_TRUE(ramec->RunMenuCommand_(ID_ARCHIVOVAT));
    EXPECT_EQ(dokument, kelvo::testing::ReadFileBytes(archiv + "/RD1ITZ1.hko"));
    EXPECT_EQ("hlavicka", kelvo::testing::ReadFileBytes(archiv + "/RD1ITZ1.had"));

    ScriptedUser u;
    u.ExpectBox({.text = "Opravdu smazat soubor z pracovní složky ?", .answer = IDYES});
    pohled->SendMessage(WM_COMMAND, ID_PRESUNOUT_DO_ARCHIVU, 0);
    EXPECT_FALSE(fs::exists(Os(prace + "/RD1ITZ1.hko")));
    EXPECT_FALSE(fs::exists(Os(prace + "/RD1ITZ1.had")));
    int obrazek = 0, vybrany = 0;
    Strom().GetItemImage(h, obrazek, vybrany);
    // The item stays in the tree with another image after its file is gone, and image 2 comes back
    // with the restore. The handle `h` therefore remains usable throughout.
    EXPECT_EQ(6, obrazek);

    // No box is scripted for this command: restoring a single file goes without a question,
    // whereas restoring a whole job asks first.
    pohled->SendMessage(WM_COMMAND, ID_PRESUNOUT_Z_ARCHIVU, 0);
    EXPECT_EQ(dokument, kelvo::testing::ReadFileBytes(prace + "/RD1ITZ1.hko"));
    EXPECT_EQ("hlavicka", kelvo::testing::ReadFileBytes(prace + "/RD1ITZ1.had"));
    Strom().GetItemImage(h, obrazek, vybrany);
    EXPECT_EQ(2, obrazek);
}

TEST_F(Spousteni, AJobOfTheCoreProgramIsImportedWithItsTablesAndRenamedDrawings)
{
    Spust();
    // The core program's store, as its job list, tables and drawings lie.
    const std::string jadro = root + "/Jadro", projekty = jadro + "/Project", vykresy = jadro + "/Dwg";
    fs::create_directories(Os(projekty));
    fs::create_directories(Os(vykresy));
    kelvo::testing::WriteFixtureFile(jadro + "/EQD.exe", "");
    // Written as untidily as the reader has to accept: a comment line, a word too short to be a
    // key, a key in small letters, several blanks before the value and blanks behind it.
    kelvo::testing::WriteFixtureFile(jadro + "/Config.eqd", "@ konfigurace\r\nPR\r\nproject   " + projekty +
                                                                "  \r\nDRAWINGS " + vykresy + "\r\n");
    VyprazdniHodnoty(JobLayout);
    NastavPole(JobLayout, "CISLO", "3");
    NastavPole(JobLayout, "KOD", "12");
    NastavPole(JobLayout, "NAZEV_1", "Škola");
    NastavPole(JobLayout, "INVESTOR", "Město");
    ASSERT_EQ(1, ZapisTabulku((projekty + "/_project.dbf").c_str(), JobLayout, {FormatJobRecord()}));
    // A core project table: the template's fields without DRUH.
    ASSERT_TRUE(ReadTableHeader(CestaSablony("_pr_stru.Cz.dbf"), 1));
    UlozenyLayout bezDruhu{};
    bezDruhu.d = dbf_a;
    // Fields count from 1, so the last one kept is the one before DRUH. The record then ends where
    // DRUH would begin: its offset gives the length of the values kept, and 1 more is for the
    // deletion mark in front of each dBASE record.
    bezDruhu.d.field_count = NajdiPole(dbf_a, "DRUH") - 1;
    bezDruhu.d.record_length = bezDruhu.d.field_offset[bezDruhu.d.field_count + 1] + 1;
    NastavPole(bezDruhu, "CISLO", "1");
    NastavPole(bezDruhu, "NAZEV_1", "Vytápění školy");
    ASSERT_EQ(1, ZapisTabulku((projekty + "/_pr_0003.dbf").c_str(), bezDruhu,
                              {FormatRecord(bezDruhu), FormatRecord(bezDruhu)}));
    // The tables of a core job carry its number in four digits, here 0003 for job 3, while its
    // other files carry the code, 12.
    kelvo::testing::WriteFixtureFile(projekty + "/_do_0003.dbf", kelvo::testing::ReadFileBytes(
                                                                     root + "/Main/Stru/_do_stru.Cz.dbf"));
    kelvo::testing::WriteFixtureFile(projekty + "/_12_m001.dbf", "mistnosti");
    kelvo::testing::WriteFixtureFile(projekty + "/_13_m001.dbf", "cizi");
    // The drawing's name gives its code and number: EL12A01.dwg becomes _12IA01.dwg under the new
    // job code. The files with 13 belong to another job and must stay behind, which the exact
    // content of the working folder proves for the drawings.
    kelvo::testing::WriteFixtureFile(vykresy + "/EL12A01.dwg", "vykres A01");
    kelvo::testing::WriteFixtureFile(vykresy + "/EL13A01.dwg", "cizi vykres");

    ScriptedUser u;
    // The expectations follow the order of the import: the program file of the core store, the job
    // in the list, then the job dialog already filled. The code 12 is offered as _12, and OK
    // accepts it.
    u.ExpectFile(jadro + "/EQD.exe");
    u.ExpectModal<CVyberRadkuDlg>([](CVyberRadkuDlg&, User& p) { p.DoubleClickItem(IDC_SEZNAM_VYBERU, 0); });
    u.ExpectModal<CAkceDlg>([](CAkceDlg&, User& d) {
        EXPECT_EQ(CString("_12"), d.Text(IDC_KOD));
        EXPECT_EQ(CString("Škola"), d.Text(IDC_NAZEV1));
        EXPECT_EQ(CString("3"), d.Text(IDC_CISLO_AKCE));
        d.End(IDOK);
    });
    ASSERT_TRUE(ramec->RunMenuCommand_(ID_IMPORT_AKCE));
    EXPECT_NE(nullptr, Najdi("_12  Škola"));
    EXPECT_EQ((std::map<std::string, std::string>{{"_12IA01.dwg", "vykres A01"}}), Soubory(root + "/Working/_12"));
    EXPECT_EQ("mistnosti", kelvo::testing::ReadFileBytes(root + "/Project/_12/_12_m001.dbf"));
    EXPECT_FALSE(fs::exists(Os(root + "/Project/_12/_13_m001.dbf")));
    const std::string tabulka = root + "/Project/_12/_12_proj.dbf";
    ASSERT_TRUE(ReadTableHeader(tabulka.c_str(), 1));
    const int druh = NajdiPole(dbf_a, "DRUH");
    // DRUH is added behind the last field and, being two characters wide, makes each record 2
    // longer. Both records must survive the change.
    ASSERT_EQ(bezDruhu.d.field_count + 1, druh);
    EXPECT_EQ(bezDruhu.d.record_length + 2, dbf_a.record_length);
    EXPECT_EQ(2, dbf_a.record_count);
    EXPECT_EQ('N', dbf_a.field_type[druh]);
    EXPECT_EQ(2, dbf_a.field_length[druh]);
    const std::string bajty = kelvo::testing::ReadFileBytes(tabulka);
    // Bytes 8 and 9 of a dBASE header give its length, lowest byte first, and so the place of the
    // first record. DRUH takes the last two bytes of that record and holds " 0", a right-aligned
    // zero. The name starts at 4, behind the deletion mark and three characters of CISLO; its 14
    // characters are 14 bytes in cp1250.
    const size_t hlavicka = (unsigned char)bajty[8] | ((unsigned char)bajty[9] << 8);
    EXPECT_EQ(" 0", bajty.substr(hlavicka + size_t(dbf_a.record_length) - 2, 2));
    EXPECT_EQ("Vytápění školy", bajty.substr(hlavicka + 4, 14));
    // A table that has DRUH already stays as it is.
    ASSERT_EQ(1, AddDruhField(tabulka.c_str()));
    EXPECT_EQ(bajty, kelvo::testing::ReadFileBytes(tabulka));
}

TEST_F(Spousteni, TheCoreProgramsConfigurationNeedsBothFolders)
{
    struct Pripad {
        const char* text;
        int vysledek;
        const char* projekt;
        const char* vykresy;
    };
    // The result is 1 when both folders were found, in either order. With one missing it is 0, and
    // the one that was found is still handed back, so callers must go by the result. A line
    // starting with '@' is ignored, which is why the second case gives p and not x/y. The first
    // case has no line end after its last value.
    const Pripad pripady[] = {
        {"PROJECT C:/Eqd/Project\nDRAWINGS C:/Eqd/Dwg", 1, "C:/Eqd/Project", "C:/Eqd/Dwg"},
        {"@PROJECT x/y\nDRAWINGS  d \r\nPROJECT p\n", 1, "p", "d"},
        {"PROJECT p\n", 0, "p", ""},
        {"PRO\nDRAWINGS d\n", 0, "", "d"},
    };
    const std::string soubor = root + "/Config.eqd";
    for (const Pripad& p : pripady) {
        kelvo::testing::WriteFixtureFile(soubor, p.text);
        CString projekt, vykresy;
        EXPECT_EQ(p.vysledek, ReadCoreProgramConfig(soubor.c_str(), projekt, vykresy)) << p.text;
        EXPECT_EQ(CString(p.projekt), projekt) << p.text;
        EXPECT_EQ(CString(p.vykresy), vykresy) << p.text;
    }
}

TEST_P(SpousteniVeSlozkach, ADoubleClickOrTheDatabaseCommandOpensATableInTheTableEditor)
{
    Spust();
    RozbalAkci("RD1");
    ScriptedUser u;
    u.ExpectFile(root + "/Data/Iqd_ocel.dbf");
    ASSERT_TRUE(ramec->RunMenuCommand_(ID_DATABAZE));
    ASSERT_EQ(1u, Starty(1).size());
    EXPECT_EQ(std::vector<std::string>{root + "/Data/Iqd_ocel.dbf"}, Starty(1)[0].args);
    EXPECT_EQ(CString("Database (*.dbf) |*.dbf||"), u.FileDialogs().at(0).filter);

    // The tree's double-click notification on a per-project table.
    Vyber("RD1_p001.dbf");
    // Built by hand as the tree control would send it. The notification names no item, so the
    // table to open is the one selected just before.
    NMHDR nm{};
    nm.hwndFrom = Strom().m_hWnd;
    nm.idFrom = IDC_STROM;
    nm.code = NM_DBLCLK;
    pohled->SendMessage(WM_NOTIFY, IDC_STROM, (LPARAM)&nm);
    const std::vector<Start> s = Starty(2);
    ASSERT_EQ(2u, s.size());
    EXPECT_EQ(std::vector<std::string>{root + "/Project/RD1/RD1_p001.dbf"}, s[1].args);
}

TEST_P(SpousteniVeSlozkach, AMissingDocumentIsACopyOfAnotherFileOrItsMissingPrototypeIsReported)
{
    Spust();
    RozbalAkci("RD1");
    NovyDokument("Z2", 3, "Zpráva");
    ScriptedUser u;
    const std::string jiny = root + "/jiny.doc";
    kelvo::testing::WriteFixtureFile(jiny, "jiny dokument");
    Vyber("RD1IZ2.Doc");
    // Refusing the prototype leads to a second question, whether to copy another file. The three
    // expectations form one chain, and their order is the order in which the user is asked.
    u.ExpectBox({.textContains = "neexistuje", .answer = IDNO});
    u.ExpectBox({.text = "Použít kopii jiného výkresu ?", .answer = IDYES});
    u.ExpectFile(jiny);
    pohled->OpenSelectedDocument();
    ASSERT_EQ(1u, Starty(1).size());
    EXPECT_EQ("jiny dokument", kelvo::testing::ReadFileBytes(root + "/Working/RD1/RD1IZ2.Doc"));
    int obrazek = 0, vybrany = 0;
    Strom().GetItemImage(Najdi("RD1IZ2.Doc"), obrazek, vybrany);
    EXPECT_EQ(7, obrazek);

    // A drawing whose prototype the installation lacks: nothing is made, nothing started.
    NovyDokument("02", 2, "Půdorys ZI");
    Vyber("RD1I02.Dwg");
    // Yes is answered although the prototype is missing, so the failure comes from the copy. After
    // the message the opening has to end: neither an empty drawing nor a start may follow.
    u.ExpectBox({.textContains = "neexistuje", .answer = IDYES});
    u.ExpectBox({.text = "Nelze kopírovat " + root + "/Main/Zi/zi_pro.Dwg do " + root + "/Working/RD1/RD1I02.Dwg !",
                 .answer = IDOK});
    pohled->OpenSelectedDocument();
    EXPECT_FALSE(fs::exists(Os(root + "/Working/RD1/RD1I02.Dwg")));
    EXPECT_EQ(1u, Starty(1).size());
}

TEST_F(Spousteni, TheSuitesMenusAndScriptsExpandForTheSampleJob)
{
    Nastaveni.VerzeCADu = "AUTOCAD";
    const std::string vystup = root + "/Tmp/vystup.txt";
    // Templates of both professions and of the general menus, the real ones of the suite and not
    // texts made for the test. A keyword used in them that the expansion doesn't define fails
    // here.
    for (const char* sablona : {"all/aall.mnu", "all/aall14.mnu", "all/aall16_2.mnu", "Uv/uv15_16.mnu",
                                "Uv/AcadIcad.lsp", "Zi/zi15_16.mnu", "Zi/AcadIcad.lsp"}) {
        const std::string cesta = root + "/Main/" + sablona;
        ASSERT_TRUE(fs::exists(Os(cesta))) << sablona;
        ASSERT_EQ(1, ExpandTemplate(cesta.c_str(), vystup.c_str(), "RD1", 1, "01", "1")) << sablona;
        const std::string text = kelvo::testing::ReadFileBytes(vystup);
        // No percent sign may remain, as it would be an unexpanded keyword in a menu or script.
        // The search for RD1 adds that values of this job went in, which an output that was merely
        // empty would not satisfy.
        EXPECT_EQ(std::string::npos, text.find('%')) << sablona << "\n" << text;
        EXPECT_NE(std::string::npos, text.find("RD1")) << sablona << "\n" << text;
    }
}
