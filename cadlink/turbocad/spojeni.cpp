#include "cadlink/turbocad/spojeni.h"

#include "platform/base/msgbox.h"

void ZpravaTCAD(const std::string& text)
{
    MessageBox(NULL, text.c_str(), "KNTCAD80", MB_OK | MB_ICONEXCLAMATION);
}

namespace {

IAutomationWindows* Okna()
{
    return AutomationServerWindows();
}

// The top-level window that holds the given one, following its parents and
// owners. The bound stops a chain that loops.
uint32_t HlavniOkno(uint32_t hwnd)
{
    IAutomationWindows* okna = Okna();
    if (okna == nullptr || hwnd == 0)
        return 0;
    uint32_t h = hwnd;
    for (int i = 0; i < 256; ++i) {
        const uint32_t p = okna->Parent(h);
        if (p == 0)
            return h;
        h = p;
    }
    return h;
}

VARIANT Chybejici()
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ERROR;
    v.scode = DISP_E_PARAMNOTFOUND;
    return v;
}

IDispatch* ObjektZVarianty(VARIANT& v)
{
    IDispatch* d = nullptr;
    if (v.vt == VT_DISPATCH) {
        d = v.pdispVal;
        v.vt = VT_EMPTY;  // the reference goes to the caller
    } else if (v.vt == VT_UNKNOWN && v.punkVal) {
        v.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d));
    }
    VariantClear(&v);
    return d;
}

}  // namespace

IDispatch* DejObjekt(COleDispatchDriver& d, DISPID id)
{
    VARIANT v;
    VariantInit(&v);
    d.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_VARIANT, &v, VTS_NONE);
    return ObjektZVarianty(v);
}

IDispatch* DejPolozku(COleDispatchDriver& d, long index)
{
    VARIANT idx;
    VariantInit(&idx);
    idx.vt = VT_I4;
    idx.lVal = static_cast<int32_t>(index);
    VARIANT v;
    VariantInit(&v);
    d.InvokeHelper(DISPID_VALUE, DISPATCH_PROPERTYGET, VT_VARIANT, &v, VTS_PVARIANT, &idx);
    return ObjektZVarianty(v);
}

long DejLong(COleDispatchDriver& d, DISPID id)
{
    long n = 0;
    d.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_I4, &n, VTS_NONE);
    return n;
}

std::string DejText(COleDispatchDriver& d, DISPID id)
{
    std::string s;
    d.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_BSTR, &s, VTS_NONE);
    return s;
}

void Zavolej(COleDispatchDriver& d, DISPID id)
{
    d.InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
}

void VyberBod(COleDispatchDriver& pohled, double* x, double* y)
{
    pohled.InvokeHelper(TCAD_POHLED_VYBER_BOD, DISPATCH_METHOD, VT_EMPTY, nullptr,
                        VTS_PR8 VTS_PR8, x, y);
}

void PrevedBod(COleDispatchDriver& pohled, double x, double y, double bod[3])
{
    pohled.InvokeHelper(TCAD_POHLED_PREVED, DISPATCH_METHOD, VT_EMPTY, nullptr,
                        VTS_R8 VTS_R8 VTS_R8 VTS_PR8 VTS_PR8 VTS_PR8, x, y, 0.0, &bod[0],
                        &bod[1], &bod[2]);
}

IDispatch* GrafikyVBode(COleDispatchDriver& pohled, double x, double y)
{
    VARIANT a[7];
    for (VARIANT& v : a)
        v = Chybejici();
    a[0].vt = VT_I4;
    a[0].lVal = 8;
    a[1].vt = VT_BOOL;
    a[1].boolVal = VARIANT_TRUE;
    a[3].vt = VT_BOOL;
    a[3].boolVal = VARIANT_TRUE;
    VARIANT v;
    VariantInit(&v);
    pohled.InvokeHelper(TCAD_POHLED_GRAFIKY_V_BODE, DISPATCH_METHOD, VT_VARIANT, &v,
                        VTS_R8 VTS_R8 VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT
                            VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT,
                        x, y, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6]);
    return ObjektZVarianty(v);
}

// ---- the connection ------------------------------------------------------------

CSpojeniTCAD::~CSpojeniTCAD()
{
    if (m_bOtevreno)
        Zavri(false);
}

bool CSpojeniTCAD::Otevri()
{
    CoInitialize(nullptr);

    CLSID clsid;
    if (FAILED(CLSIDFromProgID(TCAD_PROGID, &clsid))) {
        ZpravaTCAD("?cad.Application není zaregistrováno!");
        CoUninitialize();
        return false;
    }

    IDispatch* app = nullptr;
    IUnknown* bezici = nullptr;
    if (SUCCEEDED(GetActiveObject(clsid, nullptr, &bezici)) && bezici != nullptr) {
        bezici->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&app));
        bezici->Release();
    }
    if (app == nullptr &&
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&app))))
        app = nullptr;
    if (app == nullptr) {
        CoUninitialize();
        return false;
    }
    m_app.AttachDispatch(app);
    m_bOtevreno = true;

    try {
        m_vykres.AttachDispatch(DejObjekt(m_app, TCAD_APP_AKTIVNI_VYKRES));
        if (m_vykres.m_lpDispatch != nullptr)
            m_pohled.AttachDispatch(DejObjekt(m_vykres, TCAD_VYKRES_POHLED));
        if (m_pohled.m_lpDispatch == nullptr) {
            ZpravaTCAD("Není otevřen potřebný dokument,\notevřete si ho!");
            Zavri(false);
            return false;
        }
        m_hwndPohled = static_cast<uint32_t>(DejLong(m_pohled, TCAD_POHLED_OKNO));
    } catch (const COleDispatchException& e) {
        ZpravaTCAD(e.GetErrorText());
        Zavri(false);
        return false;
    }

    // The user picks in TurboCAD: its window comes to the front, maximised or
    // restored as it was, and active. It is not made topmost, so a request
    // that leaves it in front does not keep it above every other window.
    m_hwndTCAD = HlavniOkno(m_hwndPohled);
    if (IAutomationWindows* okna = Okna(); okna && m_hwndTCAD) {
        if (okna->IsMaximized(m_hwndTCAD))
            okna->ShowMaximized(m_hwndTCAD);
        else
            okna->ShowRestored(m_hwndTCAD);
        okna->BringToFront(m_hwndTCAD);
    }
    return true;
}

void CSpojeniTCAD::UvolniVykres()
{
    m_pohled.ReleaseDispatch();
    m_vykres.ReleaseDispatch();
}

void CSpojeniTCAD::Zavri(bool dozadu)
{
    if (!m_bOtevreno)
        return;
    UvolniVykres();
    if (dozadu && m_hwndTCAD)
        if (IAutomationWindows* okna = Okna())
            okna->SendToBottom(m_hwndTCAD);
    m_app.ReleaseDispatch();
    m_bOtevreno = false;
    CoUninitialize();
}
