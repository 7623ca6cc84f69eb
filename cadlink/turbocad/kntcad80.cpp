// The TurboCAD plug-in: the thirteen requests of a CAD plug-in over
// TurboCAD's automation interface. Every request that talks to TurboCAD opens
// its own connection and closes it before it returns; nothing is kept between
// calls. No exception leaves an export: the host calls them as C functions.
#include "cadlink/connect/plugin.h"
#include "cadlink/connect/vysledky.h"
#include "cadlink/turbocad/plocha.h"
#include "cadlink/turbocad/spojeni.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <exception>

#define KNTCAD_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

VARIANT Prazdna()
{
    VARIANT v;
    VariantInit(&v);
    return v;
}

VARIANT BezVysledku()
{
    VARIANT v = Prazdna();
    NastavBezVysledku(v);
    return v;
}

std::string TextChyby(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const COleDispatchException*>(&e))
        return d->GetErrorText();
    return e.what();
}

// A failure no step of the request expects: the user is told what it was and
// the connection is closed.
void NeocekavanaChyba(CSpojeniTCAD& s, const std::exception& e)
{
    ZpravaTCAD(TextChyby(e));
    s.Zavri();
}

}  // namespace

KNTCAD_EXPORT long PoStiskuStartButton(const char* cesta, int /*n*/)
{
    long vysledek = 0;
    std::string vykres = cesta ? cesta : "";
    const size_t zacatek = vykres.find_first_not_of(" \t\r\n\v\f");
    vykres.erase(0, zacatek == std::string::npos ? vykres.size() : zacatek);

    CSpojeniTCAD s;
    if (!s.Otevri())
        return vysledek;
    try {
        if (!vykres.empty()) {
            try {
                COleDispatchDriver vykresy(DejObjekt(s.m_app, TCAD_APP_VYKRESY));
                VARIANT m1 = BezVysledku(), m2 = BezVysledku();
                IDispatch* novy = nullptr;
                VARIANT v = Prazdna();
                vykresy.InvokeHelper(TCAD_VYKRESY_OTEVRI, DISPATCH_METHOD, VT_VARIANT, &v,
                                     VTS_BSTR VTS_PVARIANT VTS_PVARIANT, vykres.c_str(), &m1, &m2);
                if (v.vt == VT_DISPATCH) {
                    novy = v.pdispVal;
                    v.vt = VT_EMPTY;
                }
                VariantClear(&v);
                if (novy)
                    s.m_vykres.AttachDispatch(novy);
            } catch (const COleDispatchException&) {
                ZpravaTCAD(vykres);
            }
        }
        s.Zavri();
    } catch (const std::exception& e) {
        NeocekavanaChyba(s, e);
    }
    return vysledek;
}

KNTCAD_EXPORT long PoStiskuKonecButton()
{
    CSpojeniTCAD s;
    if (!s.Otevri())
        return 0;
    s.UvolniVykres();
    try {
        Zavolej(s.m_app, TCAD_APP_KONEC);
    } catch (const COleDispatchException& e) {
        ZpravaTCAD(e.GetErrorText());
    }
    // TurboCAD is gone: its window is not sent back.
    s.Zavri(false);
    return 0;
}

KNTCAD_EXPORT long PoStiskuPovelButton(const char* /*povel*/)
{
    return -1;
}

KNTCAD_EXPORT long PoStiskuDosadButton(const char* /*nazev*/, VARIANT* /*hodnota*/)
{
    return -1;
}

KNTCAD_EXPORT VARIANT PoStiskuUtvorButton()
{
    return Prazdna();
}

KNTCAD_EXPORT VARIANT PoStiskuNactiButton(const char* /*nazev*/)
{
    return BezVysledku();
}

KNTCAD_EXPORT VARIANT PoStiskuNajdiButton(const char* /*a*/, const char* /*b*/)
{
    return BezVysledku();
}

KNTCAD_EXPORT VARIANT PoStiskuPointButton()
{
    CSpojeniTCAD s;
    if (s.Otevri())
        s.Zavri(false);  // TurboCAD stays in front
    return BezVysledku();
}

KNTCAD_EXPORT VARIANT PoStiskuAtribButton()
{
    VARIANT vysledek = BezVysledku();
    CSpojeniTCAD s;
    if (!s.Otevri())
        return vysledek;
    try {
        COleDispatchDriver kolekce(DejObjekt(s.m_vykres, TCAD_VYKRES_KOLEKCE));
        Zavolej(kolekce, TCAD_KOLEKCE_32);

        double x = 0, y = 0;
        try {
            VyberBod(s.m_pohled, &x, &y);
        } catch (const COleDispatchException&) {
            // The user ended the pick without choosing an object.
            kolekce.ReleaseDispatch();
            s.Zavri();
            return vysledek;
        }

        COleDispatchDriver zasahy(GrafikyVBode(s.m_pohled, x, y));
        long pocitadlo = 2;
        const long n = zasahy.m_lpDispatch ? DejLong(zasahy, TCAD_SEZNAM_POCET) : 0;
        for (long i = 0; i < n; ++i) {
            COleDispatchDriver zasah(DejPolozku(zasahy, i));
            COleDispatchDriver grafika(DejObjekt(zasah, TCAD_ZASAH_GRAFIKA));
            Zavolej(grafika, TCAD_GRAFIKA_34);
            ++pocitadlo;
            const std::string jmeno = DejText(grafika, TCAD_GRAFIKA_NAZEV);
            COleDispatchDriver atributy(DejObjekt(grafika, TCAD_GRAFIKA_ATRIBUTY));
            const long k = atributy.m_lpDispatch ? DejLong(atributy, TCAD_SEZNAM_POCET) : 0;
            if (FAILED(VytvorTabulkuAtributu(vysledek, static_cast<int>(k)))) {
                NastavBezVysledku(vysledek);
                ZpravaTCAD("Nelze vytvořit paměťové pole!");
                atributy.ReleaseDispatch();
                grafika.ReleaseDispatch();
                zasah.ReleaseDispatch();
                zasahy.ReleaseDispatch();
                kolekce.ReleaseDispatch();
                s.Zavri(false);
                return vysledek;
            }
            for (long a = 0; a < k; ++a) {
                COleDispatchDriver atribut(DejPolozku(atributy, a));
                const std::string nazev = DejText(atribut, TCAD_POLOZKA_NAZEV);
                std::string hodnota;
                try {
                    VARIANT v = Prazdna();
                    atribut.InvokeHelper(TCAD_POLOZKA_HODNOTA, DISPATCH_PROPERTYGET, VT_VARIANT,
                                         &v, VTS_I4, a);
                    if (v.vt == VT_BSTR && v.bstrVal)
                        hodnota = BstrToAnsi(v.bstrVal);
                    VariantClear(&v);
                } catch (const COleDispatchException&) {
                    hodnota.clear();  // a value that cannot be read is shown empty
                }
                ZapisAtribut(vysledek, static_cast<int>(a), jmeno.c_str(), nazev.c_str(),
                             hodnota.c_str());
            }
            Zavolej(grafika, TCAD_GRAFIKA_36);
        }

        VARIANT jedna = Prazdna();
        jedna.vt = VT_I4;
        jedna.lVal = 1;
        for (long i = 0; i < pocitadlo; ++i) {
            int ok = 0;
            s.m_vykres.InvokeHelper(TCAD_VYKRES_32, DISPATCH_METHOD, VT_BOOL, &ok, VTS_PVARIANT,
                                    &jedna);
        }
        Zavolej(kolekce, TCAD_KOLEKCE_32);
    } catch (const std::exception& e) {
        NastavBezVysledku(vysledek);
        NeocekavanaChyba(s, e);
        return vysledek;
    }
    s.Zavri();
    return vysledek;
}

KNTCAD_EXPORT long PoStiskuPocetButton()
{
    long vysledek = -1;
    CSpojeniTCAD s;
    if (!s.Otevri())
        return vysledek;
    try {
        {
            COleDispatchDriver kolekce(DejObjekt(s.m_vykres, TCAD_VYKRES_KOLEKCE));
            if (kolekce.m_lpDispatch)
                DejLong(kolekce, TCAD_KOLEKCE_POCET);
        }
        Zavolej(s.m_vykres, TCAD_VYKRES_34);
        long pocet = 0;
        for (;;) {
            COleDispatchDriver zasahy;
            try {
                double x = 0, y = 0;
                VyberBod(s.m_pohled, &x, &y);
                zasahy.AttachDispatch(GrafikyVBode(s.m_pohled, x, y));
            } catch (const COleDispatchException&) {
                break;  // the user ended the picking
            }
            ++pocet;
            const long n = zasahy.m_lpDispatch ? DejLong(zasahy, TCAD_SEZNAM_POCET) : 0;
            for (long i = 0; i < n; ++i) {
                COleDispatchDriver zasah(DejPolozku(zasahy, i));
                COleDispatchDriver grafika(DejObjekt(zasah, TCAD_ZASAH_GRAFIKA));
                Zavolej(grafika, TCAD_GRAFIKA_34);
            }
        }
        Zavolej(s.m_vykres, TCAD_VYKRES_34);
        vysledek = pocet;
    } catch (const std::exception& e) {
        NeocekavanaChyba(s, e);
        return -1;
    }
    s.Zavri();
    return vysledek;
}

KNTCAD_EXPORT double PoStiskuVzdalButton()
{
    double vysledek = -1.0;
    CSpojeniTCAD s;
    if (!s.Otevri())
        return vysledek;
    try {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, b1[3], b2[3];
        VyberBod(s.m_pohled, &x1, &y1);
        PrevedBod(s.m_pohled, x1, y1, b1);
        VyberBod(s.m_pohled, &x2, &y2);
        PrevedBod(s.m_pohled, x2, y2, b2);
        vysledek = std::sqrt((b1[1] - b2[1]) * (b1[1] - b2[1]) + (b1[0] - b2[0]) * (b1[0] - b2[0]));
    } catch (const COleDispatchException& e) {
        // How the picking ended: the server's own error, its exception, or
        // any other failure of the call.
        if (e.m_wCode != 0)
            vysledek = -4.0;
        else if (e.m_scError == DISP_E_EXCEPTION)
            vysledek = -3.0;
        else
            vysledek = -2.0;
    } catch (const std::exception& e) {
        NeocekavanaChyba(s, e);
        return -1.0;
    }
    s.Zavri();
    return vysledek;
}

KNTCAD_EXPORT VARIANT PoStisku2BodyButton()
{
    VARIANT vysledek = Prazdna();
    CSpojeniTCAD s;
    if (!s.Otevri())
        return vysledek;
    try {
        for (int i = 0; i < 2; ++i) {
            double x = 0, y = 0, bod[3];
            VyberBod(s.m_pohled, &x, &y);
            PrevedBod(s.m_pohled, x, y, bod);
            if (FAILED(PridejBod(bod, vysledek)))
                throw COleDispatchException(E_OUTOFMEMORY, 0, {}, {});
        }
    } catch (const COleDispatchException&) {
        NastavBezVysledku(vysledek);  // destroys a half-built array
    } catch (const std::exception& e) {
        NastavBezVysledku(vysledek);
        NeocekavanaChyba(s, e);
        return vysledek;
    }
    s.Zavri();
    return vysledek;
}

namespace {

// Draws the outline picked so far as an auxiliary polyline and gives it the
// pen colour and width. Returns the new graphic.
IDispatch* NakresliPomocnouCaru(COleDispatchDriver& vykres, COleDispatchDriver& pohled,
                                VARIANT& souradnice, double sirka, COLORREF barva)
{
    COleDispatchDriver grafiky(DejObjekt(vykres, TCAD_VYKRES_GRAFIKY));
    COleDispatchDriver pridane;
    {
        VARIANT v = Prazdna();
        grafiky.InvokeHelper(TCAD_GRAFIKY_PRIDEJ, DISPATCH_METHOD, VT_VARIANT, &v,
                             VTS_I4 VTS_PVARIANT VTS_BOOL, 1L, &souradnice, 0);
        if (v.vt == VT_DISPATCH) {
            pridane.AttachDispatch(v.pdispVal);
            v.vt = VT_EMPTY;
        }
        VariantClear(&v);
    }
    if (pridane.m_lpDispatch == nullptr)
        return nullptr;
    COleDispatchDriver cara(DejPolozku(pridane, 0));
    if (cara.m_lpDispatch == nullptr)
        return nullptr;
    COleDispatchDriver vlastnosti(DejObjekt(cara, TCAD_GRAFIKA_VLASTNOSTI));
    const long n = vlastnosti.m_lpDispatch ? DejLong(vlastnosti, TCAD_SEZNAM_POCET) : 0;
    bool barvaNastavena = false, sirkaNastavena = false;
    for (long i = 0; i < n; ++i) {
        COleDispatchDriver vlastnost(DejPolozku(vlastnosti, i));
        if (vlastnost.m_lpDispatch == nullptr)
            continue;
        const std::string nazev = DejText(vlastnost, TCAD_POLOZKA_NAZEV);
        VARIANT hodnota = Prazdna();
        if (nazev == "PenColor") {
            hodnota.vt = VT_I4;
            hodnota.lVal = static_cast<int32_t>(barva);
            barvaNastavena = true;
        } else if (nazev == "PenWidth") {
            hodnota.vt = VT_R8;
            hodnota.dblVal = sirka;
            sirkaNastavena = true;
        } else {
            continue;
        }
        vlastnost.InvokeHelper(TCAD_POLOZKA_HODNOTA, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr,
                               VTS_I4 VTS_PVARIANT, 0L, &hodnota);
        if (barvaNastavena && sirkaNastavena) {
            Zavolej(pohled, TCAD_POHLED_PREKRESLI);
            break;
        }
    }
    return cara.DetachDispatch();
}

void SmazPomocnouCaru(COleDispatchDriver& cara, COleDispatchDriver& pohled)
{
    if (cara.m_lpDispatch == nullptr)
        return;
    Zavolej(cara, TCAD_GRAFIKA_SMAZ);
    cara.ReleaseDispatch();
    Zavolej(pohled, TCAD_POHLED_PREKRESLI);
}

}  // namespace

KNTCAD_EXPORT VARIANT PoStiskuObrysButton(int /*n*/, double sirka, int /*parametr*/,
                                          COLORREF barva)
{
    VARIANT vysledek = BezVysledku();
    CSpojeniTCAD s;
    if (!s.Otevri())
        return vysledek;

    static_assert(ZELVOR_MAX_BODU_OBRYSU == 100, "the outline's point store");
    double body[ZELVOR_MAX_BODU_OBRYSU][3];
    COleDispatchDriver vykres, pohled, cara;
    VARIANT souradnice = Prazdna();
    try {
        vykres.AttachDispatch(DejObjekt(s.m_app, TCAD_APP_AKTIVNI_VYKRES));
        if (vykres.m_lpDispatch == nullptr)
            throw COleDispatchException(E_POINTER, 0, {}, {});
        pohled.AttachDispatch(DejObjekt(vykres, TCAD_VYKRES_POHLED));
        if (pohled.m_lpDispatch == nullptr)
            throw COleDispatchException(E_POINTER, 0, {}, {});

        for (int i = 0; i < ZELVOR_MAX_BODU_OBRYSU; ++i) {
            double x = 0, y = 0;
            try {
                VyberBod(pohled, &x, &y);
            } catch (const COleDispatchException&) {
                // The user ended the outline: the area closes it.
                double plocha = 0.0;
                if (i >= 2) {
                    plocha = PlochaTriangulaci(i, body);
                    SmazPomocnouCaru(cara, pohled);
                }
                VariantClear(&souradnice);
                pohled.ReleaseDispatch();
                vykres.ReleaseDispatch();
                const double sloupec[3] = {0.0, 0.0, plocha};
                PridejBod(sloupec, vysledek);
                s.Zavri();
                return vysledek;
            }
            PrevedBod(pohled, x, y, body[i]);
            if (FAILED(VytvorPoleR8(souradnice, &body[0][0], 3 * (i + 1))))
                throw COleDispatchException(E_OUTOFMEMORY, 0, {}, {});
            if (FAILED(PridejBod(body[i], vysledek)))
                throw COleDispatchException(E_OUTOFMEMORY, 0, {}, {});
            if (i >= 1) {
                if (cara.m_lpDispatch != nullptr) {
                    Zavolej(cara, TCAD_GRAFIKA_SMAZ);
                    cara.ReleaseDispatch();
                }
                cara.AttachDispatch(NakresliPomocnouCaru(vykres, pohled, souradnice, sirka, barva));
            }
        }
        // The hundredth point ends the outline by itself, without an area.
        SmazPomocnouCaru(cara, pohled);
    } catch (const std::exception& e) {
        ZpravaTCAD(TextChyby(e));
        try {
            SmazPomocnouCaru(cara, pohled);
        } catch (const std::exception&) {
            // the line could not be removed; the points picked are still the result
        }
    }
    VariantClear(&souradnice);
    cara.ReleaseDispatch();
    pohled.ReleaseDispatch();
    vykres.ReleaseDispatch();
    s.Zavri();
    return vysledek;
}
