// The project store: the job list, each job's tables of projects and
// documents, the per-project tables, and the drawing kinds. Records are held
// as the program's record text in the layout of their structure template:
// a blank (the deletion flag) and every value left-justified to its field.
#pragma once

#include <string>
#include <vector>

#include "dbf/dbf.h"
#include "platform/base/cstring.h"
#include "platform/base/msgbox.h"

// Positions of the field names the program uses in the header of slot A
// (0: the table lacks the field).
struct PozicePoli {
    int CISLO, KOD, NAZEV_1, NAZEV_2, INVESTOR, OKRES, OBEC, ZAK_CISLO, ODP_PROJ, HIP, ARCH_CISLO, STUPEN;
    int PROJEKTANT, KONTROLA, VPT, VPS, ODP_P_PROF, ARCHITEKT, DRUH, POZNAMKA;
    int PROJEKT, VYKRES_C, NAZEV, DRUH_VYKR;
    int PROGRAM, EXT, MODUL, MENU, PROTOTYP;
    int SOUBOR, OBSAH, POUZITI;
};
extern PozicePoli Pole;

// A saved copy of a header with one row of values, and its field positions.
struct UlozenyLayout {
    DbfLayout d;
    PozicePoli p;
};
extern UlozenyLayout JobLayout, ProjectLayout, ProjectFileLayout, DocumentLayout, KindLayout;

// The position of a field in a layout, found without regard to case; 0 when absent.
int NajdiPole(const DbfLayout& layout, const char* nazev);
// The value of a field by name ("" when the layout lacks it), and setting it.
CString Hodnota(const UlozenyLayout& layout, const char* nazev);
void NastavPole(UlozenyLayout& layout, const char* nazev, const char* hodnota);
void VyprazdniHodnoty(UlozenyLayout& layout);

// "A" -> "__A", "AB" -> "_AB", "ABCD" -> "ABC", "" -> "___".
void NormalizeJobCode(char* kod);
CString NormalizeJobCode(const CString& kod);
// "%3.3s%1.1s%s" of the normalised job code, the profession letter and the drawing code.
void MakeDocumentFileName(char* vystup, const char* kodAkce, const char* cisloVykresu);
CString MakeDocumentFileName(const CString& kodAkce, const CString& cisloVykresu);

// A code that becomes part of a folder or file name: not empty, only
// letters, digits, '_' and '-'.
bool JeBezpecnyKod(const char* kod);
// A value that a path takes as one name (a module folder, a file name or
// extension): no folder separator, not "." or "..". Empty is allowed.
bool JeProstyNazev(const CString& nazev);
// The first word of a text (up to the first blank).
CString PrvniSlovo(const CString& text);
// The text without trailing blanks.
CString BezMezer(const CString& text);

void MapFieldNames();
// Opens the table, reads its header into slot A, closes it and maps the
// names. With `sHlasenim` the library shows why it failed.
int ReadTableHeader(const char* cesta, int sHlasenim);

void SaveJobLayout();
void SaveProjectLayout();
void SaveProjectFileLayout();
void SaveDocumentLayout();
void SaveKindLayout();
void RestoreJobLayout();
void RestoreProjectLayout();
void RestoreDocumentLayout();

// The record text into the values of a layout.
void SplitRecord(UlozenyLayout& layout, const char* zaznam);
void SplitJobRecord(const char* zaznam);
void SplitProjectRecord(const char* zaznam);
void SplitProjectFileRecord(const char* zaznam);
void SplitDocumentRecord(const char* zaznam);
void SplitKindRecord(const char* zaznam);
// The record text of a layout's values.
std::string FormatRecord(const UlozenyLayout& layout);
std::string FormatJobRecord();
std::string FormatProjectRecord();
std::string FormatDocumentRecord();

// Every record of the table at `cesta` as record text in the layout `sablona`:
// each template field takes the file's field of the same name. 0 after the
// library's message when the table cannot be read.
int NactiZaznamyVLayoutu(const char* cesta, UlozenyLayout& sablona, std::vector<std::string>& zaznamy);
// Writes the header of `layout` for the given records, then the records,
// into a temporary file renamed over `cesta`. 1, or 0 when it cannot be written.
int ZapisTabulku(const char* cesta, const UlozenyLayout& layout, const std::vector<std::string>& zaznamy);

// The drawing kinds of "_td_stru.Cz.dbf" in the structure folder.
int LoadDrawingKinds();
int FindDrawingKind(int cislo);
int PocetDruhuVykresu();
// Record text of kind i (0-based, table order) into the kind layout.
void NactiDruh(int i);

// Paths of the store. Each is built from a code already checked with
// JeBezpecnyKod; "" when the code is not safe.
CString SlozkaTabulekAkce(const CString& kod);
CString SlozkaDokumentuAkce(const CString& kod);
CString CestaSeznamuAkci();
CString CestaSeznamuProjektu(const CString& kod);
CString CestaSeznamuDokumentu(const CString& kod);
CString CestaSablony(const char* nazev);
// Whether `cesta` lies below `zaklad` (after resolving "." and "..").
bool JePodSlozkou(const CString& cesta, const CString& zaklad);

// The boxes of the program: refusals (caption "ZIZ_IVOD chyba:") and questions
// ("Domitek dotaz !", Yes/No: 1 for Yes).
void ShowError(const char* text, UINT ikona = MB_ICONWARNING);
int AskYesNo(const char* text);
