#include "cadlink/connect/tests/shoda.h"

#include "cadlink/connect/plugin.h"
#include "cadlink/connect/vysledky.h"
#include "cadlink/connect/zelvorjadro.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/variant.h"
#include "platform/base/dynlib.h"
#include "platform/base/msgbox.h"

#include <cmath>

namespace zelvor::shoda {

namespace {

MessageBoxService g_predchozi;
std::vector<std::string>* g_zpravy = nullptr;

CZelvorPozadavek Pozadavek(ISkriptovanyCAD& cad)
{
    return CZelvorPozadavek(KnihovnaCAD(cad.Druh()));
}

struct Bod3 {
    double x, y, z;
};

std::vector<Bod3> Body(const VARIANT& v)
{
    std::vector<Bod3> b;
    for (int i = 0, n = PocetBodu(v); i < n; ++i) {
        double p[3];
        if (CtiBod(v, i, p))
            b.push_back({p[0], p[1], p[2]});
    }
    return b;
}

}  // namespace

void ShodaZasuvky::SetUp()
{
    m_cad = GetParam().tovarna();
    g_zpravy = &m_zpravy;
    // Plug-ins show their own messages: the suite takes note of them.
    g_predchozi = SetMessageBoxService([](const MessageBoxRequest& r) {
        if (g_zpravy)
            g_zpravy->push_back(std::string(r.text.GetString()));
        return IDOK;
    });
}

void ShodaZasuvky::TearDown()
{
    SetMessageBoxService(g_predchozi);
    g_zpravy = nullptr;
    m_cad.reset();
    EXPECT_EQ(0, AutomationApartmentDepth()) << "a request left COM initialised";
}

TEST_P(ShodaZasuvky, ExportsAllThirteenRequests)
{
    HMODULE h = LoadLibrary(CZelvorPozadavek::CestaKnihovny(KnihovnaCAD(Cad().Druh())));
    ASSERT_NE(nullptr, h);
    for (const char* nazev :
         {ZELVOR_EXPORT_START, ZELVOR_EXPORT_KONEC, ZELVOR_EXPORT_POVEL, ZELVOR_EXPORT_DOSAD,
          ZELVOR_EXPORT_OBRYS, ZELVOR_EXPORT_ATRIB, ZELVOR_EXPORT_UTVOR, ZELVOR_EXPORT_POCET,
          ZELVOR_EXPORT_VZDAL, ZELVOR_EXPORT_POINT, ZELVOR_EXPORT_2BODY, ZELVOR_EXPORT_NACTI,
          ZELVOR_EXPORT_NAJDI})
        EXPECT_NE(nullptr, GetProcAddress(h, nazev)) << nazev;
    FreeLibrary(h);
}

// Every request runs to its end with the CAD there and the user ending at
// once, keeps nothing and hands over results the caller can free.
TEST_P(ShodaZasuvky, EveryRequestReturnsAndKeepsNothing)
{
    auto uvolni = [](VARIANT v) { EXPECT_EQ(S_OK, VariantClear(&v)); };
    COleVariant hodnota("1");
    COleVariant prazdna;
    Cad().Konec();
    Pozadavek(Cad()).Start("", 0);
    Pozadavek(Cad()).Posli("(prikaz)", prazdna);
    Pozadavek(Cad()).Posli("USERS5", hodnota);
    for (int i = 0; i < 6; ++i)
        Cad().Konec();
    uvolni(Pozadavek(Cad()).Obrys(0, 0.2, 0, 0));
    uvolni(Pozadavek(Cad()).Atrib());
    uvolni(Pozadavek(Cad()).Utvor());
    Pozadavek(Cad()).Vyber();
    Pozadavek(Cad()).Vzdal();
    uvolni(Pozadavek(Cad()).Point());
    uvolni(Pozadavek(Cad()).Body2());
    uvolni(Pozadavek(Cad()).Nacti("users3"));
    uvolni(Pozadavek(Cad()).Najdi("a", "b"));
    Pozadavek(Cad()).Konec();
    EXPECT_EQ(0, AutomationApartmentDepth());
    Cad().Kontrola();
    EXPECT_TRUE(m_zpravy.empty());
}

// With the CAD out of reach, or without a drawing, every request that needs
// the CAD gives its no-result value and tells the user why.
TEST_P(ShodaZasuvky, UnreachableCadOrNoDrawingGivesNoResults)
{
    for (int pripad = 0; pripad < 2; ++pripad) {
        SCOPED_TRACE(pripad == 0 ? "CAD not reachable" : "no drawing");
        m_cad.reset();  // one CAD at a time
        m_cad = GetParam().tovarna();
        if (pripad == 0)
            Cad().Nedostupny();
        else
            Cad().BezVykresu();
        struct Pozadavky {
            const char* nazev;
            std::function<bool()> bezVysledku;
        };
        const Pozadavky pozadavky[] = {
            {"count", [&] { return Pozadavek(Cad()).Vyber() < 0; }},
            {"distance", [&] { return Pozadavek(Cad()).Vzdal() < 0; }},
            {"outline",
             [&] {
                 VARIANT v = Pozadavek(Cad()).Obrys(0, 0.2, 0, RGB(255, 0, 255));
                 const bool zadny = PocetBodu(v) < 0;
                 VariantClear(&v);
                 return zadny;
             }},
            {"attributes",
             [&] {
                 VARIANT v = Pozadavek(Cad()).Atrib();
                 const bool zadny = PocetAtributu(v) < 0;
                 VariantClear(&v);
                 return zadny;
             }},
            {"two points",
             [&] {
                 VARIANT v = Pozadavek(Cad()).Body2();
                 const bool zadny = PocetBodu(v) < 0;
                 VariantClear(&v);
                 return zadny;
             }},
        };
        for (const Pozadavky& p : pozadavky) {
            m_zpravy.clear();
            Cad().Bod(1, 1);
            EXPECT_TRUE(p.bezVysledku()) << p.nazev;
            EXPECT_FALSE(m_zpravy.empty()) << p.nazev << ": the user was not told";
            EXPECT_EQ(0, AutomationApartmentDepth()) << p.nazev;
            Cad().Kontrola();
        }
    }
}

struct Obrys {
    const char* nazev;
    std::vector<std::pair<double, double>> body;
    double plocha;
};


TEST_P(ShodaZasuvky, OutlineEndsWithItsEnclosedArea)
{
    const Obrys obrysy[] = {
        {"ended at once", {}, 0},
        {"one point", {{2, 3}}, 0},
        {"two points", {{0, 0}, {4, 0}}, 0},
        {"right triangle", {{0, 0}, {3, 0}, {0, 4}}, 6},
        {"unit square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"point picked twice", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"L shape", {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 5}, {0, 5}}, 18},
        {"notch", {{0, 0}, {10, 0}, {10, 10}, {5.5, 10}, {5, 1}, {4.5, 10}, {0, 10}}, 95.5},
    };
    for (const Obrys& o : obrysy) {
        SCOPED_TRACE(o.nazev);
        m_cad.reset();  // one CAD at a time
        m_cad = GetParam().tovarna();
        for (auto [x, y] : o.body)
            Cad().Bod(x, y);
        Cad().Konec();
        VARIANT v = Pozadavek(Cad()).Obrys(0, 0.25, 0, RGB(255, 0, 255));
        const std::vector<Bod3> b = Body(v);
        ASSERT_EQ(o.body.size() + 1, b.size());
        for (size_t i = 0; i < o.body.size(); ++i) {
            EXPECT_DOUBLE_EQ(o.body[i].first, b[i].x);
            EXPECT_DOUBLE_EQ(o.body[i].second, b[i].y);
        }
        EXPECT_EQ(0.0, b.back().x);
        EXPECT_EQ(0.0, b.back().y);
        EXPECT_NEAR(o.plocha, b.back().z, 1e-9);
        VariantClear(&v);
        EXPECT_TRUE(m_zpravy.empty());
        Cad().Kontrola();
    }
}

TEST_P(ShodaZasuvky, OutlineStopsAtTheHundredthPointWithoutArea)
{
    for (int i = 0; i < ZELVOR_MAX_BODU_OBRYSU + 5; ++i)
        Cad().Bod(std::cos(i * 0.06), std::sin(i * 0.06));
    VARIANT v = Pozadavek(Cad()).Obrys(0, 0.25, 0, RGB(0, 0, 255));
    const std::vector<Bod3> b = Body(v);
    ASSERT_EQ(size_t(ZELVOR_MAX_BODU_OBRYSU), b.size());
    EXPECT_NEAR(std::cos(99 * 0.06), b.back().x, 1e-9);
    EXPECT_NEAR(std::sin(99 * 0.06), b.back().y, 1e-9);
    VariantClear(&v);
    Cad().Kontrola();
}

TEST_P(ShodaZasuvky, TwoPointsOrNone)
{
    Cad().Bod(1, 2);
    Cad().Bod(4, 6);
    VARIANT v = Pozadavek(Cad()).Body2();
    std::vector<Bod3> b = Body(v);
    ASSERT_EQ(2u, b.size());
    EXPECT_EQ(1.0, b[0].x);
    EXPECT_EQ(2.0, b[0].y);
    EXPECT_EQ(4.0, b[1].x);
    EXPECT_EQ(6.0, b[1].y);
    VariantClear(&v);
    Cad().Kontrola();

    for (int pred = 0; pred < 2; ++pred) {
        SCOPED_TRACE(pred);
        if (pred)
            Cad().Bod(1, 2);
        Cad().Konec();
        v = Pozadavek(Cad()).Body2();
        EXPECT_EQ(VT_ERROR, v.vt) << "ended after " << pred << " points";
        VariantClear(&v);
        Cad().Kontrola();
    }
    EXPECT_TRUE(m_zpravy.empty());
}

TEST_P(ShodaZasuvky, DistanceInThePlane)
{
    Cad().Bod(0, 0);
    Cad().Bod(3, 4);
    EXPECT_DOUBLE_EQ(5.0, Pozadavek(Cad()).Vzdal());
    Cad().Kontrola();
    Cad().Bod(-2, 7);
    Cad().Bod(-2, 7);
    EXPECT_DOUBLE_EQ(0.0, Pozadavek(Cad()).Vzdal());
    Cad().Kontrola();
    Cad().Konec();
    EXPECT_LT(Pozadavek(Cad()).Vzdal(), 0.0) << "nothing was measured";
    Cad().Kontrola();
    EXPECT_TRUE(m_zpravy.empty());
}

TEST_P(ShodaZasuvky, CountCountsEveryPick)
{
    Cad().Objekt("Dveře", 1, 1, {});
    Cad().Bod(1, 1);
    Cad().Bod(50, 50);  // hits nothing, still counts
    Cad().Bod(1, 1);
    Cad().Konec();
    EXPECT_EQ(3, Pozadavek(Cad()).Vyber());
    Cad().Kontrola();
    Cad().Konec();
    EXPECT_EQ(0, Pozadavek(Cad()).Vyber());
    Cad().Kontrola();
    EXPECT_TRUE(m_zpravy.empty());
}

TEST_P(ShodaZasuvky, AttributesOfThePickedObject)
{
    Cad().Objekt("Místnost", 10, 10, {{"Č.M.", "1.02"}, {"TI", "20"}});
    Cad().Objekt("Prázdný", 30, 30, {});
    Cad().Objekt("Spodní", 50, 50, {{"A", "1"}});
    Cad().Objekt("Horní", 50, 50, {{"B", "2"}, {"C", "3"}});

    Cad().Bod(10, 10);
    VARIANT v = Pozadavek(Cad()).Atrib();
    ASSERT_EQ(2, PocetAtributu(v));
    std::string objekt, nazev, hodnota;
    ASSERT_TRUE(CtiAtribut(v, 0, &objekt, &nazev, &hodnota));
    EXPECT_EQ("Místnost", objekt);
    EXPECT_EQ("Č.M.", nazev);
    EXPECT_EQ("1.02", hodnota);
    EXPECT_TRUE(NajdiAtribut(v, "TI", &hodnota));
    EXPECT_EQ("20", hodnota);
    VariantClear(&v);
    Cad().Kontrola();

    Cad().Bod(30, 30);
    v = Pozadavek(Cad()).Atrib();
    EXPECT_EQ(VT_ARRAY | VT_BSTR, v.vt);
    EXPECT_EQ(0, PocetAtributu(v)) << "an object without attributes";
    VariantClear(&v);
    Cad().Kontrola();

    Cad().Bod(50, 50);
    v = Pozadavek(Cad()).Atrib();
    ASSERT_EQ(2, PocetAtributu(v)) << "the table of the last object hit";
    ASSERT_TRUE(CtiAtribut(v, 1, &objekt, &nazev, &hodnota));
    EXPECT_EQ("Horní", objekt);
    EXPECT_EQ("C", nazev);
    VariantClear(&v);
    Cad().Kontrola();

    Cad().Bod(90, 90);
    v = Pozadavek(Cad()).Atrib();
    EXPECT_EQ(VT_ERROR, v.vt) << "a pick that hits nothing";
    Cad().Kontrola();

    Cad().Konec();
    v = Pozadavek(Cad()).Atrib();
    EXPECT_EQ(VT_ERROR, v.vt) << "the user ended the pick";
    Cad().Kontrola();
    EXPECT_TRUE(m_zpravy.empty());
}

}  // namespace zelvor::shoda
