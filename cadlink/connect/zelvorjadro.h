// One CAD request as Zelvor carries it out: the host's window goes to the
// back, the plug-in is loaded by its file name from the program folder, its
// export is called, the plug-in is freed and the host's window comes back.
//
// A missing plug-in file or export makes the request give its no-result
// value (-1, -1.0 or a VT_ERROR VARIANT); the window order is restored all
// the same and nothing is shown: every message of a request is the plug-in's.
#pragma once

#include "cadlink/connect/cadkinds.h"
#include "platform/automation/variant.h"
#include "platform/base/cstring.h"

#include <functional>
#include <type_traits>

// Window order around a request; either may be empty.
struct CZelvorOkna {
    std::function<void()> naPozadi;   // before the plug-in is loaded
    std::function<void()> naPopredi;  // after it is freed (not after the end request)
};

class CZelvorPozadavek {
public:
    CZelvorPozadavek(const CString& knihovna, CZelvorOkna okna = {});

    long Start(const CString& text, int n);
    void Konec();
    // Empty text: -1 and no call. A value of VT_EMPTY or VT_ERROR sends the
    // text as a command, any other value sets the variable named by it.
    long Posli(const CString& text, VARIANT& value);
    VARIANT Obrys(int n, double sirka, int parametr, COLORREF barva);
    VARIANT Atrib();
    VARIANT Utvor();
    long Vyber();
    double Vzdal();
    VARIANT Point();
    VARIANT Body2();
    VARIANT Nacti(const CString& nazev);  // empty name: VT_ERROR, no call
    VARIANT Najdi(const CString& a, const CString& b);  // empty a: VT_ERROR, no call

    // The full path the plug-in is loaded from ("" for a kind without one).
    static CString CestaKnihovny(const CString& knihovna);

private:
    // Loads the plug-in, calls the export through `volani` when `volat`, and
    // frees the plug-in; the result is `bezVysledku` when there was no call.
    template <class R, class F, class Volani>
    R Proved(const char* exportName, R bezVysledku, bool volat, Volani volani);

    CString m_strKnihovna;
    CZelvorOkna m_okna;
};
