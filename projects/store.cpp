/*
 * Keeps the job, project, document and drawing kind tables in memory as field layouts plus record
 * text, and derives the paths where they lie. Reading a header fills the shared slot dbf_a, from
 * which MapFieldNames sets Pole and the Save functions take a lasting copy; this must happen
 * before another header is read into the slot. The Split functions then cut a record into the
 * values of such a copy, the Format functions join them again, and ZapisTabulku writes a whole
 * table from the joined records. Folders and the profession letter come from Nastaveni, so the
 * settings must be filled first.
 */
#include "projects/store.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/base/atomicfile.h"
#include "platform/base/encoding.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/winfile.h"
#include "projects/settings.h"

PozicePoli Pole;
// Each holds a table's description and field numbers together with the values of one current
// record, so splitting another record into the same layout replaces the previous values.
UlozenyLayout JobLayout, ProjectLayout, ProjectFileLayout, DocumentLayout, KindLayout;

namespace {

// Raw record texts, filled by LoadDrawingKinds and cut into fields by NactiDruh when needed.
std::vector<std::string>& DruhyVykresu()
{
    static std::vector<std::string> druhy;
    return druhy;
}

// Field numbers start at 1 and 0 marks a field the table lacks, so test a number before indexing
// with it. The numbers fit only the layout they were looked up in.
void MapujDo(const DbfLayout& d, PozicePoli& p)
{
    p = PozicePoli{};
    p.CISLO = NajdiPole(d, "CISLO");
    p.KOD = NajdiPole(d, "KOD");
    p.NAZEV_1 = NajdiPole(d, "NAZEV_1");
    p.NAZEV_2 = NajdiPole(d, "NAZEV_2");
    p.INVESTOR = NajdiPole(d, "INVESTOR");
    p.OKRES = NajdiPole(d, "OKRES");
    p.OBEC = NajdiPole(d, "OBEC");
    p.ZAK_CISLO = NajdiPole(d, "ZAK_CISLO");
    p.ODP_PROJ = NajdiPole(d, "ODP_PROJ");
    p.HIP = NajdiPole(d, "HIP");
    p.ARCH_CISLO = NajdiPole(d, "ARCH_CISLO");
    p.STUPEN = NajdiPole(d, "STUPEN");
    p.PROJEKTANT = NajdiPole(d, "PROJEKTANT");
    p.KONTROLA = NajdiPole(d, "KONTROLA");
    p.VPT = NajdiPole(d, "VPT");
    p.VPS = NajdiPole(d, "VPS");
    p.ODP_P_PROF = NajdiPole(d, "ODP_P_PROF");
    p.ARCHITEKT = NajdiPole(d, "ARCHITEKT");
    p.DRUH = NajdiPole(d, "DRUH");
    p.POZNAMKA = NajdiPole(d, "POZNAMKA");
    p.PROJEKT = NajdiPole(d, "PROJEKT");
    p.VYKRES_C = NajdiPole(d, "VYKRES_C");
    p.NAZEV = NajdiPole(d, "NAZEV");
    p.DRUH_VYKR = NajdiPole(d, "DRUH_VYKR");
    p.PROGRAM = NajdiPole(d, "PROGRAM");
    p.EXT = NajdiPole(d, "EXT");
    p.MODUL = NajdiPole(d, "MODUL");
    p.MENU = NajdiPole(d, "MENU");
    p.PROTOTYP = NajdiPole(d, "PROTOTYP");
    p.SOUBOR = NajdiPole(d, "SOUBOR");
    p.OBSAH = NajdiPole(d, "OBSAH");
    p.POUZITI = NajdiPole(d, "POUZITI");
}

// The slot may still hold values of the last record read, so they are emptied in the copy; dbf_a
// itself is unchanged.
void Uloz(UlozenyLayout& cil)
{
    cil.d = dbf_a;
    MapujDo(cil.d, cil.p);
    for (int i = 0; i <= DBF_MAX_FIELDS; ++i)
        cil.d.value[i][0] = '\0';
}

// The library writes the header from dbf_a, so the wanted layout is swapped in for the call and
// the former one put back afterwards.
std::string HlavickaTabulky(const DbfLayout& d)
{
    const DbfLayout puvodni = dbf_a;
    dbf_a = d;
    char* data = nullptr;
    size_t delka = 0;
    std::string bajty;
    if (FILE* pamet = open_memstream(&data, &delka)) {
        dbf_write_header(pamet);
        // open_memstream sets the pointer and length reliably only on flush or close, so the
        // stream is closed before they are used. The buffer then belongs to the caller, hence the
        // free.
        std::fclose(pamet);
        bajty.assign(data, delka);
        std::free(data);
    }
    dbf_a = puvodni;
    return bajty;
}

// Opens a table and reads its header into slot A; the stream stands at the
// first record. Null after the library's message.
FILE* OtevriTabulku(const char* cesta)
{
    FILE* f = dbf_open(cesta, "rb");
    // The stream is closed here on failure, so callers have only a non-null one to close.
    if (f && dbf_read_header(cesta, f) != 1) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

}  // namespace

// Letter case is ignored and the first match wins if a name occurs twice.
int NajdiPole(const DbfLayout& layout, const char* nazev)
{
    for (int i = 1; i <= layout.field_count; ++i) {
        if (_stricmp(layout.field_name[i], nazev) == 0)
            return i;
    }
    return 0;
}

// A missing field and a blank one both give an empty string.
CString Hodnota(const UlozenyLayout& layout, const char* nazev)
{
    const int i = NajdiPole(layout.d, nazev);
    return i > 0 ? BezMezer(layout.d.value[i]) : CString();
}

// An unknown field is skipped silently. The value is cut to the buffer here, and to the field's
// own width only in FormatRecord.
void NastavPole(UlozenyLayout& layout, const char* nazev, const char* hodnota)
{
    const int i = NajdiPole(layout.d, nazev);
    if (i > 0)
        std::snprintf(layout.d.value[i], DBF_VALUE_SIZE, "%s", hodnota);
}

void VyprazdniHodnoty(UlozenyLayout& layout)
{
    for (int i = 0; i <= DBF_MAX_FIELDS; ++i)
        layout.d.value[i][0] = '\0';
}

// Makes the code exactly three characters, padding on the left with underscores: "7" becomes
// "__7", "ABCD" becomes "ABC" and an empty code "___". Four bytes are written back, so the buffer
// must hold at least four even for a shorter code.
void NormalizeJobCode(char* kod)
{
    const size_t n = std::strlen(kod);
    char vysledek[4] = "___";
    if (n >= 3) {
        std::memcpy(vysledek, kod, 3);
    } else {
        std::memcpy(vysledek + 3 - n, kod, n);
    }
    std::memcpy(kod, vysledek, 4);
}

CString NormalizeJobCode(const CString& kod)
{
    char buffer[DBF_VALUE_SIZE + 4];
    std::snprintf(buffer, sizeof buffer, "%s", (LPCTSTR)kod);
    // The array argument selects the char* overload, so this is not a recursive call.
    NormalizeJobCode(buffer);
    return CString(buffer);
}

// Joins the three-character code, one character of Profese and the drawing number: "7", "I" and
// "12" give "__7I12". An empty Profese yields a space, which keeps the number at the fifth
// position. The output needs room for the number plus five bytes.
void MakeDocumentFileName(char* vystup, const char* kodAkce, const char* cisloVykresu)
{
    char kod[DBF_VALUE_SIZE + 4];
    std::snprintf(kod, sizeof kod, "%s", kodAkce);
    NormalizeJobCode(kod);
    std::sprintf(vystup, "%3.3s%1.1s%s", kod, Nastaveni.Profese, cisloVykresu);
}

CString MakeDocumentFileName(const CString& kodAkce, const CString& cisloVykresu)
{
    char vystup[3 * DBF_VALUE_SIZE];
    // Cutting the number to DBF_VALUE_SIZE - 1 bounds the unchecked sprintf: four characters, the
    // number and the zero fit into the buffer.
    MakeDocumentFileName(vystup, kodAkce, BezMezer(cisloVykresu).Left(DBF_VALUE_SIZE - 1));
    return CString(vystup);
}

// Codes become folder and file names, so dots, slashes and spaces are refused: "A-12" passes,
// "../x" does not. The limit of 0x80 also shuts out accented letters that the locale may count as
// alphanumeric.
bool JeBezpecnyKod(const char* kod)
{
    if (!kod || !*kod)
        return false;
    for (const char* z = kod; *z; ++z) {
        const unsigned char c = (unsigned char)*z;
        if (!(std::isalnum(c) && c < 0x80) && c != '_' && c != '-')
            return false;
    }
    return true;
}

CString PrvniSlovo(const CString& text)
{
    CString t = text;
    t.TrimLeft();
    const int mezera = t.Find(' ');
    return mezera < 0 ? t : t.Left(mezera);
}

// Leading spaces stay: "  7 " becomes "  7".
CString BezMezer(const CString& text)
{
    CString t = text;
    t.TrimRight(" \n");
    return t;
}

void MapFieldNames()
{
    MapujDo(dbf_a, Pole);
}

// On success the header stays in dbf_a and its field numbers in Pole, ready for one of the Save
// functions. On failure Pole keeps the numbers of the table mapped before. The flag decides
// whether the file is opened through the library's dbf_open or plain fopen.
int ReadTableHeader(const char* cesta, int sHlasenim)
{
    FILE* f = nullptr;
    if (sHlasenim) {
        f = dbf_open(cesta, "rb");
    } else {
        f = fopen(cesta, "rb");
    }
    if (!f)
        return 0;
    const int ok = dbf_read_header(cesta, f);
    std::fclose(f);
    if (ok != 1)
        return 0;
    MapFieldNames();
    return 1;
}

void SaveJobLayout() { Uloz(JobLayout); }
void SaveProjectLayout() { Uloz(ProjectLayout); }
void SaveProjectFileLayout() { Uloz(ProjectFileLayout); }
void SaveDocumentLayout() { Uloz(DocumentLayout); }
void SaveKindLayout() { Uloz(KindLayout); }
// Restoring replaces the whole slot but not Pole, which still describes the table mapped last;
// call MapFieldNames if its numbers are needed.
void RestoreJobLayout() { dbf_a = JobLayout.d; }
void RestoreProjectLayout() { dbf_a = ProjectLayout.d; }
void RestoreDocumentLayout() { dbf_a = DocumentLayout.d; }

// Byte 0 of a record is the deletion mark, hence the added 1: a field with offset 3 and length 5
// takes bytes 4 to 8. Fields beyond the end of a short record become empty, and the check of od
// also keeps the unsigned subtraction from wrapping.
void SplitRecord(UlozenyLayout& layout, const char* zaznam)
{
    const size_t delka = std::strlen(zaznam);
    for (int i = 1; i <= layout.d.field_count; ++i) {
        const size_t od = size_t(layout.d.field_offset[i]) + 1;
        char* cil = layout.d.value[i];
        size_t n = 0;
        if (od < delka) {
            n = std::min(delka - od, size_t(layout.d.field_length[i]));
            n = std::min(n, size_t(DBF_VALUE_SIZE - 1));
            std::memcpy(cil, zaznam + od, n);
        }
        cil[n] = '\0';
        while (n > 0 && (cil[n - 1] == ' ' || cil[n - 1] == '\n' || cil[n - 1] == '\r'))
            cil[--n] = '\0';
    }
}

void SplitJobRecord(const char* zaznam) { SplitRecord(JobLayout, zaznam); }
void SplitProjectRecord(const char* zaznam) { SplitRecord(ProjectLayout, zaznam); }
void SplitProjectFileRecord(const char* zaznam) { SplitRecord(ProjectFileLayout, zaznam); }
void SplitDocumentRecord(const char* zaznam) { SplitRecord(DocumentLayout, zaznam); }
void SplitKindRecord(const char* zaznam) { SplitRecord(KindLayout, zaznam); }

// Starts with a space, the dBASE mark of a record that is not deleted, then pads or cuts each
// value to its field's width. With width 5, "Dum" becomes "Dum  " and "Praha 1" becomes "Praha".
std::string FormatRecord(const UlozenyLayout& layout)
{
    std::string text = " ";
    for (int i = 1; i <= layout.d.field_count; ++i) {
        char pole[DBF_MAX_RECORD_LENGTH + 2];
        std::snprintf(pole, sizeof pole, "%-*.*s", layout.d.field_length[i], layout.d.field_length[i],
                      layout.d.value[i]);
        text += pole;
    }
    return text;
}

std::string FormatJobRecord() { return FormatRecord(JobLayout); }
std::string FormatProjectRecord() { return FormatRecord(ProjectLayout); }
std::string FormatDocumentRecord() { return FormatRecord(DocumentLayout); }

// Converts a file's records to the template's field order; fields the file lacks become blank and
// its extra ones are dropped. The template's values serve as scratch space and end up holding the
// last record, while dbf_a is left on the file's layout.
int NactiZaznamyVLayoutu(const char* cesta, UlozenyLayout& sablona, std::vector<std::string>& zaznamy)
{
    zaznamy.clear();
    FILE* f = OtevriTabulku(cesta);
    if (!f)
        return 0;
    // Which field of the file each template field takes.
    int zdroj[DBF_MAX_FIELDS + 1] = {};
    // If the template's field 2 is field 5 in the file, zdroj[2] is 5. Looking the names up once
    // spares a search per record.
    for (int i = 1; i <= sablona.d.field_count; ++i)
        zdroj[i] = NajdiPole(dbf_a, sablona.d.field_name[i]);
    std::vector<char> zaznam(size_t(dbf_a.record_length) + 1);
    for (int r = 0; r < dbf_a.record_count; ++r) {
        // A file shorter than its record count ends the loop, and the records read so far are
        // still returned as a success.
        if (!dbf_read_bytes(zaznam.data(), dbf_a.record_length, f))
            break;
        dbf_split_record(zaznam.data());
        for (int i = 1; i <= sablona.d.field_count; ++i)
            std::snprintf(sablona.d.value[i], DBF_VALUE_SIZE, "%s", zdroj[i] ? dbf_a.value[zdroj[i]] : "");
        zaznamy.push_back(FormatRecord(sablona));
    }
    std::fclose(f);
    return 1;
}

int ZapisTabulku(const char* cesta, const UlozenyLayout& layout, const std::vector<std::string>& zaznamy)
{
    DbfLayout d = layout.d;
    // The count comes from the records passed in, since the one saved with the layout may be out
    // of date.
    d.record_count = int(zaznamy.size());
    std::string bajty = HlavickaTabulky(d);
    for (const std::string& z : zaznamy) {
        std::string radek = z;
        // Records in a table have a fixed width, so one row of a different length would shift all
        // those after it.
        radek.resize(size_t(d.record_length), ' ');
        bajty += radek;
    }
    if (!WriteFileAtomically(cesta, bajty.data(), bajty.size())) {
        char text[1200];
        std::snprintf(text, sizeof text, "\nSoubor %s nelze otevřít v režimu %s !", cesta, "w+b");
        MessageBox(NULL, text, DBF_ERROR_CAPTION, MB_OK | MB_ICONSTOP);
        return 0;
    }
    return 1;
}

// The old list is cleared first, so a failed load leaves no kinds. The call also leaves dbf_a and
// Pole on the kinds table.
int LoadDrawingKinds()
{
    DruhyVykresu().clear();
    FILE* f = OtevriTabulku(CestaSablony("_td_stru.Cz.dbf"));
    if (!f)
        return 0;
    MapFieldNames();
    SaveKindLayout();
    // One of the three fields is enough to accept the table.
    if (!Pole.EXT && !Pole.MENU && !Pole.PROTOTYP) {
        std::fclose(f);
        MessageBox(NULL, "Chybná struktura seznamu druhů výkresů !", DBF_ERROR_CAPTION, MB_OK | MB_ICONSTOP);
        return 0;
    }
    // The buffer is zero-filled and longer than the record, so the text built from it ends
    // properly.
    std::vector<char> zaznam(size_t(dbf_a.record_length) + 2);
    for (int r = 0; r < dbf_a.record_count; ++r) {
        if (!dbf_read_bytes(zaznam.data(), dbf_a.record_length, f))
            break;
        DruhyVykresu().emplace_back(zaznam.data());
    }
    std::fclose(f);
    return 1;
}

int PocetDruhuVykresu()
{
    return int(DruhyVykresu().size());
}

// The index counts from 0, must be below PocetDruhuVykresu() and is used unchecked.
void NactiDruh(int i)
{
    SplitKindRecord(DruhyVykresu()[size_t(i)].c_str());
}

// The first match stays split in KindLayout for the caller to read; after a 0 the last kind tried
// is there instead. The comparison is numeric, so "07" matches 7 and a blank number matches 0.
int FindDrawingKind(int cislo)
{
    for (int i = 0; i < PocetDruhuVykresu(); ++i) {
        NactiDruh(i);
        if (KindLayout.p.CISLO && std::atoi(KindLayout.d.value[KindLayout.p.CISLO]) == cislo)
            return 1;
    }
    return 0;
}

// A refused code gives an empty path, which callers need to test before using it.
CString SlozkaTabulekAkce(const CString& kod)
{
    return JeBezpecnyKod(kod) ? PathJoin(Nastaveni.PathProject, kod) : CString();
}

CString SlozkaDokumentuAkce(const CString& kod)
{
    return JeBezpecnyKod(kod) ? PathJoin(Nastaveni.PathWorking, kod) : CString();
}

CString CestaSeznamuAkci()
{
    return PathJoin(Nastaveni.PathProject, "_project.dbf");
}

// Code "A12" leads to A12_proj.dbf in the folder A12 under PathProject. The code is checked here
// again, as an empty folder would otherwise be joined with the file name.
CString CestaSeznamuProjektu(const CString& kod)
{
    return JeBezpecnyKod(kod) ? PathJoin(SlozkaTabulekAkce(kod), kod + "_proj.dbf") : CString();
}

CString CestaSeznamuDokumentu(const CString& kod)
{
    return JeBezpecnyKod(kod) ? PathJoin(SlozkaTabulekAkce(kod), kod + "_doc.dbf") : CString();
}

CString CestaSablony(const char* nazev)
{
    return PathJoin(Nastaveni.SlozkaStruktur, nazev);
}

// Compares the paths as text, without touching the disk or following links. Below "/a", the path
// "/a/b" gives "b" and passes; "/ab" gives "../ab" and "/a/../c" gives "../c", so both fail, as
// does the folder itself.
bool JePodSlozkou(const CString& cesta, const CString& zaklad)
{
    namespace fs = std::filesystem;
    if (cesta.IsEmpty() || zaklad.IsEmpty())
        return false;
    const fs::path c = fs::path(Cp1250ToUtf8((LPCTSTR)cesta)).lexically_normal();
    const fs::path z = fs::path(Cp1250ToUtf8((LPCTSTR)zaklad)).lexically_normal();
    const fs::path rel = c.lexically_relative(z);
    if (rel.empty() || rel == ".")
        return false;
    return *rel.begin() != "..";
}

void ShowError(const char* text, UINT ikona)
{
    MessageBox(NULL, text, "ZIZ_IVOD chyba:", MB_OK | ikona);
}

// Gives 1 for Yes; any other result, a failed message box included, counts as no.
int AskYesNo(const char* text)
{
    return MessageBox(NULL, text, "Domitek dotaz !", MB_YESNO | MB_ICONQUESTION) == IDYES;
}
