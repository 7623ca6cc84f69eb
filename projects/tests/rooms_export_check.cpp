// Writes one room into a project rooms table with the heat-loss program's
// results export, as its results dialog does on OK. Exit status 0 when the
// table took it.
#include <cstdio>

#include "heatloss/core/results_export.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    RadekVysledku radek;
    radek.Poradi = 1;
    radek.Cislo = "101";
    radek.Nazev = "Obývací pokoj";
    radek.Ti = "20";
    radek.Ztrata = "474.3";
    const int vysledek = ZapisVysledkyDoTabulky(argv[1], {radek}, [] { return int(VOLBA_BEZ_ZMEN); });
    std::printf("%d\n", vysledek);
    return vysledek == EXPORT_ZAPSANO ? 0 : 1;
}
