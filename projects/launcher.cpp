/*
 * Prepares what the CAD programs read and starts programs named in the settings. The selected job,
 * project and document records are split into shared layouts and written as context files,
 * templates are expanded line by line with keyword values from the settings and the caller, and
 * the CAD start-up options go into an ini file. Parameter text is split into words, and a program
 * that can't be started is reported with its full command line. The int functions return 1 for
 * success and 0 for failure.
 */
#include "projects/launcher.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "dbf/dbf.h"
#include "platform/base/atomicfile.h"
#include "platform/base/inifile.h"
#include "platform/base/launch.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/registry.h"
#include "platform/base/winfile.h"
#include "projects/keywords.h"
#include "projects/settings.h"
#include "projects/store.h"

// The module whose CAD profile the keyword ExistenceProfiluIntelliCADu asks about. Both keyword
// resolvers read it, so it has to be set before a template with that keyword is expanded.
CString ModulProExpanzi;

namespace {

// Drops every CR and LF, also those inside the value, and then the spaces at the end, so that one
// value fills exactly one line of a context file. The argument must not be null, since the loop
// reads it straight away.
CString BezKonceRadku(const char* hodnota)
{
    CString t;
    for (const char* z = hodnota; *z; ++z) {
        if (*z != '\r' && *z != '\n')
            t += *z;
    }
    t.TrimRight(' ');
    return t;
}

void NelzeZapsat(const CString& cesta, const char* rezim)
{
    CString text;
    text.Format("\nSoubor %s nelze otevřít v režimu %s !", (LPCTSTR)cesta, rezim);
    MessageBox(NULL, text, DBF_ERROR_CAPTION, MB_OK | MB_ICONSTOP);
}

// One context file: an empty line, then the layout's values at the given
// template positions (a position beyond its fields gives an empty line).
int ZapisKontext(const char* nazev, const UlozenyLayout& layout, std::initializer_list<int> pozice)
{
    const CString cesta = PathJoin(Nastaveni.PathTmp, nazev);
    CAtomicFile soubor;
    FILE* f = soubor.Open(cesta, "w");
    if (!f) {
        NelzeZapsat(cesta, "w");
        return 0;
    }
    std::fprintf(f, "%s\n", "");
    for (int p : pozice) {
        // Positions index value directly and field_count itself is still a valid one: with 3
        // fields, position 3 is read and position 4 gives an empty line. The number of lines
        // therefore depends only on the list, not on the layout.
        const char* hodnota = p <= layout.d.field_count ? layout.d.value[p] : "";
        std::fprintf(f, "%s\n", (LPCTSTR)BezKonceRadku(hodnota));
    }
    // Success is returned only after Commit; a failure here gets the same message as a failed
    // open.
    if (!soubor.Commit()) {
        NelzeZapsat(cesta, "w");
        return 0;
    }
    return 1;
}

void ChybaSablony(const char* text)
{
    MessageBox(NULL, text, "ZIZ_IVOD chyba:", MB_OK | MB_ICONWARNING);
}

// A value that goes into a CAD menu or a LISP script: a '"', a line break or
// a closing '\' would end a string or a command early and let the rest run,
// and in a menu macro ';' is Enter, '^' a control key, '[' and ']' bound the
// label and a closing '+' joins the next line. The first such character, or
// 0 when there is none. (A '\' inside a value is a folder of the Windows
// suite, which the "#" keywords write as they stand.)
char NebezpecnyZnak(const CString& hodnota)
{
    const int i = hodnota.FindOneOf("\"\r\n;^[]");
    if (i >= 0)
        return hodnota[i];
    // Without this test the index below would be -1 for an empty value.
    if (hodnota.IsEmpty())
        return 0;
    // A backslash counts only at the very end: "C:\Data" passes, "C:\Data\" is refused.
    const char posledni = hodnota[hodnota.GetLength() - 1];
    return posledni == '\\' || posledni == '+' ? posledni : 0;
}

// The setting a folder keyword's value comes from, for the message that refuses it.
const char* NastaveniSlova(const CString& klic)
{
    const std::pair<const char*, const char*> slova[] = {
        {"drawings", "PathWorking"}, {"project", "PathProject"}, {"data", "PathData"},
        {"tmp", "PathTmp"},          {"verzegrafiky", "VerzeCADu"}, {"jazykovaverze", "JazykovaVerze"},
        {"jazykovaverzedetailne", "JazykovaVerzeDetailne"},
    };
    for (const auto& [slovo, nastaveni] : slova)
        if (klic.CompareNoCase(slovo) == 0)
            return nastaveni;
    return "PathMain";  // every other folder lies in the main folder
}

}  // namespace

// The split has to come first, because ZapisKontext reads the values from the JobLayout that it
// fills.
int WriteJobContext(const char* zaznamAkce)
{
    SplitJobRecord(zaznamAkce);
    return ZapisKontext("eqd_pr1.ini", JobLayout, {1, 2, 5, 3, 4, 6, 7, 8, 9, 10, 11, 12});
}

int WriteProjectContext(const CString&, const char* zaznamProjektu)
{
    SplitProjectRecord(zaznamProjektu);
    return ZapisKontext("eqd_pr2.ini", ProjectLayout, {1, 4, 2, 3, 5, 6, 7, 8, 9});
}

int WriteDocumentContext(const CString&, const char* zaznamDokumentu)
{
    SplitDocumentRecord(zaznamDokumentu);
    return ZapisKontext("eqd_pr3.ini", DocumentLayout, {2, 3, 4, 5});
}

// Writes in the order job, project, document and stops at the first failure. The files after the
// failed one are then not written, while those before it have already been.
int WriteContextFiles(const char* zaznamAkce, const char* zaznamProjektu, const char* zaznamDokumentu,
                      const CString& kodAkce)
{
    return WriteJobContext(zaznamAkce) && WriteProjectContext(kodAkce, zaznamProjektu) &&
           WriteDocumentContext(kodAkce, zaznamDokumentu);
}

// Looks for the module's key under the current user; for module "X1" its name ends in "_X1". A key
// that can't be opened for reading, for whatever reason, counts as no profile. The handle is
// closed only on success, as a failed open gives none.
bool ExistujeProfilCadu(const CString& modul)
{
    CString klic;
    klic.Format("Software\\BricsCad\\BricsCad\\Profiles\\DomitekMirto_%s", (LPCTSTR)modul);
    HKEY h = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, klic, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return false;
    RegCloseKey(h);
    return true;
}

// Fills the sections RunIcad and RunAcad of the ini file at cesta. Each key is set on its own, so
// other keys already in those sections stay as they are.
void WriteCadLauncherIni(const CString& cesta, const CString& modul)
{
    const CString hlavni = Nastaveni.PathMain, tmp = Nastaveni.PathTmp;
    CString profil, menu;
    // This must match the last part of the key in ExistujeProfilCadu, or ProfileExists would speak
    // of a different profile than Profile names.
    profil.Format("DomitekMirto_%s", (LPCTSTR)modul);
    // With main folder "/s" and module "X1" this gives "/s/X1/Icad/X1In.icm".
    menu.Format("%s/%s/Icad/%sIn.icm", (LPCTSTR)hlavni, (LPCTSTR)modul, (LPCTSTR)modul);
    const std::pair<const char*, CString> icad[] = {
        {"ICAD", ""},
        {"ICADUsed", ""},
        {"Retry", "1"},
        {"OLEDialogs", "1"},
        {"TimeOut", "10000"},
        {"MDI", "1"},
        {"Profile", profil},
        {"ProfileExists", ExistujeProfilCadu(modul) ? "1" : "0"},
        {"ProfileRegistryKey", "Software\\BricsCad\\BricsCad\\Profiles"},
        {"ProfileRegistryValueName", ""},
        {"Security", "3"},
        {"SecurityRegistryValueName", "Security;Zabezpečení"},
        {"SupportPath", hlavni + "/Bmp/"},
        {"SupportPathRegistrySubKey", "Config"},
        {"SupportPathRegistryValueName", "Menu"},
        {"MenuFrom", menu},
        {"MenuTo", tmp + "/Icad.icm"},
        {"StartupLispScriptFrom", tmp + "/IcadIcad.lsp"},
        {"StartupLispScriptTo", tmp + "/Icad.lsp"},
        {"StartupLispScriptCommand", ""},
    };
    for (const auto& [klic, hodnota] : icad)
        WritePrivateProfileString("RunIcad", klic, hodnota, cesta);
    // Unlike the section above, the profile name here is the same for every module, and no
    // registry check is made for it.
    const std::pair<const char*, CString> acad[] = {
        {"ACAD", ""},
        {"ACADUsed", ""},
        {"Retry", "1"},
        {"OLEDialogs", "1"},
        {"TimeOut", "10000"},
        {"MDI", "1"},
        {"Profile", "DomitekMirto"},
        {"SupportPath", hlavni + "/Bmp"},
        {"StartupLispScriptFrom", tmp + "/AcadAcad.lsp"},
        {"StartupLispScriptTo", tmp + "/Acad.lsp"},
        {"StartupLispScriptCommand", ""},
    };
    for (const auto& [klic, hodnota] : acad)
        WritePrivateProfileString("RunAcad", klic, hodnota, cesta);
}

// Finds the value of a "#" or "$" keyword, ignoring case. The table is built anew on each call, so
// a changed setting takes effect at once. An unknown keyword returns 0 and leaves hodnota
// untouched.
int ResolveFolderKeyword(const CString& klic, CString& hodnota, const CString& kodAkce)
{
    const CString hlavni = Nastaveni.PathMain;
    const std::pair<const char*, CString> slova[] = {
        {"main", hlavni},
        {"eqd", hlavni},
        {"vqd", hlavni},
        {"drawings", PathJoin(Nastaveni.PathWorking, kodAkce)},
        {"project", Nastaveni.PathProject},
        {"stru", Nastaveni.SlozkaStruktur},
        {"data", Nastaveni.PathData},
        {"tmp", Nastaveni.PathTmp},
        {"all", hlavni + "/all"},
        {"vprog", hlavni + "/vprog"},
        {"vzna", hlavni + "/vzna"},
        {"vele", hlavni + "/vele"},
        {"vro", hlavni + "/vro"},
        {"verzegrafiky", Nastaveni.VerzeCADu},
        {"jazykovaverze", Nastaveni.JazykovaVerze},
        {"jazykovaverzedetailne", Nastaveni.JazykovaVerzeDetailne},
    };
    for (const auto& [slovo, h] : slova) {
        if (klic.CompareNoCase(slovo) == 0) {
            hodnota = h;
            return 1;
        }
    }
    // Kept out of the table so that the registry is read only when this keyword is asked for.
    if (klic.CompareNoCase("ExistenceProfiluIntelliCADu") == 0) {
        hodnota = ExistujeProfilCadu(ModulProExpanzi) ? "1" : "0";
        return 1;
    }
    return 0;
}

// Finds the value of a "&" keyword: jmeno gets the bare name and cesta the same name with the
// job's folder in front. Keywords that don't stand for a table give the same text in both. An
// unknown keyword returns 0 and changes neither.
int ResolveFileKeyword(const CString& klic, CString& cesta, CString& jmeno, const CString& kodAkce, int projekt,
                       const CString& vykres, const CString& zaloha)
{
    const CString slozka = PathJoin(Nastaveni.PathProject, kodAkce);
    const std::pair<const char*, const char*> tabulky[] = {
        {"filepos", "%s_i%03d.dbf"}, {"filedev", "%s_a%03d.dbf"},  {"filepot", "%s_p%03d.dbf"},
        {"filemist", "%s_m%03d.dbf"}, {"filetel", "%s_t%03d.dbf"}, {"filenapoj", "%s_n%03d.dbf"},
    };
    for (const auto& [slovo, format] : tabulky) {
        if (klic.CompareNoCase(slovo) == 0) {
            // Job "A12" and project 7 give "A12_i007.dbf" for filepos. Numbers under 100 are
            // padded to three digits; longer ones are not cut.
            jmeno.Format(format, (LPCTSTR)kodAkce, projekt);
            cesta = PathJoin(slozka, jmeno);
            return 1;
        }
    }
    if (klic.CompareNoCase("kodakce") == 0) {
        cesta = jmeno = kodAkce;
    } else if (klic.CompareNoCase("fileproj") == 0) {
        jmeno = kodAkce + "_proj.dbf";
        cesta = PathJoin(slozka, jmeno);
    } else if (klic.CompareNoCase("cisloproj") == 0) {
        jmeno.Format("%d", projekt);
        cesta = jmeno;
    } else if (klic.CompareNoCase("filedraw") == 0) {
        // Job code, profession and drawing are joined without a separator, folder or extension;
        // the template has to supply whatever else it needs around them.
        cesta = jmeno = kodAkce + Nastaveni.Profese + vykres;
    } else if (klic.CompareNoCase("filebak") == 0) {
        cesta = jmeno = kodAkce + Nastaveni.Profese + "_" + zaloha;
    } else if (klic.CompareNoCase("verzegrafiky") == 0) {
        cesta = jmeno = Nastaveni.VerzeCADu;
    } else if (klic.CompareNoCase("jazykovaverze") == 0) {
        cesta = jmeno = Nastaveni.JazykovaVerze;
    } else if (klic.CompareNoCase("ExistenceProfiluIntelliCADu") == 0) {
        cesta = jmeno = ExistujeProfilCadu(ModulProExpanzi) ? "1" : "0";
    } else {
        return 0;
    }
    return 1;
}

// Copies the template to the output with its keywords replaced. With PathTmp "C:\T", the line "cd
// %$tmp%/x" is cut into "cd ", "$tmp" and "/x" and written as "cd C:/T/x". An unknown keyword or a
// refused value ends the work with a message and before Commit, so a partly expanded text is never
// committed.
int ExpandTemplate(const char* sablona, const char* vystup, const CString& kodAkce, int projekt,
                   const CString& vykres, const CString& zaloha)
{
    FILE* vstup = dbf_open(sablona, "r");
    if (!vstup)
        return 0;
    CAtomicFile cil;
    FILE* ven = cil.Open(vystup, "w");
    if (!ven) {
        std::fclose(vstup);
        NelzeZapsat(vystup, "w");
        return 0;
    }
    // The whole template is read before it is cut, so neither a line nor a keyword can be split at
    // the edge of a block.
    std::string obsah;
    char blok[4096];
    size_t n;
    while ((n = std::fread(blok, 1, sizeof blok, vstup)) > 0)
        obsah.append(blok, n);
    std::fclose(vstup);

    for (const std::string& radek : RadkyTextu(obsah)) {
        // Lines starting with '@' or ';' are left out of the output. Reading the first character
        // is valid because RadkyTextu gives no empty lines; a blank one still has its line break.
        if (radek[0] == '@' || radek[0] == ';')
            continue;
        // Such a line is copied unchanged, so a '#', '$' or '&' in it is plain text.
        if (radek.find('%') == std::string::npos) {
            std::fputs(radek.c_str(), ven);
            continue;
        }
        for (const std::string& text : KusyMeziProcenty(radek)) {
            const CString kus{std::string_view(text)};
            const char znak = kus[0];
            // The first character alone decides, so literal text straight after a percent sign
            // must not begin with one of these three. A percent sign itself can't be written to
            // the output.
            if (znak != '#' && znak != '$' && znak != '&') {
                std::fputs(kus, ven);
                continue;
            }
            // A keyword needs its closing percent sign before the line break; otherwise the break
            // becomes part of the keyword and the lookup fails.
            const CString klic = kus.Mid(1);
            CString hodnota, cesta;
            // For '&' the bare name lands in hodnota and is what gets written; the path in cesta
            // is not used here.
            const int ok = znak == '&' ? ResolveFileKeyword(klic, cesta, hodnota, kodAkce, projekt, vykres, zaloha)
                                       : ResolveFolderKeyword(klic, hodnota, kodAkce);
            if (!ok) {
                CString text;
                text.Format("Klíčové slovo %s v souboru %s nedefinováno !", (LPCTSTR)klic, sablona);
                ChybaSablony(text);
                return 0;
            }
            // This has to precede the check below: with '$' a value ending in '\' now ends in '/'
            // and passes, while the same value under '#' is refused.
            if (znak == '$')
                hodnota.Replace('\\', '/');
            if (const char zakazany = NebezpecnyZnak(hodnota)) {
                // A line break is described in words, since printing the character itself would
                // break up the message.
                CString popis, text;
                if (zakazany == '\r' || zakazany == '\n')
                    popis = "konec řádku";
                else
                    popis.Format("znak '%c'", zakazany);
                CString puvod;
                if (znak == '&')
                    puvod.Format("údaj akce nebo výkresu");
                else
                    puvod.Format("nastavení %s", NastaveniSlova(klic));
                text.Format("Hodnotu klíčového slova %s (%s) nelze vložit do souboru %s:\n"
                            "obsahuje %s, který má v nabídce CAD nebo ve skriptu zvláštní význam.\n"
                            "Opravte %s.",
                            (LPCTSTR)klic, (LPCTSTR)hodnota, sablona, (LPCTSTR)popis, (LPCTSTR)puvod);
                ChybaSablony(text);
                return 0;
            }
            std::fputs(hodnota, ven);
        }
    }
    if (!cil.Commit()) {
        NelzeZapsat(vystup, "w");
        return 0;
    }
    return 1;
}

// Both sources are read completely before anything is written, so the target may be one of them.
// The bytes are joined as they are: if the first file has no line break at its end, the second
// continues on the same line.
int ConcatFiles(const char* prvni, const char* druhy, const char* cil)
{
    std::string bajty;
    for (const char* zdroj : {prvni, druhy}) {
        FILE* f = fopen(zdroj, "rb");
        if (!f)
            return 0;
        char blok[4096];
        size_t n;
        while ((n = std::fread(blok, 1, sizeof blok, f)) > 0)
            bajty.append(blok, n);
        // fread returns 0 at the end of the file and on an error alike, so the error flag has to
        // be read before the file is closed.
        const bool chyba = std::ferror(f) != 0;
        std::fclose(f);
        if (chyba)
            return 0;
    }
    return WriteFileAtomically(cil, bajty.data(), bajty.size()) ? 1 : 0;
}

// Splits text into words by the quoting rules of a POSIX shell, without expanding variables.
// Quoted and plain parts that touch form one word: a"b c"d gives "ab cd". An unclosed quote
// returns false, and slova then holds only the words finished before it.
bool RozdelSlovaParametru(const CString& text, std::vector<CString>& slova)
{
    slova.clear();
    const std::string s((LPCTSTR)text);
    std::string slovo;
    // Tells an empty quoted word from no word at all: a '' b gives three words, the middle one
    // empty.
    bool maSlovo = false;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (maSlovo)
                slova.emplace_back(std::string_view(slovo));
            slovo.clear();
            maSlovo = false;
            ++i;
        } else if (c == '\\') {
            // Outside quotes a backslash is dropped and the next character kept, so C:\Dir becomes
            // "C:Dir" and such a path needs quotes. A backslash before a line break vanishes
            // together with it, and one at the very end is dropped.
            if (i + 1 < s.size() && s[i + 1] != '\n') {
                slovo += s[i + 1];
                maSlovo = true;
            }
            i += 2;
        } else if (c == '\'') {
            // Between apostrophes nothing is an escape, so the next apostrophe closes the part.
            const size_t konec = s.find('\'', i + 1);
            if (konec == std::string::npos)
                return false;
            slovo.append(s, i + 1, konec - i - 1);
            maSlovo = true;
            i = konec + 1;
        } else if (c == '"') {
            ++i;
            maSlovo = true;
            for (;;) {
                if (i >= s.size())
                    return false;
                if (s[i] == '"') {
                    ++i;
                    break;
                }
                // Inside double quotes a backslash escapes only these characters; before others it
                // stays, so "C:\Dir" keeps its backslash.
                if (s[i] == '\\' && i + 1 < s.size() && std::strchr("\\\"$`\n", s[i + 1])) {
                    if (s[i + 1] != '\n')
                        slovo += s[i + 1];
                    i += 2;
                    continue;
                }
                slovo += s[i++];
            }
        } else {
            slovo += c;
            maSlovo = true;
            ++i;
        }
    }
    if (maSlovo)
        slova.emplace_back(std::string_view(slovo));
    return true;
}

// Joins the arguments into one line by the Windows quoting rules. Each is put in quotes, so one
// that is empty or contains spaces remains a single argument.
CString SlozPrikazovyRadek(const std::vector<CString>& argumenty)
{
    std::string radek;
    for (size_t a = 0; a < argumenty.size(); ++a) {
        const std::string arg((LPCTSTR)argumenty[a]);
        if (a > 0)
            radek += ' ';
        radek += '"';
        if (a == 0) {
            // The program's name is taken up to the closing quote, without escapes.
            radek += arg;
            radek += '"';
            continue;
        }
        // Backslashes are held back until the next character is known, because only a run before a
        // quotation mark has to be doubled.
        size_t lomitka = 0;
        for (char c : arg) {
            if (c == '\\') {
                ++lomitka;
                continue;
            }
            if (c == '"') {
                // The doubled run stands for the backslashes themselves and the extra one escapes
                // the quotation mark: one backslash before it becomes three.
                radek.append(2 * lomitka + 1, '\\');
            } else {
                radek.append(lomitka, '\\');
            }
            lomitka = 0;
            radek += c;
        }
        radek.append(2 * lomitka, '\\');
        radek += '"';
    }
    return CString(std::string_view(radek));
}

// Starts the program in the first argument and returns true only if the start succeeded. Otherwise
// one message gives the reason, the setting's name and the command line, and the result is false.
bool SpustProgramNastaveni(const char* nastaveni, const std::vector<CString>& argumenty)
{
    const CString program = argumenty.empty() ? CString() : argumenty[0];
    CString duvod;
    if (program.IsEmpty()) {
        duvod.Format("Nastavení \"%s\" neuvádí žádný program.", nastaveni);
    } else if (IsWindowsDrivePath(program) && SuiteProgramFor(program).IsEmpty() &&
               DesktopProgramFor(program) == DesktopProgram::kNone) {
        duvod.Format("Nastavení \"%s\" uvádí program %s na disku Windows, který v tomto systému není.\n"
                     "Zadejte program tohoto systému v Nástroje - Nastavení systému.",
                     nastaveni, (LPCTSTR)program);
    } else {
        // Long enough to see a program that cannot even open its window end.
        const StartResult r = StartProgram(argumenty, 500);
        // Messages name the program the start actually tried, or the one from the setting when
        // none was reported.
        const CString kdo = r.program.IsEmpty() ? program : r.program;
        switch (r.failure) {
        case StartFailure::kNone:
            return true;
        case StartFailure::kMissing:
            duvod.Format("Program %s (nastavení \"%s\") neexistuje.", (LPCTSTR)kdo, nastaveni);
            break;
        case StartFailure::kFolderMissing:
            duvod.Format("Složka programu %s (nastavení \"%s\") neexistuje.", (LPCTSTR)kdo, nastaveni);
            break;
        case StartFailure::kNotExecutable:
            duvod.Format("Soubor %s (nastavení \"%s\") není spustitelný program.", (LPCTSTR)kdo, nastaveni);
            break;
        case StartFailure::kEndedAtOnce:
            duvod.Format("Program %s (nastavení \"%s\") skončil hned po spuštění (návratový kód %d).", (LPCTSTR)kdo,
                         nastaveni, r.exitCode);
            break;
        case StartFailure::kNoDesktopProgram:
            duvod.Format("Pro %s (nastavení \"%s\") zde není program pracovní plochy (xdg-open ani LibreOffice).",
                         (LPCTSTR)program, nastaveni);
            break;
        case StartFailure::kNoResources:
            duvod.Format("Program %s (nastavení \"%s\") nelze spustit: systému chybí prostředky.", (LPCTSTR)kdo,
                         nastaveni);
            break;
        }
    }
    // Reached only with duvod filled in, as the one successful case has already returned.
    ShowError(duvod + "\n\n" + SlozPrikazovyRadek(argumenty), MB_ICONSTOP);
    return false;
}
