// What the project manager prepares before another program opens a document:
// the job context files and the CAD launcher's ini in "PathTmp", the menus
// and start-up scripts expanded from the installation's templates, and the
// argument lists the programs are started with.
#pragma once

#include <vector>

#include "platform/base/cstring.h"

// The three context files "eqd_pr1.ini" (job), "eqd_pr2.ini" (project) and
// "eqd_pr3.ini" (document) in "PathTmp", from record texts in the template
// layouts. Line 1 is empty, then the values by template field position;
// CR and LF are taken out of every value. Each file replaces the old one
// whole. 0 after the box "\nSoubor %s nelze otevřít v režimu %s !" when the
// file cannot be written: the caller must not start the program then.
int WriteJobContext(const char* zaznamAkce);
int WriteProjectContext(const CString& kodAkce, const char* zaznamProjektu);
int WriteDocumentContext(const CString& kodAkce, const char* zaznamDokumentu);
// All three in that order; 0 at the first that fails.
int WriteContextFiles(const char* zaznamAkce, const char* zaznamProjektu, const char* zaznamDokumentu,
                      const CString& kodAkce);

// Whether the CAD profile of a module exists: the current user's key
// "Software\BricsCad\BricsCad\Profiles\DomitekMirto_<modul>".
bool ExistujeProfilCadu(const CString& modul);
// The sections "RunIcad" and "RunAcad" of the launcher ini; other keys stay.
void WriteCadLauncherIni(const CString& cesta, const CString& modul);

// The module whose CAD profile the keyword ExistenceProfiluIntelliCADu asks about.
extern CString ModulProExpanzi;

int ResolveFolderKeyword(const CString& klic, CString& hodnota, const CString& kodAkce);
int ResolveFileKeyword(const CString& klic, CString& cesta, CString& jmeno, const CString& kodAkce, int projekt,
                       const CString& vykres, const CString& zaloha);
// The template copied line by line with its keywords replaced; lines
// beginning with '@' or ';' dropped. The output appears only when the whole
// template has been expanded. 1, or 0 after a message (the template or the
// output cannot be opened, an undefined keyword, a value that would change
// the code the CAD runs).
int ExpandTemplate(const char* sablona, const char* vystup, const CString& kodAkce, int projekt,
                   const CString& vykres, const CString& zaloha);

// The bytes of `prvni`, then those of `druhy`, into `cil` (replaced whole). 1 or 0.
int ConcatFiles(const char* prvni, const char* druhy, const char* cil);

// Words of a parameter text by the rules of a POSIX shell's word splitting
// (blanks separate, '...' and "..." group, '\' escapes), with nothing
// expanded. false for an unclosed quotation.
bool RozdelSlovaParametru(const CString& text, std::vector<CString>& slova);
// A command line that the platform's launch splits back into exactly these
// arguments. The program (first element) must not contain a '"'.
CString SlozPrikazovyRadek(const std::vector<CString>& argumenty);
// Starts the program that a setting names (argumenty[0], found and mapped as
// the platform's launch does) with the others as its arguments, detached, and
// watches it for a moment. When it does not start, a box names the setting
// (its label in the settings dialog), the program and why, with the command
// line; a program on a Windows drive is refused so. True when it started.
bool SpustProgramNastaveni(const char* nastaveni, const std::vector<CString>& argumenty);
