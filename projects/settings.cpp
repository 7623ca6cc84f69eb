/*
 * Fills the global set Nastaveni in layers and writes it back to the registry. SetDefaultFolders
 * has to come first: NactiNastaveni passes the value already in memory to its reads as the
 * fallback, so an absent value leaves the default standing, whereas defaults set after a load
 * would overwrite what was read. UlozNastaveni then stores the current state under the same key.
 * The functions work on Nastaveni directly, without a lock.
 */
#include "projects/settings.h"

#include <cstdio>
#include <cstring>

#include "platform/base/registry.h"

NastaveniSady Nastaveni;

// The array reference keeps the size in the type, so sizeof cil is 260 and a bare pointer does not
// compile. A null value is stored as an empty string. The source must not lie inside cil, because
// snprintf on overlapping buffers is undefined.
void NastavHodnotu(char (&cil)[DOMITEK_DELKA_HODNOTY], const char* hodnota)
{
    std::snprintf(cil, sizeof cil, "%s", hodnota ? hodnota : "");
}

void SetDefaultFolders(const char* programFolder)
{
    NastaveniSady& n = Nastaveni;
    NastavHodnotu(n.PathAcad, "Acad.exe");
    NastavHodnotu(n.AcadCfg, "");
    NastavHodnotu(n.PathIcad, "RunIcad.exe");
    NastavHodnotu(n.IcadCfg, "");
    n.VerzeCADu.Empty();
    n.JazykovaVerze.Empty();
    n.JazykovaVerzeDetailne.Empty();
    NastavHodnotu(n.PathDocedit, "Winword.exe");
    NastavHodnotu(n.User, "Mirto, s.r.o. - Lipová 12, 100 00 Město I");
    NastavHodnotu(n.Profese, "I");
    NastavHodnotu(n.Excel, "Excel.exe");
    NastavHodnotu(n.PathProjectf, "_project.dbf");
    NastavHodnotu(n.CurrProd, "");
    n.ArProfese = 0;

    char cesta[1024];
    // For the folder "/opt/dm" this gives "/opt/dm/All/Sorn.exe". The work buffer is longer than a
    // setting, so the final cut to 259 characters falls to NastavHodnotu.
    std::snprintf(cesta, sizeof cesta, "%s/%s/Sorn.exe", programFolder, "All");
    NastavHodnotu(n.DataBaseEditor, cesta);
    NastavHodnotu(n.PathMain, programFolder);
    // The archive too lies in the suite's folder: the Windows suite's "c:\Archiv" names no folder here.
    const std::pair<char (*)[DOMITEK_DELKA_HODNOTY], const char*> slozky[] = {
        {&n.PathProject, "Project"}, {&n.PathTmp, "Tmp"},         {&n.PathData, "Data"},
        {&n.PathWorking, "Working"}, {&n.SlozkaStruktur, "Stru"}, {&n.PathArchiv, "Archiv"},
    };
    // The pairs hold pointers to whole arrays, so *cil still has the size that NastavHodnotu
    // demands. SlozkaStruktur is filled here but is not among the values NactiNastaveni reads, so
    // loading another PathMain does not move it.
    for (const auto& [cil, nazev] : slozky) {
        std::snprintf(cesta, sizeof cesta, "%s/%s", programFolder, nazev);
        NastavHodnotu(*cil, cesta);
    }
    std::snprintf(cesta, sizeof cesta, "%s/%s/Zavo.exe", programFolder, "Avo");
    NastavHodnotu(n.PathCalc, cesta);
}

namespace {

// Returns the fallback when the key is null, the value is absent, its type is not REG_SZ, or it is
// longer than the buffer, in which case the query fails.
CString PrectiText(HKEY klic, const char* nazev, const char* vychozi)
{
    char buffer[4096];
    DWORD typ = 0, velikost = sizeof buffer;
    if (klic && RegQueryValueEx(klic, nazev, nullptr, &typ, reinterpret_cast<BYTE*>(buffer), &velikost) ==
                    ERROR_SUCCESS &&
        typ == REG_SZ) {
        // The registry may hold a string without its terminator. A stored "abc" of 3 bytes gets
        // its zero at index 3; a value that fills all 4096 bytes loses its last one to the zero.
        buffer[sizeof buffer - 1] = '\0';
        if (velikost < sizeof buffer)
            buffer[velikost] = '\0';
        return CString(buffer);
    }
    return CString(vychozi);
}

// PrectiText returns a separate CString, so cil can serve as its own fallback without being copied
// onto itself.
void Precti(HKEY klic, const char* nazev, char (&cil)[DOMITEK_DELKA_HODNOTY])
{
    NastavHodnotu(cil, PrectiText(klic, nazev, cil));
}

// Unlike the buffer overload, this one does not cut the text to 259 characters.
void Precti(HKEY klic, const char* nazev, CString& cil)
{
    cil = PrectiText(klic, nazev, cil);
}

// The length includes the terminating zero, as REG_SZ expects: "I" is written as 2 bytes.
void Zapis(HKEY klic, const char* nazev, const char* hodnota)
{
    RegSetValueEx(klic, nazev, 0, REG_SZ, reinterpret_cast<const BYTE*>(hodnota), DWORD(std::strlen(hodnota) + 1));
}

}  // namespace

void NactiNastaveni()
{
    NastaveniSady& n = Nastaveni;
    HKEY klic = nullptr;
    // A key that cannot be opened is not an error: with a null handle the reads below hand back
    // the values already in memory.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, DOMITEK_KLIC_SADY, 0, KEY_READ, &klic) != ERROR_SUCCESS)
        klic = nullptr;
    Precti(klic, "PathAcad", n.PathAcad);
    Precti(klic, "AcadCfg", n.AcadCfg);
    Precti(klic, "PathIcad", n.PathIcad);
    Precti(klic, "IcadCfg", n.IcadCfg);
    Precti(klic, "VerzeCADu", n.VerzeCADu);
    Precti(klic, "JazykovaVerze", n.JazykovaVerze);
    Precti(klic, "JazykovaVerzeDetailne", n.JazykovaVerzeDetailne);
    Precti(klic, "PathDocedit", n.PathDocedit);
    Precti(klic, "AcadCfg", n.AcadCfg);
    Precti(klic, "User", n.User);
    Precti(klic, "DataBaseEditor", n.DataBaseEditor);
    Precti(klic, "Profese", n.Profese);
    Precti(klic, "Excel", n.Excel);
    Precti(klic, "PathMain", n.PathMain);
    Precti(klic, "PathProject", n.PathProject);
    Precti(klic, "PathProjectf", n.PathProjectf);
    Precti(klic, "PathTmp", n.PathTmp);
    Precti(klic, "PathData", n.PathData);
    Precti(klic, "PathWorking", n.PathWorking);
    Precti(klic, "PathArchiv", n.PathArchiv);
    Precti(klic, "PathCalc", n.PathCalc);
    Precti(klic, "CurrProd", n.CurrProd);
    // ArProfese changes only if the value is a REG_DWORD; otherwise the default stays. A negative
    // number survives the round trip, as -1 is saved as 0xFFFFFFFF and converted back to -1.
    DWORD typ = 0, hodnota = 0, velikost = sizeof hodnota;
    if (klic && RegQueryValueEx(klic, "ArProfese", nullptr, &typ, reinterpret_cast<BYTE*>(&hodnota), &velikost) ==
                    ERROR_SUCCESS &&
        typ == REG_DWORD)
        n.ArProfese = int(hodnota);
    if (klic)
        RegCloseKey(klic);
}

// Opens the key or creates it, and returns silently if that fails. JazykovaVerzeDetailne and
// CurrProd are read at load but not written here, so their registry values stay untouched.
void UlozNastaveni()
{
    const NastaveniSady& n = Nastaveni;
    HKEY klic = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, DOMITEK_KLIC_SADY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                       nullptr, &klic, nullptr) != ERROR_SUCCESS)
        return;
    Zapis(klic, "PathAcad", n.PathAcad);
    Zapis(klic, "AcadCfg", n.AcadCfg);
    Zapis(klic, "PathIcad", n.PathIcad);
    Zapis(klic, "IcadCfg", n.IcadCfg);
    Zapis(klic, "VerzeCADu", n.VerzeCADu);
    Zapis(klic, "JazykovaVerze", n.JazykovaVerze);
    Zapis(klic, "PathDocedit", n.PathDocedit);
    Zapis(klic, "User", n.User);
    Zapis(klic, "DataBaseEditor", n.DataBaseEditor);
    Zapis(klic, "Profese", n.Profese);
    Zapis(klic, "Excel", n.Excel);
    Zapis(klic, "PathMain", n.PathMain);
    Zapis(klic, "PathProject", n.PathProject);
    Zapis(klic, "PathData", n.PathData);
    Zapis(klic, "PathWorking", n.PathWorking);
    Zapis(klic, "PathTmp", n.PathTmp);
    Zapis(klic, "PathArchiv", n.PathArchiv);
    Zapis(klic, "PathCalc", n.PathCalc);
    const DWORD ar = DWORD(n.ArProfese);
    RegSetValueEx(klic, "ArProfese", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&ar), sizeof ar);
    Zapis(klic, "PathProjectf", n.PathProjectf);
    RegCloseKey(klic);
}
