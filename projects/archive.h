// Archive of jobs and of single files, and the import of a job from the
// suite's core CAD program: copies by name patterns between a job's folders
// and its flat archive folder, the core program's configuration, and the
// field DRUH a core project table lacks.
#pragma once

#include <vector>

#include "platform/base/cstring.h"

// "PathArchiv"/<code>, with the profession letter below it when "ArProfese" is 1.
CString GetArchiveFolder(const CString& kodAkce);
// Whether "PathArchiv" can name a folder here; a folder on a Windows drive
// (a settings file from Windows) is refused with a box that names the setting.
bool ArchivJePouzitelny();

// Every file matching the wildcard (its last component) into the folder of
// `cil`, under its own name, overwriting. With `smazat` a source file is
// deleted right after its own copy has succeeded with the same size. 1 when
// at least one file was copied.
int CopyFilesByPattern(const char* vzor, const char* cil, bool smazat = false);
int DeleteFilesByPattern(const char* vzor);

// The folders "PROJECT" and "DRAWINGS" of the core program's configuration
// file. 1 when both were found.
int ReadCoreProgramConfig(const char* cesta, CString& slozkaProjektu, CString& slozkaVykresu);

// The core program's drawings of the job: "EL" + the code without its first
// character + anything, copied into the job's working folder as the code,
// the profession letter and the name from its fifth character on. The number copied.
int CopyRenamedDrawings(const CString& slozkaVykresu, const CString& kodAkce);

// Appends the field DRUH (N 2) with " 0" in every record when the table lacks
// it; the table is replaced whole. 1 done or not needed, 0 after a message.
int AddDruhField(const char* cesta);

// The job's tables and drawings from the core program's folders (the job now
// in the job layout). 1, or 0 when the job's code cannot name a folder.
int ImportJobFiles(const CString& slozkaProjektu, const CString& slozkaVykresu);
