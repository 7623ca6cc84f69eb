// Automation value types: BSTR, VARIANT, SAFEARRAY (see safearray.h) and
// COleVariant, with the meaning the suite's Windows code gives them.
//
// Representation choices on Linux:
//  - OLECHAR is wchar_t, so L"..." literals work as they do in the suite's
//    code; a BSTR holds Unicode code points (UTF-32 here, UTF-16 on Windows;
//    no character of cp1250 needs a surrogate, so lengths agree). Like on
//    Windows a BSTR is preceded by its length in bytes, is zero-terminated,
//    and NULL stands for the empty string.
//  - Text of the suite is cp1250 (CString); AnsiToBstr/BstrToAnsi convert at
//    that edge, Utf8ToBstr/BstrToUtf8 at the edge to SQLite and files.
//    COleVariant built from a char string always holds a real (wide) BSTR.
//  - IUnknown is declared here because VariantClear/VariantCopy must release
//    and add references; IDispatch (dispatch.h) derives from it as its first
//    and only base, so a VT_DISPATCH pointer is also a valid IUnknown pointer.
//  - HRESULT/SCODE are 32-bit, with the Windows values of the codes below.
#pragma once

#include <cstdint>
#include <cwchar>
#include <string>

// ---- basic automation types ----------------------------------------------

typedef int32_t HRESULT;
typedef int32_t SCODE;
typedef uint16_t VARTYPE;
typedef int16_t VARIANT_BOOL;
typedef double DATE;  // days since 30 Dec 1899, fraction = time of day
typedef uint32_t LCID;
typedef wchar_t OLECHAR;
typedef OLECHAR* BSTR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;

#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#define HRESULT_CODE(hr) ((hr) & 0xFFFF)
#define SCODE_CODE(sc) ((sc) & 0xFFFF)
#define HRESULT_FACILITY(hr) (((hr) >> 16) & 0x1FFF)
#define SCODE_FACILITY(sc) (((sc) >> 16) & 0x1FFF)
#define HRESULT_SEVERITY(hr) ((((uint32_t)(hr)) >> 31) & 0x1)
#define SCODE_SEVERITY(sc) ((((uint32_t)(sc)) >> 31) & 0x1)
#define MAKE_HRESULT(sev, fac, code) \
    ((HRESULT)(((uint32_t)(sev) << 31) | ((uint32_t)(fac) << 16) | ((uint32_t)(code))))
#define MAKE_SCODE(sev, fac, code) ((SCODE)MAKE_HRESULT(sev, fac, code))
#define ResultFromScode(sc) ((HRESULT)(sc))
#define GetScode(hr) ((SCODE)(hr))

#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_NOTIMPL ((HRESULT)0x80004001)
#define E_NOINTERFACE ((HRESULT)0x80004002)
#define E_POINTER ((HRESULT)0x80004003)
#define E_ABORT ((HRESULT)0x80004004)
#define E_FAIL ((HRESULT)0x80004005)
#define E_UNEXPECTED ((HRESULT)0x8000FFFF)
#define E_ACCESSDENIED ((HRESULT)0x80070005)
#define E_OUTOFMEMORY ((HRESULT)0x8007000E)
#define E_INVALIDARG ((HRESULT)0x80070057)

#define DISP_E_UNKNOWNINTERFACE ((HRESULT)0x80020001)
#define DISP_E_MEMBERNOTFOUND ((HRESULT)0x80020003)
#define DISP_E_PARAMNOTFOUND ((HRESULT)0x80020004)
#define DISP_E_TYPEMISMATCH ((HRESULT)0x80020005)
#define DISP_E_UNKNOWNNAME ((HRESULT)0x80020006)
#define DISP_E_NONAMEDARGS ((HRESULT)0x80020007)
#define DISP_E_BADVARTYPE ((HRESULT)0x80020008)
#define DISP_E_EXCEPTION ((HRESULT)0x80020009)
#define DISP_E_OVERFLOW ((HRESULT)0x8002000A)
#define DISP_E_BADINDEX ((HRESULT)0x8002000B)
#define DISP_E_UNKNOWNLCID ((HRESULT)0x8002000C)
#define DISP_E_ARRAYISLOCKED ((HRESULT)0x8002000D)
#define DISP_E_BADPARAMCOUNT ((HRESULT)0x8002000E)
#define DISP_E_PARAMNOTOPTIONAL ((HRESULT)0x8002000F)
#define DISP_E_NOTACOLLECTION ((HRESULT)0x80020011)
#define DISP_E_DIVBYZERO ((HRESULT)0x80020012)

// Locales as the variant conversions take them. The user default locale is
// the one of the user's environment (its decimal separator, date order),
// whatever numeric locale the program itself has switched to.
// (The same values as platform/base/numlocale.h.)
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_INVARIANT 0x007F

// ---- interfaces ------------------------------------------------------------

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

inline bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

extern const IID IID_IUnknown;  // {00000000-0000-0000-C000-000000000046}
extern const IID IID_NULL;      // all zero

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~IUnknown() = default;  // objects go away through Release only
};
struct IDispatch;  // dispatch.h

// ---- BSTR ------------------------------------------------------------------

BSTR SysAllocString(const OLECHAR* psz);  // NULL in: NULL out
BSTR SysAllocStringLen(const OLECHAR* pch, unsigned int cch);  // pch may be NULL: cch zeros
int SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
int SysReAllocStringLen(BSTR* pbstr, const OLECHAR* pch, unsigned int cch);
void SysFreeString(BSTR bstr);
unsigned int SysStringLen(BSTR bstr);      // characters, 0 for NULL
unsigned int SysStringByteLen(BSTR bstr);  // bytes, 0 for NULL

// cp1250 <-> BSTR (len < 0: up to the terminator), by platform/base's code
// page table: characters that cp1250 cannot hold become '?', and so do the
// five bytes the code page leaves undefined.
BSTR AnsiToBstr(const char* s, int len = -1);
std::string BstrToAnsi(const OLECHAR* b);
std::wstring AnsiToWide(const char* s, int len = -1);
std::string WideToAnsi(const OLECHAR* w, int len = -1);
// UTF-8 <-> BSTR, for the edges to SQLite and files.
BSTR Utf8ToBstr(const char* s, int len = -1);
std::string BstrToUtf8(const OLECHAR* b);

// ---- VARIANT ---------------------------------------------------------------

enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_INT = 22,
    VT_UINT = 23,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF,
};

// Currency: a 64-bit integer scaled by 10000.
union CY {
    struct {
        uint32_t Lo;
        int32_t Hi;
    };
    int64_t int64;
};

struct SAFEARRAY;  // safearray.h
struct tagVARIANT;
typedef tagVARIANT VARIANT;
typedef VARIANT VARIANTARG;
typedef VARIANT* LPVARIANT;
typedef const VARIANT* LPCVARIANT;

struct tagVARIANT {
    VARTYPE vt;
    uint16_t wReserved1;
    uint16_t wReserved2;
    uint16_t wReserved3;
    union {
        int32_t lVal;
        uint8_t bVal;
        int16_t iVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        int8_t cVal;
        uint16_t uiVal;
        uint32_t ulVal;
        int intVal;
        unsigned int uintVal;
        uint8_t* pbVal;
        int16_t* piVal;
        int32_t* plVal;
        float* pfltVal;
        double* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        CY* pcyVal;
        DATE* pdate;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        SAFEARRAY** pparray;
        VARIANT* pvarVal;
        void* byref;
    };
};

#define V_VT(X) ((X)->vt)
#define V_ISBYREF(X) (V_VT(X) & VT_BYREF)
#define V_ISARRAY(X) (V_VT(X) & VT_ARRAY)
#define V_UI1(X) ((X)->bVal)
#define V_I2(X) ((X)->iVal)
#define V_I4(X) ((X)->lVal)
#define V_R4(X) ((X)->fltVal)
#define V_R8(X) ((X)->dblVal)
#define V_CY(X) ((X)->cyVal)
#define V_DATE(X) ((X)->date)
#define V_BSTR(X) ((X)->bstrVal)
#define V_DISPATCH(X) ((X)->pdispVal)
#define V_UNKNOWN(X) ((X)->punkVal)
#define V_ERROR(X) ((X)->scode)
#define V_BOOL(X) ((X)->boolVal)
#define V_ARRAY(X) ((X)->parray)
#define V_VARIANTREF(X) ((X)->pvarVal)
#define V_BYREF(X) ((X)->byref)

// Flags of VariantChangeType(Ex).
#define VARIANT_NOVALUEPROP 0x01
#define VARIANT_ALPHABOOL 0x02     // bool <-> "True"/"False" instead of "-1"/"0"
#define VAR_TIMEVALUEONLY 0x04     // date -> text: the time only
#define VAR_DATEVALUEONLY 0x08     // date -> text: the date only
#define VARIANT_LOCALBOOL 0x10

void VariantInit(VARIANTARG* pv);
HRESULT VariantClear(VARIANTARG* pv);  // frees what the variant owns, leaves VT_EMPTY
HRESULT VariantCopy(VARIANTARG* dst, const VARIANTARG* src);  // deep copy
HRESULT VariantCopyInd(VARIANT* dst, const VARIANTARG* src);  // copy, following VT_BYREF
// Converts src to vt into dst (dst may be src). Text is read and written with
// the decimal separator of the given locale. Failures: DISP_E_TYPEMISMATCH
// (text that is no number, an object or array), DISP_E_OVERFLOW (a value out
// of range of the target), DISP_E_BADVARTYPE.
HRESULT VariantChangeType(VARIANTARG* dst, const VARIANTARG* src, unsigned short wFlags,
                          VARTYPE vt);
HRESULT VariantChangeTypeEx(VARIANTARG* dst, const VARIANTARG* src, LCID lcid,
                            unsigned short wFlags, VARTYPE vt);

// Dates (the automation DATE) from and to calendar parts; false when out of range.
bool DateFromParts(int year, int month, int day, int hour, int minute, int second, DATE* out);
bool DateToParts(DATE d, int* year, int* month, int* day, int* hour, int* minute, int* second);

// Decimal separator of a locale as the variant conversions use it.
char LocaleDecimalSeparator(LCID lcid);

// ---- COleVariant -----------------------------------------------------------

// A VARIANT that owns its contents. Unlike MFC's, conversions report failure
// by their HRESULT instead of throwing.
class COleVariant : public tagVARIANT {
public:
    COleVariant() { VariantInit(this); }
    COleVariant(const VARIANT& src);
    COleVariant(const COleVariant& src);
    COleVariant(COleVariant&& src) noexcept;
    COleVariant(const VARIANT* src);
    // A cp1250 text as VT_BSTR (NULL gives the empty string).
    COleVariant(const char* text);
    COleVariant(const std::string& text) : COleVariant(text.c_str()) {}
    COleVariant(const wchar_t* text);
    COleVariant(uint8_t value);
    // VT_I2 or VT_BOOL (non-zero: VARIANT_TRUE).
    COleVariant(int16_t value, VARTYPE vt = VT_I2);
    // VT_I4, VT_BOOL or VT_ERROR.
    COleVariant(int32_t value, VARTYPE vt = VT_I4);
    COleVariant(long value, VARTYPE vt = VT_I4);  // held as 32 bits, as on Windows
    COleVariant(float value);
    // VT_R8 or VT_DATE.
    COleVariant(double value, VARTYPE vt = VT_R8);
    COleVariant(CY value);
    ~COleVariant() { VariantClear(this); }

    COleVariant& operator=(const VARIANT& src);
    COleVariant& operator=(const COleVariant& src);
    COleVariant& operator=(COleVariant&& src) noexcept;
    COleVariant& operator=(const char* text);
    COleVariant& operator=(uint8_t value);
    COleVariant& operator=(int16_t value);
    COleVariant& operator=(int32_t value);
    COleVariant& operator=(long value);
    COleVariant& operator=(float value);
    COleVariant& operator=(double value);
    COleVariant& operator=(CY value);

    // Equal types and equal values (texts compared exactly).
    bool operator==(const VARIANT& other) const;
    bool operator!=(const VARIANT& other) const { return !(*this == other); }

    void Clear() { VariantClear(this); }
    HRESULT ChangeType(VARTYPE vt, LPVARIANT src = nullptr);
    // Takes over src (left VT_EMPTY) / hands the contents over and becomes VT_EMPTY.
    void Attach(VARIANT& src);
    VARIANT Detach();
    // A cp1250 text as VT_BSTR.
    void SetString(const char* text);

    operator LPVARIANT() { return this; }
    operator LPCVARIANT() const { return this; }
};
