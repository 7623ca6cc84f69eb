// What the CAD choice needs to know without a window: which CADs are
// installed (from the registry), and the permitted line thicknesses.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

// Icon numbers of the library.
#define IDI_ZELVOR_DIALOG 21040
#define IDI_CAD_ZADNY 21041
#define IDI_CAD_ACAD14 21025
#define IDI_CAD_ACAD15 21024
#define IDI_CAD_ACAD02 21031
#define IDI_CAD_ACAD04 21032
#define IDI_CAD_ACAD05 21050
#define IDI_CAD_ACAD06 21055
#define IDI_CAD_ICAD22 21029
#define IDI_CAD_ICAD30 21030
#define IDI_CAD_ACADLT_R9 21046
#define IDI_CAD_ACADLT_R10 21051
#define IDI_CAD_ACADLT_R2000 21036
#define IDI_CAD_ACADLT_R8 21037
#define IDI_CAD_TCAD10 21054
#define IDI_CAD_TCAD9 21053
#define IDI_CAD_TCAD8 21028

// A text value of the registry ("" names the key's default value); empty when
// the key or the value is missing or does not fit in 1000 bytes.
CString CtiTextRegistru(HKEY koren, LPCTSTR klic, LPCTSTR hodnota);

// The key of the ProgID under HKEY_CLASSES_ROOT can be opened for reading.
BOOL JeZaregistrovano(LPCTSTR progId);

// The installed TurboCAD: its icon number and version text ("10.", "9.",
// "8."), or 0 and an empty text.
UINT DetekujTurboCAD(CString* verze);

// The active AutoCAD LT: its icon number, or 0 when none is found.
UINT DetekujAutoCADLT();

// The icon of a kind that needs no detection (0 for AutoCAD LT and TurboCAD).
UINT IkonaDruhu(int nCAD);

// The permitted thickness nearest to t (thousandths of a millimetre): the
// AutoCAD lineweights for kinds 121 to 129 (of two equally near the smaller),
// t itself for TurboCAD, 250 for any other kind.
int UrciPripustnouHodnotu(int nCAD, int t);

// A spin's position after a step, kept within 0 to 255.
UINT OpravHodnotu(int pozice, int zmena);
