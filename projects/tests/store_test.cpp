// The store's names, codes, record texts and table rewrites on real tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/base/launch.h"
#include "platform/base/paths.h"
#include "platform/base/registry.h"
#include <cstring>
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/msgbox_script.h"
#include "projects/keywords.h"
#include "projects/settings.h"
#include "projects/store.h"

namespace {

// A table with the given fields (name, type, width) and no records, written
// through the store's own writer.
void NovaTabulka(const std::string& cesta, std::initializer_list<std::tuple<const char*, char, int>> pole)
{
    // Field slots count from 1: the pre-increment of field_count gives the first field index 1 and
    // leaves slot 0 unused, which is why the tests read value[1] or field_name[1] for the first
    // field.
    UlozenyLayout l{};
    int od = 0;
    for (const auto& [nazev, typ, sirka] : pole) {
        // Offsets count from the start of the field data, without the flag character that opens a
        // record. Widths 5, 6 and 2 give offsets 0, 5 and 11.
        const int i = ++l.d.field_count;
        std::snprintf(l.d.field_name[i], DBF_NAME_SIZE, "%s", nazev);
        l.d.field_type[i] = typ;
        l.d.field_length[i] = sirka;
        l.d.field_offset[i] = od;
        od += sirka;
    }
    // The added one is that leading flag character, so widths 5, 6 and 2 make a record of 14.
    l.d.record_length = od + 1;
    // A failed ASSERT here leaves only this helper; the calling test still runs on with a table
    // that was not written.
    ASSERT_EQ(1, ZapisTabulku(cesta.c_str(), l, {}));
}

// The header reader leaves its result in the shared dbf_a, so the layout is taken from there at
// once, before another header read can replace it.
UlozenyLayout LayoutTabulky(const std::string& cesta)
{
    // The function returns a value, and gtest allows ASSERT macros only in void functions, hence
    // EXPECT: after a failed read the layout still comes back, with whatever dbf_a holds.
    EXPECT_EQ(1, ReadTableHeader(cesta.c_str(), 1));
    UlozenyLayout l{};
    l.d = dbf_a;
    return l;
}

TEST(JobCodes, NormalizeFillsAndCutsToThreeCharacters)
{
    // Short codes are filled with underscores on the left and long ones lose their tail, so "AB"
    // becomes "_AB" and "ABCD" becomes "ABC". An empty code is no error; it becomes three
    // underscores.
    const std::pair<const char*, const char*> pripady[] = {
        {"A", "__A"}, {"AB", "_AB"}, {"ABC", "ABC"}, {"ABCD", "ABC"}, {"", "___"},
    };
    for (const auto& [kod, ocekavany] : pripady) {
        // The code is changed in place and may grow, as "" does to three characters, so it needs a
        // writable buffer larger than its input.
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%s", kod);
        NormalizeJobCode(buffer);
        EXPECT_STREQ(ocekavany, buffer) << kod;
    }
}

TEST(JobCodes, DocumentFileNameJoinsJobProfessionAndDrawing)
{
    // The job part is normalized first, then the profession from the settings and the drawing
    // follow as they are: "ABCD", "Z" and "7" give "ABC" + "Z" + "7". The drawing number is not
    // padded.
    const struct {
        const char* job;
        const char* profese;
        const char* vykres;
        const char* jmeno;
    } pripady[] = {
        {"AB", "I", "01", "_ABI01"},
        {"RD1", "I", "TZ1", "RD1ITZ1"},
        {"ABCD", "Z", "7", "ABCZ7"},
    };
    for (const auto& p : pripady) {
        NastavHodnotu(Nastaveni.Profese, p.profese);
        EXPECT_STREQ(p.jmeno, MakeDocumentFileName(p.job, p.vykres)) << p.job << " " << p.vykres;
    }
    // The settings are shared by the tests of this program, so the profession goes back to "I".
    // The loop uses EXPECT, so this line is reached even after a mismatch.
    NastavHodnotu(Nastaveni.Profese, "I");
}

TEST(JobCodes, OnlyLettersDigitsUnderscoreAndDashNameAFolder)
{
    // One character outside the set refuses the whole code, and so does an empty code. A letter
    // with a diacritic counts as outside, as "č12" shows.
    const std::pair<const char*, bool> pripady[] = {
        {"..", false}, {"*", false}, {"a b", false}, {"ABC", true}, {"_A-", true},
        {"../", false}, {"a/b", false}, {"", false}, {"č12", false}, {"A?C", false},
    };
    for (const auto& [kod, bezpecny] : pripady)
        EXPECT_EQ(bezpecny, JeBezpecnyKod(kod)) << kod;
}

TEST(JobCodes, PathsBuiltFromValuesStayBelowTheirFolder)
{
    // Dot segments are resolved before comparing, so "/p/Working/../Project" counts as
    // "/p/Project". The folder itself is not below itself, a trailing slash on the folder changes
    // nothing, and a shared prefix must end at a separator, which "/p/Workingx" fails.
    const std::tuple<const char*, const char*, bool> pripady[] = {
        {"/p/Working/RD1", "/p/Working", true},
        {"/p/Working/../Project", "/p/Working", false},
        {"/p/Working", "/p/Working", false},
        {"/p/Working/./RD1/x.dwg", "/p/Working/", true},
        {"/p/Workingx/RD1", "/p/Working", false},
    };
    for (const auto& [cesta, zaklad, pod] : pripady)
        EXPECT_EQ(pod, JePodSlozkou(cesta, zaklad)) << cesta;
}

TEST(RecordText, EveryFieldIsLeftJustifiedToItsWidth)
{
    const std::string cesta = kelvo::testing::WorkDir() + "/t.dbf";
    NovaTabulka(cesta, {{"CISLO", 'N', 5}, {"NAZEV", 'C', 6}, {"KRATKE", 'C', 2}});
    UlozenyLayout l = LayoutTabulky(cesta);
    // Field names are matched without regard to case, here and in the lookup of "kratke" below.
    NastavPole(l, "cislo", "12");
    NastavPole(l, "NAZEV", "Dům");
    NastavPole(l, "KRATKE", "ABCD");
    // The flag character comes first, then each field padded on the right, the numeric one too.
    // Widths count characters: "Dům" gets three spaces to fill 6, and "ABCD" is cut to 2.
    EXPECT_EQ(" 12   Dům   AB", FormatRecord(l));
    // Splitting is the reverse step: it replaces the values set above and drops the padding.
    SplitRecord(l, " 7    Byt   XY");
    EXPECT_STREQ("7", l.d.value[1]);
    EXPECT_STREQ("Byt", l.d.value[2]);
    EXPECT_EQ(CString("XY"), Hodnota(l, "kratke"));
}

TEST(StoreTables, ATableTakesItsTemplatesFieldsWhenRewritten)
{
    const std::string dir = kelvo::testing::WorkDir();
    NovaTabulka(dir + "/sablona.dbf", {{"CISLO", 'N', 3}, {"NAZEV_1", 'C', 10}, {"POZNAMKA", 'C', 8}});
    // The old table differs from the template in field order, letter case and one width, has a
    // field the template lacks, and lacks POZNAMKA.
    NovaTabulka(dir + "/stara.dbf", {{"nazev_1", 'C', 12}, {"NAVIC", 'C', 4}, {"Cislo", 'N', 3}});
    UlozenyLayout stara = LayoutTabulky(dir + "/stara.dbf");
    NastavPole(stara, "NAZEV_1", "Vytápění");
    NastavPole(stara, "NAVIC", "pryc");
    NastavPole(stara, "CISLO", "2");
    ASSERT_EQ(1, ZapisTabulku((dir + "/stara.dbf").c_str(), stara, {FormatRecord(stara)}));

    UlozenyLayout sablona = LayoutTabulky(dir + "/sablona.dbf");
    std::vector<std::string> zaznamy;
    // Records are read from the old table but laid out by the template: values move by field name,
    // NAVIC is dropped and POZNAMKA stays blank.
    ASSERT_EQ(1, NactiZaznamyVLayoutu((dir + "/stara.dbf").c_str(), sablona, zaznamy));
    ASSERT_EQ(1u, zaznamy.size());
    // One flag character, "2" filled to 3, the name filled from 8 to 10 and 8 blanks make 22
    // characters.
    EXPECT_EQ(" 2  Vytápění          ", zaznamy[0]);
    ASSERT_EQ(1, ZapisTabulku((dir + "/stara.dbf").c_str(), sablona, zaznamy));

    const UlozenyLayout nova = LayoutTabulky(dir + "/stara.dbf");
    ASSERT_EQ(3, nova.d.field_count);
    EXPECT_STREQ("CISLO", nova.d.field_name[1]);
    EXPECT_STREQ("POZNAMKA", nova.d.field_name[3]);
    EXPECT_EQ(1, nova.d.record_count);
    // No end-of-file mark after the records.
    const std::string bajty = kelvo::testing::ReadFileBytes(dir + "/stara.dbf");
    // The last field, POZNAMKA, is blank, so the file must end in a space of its padding.
    EXPECT_EQ(' ', bajty.back());
}

TEST(StoreTables, ATableThatCannotBeWrittenStaysAsItWas)
{
    const std::string dir = kelvo::testing::WorkDir();
    NovaTabulka(dir + "/t.dbf", {{"KOD", 'C', 3}});
    UlozenyLayout l = LayoutTabulky(dir + "/t.dbf");
    const std::string pred = kelvo::testing::ReadFileBytes(dir + "/t.dbf");
    // The expected box is registered before the write, because the failure is reported while the
    // call runs.
    kelvo::testing::MessageBoxScript boxy;
    boxy.Expect({.textContains = "nelze otevřít", .caption = "ZIZ_IVOD chyba:"});
    // The table's folder does not exist, so the temporary file cannot be made, for root too.
    EXPECT_EQ(0, ZapisTabulku((dir + "/chybi/t.dbf").c_str(), l, {" ABC"}));
    EXPECT_EQ(pred, kelvo::testing::ReadFileBytes(dir + "/t.dbf"));
}

TEST(DrawingKinds, AKindTableWithoutExtMenuOrPrototypeGivesNoKinds)
{
    const std::string dir = kelvo::testing::WorkDir();
    NastavHodnotu(Nastaveni.SlozkaStruktur, dir.c_str());
    NovaTabulka(dir + "/_td_stru.Cz.dbf", {{"CISLO", 'N', 3}, {"NAZEV", 'C', 10}});
    kelvo::testing::MessageBoxScript boxy;
    boxy.Expect({.text = "Chybná struktura seznamu druhů výkresů !", .caption = "ZIZ_IVOD chyba:",
                 .flags = MB_OK | MB_ICONSTOP});
    EXPECT_EQ(0, LoadDrawingKinds());
    EXPECT_EQ(0, PocetDruhuVykresu());

    // The same file is replaced by a table that has EXT but no menu or prototype field; EXT alone
    // is enough for the load to succeed.
    NovaTabulka(dir + "/_td_stru.Cz.dbf", {{"CISLO", 'N', 3}, {"EXT", 'C', 5}});
    UlozenyLayout l = LayoutTabulky(dir + "/_td_stru.Cz.dbf");
    std::vector<std::string> druhy;
    // One layout serves both records; each pass sets both fields, so nothing carries over from the
    // record before.
    for (const auto& [cislo, ext] : {std::pair{"3", "Doc"}, std::pair{"12", "Dwg"}}) {
        NastavPole(l, "CISLO", cislo);
        NastavPole(l, "EXT", ext);
        druhy.push_back(FormatRecord(l));
    }
    ASSERT_EQ(1, ZapisTabulku((dir + "/_td_stru.Cz.dbf").c_str(), l, druhy));
    ASSERT_EQ(1, LoadDrawingKinds());
    // The search goes by the CISLO value, not by position: 12 is the second record, and its fields
    // are then in KindLayout. Number 1 finds nothing although the table has a first record.
    EXPECT_EQ(1, FindDrawingKind(12));
    EXPECT_EQ(CString("Dwg"), Hodnota(KindLayout, "EXT"));
    EXPECT_EQ(0, FindDrawingKind(1));
}

}  // namespace

namespace {

TEST(Settings, DefaultsLieBelowTheProgramFolderUntilTheRegistrySaysOtherwise)
{
    SetDefaultFolders("/opt/kelvo");
    const std::pair<const char*, const char*> vychozi[] = {
        {Nastaveni.PathMain, "/opt/kelvo"},          {Nastaveni.PathProject, "/opt/kelvo/Project"},
        {Nastaveni.PathTmp, "/opt/kelvo/Tmp"},       {Nastaveni.PathData, "/opt/kelvo/Data"},
        {Nastaveni.PathWorking, "/opt/kelvo/Working"}, {Nastaveni.SlozkaStruktur, "/opt/kelvo/Stru"},
        {Nastaveni.DataBaseEditor, "/opt/kelvo/All/Sorn.exe"}, {Nastaveni.PathCalc, "/opt/kelvo/Avo/Zavo.exe"},
        {Nastaveni.PathArchiv, "/opt/kelvo/Archiv"},  {Nastaveni.Profese, "I"},
        {Nastaveni.PathProjectf, "_project.dbf"},     {Nastaveni.PathAcad, "Acad.exe"},
    };
    for (const auto& [hodnota, ocekavana] : vychozi)
        EXPECT_STREQ(ocekavana, hodnota);
    EXPECT_TRUE(Nastaveni.VerzeCADu.IsEmpty());
    // The programs they name are the Windows suite's; here they start the suite's own and the desktop's.
    const CString zde = GetProgramFolder();
    // Folder and extension of the configured path are dropped, and the bare name is looked for
    // beside the running program.
    EXPECT_EQ(zde + "Sorn", SuiteProgramFor(Nastaveni.DataBaseEditor));
    EXPECT_EQ(zde + "Zavo", SuiteProgramFor(Nastaveni.PathCalc));
    EXPECT_EQ(DesktopProgram::kTextProcessor, DesktopProgramFor(Nastaveni.PathDocedit));
    EXPECT_EQ(DesktopProgram::kSpreadsheet, DesktopProgramFor(Nastaveni.Excel));

    // What the registry holds wins; the structure folder is not derived from it.
    HKEY klic = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, DOMITEK_KLIC_SADY, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                            KEY_ALL_ACCESS, nullptr, &klic, nullptr));
    // Longer than the setting can hold: the 400 characters come back cut to 259.
    const std::string dlouha(400, 'x');
    for (const auto& [nazev, hodnota] : {std::pair<const char*, std::string>{"PathMain", "/data/suite"},
                                         {"JazykovaVerze", "Cz"}, {"User", dlouha}})
        RegSetValueEx(klic, nazev, 0, REG_SZ, reinterpret_cast<const BYTE*>(hodnota.c_str()),
                      DWORD(hodnota.size() + 1));
    const DWORD ar = 1;
    RegSetValueEx(klic, "ArProfese", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&ar), sizeof ar);
    RegCloseKey(klic);
    // Only values present in the registry replace those in memory. PathMain moves to
    // "/data/suite", while the structure folder keeps the path set from "/opt/kelvo".
    NactiNastaveni();
    EXPECT_STREQ("/data/suite", Nastaveni.PathMain);
    EXPECT_STREQ("/opt/kelvo/Stru", Nastaveni.SlozkaStruktur);
    EXPECT_EQ(CString("Cz"), Nastaveni.JazykovaVerze);
    EXPECT_EQ(259u, std::strlen(Nastaveni.User));
    EXPECT_EQ(1, Nastaveni.ArProfese);

    // Written back and read again, every value stays.
    NastavHodnotu(Nastaveni.PathTmp, "/data/tmp");
    Nastaveni.VerzeCADu = "INTELLICAD";
    UlozNastaveni();
    // Overwrites the folders in memory, so "/data/tmp" can only come back from what was saved.
    SetDefaultFolders("/elsewhere");
    NactiNastaveni();
    EXPECT_STREQ("/data/tmp", Nastaveni.PathTmp);
    EXPECT_EQ(CString("INTELLICAD"), Nastaveni.VerzeCADu);
    EXPECT_EQ(1, Nastaveni.ArProfese);
}

}  // namespace

// Templates and text reports are scanned by one rule: a line is cut at every
// "%", a run of them is one cut, no piece is empty, the break stays last.
TEST(TemplatePieces, ALineIsCutAtEveryRunOfPercentSigns)
{
    struct Case {
        const char* radek;
        std::vector<std::string> kusy;
    } cases[] = {
        {"bez procent\n", {"bez procent\n"}},
        {"a%b%c\n", {"a", "b", "c\n"}},
        {"%&akce1%\n", {"&akce1", "\n"}},
        {"x%%%#main%%y\n", {"x", "#main", "y\n"}},
        {"%%\n", {"\n"}},
        {"%%%", {}},
        {"konec%", {"konec"}},
        {"%$tmp%/lisp/x.lsp", {"$tmp", "/lisp/x.lsp"}},
    };
    // Pieces do not tell whether a percent sign stood at either end: "konec%" gives the same
    // single piece as "konec" would, and a line of percent signs alone gives no pieces.
    for (const Case& c : cases)
        EXPECT_EQ(KusyMeziProcenty(c.radek), c.kusy) << c.radek;
}

TEST(TemplatePieces, LinesKeepTheirBreaksAndTheLastMayHaveNone)
{
    // A break belongs to the line it ends, "\r\n" as a whole, and an empty line is kept as its
    // break alone.
    EXPECT_EQ(RadkyTextu("a\nbb\r\n\nc"), (std::vector<std::string>{"a\n", "bb\r\n", "\n", "c"}));
    // Line length has no small fixed limit, and the closing break does not start another, empty
    // line.
    EXPECT_EQ(RadkyTextu(std::string(5000, 'x') + "\n"), (std::vector<std::string>{std::string(5000, 'x') + "\n"}));
    EXPECT_TRUE(RadkyTextu("").empty());
}
