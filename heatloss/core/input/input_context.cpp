#include "heatloss/core/input/input_context.h"

NastaveniVstupu& VstupniNastaveni()
{
    // Until the application says otherwise, the folders and names of the
    // suite's settings and no CAD.
    static NastaveniVstupu nastaveni = [] {
        NastaveniVstupu n;
        n.DatovyAdresar = DatovyAdresarSady();
        SestavNazvyTabulek(JazykovaVerzeSady(), n.NazvyTabulek);
        return n;
    }();
    return nastaveni;
}

void NastavVstupZeSady()
{
    NastaveniVstupu& n = VstupniNastaveni();
    n.DatovyAdresar = DatovyAdresarSady();
    SestavNazvyTabulek(JazykovaVerzeSady(), n.NazvyTabulek);
}
