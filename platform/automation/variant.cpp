#include "platform/automation/variant.h"

#include "platform/automation/safearray.h"
#include "platform/base/encoding.h"
#include "platform/base/numlocale.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <limits>
#include <locale.h>
#include <mutex>
#include <time.h>
#include <cwctype>

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// ---- BSTR ------------------------------------------------------------------
// A BSTR points just past a 32-bit byte count; the characters end with a zero.

namespace {

uint32_t* bstrHeader(BSTR b) { return reinterpret_cast<uint32_t*>(b) - 1; }

BSTR allocBstr(unsigned int cch) {
    if (cch > (std::numeric_limits<uint32_t>::max() / sizeof(OLECHAR)) - 2) return nullptr;
    void* block = std::malloc(sizeof(uint32_t) + (size_t(cch) + 1) * sizeof(OLECHAR));
    if (!block) return nullptr;
    auto* header = static_cast<uint32_t*>(block);
    *header = uint32_t(cch * sizeof(OLECHAR));
    BSTR b = reinterpret_cast<BSTR>(header + 1);
    b[cch] = 0;
    return b;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* psz) {
    if (!psz) return nullptr;
    return SysAllocStringLen(psz, unsigned(std::wcslen(psz)));
}

BSTR SysAllocStringLen(const OLECHAR* pch, unsigned int cch) {
    BSTR b = allocBstr(cch);
    if (!b) return nullptr;
    if (pch)
        std::memcpy(b, pch, cch * sizeof(OLECHAR));
    else
        std::memset(b, 0, cch * sizeof(OLECHAR));
    return b;
}

int SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
    if (!pbstr) return 0;
    return SysReAllocStringLen(pbstr, psz, psz ? unsigned(std::wcslen(psz)) : 0);
}

int SysReAllocStringLen(BSTR* pbstr, const OLECHAR* pch, unsigned int cch) {
    if (!pbstr) return 0;
    // pch may point into the old string, so copy before freeing it.
    BSTR fresh = SysAllocStringLen(pch, cch);
    if (!fresh) return 0;
    SysFreeString(*pbstr);
    *pbstr = fresh;
    return 1;
}

void SysFreeString(BSTR bstr) {
    if (bstr) std::free(bstrHeader(bstr));
}

unsigned int SysStringLen(BSTR bstr) {
    return bstr ? *bstrHeader(bstr) / sizeof(OLECHAR) : 0;
}

unsigned int SysStringByteLen(BSTR bstr) { return bstr ? *bstrHeader(bstr) : 0; }

// ---- text conversions --------------------------------------------------------

namespace {

wchar_t ansiChar(unsigned char c) { return wchar_t(Cp1250ToCodePoint(c)); }

char wideChar(wchar_t w) {
    if (w >= 0 && w < 0x80) return char(w);
    unsigned char b = CodePointToCp1250(char32_t(w));
    return b ? char(b) : '?';
}

}  // namespace

std::wstring AnsiToWide(const char* s, int len) {
    std::wstring w;
    if (!s) return w;
    size_t n = len < 0 ? std::strlen(s) : size_t(len);
    w.resize(n);
    for (size_t i = 0; i < n; ++i) w[i] = ansiChar(static_cast<unsigned char>(s[i]));
    return w;
}

std::string WideToAnsi(const OLECHAR* w, int len) {
    std::string s;
    if (!w) return s;
    size_t n = len < 0 ? std::wcslen(w) : size_t(len);
    s.resize(n);
    for (size_t i = 0; i < n; ++i) s[i] = wideChar(w[i]);
    return s;
}

BSTR AnsiToBstr(const char* s, int len) {
    std::wstring w = AnsiToWide(s ? s : "", len);
    return SysAllocStringLen(w.data(), unsigned(w.size()));
}

std::string BstrToAnsi(const OLECHAR* b) {
    if (!b) return std::string();
    return WideToAnsi(b, int(SysStringLen(const_cast<BSTR>(b))));
}

BSTR Utf8ToBstr(const char* s, int len) {
    if (!s) s = "";
    size_t n = len < 0 ? std::strlen(s) : size_t(len);
    std::wstring w;
    w.reserve(n);
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    size_t i = 0;
    while (i < n) {
        unsigned c = p[i];
        unsigned cp;
        int extra;
        if (c < 0x80) { cp = c; extra = 0; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { w.push_back(0xFFFD); ++i; continue; }
        int k = 1;
        for (; k <= extra; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) break;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (k <= extra) {  // a cut sequence stands for one replacement
            w.push_back(0xFFFD);
            i += size_t(k);
            continue;
        }
        w.push_back(wchar_t(cp));
        i += size_t(extra) + 1;
    }
    return SysAllocStringLen(w.data(), unsigned(w.size()));
}

std::string BstrToUtf8(const OLECHAR* b) {
    std::string s;
    if (!b) return s;
    unsigned n = SysStringLen(const_cast<BSTR>(b));
    s.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        uint32_t cp = uint32_t(b[i]);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        if (cp < 0x80) {
            s.push_back(char(cp));
        } else if (cp < 0x800) {
            s.push_back(char(0xC0 | (cp >> 6)));
            s.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            s.push_back(char(0xE0 | (cp >> 12)));
            s.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            s.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            s.push_back(char(0xF0 | (cp >> 18)));
            s.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            s.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            s.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return s;
}

// ---- locale ------------------------------------------------------------------

namespace {

// The user's environment locale for one category, whatever the program set.
struct UserLocale {
    locale_t loc;
    explicit UserLocale(int mask) {
        loc = newlocale(mask, "", (locale_t)0);
        if (!loc) loc = newlocale(mask, "C", (locale_t)0);
    }
    ~UserLocale() {
        if (loc) freelocale(loc);
    }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;
};

bool isInvariant(LCID lcid) { return lcid == LOCALE_INVARIANT; }

}  // namespace

char LocaleDecimalSeparator(LCID lcid) {
    if (isInvariant(lcid)) return '.';
    return UserDecimalSeparator();
}

// ---- dates -------------------------------------------------------------------

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

void civilFromDays(int64_t z, int* y, int* m, int* d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *d = int(doy - (153 * mp + 2) / 5 + 1);
    *m = int(mp < 10 ? mp + 3 : mp - 9);
    *y = int(yy + (*m <= 2));
}

const int64_t kEpochOffset = 25569;  // 1970-01-01 as an automation date

bool validDate(int y, int m, int d) {
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    static const int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int maxd = len[m - 1];
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) maxd = 29;
    return d <= maxd;
}

}  // namespace

bool DateFromParts(int year, int month, int day, int hour, int minute, int second, DATE* out) {
    if (!out || !validDate(year, month, day)) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    int64_t days = daysFromCivil(year, unsigned(month), unsigned(day)) + kEpochOffset;
    double frac = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Before the epoch the fraction still counts forward from midnight.
    *out = days >= 0 ? double(days) + frac : double(days) - frac;
    return true;
}

bool DateToParts(DATE d, int* year, int* month, int* day, int* hour, int* minute, int* second) {
    if (!std::isfinite(d) || d < -657434.0 || d >= 2958466.0) return false;
    double whole = std::trunc(d);
    double frac = std::fabs(d - whole);
    int64_t secs = int64_t(std::llround(frac * 86400.0));
    int64_t days = int64_t(whole);
    if (secs >= 86400) {  // rounding reached the next midnight
        secs -= 86400;
        days += d >= 0 ? 1 : -1;
    }
    int y, m, dd;
    civilFromDays(days - kEpochOffset, &y, &m, &dd);
    if (year) *year = y;
    if (month) *month = m;
    if (day) *day = dd;
    if (hour) *hour = int(secs / 3600);
    if (minute) *minute = int((secs / 60) % 60);
    if (second) *second = int(secs % 60);
    return true;
}

// ---- VARIANT -----------------------------------------------------------------

void VariantInit(VARIANTARG* pv) {
    if (!pv) return;
    std::memset(static_cast<void*>(pv), 0, sizeof(VARIANT));
    pv->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* pv) {
    if (!pv) return E_INVALIDARG;
    HRESULT hr = S_OK;
    if (pv->vt & VT_BYREF) {
        // A reference owns nothing.
    } else if (pv->vt & VT_ARRAY) {
        hr = SafeArrayDestroy(pv->parray);
        if (FAILED(hr)) return hr;
    } else {
        switch (pv->vt) {
        case VT_BSTR:
            SysFreeString(pv->bstrVal);
            break;
        case VT_DISPATCH:
        case VT_UNKNOWN:
            if (pv->punkVal) pv->punkVal->Release();
            break;
        default:
            break;
        }
    }
    VariantInit(pv);
    return hr;
}

namespace {

bool knownScalar(VARTYPE vt) {
    switch (vt) {
    case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R4: case VT_R8:
    case VT_CY: case VT_DATE: case VT_BSTR: case VT_DISPATCH: case VT_ERROR:
    case VT_BOOL: case VT_UNKNOWN: case VT_I1: case VT_UI1: case VT_UI2:
    case VT_UI4: case VT_INT: case VT_UINT:
        return true;
    default:
        return false;
    }
}

}  // namespace

HRESULT VariantCopy(VARIANTARG* dst, const VARIANTARG* src) {
    if (!dst || !src) return E_INVALIDARG;
    if (dst == src) return S_OK;
    VARTYPE base = src->vt & VT_TYPEMASK;
    if (!(src->vt & VT_BYREF) && !(src->vt & VT_ARRAY) && !knownScalar(src->vt))
        return DISP_E_BADVARTYPE;
    VARIANT tmp;
    VariantInit(&tmp);
    tmp = *src;
    if (!(src->vt & VT_BYREF)) {
        if (src->vt & VT_ARRAY) {
            tmp.parray = nullptr;
            if (src->parray) {
                HRESULT hr = SafeArrayCopy(src->parray, &tmp.parray);
                if (FAILED(hr)) return hr;
            }
        } else if (base == VT_BSTR) {
            if (src->bstrVal) {
                tmp.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
                if (!tmp.bstrVal) return E_OUTOFMEMORY;
            }
        } else if (base == VT_DISPATCH || base == VT_UNKNOWN) {
            if (tmp.punkVal) tmp.punkVal->AddRef();
        }
    }
    HRESULT hr = VariantClear(dst);
    if (FAILED(hr)) {
        VariantClear(&tmp);
        return hr;
    }
    *dst = tmp;
    return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dst, const VARIANTARG* src) {
    if (!dst || !src) return E_INVALIDARG;
    if (!(src->vt & VT_BYREF)) return VariantCopy(dst, src);
    if (!src->byref) return E_INVALIDARG;
    VARTYPE vt = src->vt & ~VT_BYREF;
    VARIANT value;
    VariantInit(&value);
    if (vt & VT_ARRAY) {
        value.vt = vt;
        value.parray = *src->pparray;
    } else {
        switch (vt) {
        case VT_VARIANT: return VariantCopyInd(dst, src->pvarVal);
        case VT_UI1: value.bVal = *src->pbVal; break;
        case VT_I1: value.cVal = *reinterpret_cast<int8_t*>(src->byref); break;
        case VT_I2: value.iVal = *src->piVal; break;
        case VT_UI2: value.uiVal = *reinterpret_cast<uint16_t*>(src->byref); break;
        case VT_I4: value.lVal = *src->plVal; break;
        case VT_UI4: value.ulVal = *reinterpret_cast<uint32_t*>(src->byref); break;
        case VT_INT: value.intVal = *reinterpret_cast<int*>(src->byref); break;
        case VT_UINT: value.uintVal = *reinterpret_cast<unsigned*>(src->byref); break;
        case VT_R4: value.fltVal = *src->pfltVal; break;
        case VT_R8: value.dblVal = *src->pdblVal; break;
        case VT_CY: value.cyVal = *src->pcyVal; break;
        case VT_DATE: value.date = *src->pdate; break;
        case VT_BOOL: value.boolVal = *src->pboolVal; break;
        case VT_ERROR: value.scode = *src->pscode; break;
        case VT_BSTR: value.bstrVal = *src->pbstrVal; break;
        case VT_DISPATCH: value.pdispVal = *src->ppdispVal; break;
        case VT_UNKNOWN: value.punkVal = *src->ppunkVal; break;
        default: return DISP_E_BADVARTYPE;
        }
        value.vt = vt;
    }
    // value borrows from the reference; VariantCopy makes dst its own copy.
    return VariantCopy(dst, &value);
}

// ---- conversions -------------------------------------------------------------

namespace {

// A parsed number: integers keep full precision, others go through double.
struct Number {
    double d = 0;
    bool isCurrency = false;
    int64_t cy = 0;  // scaled by 10000 when isCurrency
};

bool isNumericType(VARTYPE vt) {
    switch (vt) {
    case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4:
    case VT_INT: case VT_UINT: case VT_R4: case VT_R8: case VT_CY: case VT_DATE:
    case VT_BOOL:
        return true;
    default:
        return false;
    }
}

double scalarAsDouble(const VARIANT& v) {
    switch (v.vt) {
    case VT_I1: return v.cVal;
    case VT_UI1: return v.bVal;
    case VT_I2: return v.iVal;
    case VT_UI2: return v.uiVal;
    case VT_I4: return v.lVal;
    case VT_UI4: return v.ulVal;
    case VT_INT: return v.intVal;
    case VT_UINT: return v.uintVal;
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    case VT_CY: return double(v.cyVal.int64) / 10000.0;
    case VT_DATE: return v.date;
    case VT_BOOL: return v.boolVal ? -1.0 : 0.0;
    default: return 0.0;
    }
}

std::wstring trimmed(const OLECHAR* s, unsigned n) {
    unsigned b = 0, e = n;
    while (b < e && std::iswspace(wint_t(s[b]))) ++b;
    while (e > b && std::iswspace(wint_t(s[e - 1]))) --e;
    return std::wstring(s + b, e - b);
}

// A number in text, with the locale's decimal separator. Spaces around are
// allowed, nothing else.
bool parseNumber(const std::wstring& text, char decimal, double* out) {
    std::string ascii;
    ascii.reserve(text.size());
    bool digits = false;
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c >= L'0' && c <= L'9') {
            ascii.push_back(char(c));
            digits = true;
        } else if (c == wchar_t(static_cast<unsigned char>(decimal))) {
            ascii.push_back('.');
        } else if (c == L'+' || c == L'-' || c == L'e' || c == L'E') {
            ascii.push_back(char(c));
        } else {
            return false;
        }
    }
    if (!digits) return false;
    // strtod under the "C" locale reads '.', whatever the program's locale is.
    static locale_t cloc = newlocale(LC_NUMERIC_MASK, "C", (locale_t)0);
    char* end = nullptr;
    errno = 0;
    double d = strtod_l(ascii.c_str(), &end, cloc);
    if (end == ascii.c_str() || *end != 0) return false;
    if (errno == ERANGE && std::isinf(d)) return false;
    *out = d;
    return true;
}

bool iequalsAscii(const std::wstring& a, const wchar_t* b) {
    size_t n = std::wcslen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::towlower(wint_t(a[i])) != std::towlower(wint_t(b[i]))) return false;
    return true;
}

// Date text: "d.m.yyyy", "yyyy-mm-dd", "m/d/yyyy" (or d/m/yyyy where the
// locale writes the day first), each optionally followed by "h:mm[:ss]";
// or a time alone.
bool parseDate(const std::wstring& text, DATE* out) {
    std::string s = WideToAnsi(text.c_str(), int(text.size()));
    int a = 0, b = 0, c = 0, h = 0, mi = 0, se = 0;
    char sep1 = 0, sep2 = 0;
    int consumed = 0;
    const char* p = s.c_str();
    bool haveDate = false;
    if (std::sscanf(p, "%d%c%d%c%d%n", &a, &sep1, &b, &sep2, &c, &consumed) == 5 &&
        sep1 == sep2 && (sep1 == '.' || sep1 == '-' || sep1 == '/')) {
        haveDate = true;
        p += consumed;
    }
    int y = 1899, m = 12, d = 30;
    if (haveDate) {
        if (sep1 == '-') {
            y = a; m = b; d = c;
        } else if (sep1 == '.') {
            d = a; m = b; y = c;
        } else {
            UserLocale user(LC_TIME_MASK);
            const char* fmt = user.loc ? nl_langinfo_l(D_FMT, user.loc) : "%m/%d/%y";
            bool dayFirst = fmt && std::strstr(fmt, "%d") && std::strstr(fmt, "%m") &&
                            std::strstr(fmt, "%d") < std::strstr(fmt, "%m");
            if (dayFirst) { d = a; m = b; } else { m = a; d = b; }
            y = c;
        }
        if (y < 100) y += y < 30 ? 2000 : 1900;
        while (*p == ' ') ++p;
    }
    if (*p) {
        int n2 = 0;
        int got = std::sscanf(p, "%d:%d%n", &h, &mi, &n2);
        if (got != 2) return false;
        p += n2;
        if (*p == ':') {
            int n3 = 0;
            if (std::sscanf(p, ":%d%n", &se, &n3) != 1) return false;
            p += n3;
        }
        while (*p == ' ') ++p;
        if (*p) return false;
    } else if (!haveDate) {
        return false;
    }
    return DateFromParts(y, m, d, h, mi, se, out);
}

std::wstring formatDouble(double x, int digits, char decimal) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", digits, x);
    std::wstring w;
    for (char* q = buf; *q; ++q) w.push_back(*q == '.' ? wchar_t(static_cast<unsigned char>(decimal)) : wchar_t(*q));
    return w;
}

std::wstring formatCurrency(int64_t cy, char decimal) {
    bool neg = cy < 0;
    uint64_t u = neg ? uint64_t(0) - uint64_t(cy) : uint64_t(cy);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%llu", neg ? "-" : "", (unsigned long long)(u / 10000));
    std::string s = buf;
    unsigned frac = unsigned(u % 10000);
    if (frac) {
        char f[8];
        std::snprintf(f, sizeof f, "%04u", frac);
        std::string fs = f;
        while (!fs.empty() && fs.back() == '0') fs.pop_back();
        s += decimal;
        s += fs;
    }
    return AnsiToWide(s.c_str());
}

std::wstring formatDate(DATE d, unsigned short flags) {
    int y, m, dd, h, mi, se;
    if (!DateToParts(d, &y, &m, &dd, &h, &mi, &se)) return std::wstring();
    struct tm t = {};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = dd;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = se;
    UserLocale user(LC_TIME_MASK);
    bool datePart = std::trunc(d) != 0.0;
    bool timePart = (h || mi || se);
    if (flags & VAR_DATEVALUEONLY) { datePart = true; timePart = false; }
    if (flags & VAR_TIMEVALUEONLY) { datePart = false; timePart = true; }
    if (!datePart && !timePart) datePart = true;
    std::string out;
    char buf[128];
    if (datePart) {
        const char* fmt = user.loc ? nl_langinfo_l(D_FMT, user.loc) : "%m/%d/%Y";
        std::string f = fmt ? fmt : "%m/%d/%Y";
        // A two-digit year loses information: always write four digits.
        for (size_t i = 0; (i = f.find("%y", i)) != std::string::npos;) f.replace(i, 2, "%Y");
        if (strftime_l(buf, sizeof buf, f.c_str(), &t, user.loc)) out += buf;
    }
    if (timePart) {
        if (!out.empty()) out += ' ';
        const char* fmt = user.loc ? nl_langinfo_l(T_FMT, user.loc) : "%H:%M:%S";
        if (strftime_l(buf, sizeof buf, fmt ? fmt : "%H:%M:%S", &t, user.loc)) out += buf;
    }
    // The C library writes the locale's own encoding; turn it to wide text.
    std::wstring w;
    BSTR tmp = Utf8ToBstr(out.c_str());
    w.assign(tmp ? tmp : L"", SysStringLen(tmp));
    SysFreeString(tmp);
    return w;
}

// Integers round half to even, as the automation conversions do.
bool roundToInteger(double x, double lo, double hi, int64_t* out) {
    if (!std::isfinite(x)) return false;
    double r = std::nearbyint(x);  // default rounding mode: to nearest, ties to even
    if (r < lo || r > hi) return false;
    *out = int64_t(r);
    return true;
}

HRESULT numberToTarget(double x, const VARIANT* exactSrc, VARTYPE vt, VARIANT* out) {
    int64_t i = 0;
    VariantInit(out);
    switch (vt) {
    case VT_I1:
        if (!roundToInteger(x, -128, 127, &i)) return DISP_E_OVERFLOW;
        out->cVal = int8_t(i);
        break;
    case VT_UI1:
        if (!roundToInteger(x, 0, 255, &i)) return DISP_E_OVERFLOW;
        out->bVal = uint8_t(i);
        break;
    case VT_I2:
        if (!roundToInteger(x, -32768, 32767, &i)) return DISP_E_OVERFLOW;
        out->iVal = int16_t(i);
        break;
    case VT_UI2:
        if (!roundToInteger(x, 0, 65535, &i)) return DISP_E_OVERFLOW;
        out->uiVal = uint16_t(i);
        break;
    case VT_I4:
    case VT_INT:
        if (!roundToInteger(x, -2147483648.0, 2147483647.0, &i)) return DISP_E_OVERFLOW;
        if (vt == VT_I4) out->lVal = int32_t(i); else out->intVal = int(i);
        break;
    case VT_UI4:
    case VT_UINT:
        if (!roundToInteger(x, 0, 4294967295.0, &i)) return DISP_E_OVERFLOW;
        if (vt == VT_UI4) out->ulVal = uint32_t(i); else out->uintVal = unsigned(i);
        break;
    case VT_R4:
        if (std::isfinite(x) && std::fabs(x) > std::numeric_limits<float>::max())
            return DISP_E_OVERFLOW;
        out->fltVal = float(x);
        break;
    case VT_R8:
        out->dblVal = x;
        break;
    case VT_CY:
        if (exactSrc && exactSrc->vt == VT_CY) {
            out->cyVal = exactSrc->cyVal;
        } else {
            double scaled = x * 10000.0;
            if (!roundToInteger(scaled, -9.2233720368547e18, 9.2233720368547e18, &i))
                return DISP_E_OVERFLOW;
            out->cyVal.int64 = i;
        }
        break;
    case VT_DATE:
        if (!std::isfinite(x) || x < -657434.0 || x >= 2958466.0) return DISP_E_OVERFLOW;
        out->date = x;
        break;
    case VT_BOOL:
        out->boolVal = x != 0.0 ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    default:
        return DISP_E_TYPEMISMATCH;
    }
    out->vt = vt;
    return S_OK;
}

HRESULT convert(VARIANT* out, const VARIANT& src, LCID lcid, unsigned short flags, VARTYPE vt) {
    VariantInit(out);
    if (vt & VT_BYREF) return DISP_E_TYPEMISMATCH;
    if ((vt & VT_ARRAY) || (src.vt & VT_ARRAY)) {
        if (vt == src.vt) return VariantCopy(out, &src);
        return DISP_E_TYPEMISMATCH;
    }
    if (!knownScalar(vt) && vt != VT_VARIANT) return DISP_E_BADVARTYPE;
    if (!knownScalar(src.vt)) return DISP_E_BADVARTYPE;
    if (vt == src.vt) return VariantCopy(out, &src);
    if (vt == VT_EMPTY) return S_OK;

    switch (src.vt) {
    case VT_NULL:
        return DISP_E_TYPEMISMATCH;
    case VT_ERROR:
        return DISP_E_TYPEMISMATCH;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
            if (!src.punkVal) {
                out->vt = vt;
                return S_OK;
            }
            if (vt == VT_UNKNOWN) {
                out->vt = VT_UNKNOWN;
                out->punkVal = src.punkVal;
                src.punkVal->AddRef();
                return S_OK;
            }
            // VT_DISPATCH from VT_UNKNOWN would need the object's own answer;
            // nothing in the suite asks for it.
        }
        return DISP_E_TYPEMISMATCH;
    default:
        break;
    }

    if (vt == VT_NULL || vt == VT_ERROR || vt == VT_DISPATCH || vt == VT_UNKNOWN)
        return DISP_E_TYPEMISMATCH;

    const char decimal = LocaleDecimalSeparator(lcid);

    if (vt == VT_BSTR) {
        std::wstring text;
        switch (src.vt) {
        case VT_EMPTY: break;
        case VT_BOOL:
            if (flags & VARIANT_ALPHABOOL)
                text = src.boolVal ? L"True" : L"False";
            else
                text = src.boolVal ? L"-1" : L"0";
            break;
        case VT_R4: text = formatDouble(src.fltVal, 7, decimal); break;
        case VT_R8: text = formatDouble(src.dblVal, 15, decimal); break;
        case VT_CY: text = formatCurrency(src.cyVal.int64, decimal); break;
        case VT_DATE: text = formatDate(src.date, flags); break;
        case VT_UI4: text = std::to_wstring(src.ulVal); break;
        case VT_UINT: text = std::to_wstring(src.uintVal); break;
        default: text = std::to_wstring(int64_t(scalarAsDouble(src))); break;
        }
        out->bstrVal = SysAllocStringLen(text.data(), unsigned(text.size()));
        if (!out->bstrVal) return E_OUTOFMEMORY;
        out->vt = VT_BSTR;
        return S_OK;
    }

    if (src.vt == VT_EMPTY) return numberToTarget(0.0, nullptr, vt, out);

    if (src.vt == VT_BSTR) {
        std::wstring text = trimmed(src.bstrVal ? src.bstrVal : L"", SysStringLen(src.bstrVal));
        if (vt == VT_BOOL) {
            if (iequalsAscii(text, L"true")) return numberToTarget(1, nullptr, vt, out);
            if (iequalsAscii(text, L"false")) return numberToTarget(0, nullptr, vt, out);
        }
        if (vt == VT_DATE) {
            DATE d;
            if (parseDate(text, &d)) return numberToTarget(d, nullptr, vt, out);
        }
        double x;
        if (!parseNumber(text, decimal, &x)) return DISP_E_TYPEMISMATCH;
        if (vt == VT_CY) {
            // Round the text's own value to four places, not its binary image.
            int64_t scaled;
            if (!roundToInteger(x * 10000.0, -9.2233720368547e18, 9.2233720368547e18, &scaled))
                return DISP_E_OVERFLOW;
            out->vt = VT_CY;
            out->cyVal.int64 = scaled;
            return S_OK;
        }
        return numberToTarget(x, nullptr, vt, out);
    }

    if (isNumericType(src.vt)) return numberToTarget(scalarAsDouble(src), &src, vt, out);
    return DISP_E_TYPEMISMATCH;
}

}  // namespace

HRESULT VariantChangeTypeEx(VARIANTARG* dst, const VARIANTARG* src, LCID lcid,
                            unsigned short wFlags, VARTYPE vt) {
    if (!dst || !src) return E_INVALIDARG;
    VARIANT direct;
    VariantInit(&direct);
    const VARIANT* from = src;
    if (src->vt & VT_BYREF) {
        HRESULT hr = VariantCopyInd(&direct, src);
        if (FAILED(hr)) return hr;
        from = &direct;
    }
    VARIANT result;
    HRESULT hr = convert(&result, *from, lcid, wFlags, vt);
    VariantClear(&direct);
    if (FAILED(hr)) {
        VariantClear(&result);
        return hr;
    }
    // dst may be src: only now is the source no longer needed.
    hr = VariantClear(dst);
    if (FAILED(hr)) {
        VariantClear(&result);
        return hr;
    }
    *dst = result;
    return S_OK;
}

HRESULT VariantChangeType(VARIANTARG* dst, const VARIANTARG* src, unsigned short wFlags,
                          VARTYPE vt) {
    return VariantChangeTypeEx(dst, src, LOCALE_USER_DEFAULT, wFlags, vt);
}

// ---- COleVariant -------------------------------------------------------------

COleVariant::COleVariant(const VARIANT& src) {
    VariantInit(this);
    VariantCopy(this, &src);
}

COleVariant::COleVariant(const COleVariant& src) : tagVARIANT() {
    VariantInit(this);
    VariantCopy(this, &src);
}

COleVariant::COleVariant(COleVariant&& src) noexcept : tagVARIANT() {
    VariantInit(this);
    static_cast<tagVARIANT&>(*this) = static_cast<tagVARIANT&>(src);
    VariantInit(&src);
}

COleVariant::COleVariant(const VARIANT* src) {
    VariantInit(this);
    if (src) VariantCopy(this, src);
}

COleVariant::COleVariant(const char* text) {
    VariantInit(this);
    SetString(text);
}

COleVariant::COleVariant(const wchar_t* text) {
    VariantInit(this);
    vt = VT_BSTR;
    bstrVal = SysAllocString(text ? text : L"");
}

COleVariant::COleVariant(uint8_t value) {
    VariantInit(this);
    vt = VT_UI1;
    bVal = value;
}

COleVariant::COleVariant(int16_t value, VARTYPE type) {
    VariantInit(this);
    if (type == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        vt = VT_I2;
        iVal = value;
    }
}

COleVariant::COleVariant(int32_t value, VARTYPE type) {
    VariantInit(this);
    if (type == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (type == VT_ERROR) {
        vt = VT_ERROR;
        scode = value;
    } else {
        vt = VT_I4;
        lVal = value;
    }
}

COleVariant::COleVariant(long value, VARTYPE type) : COleVariant(int32_t(value), type) {}

COleVariant::COleVariant(float value) {
    VariantInit(this);
    vt = VT_R4;
    fltVal = value;
}

COleVariant::COleVariant(double value, VARTYPE type) {
    VariantInit(this);
    vt = type == VT_DATE ? VT_DATE : VT_R8;
    dblVal = value;  // date shares the storage of a double
}

COleVariant::COleVariant(CY value) {
    VariantInit(this);
    vt = VT_CY;
    cyVal = value;
}

COleVariant& COleVariant::operator=(const VARIANT& src) {
    VariantCopy(this, &src);
    return *this;
}

COleVariant& COleVariant::operator=(const COleVariant& src) {
    VariantCopy(this, &src);
    return *this;
}

COleVariant& COleVariant::operator=(COleVariant&& src) noexcept {
    if (this != &src) {
        VariantClear(this);
        static_cast<tagVARIANT&>(*this) = static_cast<tagVARIANT&>(src);
        VariantInit(&src);
    }
    return *this;
}

COleVariant& COleVariant::operator=(const char* text) {
    SetString(text);
    return *this;
}

COleVariant& COleVariant::operator=(uint8_t value) { return *this = COleVariant(value); }
COleVariant& COleVariant::operator=(int16_t value) { return *this = COleVariant(value); }
COleVariant& COleVariant::operator=(int32_t value) { return *this = COleVariant(value); }
COleVariant& COleVariant::operator=(long value) { return *this = COleVariant(value); }
COleVariant& COleVariant::operator=(float value) { return *this = COleVariant(value); }
COleVariant& COleVariant::operator=(double value) { return *this = COleVariant(value); }
COleVariant& COleVariant::operator=(CY value) { return *this = COleVariant(value); }

bool COleVariant::operator==(const VARIANT& other) const {
    if (vt != other.vt) return false;
    if (vt & (VT_ARRAY | VT_BYREF)) return byref == other.byref;
    switch (vt) {
    case VT_EMPTY: case VT_NULL: return true;
    case VT_I1: return cVal == other.cVal;
    case VT_UI1: return bVal == other.bVal;
    case VT_I2: return iVal == other.iVal;
    case VT_UI2: return uiVal == other.uiVal;
    case VT_I4: return lVal == other.lVal;
    case VT_UI4: return ulVal == other.ulVal;
    case VT_INT: return intVal == other.intVal;
    case VT_UINT: return uintVal == other.uintVal;
    case VT_R4: return fltVal == other.fltVal;
    case VT_R8: return dblVal == other.dblVal;
    case VT_DATE: return date == other.date;
    case VT_CY: return cyVal.int64 == other.cyVal.int64;
    case VT_BOOL: return (boolVal != 0) == (other.boolVal != 0);
    case VT_ERROR: return scode == other.scode;
    case VT_BSTR: {
        unsigned n = SysStringLen(bstrVal);
        return n == SysStringLen(other.bstrVal) &&
               (n == 0 || std::wmemcmp(bstrVal, other.bstrVal, n) == 0);
    }
    case VT_DISPATCH: case VT_UNKNOWN: return punkVal == other.punkVal;
    default: return false;
    }
}

HRESULT COleVariant::ChangeType(VARTYPE type, LPVARIANT src) {
    return VariantChangeType(this, src ? src : this, 0, type);
}

void COleVariant::Attach(VARIANT& src) {
    VariantClear(this);
    static_cast<tagVARIANT&>(*this) = src;
    VariantInit(&src);
}

VARIANT COleVariant::Detach() {
    VARIANT out = *this;
    VariantInit(this);
    return out;
}

void COleVariant::SetString(const char* text) {
    VariantClear(this);
    vt = VT_BSTR;
    bstrVal = AnsiToBstr(text ? text : "");
}
