// SAFEARRAY: self-describing arrays of automation values, laid out as on
// Windows.
//
//  - Elements are stored column-major: the first dimension varies fastest.
//  - Index vectors (rgIndices) and the bounds given to SafeArrayCreate run
//    from the first dimension to the last; dimension numbers (nDim) count
//    from 1. In the array itself rgsabound is kept in reverse order, so
//    rgsabound[0] describes the last dimension, as code reading the
//    structure directly expects.
//  - SafeArrayRedim changes the last dimension.
//  - Arrays of VT_BSTR, VT_VARIANT, VT_DISPATCH and VT_UNKNOWN own their
//    elements: Put/Get copy (or add a reference), Destroy frees them.
#pragma once

#include "platform/automation/variant.h"

struct SAFEARRAYBOUND {
    uint32_t cElements;
    int32_t lLbound;
};
typedef SAFEARRAYBOUND* LPSAFEARRAYBOUND;

#define FADF_AUTO 0x0001
#define FADF_STATIC 0x0002
#define FADF_EMBEDDED 0x0004
#define FADF_FIXEDSIZE 0x0010
#define FADF_RECORD 0x0020
#define FADF_HAVEIID 0x0040
#define FADF_HAVEVARTYPE 0x0080
#define FADF_BSTR 0x0100
#define FADF_UNKNOWN 0x0200
#define FADF_DISPATCH 0x0400
#define FADF_VARIANT 0x0800

struct SAFEARRAY {
    uint16_t cDims;
    uint16_t fFeatures;
    uint32_t cbElements;
    uint32_t cLocks;
    void* pvData;
    SAFEARRAYBOUND rgsabound[1];  // cDims entries, last dimension first
};
typedef SAFEARRAY* LPSAFEARRAY;

// Element types: VT_I1, VT_UI1, VT_I2, VT_UI2, VT_I4, VT_UI4, VT_INT,
// VT_UINT, VT_R4, VT_R8, VT_CY, VT_DATE, VT_BOOL, VT_ERROR, VT_BSTR,
// VT_VARIANT, VT_DISPATCH, VT_UNKNOWN. NULL for another type, no dimension
// or an impossible size.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, unsigned int cDims, SAFEARRAYBOUND* rgsabound);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, int32_t lLbound, uint32_t cElements);
HRESULT SafeArrayDestroy(SAFEARRAY* psa);  // NULL: S_OK; locked: DISP_E_ARRAYISLOCKED
HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut);  // deep copy
unsigned int SafeArrayGetDim(SAFEARRAY* psa);
unsigned int SafeArrayGetElemsize(SAFEARRAY* psa);
HRESULT SafeArrayGetLBound(SAFEARRAY* psa, unsigned int nDim, int32_t* plLbound);
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, unsigned int nDim, int32_t* plUbound);
HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt);
// pv points at an element of the array's type (a BSTR for VT_BSTR: the
// string itself, not a pointer to it; an IUnknown*/IDispatch* for objects;
// a VARIANT* for VT_VARIANT). Get fills *pv with a copy the caller frees.
HRESULT SafeArrayPutElement(SAFEARRAY* psa, int32_t* rgIndices, void* pv);
HRESULT SafeArrayGetElement(SAFEARRAY* psa, int32_t* rgIndices, void* pv);
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, int32_t* rgIndices, void** ppvData);
// Keeps the elements that stay within the new last dimension, frees those
// that go and zeroes the new ones.
HRESULT SafeArrayRedim(SAFEARRAY* psa, SAFEARRAYBOUND* psaboundNew);
HRESULT SafeArrayLock(SAFEARRAY* psa);
HRESULT SafeArrayUnlock(SAFEARRAY* psa);  // E_UNEXPECTED when not locked
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData);  // locks
HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
