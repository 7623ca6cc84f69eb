// The platform functions a CAD plug-in takes from the program that loads it.
//
// Plug-ins are not linked with the platform's static libraries, so that a
// process holds one copy of their state (one message box service above all).
// Zelvor refers to each of these functions here: a program that links Zelvor
// thereby holds them and exports them to the plug-ins it loads.
#include "platform/automation/safearray.h"
#include "platform/automation/variant.h"
#include "platform/base/msgbox.h"

namespace {

using Funkce = void (*)();

template <class F>
Funkce Sluzba(F* f)
{
    return reinterpret_cast<Funkce>(f);
}

[[gnu::used]] const Funkce kSluzbyZasuvek[] = {
    Sluzba(&MessageBox),
    Sluzba(&AnsiToBstr),
    Sluzba(&BstrToAnsi),
    Sluzba(&WideToAnsi),
    Sluzba(&SysAllocString),
    Sluzba(&SysFreeString),
    Sluzba(&VariantInit),
    Sluzba(&VariantClear),
    Sluzba(&VariantCopy),
    Sluzba(&VariantChangeType),
    Sluzba(&SafeArrayCreate),
    Sluzba(&SafeArrayCreateVector),
    Sluzba(&SafeArrayDestroy),
    Sluzba(&SafeArrayGetDim),
    Sluzba(&SafeArrayGetLBound),
    Sluzba(&SafeArrayGetUBound),
    Sluzba(&SafeArrayGetElement),
    Sluzba(&SafeArrayPutElement),
    Sluzba(&SafeArrayRedim),
    Sluzba(&SafeArrayAccessData),
    Sluzba(&SafeArrayUnaccessData),
};

}  // namespace
