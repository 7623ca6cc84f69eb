// Numbers of the energy label's dialogs, controls and strings.
#pragma once

// Pages of the wizard.
#define IDD_ENST_IDENTIFIKACE 348
#define IDD_ENST_CHARAKTERISTIKA 349
#define IDD_ENST_KONSTRUKCE 350
#define IDD_ENST_ENERNAROCNOST 351
#define IDD_ENST_STITEK 352
#define IDD_ENST_DALSIUDAJE 353

// Page 1: kind of building, operator, owner.
#define IDC_ENST_BYDLENI 1404
#define IDC_ENST_BYDLENI_DRUH 1405
#define IDC_ENST_TERCIALNI 1406
#define IDC_ENST_TERCIALNI_DRUH 1407
#define IDC_ENST_PROVOZOVATEL 1408
#define IDC_ENST_PROVOZOVATEL_ADRESA 1409
#define IDC_ENST_PROVOZOVATEL_TELEFON 1410
#define IDC_ENST_PROVOZOVATEL_EMAIL 1411
#define IDC_ENST_UZEMI 1412
#define IDC_ENST_PARCELA 1413
#define IDC_ENST_VLASTNIK 1414
#define IDC_ENST_VLASTNIK_ADRESA 1415
#define IDC_ENST_VLASTNIK_TELEFON 1416
#define IDC_ENST_VLASTNIK_EMAIL 1417

// Page 2: dimensions, storey height, temperatures, climatic factors.
#define IDC_ENST_OBJEM 1420
#define IDC_ENST_PLOCHA 1421
#define IDC_ENST_AV 1422
#define IDC_ENST_TI 1423
#define IDC_ENST_TE 1424
#define IDC_ENST_H1 1425
#define IDC_ENST_H2 1426
#define IDC_ENST_ZNAK_V 1427
#define IDC_ENST_ZNAK_A 1428
#define IDC_ENST_ZNAK_AV 1429
#define IDC_ENST_PLOCHA_MISTNOSTI 1430
#define IDC_ENST_VYSKA_ANO 1431
#define IDC_ENST_VYSKA_NE 1432

// Page 4: the energy balance.
#define IDC_ENST_HT 1433
#define IDC_ENST_EVP 1434
#define IDC_ENST_EVV 1435
#define IDC_ENST_EVZ 1436
#define IDC_ENST_EZS 1437
#define IDC_ENST_N 1438
#define IDC_ENST_ER 1439
#define IDC_ENST_EV 1440
#define IDC_ENST_EVN 1441
#define IDC_ENST_EV_JEDNOTKA 1442
#define IDC_ENST_EVA 1443
#define IDC_ENST_VLASTNI_EZS 1452

// Page 6: the grade.
#define IDC_ENST_VERDIKT 1444
#define IDC_ENST_SEN 1445
#define IDC_ENST_ULOZIT 1446
#define IDC_ENST_TISK 1447

// Page 5: the processor.
#define IDC_ENST_ZPRACOVATEL 1448
#define IDC_ENST_ICO 1449

// Page 3: where the constructions grid goes.
#define IDC_ENST_MRIZKA 1451

// Strings.
#define IDS_ENST_TITUL 61446
#define IDS_STITEK_LIST 61449
#define IDS_STITEK_SABLONA 61471
#define IDS_STITEK_MALO_RADKU 61472
#define IDS_STITEK_ZAPIS 61473
#define IDS_STITEK_OBRAZEK 61474

// Pictures of page 6: the class arrows, the signs and the requirement's arrow.
#define IDB_ENST_TRIDA_A 355  // to IDB_ENST_TRIDA_A + 6 for "G"
#define IDB_ENST_NEJVYSE 362
#define IDB_ENST_VICE 363
#define IDB_ENST_POZADAVEK 364
