#include "platform/automation/dispatch.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

thread_local int g_apartmentDepth = 0;

struct Server {
    uint32_t cookie;
    std::string progId;
    CLSID clsid;
    AutomationServerFactory factory;
};

struct RunningObject {
    uint32_t cookie;
    CLSID clsid;
    IUnknown* object;
    bool strong;
};

struct Tables {
    std::mutex lock;
    std::vector<Server> servers;  // newest last
    std::vector<RunningObject> running;
    uint32_t nextCookie = 1;
};

Tables& tables()
{
    static Tables t;
    return t;
}

bool sameProgId(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Identifiers of registered classes: a fixed prefix of our own and the
// registration cookie, so they are unique within the process.
CLSID makeClsid(uint32_t cookie)
{
    CLSID c = {0x4B454C56, 0x4F39, 0x3200, {0x80, 0, 0, 0, 0, 0, 0, 0}};
    for (int i = 0; i < 4; ++i)
        c.Data4[7 - i] = static_cast<uint8_t>(cookie >> (8 * i));
    return c;
}

}  // namespace

// ---- apartment --------------------------------------------------------------

HRESULT CoInitialize(void* pvReserved)
{
    return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED);
}

HRESULT CoInitializeEx(void*, uint32_t)
{
    return g_apartmentDepth++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (g_apartmentDepth > 0)
        --g_apartmentDepth;
}

int AutomationApartmentDepth()
{
    return g_apartmentDepth;
}

// ---- classes ----------------------------------------------------------------

HRESULT CLSIDFromProgID(const char* progId, CLSID* lpclsid)
{
    if (progId == nullptr || lpclsid == nullptr)
        return E_INVALIDARG;
    Tables& t = tables();
    std::lock_guard<std::mutex> g(t.lock);
    for (auto it = t.servers.rbegin(); it != t.servers.rend(); ++it) {
        if (sameProgId(it->progId, progId)) {
            *lpclsid = it->clsid;
            return S_OK;
        }
    }
    *lpclsid = IID_NULL;
    return CO_E_CLASSSTRING;
}

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid)
{
    if (lpszProgID == nullptr)
        return E_INVALIDARG;
    return CLSIDFromProgID(WideToAnsi(lpszProgID).c_str(), lpclsid);
}

HRESULT AutomationRegisterServer(const char* progId, AutomationServerFactory factory,
                                 CLSID* pclsid, uint32_t* pdwRegister)
{
    if (progId == nullptr || *progId == '\0' || !factory)
        return E_INVALIDARG;
    Tables& t = tables();
    std::lock_guard<std::mutex> g(t.lock);
    Server s{t.nextCookie++, progId, {}, std::move(factory)};
    s.clsid = makeClsid(s.cookie);
    if (pclsid)
        *pclsid = s.clsid;
    if (pdwRegister)
        *pdwRegister = s.cookie;
    t.servers.push_back(std::move(s));
    return S_OK;
}

HRESULT AutomationRevokeServer(uint32_t dwRegister)
{
    Tables& t = tables();
    std::lock_guard<std::mutex> g(t.lock);
    auto it = std::find_if(t.servers.begin(), t.servers.end(),
                           [&](const Server& s) { return s.cookie == dwRegister; });
    if (it == t.servers.end())
        return E_INVALIDARG;
    t.servers.erase(it);
    return S_OK;
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, uint32_t, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (g_apartmentDepth == 0)
        return CO_E_NOTINITIALIZED;
    if (pUnkOuter != nullptr)
        return CLASS_E_NOAGGREGATION;
    AutomationServerFactory factory;
    {
        Tables& t = tables();
        std::lock_guard<std::mutex> g(t.lock);
        for (auto it = t.servers.rbegin(); it != t.servers.rend(); ++it)
            if (it->clsid == rclsid) {
                factory = it->factory;
                break;
            }
    }
    if (!factory)
        return REGDB_E_CLASSNOTREG;
    // The factory runs outside the lock: a server may register its running
    // instance while it starts.
    IUnknown* object = factory();
    if (object == nullptr)
        return E_FAIL;
    HRESULT hr = object->QueryInterface(riid, ppv);
    object->Release();
    return hr;
}

// ---- running objects ----------------------------------------------------------

HRESULT RegisterActiveObject(IUnknown* punk, REFCLSID rclsid, uint32_t dwFlags,
                             uint32_t* pdwRegister)
{
    if (punk == nullptr)
        return E_INVALIDARG;
    const bool strong = (dwFlags & ACTIVEOBJECT_WEAK) == 0;
    if (strong)
        punk->AddRef();
    Tables& t = tables();
    std::lock_guard<std::mutex> g(t.lock);
    RunningObject r{t.nextCookie++, rclsid, punk, strong};
    if (pdwRegister)
        *pdwRegister = r.cookie;
    t.running.push_back(r);
    return S_OK;
}

HRESULT RevokeActiveObject(uint32_t dwRegister, void*)
{
    RunningObject gone{};
    {
        Tables& t = tables();
        std::lock_guard<std::mutex> g(t.lock);
        auto it = std::find_if(t.running.begin(), t.running.end(),
                               [&](const RunningObject& r) { return r.cookie == dwRegister; });
        if (it == t.running.end())
            return E_INVALIDARG;
        gone = *it;
        t.running.erase(it);
    }
    // Released outside the lock: the object may revoke other things as it goes.
    if (gone.strong)
        gone.object->Release();
    return S_OK;
}

HRESULT GetActiveObject(REFCLSID rclsid, void*, IUnknown** ppunk)
{
    if (ppunk == nullptr)
        return E_POINTER;
    *ppunk = nullptr;
    if (g_apartmentDepth == 0)
        return CO_E_NOTINITIALIZED;
    Tables& t = tables();
    std::lock_guard<std::mutex> g(t.lock);
    for (auto it = t.running.rbegin(); it != t.running.rend(); ++it)
        if (it->clsid == rclsid) {
            it->object->AddRef();
            *ppunk = it->object;
            return S_OK;
        }
    return MK_E_UNAVAILABLE;
}

// ---- windows of servers -------------------------------------------------------

namespace {
std::atomic<IAutomationWindows*> g_serverWindows{nullptr};
}

IAutomationWindows* AutomationSetServerWindows(IAutomationWindows* windows)
{
    return g_serverWindows.exchange(windows);
}

IAutomationWindows* AutomationServerWindows()
{
    return g_serverWindows.load();
}

// ---- texts ----------------------------------------------------------------------

std::string AutomationErrorText(HRESULT hr)
{
    struct Entry {
        HRESULT hr;
        const char* text;
    };
    static const Entry entries[] = {
        {S_OK, "The operation completed successfully."},
        {E_NOTIMPL, "Not implemented."},
        {E_NOINTERFACE, "No such interface supported."},
        {E_POINTER, "Invalid pointer."},
        {E_ABORT, "Operation aborted."},
        {E_FAIL, "Unspecified error."},
        {E_UNEXPECTED, "Catastrophic failure."},
        {E_ACCESSDENIED, "Access is denied."},
        {E_OUTOFMEMORY, "Not enough storage is available to complete this operation."},
        {E_INVALIDARG, "The parameter is incorrect."},
        {DISP_E_UNKNOWNINTERFACE, "Unknown interface."},
        {DISP_E_MEMBERNOTFOUND, "Member not found."},
        {DISP_E_PARAMNOTFOUND, "Parameter not found."},
        {DISP_E_TYPEMISMATCH, "Type mismatch."},
        {DISP_E_UNKNOWNNAME, "Unknown name."},
        {DISP_E_NONAMEDARGS, "No named arguments."},
        {DISP_E_BADVARTYPE, "Bad variable type."},
        {DISP_E_EXCEPTION, "Exception occurred."},
        {DISP_E_OVERFLOW, "Out of present range."},
        {DISP_E_BADINDEX, "Invalid index."},
        {DISP_E_UNKNOWNLCID, "Unknown language."},
        {DISP_E_ARRAYISLOCKED, "Memory is locked."},
        {DISP_E_BADPARAMCOUNT, "Invalid number of parameters."},
        {DISP_E_PARAMNOTOPTIONAL, "Parameter not optional."},
        {DISP_E_NOTACOLLECTION, "Does not support a collection."},
        {DISP_E_DIVBYZERO, "Division by zero."},
        {CO_E_NOTINITIALIZED, "CoInitialize has not been called."},
        {CO_E_CLASSSTRING, "Invalid class string."},
        {MK_E_UNAVAILABLE, "Operation unavailable."},
        {REGDB_E_CLASSNOTREG, "Class not registered."},
        {CLASS_E_NOAGGREGATION, "Class does not support aggregation."},
        {RPC_E_CHANGED_MODE, "Cannot change thread mode after it is set."},
    };
    for (const Entry& e : entries)
        if (e.hr == hr)
            return e.text;
    char buf[64];
    std::snprintf(buf, sizeof buf, "Error 0x%08X.", static_cast<unsigned>(hr));
    return buf;
}

// ---- COleDispatchException --------------------------------------------------------

COleDispatchException::COleDispatchException(HRESULT sc, uint16_t wCode,
                                             std::string description, std::string source)
    : m_wCode(wCode), m_scError(sc), m_strDescription(std::move(description)),
      m_strSource(std::move(source))
{
}

std::string COleDispatchException::GetErrorText() const
{
    return m_strDescription.empty() ? AutomationErrorText(m_scError) : m_strDescription;
}

bool COleDispatchException::GetErrorMessage(char* lpszError, unsigned int nMaxError,
                                            unsigned int* pnHelpContext) const
{
    if (lpszError == nullptr || nMaxError == 0)
        return false;
    const std::string text = GetErrorText();
    const size_t n = std::min<size_t>(text.size(), nMaxError - 1);
    std::memcpy(lpszError, text.data(), n);
    lpszError[n] = '\0';
    if (pnHelpContext)
        *pnHelpContext = m_dwHelpContext;
    return true;
}

// ---- COleDispatchDriver ------------------------------------------------------------

COleDispatchDriver::COleDispatchDriver(IDispatch* lpDispatch, bool bAutoRelease)
    : m_lpDispatch(lpDispatch), m_bAutoRelease(bAutoRelease)
{
}

void COleDispatchDriver::AttachDispatch(IDispatch* lpDispatch, bool bAutoRelease)
{
    ReleaseDispatch();
    m_lpDispatch = lpDispatch;
    m_bAutoRelease = bAutoRelease;
}

IDispatch* COleDispatchDriver::DetachDispatch()
{
    IDispatch* d = m_lpDispatch;
    m_lpDispatch = nullptr;
    return d;
}

void COleDispatchDriver::ReleaseDispatch()
{
    if (m_lpDispatch != nullptr) {
        if (m_bAutoRelease)
            m_lpDispatch->Release();
        m_lpDispatch = nullptr;
    }
}

void COleDispatchDriver::InvokeHelper(DISPID dwDispID, uint16_t wFlags, VARTYPE vtRet,
                                      void* pvRet, const char* pbParamInfo, ...)
{
    va_list args;
    va_start(args, pbParamInfo);
    try {
        InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void COleDispatchDriver::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp)
{
    InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp, VTS_NONE);
}

namespace {

// Arguments built for one call; frees what it allocated (BSTRs, copies).
struct ArgList {
    std::vector<VARIANT> v;
    ~ArgList()
    {
        for (VARIANT& a : v)
            if ((a.vt & VT_BYREF) == 0)
                VariantClear(&a);
    }
};

}  // namespace

void COleDispatchDriver::InvokeHelperV(DISPID dwDispID, uint16_t wFlags, VARTYPE vtRet,
                                       void* pvRet, const char* pbParamInfo, va_list argList)
{
    if (m_lpDispatch == nullptr)
        throw COleDispatchException(E_POINTER, 0, {}, {});

    const size_t count = pbParamInfo ? std::strlen(pbParamInfo) : 0;
    ArgList args;
    args.v.resize(count);
    // The caller's order is first to last; Invoke wants them last first.
    for (size_t i = 0; i < count; ++i) {
        VARIANT& a = args.v[count - 1 - i];
        VariantInit(&a);
        const unsigned char type = static_cast<unsigned char>(pbParamInfo[i]);
        switch (type) {
        case 0x02:
            a.vt = VT_I2;
            a.iVal = static_cast<int16_t>(va_arg(argList, int));
            break;
        case 0x03:
            a.vt = VT_I4;
            a.lVal = static_cast<int32_t>(va_arg(argList, long));
            break;
        case 0x04:
            a.vt = VT_R4;
            a.fltVal = static_cast<float>(va_arg(argList, double));
            break;
        case 0x05:
            a.vt = VT_R8;
            a.dblVal = va_arg(argList, double);
            break;
        case 0x08: {
            const char* s = va_arg(argList, const char*);
            a.vt = VT_BSTR;
            a.bstrVal = AnsiToBstr(s ? s : "");
            break;
        }
        case 0x09: {
            IDispatch* d = va_arg(argList, IDispatch*);
            a.vt = VT_DISPATCH;
            a.pdispVal = d;
            if (d)
                d->AddRef();
            break;
        }
        case 0x0A:
            a.vt = VT_ERROR;
            a.scode = va_arg(argList, SCODE);
            break;
        case 0x0B:
            a.vt = VT_BOOL;
            a.boolVal = va_arg(argList, int) ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case 0x0C: {
            const VARIANT* src = va_arg(argList, const VARIANT*);
            if (src)
                VariantCopy(&a, src);
            break;
        }
        case 0x43:
            a.vt = VT_BYREF | VT_I4;
            a.plVal = va_arg(argList, int32_t*);
            break;
        case 0x45:
            a.vt = VT_BYREF | VT_R8;
            a.pdblVal = va_arg(argList, double*);
            break;
        case 0x4C:
            a.vt = VT_BYREF | VT_VARIANT;
            a.pvarVal = va_arg(argList, VARIANT*);
            break;
        default:
            throw COleDispatchException(DISP_E_BADVARTYPE, 0, {}, {});
        }
    }

    DISPID putName = DISPID_PROPERTYPUT;
    DISPPARAMS params{args.v.empty() ? nullptr : args.v.data(), nullptr,
                      static_cast<unsigned int>(count), 0};
    if ((wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) && count > 0) {
        params.rgdispidNamedArgs = &putName;
        params.cNamedArgs = 1;
    }

    VARIANT result;
    VariantInit(&result);
    EXCEPINFO info;
    std::memset(&info, 0, sizeof info);
    unsigned int argErr = 0;
    HRESULT hr = m_lpDispatch->Invoke(dwDispID, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params,
                                      vtRet == VT_EMPTY ? nullptr : &result, &info, &argErr);
    if (FAILED(hr)) {
        VariantClear(&result);
        uint16_t code = 0;
        SCODE sc = hr;
        std::string description, source;
        if (hr == DISP_E_EXCEPTION) {
            if (info.pfnDeferredFillIn)
                info.pfnDeferredFillIn(&info);
            code = info.wCode;
            if (info.scode != 0)
                sc = info.scode;
            if (info.bstrDescription)
                description = BstrToAnsi(info.bstrDescription);
            if (info.bstrSource)
                source = BstrToAnsi(info.bstrSource);
        }
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrHelpFile);
        COleDispatchException e(sc, code, std::move(description), std::move(source));
        e.m_dwHelpContext = info.dwHelpContext;
        throw e;
    }
    if (vtRet == VT_EMPTY || pvRet == nullptr) {
        VariantClear(&result);
        return;
    }
    if (vtRet == VT_VARIANT) {
        VARIANT* out = static_cast<VARIANT*>(pvRet);
        VariantClear(out);
        *out = result;  // ownership moves to the caller
        return;
    }
    if (result.vt != vtRet) {
        HRESULT cr = VariantChangeType(&result, &result, 0, vtRet);
        if (FAILED(cr)) {
            VariantClear(&result);
            throw COleDispatchException(cr, 0, {}, {});
        }
    }
    switch (vtRet) {
    case VT_I2:
        *static_cast<short*>(pvRet) = result.iVal;
        break;
    case VT_I4:
        *static_cast<long*>(pvRet) = result.lVal;
        break;
    case VT_R4:
        *static_cast<float*>(pvRet) = result.fltVal;
        break;
    case VT_R8:
        *static_cast<double*>(pvRet) = result.dblVal;
        break;
    case VT_BOOL:
        *static_cast<int*>(pvRet) = result.boolVal != VARIANT_FALSE;
        break;
    case VT_ERROR:
        *static_cast<SCODE*>(pvRet) = result.scode;
        break;
    case VT_BSTR:
        *static_cast<std::string*>(pvRet) = result.bstrVal ? BstrToAnsi(result.bstrVal) : "";
        break;
    case VT_DISPATCH:
        *static_cast<IDispatch**>(pvRet) = result.pdispVal;
        result.vt = VT_EMPTY;  // the reference goes to the caller
        return;
    case VT_UNKNOWN:
        *static_cast<IUnknown**>(pvRet) = result.punkVal;
        result.vt = VT_EMPTY;
        return;
    default:
        VariantClear(&result);
        throw COleDispatchException(DISP_E_BADVARTYPE, 0, {}, {});
    }
    VariantClear(&result);
}
