// What every CAD plug-in offers: thirteen request functions with C linkage
// under these names, loaded by Zelvor for one request and unloaded after it.
//
// Texts are zero-terminated cp1250 strings owned by the caller and valid only
// during the call. Every VARIANT a request returns, and every SAFEARRAY in it,
// belongs to the caller from then on, who frees it with VariantClear; the
// plug-in keeps nothing between calls.
#pragma once

#include "platform/automation/variant.h"
#include "platform/base/types.h"

extern "C" {
typedef long (*PFN_PoStiskuStartButton)(const char* cesta, int n);
typedef long (*PFN_PoStiskuKonecButton)();
typedef long (*PFN_PoStiskuPovelButton)(const char* povel);
typedef long (*PFN_PoStiskuDosadButton)(const char* nazev, VARIANT* hodnota);
typedef VARIANT (*PFN_PoStiskuObrysButton)(int n, double sirka, int parametr, COLORREF barva);
typedef VARIANT (*PFN_PoStiskuAtribButton)();
typedef VARIANT (*PFN_PoStiskuUtvorButton)();
typedef long (*PFN_PoStiskuPocetButton)();
typedef double (*PFN_PoStiskuVzdalButton)();
typedef VARIANT (*PFN_PoStiskuPointButton)();
typedef VARIANT (*PFN_PoStisku2BodyButton)();
typedef VARIANT (*PFN_PoStiskuNactiButton)(const char* nazev);
typedef VARIANT (*PFN_PoStiskuNajdiButton)(const char* a, const char* b);
}

// The export names, as a plug-in must spell them.
#define ZELVOR_EXPORT_START "PoStiskuStartButton"
#define ZELVOR_EXPORT_KONEC "PoStiskuKonecButton"
#define ZELVOR_EXPORT_POVEL "PoStiskuPovelButton"
#define ZELVOR_EXPORT_DOSAD "PoStiskuDosadButton"
#define ZELVOR_EXPORT_OBRYS "PoStiskuObrysButton"
#define ZELVOR_EXPORT_ATRIB "PoStiskuAtribButton"
#define ZELVOR_EXPORT_UTVOR "PoStiskuUtvorButton"
#define ZELVOR_EXPORT_POCET "PoStiskuPocetButton"
#define ZELVOR_EXPORT_VZDAL "PoStiskuVzdalButton"
#define ZELVOR_EXPORT_POINT "PoStiskuPointButton"
#define ZELVOR_EXPORT_2BODY "PoStisku2BodyButton"
#define ZELVOR_EXPORT_NACTI "PoStiskuNactiButton"
#define ZELVOR_EXPORT_NAJDI "PoStiskuNajdiButton"

// An outline ends by itself after this many points; below it, the user ends
// it and an area column follows the points.
#define ZELVOR_MAX_BODU_OBRYSU 100
