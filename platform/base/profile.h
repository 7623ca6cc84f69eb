// The application profile: what the framework's GetProfileString and kin read
// and write for the running program.
//
// After SetProfileRegistryKey("Kelvo 92") the values live in the registry
// under HKEY_CURRENT_USER "Software\Kelvo 92\<profile name>\<section>"
// (strings as REG_SZ, integers as REG_DWORD). Without a registry key they live
// in the ini file "<executable name>.INI" in the user folder, as the framework
// keeps them in the Windows folder.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

void SetProfileRegistryKey(LPCTSTR company);
// The profile name (default: AfxGetAppName()).
void SetProfileName(LPCTSTR name);
// The ini file used without a registry key (default: the executable's name + ".INI");
// a bare file name lies in the user folder.
void SetProfileIniFile(LPCTSTR fileName);
// Back to no registry key and default names (for tests).
void ResetProfile();

CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
// value == NULL deletes the entry; entry == NULL deletes the whole section.
BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
