// The registry of the current user (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and
// HKEY_CLASSES_ROOT) kept in one text file, "registry.txt" in the user folder
// (paths.h GetUserFolder), shared by every program of the suite. Each call sees
// the file as it is now: a change made by another program is read again when
// the file's identity or time changed; a write takes an exclusive lock on
// "registry.lock", re-reads, changes and replaces the file atomically. A file
// that is there but cannot be read reads as empty, and every change then
// fails with ERROR_ACCESS_DENIED and leaves it as it is.
//
// Key paths use '\' and are found without regard to letter case, as are value
// names. String values are cp1250 bytes as given.
#pragma once

#include "platform/base/types.h"

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002)

typedef DWORD REGSAM;

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F

#define REG_OPTION_NON_VOLATILE 0x00000000L
#define REG_CREATED_NEW_KEY 0x00000001L
#define REG_OPENED_EXISTING_KEY 0x00000002L

// All return ERROR_SUCCESS or a Win32 error code: a missing key or value is
// ERROR_FILE_NOT_FOUND, a bad handle ERROR_INVALID_HANDLE, a buffer too small
// ERROR_MORE_DATA (with the size needed in *cbData).
LONG RegOpenKey(HKEY key, LPCTSTR subKey, PHKEY result);
LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD options, REGSAM sam, PHKEY result);
LONG RegCreateKey(HKEY key, LPCTSTR subKey, PHKEY result);
LONG RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD reserved, LPTSTR keyClass, DWORD options, REGSAM sam,
                    void* securityAttributes, PHKEY result, LPDWORD disposition);
LONG RegCloseKey(HKEY key);
// REG_SZ data comes back with its terminating NUL (counted in *cbData);
// REG_DWORD as 4 bytes. data == NULL asks only for type and size.
LONG RegQueryValueEx(HKEY key, LPCTSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD cbData);
// REG_SZ takes the bytes up to the first NUL within cbData; REG_DWORD needs cbData >= 4.
LONG RegSetValueEx(HKEY key, LPCTSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD cbData);
LONG RegDeleteValue(HKEY key, LPCTSTR valueName);
// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED otherwise).
LONG RegDeleteKey(HKEY key, LPCTSTR subKey);
// Subkeys in order of their names (letter case ignored); values in the order they were created.
LONG RegEnumKeyEx(HKEY key, DWORD index, LPTSTR name, LPDWORD cchName, LPDWORD reserved, LPTSTR keyClass,
                  LPDWORD cchClass, void* lastWriteTime);
LONG RegEnumValue(HKEY key, DWORD index, LPTSTR valueName, LPDWORD cchValueName, LPDWORD reserved, LPDWORD type,
                  LPBYTE data, LPDWORD cbData);
