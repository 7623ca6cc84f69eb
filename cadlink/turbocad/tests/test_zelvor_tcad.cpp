// The CAD button of a host dialog working with TurboCAD: the plug-in is
// found by its file name in the program folder at every request, takes the
// button's line settings, and both windows end where they belong.
#include "cadlink/connect/vysledky.h"
#include "cadlink/connect/zelvor.h"
#include "cadlink/turbocad/tests/tcad_server.h"
#include "platform/testing/gui/scripted_user.h"

#include <gtest/gtest.h>

namespace {

class HostitelTurboCadu : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTemplate t(30002, "Místnost");
        t.Button(1002, "CAD");
        AfxRegisterDialog(t);
        ASSERT_TRUE(m_dlg.Create(30002));
        ASSERT_TRUE(m_zelvor.SubclassDlgItem(1002, &m_dlg));
        m_dlg.ShowWindow(SW_SHOW);
        m_zelvor.m_nCAD = CAD_TCAD80;
        m_server.Registruj(true);
    }
    void TearDown() override
    {
        EXPECT_TRUE(m_server.m_chyby.empty()) << ::testing::PrintToString(m_server.m_chyby);
        EXPECT_EQ(0, m_server.Zivych());
        EXPECT_EQ(0, m_server.CiziOdkazyNaAplikaci());
        m_zelvor.UnsubclassWindow();
        m_dlg.DestroyWindow();
    }
    tcad::Server m_server;
    CDialog m_dlg;
    CZelvor m_zelvor;
};

TEST_F(HostitelTurboCadu, MeasuresAndOutlinesWithTheButtonsSettings)
{
    m_dlg.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_server.Bod(0, 0);
    m_server.Bod(3, 4);
    EXPECT_EQ(5.0, m_zelvor.PoStiskuVzdal());
    EXPECT_TRUE(m_server.m_bPredemPriVyberu);
    EXPECT_TRUE(m_server.JeVzadu(tcad::Server::RAM));
    EXPECT_EQ(0u, m_dlg.GetExStyle() & WS_EX_TOPMOST);

    m_zelvor.m_dTloustkaCary = 0.5;
    m_zelvor.m_clrBarva = RGB(0, 128, 255);
    m_server.Bod(0, 0);
    m_server.Bod(4, 0);
    m_server.Bod(4, 3);
    m_server.Konec();
    VARIANT v = m_zelvor.PoStiskuObrys(0);
    double b[3];
    ASSERT_EQ(4, PocetBodu(v));
    ASSERT_TRUE(CtiBod(v, 3, b));
    EXPECT_EQ(6.0, b[2]);
    VariantClear(&v);
    ASSERT_FALSE(m_server.m_cary.empty());
    EXPECT_EQ(0.5, m_server.m_cary.back().sirka);
    EXPECT_EQ(int32_t(RGB(0, 128, 255)), m_server.m_cary.back().barva);

    // Texts for the drawing are not TurboCAD's: the plug-in answers -1.
    COleVariant prazdna;
    EXPECT_EQ(-1, m_zelvor.PoStiskuPosli("(c:tlak)", prazdna));
}

TEST_F(HostitelTurboCadu, AttributesOfARoom)
{
    tcad::Grafika g;
    g.nazev = "Místnost";
    g.texty = {{"Č.M.", "1.05"}, {"TI", "24"}};
    m_server.m_grafiky = {g};
    m_server.Bod(0, 0);
    VARIANT v = m_zelvor.PoStiskuAtrib();
    std::string cislo, ti;
    EXPECT_TRUE(NajdiAtribut(v, "Č.M.", &cislo));
    EXPECT_TRUE(NajdiAtribut(v, "TI", &ti));
    EXPECT_EQ("1.05", cislo);
    EXPECT_EQ("24", ti);
    VariantClear(&v);
}

}  // namespace
