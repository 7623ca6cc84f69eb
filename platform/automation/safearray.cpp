#include "platform/automation/safearray.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Our arrays carry their element type in a hidden header just before the
// structure, so SafeArrayGetVartype works for every element type.
struct Hidden {
    VARTYPE vt;
    uint16_t pad[7];  // keeps the SAFEARRAY behind it 16-byte aligned
};
static_assert(sizeof(Hidden) == 16);

Hidden* hidden(SAFEARRAY* psa) {
    return reinterpret_cast<Hidden*>(reinterpret_cast<unsigned char*>(psa) - sizeof(Hidden));
}

SAFEARRAYBOUND* bounds(SAFEARRAY* psa) { return &psa->rgsabound[0]; }

// Bound of dimension i (0-based, first dimension first).
SAFEARRAYBOUND& dim(SAFEARRAY* psa, unsigned i) { return bounds(psa)[psa->cDims - 1 - i]; }

unsigned elementSize(VARTYPE vt) {
    switch (vt) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR: return 4;
    case VT_R8: case VT_CY: case VT_DATE: return 8;
    case VT_BSTR: return sizeof(BSTR);
    case VT_DISPATCH: case VT_UNKNOWN: return sizeof(IUnknown*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
    }
}

uint16_t featuresOf(VARTYPE vt) {
    uint16_t f = FADF_HAVEVARTYPE;
    if (vt == VT_BSTR) f |= FADF_BSTR;
    if (vt == VT_VARIANT) f |= FADF_VARIANT;
    if (vt == VT_DISPATCH) f |= FADF_DISPATCH;
    if (vt == VT_UNKNOWN) f |= FADF_UNKNOWN;
    return f;
}

// Elements in total; false when the product overflows.
bool totalElements(SAFEARRAY* psa, size_t* out) {
    size_t n = 1;
    for (unsigned i = 0; i < psa->cDims; ++i) {
        size_t c = bounds(psa)[i].cElements;
        if (c && n > std::numeric_limits<size_t>::max() / c) return false;
        n *= c;
    }
    *out = n;
    return true;
}

// Frees what elements [from, to) own and zeroes them.
void releaseElements(SAFEARRAY* psa, size_t from, size_t to) {
    if (!psa->pvData) return;
    auto* base = static_cast<unsigned char*>(psa->pvData);
    for (size_t k = from; k < to; ++k) {
        void* e = base + k * psa->cbElements;
        if (psa->fFeatures & FADF_BSTR) {
            SysFreeString(*static_cast<BSTR*>(e));
        } else if (psa->fFeatures & FADF_VARIANT) {
            VariantClear(static_cast<VARIANT*>(e));
        } else if (psa->fFeatures & (FADF_DISPATCH | FADF_UNKNOWN)) {
            IUnknown* u = *static_cast<IUnknown**>(e);
            if (u) u->Release();
        }
        std::memset(e, 0, psa->cbElements);
    }
}

HRESULT offsetOf(SAFEARRAY* psa, const int32_t* idx, size_t* out) {
    if (!psa || !idx) return E_INVALIDARG;
    size_t offset = 0, stride = 1;
    for (unsigned i = 0; i < psa->cDims; ++i) {
        const SAFEARRAYBOUND& b = dim(psa, i);
        int64_t rel = int64_t(idx[i]) - b.lLbound;
        if (rel < 0 || rel >= int64_t(b.cElements)) return DISP_E_BADINDEX;
        offset += size_t(rel) * stride;
        stride *= b.cElements;
    }
    *out = offset;
    return S_OK;
}

// Copies one element value in the array's ownership rules.
HRESULT copyElement(SAFEARRAY* psa, void* dst, const void* src) {
    if (psa->fFeatures & FADF_BSTR) {
        BSTR s = *static_cast<const BSTR*>(src);
        BSTR copy = s ? SysAllocStringLen(s, SysStringLen(s)) : nullptr;
        if (s && !copy) return E_OUTOFMEMORY;
        *static_cast<BSTR*>(dst) = copy;
    } else if (psa->fFeatures & FADF_VARIANT) {
        VariantInit(static_cast<VARIANT*>(dst));
        return VariantCopy(static_cast<VARIANT*>(dst), static_cast<const VARIANT*>(src));
    } else if (psa->fFeatures & (FADF_DISPATCH | FADF_UNKNOWN)) {
        IUnknown* u = *static_cast<IUnknown* const*>(src);
        if (u) u->AddRef();
        *static_cast<IUnknown**>(dst) = u;
    } else {
        std::memcpy(dst, src, psa->cbElements);
    }
    return S_OK;
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, unsigned int cDims, SAFEARRAYBOUND* rgsabound) {
    unsigned cb = elementSize(vt);
    if (!cb || cDims == 0 || cDims > 0xFFFF || !rgsabound) return nullptr;
    size_t size = sizeof(Hidden) + sizeof(SAFEARRAY) + (cDims - 1) * sizeof(SAFEARRAYBOUND);
    auto* block = static_cast<unsigned char*>(std::calloc(1, size));
    if (!block) return nullptr;
    reinterpret_cast<Hidden*>(block)->vt = vt;
    auto* psa = reinterpret_cast<SAFEARRAY*>(block + sizeof(Hidden));
    psa->cDims = uint16_t(cDims);
    psa->fFeatures = featuresOf(vt);
    psa->cbElements = cb;
    for (unsigned i = 0; i < cDims; ++i) dim(psa, i) = rgsabound[i];
    size_t n;
    if (!totalElements(psa, &n) || n > std::numeric_limits<size_t>::max() / cb) {
        std::free(block);
        return nullptr;
    }
    if (n) {
        psa->pvData = std::calloc(n, cb);
        if (!psa->pvData) {
            std::free(block);
            return nullptr;
        }
    }
    return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, int32_t lLbound, uint32_t cElements) {
    SAFEARRAYBOUND b = {cElements, lLbound};
    return SafeArrayCreate(vt, 1, &b);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
    if (!psa) return S_OK;
    if (psa->cLocks) return DISP_E_ARRAYISLOCKED;
    size_t n;
    if (totalElements(psa, &n)) releaseElements(psa, 0, n);
    std::free(psa->pvData);
    std::free(hidden(psa));
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut) {
    if (!ppsaOut) return E_INVALIDARG;
    *ppsaOut = nullptr;
    if (!psa) return S_OK;
    VARTYPE vt;
    HRESULT hr = SafeArrayGetVartype(psa, &vt);
    if (FAILED(hr)) return hr;
    SAFEARRAYBOUND* b = new SAFEARRAYBOUND[psa->cDims];
    for (unsigned i = 0; i < psa->cDims; ++i) b[i] = dim(psa, i);
    SAFEARRAY* copy = SafeArrayCreate(vt, psa->cDims, b);
    delete[] b;
    if (!copy) return E_OUTOFMEMORY;
    size_t n = 0;
    totalElements(psa, &n);
    auto* from = static_cast<unsigned char*>(psa->pvData);
    auto* to = static_cast<unsigned char*>(copy->pvData);
    for (size_t k = 0; k < n; ++k) {
        hr = copyElement(psa, to + k * psa->cbElements, from + k * psa->cbElements);
        if (FAILED(hr)) {
            SafeArrayDestroy(copy);
            return hr;
        }
    }
    *ppsaOut = copy;
    return S_OK;
}

unsigned int SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }

unsigned int SafeArrayGetElemsize(SAFEARRAY* psa) { return psa ? psa->cbElements : 0; }

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, unsigned int nDim, int32_t* plLbound) {
    if (!psa || !plLbound) return E_INVALIDARG;
    if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
    *plLbound = dim(psa, nDim - 1).lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, unsigned int nDim, int32_t* plUbound) {
    if (!psa || !plUbound) return E_INVALIDARG;
    if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
    const SAFEARRAYBOUND& b = dim(psa, nDim - 1);
    *plUbound = int32_t(int64_t(b.lLbound) + int64_t(b.cElements) - 1);
    return S_OK;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt) {
    if (!psa || !pvt) return E_INVALIDARG;
    if (psa->fFeatures & FADF_HAVEVARTYPE) *pvt = hidden(psa)->vt;
    else if (psa->fFeatures & FADF_BSTR) *pvt = VT_BSTR;
    else if (psa->fFeatures & FADF_VARIANT) *pvt = VT_VARIANT;
    else if (psa->fFeatures & FADF_DISPATCH) *pvt = VT_DISPATCH;
    else if (psa->fFeatures & FADF_UNKNOWN) *pvt = VT_UNKNOWN;
    else return E_INVALIDARG;
    return S_OK;
}

HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, int32_t* rgIndices, void** ppvData) {
    if (!ppvData) return E_INVALIDARG;
    size_t off;
    HRESULT hr = offsetOf(psa, rgIndices, &off);
    if (FAILED(hr)) return hr;
    *ppvData = static_cast<unsigned char*>(psa->pvData) + off * psa->cbElements;
    return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, int32_t* rgIndices, void* pv) {
    if (!psa) return E_INVALIDARG;
    size_t off;
    HRESULT hr = offsetOf(psa, rgIndices, &off);
    if (FAILED(hr)) return hr;
    void* e = static_cast<unsigned char*>(psa->pvData) + off * psa->cbElements;
    // BSTR and object elements are passed as the pointer itself.
    const void* src = pv;
    if (psa->fFeatures & (FADF_BSTR | FADF_DISPATCH | FADF_UNKNOWN)) src = &pv;
    else if (!pv) return E_INVALIDARG;
    // Copy first: the new value may be the old one.
    unsigned char fresh[sizeof(VARIANT)];
    hr = copyElement(psa, fresh, src);
    if (FAILED(hr)) return hr;
    releaseElements(psa, off, off + 1);
    std::memcpy(e, fresh, psa->cbElements);
    return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* psa, int32_t* rgIndices, void* pv) {
    if (!psa || !pv) return E_INVALIDARG;
    size_t off;
    HRESULT hr = offsetOf(psa, rgIndices, &off);
    if (FAILED(hr)) return hr;
    return copyElement(psa, pv, static_cast<unsigned char*>(psa->pvData) + off * psa->cbElements);
}

HRESULT SafeArrayRedim(SAFEARRAY* psa, SAFEARRAYBOUND* psaboundNew) {
    if (!psa || !psaboundNew) return E_INVALIDARG;
    if (psa->cLocks) return DISP_E_ARRAYISLOCKED;
    size_t oldTotal;
    if (!totalElements(psa, &oldTotal)) return E_UNEXPECTED;
    // The last dimension varies slowest, so it is a plain tail of the data.
    size_t slice = 1;
    for (unsigned i = 0; i + 1 < psa->cDims; ++i) slice *= dim(psa, i).cElements;
    size_t newCount = psaboundNew->cElements;
    if (slice && newCount > std::numeric_limits<size_t>::max() / slice / psa->cbElements)
        return E_OUTOFMEMORY;
    size_t newTotal = slice * newCount;
    if (newTotal < oldTotal) releaseElements(psa, newTotal, oldTotal);
    if (newTotal == 0) {
        std::free(psa->pvData);
        psa->pvData = nullptr;
    } else if (newTotal != oldTotal) {
        void* p = std::realloc(psa->pvData, newTotal * psa->cbElements);
        if (!p) return E_OUTOFMEMORY;
        psa->pvData = p;
        if (newTotal > oldTotal)
            std::memset(static_cast<unsigned char*>(p) + oldTotal * psa->cbElements, 0,
                        (newTotal - oldTotal) * psa->cbElements);
    }
    dim(psa, psa->cDims - 1) = *psaboundNew;
    return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* psa) {
    if (!psa) return E_INVALIDARG;
    if (psa->cLocks == std::numeric_limits<uint32_t>::max()) return E_UNEXPECTED;
    ++psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa) {
    if (!psa) return E_INVALIDARG;
    if (psa->cLocks == 0) return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData) {
    if (!psa || !ppvData) return E_INVALIDARG;
    HRESULT hr = SafeArrayLock(psa);
    if (FAILED(hr)) return hr;
    *ppvData = psa->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) { return SafeArrayUnlock(psa); }
