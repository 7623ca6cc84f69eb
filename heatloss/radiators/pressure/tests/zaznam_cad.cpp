// A stand-in for the plug-in of a CAD that takes AutoLISP: every command it
// is given is appended as a line to the file named by KELVO_CAD_ZAZNAM, so a
// test sees what reached the CAD and in which order.
#include <cstdio>
#include <cstdlib>

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT long PoStiskuPovelButton(const char* povel)
{
    const char* cesta = std::getenv("KELVO_CAD_ZAZNAM");
    if (!cesta)
        return -1;
    FILE* f = std::fopen(cesta, "ab");
    if (!f)
        return -1;
    std::fprintf(f, "%s\n", povel);
    std::fclose(f);
    return 1;
}
