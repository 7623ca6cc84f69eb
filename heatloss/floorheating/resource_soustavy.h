// Resource numbers of the construction parameters of the floor-heating
// system: the dialog, its four construction pages, their controls and the
// pictures of the layer symbols.
#pragma once

// Dialogs.
#define IDD_PARAMETRY_SOUSTAVY 197
#define IDD_SOUSTAVA_A 196
#define IDD_SOUSTAVA_B 219
#define IDD_SOUSTAVA_C 220
#define IDD_SOUSTAVA_S 223

// The dialog.
#define IDC_SOUSTAVA_NAPOVEDA 57670
#define IDC_SOUSTAVA_RAMEC 1254
#define IDC_SOUSTAVA_MISTNOST 1255
#define IDC_SOUSTAVA_OKRUHY 1303

// Tab marks: chosen, not chosen.
#define IDB_ZNACKY_TYPU 208

// Symbols of the layers.
#define IDB_R_LAMBDA_B 199
#define IDB_R_LAMBDA_STROP 200
#define IDB_R_LAMBDA_IZ 201
#define IDB_R_LAMBDA_OMITKA 202
#define IDB_R_ALFA_STROP 203
#define IDB_THETA_I 204
#define IDB_THETA_U 205
#define IDB_LAMBDA_IZ 209
#define IDB_LAMBDA_U 214
#define IDB_LAMBDA_W 215
#define IDB_LAMBDA_WL 216
#define IDB_PSI 217
#define IDB_S_IZ 221
#define IDB_S_U 222
#define IDB_R_LAMBDA_U 224
#define IDB_S_WL 226
#define IDB_S_H 227
#define IDB_S_L 228
#define IDB_A_Z 236
#define IDB_R_ALFA 237

// Page A.
#define IDC_A_R_IZ 1259
#define IDC_A_S_IZ 1260
#define IDC_A_LAMBDA_IZ 1261
#define IDC_A_TI 1262
#define IDC_A_TU 1263
#define IDC_A_R_B 1264
#define IDC_A_R_U 1265
#define IDC_A_R_STROP 1266
#define IDC_A_R_OMITKA 1267
#define IDC_A_R_ALFA_STROP 1268
#define IDC_A_NASTAV 1269
#define IDC_A_S_U 1270
#define IDC_A_LAMBDA_U 1271
#define IDC_A_A_Z 1324

// Page B.
#define IDC_B_R_IZ 1272
#define IDC_B_S_IZ 1273
#define IDC_B_LAMBDA_IZ 1274
#define IDC_B_TI 1275
#define IDC_B_TU 1276
#define IDC_B_R_B 1277
#define IDC_B_R_U 1278
#define IDC_B_R_STROP 1279
#define IDC_B_R_OMITKA 1280
#define IDC_B_R_ALFA_STROP 1281
#define IDC_B_NASTAV 1282
#define IDC_B_S_U 1283
#define IDC_B_LAMBDA_U 1284
#define IDC_B_S_WL 1298
#define IDC_B_LAMBDA_WL 1299
#define IDC_B_S_H 1300
#define IDC_B_S_L 1301
#define IDC_B_A_Z 1325
#define IDC_B_LT 1330

// Page C.
#define IDC_C_VYZTUHY 1256
#define IDC_C_LAMBDA_W 1257
#define IDC_C_PSI 1258
#define IDC_C_R_IZ 1285
#define IDC_C_S_IZ 1286
#define IDC_C_LAMBDA_IZ 1287
#define IDC_C_TI 1288
#define IDC_C_TU 1289
#define IDC_C_R_B 1290
#define IDC_C_R_U 1291
#define IDC_C_R_STROP 1292
#define IDC_C_R_OMITKA 1293
#define IDC_C_R_ALFA_STROP 1294
#define IDC_C_NASTAV 1295
#define IDC_C_S_U 1296
#define IDC_C_LAMBDA_U 1297
#define IDC_C_A_Z 1326

// Page S.
#define IDC_S_R_IZ 1373
#define IDC_S_S_IZ 1374
#define IDC_S_LAMBDA_IZ 1375
#define IDC_S_TI 1376
#define IDC_S_TU 1377
#define IDC_S_R_B 1378
#define IDC_S_R_U 1379
#define IDC_S_R_STROP 1380
#define IDC_S_R_OMITKA 1381
#define IDC_S_R_ALFA_STROP 1382
#define IDC_S_NASTAV 1383
#define IDC_S_S_U 1384
#define IDC_S_LAMBDA_U 1385
#define IDC_S_A_Z 1386
#define IDC_S_R_ALFA 1388

// Where each page draws its cross-section (the same number on every page).
#define IDC_SOUSTAVA_OBRAZEK 1390
