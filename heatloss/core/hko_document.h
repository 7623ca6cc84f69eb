// The heat-loss document: a ".hko" text file, one value per line, cp1250,
// CR LF line ends on disk. It holds the building data and the tables of
// rooms, walls and openings; results are not stored.
#pragma once

#include <cstddef>
#include <string>

#include "heatloss/core/building_data.h"
#include "platform/base/cstring.h"

// Path of the open document and whether it has none yet. The untitled state
// is a flag of its own; the path then holds the shown title "Nový".
extern char CestaDokumentu[360];
extern int DokumentBezNazvu;
#define HYKO_NOVY_DOKUMENT "Nový"

// The document text of a building with LF line ends, numbers under the
// numeric locale in force (so the decimal separator is the user's).
std::string TextDokumentu(const HykoBudova& budova);

// Reads a document text (LF or CR LF line ends) into `budova`. Returns 1 when
// the whole building was read; 0 with `chyba` naming the line when the text is
// truncated, a count lies outside the capacities or a text is longer than its
// field. Numbers are accepted with either decimal separator.
int CtiTextDokumentu(const char* data, std::size_t delka, HykoBudova& budova, CString& chyba);

// Writes the open building (`theBudova`) to `cesta`, replacing the file only
// when it was written whole, and removes the file's recovery copy. 1, or 0
// after a message box naming the file and the reason (caption "Hyko - error").
int UlozDokument(const char* cesta);

// The recovery copy of the document at `cesta`: what a program ended from
// outside (SIGTERM, the session's end) kept of its unsaved changes, beside
// the document under its name with ".obnova" added.
CString CestaObnovy(const char* cesta);
// Writes the open building to the recovery copy of `CestaDokumentu`, never
// over the document, asking and saying nothing; 0 for an untitled document
// or a failed write.
int UlozObnovu();
// Whether `cesta` has a recovery copy written after the document was.
bool MaNovejsiObnovu(const char* cesta);

// Reads `cesta` and, only when the whole file was read, replaces the open
// building with it and sets `StavDat` to 2. 1, or 0 after a message box; the
// open building is then unchanged. At the program's start (`priStartu`) there
// is no open building to keep: the message says that the program ends.
int NactiDokument(const char* cesta, bool priStartu = false);

// The same on `CestaDokumentu`.
int UlozData();
int NactiData();

// The document's path changes only once the file was written or read: on
// success `CestaDokumentu` becomes `cesta` and the document is titled; a
// path longer than its buffer (359 characters) is refused with a message.
// A failure leaves path, untitled state and the open building as they were.
int UlozDokumentJako(const char* cesta);
// `zdroj`, when given, is read in place of the document (its recovery copy);
// the document's path becomes `cesta` all the same.
int OtevriDokument(const char* cesta, bool priStartu = false, const char* zdroj = nullptr);
// New keeps the building in memory and makes the document untitled again.
void NovyDokument();
