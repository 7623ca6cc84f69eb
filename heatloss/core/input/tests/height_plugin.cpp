// A stand-in CAD plug-in for the height request: it answers the variable
// request with the text of HYKO_ODPOVED_NACTI and leaves the name it was
// asked for in HYKO_DOTAZ_NACTI, so a test sees both ends. Built as the
// plug-ins of AutoCAD R14 and AutoCAD LT.
#include <cstdlib>

#include "cadlink/connect/plugin.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT long PoStiskuStartButton(const char*, int)
{
    return 0;
}

EXPORT VARIANT PoStiskuNactiButton(const char* nazev)
{
    setenv("HYKO_DOTAZ_NACTI", nazev, 1);
    const char* odpoved = getenv("HYKO_ODPOVED_NACTI");
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = AnsiToBstr(odpoved ? odpoved : "");
    return v;
}
