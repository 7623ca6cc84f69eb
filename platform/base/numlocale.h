// Numbers and the user's locale.
//
// Programs start in the C locale. The heat-loss program switches the C numeric
// locale to the user's at start (UseUserNumericLocale), after which printf,
// CString::Format and strtod use the user's decimal separator, as on Windows.
// GetLocaleInfo always describes the user's locale (the environment's LC_ALL /
// LC_NUMERIC / LC_MONETARY / LANG), whatever the C locale currently is.
#pragma once

#include <ctime>

#include "platform/base/cstring.h"
#include "platform/base/types.h"

typedef DWORD LCID;
typedef DWORD LCTYPE;

#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_SDECIMAL 0x0000000E     // decimal separator
#define LOCALE_STHOUSAND 0x0000000F    // thousands separator
#define LOCALE_IDIGITS 0x00000011      // digits after the decimal separator
#define LOCALE_ILZERO 0x00000012       // leading zero before the separator (always "1")
#define LOCALE_SCURRENCY 0x00000014    // currency symbol
#define LOCALE_ICURRDIGITS 0x00000019  // digits after the separator in money amounts
#define LOCALE_SMONDECIMALSEP 0x00000016

// setlocale(LC_NUMERIC, ""): the C numeric locale becomes the user's.
void UseUserNumericLocale();
// Back to the "C" numeric locale.
void UseCNumericLocale();

// Win32 form: the value as text into buffer (cut to size - 1); returns the
// characters written including the NUL, or the size needed when size is 0;
// 0 for an unknown lcType.
int GetLocaleInfo(LCID locale, LCTYPE lcType, LPTSTR buffer, int size);

// The user's decimal separator ('.' or ',' or another single byte).
char UserDecimalSeparator();
// Digits after the decimal separator for numbers and for money amounts.
int UserDecimalDigits();
int UserCurrencyDigits();

// A date in the user's short date format (the environment's LC_TIME / LANG):
// what a date value shows as text.
CString FormatUserDate(int year, int month, int day);

// strftime of local time; the result is cp1250.
CString FormatLocalTime(LPCTSTR format, std::time_t when);
CString FormatLocalTimeNow(LPCTSTR format);
