#include "cadlink/connect/detekce.h"

#include "cadlink/connect/cadkinds.h"
#include "platform/base/registry.h"

#include <cstdlib>
#include <cstring>

CString CtiTextRegistru(HKEY koren, LPCTSTR klic, LPCTSTR hodnota)
{
    HKEY h = nullptr;
    if (RegOpenKeyEx(koren, klic, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return CString();
    char buf[1000 + 1];  // a full buffer of text and room for a terminator
    DWORD typ = 0, delka = 1000;
    const LONG r = RegQueryValueEx(h, hodnota, nullptr, &typ, reinterpret_cast<LPBYTE>(buf), &delka);
    RegCloseKey(h);
    // A value too long for the buffer is taken as missing rather than read
    // half; a stored text need not end with its terminator.
    if (r != ERROR_SUCCESS || (typ != REG_SZ && typ != REG_EXPAND_SZ))
        return CString();
    buf[delka] = '\0';
    return CString(buf);
}

BOOL JeZaregistrovano(LPCTSTR progId)
{
    HKEY h = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, progId, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return FALSE;
    RegCloseKey(h);
    return TRUE;
}

UINT DetekujTurboCAD(CString* verze)
{
    struct Verze {
        const char* program;
        const char* text;
        UINT ikona;
    };
    static const Verze verzeTCAD[] = {
        {"Tcw10.exe", "10.", IDI_CAD_TCAD10},
        {"Tcw90.exe", "9.", IDI_CAD_TCAD9},
        {"Tcw80.exe", "8.", IDI_CAD_TCAD8},
    };
    for (const Verze& v : verzeTCAD) {
        CString klic = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
        klic += v.program;
        if (!CtiTextRegistru(HKEY_LOCAL_MACHINE, klic, "").IsEmpty()) {
            if (verze)
                *verze = v.text;
            return v.ikona;
        }
    }
    if (verze)
        verze->Empty();
    return 0;
}

namespace {

CString Velkymi(CString s)
{
    s.MakeUpper();
    return s;
}

UINT VerzeLTUzivatele()
{
    const CString v = Velkymi(CtiTextRegistru(HKEY_CURRENT_USER, "Software\\Autodesk\\AUTOCAD LT", "CurVer"));
    if (v.Find("R9") >= 0)
        return IDI_CAD_ACADLT_R9;
    if (v.Find("R10") >= 0)
        return IDI_CAD_ACADLT_R10;
    return 0;
}

UINT VerzeLTPocitace()
{
    const CString v = Velkymi(CtiTextRegistru(HKEY_LOCAL_MACHINE, "Software\\Autodesk\\AUTOCAD LT", "CurVer"));
    if (v.Find("R2000") >= 0 || v.Find("R7") >= 0)
        return IDI_CAD_ACADLT_R2000;
    if (v.Find("R8") >= 0)
        return IDI_CAD_ACADLT_R8;
    return 0;
}

}  // namespace

UINT DetekujAutoCADLT()
{
    if (Velkymi(CtiTextRegistru(HKEY_CURRENT_USER, "Software\\Autodesk", "CurProd")) == "AUTOCAD LT")
        return VerzeLTUzivatele();
    if (Velkymi(CtiTextRegistru(HKEY_LOCAL_MACHINE, "Software\\Autodesk", "CurProd")) == "AUTOCAD LT")
        return VerzeLTPocitace();
    const CString seznam = Velkymi(CtiTextRegistru(HKEY_LOCAL_MACHINE, "Software\\Autodesk", "ProdList"));
    if (seznam.Find("ACLT") >= 0 &&
        !CtiTextRegistru(HKEY_LOCAL_MACHINE, "Software\\Autodesk\\AUTOCAD LT", "CurVer").IsEmpty())
        return VerzeLTPocitace();
    return VerzeLTUzivatele();
}

UINT IkonaDruhu(int nCAD)
{
    switch (nCAD) {
    case CAD_ZADNY:
        return IDI_CAD_ZADNY;
    case CAD_ACAD14:
        return IDI_CAD_ACAD14;
    case CAD_ACAD15:
        return IDI_CAD_ACAD15;
    case CAD_ACAD02:
        return IDI_CAD_ACAD02;
    case CAD_ACAD04:
        return IDI_CAD_ACAD04;
    case CAD_ACAD05:
        return IDI_CAD_ACAD05;
    case CAD_ACAD06:
        return IDI_CAD_ACAD06;
    case CAD_ICAD22:
        return IDI_CAD_ICAD22;
    case CAD_ICAD30:
        return IDI_CAD_ICAD30;
    case CAD_ACADLT:
    case CAD_TCAD80:
        return 0;
    default:
        return IDI_CAD_ACAD02;
    }
}

int UrciPripustnouHodnotu(int nCAD, int t)
{
    static const int tloustky[] = {0,   50,  90,  130, 150, 180,  200,  250,  300,  350,  400,  500,
                                   530, 600, 700, 800, 900, 1000, 1060, 1200, 1400, 1580, 2000, 2110};
    if (nCAD == CAD_TCAD80)
        return t;
    if (nCAD < CAD_ACAD14 || nCAD > CAD_ICAD30)
        return 250;
    int nejblizsi = tloustky[0];
    for (int v : tloustky)
        if (std::abs(v - t) < std::abs(nejblizsi - t))
            nejblizsi = v;
    return nejblizsi;
}

UINT OpravHodnotu(int pozice, int zmena)
{
    const long v = long(pozice) + long(zmena);
    return UINT(v < 0 ? 0 : v > 255 ? 255 : v);
}
