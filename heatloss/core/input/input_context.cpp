#include "heatloss/core/input/input_context.h"

namespace {
ZdrojNastaveniVstupu g_zdroj = nullptr;
}

void NastavZdrojVstupu(ZdrojNastaveniVstupu zdroj)
{
    g_zdroj = zdroj;
}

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
    if (g_zdroj)
        g_zdroj(nastaveni);
    return nastaveni;
}

void NastavVstupZeSady()
{
    NastaveniVstupu& n = VstupniNastaveni();
    n.DatovyAdresar = DatovyAdresarSady();
    SestavNazvyTabulek(JazykovaVerzeSady(), n.NazvyTabulek);
}
