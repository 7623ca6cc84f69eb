// The arithmetic of the radiator design, without any window: the exponent of
// a heater, the factors that depend on temperatures and on the number of
// elements, the dimension filters of a catalogue and the code of a heater row.
#pragma once

#include <vector>

#include "platform/base/cstring.h"

// Heater types of the catalogue and the heater record.
enum DruhTelesa { TELESO_DESKOVE = 0, TELESO_CLANKOVE = 1, TELESO_TRUBKOVE = 2 };

// The exponent of the heater's output curve: its own (catalogue) exponent when
// above zero, else 1.33 for a panel, 1.25 for a sectional or a tubular heater,
// 0 for any other type.
double UrciExponent(int druh, double vlastniExponent);

// Mass-flow factor: the logarithmic mean temperature difference against the
// arithmetic one, times 1.01, raised to n.
double SoucinitelHmotnostnihoToku(double ts, double tr, double tm, double ti, double n);

// Temperature factor ((tm - ti) / 60) ^ n: 1.0 at 90/70/20.
double SoucinitelTeploty(double tm, double ti, double n);

// Element-count factor of a sectional heater. The curve was fitted for 3 to 30
// elements; a count outside that takes the value at the nearer end, so that a
// short or a long heater never counts as delivering nothing.
double SoucinitelPoctuClanku(int pocet);

// Whether design temperatures can give finite factors: supply above return,
// return above the room. Otherwise `chyba` says what is wrong.
bool JsouTeplotyPlatne(double ts, double tr, double ti, CString& chyba);

// A number written by any program of the suite: either decimal mark, 0 when
// the text holds none.
double CisloTextu(const char* text);

// ---- the catalogue

// The catalogue tables the radiator design knows: "IQD_" and one of eleven
// numbers. The name upper-cased when it is one of them, else "".
CString OverKatalog(const CString& tabulka);

// One comparison of a dimension with a limit. Operator codes 0 "<", 1 "<=",
// 2 "=", 3 ">=", 4 ">"; any other sets no condition. A dimension of 0 or less
// never passes. true when the product fails it.
bool NevyhovujeRozmer(double rozmer, int operace, double mez);

// A dimension filter: left value, left operator, dimension, right operator,
// right value ("0 <= length < 3000"). Operators are combo indexes (-1 none).
struct FiltrRozmeru {
    int zapnut = 0;
    double levy = 0.0;
    double pravy = 0.0;
    int levyOperator = -1;
    int pravyOperator = -1;
};
// true when the filter is off or the dimension passes both comparisons.
bool VyhovujeFiltru(const FiltrRozmeru& filtr, double rozmer);

// Elements a sectional heater needs to deliver `potreba` with `pocetTeles`
// heaters of `vykonClanku` each: rounded up (by 0.999) to a whole element.
int PotrebnyPocetClanku(double potreba, int pocetTeles, double vykonClanku);

// Code of a heater row: the table name from its fifth character followed by
// the product number in three digits (IQD_73521 and 12 give 73521012).
CString KodTelesa(const CString& tabulka, int cisloVyrobku);

// A heater row of the rooms table as the heater design writes it: what the
// fields hold, and their texts by field number (3, 5 to 13, 40, 41; the
// others stay empty).
struct RadekTelesa {
    int ti = 20;            // the room's temperature, whole degrees
    double vykon = 0.0;     // catalogue output x elements x overall factor [W]
    CString typ;            // the catalogue row's type text
    CString kod;            // KodTelesa
    int clanku = 1;
    double celkovy = 0.0;
    double fiX = 1.0, fiO = 1.0, fiP = 1.0, fiT = 1.0;
    double privod = 0.0, vratka = 0.0;
};
struct PoleTelesa {
    int pole;
    CString text;
};
std::vector<PoleTelesa> PoleRadkuTelesa(const RadekTelesa& radek);
