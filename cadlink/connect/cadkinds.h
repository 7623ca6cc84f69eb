// CAD kinds: the numbering shared by the heat-loss program and Zelvor.
#pragma once

#include "platform/base/types.h"

#define CAD_ZADNY 120   // no CAD: values are typed in
#define CAD_ACAD14 121  // AutoCAD R14
#define CAD_ACADLT 122  // AutoCAD LT
#define CAD_ACAD15 123  // AutoCAD 2000
#define CAD_ACAD02 124  // AutoCAD 2002
#define CAD_ACAD04 125  // AutoCAD 2004
#define CAD_ACAD05 126  // AutoCAD 2005
#define CAD_ACAD06 127  // AutoCAD 2006
#define CAD_ICAD22 128  // IntelliCAD 2.2
#define CAD_ICAD30 129  // IntelliCAD 3.0
#define CAD_TCAD80 130  // TurboCAD

// The plug-in file of a CAD kind ("KNTCAD80.dll"), "" when the kind has none.
LPCTSTR KnihovnaCAD(int nCAD);
