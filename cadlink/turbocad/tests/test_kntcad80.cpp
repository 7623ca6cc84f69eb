// The TurboCAD plug-in over the scripted TurboCAD: its connection (messages,
// window order, starting TurboCAD), the requests' own ways of ending, and
// what it draws and calls in TurboCAD.
#include "cadlink/connect/cadkinds.h"
#include "cadlink/connect/plugin.h"
#include "cadlink/connect/vysledky.h"
#include "cadlink/connect/zelvorjadro.h"
#include "cadlink/turbocad/dispid.h"
#include "cadlink/turbocad/tests/tcad_server.h"
#include "platform/base/dynlib.h"
#include "platform/base/paths.h"
#include "platform/testing/msgbox_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using kelvo::testing::MessageBoxScript;
using tcad::Server;

const char* const kNeregistrovano = "?cad.Application není zaregistrováno!";
const char* const kBezDokumentu = "Není otevřen potřebný dokument,\notevřete si ho!";
const UINT kFlags = MB_OK | MB_ICONEXCLAMATION;

CZelvorPozadavek Tcad()
{
    return CZelvorPozadavek(KnihovnaCAD(CAD_TCAD80));
}

std::string Klic(const char* druh, DISPID id)
{
    char b[64];
    std::snprintf(b, sizeof b, "%s.0x%08x", druh, static_cast<unsigned>(id));
    return b;
}

// Every request that opens a connection, with a check of its no-result value
// (for the end request, which returns nothing: TurboCAD was not told to quit).
struct Pozadavek {
    const char* nazev;
    std::function<bool()> bezVysledku;
};

std::vector<Pozadavek> PozadavkySeSpojenim(const Server& s)
{
    auto typ = [](VARIANT v, VARTYPE vt) {
        const bool ok = v.vt == vt;
        VariantClear(&v);
        return ok;
    };
    return {
        {"start", [] { return Tcad().Start("", 0) == 0; }},
        {"end", [&s] { Tcad().Konec(); return !s.m_bUkonceno; }},
        {"outline", [=] { return typ(Tcad().Obrys(0, 0.2, 0, 0), VT_ERROR); }},
        {"attributes", [=] { return typ(Tcad().Atrib(), VT_ERROR); }},
        {"count", [] { return Tcad().Vyber() == -1; }},
        {"distance", [] { return Tcad().Vzdal() == -1.0; }},
        {"point", [=] { return typ(Tcad().Point(), VT_ERROR); }},
        {"two points", [=] { return typ(Tcad().Body2(), VT_EMPTY); }},
    };
}

class TurboCad : public ::testing::Test {
protected:
    Server s;
    void TearDown() override
    {
        EXPECT_TRUE(s.m_chyby.empty()) << ::testing::PrintToString(s.m_chyby);
        EXPECT_EQ(0, s.Zivych());
        EXPECT_EQ(0, AutomationApartmentDepth());
    }
};

TEST_F(TurboCad, NotRegisteredEveryConnectingRequestSaysSoAndMovesNoWindow)
{
    const auto poradi = s.m_poradi;
    for (const Pozadavek& p : PozadavkySeSpojenim(s)) {
        MessageBoxScript boxes;
        boxes.Expect(kNeregistrovano, "KNTCAD80", kFlags);
        EXPECT_TRUE(p.bezVysledku()) << p.nazev;
        EXPECT_EQ(poradi, s.m_poradi) << p.nazev;
        EXPECT_EQ(0, AutomationApartmentDepth()) << p.nazev;
    }
}

TEST_F(TurboCad, WithoutDrawingOrViewEveryConnectingRequestAsksForOne)
{
    s.Registruj(true);
    for (int pripad = 0; pripad < 2; ++pripad) {
        s.m_bVykres = pripad != 0;
        s.m_bPohled = false;
        for (const Pozadavek& p : PozadavkySeSpojenim(s)) {
            MessageBoxScript boxes;
            boxes.Expect(kBezDokumentu, "KNTCAD80", kFlags);
            EXPECT_TRUE(p.bezVysledku()) << p.nazev;
            EXPECT_EQ(0, s.Zivych()) << p.nazev;
            EXPECT_EQ(0, s.CiziOdkazyNaAplikaci()) << p.nazev;
        }
    }
    EXPECT_FALSE(s.m_bUkonceno);
    EXPECT_TRUE(s.JeVpredu(0x2001)) << "TurboCAD's window was not raised";
}

TEST_F(TurboCad, FailingStepOfTheConnectionShowsTheServersText)
{
    s.Registruj(true);
    for (auto [objekt, id] : {std::pair{"app", TCAD_APP_AKTIVNI_VYKRES},
                              std::pair{"vykres", TCAD_VYKRES_POHLED},
                              std::pair{"pohled", TCAD_POHLED_OKNO}}) {
        s.m_selhani = {{objekt, id, "TurboCAD je zaneprázdněn."}};
        MessageBoxScript boxes;
        boxes.Expect("TurboCAD je zaneprázdněn.", "KNTCAD80", kFlags);
        EXPECT_EQ(-1, Tcad().Vyber()) << objekt;
        EXPECT_EQ(0, s.Zivych()) << objekt;
        EXPECT_EQ(0, s.CiziOdkazyNaAplikaci()) << objekt;
    }
}

TEST_F(TurboCad, RequestsWithoutConnectionAnswerAtOnce)
{
    s.Registruj(true);
    COleVariant hodnota("1,5");
    EXPECT_EQ(-1, Tcad().Posli("(c:kreslitexty)", hodnota));  // a command
    EXPECT_EQ(-1, Tcad().Posli("USERS5", hodnota));           // a variable
    EXPECT_EQ(VT_BSTR, hodnota.vt);
    EXPECT_EQ("1,5", BstrToAnsi(hodnota.bstrVal));
    EXPECT_EQ(VT_EMPTY, Tcad().Utvor().vt);
    EXPECT_EQ(VT_ERROR, Tcad().Nacti("users3").vt);
    EXPECT_EQ(VT_ERROR, Tcad().Najdi("a", "b").vt);
    EXPECT_TRUE(s.m_volani.empty()) << "TurboCAD was asked something";
    EXPECT_EQ(0, s.m_nVyberu);
}

TEST_F(TurboCad, WindowComesForwardForPickingAndGoesBackAfter)
{
    s.Registruj(true);
    struct Stav {
        bool maximalni, minimalni, maximalniPri;
    };
    for (Stav st : {Stav{true, false, true}, Stav{false, true, false}, Stav{false, false, false}}) {
        s.m_okna[Server::RAM].maximalni = st.maximalni;
        s.m_okna[Server::RAM].minimalni = st.minimalni;
        s.m_okna[Server::RAM].nejvyse = true;
        s.m_bPredemPriVyberu = true;
        s.Bod(0, 0);
        s.Bod(3, 4);
        EXPECT_EQ(5.0, Tcad().Vzdal());
        EXPECT_EQ(2, s.m_nVyberu);
        s.m_nVyberu = 0;
        EXPECT_TRUE(s.m_bPredemPriVyberu) << "TurboCAD was not in front while the user picked";
        EXPECT_EQ(st.maximalniPri, s.m_okna[Server::RAM].maximalni);
        EXPECT_FALSE(s.m_okna[Server::RAM].minimalni) << "a minimised TurboCAD is restored";
        EXPECT_TRUE(s.JeVzadu(Server::RAM));
        EXPECT_FALSE(s.m_okna[Server::RAM].nejvyse);
    }
}

TEST_F(TurboCad, PointRequestLeavesTurboCadInFrontWithoutTopmost)
{
    s.Registruj(true);
    VARIANT v = Tcad().Point();
    EXPECT_EQ(VT_ERROR, v.vt);
    EXPECT_TRUE(s.JeVpredu(Server::RAM));
    EXPECT_FALSE(s.m_okna[Server::RAM].nejvyse);
    EXPECT_EQ(0, s.m_nVyberu);
    EXPECT_EQ(0, s.CiziOdkazyNaAplikaci());
}

TEST_F(TurboCad, EndRequestQuitsTurboCad)
{
    s.Registruj(true);
    Tcad().Konec();
    EXPECT_TRUE(s.m_bUkonceno);
    EXPECT_TRUE(s.JeVpredu(Server::RAM)) << "the window of a closing TurboCAD is not moved back";
    EXPECT_EQ(0, s.CiziOdkazyNaAplikaci());
}

TEST_F(TurboCad, TurboCadThatIsNotRunningIsStartedOnceAndStaysOpen)
{
    s.Registruj(false);
    s.Bod(0, 0);
    s.Bod(0, 2);
    EXPECT_EQ(2.0, Tcad().Vzdal());
    EXPECT_EQ(1, s.m_nSpusteno);
    s.Bod(0, 0);
    s.Bod(1, 0);
    EXPECT_EQ(1.0, Tcad().Vzdal());
    EXPECT_EQ(1, s.m_nSpusteno) << "the second request attaches to the running one";
    EXPECT_EQ(0, s.CiziOdkazyNaAplikaci());
}

TEST_F(TurboCad, StartOpensTheDrawingNamedByThePath)
{
    s.Registruj(true);
    s.m_otevritelne = {"C:/Zakazky/dum.tcw"};
    EXPECT_EQ(0, Tcad().Start("   C:/Zakazky/dum.tcw", 7));
    EXPECT_EQ((std::vector<std::string>{"C:/Zakazky/dum.tcw"}), s.m_otevrene);
    EXPECT_TRUE(s.JeVzadu(Server::RAM));

    // An empty or blank path only brings TurboCAD forward and back.
    s.m_volani.clear();
    for (const char* prazdna : {"", "  \t "}) {
        s.m_poradi = {Server::RAM, 0x2001};
        EXPECT_EQ(0, Tcad().Start(prazdna, 0));
        EXPECT_EQ(0, s.PocetVolani(Klic("app", TCAD_APP_VYKRESY)));
        EXPECT_TRUE(s.JeVzadu(Server::RAM));
    }

    MessageBoxScript boxes;
    boxes.Expect("C:/Zakazky/jiny.tcw", "KNTCAD80", kFlags);
    EXPECT_EQ(0, Tcad().Start("C:/Zakazky/jiny.tcw", 0));
    EXPECT_EQ(1u, s.m_otevrene.size());
}

TEST_F(TurboCad, DistanceTellsHowThePickingEnded)
{
    s.Registruj(true);
    struct Konec {
        HRESULT hr;
        uint16_t wCode;
        SCODE scode;
        double vysledek;
    };
    for (Konec k : {Konec{DISP_E_EXCEPTION, 1001, 0, -4.0}, Konec{DISP_E_EXCEPTION, 0, 0, -3.0},
                    Konec{DISP_E_EXCEPTION, 0, E_ABORT, -2.0}, Konec{E_FAIL, 0, 0, -2.0}}) {
        for (int pred = 0; pred < 2; ++pred) {
            if (pred)
                s.Bod(5, 5);
            tcad::Vyber v;
            v.konec = true;
            v.hr = k.hr;
            v.wCode = k.wCode;
            v.scode = k.scode;
            s.m_vybery.push_back(v);
            EXPECT_EQ(k.vysledek, Tcad().Vzdal()) << std::hex << k.hr << " " << k.wCode;
            EXPECT_TRUE(s.JeVzadu(Server::RAM));
        }
    }
}

TEST_F(TurboCad, DistanceUsesDrawingCoordinatesInThePlane)
{
    s.Registruj(true);
    s.m_dx = 10;
    s.m_dy = 20;
    s.m_z = 99;
    s.Bod(0, 0);
    s.Bod(3, 4);
    EXPECT_EQ(5.0, Tcad().Vzdal());
    EXPECT_EQ(2, s.PocetVolani(Klic("pohled", TCAD_POHLED_PREVED)));
}

TEST_F(TurboCad, OutlineDrawsItsAuxiliaryLineAndRemovesIt)
{
    s.Registruj(true);
    s.Bod(0, 0);
    s.Bod(3, 0);
    s.Bod(0, 4);
    s.Konec();
    VARIANT v = Tcad().Obrys(1, 0.35, 2, RGB(255, 0, 255));
    ASSERT_EQ(4, PocetBodu(v));
    double b[3];
    ASSERT_TRUE(CtiBod(v, 3, b));
    EXPECT_EQ(6.0, b[2]);
    VariantClear(&v);

    // One polyline after the second point and one after the third, each
    // through all points so far, the first replaced by the second.
    ASSERT_EQ(2u, s.m_cary.size());
    EXPECT_EQ((std::vector<double>{0, 0, 0, 3, 0, 0}), s.m_cary[0].souradnice);
    EXPECT_EQ((std::vector<double>{0, 0, 0, 3, 0, 0, 0, 4, 0}), s.m_cary[1].souradnice);
    for (const tcad::Cara& c : s.m_cary) {
        EXPECT_EQ(int32_t(RGB(255, 0, 255)), c.barva);
        EXPECT_EQ(0.35, c.sirka);
        EXPECT_TRUE(c.smazana);
    }
    EXPECT_GE(s.PocetVolani(Klic("pohled", TCAD_POHLED_PREKRESLI)), 3);
    EXPECT_TRUE(s.JeVzadu(Server::RAM));
}

TEST_F(TurboCad, OutlineOfOnePointDrawsNothing)
{
    s.Registruj(true);
    s.Bod(7, 8);
    s.Konec();
    VARIANT v = Tcad().Obrys(0, 0.2, 0, 0);
    EXPECT_EQ(2, PocetBodu(v));
    VariantClear(&v);
    EXPECT_TRUE(s.m_cary.empty());
}

TEST_F(TurboCad, OutlineBrokenByTurboCadKeepsThePointsPicked)
{
    s.Registruj(true);
    s.m_selhani = {{"grafiky", TCAD_GRAFIKY_PRIDEJ, "Nelze přidat grafiku."}};
    s.Bod(1, 1);
    s.Bod(2, 2);
    s.Bod(3, 1);
    s.Konec();
    MessageBoxScript boxes;
    boxes.Expect("Nelze přidat grafiku.", "KNTCAD80", kFlags);
    VARIANT v = Tcad().Obrys(0, 0.2, 0, 0);
    EXPECT_EQ(2, PocetBodu(v)) << "the points so far, no area column";
    double b[3];
    ASSERT_TRUE(CtiBod(v, 1, b));
    EXPECT_EQ(2.0, b[0]);
    VariantClear(&v);
    EXPECT_TRUE(s.JeVzadu(Server::RAM));
    EXPECT_EQ(0, s.CiziOdkazyNaAplikaci());
}

TEST_F(TurboCad, AttributeRequestCallsAndValueTexts)
{
    s.Registruj(true);
    tcad::Grafika g;
    g.nazev = "Místnost";
    g.texty = {{"Č.M.", "2.01"}};
    g.cisla = {{"TI", 20.0}};
    s.m_grafiky = {g, g};
    s.m_grafiky[1].nazev = "Druhá";
    s.Bod(0, 0);
    VARIANT v = Tcad().Atrib();
    ASSERT_EQ(2, PocetAtributu(v));
    std::string objekt, nazev, hodnota;
    ASSERT_TRUE(CtiAtribut(v, 1, &objekt, &nazev, &hodnota));
    EXPECT_EQ("Druhá", objekt);
    EXPECT_EQ("TI", nazev);
    EXPECT_EQ("", hodnota) << "a number has no value text";
    VariantClear(&v);
    // Two hits: the drawing's method is called for the two and the two hits.
    EXPECT_EQ(4, s.PocetVolani(Klic("vykres", TCAD_VYKRES_32)));
    EXPECT_EQ(2, s.PocetVolani(Klic("kolekce", TCAD_KOLEKCE_32)));
    EXPECT_EQ(2, s.PocetVolani(Klic("grafika", TCAD_GRAFIKA_34)));
    EXPECT_EQ(2, s.PocetVolani(Klic("grafika", TCAD_GRAFIKA_36)));
    EXPECT_TRUE(s.JeVzadu(Server::RAM));
}

TEST_F(TurboCad, AttributeValueThatCannotBeReadIsEmpty)
{
    s.Registruj(true);
    tcad::Grafika g;
    g.nazev = "Místnost";
    g.texty = {{"Č.M.", "2.01"}};
    s.m_grafiky = {g};
    s.m_selhani = {{"atribut", TCAD_POLOZKA_HODNOTA, "Hodnotu nelze číst."}};
    s.Bod(0, 0);
    VARIANT v = Tcad().Atrib();
    std::string hodnota = "x";
    EXPECT_TRUE(NajdiAtribut(v, "Č.M.", &hodnota));
    EXPECT_EQ("", hodnota);
    VariantClear(&v);
}

TEST_F(TurboCad, UserEndingTheAttributePickClosesTheConnection)
{
    s.Registruj(true);
    s.m_okna[Server::RAM].nejvyse = true;
    s.Konec();
    VARIANT v = Tcad().Atrib();
    EXPECT_EQ(VT_ERROR, v.vt);
    EXPECT_EQ(0, s.CiziOdkazyNaAplikaci());
    EXPECT_TRUE(s.JeVzadu(Server::RAM));
    EXPECT_FALSE(s.m_okna[Server::RAM].nejvyse);
    EXPECT_EQ(0, s.PocetVolani(Klic("pohled", TCAD_POHLED_GRAFIKY_V_BODE)));
}

TEST_F(TurboCad, AttributeRequestBrokenByTurboCadReportsIt)
{
    s.Registruj(true);
    tcad::Grafika g;
    g.nazev = "Místnost";
    s.m_grafiky = {g};
    s.m_selhani = {{"grafika", TCAD_GRAFIKA_ATRIBUTY, "Atributy nejsou k dispozici."}};
    s.Bod(0, 0);
    MessageBoxScript boxes;
    boxes.Expect("Atributy nejsou k dispozici.", "KNTCAD80", kFlags);
    VARIANT v = Tcad().Atrib();
    EXPECT_EQ(VT_ERROR, v.vt);
    EXPECT_EQ(0, s.CiziOdkazyNaAplikaci());
}

TEST_F(TurboCad, AttributeTableThatCannotBeMadeIsReported)
{
    s.Registruj(true);
    tcad::Grafika g;
    g.nazev = "Místnost";
    g.spatnyPocet = true;
    g.pocetHlaseny = -3;
    s.m_grafiky = {g};
    s.Bod(0, 0);
    MessageBoxScript boxes;
    boxes.Expect("Nelze vytvořit paměťové pole!", "KNTCAD80", kFlags);
    VARIANT v = Tcad().Atrib();
    EXPECT_EQ(VT_ERROR, v.vt);
    EXPECT_EQ(0, s.CiziOdkazyNaAplikaci());
}

TEST_F(TurboCad, CountCallsTheDrawingAroundThePicking)
{
    s.Registruj(true);
    tcad::Grafika g;
    s.m_grafiky = {g};
    s.Bod(0, 0);
    s.Bod(9, 9);
    s.Konec();
    EXPECT_EQ(2, Tcad().Vyber());
    EXPECT_EQ(2, s.PocetVolani(Klic("vykres", TCAD_VYKRES_34)));
    EXPECT_EQ(1, s.PocetVolani(Klic("grafika", TCAD_GRAFIKA_34)));
    EXPECT_TRUE(s.JeVzadu(Server::RAM));
}

// The plug-in offers its thirteen requests and nothing else that could stand
// in for a function of the program that loads it.
TEST(Kntcad80, ExportsOnlyItsThirteenRequests)
{
    const std::string cesta = std::string(GetProgramFolder().GetString()) + "KNTCAD80.so";
    FILE* p = popen(("nm -D --defined-only '" + cesta + "' 2>/dev/null").c_str(), "r");
    ASSERT_NE(nullptr, p);
    std::set<std::string> symboly;
    char radek[1024];
    while (std::fgets(radek, sizeof radek, p)) {
        std::string r(radek);
        while (!r.empty() && (r.back() == '\n' || r.back() == '\r'))
            r.pop_back();
        const size_t mezera = r.rfind(' ');
        if (mezera != std::string::npos && mezera + 1 < r.size() && r[mezera - 1] != 'A')
            symboly.insert(r.substr(mezera + 1));
    }
    ASSERT_EQ(0, pclose(p)) << "nm could not read " << cesta;
    const std::set<std::string> pozadavky = {
        ZELVOR_EXPORT_START, ZELVOR_EXPORT_KONEC, ZELVOR_EXPORT_POVEL, ZELVOR_EXPORT_DOSAD, ZELVOR_EXPORT_OBRYS,
        ZELVOR_EXPORT_ATRIB, ZELVOR_EXPORT_UTVOR, ZELVOR_EXPORT_POCET, ZELVOR_EXPORT_VZDAL, ZELVOR_EXPORT_POINT,
        ZELVOR_EXPORT_2BODY, ZELVOR_EXPORT_NACTI, ZELVOR_EXPORT_NAJDI};
    ASSERT_EQ(13u, pozadavky.size());
    EXPECT_EQ(pozadavky, symboly);
}

}  // namespace
