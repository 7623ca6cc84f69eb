// Helpers the parts of the heat-loss program share.
#pragma once

#include <cstdio>
#include <functional>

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

// Reads the records of an open table (its header read, the stream at its first
// record) by blocks of records, one read of the file for many records. Each
// whole record goes to `zaznam` as an image of `delkaObrazu` bytes at least
// (the record, a terminator, zeros), which it may split; `zaznam` returning
// false stops the reading. Returns the number of whole records handed on: fewer
// than `pocet` when the file ends inside its records or `zaznam` stopped.
int CtiZaznamyPoBlocich(FILE* soubor, int delkaZaznamu, int pocet, int delkaObrazu,
                        const std::function<bool(char* obraz)>& zaznam);
