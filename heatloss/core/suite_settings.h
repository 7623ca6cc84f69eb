// What the heat-loss program takes from the suite's settings at start: the
// language suffix of its data tables, their names, its data folder, and a
// notice when the project manager has not set the folders it needs.
#pragma once

#include "platform/base/cstring.h"

// Entries of the data-table names, in the application's order.
enum NazevTabulky {
    TABULKA_STENY = 0,      // "Hyko_StK.%s.dbf"  wall constructions
    TABULKA_OTVORY_U = 1,   // "Hyko_OtK.%s.dbf"  U of openings
    TABULKA_OTVORY = 2,     // "Hyko_Ot.%s.dbf"   standard openings
    TABULKA_SPARY = 3,      // "Hyko_OtI.%s.dbf"  joints
    TABULKA_TE = 4,         // "Hyko_Te.%s.dbf"   outdoor temperatures
    TABULKA_TI_TYP_1 = 5,   // indoor temperatures of building types 1..12: 5..16
};
constexpr int POCET_NAZVU_TABULEK = 17;
extern const char* const FormatyNazvuTabulek[POCET_NAZVU_TABULEK];

// The 17 names with `jazyk` in place of "%s".
void SestavNazvyTabulek(const CString& jazyk, CString (&nazvy)[POCET_NAZVU_TABULEK]);

// Entry of the indoor-temperature table of building type 1..12.
constexpr int TabulkaTiTypu(int druhBudovy) { return TABULKA_TI_TYP_1 + druhBudovy - 1; }

// Whether a language suffix may stand in a file name: letters and digits only.
bool JePlatnaJazykovaVerze(const CString& jazyk);

// "JazykovaVerze" of the suite's key when it is a valid suffix, else "".
CString JazykovaVerzeSady();

// The data folder: "PathMain" + "/Hyko/Data/".
CString DatovyAdresarSady();

// The settings the program needs and does not find: "PathMain", "PathTmp"
// missing, "JazykovaVerze" missing or no valid suffix. Empty when all is set.
CString ChybejiciNastaveni();

// Shows ChybejiciNastaveni() as one notice (caption "Hyko - upozornění",
// exclamation icon) when something is missing; 1 when nothing was.
int OhlasChybejiciNastaveni();
