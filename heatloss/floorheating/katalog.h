// Reading a pipe catalogue of the suite: a dBASE table of heading rows (no
// dimension, the name of the group that follows) and pipe rows.
#pragma once

#include <functional>

#include "dbf/dbf.h"
#include "platform/base/cstring.h"

// Fields of a catalogue record.
enum PoleKatalogu {
    KATALOG_CISLO = 1,     // pipe number, the last three digits of a type code
    KATALOG_NABIZENA = 2,  // 1: offered in the settings
    KATALOG_ROZMER = 3,    // dimension text, e.g. 16x2; empty on a heading row
    KATALOG_MATERIAL = 4,  // material or product; on a heading row the group's name
    KATALOG_DA = 13,       // d_a [m]
    KATALOG_DM = 14,       // d_M [m]
    KATALOG_LAMBDA_R = 15, // λ_R [W/(m·K)]
    KATALOG_LAMBDA_M = 16, // λ_M [W/(m·K)]
    KATALOG_SR = 17,       // s_R [m]
};
constexpr int KATALOG_POCET_POLI = 17;

// Hands every record of the table at `cesta` to `zaznam` in file order, until
// it returns false. A table that states more records than it holds is read
// up to its last whole record. 1 when read; 0 after the message of a table
// that cannot be opened (the library's) or whose header is not a table's
// ("Errors found during processing !", caption "Hyko - error:").
int ProjdiKatalog(const CString& cesta, const std::function<bool(const DbfLayout& zaznam)>& zaznam);

// A number of a catalogue field, read with either decimal separator; 0 when
// it is no number.
double CtiCisloKatalogu(const char* text);
