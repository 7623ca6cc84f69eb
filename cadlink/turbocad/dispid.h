// Members of TurboCAD's automation interface that the plug-in calls, by the
// object they are called on. TurboCAD answers these fixed dispatch ids.
#pragma once

#include "platform/automation/dispatch.h"

// application
#define TCAD_APP_AKTIVNI_VYKRES ((DISPID)0x60020000)   // get: the active drawing
#define TCAD_APP_VYKRESY ((DISPID)0x6002001c)          // get: the drawings collection
#define TCAD_APP_KONEC ((DISPID)0x6002005d)            // method: quit
// drawings collection
#define TCAD_VYKRESY_OTEVRI ((DISPID)0x60020007)       // method (text, VARIANT*, VARIANT*): open
// drawing
#define TCAD_VYKRES_POHLED ((DISPID)0x6002003c)        // get: the view
#define TCAD_VYKRES_GRAFIKY ((DISPID)0x60020008)       // get: the graphics collection
#define TCAD_VYKRES_KOLEKCE ((DISPID)0x60020019)       // get: collection object
#define TCAD_VYKRES_32 ((DISPID)0x60020032)            // method (VARIANT*) -> BOOL
#define TCAD_VYKRES_34 ((DISPID)0x60020034)            // method
// collection object of the drawing
#define TCAD_KOLEKCE_32 ((DISPID)0x60020032)           // method
#define TCAD_KOLEKCE_POCET ((DISPID)0x60020001)        // get: number of members
// view
#define TCAD_POHLED_OKNO ((DISPID)0x6002000a)          // get: window handle
#define TCAD_POHLED_VYBER_BOD ((DISPID)0x60020034)     // method (double*, double*): pick
#define TCAD_POHLED_PREVED ((DISPID)0x60020047)        // method (x, y, z, double* x3): to drawing
#define TCAD_POHLED_GRAFIKY_V_BODE ((DISPID)0x6002002c)// method (x, y, 7 VARIANT*) -> object
#define TCAD_POHLED_PREKRESLI ((DISPID)0x60020030)     // method: redraw
// graphics at a point, attributes, properties, added graphics
#define TCAD_SEZNAM_POCET ((DISPID)0x60020001)         // get: number of members
#define TCAD_SEZNAM_POLOZKA DISPID_VALUE               // get (VARIANT* index): one member
// hit
#define TCAD_ZASAH_GRAFIKA ((DISPID)0x60020008)        // get: the hit graphic
// graphic
#define TCAD_GRAFIKA_NAZEV ((DISPID)0x60020021)        // get: name
#define TCAD_GRAFIKA_ATRIBUTY ((DISPID)0x6002004d)     // get: attributes
#define TCAD_GRAFIKA_VLASTNOSTI ((DISPID)0x6002001a)   // get: properties
#define TCAD_GRAFIKA_34 ((DISPID)0x60020034)           // method
#define TCAD_GRAFIKA_36 ((DISPID)0x60020036)           // method
#define TCAD_GRAFIKA_SMAZ ((DISPID)0x6002002f)         // method: delete
// graphics collection
#define TCAD_GRAFIKY_PRIDEJ ((DISPID)0x6002006e)       // method (long, VARIANT*, BOOL) -> object
// attribute or property
#define TCAD_POLOZKA_NAZEV ((DISPID)0x60020005)        // get: name
#define TCAD_POLOZKA_HODNOTA DISPID_VALUE              // get (long) / put (long, VARIANT*)

#define TCAD_PROGID "TurboCAD.Application.4"
