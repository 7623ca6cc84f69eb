// Paths, folders and file operations. Every path the suite passes in is cp1250
// and uses '/'; it is converted to UTF-8 only when handed to the system.
//
// Opening something that exists goes through ResolvePath: a path component that
// is not there with its exact name is replaced by the one entry of its folder
// whose name differs only in letter case (the first in byte order when there
// are several), because the suite's files were made on a file system that
// ignored case. New files and folders are created with exactly the name given.
#pragma once

#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/types.h"

// The path as the system should see it (UTF-8), existing components resolved.
std::string OsPath(LPCTSTR path);
// The same, kept in cp1250.
CString ResolvePath(LPCTSTR path);

// folder + '/' + name, with exactly one separator between them; an empty folder gives name.
CString PathJoin(LPCTSTR folder, LPCTSTR name);
// The folder part of a path including its trailing '/' ("" when there is none).
CString PathFolder(LPCTSTR path);
// The last component of a path.
CString PathFileName(LPCTSTR path);

// _splitpath: drive is always empty here; dir keeps its trailing separator,
// ext keeps its leading dot. Any output may be NULL; buffers are _MAX_* sized.
#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);

// A path on a Windows drive or share ("c:\Archiv", "C:/Data", "\\server\share"),
// as settings made on Windows hold them: nothing of the kind exists here.
BOOL IsWindowsDrivePath(LPCTSTR path);

BOOL PathExists(LPCTSTR path);
BOOL FileExists(LPCTSTR path);
BOOL FolderExists(LPCTSTR path);
// A folder in which this process may create files.
BOOL IsWritableFolder(LPCTSTR path);
// Creates the folder and any missing parents; TRUE when it exists afterwards.
BOOL MakeFolders(LPCTSTR path);

// Why writing the file `path` failed, from the errno the failure left: the
// folder it goes into is gone, this user may not write there, the disk is
// full, or the system's own words. A clause to follow "cannot be written: ".
enum class TextLanguage { English, Czech };
CString WriteFailureReason(LPCTSTR path, int error, TextLanguage language);

// _access: mode 0 existence, 2 write, 4 read, 6 both; 0 on success, -1 otherwise.
int _access(const char* path, int mode);

// Win32 file operations; on failure they return FALSE and set GetLastError().
BOOL CreateDirectory(LPCTSTR path, void* securityAttributes);
BOOL RemoveDirectory(LPCTSTR path);
BOOL CopyFile(LPCTSTR existing, LPCTSTR target, BOOL failIfExists);
BOOL DeleteFile(LPCTSTR path);
BOOL MoveFile(LPCTSTR existing, LPCTSTR target);  // fails when target exists, as on Windows

// DOS wildcard match of a name (`*` any run, `?` one character), letter case ignored.
// "*.*" matches every name, including those without a dot.
BOOL MatchWildcard(LPCTSTR pattern, LPCTSTR name);
// Names (not paths) in the folder of `pattern` that match its last component,
// sorted; "." and ".." are never listed. foldersToo=FALSE lists files only.
std::vector<CString> ListFolder(LPCTSTR pattern, BOOL foldersToo = FALSE);

// The folder of the running executable, with a trailing '/'.
CString GetProgramFolder();
// $XDG_CONFIG_HOME/kelvo92/ (~/.config/kelvo92/ when unset), with a trailing '/';
// created when missing. Stands in for the Windows and system folders.
CString GetUserFolder();

// Names of the suite's programs and libraries as they are on this system.
// "HykoMirto.exe" -> "HykoMirto"; a name without ".exe" stays as it is.
CString MapProgramName(LPCTSTR name);
// The suite's own shared libraries get the "lib" prefix ("Zelvor.dll" -> "libZelvor.so");
// every other module is a plug-in loaded by file name ("KNTCAD80.dll" -> "KNTCAD80.so").
// A folder part is kept; a name already ending in ".so" stays as it is.
CString MapModuleName(LPCTSTR name);
