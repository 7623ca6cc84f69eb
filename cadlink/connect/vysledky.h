// Building and reading the results of CAD requests.
//
// A point array is a VARIANT of VT_ARRAY | VT_R8 over a two-dimensional array
// of doubles: dimension 1 is the coordinate (0 x, 1 y, 2 z), dimension 2 the
// point in the order picked, both from 0. An outline is a point array whose
// last column, when the user ended the picking, is (0, 0, area).
//
// An attribute table is a VARIANT of VT_ARRAY | VT_BSTR over a
// two-dimensional array of strings: dimension 1 is the column (0 the object's
// name, 1 the attribute's name, 2 its value as text), dimension 2 the
// attribute, both from 0.
#pragma once

#include "platform/automation/variant.h"

#include <string>

// Plug-in side ------------------------------------------------------------------

// Appends a point. An empty (VT_EMPTY or VT_ERROR) result becomes a 3 x 1
// array holding it (VT_ERROR when the array cannot be made); a point array of
// two dimensions gets one more column. Any other VARIANT is left as it is and
// gives E_INVALIDARG. S_OK when the point was added.
HRESULT PridejBod(const double bod[3], VARIANT& vysledek);

// Makes the VARIANT a one-dimensional VT_R8 array of n doubles from index 0
// (what is in the VARIANT is freed first). E_OUTOFMEMORY when it cannot be made.
HRESULT VytvorPoleR8(VARIANT& vysledek, const double* hodnoty, int n);

// Makes the VARIANT an empty attribute table of 3 x k strings, freeing what it
// held. E_OUTOFMEMORY when it cannot be made.
HRESULT VytvorTabulkuAtributu(VARIANT& vysledek, int k);
// Writes row a of an attribute table (cp1250 texts).
HRESULT ZapisAtribut(VARIANT& tabulka, int a, const char* objekt, const char* nazev,
                     const char* hodnota);

// Sets the VARIANT to the no-result value of VARIANT requests.
void NastavBezVysledku(VARIANT& vysledek);

// Host side ---------------------------------------------------------------------

// Number of columns of a point array; -1 when the VARIANT is none.
int PocetBodu(const VARIANT& body);
// Column i of a point array; false when there is no such column.
bool CtiBod(const VARIANT& body, int i, double bod[3]);

// Number of attributes of an attribute table; -1 when the VARIANT is none.
int PocetAtributu(const VARIANT& tabulka);
// Row a of an attribute table in cp1250; false when there is no such row.
bool CtiAtribut(const VARIANT& tabulka, int a, std::string* objekt, std::string* nazev,
                std::string* hodnota);
// The value of the first attribute of that name (compared exactly).
bool NajdiAtribut(const VARIANT& tabulka, const char* nazev, std::string* hodnota);
