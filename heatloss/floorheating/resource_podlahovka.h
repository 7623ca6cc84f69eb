// Dialog and control numbers of the floor-heating dialogs.
#pragma once

// Gives the floor-heating dialogs, their pictures and their controls the numbers by which code and
// templates refer to them. A control number has to be unique only within its own dialog: 1351
// serves both IDC_PN_MIN_SIGMA and IDC_NP_ULOZENI. A lookup must therefore use the name whose
// prefix (PN settings, NP design, NZ remedies) belongs to the dialog it runs in.
enum : int {
    IDD_NAVRHPODLAHOVKY = 229,
    IDD_NASTAVENIPODLAHOVKY = 230,
    IDD_NEPOKRYTAZTRATA = 237,

    // Pictures beside the settings' temperatures: supply, return and their difference.
    IDB_PN_PRIVOD = 231,
    IDB_PN_ZPATECKA = 233,
    IDB_PN_SPAD = 235,

    // Settings.
    IDC_PN_VYROBCE = 1337,
    IDC_PN_PRUMER = 1338,
    IDC_PN_SUCHA_TRUBKA = 1339,
    IDC_PN_PRIVOD = 1305,
    IDC_PN_ZPATECKA = 1307,
    IDC_PN_SPAD = 1309,
    IDC_PN_MAX_DELKA = 1323,
    IDC_PN_TOLERANCE = 1348,
    IDC_PN_ROZDIL = 1349,
    IDC_PN_MIN_SIGMA = 1351,
    IDC_PN_MAX_PRUTOK = 1352,
    IDC_PN_MIN_PRUTOK = 1353,
    IDC_PN_MRIZKA = 1321,
    IDC_PN_TYP_A = 1387,
    IDC_PN_TYP_B = 1388,
    IDC_PN_TYP_S = 1389,
    IDC_PN_TYP_C = 1390,

    // Design.
    IDC_NP_TRUBKA = 1443,
    IDC_NP_TELESO = 1334,
    IDC_NP_RUCNI_INFO = 1310,
    IDC_NP_RUCNI = 1306,
    IDC_NP_EN1264 = 1304,
    IDC_NP_SUCHY = 1308,
    IDC_NP_VYKRES = 1332,
    IDC_NP_ULOZENI = 1351,
    IDC_NP_UZIVATEL = 1350,
    IDC_NP_NAPOVEDA = 57670,
    IDC_NP_SOUSTAVA = 1331,
    IDC_NP_RUCNI_ULOZ = 1396,
    IDC_NP_MRIZKA = 1302,

    // Remedies.
    IDC_NZ_TEXT = 1335,
    IDC_NZ_TELESO = 1342,
    IDC_NZ_OKRAJ = 1343,
    IDC_NZ_OKRAJ_DALSI = 1344,
    IDC_NZ_TOLERANCE = 1345,
    IDC_NZ_BEZ_ZMEN = 1346,
    IDC_NZ_KONEC = 1347,
};

// Remedy codes of the uncovered-loss dialog.
enum : int {
    // None of these codes equals IDOK (1) or IDCANCEL (2), so a remedy stays distinct from the
    // standard dialog results.
    VOLBA_TOLERANCE = 121,
    VOLBA_KONEC = 123,
    VOLBA_TELESO = 125,
    VOLBA_OKRAJ_DALSI = 127,
    VOLBA_OKRAJ = 129,
    VOLBA_BEZ_ZMEN = 131,
};
