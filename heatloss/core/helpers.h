// Helpers the parts of the heat-loss program share.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/registry.h"
#include "platform/base/types.h"

// The suite's key, written by the project manager's settings.
#define KLIC_SADY "Software\\Kelvo 92\\DomitekMirto\\Main"

// A string value of a registry key: the whole value, however long; "" when
// the key does not open, the value does not exist or holds no string.
CString NactiHodnotuRegistru(HKEY root, CString subkey, CString name);

// The typed number with every occurrence of the other decimal separator
// turned into the one of the numeric locale in force, so that "0.3" and
// "0,3" both convert under either locale.
CString UpravDesetinnyOddelovac(CString text);

// A number from outside text that may carry either decimal separator,
// converted the same under every locale: leading blanks are skipped, the
// number ends where the text stops being one, and text that does not begin
// with a number gives 0.
double CisloZTextu(const char* text);
