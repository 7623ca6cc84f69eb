// Resource numbers of the heat-loss program: dialogs, controls, strings,
// images and commands. The input dialogs keep theirs in their own header.
#pragma once

#if __has_include("heatloss/core/input/resource_input.h")
#include "heatloss/core/input/resource_input.h"
#endif

// Menu, toolbar, accelerators, icon and document strings of the main frame.
#define IDR_MAINFRAME 128
#define IDI_HYKO_MALA 128   // the 16×16 icon every dialog sets

// Dialogs.
#define IDD_ABOUTBOX 100
#define IDD_JAKPOKRACOVAT 110
#define IDD_NAVRHTELES 113
#define IDD_VYSLEDKY 138
#define IDD_NASTAVENISTRANKY 153

// Images.
#define IDB_UVOD 167        // the picture over the main frame's client area, 379 × 213

// About box.
#define IDC_ABOUT_VERZE 1001
#define IDC_ABOUT_FIRMA 1002

// Results dialog.
#define IDC_CELKOVY_OBJEM 1033
#define IDC_NAZEV_BUDOVY 1034
#define IDC_NAZEV_PROJEKTU 1035
#define IDC_ZTRATA_NA_OBJEM 1036
#define IDC_SEZNAM_VYSLEDKU 1210
#define IDC_CELKOVA_ZTRATA 1211

// How to go on.
#define IDC_PREPSAT_VSE 1186
#define IDC_PRIPSAT_NOVE 1187
#define IDC_BEZ_ZMEN 1188

// Page setup.
#define IDC_OKRAJ_HORNI 1091
#define IDC_OKRAJ_LEVY 1092
#define IDC_OKRAJ_DOLNI 1093
#define IDC_OKRAJ_PRAVY 1094
#define IDC_TISK_VYSLEDKU 1095
#define IDC_TISK_VSTUPU 1096

// Commands.
#define ID_VSTUPNIDATA 32771
#define ID_ZAKLADNIUDAJE 32772
#define ID_VYPOCET 32773
#define ID_TAB_OTVORY_U 32782
#define ID_TAB_STENY 32783
#define ID_TAB_SPARY 32789
#define ID_TAB_OTVORY 32791
#define ID_VOLBACAD 32792
#define ID_ZMENENEPODMINKY 32793
#define ID_NAVRHTELES 32794
#define ID_TLAKOVEPOMERY 32795
#define ID_NASTAVENIPODLAHOVKY 32800
#define ID_NAVRHPODLAHOVKY 32802
#define ID_TAB_PODLAHOVKA 32804
#define ID_TAB_TE 32805
#define ID_ENERGETICKYSTITEK 32809

// Strings.
#define IDS_PROBLEM_SOUBOR 61450
#define IDS_CHYBA 61451
#define IDS_PROBLEM_TABULKA 61452
#define IDS_UPOZORNENI 61453
#define IDS_DOTAZ 61454
