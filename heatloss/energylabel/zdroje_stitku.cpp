// The energy label's resources: its strings and the templates of the
// wizard's pages.
#include "heatloss/energylabel/resource_stitek.h"
#include "heatloss/energylabel/stitek.h"

void RegistrujZdrojeStitku()
{
    AfxRegisterStrings({
        {IDS_ENST_TITUL, "Energetický štítek budovy"},
        {IDS_STITEK_LIST, "EnStitek$"},
        {IDS_STITEK_SABLONA, "Nelze otevřít šablonu štítku %s"},
        {IDS_STITEK_MALO_RADKU, "Tabulka %s v souboru %s má jen %d řádků, štítek jich potřebuje %d."},
        {IDS_STITEK_ZAPIS, "Štítek nelze zapsat do souboru %s"},
        {IDS_STITEK_OBRAZEK, "Obrázek štítku nelze zkopírovat do souboru %s"},
    });
}
