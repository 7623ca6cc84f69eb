// Resource numbers of the radiator design: its dialogs, controls and
// pictures. The heater design's dialog number lives with the program's.
#pragma once

#include "heatloss/core/resource.h"

// Dialogs.
#define IDD_TEPLOTNIUDAJE 105
#define IDD_ZMENENEPODMINKY 106
#define IDD_PRIPOJENITELESA 107
#define IDD_UMISTENITELESA 108
#define IDD_ZAKRYTITELESA 109
#define IDD_VYBERDATABAZE 112
#define IDD_VYBERVYROBKU 114

// Pictures of the connection, position and coverage cases.
#define IDB_PRIPOJENI_1 300  // .. 304
// Three pictures, 310 to 312, one for each of the three buttons that start at IDC_UMISTENI_1; a
// new case needs a number in both ranges.
#define IDB_UMISTENI_1 310   // .. 312
#define IDB_ZAKRYTI_1 320    // .. 327

// Heater design.
#define IDC_TEPLOTNI_SPAD 1443
#define IDC_SEZNAM_TELES 1123

// Catalogue choice.
#define IDC_KATALOG 1122
// The five controls of one filter are not numbered in a fixed pattern: length takes 1111 to 1114
// and 1239, width 1115 to 1117, 1221 and 1233. Code must therefore name each control; an offset
// found for one dimension does not fit another.
#define IDC_DELKA_ZAPNUTA 1114
#define IDC_DELKA_LEVA 1111
#define IDC_DELKA_PRAVA 1112
#define IDC_DELKA_LEVY_OP 1239
#define IDC_DELKA_PRAVY_OP 1113
#define IDC_SIRKA_ZAPNUTA 1221
#define IDC_SIRKA_LEVA 1233
#define IDC_SIRKA_PRAVA 1115
#define IDC_SIRKA_LEVY_OP 1116
#define IDC_SIRKA_PRAVY_OP 1117
#define IDC_VYSKA_ZAPNUTA 1224
#define IDC_VYSKA_LEVA 1118
#define IDC_VYSKA_PRAVA 1119
#define IDC_VYSKA_LEVY_OP 1120
#define IDC_VYSKA_PRAVY_OP 1121

// Product choice.
#define IDC_VYROBKY 1130
#define IDC_POCET_TELES 1128
#define IDC_POCET_TELES_SPIN 1129
#define IDC_POCET_CLANKU 1180
#define IDC_POCET_CLANKU_SPIN 1181
#define IDC_STEJNA_TELESA 1124
#define IDC_DALSI_TELESO 1222
#define IDC_VYROBEK_TI 1190
#define IDC_VYROBEK_TEPLOTY 1191
#define IDC_CELKOVY 1179
#define IDC_POTREBA 1125
#define IDC_ZISK 1234
#define IDC_NEPOKRYTO 1228
#define IDC_NEPOKRYTO_BEZ 1192
#define IDC_REZERVA 1126
#define IDC_TOLERANCE 1127
#define IDC_KOEFICIENTY 1089

// Modified conditions.
#define IDC_DRUH_CLANKOVE 1138
// The button numbers do not follow the DruhTelesa codes: 1138 is type 1, 1139 is type 0 and 1140
// is type 2. Subtracting the first number from a button's would swap panel and sectional heaters.
#define IDC_DRUH_DESKOVE 1139
#define IDC_DRUH_TRUBKOVE 1140
#define IDC_FI_X 1141
#define IDC_FI_X_ZMENA 1088
#define IDC_FI_O 1230
#define IDC_FI_O_ZMENA 1147
#define IDC_FI_P 1143
#define IDC_FI_P_ZMENA 1150
#define IDC_FI_T 1236
#define IDC_FI_T_ZMENA 1148
#define IDC_FI_HMOTNOST 1144
#define IDC_FI_CLANKY 1146
#define IDC_FI_NOSNA 1145
#define IDC_FI_NOSNA_INFO 1152
#define IDC_FI_CLANKY_POPIS 1237
#define IDC_FI_NOSNA_POPIS 1238

// Temperature data.
#define IDC_TEPLOTA_PRIVOD 1133
#define IDC_TEPLOTA_STREDNI 1134
#define IDC_TEPLOTA_VRATKA 1229
#define IDC_TEPLOTA_ROZDIL 1235
#define IDC_TEPLOTA_TI 1178
#define IDC_REZIM_STREDNI 1131
#define IDC_REZIM_MEZE 1132
#define IDC_NOSNA_VODA 1135
#define IDC_NOSNA_PARA 1136
#define IDC_NOSNA_JINA 1137

// Connection, position, coverage.
#define IDC_PRIPOJENI_1 1162  // .. 1166
#define IDC_UMISTENI_1 1167   // .. 1169
// Eight buttons in an unbroken run right behind the position buttons. IDC_TEPLOTA_TI holds 1178,
// so this range cannot grow at its end without a clash.
#define IDC_ZAKRYTI_1 1170    // .. 1177
#define IDC_OBRAZEK_1 1300    // pictures beside the choices
