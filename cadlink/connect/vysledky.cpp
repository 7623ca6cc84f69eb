#include "cadlink/connect/vysledky.h"

#include "platform/automation/safearray.h"

#include <cstring>

namespace {

// The two-dimensional array of the given element type inside the VARIANT, or
// NULL. Reading follows a by-reference VARIANT as hosts may be handed one.
SAFEARRAY* Pole2D(const VARIANT& v, VARTYPE prvek)
{
    const VARIANT* p = &v;
    if (p->vt == (VT_BYREF | VT_VARIANT) && p->pvarVal)
        p = p->pvarVal;
    if (p->vt != (VT_ARRAY | prvek) || p->parray == nullptr)
        return nullptr;
    if (SafeArrayGetDim(p->parray) != 2)
        return nullptr;
    return p->parray;
}

// Bounds of dimension 2 (points or attributes) and the check that dimension 1
// has the three entries the layouts require.
bool Meze(SAFEARRAY* sa, int32_t* dolni, int32_t* horni)
{
    int32_t d1, h1;
    if (FAILED(SafeArrayGetLBound(sa, 1, &d1)) || FAILED(SafeArrayGetUBound(sa, 1, &h1)))
        return false;
    if (h1 - d1 + 1 < 3)
        return false;
    return SUCCEEDED(SafeArrayGetLBound(sa, 2, dolni)) &&
           SUCCEEDED(SafeArrayGetUBound(sa, 2, horni));
}

// How many points or attributes the array of the element type holds; -1 for
// no such array.
int PocetVPoli(const VARIANT& v, VARTYPE prvek)
{
    SAFEARRAY* sa = Pole2D(v, prvek);
    int32_t d, h;
    if (sa == nullptr || !Meze(sa, &d, &h))
        return -1;
    return h - d + 1;
}

}  // namespace

void NastavBezVysledku(VARIANT& vysledek)
{
    VariantClear(&vysledek);
    vysledek.vt = VT_ERROR;
    vysledek.scode = DISP_E_PARAMNOTFOUND;
}

HRESULT PridejBod(const double bod[3], VARIANT& vysledek)
{
    if (vysledek.vt == VT_EMPTY || vysledek.vt == VT_ERROR) {
        SAFEARRAYBOUND meze[2] = {{3, 0}, {1, 0}};
        SAFEARRAY* sa = SafeArrayCreate(VT_R8, 2, meze);
        if (sa == nullptr) {
            NastavBezVysledku(vysledek);
            return E_OUTOFMEMORY;
        }
        for (int32_t k = 0; k < 3; ++k) {
            int32_t idx[2] = {k, 0};
            double h = bod[k];
            SafeArrayPutElement(sa, idx, &h);
        }
        vysledek.vt = VT_ARRAY | VT_R8;
        vysledek.parray = sa;
        return S_OK;
    }
    if (vysledek.vt != (VT_ARRAY | VT_R8) || vysledek.parray == nullptr ||
        SafeArrayGetDim(vysledek.parray) != 2)
        return E_INVALIDARG;
    SAFEARRAY* sa = vysledek.parray;
    int32_t d1, d2, h2;
    HRESULT hr = SafeArrayGetLBound(sa, 1, &d1);
    if (SUCCEEDED(hr))
        hr = SafeArrayGetLBound(sa, 2, &d2);
    if (SUCCEEDED(hr))
        hr = SafeArrayGetUBound(sa, 2, &h2);
    if (FAILED(hr))
        return hr;
    SAFEARRAYBOUND nova = {static_cast<uint32_t>(h2 - d2 + 2), d2};
    hr = SafeArrayRedim(sa, &nova);
    if (FAILED(hr))
        return hr;
    for (int32_t k = 0; k < 3; ++k) {
        int32_t idx[2] = {d1 + k, h2 + 1};
        double h = bod[k];
        hr = SafeArrayPutElement(sa, idx, &h);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT VytvorPoleR8(VARIANT& vysledek, const double* hodnoty, int n)
{
    VariantClear(&vysledek);
    if (n < 0)
        return E_INVALIDARG;
    SAFEARRAY* sa = SafeArrayCreateVector(VT_R8, 0, static_cast<uint32_t>(n));
    if (sa == nullptr)
        return E_OUTOFMEMORY;
    void* data = nullptr;
    if (n > 0 && SUCCEEDED(SafeArrayAccessData(sa, &data))) {
        std::memcpy(data, hodnoty, sizeof(double) * static_cast<size_t>(n));
        SafeArrayUnaccessData(sa);
    }
    vysledek.vt = VT_ARRAY | VT_R8;
    vysledek.parray = sa;
    return S_OK;
}

HRESULT VytvorTabulkuAtributu(VARIANT& vysledek, int k)
{
    VariantClear(&vysledek);
    if (k < 0)
        return E_INVALIDARG;
    SAFEARRAYBOUND meze[2] = {{3, 0}, {static_cast<uint32_t>(k), 0}};
    SAFEARRAY* sa = SafeArrayCreate(VT_BSTR, 2, meze);
    if (sa == nullptr)
        return E_OUTOFMEMORY;
    vysledek.vt = VT_ARRAY | VT_BSTR;
    vysledek.parray = sa;
    return S_OK;
}

HRESULT ZapisAtribut(VARIANT& tabulka, int a, const char* objekt, const char* nazev,
                     const char* hodnota)
{
    SAFEARRAY* sa = Pole2D(tabulka, VT_BSTR);
    if (sa == nullptr)
        return E_INVALIDARG;
    const char* texty[3] = {objekt, nazev, hodnota};
    for (int32_t k = 0; k < 3; ++k) {
        int32_t idx[2] = {k, a};
        BSTR b = AnsiToBstr(texty[k] ? texty[k] : "");
        HRESULT hr = SafeArrayPutElement(sa, idx, b);  // the array keeps a copy
        SysFreeString(b);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

int PocetBodu(const VARIANT& body)
{
    return PocetVPoli(body, VT_R8);
}

bool CtiBod(const VARIANT& body, int i, double bod[3])
{
    SAFEARRAY* sa = Pole2D(body, VT_R8);
    int32_t d, h, d1;
    if (sa == nullptr || !Meze(sa, &d, &h) || i < 0 || i > h - d ||
        FAILED(SafeArrayGetLBound(sa, 1, &d1)))
        return false;
    for (int32_t k = 0; k < 3; ++k) {
        int32_t idx[2] = {d1 + k, d + i};
        if (FAILED(SafeArrayGetElement(sa, idx, &bod[k])))
            return false;
    }
    return true;
}

int PocetAtributu(const VARIANT& tabulka)
{
    return PocetVPoli(tabulka, VT_BSTR);
}

bool CtiAtribut(const VARIANT& tabulka, int a, std::string* objekt, std::string* nazev,
                std::string* hodnota)
{
    SAFEARRAY* sa = Pole2D(tabulka, VT_BSTR);
    int32_t d, h, d1;
    if (sa == nullptr || !Meze(sa, &d, &h) || a < 0 || a > h - d ||
        FAILED(SafeArrayGetLBound(sa, 1, &d1)))
        return false;
    std::string* cile[3] = {objekt, nazev, hodnota};
    for (int32_t k = 0; k < 3; ++k) {
        if (cile[k] == nullptr)
            continue;
        int32_t idx[2] = {d1 + k, d + a};
        BSTR b = nullptr;
        if (FAILED(SafeArrayGetElement(sa, idx, &b)))
            return false;
        *cile[k] = b ? BstrToAnsi(b) : std::string();
        SysFreeString(b);
    }
    return true;
}

bool NajdiAtribut(const VARIANT& tabulka, const char* nazev, std::string* hodnota)
{
    const int n = PocetAtributu(tabulka);
    for (int a = 0; a < n; ++a) {
        std::string jmeno, h;
        if (CtiAtribut(tabulka, a, nullptr, &jmeno, &h) && jmeno == nazev) {
            if (hodnota)
                *hodnota = h;
            return true;
        }
    }
    return false;
}
