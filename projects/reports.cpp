/*
 * Fills new documents from the values held in the shared job, project and document layouts, so the
 * caller must split the right records into them first. WriteTextReport builds the whole RTF text
 * in memory and opens the output last, so a failed read leaves an existing document untouched.
 * WriteBudgetHeader writes lines at fixed positions and reports a failure only by a box.
 */
#include "projects/reports.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dbf/dbf.h"
#include "platform/base/atomicfile.h"
#include "platform/base/msgbox.h"
#include "platform/base/winfile.h"
#include "projects/keywords.h"
#include "projects/store.h"

namespace {

// A value as RTF text: '\', '{' and '}' escaped, bytes above 127 as \'hh
// (code page 1250, as the prototype declares).
std::string RtfText(const CString& hodnota)
{
    // CR and LF are dropped, so a value cannot break its line; a{b becomes a\{b.
    std::string t;
    for (const char* z = hodnota; *z; ++z) {
        // Plain char may be signed: without the cast byte 0xE1 would be negative and miss the test
        // for 0x80, instead of coming out as \'e1.
        const unsigned char c = (unsigned char)*z;
        if (c == '\\' || c == '{' || c == '}') {
            t += '\\';
            t += char(c);
        } else if (c >= 0x80) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", c);
            t += hex;
        } else if (c != '\r' && c != '\n') {
            t += char(c);
        }
    }
    return t;
}

void NelzeOtevrit(const char* cesta, const char* rezim)
{
    CString text;
    text.Format("\nSoubor %s nelze otevřít v režimu %s !", cesta, rezim);
    MessageBox(NULL, text, DBF_ERROR_CAPTION, MB_OK | MB_ICONSTOP);
}

// The project's documents as RTF paragraphs; false when the table cannot be read.
bool SeznamDokumentu(const char* seznam, std::string& ven)
{
    std::vector<std::string> zaznamy;
    // A private copy of the layout: splitting every row into DocumentLayout itself would overwrite
    // the current document's values, which placeholders after the list still need.
    UlozenyLayout cteni = DocumentLayout;
    if (!NactiZaznamyVLayoutu(seznam, cteni, zaznamy))
        return false;
    const int projekt = std::atoi(Hodnota(ProjectLayout, "CISLO"));
    ven += "\\windows\n";
    int poradi = 0;
    for (const std::string& z : zaznamy) {
        SplitRecord(cteni, z.c_str());
        // Rows of other projects and rows whose kind is 0 or not a number are skipped before
        // poradi rises, so the printed numbering has no gaps.
        if (std::atoi(Hodnota(cteni, "PROJEKT")) != projekt || std::atoi(Hodnota(cteni, "DRUH_VYKR")) == 0)
            continue;
        char radek[64];
        std::snprintf(radek, sizeof radek, "\\par %d.\\tab ", ++poradi);
        ven += radek;
        ven += RtfText(Hodnota(cteni, "NAZEV"));
        ven += " \\tab ";
        ven += RtfText(Hodnota(cteni, "VYKRES_C").Left(4));
        ven += "\n";
    }
    return true;
}

}  // namespace

int WriteTextReport(const char* prototyp, const char* dokument, const char* seznamDokumentu)
{
    FILE* vstup = dbf_open(prototyp, "r");
    if (!vstup)
        return 0;
    std::string obsah;
    char blok[4096];
    size_t n;
    while ((n = std::fread(blok, 1, sizeof blok, vstup)) > 0)
        obsah.append(blok, n);
    std::fclose(vstup);

    struct Misto {
        const char* nazev;
        const UlozenyLayout& layout;
        const char* pole;
    };
    // The table refers to the layouts and holds no values; a value is read when its placeholder is
    // met.
    const Misto mista[] = {
        {"akce1", JobLayout, "NAZEV_1"},         {"akce2", JobLayout, "NAZEV_2"},
        {"projekt1", ProjectLayout, "NAZEV_1"},  {"projekt2", ProjectLayout, "NAZEV_2"},
        {"a_c", JobLayout, "ARCH_CISLO"},        {"z_c", JobLayout, "ZAK_CISLO"},
        {"investor", JobLayout, "INVESTOR"},     {"v_c", DocumentLayout, "VYKRES_C"},
        {"nazev", DocumentLayout, "NAZEV"},      {"vyprac", ProjectLayout, "PROJEKTANT"},
        {"kontrol", ProjectLayout, "KONTROLA"},
    };

    std::string ven;
    for (const std::string& radek : RadkyTextu(obsah)) {
        if (radek.find('%') == std::string::npos) {
            ven += radek;
            continue;
        }
        for (const std::string& kus : KusyMeziProcenty(radek)) {
            if (kus[0] != '&') {
                ven += kus;
                continue;
            }
            const CString nazev(std::string_view(kus).substr(1));
            if (nazev.CompareNoCase("seznam_dok") == 0) {
                if (!SeznamDokumentu(seznamDokumentu, ven))
                    return 0;
                // The list ends its line: pieces that follow seznam_dok on the same line are not
                // output.
                break;
            }
            // A name found nowhere in the table adds nothing, so an unknown placeholder disappears
            // from the document.
            for (const Misto& m : mista) {
                if (nazev.CompareNoCase(m.nazev) == 0)
                    ven += RtfText(Hodnota(m.layout, m.pole));
            }
        }
    }

    CAtomicFile cil;
    FILE* f = cil.Open(dokument, "w");
    if (!f) {
        NelzeOtevrit(dokument, "w");
        return 0;
    }
    std::fputs(ven.c_str(), f);
    if (!cil.Commit()) {
        NelzeOtevrit(dokument, "w");
        return 0;
    }
    return 1;
}

void WriteBudgetHeader(const char* cesta)
{
    CAtomicFile soubor;
    FILE* f = soubor.Open(cesta, "w");
    const CString radky[22] = {
        Hodnota(JobLayout, "NAZEV_1"),        Hodnota(JobLayout, "NAZEV_2"),    Hodnota(ProjectLayout, "NAZEV_1"),
        Hodnota(ProjectLayout, "NAZEV_2"),    Hodnota(JobLayout, "INVESTOR"),   Hodnota(JobLayout, "ZAK_CISLO"),
        Hodnota(JobLayout, "ARCH_CISLO"),     "", "", "", "", "", "", "", "", "", "", "", "",
        Hodnota(ProjectLayout, "PROJEKTANT"), Hodnota(ProjectLayout, "KONTROLA"), "",
    };
    if (f) {
        for (const CString& r : radky) {
            // A line break left inside a value would push the lines after it out of their
            // positions.
            CString hodnota = r;
            hodnota.Remove('\r');
            hodnota.Remove('\n');
            std::fprintf(f, "%s\n", (LPCTSTR)hodnota);
        }
    }
    // After a failed Open the commit is not tried; a failed commit ends in the same box.
    if (!f || !soubor.Commit()) {
        CString text;
        text.Format("\nSoubor %s nelze otevřít !", cesta);
        ShowError(text, MB_ICONSTOP);
    }
}
