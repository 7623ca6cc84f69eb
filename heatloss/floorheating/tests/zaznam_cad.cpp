// A stand-in for the plug-in of a CAD: every request it is given is appended
// as a line to the file named by KELVO_CAD_ZAZNAM ("name" or "name=text"),
// so a test sees what reached the CAD and in which order.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/automation/variant.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

long Zapis(const std::string& radek)
{
    const char* cesta = std::getenv("KELVO_CAD_ZAZNAM");
    if (!cesta)
        return -1;
    FILE* f = std::fopen(cesta, "ab");
    if (!f)
        return -1;
    std::fprintf(f, "%s\n", radek.c_str());
    std::fclose(f);
    return 1;
}

}  // namespace

EXPORT long PoStiskuPovelButton(const char* povel)
{
    return Zapis(povel);
}

EXPORT long PoStiskuDosadButton(const char* nazev, VARIANT* hodnota)
{
    std::string text = nazev;
    if (hodnota && hodnota->vt == VT_BSTR)
        text += "=" + BstrToAnsi(hodnota->bstrVal);
    return Zapis(text);
}
