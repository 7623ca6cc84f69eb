// A stand-in CAD plug-in for the forwarding tests: it answers every request
// with what it was given, so a test sees which export ran with which
// arguments. A counter that lives as long as the module is loaded shows
// whether the module was unloaded between requests. Built once with all
// exports (KNACAD15) and once with the start request only (RIDIRE30).
#include "cadlink/connect/plugin.h"
#include "cadlink/connect/vysledky.h"

#include <cstring>
#include <string>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
long g_volani = 0;  // requests answered since the module was loaded
}  // namespace

#ifdef ZASUVKA_KNACAD15
namespace {

VARIANT Text(const std::string& s)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = AnsiToBstr(s.c_str());
    return v;
}

VARIANT Cislo(int32_t n)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}
}  // namespace
#endif

EXPORT long PoStiskuStartButton(const char* cesta, int n)
{
    return 1000L * long(std::strlen(cesta)) + n + 100000L * g_volani++;
}

#ifdef ZASUVKA_KNACAD15
EXPORT long PoStiskuKonecButton()
{
    g_volani++;
    return 7;
}
EXPORT long PoStiskuPovelButton(const char* povel)
{
    g_volani++;
    return 100 + long(std::strlen(povel));
}
EXPORT long PoStiskuDosadButton(const char* nazev, VARIANT* hodnota)
{
    g_volani++;
    return 200 + long(std::strlen(nazev)) * 100 + hodnota->vt;
}
EXPORT VARIANT PoStiskuObrysButton(int n, double sirka, int parametr, COLORREF barva)
{
    g_volani++;
    VARIANT v;
    VariantInit(&v);
    const double a[3] = {double(n), sirka, double(parametr)};
    const double b[3] = {double(barva), 0, 0};
    PridejBod(a, v);
    PridejBod(b, v);
    return v;
}
EXPORT VARIANT PoStiskuAtribButton()
{
    g_volani++;
    VARIANT v;
    VariantInit(&v);
    VytvorTabulkuAtributu(v, 1);
    ZapisAtribut(v, 0, "KNACAD15", "Č.M.", "101");
    return v;
}
EXPORT VARIANT PoStiskuUtvorButton()
{
    g_volani++;
    return Cislo(5);
}
EXPORT long PoStiskuPocetButton()
{
    return 42 + g_volani++;
}
EXPORT double PoStiskuVzdalButton()
{
    g_volani++;
    return 2.5;
}
EXPORT VARIANT PoStiskuPointButton()
{
    g_volani++;
    return Cislo(9);
}
EXPORT VARIANT PoStisku2BodyButton()
{
    g_volani++;
    return Cislo(2);
}
EXPORT VARIANT PoStiskuNactiButton(const char* nazev)
{
    g_volani++;
    return Text(nazev);
}
EXPORT VARIANT PoStiskuNajdiButton(const char* a, const char* b)
{
    g_volani++;
    return Text(std::string(a) + "|" + b);
}
#endif
