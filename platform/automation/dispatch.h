// IDispatch and what of COM an automation client uses: apartment
// initialisation, ProgID lookup, the table of running objects, creation of
// a server's object; and MFC's automation client driver on top of them.
//
// No automation server registers itself on Linux. Servers live in this
// process: whoever provides one (a test's scripted CAD, for instance)
// registers a factory under its ProgID with AutomationRegisterServer, and can
// put a running instance into the table of running objects with
// RegisterActiveObject. Without a registration CLSIDFromProgID fails with
// CO_E_CLASSSTRING, as it does on Windows for an unknown ProgID.
//
// As on Windows, CoCreateInstance and GetActiveObject need the calling thread
// to be initialised (CoInitialize); otherwise they give CO_E_NOTINITIALIZED.
#pragma once

#include "platform/automation/variant.h"

#include <cstdarg>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

// ---- codes ------------------------------------------------------------------

#define CO_E_NOTINITIALIZED ((HRESULT)0x800401F0)
#define CO_E_CLASSSTRING ((HRESULT)0x800401F3)
#define MK_E_UNAVAILABLE ((HRESULT)0x800401E3)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110)
#define RPC_E_CHANGED_MODE ((HRESULT)0x80010106)

// ---- IDispatch ----------------------------------------------------------------

typedef int32_t DISPID;
typedef DISPID MEMBERID;

#define DISPID_UNKNOWN ((DISPID)-1)
#define DISPID_VALUE ((DISPID)0)
#define DISPID_PROPERTYPUT ((DISPID)-3)

#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4
#define DISPATCH_PROPERTYPUTREF 0x8

// Arguments of Invoke. rgvarg holds them in reverse order: the last argument
// of the call is rgvarg[0]. A property put names its value DISPID_PROPERTYPUT.
struct DISPPARAMS {
    VARIANTARG* rgvarg;
    DISPID* rgdispidNamedArgs;
    unsigned int cArgs;
    unsigned int cNamedArgs;
};

// What a server tells about a failure when Invoke returns DISP_E_EXCEPTION.
// The BSTRs belong to the caller, who frees them.
struct EXCEPINFO {
    uint16_t wCode;  // the server's own error code, or 0 when scode is set
    uint16_t wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    uint32_t dwHelpContext;
    void* pvReserved;
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
    SCODE scode;
};

struct ITypeInfo;

extern const IID IID_IDispatch;  // {00020400-0000-0000-C000-000000000046}

struct IDispatch : public IUnknown {
    virtual HRESULT GetTypeInfoCount(unsigned int* pctinfo) = 0;
    virtual HRESULT GetTypeInfo(unsigned int iTInfo, LCID lcid, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, unsigned int cNames,
                                  LCID lcid, DISPID* rgDispId) = 0;
    virtual HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, uint16_t wFlags,
                           DISPPARAMS* pDispParams, VARIANT* pVarResult,
                           EXCEPINFO* pExcepInfo, unsigned int* puArgErr) = 0;

protected:
    ~IDispatch() = default;
};
typedef IDispatch* LPDISPATCH;
typedef IUnknown* LPUNKNOWN;

// ---- apartment, classes, running objects ---------------------------------------

#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_MULTITHREADED 0x0

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_REMOTE_SERVER 0x10
#define CLSCTX_SERVER (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

#define ACTIVEOBJECT_STRONG 0x0
#define ACTIVEOBJECT_WEAK 0x1

// S_OK on the first call of a thread, S_FALSE on a nested one; each
// successful call is balanced by one CoUninitialize.
HRESULT CoInitialize(void* pvReserved);
HRESULT CoInitializeEx(void* pvReserved, uint32_t dwCoInit);
void CoUninitialize();

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid);
HRESULT CLSIDFromProgID(const char* progId, CLSID* lpclsid);  // cp1250 ProgID

// The running instance of a class: *ppunk gets a reference the caller
// releases. MK_E_UNAVAILABLE when none is registered.
HRESULT GetActiveObject(REFCLSID rclsid, void* pvReserved, IUnknown** ppunk);
// A strong registration holds a reference until RevokeActiveObject.
HRESULT RegisterActiveObject(IUnknown* punk, REFCLSID rclsid, uint32_t dwFlags,
                             uint32_t* pdwRegister);
HRESULT RevokeActiveObject(uint32_t dwRegister, void* pvReserved);

// A new object of a registered class, asked for the interface riid.
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, uint32_t dwClsContext,
                         REFIID riid, void** ppv);

// An automation server of this process. The factory returns a new object
// holding one reference (given to the caller), or NULL when it cannot start.
typedef std::function<IUnknown*()> AutomationServerFactory;
// Registers the server under the ProgID (compared without regard to case, as
// registry keys are); the class gets an identifier of its own, returned in
// *pclsid. A later registration of the same ProgID hides an earlier one until
// it is revoked.
HRESULT AutomationRegisterServer(const char* progId, AutomationServerFactory factory,
                                 CLSID* pclsid, uint32_t* pdwRegister);
HRESULT AutomationRevokeServer(uint32_t dwRegister);

// ---- windows of servers --------------------------------------------------------

// A server's windows belong to another program on Windows: a client that is
// given a window handle through automation (a 32-bit number) arranges that
// window with the ordinary window calls. A server of this process answers
// those calls itself through this interface; with none installed there is no
// such window and the calls do nothing.
class IAutomationWindows {
public:
    virtual ~IAutomationWindows() = default;
    virtual uint32_t Parent(uint32_t hwnd) = 0;  // parent or owner; 0 at the top
    virtual bool IsMaximized(uint32_t hwnd) = 0;
    virtual void ShowMaximized(uint32_t hwnd) = 0;
    virtual void ShowRestored(uint32_t hwnd) = 0;  // also from minimised
    // To the top of the window order and active; a topmost flag is not set.
    virtual void BringToFront(uint32_t hwnd) = 0;
    // To the bottom of the window order; a topmost window loses that state.
    virtual void SendToBottom(uint32_t hwnd) = 0;
};
// Installs the windows of this process's servers (NULL: none) and returns the
// previous ones.
IAutomationWindows* AutomationSetServerWindows(IAutomationWindows* windows);
IAutomationWindows* AutomationServerWindows();

// How many CoInitialize calls of this thread are not yet balanced. For checks
// that a component ends its use of COM before it returns.
int AutomationApartmentDepth();

// The text of a status code, as the system's message table gives it.
std::string AutomationErrorText(HRESULT hr);

// ---- the automation client driver ------------------------------------------------

// Parameter type strings for InvokeHelper: one byte per argument.
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"       // long
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"       // double
#define VTS_BSTR "\x08"     // const char* (cp1250), passed as a BSTR
#define VTS_DISPATCH "\x09" // IDispatch*
#define VTS_SCODE "\x0A"
#define VTS_BOOL "\x0B"     // BOOL (int), passed as VARIANT_BOOL
#define VTS_VARIANT "\x0C"  // const VARIANT*, passed by value
#define VTS_PI4 "\x43"      // long*, by reference
#define VTS_PR8 "\x45"      // double*, by reference
#define VTS_PVARIANT "\x4C" // VARIANT*, by reference
#define VTS_NONE ""

// An automation call failed: the server's exception (Invoke gave
// DISP_E_EXCEPTION) or any other failed status of Invoke.
class COleDispatchException : public std::exception {
public:
    COleDispatchException(HRESULT sc, uint16_t wCode, std::string description,
                          std::string source);
    virtual ~COleDispatchException() = default;

    // The text to show: the server's description, else the system's text
    // for the status code. FALSE only when there is nowhere to write.
    bool GetErrorMessage(char* lpszError, unsigned int nMaxError,
                         unsigned int* pnHelpContext = nullptr) const;
    std::string GetErrorText() const;
    const char* what() const noexcept override { return "automation call failed"; }

    uint16_t m_wCode;        // the server's error code; 0 when it gave a status
    SCODE m_scError;         // the status: the server's scode, or Invoke's result
    std::string m_strDescription;  // cp1250
    std::string m_strSource;       // cp1250
    uint32_t m_dwHelpContext = 0;
};

// Holds one IDispatch and calls its members by dispatch id. Releases the
// object when destroyed (unless attached with bAutoRelease false).
class COleDispatchDriver {
public:
    COleDispatchDriver() = default;
    explicit COleDispatchDriver(IDispatch* lpDispatch, bool bAutoRelease = true);
    COleDispatchDriver(const COleDispatchDriver&) = delete;
    COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;
    virtual ~COleDispatchDriver() { ReleaseDispatch(); }

    void AttachDispatch(IDispatch* lpDispatch, bool bAutoRelease = true);
    IDispatch* DetachDispatch();
    void ReleaseDispatch();
    operator IDispatch*() const { return m_lpDispatch; }

    // Calls the member. vtRet tells what pvRet points at: VT_EMPTY (nothing),
    // VT_I4 (long), VT_R8 (double), VT_BOOL (BOOL/int), VT_BSTR (std::string
    // in cp1250), VT_DISPATCH (IDispatch*, a reference the caller owns),
    // VT_VARIANT (VARIANT, cleared first). The arguments follow in order,
    // typed by pbParamInfo (VTS_*). Throws COleDispatchException on failure,
    // also when there is no object.
    void InvokeHelper(DISPID dwDispID, uint16_t wFlags, VARTYPE vtRet, void* pvRet,
                      const char* pbParamInfo, ...);
    void InvokeHelperV(DISPID dwDispID, uint16_t wFlags, VARTYPE vtRet, void* pvRet,
                       const char* pbParamInfo, va_list argList);
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp);

    IDispatch* m_lpDispatch = nullptr;
    bool m_bAutoRelease = true;
};
