// What the project manager leaves for the heat-loss program: the job context
// files in "PathTmp" and the suite's folders in the registry; and the path of
// the project rooms table built from them.
#pragma once

#include <vector>

#include "platform/base/cstring.h"

#define HYKO_KONTEXT_ULOHY "eqd_pr1.ini"

// The values of the job context file ("eqd_pr1.ini") and of the project
// context file ("eqd_pr2.ini") that the heat-loss program uses.
struct KontextUlohy {
    CString KodZakazky;       // job line 3
    CString NazevProjektu1;   // job line 5
    CString NazevProjektu2;   // job line 6
    CString CisloZakazky;     // job line 11
    CString EvidencniCislo;   // job line 12
    CString CisloProjektu;    // project line 2
    CString Vypracoval;       // project line 3
    CString NazevBudovy1;     // project line 4
    CString NazevBudovy2;     // project line 5
};

// "PathTmp" + "/eqd_pr1.ini", and the project context file: the same path
// with its last '1' turned into '2'.
CString CestaKontextuUlohy();
CString CestaKontextuProjektu();

// The job context of the open document. The project manager rewrites the
// context files whenever it opens a document of any job; the heat-loss
// program takes them when it opens its document and answers every later
// question about its job from that copy, so that its rooms table and network
// files stay the job of the document it has open. Without a copy (a new
// document, or context files missing at the open) the files are read.
void PrevezmiKontextUlohy();
void ZapomenKontextUlohy();

// Line n, counted from 1, of a text file; for a context file of which the
// open document holds a copy, that copy's line. "" when the file has no such line.
// A last line without a line end counts as a line. A file that cannot be
// opened: the box "\nCann't open file\n'%s' !" with the path (caption
// "Hyko - error:", stop icon) and "".
CString NactiRadekIni(const CString& cesta, int n);

// Every line of a text file opened for reading only: lines of any length,
// CR LF or LF ended, a last line without a line end kept. false when the
// file cannot be opened (nothing is shown).
bool RadkyTextovehoSouboru(const CString& cesta, std::vector<CString>& radky);

// Line n, counted from 0, of the catalogue list "PathMain"/Tp_pud/<nazev>;
// the open failure names the file name only.
CString NactiRadekTpPud(const CString& nazev, int n);

// Reads both context files (a file that cannot be opened is reported as
// above and its values stay empty). 1 when both were read.
int NactiKontextUlohy(KontextUlohy& kontext);

// Whether a job code can stand as a folder and a file stem: not empty, no
// path separator, not "." or "..".
bool JeProstyNazev(const CString& nazev);

// Whether the job code read from the job context file may build a path into
// the job's folder; false after a message (caption "Hyko - error:") that
// the <what> of the job cannot be found.
bool KodUlohyProCestu(const CString& kod, const char* what);

// Path of the project rooms table "PathProject"/<job>/<job>_m<nnn>.dbf from
// the suite's registry and the context files. "" after a message (caption
// "Hyko - error:") when the job code is no plain name, so that nothing is
// read or written outside the job's folder.
CString CestaSouboruMistnosti();
