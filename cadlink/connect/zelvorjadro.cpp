#include "cadlink/connect/zelvorjadro.h"

#include "cadlink/connect/plugin.h"
#include "cadlink/connect/vysledky.h"
#include "platform/base/dynlib.h"
#include "platform/base/paths.h"

LPCTSTR KnihovnaCAD(int nCAD)
{
    switch (nCAD) {
    case CAD_ACAD14:
        return "DIZAVI14.dll";
    case CAD_ACADLT:
        return "KNACADLT.dll";
    case CAD_ACAD15:
    case CAD_ACAD02:
        return "KNACAD15.dll";
    case CAD_ACAD04:
    case CAD_ACAD05:
    case CAD_ACAD06:
        return "KNACAD16.dll";
    case CAD_ICAD22:
    case CAD_ICAD30:
        return "RIDIRE30.dll";
    case CAD_TCAD80:
        return "KNTCAD80.dll";
    default:
        return "";
    }
}

namespace {

VARIANT BezVysledku()
{
    VARIANT v;
    VariantInit(&v);
    NastavBezVysledku(v);
    return v;
}

// The plug-in module of one request: loaded from the program folder by its
// full path, so no library of that name elsewhere on the system is taken,
// and freed once, by the reference this request took; a module the host or
// anybody else loaded keeps its own references.
class CModul {
public:
    explicit CModul(const CString& knihovna)
    {
        const CString cesta = CZelvorPozadavek::CestaKnihovny(knihovna);
        if (!cesta.IsEmpty())
            m_h = LoadLibrary(cesta);
    }
    ~CModul()
    {
        if (m_h)
            FreeLibrary(m_h);
    }
    CModul(const CModul&) = delete;
    CModul& operator=(const CModul&) = delete;

    template <class F>
    F Export(const char* nazev) const
    {
        return m_h ? reinterpret_cast<F>(GetProcAddress(m_h, nazev)) : nullptr;
    }

private:
    HMODULE m_h = nullptr;
};

}  // namespace

CZelvorPozadavek::CZelvorPozadavek(const CString& knihovna, CZelvorOkna okna)
    : m_strKnihovna(knihovna), m_okna(std::move(okna))
{
}

CString CZelvorPozadavek::CestaKnihovny(const CString& knihovna)
{
    if (knihovna.IsEmpty())
        return CString();
    return PathJoin(GetProgramFolder(), knihovna);
}

template <class R, class F, class Volani>
R CZelvorPozadavek::Proved(const char* exportName, R bezVysledku, bool volat, Volani volani)
{
    if (m_okna.naPozadi)
        m_okna.naPozadi();
    R vysledek = bezVysledku;
    {
        CModul modul(m_strKnihovna);
        if (volat) {
            if (F f = modul.Export<F>(exportName)) {
                // The no-result value is not needed once the export answers.
                if constexpr (std::is_same_v<R, VARIANT>)
                    VariantClear(&vysledek);
                vysledek = volani(f);
            }
        }
    }
    return vysledek;
}

long CZelvorPozadavek::Start(const CString& text, int n)
{
    long r = Proved<long, PFN_PoStiskuStartButton>(
        ZELVOR_EXPORT_START, -1L, true, [&](PFN_PoStiskuStartButton f) { return f(text, n); });
    if (m_okna.naPopredi)
        m_okna.naPopredi();
    return r;
}

void CZelvorPozadavek::Konec()
{
    Proved<long, PFN_PoStiskuKonecButton>(ZELVOR_EXPORT_KONEC, -1L, true,
                                          [](PFN_PoStiskuKonecButton f) { return f(); });
    // The host stays behind: the CAD is closing and nothing more is asked of it.
}

long CZelvorPozadavek::Posli(const CString& text, VARIANT& value)
{
    long r;
    if (value.vt == VT_EMPTY || value.vt == VT_ERROR)
        r = Proved<long, PFN_PoStiskuPovelButton>(ZELVOR_EXPORT_POVEL, -1L, !text.IsEmpty(),
                                                  [&](PFN_PoStiskuPovelButton f) { return f(text); });
    else
        r = Proved<long, PFN_PoStiskuDosadButton>(
            ZELVOR_EXPORT_DOSAD, -1L, !text.IsEmpty(),
            [&](PFN_PoStiskuDosadButton f) { return f(text, &value); });
    if (m_okna.naPopredi)
        m_okna.naPopredi();
    return r;
}

#define ZELVOR_VARIANT_BEZ_ARGUMENTU(Metoda, Typ, Nazev)                                       \
    VARIANT CZelvorPozadavek::Metoda()                                                         \
    {                                                                                          \
        VARIANT r = Proved<VARIANT, Typ>(Nazev, BezVysledku(), true, [](Typ f) { return f(); }); \
        if (m_okna.naPopredi)                                                                  \
            m_okna.naPopredi();                                                                \
        return r;                                                                              \
    }

ZELVOR_VARIANT_BEZ_ARGUMENTU(Atrib, PFN_PoStiskuAtribButton, ZELVOR_EXPORT_ATRIB)
ZELVOR_VARIANT_BEZ_ARGUMENTU(Utvor, PFN_PoStiskuUtvorButton, ZELVOR_EXPORT_UTVOR)
ZELVOR_VARIANT_BEZ_ARGUMENTU(Point, PFN_PoStiskuPointButton, ZELVOR_EXPORT_POINT)
ZELVOR_VARIANT_BEZ_ARGUMENTU(Body2, PFN_PoStisku2BodyButton, ZELVOR_EXPORT_2BODY)

VARIANT CZelvorPozadavek::Obrys(int n, double sirka, int parametr, COLORREF barva)
{
    VARIANT r = Proved<VARIANT, PFN_PoStiskuObrysButton>(
        ZELVOR_EXPORT_OBRYS, BezVysledku(), true,
        [&](PFN_PoStiskuObrysButton f) { return f(n, sirka, parametr, barva); });
    if (m_okna.naPopredi)
        m_okna.naPopredi();
    return r;
}

long CZelvorPozadavek::Vyber()
{
    long r = Proved<long, PFN_PoStiskuPocetButton>(ZELVOR_EXPORT_POCET, -1L, true,
                                                   [](PFN_PoStiskuPocetButton f) { return f(); });
    if (m_okna.naPopredi)
        m_okna.naPopredi();
    return r;
}

double CZelvorPozadavek::Vzdal()
{
    double r = Proved<double, PFN_PoStiskuVzdalButton>(
        ZELVOR_EXPORT_VZDAL, -1.0, true, [](PFN_PoStiskuVzdalButton f) { return f(); });
    if (m_okna.naPopredi)
        m_okna.naPopredi();
    return r;
}

VARIANT CZelvorPozadavek::Nacti(const CString& nazev)
{
    VARIANT r = Proved<VARIANT, PFN_PoStiskuNactiButton>(
        ZELVOR_EXPORT_NACTI, BezVysledku(), !nazev.IsEmpty(),
        [&](PFN_PoStiskuNactiButton f) { return f(nazev); });
    if (m_okna.naPopredi)
        m_okna.naPopredi();
    return r;
}

VARIANT CZelvorPozadavek::Najdi(const CString& a, const CString& b)
{
    VARIANT r = Proved<VARIANT, PFN_PoStiskuNajdiButton>(
        ZELVOR_EXPORT_NAJDI, BezVysledku(), !a.IsEmpty(),
        [&](PFN_PoStiskuNajdiButton f) { return f(a, b); });
    if (m_okna.naPopredi)
        m_okna.naPopredi();
    return r;
}
