// One automation connection to TurboCAD, for the duration of one request:
// COM for the calling thread, the application, its active drawing and view,
// and TurboCAD's top-level window raised for the user's picking.
#pragma once

#include "cadlink/turbocad/dispid.h"

#include <string>

// Shows a message of the plug-in to the user.
void ZpravaTCAD(const std::string& text);

class CSpojeniTCAD {
public:
    CSpojeniTCAD() = default;
    CSpojeniTCAD(const CSpojeniTCAD&) = delete;
    CSpojeniTCAD& operator=(const CSpojeniTCAD&) = delete;
    // A connection still open here (a request left early) is released
    // without moving TurboCAD's window.
    ~CSpojeniTCAD();

    // Connects to the running TurboCAD or starts one, finds the active
    // drawing and its view, and brings TurboCAD's window to the front. On
    // failure the user has been told, everything is released, COM is ended
    // and false comes back.
    bool Otevri();

    // Releases the view, the drawing and the application and ends COM; with
    // dozadu, TurboCAD's window goes to the bottom of the window order first.
    void Zavri(bool dozadu = true);

    // Releases only the view and the drawing (before quitting TurboCAD).
    void UvolniVykres();

    bool JeOtevreno() const { return m_bOtevreno; }

    COleDispatchDriver m_app;
    COleDispatchDriver m_vykres;
    COleDispatchDriver m_pohled;
    uint32_t m_hwndPohled = 0;
    uint32_t m_hwndTCAD = 0;  // the top-level window that holds the view

private:
    bool m_bOtevreno = false;
};

// Helpers over the dispatch driver for TurboCAD's members.

// An object property (or a method giving an object) as a new reference;
// NULL when the member gave no object. Throws COleDispatchException.
IDispatch* DejObjekt(COleDispatchDriver& d, DISPID id);
// The member of a collection at the index (default member with a VT_I4).
IDispatch* DejPolozku(COleDispatchDriver& d, long index);
long DejLong(COleDispatchDriver& d, DISPID id);
std::string DejText(COleDispatchDriver& d, DISPID id);
void Zavolej(COleDispatchDriver& d, DISPID id);

// Lets the user pick a point in the view; throws when the user ends the picking.
void VyberBod(COleDispatchDriver& pohled, double* x, double* y);
// Converts a picked (x, y, 0) into drawing coordinates.
void PrevedBod(COleDispatchDriver& pohled, double x, double y, double bod[3]);
// The graphics of the drawing at a picked point.
IDispatch* GrafikyVBode(COleDispatchDriver& pohled, double x, double y);
