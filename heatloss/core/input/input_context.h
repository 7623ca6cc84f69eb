// What the input dialogs take from the application: the chosen CAD kind and
// its icon, the data folder and the data-table names. The program names a
// source that fills them from its own settings whenever a dialog reads them,
// so a CAD chosen while the program runs reaches the next dialog that opens;
// without a source (the dialogs' own tests) the values stay as set. Nothing
// here depends on the application class.
#pragma once

#include "heatloss/core/suite_settings.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/winmsg.h"

struct NastaveniVstupu {
    int TypCAD = 120;              // CAD kind, 120 = no CAD
    HICON IkonaCAD = nullptr;      // icon of the CAD kind; null: the CAD button's own
    CString DatovyAdresar;         // the data folder, ending with '/'
    CString NazvyTabulek[POCET_NAZVU_TABULEK];  // file names with the language suffix
};

// The one instance the dialogs read, refreshed from the source when one is
// named; until then the data folder and table names of the suite's settings
// (as NastavVstupZeSady) and no CAD.
NastaveniVstupu& VstupniNastaveni();

// The program's settings as the dialogs see them; null: none.
using ZdrojNastaveniVstupu = void (*)(NastaveniVstupu&);
void NastavZdrojVstupu(ZdrojNastaveniVstupu zdroj);

// Fills the data folder and the table names from the suite's settings
// (DatovyAdresarSady, JazykovaVerzeSady); the CAD kind is left as it is.
void NastavVstupZeSady();
