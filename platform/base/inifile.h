// Private ini files with the Windows rules: sections and keys are found without
// regard to letter case, the value is the text after '=' with blanks around it
// removed (and one pair of enclosing quotes), a missing file reads as an empty
// file, writing creates it and keeps every other line. A file name without a
// folder lies in the user folder (paths.h GetUserFolder).
#pragma once

#include "platform/base/types.h"

// section == NULL lists the section names, key == NULL the keys of a section,
// each ending with a NUL and the list with a second NUL. Returns the characters
// copied without the final NUL; a value cut to the buffer gives size - 1.
DWORD GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size,
                              LPCTSTR fileName);
// The leading decimal integer of the value; defaultValue when the key is missing.
UINT GetPrivateProfileInt(LPCTSTR section, LPCTSTR key, int defaultValue, LPCTSTR fileName);
// value == NULL deletes the key; key == NULL deletes the section. The file is
// replaced atomically. A file that is there but cannot be read is left as it
// is: FALSE, with GetLastError() ERROR_ACCESS_DENIED.
BOOL WritePrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR fileName);
