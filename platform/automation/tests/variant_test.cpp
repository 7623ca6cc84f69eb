#include "platform/automation/safearray.h"
#include "platform/automation/variant.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Sets the user's locale for the conversions for the duration of a test.
class UserLocaleScope {
public:
    explicit UserLocaleScope(const char* name) {
        const char* old = std::getenv("LC_ALL");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("LC_ALL", name, 1);
    }
    ~UserLocaleScope() {
        if (had_) setenv("LC_ALL", old_.c_str(), 1);
        else unsetenv("LC_ALL");
    }

private:
    bool had_ = false;
    std::string old_;
};

std::wstring text(const VARIANT& v) {
    return v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : std::wstring();
}

// An object that counts its references, to see what variants do with them.
struct Counted : IUnknown {
    int refs = 1;
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (riid == IID_IUnknown) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return uint32_t(++refs); }
    uint32_t Release() override { return uint32_t(--refs); }
};

}  // namespace

TEST(Bstr, LengthPrefixEmbeddedZerosAndNull) {
    BSTR b = SysAllocString(L"Kelvo");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 5u);
    EXPECT_EQ(SysStringByteLen(b), 5u * sizeof(OLECHAR));
    EXPECT_EQ(b[5], 0);

    const OLECHAR withZero[] = {L'a', 0, L'b'};
    BSTR z = SysAllocStringLen(withZero, 3);
    EXPECT_EQ(SysStringLen(z), 3u);
    EXPECT_EQ(z[2], L'b');

    // Reallocating from a part of itself must not read freed memory.
    ASSERT_TRUE(SysReAllocString(&b, b + 2));
    EXPECT_EQ(std::wstring(b), L"lvo");

    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    SysFreeString(b);
    SysFreeString(z);
}

TEST(Bstr, Cp1250AndUtf8Edges) {
    const char* czech = "Žluťoučký kůň úpěl ďábelské ódy";
    BSTR b = AnsiToBstr(czech);
    EXPECT_EQ(std::wstring(b), L"Žluťoučký kůň úpěl ďábelské ódy");
    EXPECT_EQ(BstrToAnsi(b), czech);
    EXPECT_EQ(BstrToUtf8(b), "\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88 \xC3\xBAp\xC4\x9Bl "
                             "\xC4\x8F\xC3\xA1\x62\x65lsk\xC3\xA9 \xC3\xB3\x64y");
    BSTR back = Utf8ToBstr(BstrToUtf8(b).c_str());
    EXPECT_EQ(std::wstring(back), std::wstring(b));
    SysFreeString(b);
    SysFreeString(back);

    // Every character of the code page survives cp1250 -> wide -> cp1250;
    // the five undefined bytes have none and come back as '?'.
    std::string all, expected;
    for (int c = 1; c < 256; ++c) {
        all.push_back(char(c));
        bool undefined = c == 0x81 || c == 0x83 || c == 0x88 || c == 0x90 || c == 0x98;
        expected.push_back(undefined ? '?' : char(c));
    }
    EXPECT_EQ(WideToAnsi(AnsiToWide(all.c_str()).c_str()), expected);

    // What cp1250 cannot hold becomes '?'; broken UTF-8 becomes U+FFFD.
    EXPECT_EQ(WideToAnsi(L"a\x4E2D" L"b"), "a?b");
    BSTR broken = Utf8ToBstr("a\xC5" "b\xE2\x82");
    EXPECT_EQ(std::wstring(broken), L"a\xFFFD" L"b\xFFFD");
    SysFreeString(broken);
}

TEST(Variant, ClearAndCopyOwnWhatTheyHold) {
    VARIANT a;
    VariantInit(&a);
    a.vt = VT_BSTR;
    a.bstrVal = SysAllocString(L"text");
    VARIANT b;
    VariantInit(&b);
    ASSERT_EQ(VariantCopy(&b, &a), S_OK);
    EXPECT_NE(b.bstrVal, a.bstrVal);  // a copy, not the same string
    EXPECT_EQ(text(b), L"text");
    EXPECT_EQ(VariantClear(&a), S_OK);
    EXPECT_EQ(a.vt, VT_EMPTY);
    EXPECT_EQ(text(b), L"text");
    VariantClear(&b);

    Counted obj;
    VARIANT u;
    VariantInit(&u);
    u.vt = VT_UNKNOWN;
    u.punkVal = &obj;
    obj.AddRef();
    VARIANT v;
    VariantInit(&v);
    VariantCopy(&v, &u);
    EXPECT_EQ(obj.refs, 3);
    VariantClear(&u);
    VariantClear(&v);
    EXPECT_EQ(obj.refs, 1);

    // A reference owns nothing; VariantCopyInd copies what it points at.
    BSTR target = SysAllocString(L"ref");
    VARIANT r;
    VariantInit(&r);
    r.vt = VT_BYREF | VT_BSTR;
    r.pbstrVal = &target;
    VARIANT d;
    VariantInit(&d);
    ASSERT_EQ(VariantCopyInd(&d, &r), S_OK);
    EXPECT_EQ(d.vt, VT_BSTR);
    EXPECT_NE(d.bstrVal, target);
    VariantClear(&r);
    EXPECT_EQ(std::wstring(target), L"ref");
    VariantClear(&d);
    SysFreeString(target);

    VARIANT bad;
    VariantInit(&bad);
    bad.vt = 0x0FFE;
    EXPECT_EQ(VariantCopy(&d, &bad), DISP_E_BADVARTYPE);
}

TEST(Variant, CopyOfArrayIsDeep) {
    SAFEARRAY* sa = SafeArrayCreateVector(VT_BSTR, 0, 2);
    int32_t i = 1;
    BSTR s = SysAllocString(L"two");
    SafeArrayPutElement(sa, &i, s);
    SysFreeString(s);
    VARIANT a;
    VariantInit(&a);
    a.vt = VT_ARRAY | VT_BSTR;
    a.parray = sa;
    VARIANT b;
    VariantInit(&b);
    ASSERT_EQ(VariantCopy(&b, &a), S_OK);
    ASSERT_NE(b.parray, sa);
    VariantClear(&a);
    BSTR got = nullptr;
    ASSERT_EQ(SafeArrayGetElement(b.parray, &i, &got), S_OK);
    EXPECT_EQ(std::wstring(got), L"two");
    SysFreeString(got);
    VariantClear(&b);
}

struct ToTextCase {
    const char* locale;
    COleVariant value;
    unsigned short flags;
    const wchar_t* expected;
};

TEST(VariantChangeType, NumbersAndDatesToText) {
    DATE noon, day;
    ASSERT_TRUE(DateFromParts(2026, 12, 18, 12, 30, 0, &noon));
    ASSERT_TRUE(DateFromParts(2026, 3, 5, 0, 0, 0, &day));
    const ToTextCase cases[] = {
        {"C", COleVariant(1.5), 0, L"1.5"},
        {"cs_CZ.UTF-8", COleVariant(1.5), 0, L"1,5"},
        {"cs_CZ.UTF-8", COleVariant(0.1), 0, L"0,1"},
        {"C", COleVariant(1e20), 0, L"1E+20"},
        {"C", COleVariant(2.5f), 0, L"2.5"},
        {"C", COleVariant(int32_t(-42)), 0, L"-42"},
        {"C", COleVariant(uint8_t(200)), 0, L"200"},
        {"C", COleVariant(int16_t(1), VT_BOOL), 0, L"-1"},
        {"C", COleVariant(int16_t(1), VT_BOOL), VARIANT_ALPHABOOL, L"True"},
        {"C", COleVariant(int16_t(0), VT_BOOL), 0, L"0"},
        {"cs_CZ.UTF-8", COleVariant(CY{.int64 = 123456}), 0, L"12,3456"},
        {"C", COleVariant(CY{.int64 = -5000}), 0, L"-0.5"},
        {"C", COleVariant(CY{.int64 = 70000}), 0, L"7"},
        {"cs_CZ.UTF-8", COleVariant(day, VT_DATE), 0, L"5.3.2026"},
        {"cs_CZ.UTF-8", COleVariant(noon, VT_DATE), VAR_DATEVALUEONLY, L"18.12.2026"},
        {"cs_CZ.UTF-8", COleVariant(noon, VT_DATE), 0, L"18.12.2026 12:30:00"},
        {"C", COleVariant(day, VT_DATE), 0, L"03/05/2026"},
    };
    for (const auto& c : cases) {
        UserLocaleScope scope(c.locale);
        VARIANT out;
        VariantInit(&out);
        ASSERT_EQ(VariantChangeType(&out, &c.value, c.flags, VT_BSTR), S_OK) << c.locale;
        EXPECT_EQ(text(out), c.expected) << c.locale << " vt " << c.value.vt;
        VariantClear(&out);
    }
}

struct FromTextCase {
    const char* locale;
    const char* input;
    VARTYPE vt;
    HRESULT hr;
    double expected;  // the value read back as a double
};

TEST(VariantChangeType, TextToValuesUnderTheUserLocale) {
    const FromTextCase cases[] = {
        {"C", "12.5", VT_R8, S_OK, 12.5},
        {"cs_CZ.UTF-8", "12,5", VT_R8, S_OK, 12.5},
        {"cs_CZ.UTF-8", "12.5", VT_R8, DISP_E_TYPEMISMATCH, 0},
        {"C", "12,5", VT_R8, DISP_E_TYPEMISMATCH, 0},
        {"C", "  -3e2 ", VT_R8, S_OK, -300},
        {"C", "abc", VT_R8, DISP_E_TYPEMISMATCH, 0},
        {"C", "", VT_I4, DISP_E_TYPEMISMATCH, 0},
        {"C", "2.5", VT_I4, S_OK, 2},   // ties round to even
        {"C", "3.5", VT_I4, S_OK, 4},
        {"C", "-2.5", VT_I2, S_OK, -2},
        {"C", "32768", VT_I2, DISP_E_OVERFLOW, 0},
        {"C", "255", VT_UI1, S_OK, 255},
        {"C", "256", VT_UI1, DISP_E_OVERFLOW, 0},
        {"C", "-1", VT_UI1, DISP_E_OVERFLOW, 0},
        {"C", "1e39", VT_R4, DISP_E_OVERFLOW, 0},
        {"C", "1e400", VT_R8, DISP_E_TYPEMISMATCH, 0},
        {"C", "1", VT_BOOL, S_OK, -1},
        {"C", "0", VT_BOOL, S_OK, 0},
        {"C", "TRUE", VT_BOOL, S_OK, -1},
        {"C", "no", VT_BOOL, DISP_E_TYPEMISMATCH, 0},
        {"cs_CZ.UTF-8", "12,34567", VT_CY, S_OK, 12.3457},
        {"C", "0.1", VT_CY, S_OK, 0.1},
        {"C", "2026-12-18", VT_DATE, S_OK, 46374},
        {"cs_CZ.UTF-8", "18.12.2026 06:00", VT_DATE, S_OK, 46374.25},
        {"C", "12/18/2026", VT_DATE, S_OK, 46374},
        {"C", "31.2.2026", VT_DATE, DISP_E_TYPEMISMATCH, 0},
        {"C", "x", VT_DISPATCH, DISP_E_TYPEMISMATCH, 0},
        {"C", "x", 0x0FFE, DISP_E_BADVARTYPE, 0},
    };
    for (const auto& c : cases) {
        UserLocaleScope scope(c.locale);
        COleVariant in(c.input);
        VARIANT out;
        VariantInit(&out);
        HRESULT hr = VariantChangeTypeEx(&out, &in, LOCALE_USER_DEFAULT, 0, c.vt);
        EXPECT_EQ(hr, c.hr) << c.locale << " '" << c.input << "' -> " << c.vt;
        if (SUCCEEDED(hr)) {
            EXPECT_EQ(out.vt, c.vt);
            VARIANT d;
            VariantInit(&d);
            ASSERT_EQ(VariantChangeType(&d, &out, 0, VT_R8), S_OK);
            EXPECT_NEAR(d.dblVal, c.expected, 1e-9) << c.input;
            if (c.vt == VT_CY) {
                EXPECT_EQ(out.cyVal.int64, int64_t(c.expected * 10000 + 0.5));
            }
        } else {
            EXPECT_EQ(out.vt, VT_EMPTY);
        }
        VariantClear(&out);
    }
}

TEST(VariantChangeType, EmptyNullAndInPlace) {
    COleVariant empty;
    VARIANT out;
    VariantInit(&out);
    ASSERT_EQ(VariantChangeType(&out, &empty, 0, VT_I4), S_OK);
    EXPECT_EQ(out.lVal, 0);
    ASSERT_EQ(VariantChangeType(&out, &empty, 0, VT_BSTR), S_OK);
    EXPECT_EQ(text(out), L"");
    VariantClear(&out);

    VARIANT null;
    VariantInit(&null);
    null.vt = VT_NULL;
    EXPECT_EQ(VariantChangeType(&out, &null, 0, VT_R8), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(VariantChangeType(&out, &null, 0, VT_BSTR), DISP_E_TYPEMISMATCH);

    // Converting a variant into itself frees the old string exactly once.
    COleVariant v("42");
    ASSERT_EQ(v.ChangeType(VT_I2), S_OK);
    EXPECT_EQ(v.vt, VT_I2);
    EXPECT_EQ(v.iVal, 42);
    // A failed conversion leaves the variant as it was.
    COleVariant w("forty");
    EXPECT_EQ(w.ChangeType(VT_I2), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(w.vt, VT_BSTR);
    EXPECT_EQ(text(w), L"forty");
}

TEST(Dates, PartsAndSerialNumbers) {
    struct Case {
        int y, m, d, h, mi, s;
        DATE serial;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},
        {1900, 1, 1, 0, 0, 0, 2.0},
        {2000, 1, 1, 0, 0, 0, 36526.0},
        {2000, 2, 29, 18, 0, 0, 36585.75},
        {1899, 12, 29, 6, 0, 0, -1.25},  // before the epoch the time counts forward
        {9999, 12, 31, 0, 0, 0, 2958465.0},
    };
    for (const auto& c : cases) {
        DATE d = -99;
        ASSERT_TRUE(DateFromParts(c.y, c.m, c.d, c.h, c.mi, c.s, &d));
        EXPECT_DOUBLE_EQ(d, c.serial);
        int y, m, dd, h, mi, s;
        ASSERT_TRUE(DateToParts(c.serial, &y, &m, &dd, &h, &mi, &s));
        EXPECT_EQ(y * 10000 + m * 100 + dd, c.y * 10000 + c.m * 100 + c.d) << c.serial;
        EXPECT_EQ(h * 3600 + mi * 60 + s, c.h * 3600 + c.mi * 60 + c.s) << c.serial;
    }
    DATE d;
    EXPECT_FALSE(DateFromParts(2025, 2, 29, 0, 0, 0, &d));
    EXPECT_FALSE(DateFromParts(2024, 13, 1, 0, 0, 0, &d));
    EXPECT_FALSE(DateToParts(1e10, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
}

TEST(COleVariant, ConstructionAssignmentAndEquality) {
    COleVariant s("Cena");
    EXPECT_EQ(s.vt, VT_BSTR);
    EXPECT_EQ(BstrToAnsi(s.bstrVal), "Cena");
    EXPECT_EQ(COleVariant(int16_t(5), VT_BOOL).boolVal, VARIANT_TRUE);
    EXPECT_EQ(COleVariant(int32_t(7), VT_ERROR).vt, VT_ERROR);
    EXPECT_EQ(COleVariant(3L).vt, VT_I4);
    EXPECT_EQ(COleVariant(2.0, VT_DATE).vt, VT_DATE);

    COleVariant copy = s;
    EXPECT_TRUE(copy == s);
    EXPECT_NE(copy.bstrVal, s.bstrVal);
    copy = 3.25;
    EXPECT_EQ(copy.vt, VT_R8);
    EXPECT_FALSE(copy == s);
    EXPECT_TRUE(COleVariant("a") != COleVariant("b"));
    EXPECT_TRUE(COleVariant(int32_t(1)) != COleVariant(int16_t(1)));  // types differ

    COleVariant moved = std::move(copy);
    EXPECT_EQ(moved.dblVal, 3.25);
    EXPECT_EQ(copy.vt, VT_EMPTY);

    VARIANT raw = s.Detach();
    EXPECT_EQ(s.vt, VT_EMPTY);
    COleVariant owner;
    owner.Attach(raw);
    EXPECT_EQ(raw.vt, VT_EMPTY);
    EXPECT_EQ(BstrToAnsi(owner.bstrVal), "Cena");
}
