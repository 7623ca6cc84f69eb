// The automation layer as a client meets it: apartment, ProgID lookup, the
// table of running objects, creation, and calls through the driver.
#include "platform/automation/dispatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// An object that records the calls it gets and answers as a test sets it up.
struct Zaznamnik final : public IDispatch {
    int odkazy = 1;
    bool* zniceno = nullptr;
    DISPID id = 0;
    uint16_t flags = 0;
    std::vector<VARIANT> args;  // copies, in the order of rgvarg
    std::vector<DISPID> named;
    HRESULT odpoved = S_OK;
    EXCEPINFO vyjimka{};
    VARIANT vysledek{};

    ~Zaznamnik()
    {
        for (VARIANT& a : args)
            VariantClear(&a);
        VariantClear(&vysledek);
        if (zniceno)
            *zniceno = true;
    }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return ++odkazy; }
    uint32_t Release() override
    {
        const int n = --odkazy;
        if (n == 0)
            delete this;
        return n;
    }
    HRESULT GetTypeInfoCount(unsigned int* n) override
    {
        *n = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(unsigned int, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, unsigned int, LCID, DISPID*) override
    {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID d, REFIID, LCID, uint16_t f, DISPPARAMS* p, VARIANT* r, EXCEPINFO* e,
                   unsigned int*) override
    {
        id = d;
        flags = f;
        for (unsigned i = 0; i < p->cArgs; ++i) {
            VARIANT c;
            VariantInit(&c);
            if (p->rgvarg[i].vt & VT_BYREF)
                c = p->rgvarg[i];  // the pointer itself
            else
                VariantCopy(&c, &p->rgvarg[i]);
            args.push_back(c);
        }
        named.assign(p->rgdispidNamedArgs, p->rgdispidNamedArgs + p->cNamedArgs);
        // Write through the references, as a server does.
        for (unsigned i = 0; i < p->cArgs; ++i) {
            if (p->rgvarg[i].vt == (VT_BYREF | VT_R8))
                *p->rgvarg[i].pdblVal += 0.5;
            if (p->rgvarg[i].vt == (VT_BYREF | VT_VARIANT) && p->rgvarg[i].pvarVal->vt == VT_I4)
                p->rgvarg[i].pvarVal->lVal *= 2;
        }
        if (odpoved == DISP_E_EXCEPTION && e) {
            *e = vyjimka;
            vyjimka.bstrDescription = vyjimka.bstrSource = nullptr;
        }
        if (r)
            VariantCopy(r, &vysledek);
        return odpoved;
    }
};

class Apartment : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(S_OK, CoInitialize(nullptr)); }
    void TearDown() override
    {
        CoUninitialize();
        EXPECT_EQ(0, AutomationApartmentDepth());
    }
};

TEST(AutomationApartment, NestedInitialisationIsCountedAndRequired)
{
    CLSID clsid;
    uint32_t cookie = 0;
    ASSERT_EQ(S_OK, AutomationRegisterServer("Zkouska.Aplikace.1",
                                             [] { return static_cast<IUnknown*>(new Zaznamnik); },
                                             &clsid, &cookie));
    void* p = nullptr;
    IUnknown* u = nullptr;
    EXPECT_EQ(CO_E_NOTINITIALIZED, CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IDispatch, &p));
    EXPECT_EQ(CO_E_NOTINITIALIZED, GetActiveObject(clsid, nullptr, &u));
    EXPECT_EQ(S_OK, CoInitialize(nullptr));
    EXPECT_EQ(S_FALSE, CoInitialize(nullptr));
    EXPECT_EQ(2, AutomationApartmentDepth());
    CoUninitialize();
    EXPECT_EQ(1, AutomationApartmentDepth());
    EXPECT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IDispatch, &p));
    static_cast<IDispatch*>(p)->Release();
    CoUninitialize();
    CoUninitialize();  // one too many does no harm
    EXPECT_EQ(0, AutomationApartmentDepth());
    AutomationRevokeServer(cookie);
}

TEST_F(Apartment, ProgIdsAreFoundWithoutRegardToCaseUntilRevoked)
{
    CLSID clsid;
    EXPECT_EQ(CO_E_CLASSSTRING, CLSIDFromProgID(L"Zkouska.Nic.1", &clsid));
    CLSID a, b, found;
    uint32_t ca = 0, cb = 0;
    auto factory = [] { return static_cast<IUnknown*>(new Zaznamnik); };
    ASSERT_EQ(S_OK, AutomationRegisterServer("Zkouska.Aplikace.1", factory, &a, &ca));
    ASSERT_EQ(S_OK, AutomationRegisterServer("Zkouska.Jina.1", factory, &b, &cb));
    EXPECT_NE(a, b);
    ASSERT_EQ(S_OK, CLSIDFromProgID(L"zkouska.APLIKACE.1", &found));
    EXPECT_EQ(a, found);
    ASSERT_EQ(S_OK, CLSIDFromProgID("Zkouska.Jina.1", &found));
    EXPECT_EQ(b, found);
    AutomationRevokeServer(ca);
    EXPECT_EQ(CO_E_CLASSSTRING, CLSIDFromProgID(L"Zkouska.Aplikace.1", &found));
    void* p = nullptr;
    EXPECT_EQ(REGDB_E_CLASSNOTREG, CoCreateInstance(a, nullptr, CLSCTX_SERVER, IID_IDispatch, &p));
    AutomationRevokeServer(cb);
}

TEST_F(Apartment, RunningObjectIsHeldUntilRevoked)
{
    const CLSID clsid = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    IUnknown* u = nullptr;
    EXPECT_EQ(MK_E_UNAVAILABLE, GetActiveObject(clsid, nullptr, &u));
    bool zniceno = false;
    auto* o = new Zaznamnik;
    o->zniceno = &zniceno;
    uint32_t cookie = 0;
    ASSERT_EQ(S_OK, RegisterActiveObject(o, clsid, ACTIVEOBJECT_STRONG, &cookie));
    o->Release();  // the table's reference keeps it
    EXPECT_FALSE(zniceno);
    ASSERT_EQ(S_OK, GetActiveObject(clsid, nullptr, &u));
    EXPECT_EQ(static_cast<IUnknown*>(o), u);
    EXPECT_EQ(2, o->odkazy);
    u->Release();
    EXPECT_EQ(S_OK, RevokeActiveObject(cookie, nullptr));
    EXPECT_TRUE(zniceno);
    EXPECT_EQ(MK_E_UNAVAILABLE, GetActiveObject(clsid, nullptr, &u));
    EXPECT_EQ(E_INVALIDARG, RevokeActiveObject(cookie, nullptr));
}

TEST(DispatchDriver, ArgumentsGoInReverseOrderWithTheirTypes)
{
    auto* o = new Zaznamnik;
    o->AddRef();
    COleDispatchDriver d(o);
    double x = 1.0;
    VARIANT in;
    VariantInit(&in);
    in.vt = VT_I4;
    in.lVal = 21;
    d.InvokeHelper(0x60020047, DISPATCH_METHOD, VT_EMPTY, nullptr,
                   VTS_I4 VTS_R8 VTS_BSTR VTS_BOOL VTS_PR8 VTS_PVARIANT, 7L, 2.5, "žluť", 1, &x,
                   &in);
    EXPECT_EQ(0x60020047, o->id);
    EXPECT_EQ(DISPATCH_METHOD, o->flags);
    ASSERT_EQ(6u, o->args.size());
    // rgvarg[0] is the last argument.
    EXPECT_EQ(VT_BYREF | VT_VARIANT, o->args[0].vt);
    EXPECT_EQ(VT_BYREF | VT_R8, o->args[1].vt);
    EXPECT_EQ(VT_BOOL, o->args[2].vt);
    EXPECT_EQ(VARIANT_TRUE, o->args[2].boolVal);
    EXPECT_EQ(VT_BSTR, o->args[3].vt);
    EXPECT_EQ("žluť", BstrToAnsi(o->args[3].bstrVal));
    EXPECT_EQ(VT_R8, o->args[4].vt);
    EXPECT_EQ(2.5, o->args[4].dblVal);
    EXPECT_EQ(VT_I4, o->args[5].vt);
    EXPECT_EQ(7, o->args[5].lVal);
    EXPECT_TRUE(o->named.empty());
    // What the server wrote through the references reaches the caller.
    EXPECT_EQ(1.5, x);
    EXPECT_EQ(42, in.lVal);
    o->Release();
}

TEST(DispatchDriver, PropertyPutNamesItsValue)
{
    auto* o = new Zaznamnik;
    o->AddRef();
    COleDispatchDriver d(o);
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_R8;
    v.dblVal = 0.35;
    d.InvokeHelper(DISPID_VALUE, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_I4 VTS_PVARIANT, 0L,
                   &v);
    EXPECT_EQ(DISPATCH_PROPERTYPUT, o->flags);
    EXPECT_EQ((std::vector<DISPID>{DISPID_PROPERTYPUT}), o->named);
    o->Release();
}

TEST(DispatchDriver, ResultsAreConvertedToTheAskedType)
{
    auto* o = new Zaznamnik;
    o->AddRef();
    COleDispatchDriver d(o);
    o->vysledek.vt = VT_I2;
    o->vysledek.iVal = 12;
    long n = 0;
    d.GetProperty(0x6002000a, VT_I4, &n);
    EXPECT_EQ(DISPATCH_PROPERTYGET, o->flags);
    EXPECT_EQ(12, n);
    int b = 0;
    d.InvokeHelper(1, DISPATCH_METHOD, VT_BOOL, &b, VTS_NONE);
    EXPECT_EQ(1, b);
    VariantClear(&o->vysledek);
    o->vysledek.vt = VT_BSTR;
    o->vysledek.bstrVal = AnsiToBstr("Dveře");
    std::string s;
    d.GetProperty(0x60020021, VT_BSTR, &s);
    EXPECT_EQ("Dveře", s);
    // Text that is no number cannot become a long.
    EXPECT_THROW(d.GetProperty(1, VT_I4, &n), COleDispatchException);
    // An object result hands its reference over.
    VariantClear(&o->vysledek);
    o->vysledek.vt = VT_DISPATCH;
    o->vysledek.pdispVal = o;
    o->AddRef();
    IDispatch* ziskany = nullptr;
    d.GetProperty(2, VT_DISPATCH, &ziskany);
    EXPECT_EQ(o, ziskany);
    ziskany->Release();
    VariantClear(&o->vysledek);
    EXPECT_EQ(2, o->odkazy);
    o->Release();
}

TEST(DispatchDriver, FailuresCarryTheServersErrorOrTheStatus)
{
    struct Case {
        HRESULT hr;
        uint16_t wCode;
        SCODE scode;
        const char* popis;
        SCODE expectedStatus;
        std::string expectedText;
    };
    const Case cases[] = {
        {DISP_E_EXCEPTION, 1001, 0, "Výběr ukončen", DISP_E_EXCEPTION, "Výběr ukončen"},
        {DISP_E_EXCEPTION, 0, E_ABORT, nullptr, E_ABORT, AutomationErrorText(E_ABORT)},
        {DISP_E_EXCEPTION, 0, 0, nullptr, DISP_E_EXCEPTION, "Exception occurred."},
        {DISP_E_MEMBERNOTFOUND, 0, 0, nullptr, DISP_E_MEMBERNOTFOUND, "Member not found."},
        {DISP_E_TYPEMISMATCH, 0, 0, nullptr, DISP_E_TYPEMISMATCH, "Type mismatch."},
    };
    for (const Case& c : cases) {
        auto* o = new Zaznamnik;
        COleDispatchDriver d(o);
        o->odpoved = c.hr;
        o->vyjimka.wCode = c.wCode;
        o->vyjimka.scode = c.scode;
        if (c.popis)
            o->vyjimka.bstrDescription = AnsiToBstr(c.popis);
        try {
            d.InvokeHelper(0x60020034, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
            ADD_FAILURE() << "no exception for " << std::hex << c.hr;
        } catch (const COleDispatchException& e) {
            EXPECT_EQ(c.wCode, e.m_wCode);
            EXPECT_EQ(c.expectedStatus, e.m_scError);
            EXPECT_EQ(c.expectedText, e.GetErrorText());
            char buf[8];
            EXPECT_TRUE(e.GetErrorMessage(buf, sizeof buf));
            EXPECT_EQ(c.expectedText.substr(0, 7), buf);
        }
    }
    COleDispatchDriver bezObjektu;
    EXPECT_THROW(bezObjektu.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE),
                 COleDispatchException);
}

TEST(DispatchDriver, ReleasesItsObjectUnlessToldOtherwise)
{
    bool zniceno = false;
    auto* o = new Zaznamnik;
    o->zniceno = &zniceno;
    {
        COleDispatchDriver d;
        d.AttachDispatch(o, false);
    }
    EXPECT_FALSE(zniceno);
    {
        COleDispatchDriver d(o);
        EXPECT_EQ(o, d.DetachDispatch());
    }
    EXPECT_FALSE(zniceno);
    {
        COleDispatchDriver d(o);
    }
    EXPECT_TRUE(zniceno);
}

}  // namespace
