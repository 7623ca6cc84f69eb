// Dynamic libraries by file name: a full path, or a bare name looked for in the
// program folder only (never the system's library search path, so a library
// planted elsewhere is not loaded). ".dll" names map through MapModuleName
// (paths.h): "KNTCAD80.dll" is the plug-in "KNTCAD80.so", "Zelvor.dll" the
// library "libZelvor.so".
#pragma once

#include "platform/base/types.h"

typedef void (*FARPROC)();

// NULL on failure with GetLastError() ERROR_MOD_NOT_FOUND (no such file) or
// ERROR_BAD_EXE_FORMAT (the file is not a loadable library).
HMODULE LoadLibrary(LPCTSTR fileName);
// A module already loaded, without taking a reference; NULL names the program itself.
HMODULE GetModuleHandle(LPCTSTR moduleName);
// NULL with ERROR_PROC_NOT_FOUND when the library has no such export.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);
