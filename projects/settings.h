// The suite's settings: the values under "Software\Kelvo 92\DomitekMirto\Main"
// that this program alone writes and every program of the suite reads, and
// the folders the program derives from its own folder.
#pragma once

#include "platform/base/cstring.h"

#define DOMITEK_KLIC_SADY "Software\\Kelvo 92\\DomitekMirto\\Main"
#define DOMITEK_DELKA_HODNOTY 260

struct NastaveniSady {
    char PathAcad[DOMITEK_DELKA_HODNOTY];
    char AcadCfg[DOMITEK_DELKA_HODNOTY];
    char PathIcad[DOMITEK_DELKA_HODNOTY];
    char IcadCfg[DOMITEK_DELKA_HODNOTY];
    CString VerzeCADu;
    CString JazykovaVerze;
    CString JazykovaVerzeDetailne;
    char PathDocedit[DOMITEK_DELKA_HODNOTY];
    char User[DOMITEK_DELKA_HODNOTY];
    char DataBaseEditor[DOMITEK_DELKA_HODNOTY];
    char Profese[DOMITEK_DELKA_HODNOTY];
    char Excel[DOMITEK_DELKA_HODNOTY];
    char PathMain[DOMITEK_DELKA_HODNOTY];
    char PathProject[DOMITEK_DELKA_HODNOTY];
    char PathProjectf[DOMITEK_DELKA_HODNOTY];
    char PathTmp[DOMITEK_DELKA_HODNOTY];
    char PathData[DOMITEK_DELKA_HODNOTY];
    char PathWorking[DOMITEK_DELKA_HODNOTY];
    char PathArchiv[DOMITEK_DELKA_HODNOTY];
    char PathCalc[DOMITEK_DELKA_HODNOTY];
    char CurrProd[DOMITEK_DELKA_HODNOTY];
    int ArProfese;
    // Templates and structure tables: the program folder's "Stru" at start,
    // "PathMain"'s once the settings dialog is confirmed.
    char SlozkaStruktur[DOMITEK_DELKA_HODNOTY];
};

extern NastaveniSady Nastaveni;

// The label of the table editor's setting in the settings dialog, as messages name it.
inline constexpr char kNastaveniEditoruTabulek[] = "Databázový editor";

// Copies a value into its buffer, cut to 259 characters.
void NastavHodnotu(char (&cil)[DOMITEK_DELKA_HODNOTY], const char* hodnota);

// Every default of the settings: the fixed ones, and the folders and programs
// below `programFolder` (given without a trailing slash), the structure folder among them.
void SetDefaultFolders(const char* programFolder);

// Reads the 22 values from the registry in the program's order, each with
// the value in memory as its default.
void NactiNastaveni();
// Writes them in the order of the settings dialog's OK.
void UlozNastaveni();
