/*
 * Copies and removes a job's files by name pattern, and brings in a job from the core CAD program.
 * An import takes the code and number from the job layout, makes the job's folders, copies the two
 * lists, the drawings and the other tables, and at the end adds the field DRUH to the copied
 * project list. The table functions work through the shared dbf_a, so a table read there before is
 * lost once AddDruhField runs. Most failures of single files are skipped, and the return value
 * tells how much was achieved.
 */
#include "projects/archive.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dbf/dbf.h"
#include "platform/base/atomicfile.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/winfile.h"
#include "projects/settings.h"
#include "projects/store.h"

namespace {

// The size in bytes, or -1 when the file cannot be examined, so that an empty file (0) differs
// from a missing one.
long long Velikost(const CString& cesta)
{
    struct stat st;
    return ::stat(OsPath(cesta).c_str(), &st) == 0 ? (long long)st.st_size : -1;
}

bool ZacinaNa(const CString& nazev, const CString& zacatek)
{
    return nazev.GetLength() >= zacatek.GetLength() && nazev.Left(zacatek.GetLength()).CompareNoCase(zacatek) == 0;
}

}  // namespace

bool ArchivJePouzitelny()
{
    // An empty setting is refused like a Windows drive path; the box then shows the words for an
    // empty path in place of the folder.
    if (!IsWindowsDrivePath(Nastaveni.PathArchiv) && Nastaveni.PathArchiv[0])
        return true;
    CString text;
    text.Format("Nastavení \"Složka archiv\" uvádí %s, což není složka tohoto systému.\n"
                "Zadejte složku archivu v Nástroje - Nastavení systému.",
                Nastaveni.PathArchiv[0] ? Nastaveni.PathArchiv : "prázdnou cestu");
    ShowError(text, MB_ICONSTOP);
    return false;
}

CString GetArchiveFolder(const CString& kodAkce)
{
    CString slozka = PathJoin(Nastaveni.PathArchiv, kodAkce);
    if (Nastaveni.ArProfese == 1)
        slozka = PathJoin(slozka, CString(Nastaveni.Profese).Left(1));
    return slozka;
}

int CopyFilesByPattern(const char* vzor, const char* cil, bool smazat)
{
    // The listing gives bare names, so both folders are cut out of the arguments; the last
    // component of cil is not used.
    const CString zdroj = PathFolder(vzor);
    const CString slozka = PathFolder(cil);
    int zkopirovano = 0;
    for (const CString& nazev : ListFolder(vzor)) {
        const CString z = zdroj + nazev, na = slozka + nazev;
        if (!::CopyFile(z, na, FALSE))
            continue;
        ++zkopirovano;
        // Two failed size queries would both give -1 and compare equal; the test for >= 0 keeps
        // the source in that case.
        if (smazat && Velikost(z) == Velikost(na) && Velikost(z) >= 0)
            ::DeleteFile(z);
    }
    return zkopirovano > 0 ? 1 : 0;
}

int DeleteFilesByPattern(const char* vzor)
{
    const CString zdroj = PathFolder(vzor);
    int smazano = 0;
    for (const CString& nazev : ListFolder(vzor))
        smazano += ::DeleteFile(zdroj + nazev) ? 1 : 0;
    return smazano > 0 ? 1 : 0;
}

int ReadCoreProgramConfig(const char* cesta, CString& slozkaProjektu, CString& slozkaVykresu)
{
    slozkaProjektu.Empty();
    slozkaVykresu.Empty();
    FILE* f = fopen(cesta, "r");
    if (!f)
        return 0;
    std::string obsah;
    char blok[4096];
    size_t n;
    while ((n = std::fread(blok, 1, sizeof blok, f)) > 0)
        obsah.append(blok, n);
    std::fclose(f);
    // Finds the first line whose first word is slovo, in any letter case, and puts the rest of it
    // into hodnota. "PROJECT  /data/job 1 " gives "/data/job 1": outer blanks go, inner ones stay.
    // The first match ends the search even when its value is empty.
    auto najdi = [&obsah](const char* slovo, CString& hodnota) {
        size_t zacatek = 0;
        while (zacatek < obsah.size()) {
            size_t konec = obsah.find('\n', zacatek);
            if (konec == std::string::npos)
                konec = obsah.size();
            std::string radek = obsah.substr(zacatek, konec - zacatek);
            zacatek = konec + 1;
            // Only the line break goes, never a real last character.
            while (!radek.empty() && (radek.back() == '\r' || radek.back() == '\n'))
                radek.pop_back();
            // Lines starting with '@' and lines under four characters are passed over: "abc" gives
            // 3 + 1 = 4 and is skipped, "abcd" gives 5 and is examined.
            if (radek.empty() || radek[0] == '@' || radek.size() + 1 <= 4)
                continue;
            const size_t mezera = radek.find(' ');
            const std::string prvni = radek.substr(0, mezera);
            // A line with no space has a keyword but no value, and the search goes on to later
            // lines.
            if (_stricmp(prvni.c_str(), slovo) != 0 || mezera == std::string::npos)
                continue;
            std::string zbytek = radek.substr(mezera + 1);
            zbytek.erase(0, zbytek.find_first_not_of(" \t"));
            while (!zbytek.empty() && (zbytek.back() == ' ' || zbytek.back() == '\t'))
                zbytek.pop_back();
            hodnota = CString(std::string_view(zbytek));
            return true;
        }
        return false;
    };
    const bool projekt = najdi("PROJECT", slozkaProjektu);
    const bool vykresy = najdi("DRAWINGS", slozkaVykresu);
    // A keyword with an empty value counts as not found, so on 1 both folders can be used.
    return projekt && vykresy && !slozkaProjektu.IsEmpty() && !slozkaVykresu.IsEmpty() ? 1 : 0;
}

int CopyRenamedDrawings(const CString& slozkaVykresu, const CString& kodAkce)
{
    if (!JeBezpecnyKod(kodAkce))
        return 0;
    // The names are matched literally: the code holds no wildcard by its check above.
    const CString zacatek = "EL" + kodAkce.Mid(1);
    const CString cilovaSlozka = SlozkaDokumentuAkce(kodAkce);
    int pocet = 0;
    for (const CString& nazev : ListFolder(PathJoin(slozkaVykresu, "*.*"))) {
        // A name of four characters or fewer would leave nothing to append after Mid(4).
        if (!ZacinaNa(nazev, zacatek) || nazev.GetLength() <= 4)
            continue;
        CString novy;
        // The job code has three characters, so "EL" and its last two fill the four that Mid(4)
        // drops. With code "_12" and profession "X", "EL12A.dwg" becomes "_12XA.dwg".
        novy.Format("%3.3s%1.1s%s", (LPCTSTR)kodAkce, Nastaveni.Profese, (LPCTSTR)nazev.Mid(4));
        pocet += ::CopyFile(PathJoin(slozkaVykresu, nazev), PathJoin(cilovaSlozka, novy), FALSE) ? 1 : 0;
    }
    return pocet;
}

int AddDruhField(const char* cesta)
{
    FILE* f = dbf_open(cesta, "rb");
    if (!f)
        return 0;
    if (dbf_read_header(cesta, f) != 1) {
        std::fclose(f);
        return 0;
    }
    if (NajdiPole(dbf_a, "DRUH")) {
        std::fclose(f);
        return 1;
    }
    // The new field needs one more slot and two more bytes; both limits are tested before dbf_a is
    // changed.
    if (dbf_a.field_count >= DBF_MAX_FIELDS || dbf_a.record_length + 2 > DBF_MAX_RECORD_LENGTH) {
        std::fclose(f);
        CString text;
        text.Format("Tabulce %s nelze přidat pole DRUH !", cesta);
        ShowError(text, MB_ICONSTOP);
        return 0;
    }
    // Every record first, so that the table is written again only from what was read whole.
    std::vector<std::vector<std::string>> hodnoty;
    std::vector<char> zaznam(size_t(dbf_a.record_length) + 1);
    for (int r = 0; r < dbf_a.record_count; ++r) {
        if (!dbf_read_bytes(zaznam.data(), dbf_a.record_length, f)) {
            std::fclose(f);
            return 0;
        }
        // The split overwrites dbf_a.value for each record, hence the copies in radek.
        dbf_split_record(zaznam.data());
        std::vector<std::string> radek;
        for (int i = 1; i <= dbf_a.field_count; ++i)
            radek.emplace_back(dbf_a.value[i]);
        hodnoty.push_back(std::move(radek));
    }
    std::fclose(f);
    const int n = ++dbf_a.field_count;
    std::snprintf(dbf_a.field_name[n], DBF_NAME_SIZE, "%s", "DRUH");
    dbf_a.field_type[n] = 'N';
    dbf_a.field_length[n] = 2;
    dbf_a.field_decimals[n] = 0;
    // record_length counts the deletion mark, while the offset starts after it. A record of 51
    // bytes puts DRUH at offset 50 and grows to 53, so the offset must be taken before the length
    // is raised.
    dbf_a.field_offset[n] = dbf_a.record_length - 1;
    dbf_a.record_length += 2;
    dbf_a.record_count = int(hodnoty.size());

    // The new table is built in memory first; until WriteFileAtomically the one on disk is
    // untouched.
    char* data = nullptr;
    size_t delka = 0;
    FILE* pamet = open_memstream(&data, &delka);
    if (!pamet)
        return 0;
    dbf_write_header(pamet);
    std::vector<char> vystup(size_t(dbf_a.record_length) + 2);
    for (const std::vector<std::string>& radek : hodnoty) {
        for (int i = 1; i < n; ++i)
            std::snprintf(dbf_a.value[i], DBF_VALUE_SIZE, "%s", radek[size_t(i - 1)].c_str());
        std::snprintf(dbf_a.value[n], DBF_VALUE_SIZE, "%s", " 0");
        dbf_format_record(vystup.data());
        std::fwrite(vystup.data(), 1, size_t(dbf_a.record_length), pamet);
    }
    // Closing the stream makes data and delka final; they must not be used before it, and the
    // buffer is then ours to free.
    std::fclose(pamet);
    const BOOL ok = WriteFileAtomically(cesta, data, delka);
    std::free(data);
    if (!ok) {
        CString text;
        text.Format("\nSoubor %s nelze otevřít v režimu %s !", cesta, "r+b");
        MessageBox(NULL, text, DBF_ERROR_CAPTION, MB_OK | MB_ICONSTOP);
        return 0;
    }
    return 1;
}

int ImportJobFiles(const CString& slozkaProjektu, const CString& slozkaVykresu)
{
    // Code and number come from the layout as the job dialog left them, not from the core
    // program's table.
    const CString kod = NormalizeJobCode(PrvniSlovo(Hodnota(JobLayout, "KOD")));
    if (!JeBezpecnyKod(kod))
        return 0;
    const int cislo = std::atoi(Hodnota(JobLayout, "CISLO"));
    const CString tabulky = SlozkaTabulekAkce(kod);
    MakeFolders(SlozkaDokumentuAkce(kod));
    MakeFolders(tabulky);
    CString nazev;
    // The number is padded to four digits: job 7 has "_do_0007.dbf" for its documents and
    // "_pr_0007.dbf" for its projects.
    nazev.Format("_do_%04d.dbf", cislo);
    ::CopyFile(PathJoin(slozkaProjektu, nazev), CestaSeznamuDokumentu(kod), FALSE);
    nazev.Format("_pr_%04d.dbf", cislo);
    ::CopyFile(PathJoin(slozkaProjektu, nazev), CestaSeznamuProjektu(kod), FALSE);
    CopyRenamedDrawings(slozkaVykresu, kod);
    for (const CString& soubor : ListFolder(PathJoin(slozkaProjektu, "*.*"))) {
        if (ZacinaNa(soubor, kod))
            ::CopyFile(PathJoin(slozkaProjektu, soubor), PathJoin(tabulky, soubor), FALSE);
    }
    // Has to follow the copying of the project list. Its result, like that of the single copies,
    // does not change the returned 1.
    AddDruhField(CestaSeznamuProjektu(kod));
    return 1;
}
