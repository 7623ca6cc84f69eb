// The calculation results as the results list shows them, and their export
// into the project rooms table (one room record per room: number, name,
// indoor temperature, total loss and "NE" for no floor heating).
#pragma once

#include <functional>
#include <vector>

#include "heatloss/core/rooms_table.h"
#include "platform/base/cstring.h"

// Columns of the results list.
enum ZarovnaniSloupce { ZAROVNANI_VLEVO, ZAROVNANI_NA_STRED, ZAROVNANI_VPRAVO };
struct SloupecVysledku {
    const char* nadpis;
    int sirka;  // pixels
    ZarovnaniSloupce zarovnani;
};
constexpr int POCET_SLOUPCU_VYSLEDKU = 14;
extern const SloupecVysledku SloupceVysledku[POCET_SLOUPCU_VYSLEDKU];

// Text of column `sloupec` (0-13) for room r, under the numeric locale in
// force. Column 13, the floor surface temperature a floor heating would need,
// is empty where the room's loss per floor area is not above zero.
CString TextBunkyVysledku(int r, int sloupec);

// The three totals under the list: volume, loss, loss per volume.
CString TextCelkovehoObjemu();
CString TextCelkoveZtraty();
CString TextCelkoveZtratyNaObjem();

// One row of the list as the export takes it: the texts of columns 1, 2, 3
// and 8 (each at most 167 characters).
struct RadekVysledku {
    int Poradi = 0;  // room index r
    CString Cislo;
    CString Nazev;
    CString Ti;
    CString Ztrata;
};

// The list's rows, rooms 1 .. PocetMistnosti - 1; none while `StavDat` is 1.
std::vector<RadekVysledku> RadkyVysledku();

// Choices of the question asked when the table holds rows below rooms.
enum VolbaExportu {
    VOLBA_BEZ_ZMEN = 21,      // leave the table as it is
    VOLBA_PRIPSAT_NOVE = 22,  // append only rooms not yet in the table
    VOLBA_PREPSAT_VSE = 23,   // overwrite everything
};

// 1 when some record of the table holds a design: a continuation row (an
// empty room name: a further circuit or a heater of the room above) or a
// floor-heated room.
int JeRozpisPodMistnosti(const TabulkaMistnosti& tabulka);

// The table in memory: one room record per row, every earlier record gone.
void PrepisVse(TabulkaMistnosti& tabulka, const std::vector<RadekVysledku>& radky);
// The table in memory: a room record appended for each row whose number
// (as it would be stored) is no room record's field 1 yet. A room that is
// there keeps every field but its name, which a renamed room takes; the
// records below rooms stay where they are.
void PripisNove(TabulkaMistnosti& tabulka, const std::vector<RadekVysledku>& radky);

// Results of the export.
enum { EXPORT_CHYBA = 0, EXPORT_ZAPSANO = 1, EXPORT_BEZ_ZMEN = 2 };

// The export of OK in the results dialog, on the table at `cesta`. Rows with
// an empty number or name are left out and listed in a message. When the
// table holds rows below rooms, `zeptejSe` is asked (the question dialog) and
// returns its choice; anything but 22 or 23 (Storno among them) leaves the
// table alone. The table is replaced only once it is written whole.
// EXPORT_ZAPSANO, EXPORT_BEZ_ZMEN, or EXPORT_CHYBA after a message saying that
// nothing was written (the results dialog then stays open).
int ZapisVysledkyDoTabulky(const CString& cesta, const std::vector<RadekVysledku>& radky,
                           const std::function<int()>& zeptejSe);

// The same on the job's rooms table (`CestaSouboruMistnosti`) and the list
// rows of the global results.
int ZapisVysledkyDoTabulky(const std::function<int()>& zeptejSe);
