#include "heatloss/core/input/input_context.h"

NastaveniVstupu& VstupniNastaveni()
{
    static NastaveniVstupu nastaveni;
    return nastaveni;
}

void NastavVstupZeSady()
{
    NastaveniVstupu& n = VstupniNastaveni();
    n.DatovyAdresar = DatovyAdresarSady();
    SestavNazvyTabulek(JazykovaVerzeSady(), n.NazvyTabulek);
}
