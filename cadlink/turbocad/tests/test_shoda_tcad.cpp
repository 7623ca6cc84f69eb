// KNTCAD80 against the conformance suite of CAD plug-ins, over the scripted TurboCAD.
#include "cadlink/connect/cadkinds.h"
#include "cadlink/connect/tests/shoda.h"
#include "cadlink/turbocad/tests/tcad_server.h"

using zelvor::shoda::ShodaZasuvky;

namespace {

// The view's coordinates differ from the drawing's, so a plug-in that forgot
// to convert its picks would be seen.
constexpr double DX = 1000, DY = -500, Z = 3;

class TurboCadSkript : public zelvor::shoda::ISkriptovanyCAD {
public:
    TurboCadSkript()
    {
        m_server.m_dx = DX;
        m_server.m_dy = DY;
        m_server.m_z = Z;
        m_server.Registruj(true);
    }
    int Druh() const override { return CAD_TCAD80; }
    void Nedostupny() override { m_server.Odregistruj(); }
    void BezVykresu() override { m_server.m_bVykres = false; }
    void Bod(double x, double y) override { m_server.Bod(x - DX, y - DY); }
    void Konec() override { m_server.Konec(); }
    void Objekt(const std::string& nazev, double x, double y,
                const std::vector<std::pair<std::string, std::string>>& atributy) override
    {
        tcad::Grafika g;
        g.nazev = nazev;
        g.x = x - DX;
        g.y = y - DY;
        g.texty = atributy;
        m_server.m_grafiky.push_back(g);
    }
    void Kontrola() override
    {
        EXPECT_TRUE(m_server.m_chyby.empty()) << ::testing::PrintToString(m_server.m_chyby);
        m_server.m_chyby.clear();
        EXPECT_EQ(0, m_server.Zivych()) << "objects of TurboCAD were not released";
        EXPECT_EQ(0, m_server.CiziOdkazyNaAplikaci()) << "the application was not released";
        m_server.m_vybery.clear();
    }

private:
    tcad::Server m_server;
};

INSTANTIATE_TEST_SUITE_P(TurboCAD, ShodaZasuvky,
                         ::testing::Values(zelvor::shoda::Zasuvka{
                             "KNTCAD80", [] { return std::make_unique<TurboCadSkript>(); }}),
                         zelvor::shoda::NazevZasuvky);

}  // namespace
