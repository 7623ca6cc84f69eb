// The hand-over records of the Room, Wall and Opening dialogs, the shared
// list of loaded table records, and the table operations of the Data dialog
// (adding an item from a record, removing one with everything below it).
#pragma once

#include <string>
#include <vector>

#include "heatloss/core/building_data.h"

struct TZadanaMistnost {
    char SvetStrana[10];     // the chosen entry of the cardinal-point list
    int Index;               // the number shown in the index field
    char Cislo[50];
    char Nazev[100];
    int Delka;               // [mm]
    int Vyska;               // [mm]
    int Sirka;               // [mm]
    int Ti;                  // [°C]
    int PocetDveri;
    int VymenaVzduchu;       // [m³/h]
};

struct TZadanaStena {
    int StranaTeploty;       // 1 external wall, 2 interior wall
    char Druh[4];
    int Cislo;
    int Sirka;               // [mm]
    int Vyska;               // [mm]
    double U;
    int RozdilTeplot;        // [K], stored with the wall
    int VybranyRozdil;       // Ti minus the picked adjacent temperature
    int TeplotaSousedni;     // [°C]
};

struct TZadanyOtvor {
    char Druh[4];
    int Cislo;
    int Sirka;               // [mm]
    int Vyska;               // [mm]
    double U;
    double i;
    int DelkaSpar;           // [mm]
    int Pocet;
};

extern TZadanaMistnost ZadanaMistnost;
extern TZadanaStena ZadanaStena;
extern TZadanyOtvor ZadanyOtvor;

// Kind of building of the B picker: 0 none yet, 1 detached, 2 terraced.
extern int DruhZastavby;

// The record images of the table picker that is open (one at a time).
extern std::vector<std::string> NacteneRadky;

// The data dialog's current room and wall: KurzorMistnosti - 1 and
// KurzorSteny - 1, or 0 when that is no item of the tables.
int AktualniMistnost();
int AktualniStena();

// Copies a text into a table field of `sirka` characters, cut to fit.
void UlozText(char* cil, int sirka, const char* zdroj);

// Adds an item after the last one of its level from the hand-over record and
// returns its index; 0 when the level is full (or the parent is no item).
int PridejMistnost(const TZadanaMistnost& m);
int PridejStenu(int r, const TZadanaStena& s);
int PridejOtvor(int r, int w, const TZadanyOtvor& o);

// Removes an item and moves the ones after it down by one with everything
// below them; a count never drops below 1.
void OdeberOtvor(int r, int w, int k);
void OdeberStenu(int r, int w);
void OdeberMistnost(int r);
