// The building being designed: building data, the fixed tables of rooms,
// walls and openings, the calculation results, and the counters, cursors and
// edit flags that the dialogs share.
//
// Everything is a program-wide global indexed from 1 (slot 0 of every table
// stays unused) and every count is stored as last index + 1, so a count of 1
// means "none".
//
// The document content (building data, the three tables and the room count)
// lives in one struct, `HykoBudova`, whose single global instance `theBudova`
// the familiar globals refer to (`UdajeBudovy`, `UdajeMistnosti`, ...,
// `PocetMistnosti` are references into it). This lets the document reader
// fill a separate `HykoBudova` and replace the open building in one
// assignment only when a file was read completely; a bad file never leaves
// half-overwritten tables behind. Results, counters and flags are not part
// of a document and stay plain globals.
#pragma once

#include <cstdint>

// Capacities. They belong to the file format too: a document never holds more.
constexpr int HYKO_MAX_MISTNOSTI = 98;   // rooms 1..98
constexpr int HYKO_MAX_STEN = 19;        // walls 1..19 of a room
constexpr int HYKO_MAX_OTVORU = 19;      // openings 1..19 of a wall

constexpr int HYKO_SLOTY_MISTNOSTI = 99;
constexpr int HYKO_SLOTY_STEN = 99 * 20;
constexpr int HYKO_SLOTY_OTVORU = 99 * 20 * 20;

// Text widths: characters that fit, the buffer holds one more for the NUL.
constexpr int HYKO_TEXT_BUDOVY = 49;
constexpr int HYKO_TEXT_VYSKY = 11;
constexpr int HYKO_TEXT_DRUHU_BUDOVY = 255;
constexpr int HYKO_TEXT_MISTNOSTI = 19;
constexpr int HYKO_TEXT_SVETOVE_STRANY = 18;
constexpr int HYKO_TEXT_DRUHU = 3;

// Slot of wall w of room r, and of opening k of that wall.
constexpr int SlotSteny(int r, int w) { return 20 * r + w; }
constexpr int SlotOtvoru(int r, int w, int k) { return 20 * (20 * r + w) + k; }

struct TUdajeBudovy {
    char NazevProjektu1[HYKO_TEXT_BUDOVY + 1];
    char NazevProjektu2[HYKO_TEXT_BUDOVY + 1];
    char NazevBudovy1[HYKO_TEXT_BUDOVY + 1];
    char NazevBudovy2[HYKO_TEXT_BUDOVY + 1];
    char Vypracoval[HYKO_TEXT_BUDOVY + 1];
    char Datum[HYKO_TEXT_BUDOVY + 1];
    char CisloZakazky[HYKO_TEXT_BUDOVY + 1];
    char EvidencniCislo[HYKO_TEXT_BUDOVY + 1];
    char Poznamka[HYKO_TEXT_BUDOVY + 1];
    int32_t Te;                                   // design outdoor temperature [°C]
    char Lokalita[HYKO_TEXT_BUDOVY + 1];
    char NadmorskaVyska[HYKO_TEXT_VYSKY + 1];     // altitude [m] as text
    char Vetrnost[HYKO_TEXT_BUDOVY + 1];
    int32_t B;                                    // characteristic building number [Pa^0.67]
    double p2;                                    // heat-up allowance
    char DruhBudovyText[HYKO_TEXT_DRUHU_BUDOVY + 1];
    int32_t DruhBudovy;                           // building type 1..12
    char TabulkaTi[HYKO_TEXT_DRUHU_BUDOVY + 1];
};

struct TUdajeMistnosti {
    char Cislo[HYKO_SLOTY_MISTNOSTI][HYKO_TEXT_MISTNOSTI + 1];
    char Nazev[HYKO_SLOTY_MISTNOSTI][HYKO_TEXT_MISTNOSTI + 1];
    int32_t Delka[HYKO_SLOTY_MISTNOSTI];          // [mm]
    int32_t Sirka[HYKO_SLOTY_MISTNOSTI];          // [mm]
    int32_t Vyska[HYKO_SLOTY_MISTNOSTI];          // [mm]
    int32_t Ti[HYKO_SLOTY_MISTNOSTI];             // [°C]
    int32_t PocetDveri[HYKO_SLOTY_MISTNOSTI];     // may be negative
    int32_t VymenaVzduchu[HYKO_SLOTY_MISTNOSTI];  // [m³/h]
    char SvetStrana[HYKO_SLOTY_MISTNOSTI][HYKO_TEXT_SVETOVE_STRANY + 1];
    int32_t PocetSten[HYKO_SLOTY_MISTNOSTI];      // walls + 1
};

struct TUdajeSteny {
    int32_t Sirka[HYKO_SLOTY_STEN];               // [mm]
    int32_t Vyska[HYKO_SLOTY_STEN];               // [mm]
    int32_t RozdilTeplot[HYKO_SLOTY_STEN];        // [K]
    double U[HYKO_SLOTY_STEN];                    // [W/(m²·K)]
    char Druh[HYKO_SLOTY_STEN][HYKO_TEXT_DRUHU + 1];
    int32_t PocetOtvoru[HYKO_SLOTY_STEN];         // openings + 1
};

struct TUdajeOtvoru {
    int32_t Sirka[HYKO_SLOTY_OTVORU];             // [mm], one opening
    int32_t Vyska[HYKO_SLOTY_OTVORU];             // [mm], one opening
    double U[HYKO_SLOTY_OTVORU];                  // [W/(m²·K)]
    double i[HYKO_SLOTY_OTVORU];                  // joint permeability as entered
    int32_t DelkaSpar[HYKO_SLOTY_OTVORU];         // [mm], one opening
    int32_t Pocet[HYKO_SLOTY_OTVORU];             // openings of this entry
    char Druh[HYKO_SLOTY_OTVORU][HYKO_TEXT_DRUHU + 1];
};

struct TVysledekMistnosti {
    double Plocha[HYKO_SLOTY_MISTNOSTI];
    double Objem[HYKO_SLOTY_MISTNOSTI];
    double Povrch[HYKO_SLOTY_MISTNOSTI];
    double ZtrataProstupem[HYKO_SLOTY_MISTNOSTI];
    double ZtrataVetranim[HYKO_SLOTY_MISTNOSTI];
    double CelkovaZtrata[HYKO_SLOTY_MISTNOSTI];
    double ZtrataNaObjem[HYKO_SLOTY_MISTNOSTI];
    double ZtrataNaPlochu[HYKO_SLOTY_MISTNOSTI];
    double ZtrataNaObjemAKelvin[HYKO_SLOTY_MISTNOSTI];
};

struct TVysledkyBudovy {
    double CelkovyObjem;
    double CelkovaZtrataProstupem;
    double CelkovaZtrataVetranim;
    double CelkovaZtrata;
    double CelkovaZtrataNaObjem;
};

// What a heat-loss document holds.
struct HykoBudova {
    TUdajeBudovy UdajeBudovy;
    TUdajeMistnosti UdajeMistnosti;
    TUdajeSteny UdajeSteny;
    TUdajeOtvoru UdajeOtvoru;
    int32_t PocetMistnosti = 1;                   // rooms + 1
};

extern HykoBudova theBudova;

extern TUdajeBudovy& UdajeBudovy;
extern TUdajeMistnosti& UdajeMistnosti;
extern TUdajeSteny& UdajeSteny;
extern TUdajeOtvoru& UdajeOtvoru;
extern int32_t& PocetMistnosti;

extern TVysledekMistnosti VysledekMistnosti;
extern TVysledkyBudovy VysledkyBudovy;

extern int32_t StavDat;            // 1 at start, 2 once building data exist
extern int32_t KurzorMistnosti;
extern int32_t KurzorSteny;
extern int32_t KurzorOtvoru;
extern int32_t AktivniSeznam;      // data dialog list with the focus: 1 rooms, 2 walls, 3 openings
extern int32_t VybranaMistnost;
extern int32_t VybranaStena;
extern int32_t VybranyOtvor;
extern int32_t UpravaMistnosti;    // 1 while an existing entry is edited, 0 for a new one
extern int32_t UpravaSteny;
extern int32_t UpravaOtvoru;

// Whether the counts of a building stay within the capacities (room count
// 1..99, each valid room's wall count 1..20, each valid wall's opening
// count 1..20). Everything that walks the tables may rely on it.
bool KapacityDodrzeny(const HykoBudova& budova);
